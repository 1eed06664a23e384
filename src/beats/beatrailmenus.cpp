// The beat rail's context menus (on a beat and on the empty rail), the
// placement dialog for beats kept off the rail, and the beat editor round
// trip. Each menu only records the choice; the work runs after it closes,
// on beats looked up again by id.
#include "beats/beatrail.h"

#include "beats/beatdeletion.h"
#include "beats/beateditor.h"
#include "beats/beatlistorder.h"
#include "beats/beatrailhost.h"
#include "beats/beatrailsettingsdialog.h"
#include "model/screenplayeditor.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>


// Debug messages in this category are off unless logging rules turn them on, so the qCDebug lines
// below are normally silent.
Q_LOGGING_CATEGORY(lcBeatRail, "quillane.beats.rail", QtWarningMsg)

namespace {

// Adds an entry that stores `value` in `choice` when it is chosen.
template <typename Choice>
QAction *addChoice(QMenu *menu, const QString &text, Choice value, Choice *choice)
{
    // The handler writes through the pointer, so the choice variable must outlive the menu. Both
    // menus declare it before the QMenu for that reason.
    QAction *action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, menu, [choice, value] { *choice = value; });
    return action;
}

struct ActColor
{
    const char *name;
    QColor color;
};

// Only the colour reaches the marker; the names are just menu texts and can change without
// touching stored markers.
const ActColor kActColors[] = {
    {"Blue", QColor(130, 151, 240)},   {"Green", QColor(161, 232, 123)},
    {"Yellow", QColor(245, 244, 205)}, {"Orange", QColor(240, 174, 93)},
    {"Purple", QColor(197, 156, 220)}, {"Pink", QColor(250, 192, 221)},
    {"Cyan", QColor(174, 230, 228)},   {"Gray", QColor(206, 209, 209)},
};

} // namespace

void BeatRail::showBeatMenu(int beatId, const QPoint &globalPos)
{
    const BeatData *beat = findBeat(beatId);
    if (!beat)
        return;
    // Copied as plain numbers, because the list may change while the menu is open and a beat
    // pointer may then dangle. After the menu closes, only these copies and the id are used.
    const double top = beat->manualTopY;
    const double bottom = beat->manualTopY + beat->height;
    // Found only when the payoff is on the rail, since a beat off the rail has no place to scroll
    // to.
    const BeatData *payoff = beat->isSetup && beat->payoffBeatId >= 0
        ? findAssignedBeat(beat->payoffBeatId)
        : nullptr;
    const BeatData *setup = nullptr;
    // Several setups may share one payoff. The first in list order is the one the menu leads to.
    for (const BeatData &other : std::as_const(*m_beats)) {
        if (other.assigned && other.isSetup && other.payoffBeatId == beatId) {
            setup = &other;
            break;
        }
    }

    // The scroll entries keep the y they go to, read before the menu opens.
    enum class Choice { None, Edit, ScrollTop, ScrollBottom, Remove, Delete };
    Choice choice = Choice::None;
    double scrollY = 0.0;
    QMenu menu;
    auto addScroll = [&](const QString &text, Choice value, double y) {
        // Two handlers hang on one action: addChoice's stores the kind of choice, this one the y.
        // That lets Go to Payoff, Go to Setup and Scroll to Top of Beat share ScrollTop and differ
        // only in where they lead.
        QObject::connect(addChoice(&menu, text, value, &choice), &QAction::triggered, &menu,
                         [&scrollY, y] { scrollY = y; });
    };
    addChoice(&menu, QStringLiteral("Edit Beat"), Choice::Edit, &choice);
    if (payoff)
        addScroll(QStringLiteral("Go to Payoff"), Choice::ScrollTop, payoff->manualTopY);
    if (setup)
        addScroll(QStringLiteral("Go to Setup"), Choice::ScrollTop, setup->manualTopY);
    menu.addSeparator();
    addScroll(QStringLiteral("Scroll to Top of Beat"), Choice::ScrollTop, top);
    addScroll(QStringLiteral("Scroll to Bottom of Beat"), Choice::ScrollBottom, bottom);
    menu.addSeparator();
    addChoice(&menu, QStringLiteral("Remove From Rail"), Choice::Remove, &choice);
    addChoice(&menu, QStringLiteral("Delete Beat"), Choice::Delete, &choice);
    menu.addSeparator();
    // Has no handler, so the choice stays None, just as when the menu is dismissed without picking
    // anything.
    menu.addAction(QStringLiteral("Cancel"));
    menu.exec(globalPos);

    switch (choice) {
    case Choice::None:
        break;
    case Choice::Edit:
        editBeat(beatId);
        break;
    case Choice::ScrollTop:
        if (m_viewport)
            m_viewport->scrollToBeatTop(scrollY);
        break;
    case Choice::ScrollBottom:
        if (m_viewport)
            m_viewport->scrollToBeatBottom(scrollY);
        break;
    case Choice::Remove:
        // The beat stays in the list with its top and height and only loses its place on the rail.
        // The lookup may fail if the beat went away in the meantime; then nothing happens.
        if (BeatData *removed = writableBeat(beatId)) {
            removed->assigned = false;
            rebuildBeatTimingData();
            noteProjectChanged();
        }
        break;
    case Choice::Delete:
        deleteBeatAfterQuestion(beatId);
        break;
    }
}

void BeatRail::deleteBeatAfterQuestion(int beatId)
{
    if (!BeatDeletion::confirm(dialogParent()))
        return;
    // Setups that named this beat as their payoff keep the id and so show
    // their warning badge.
    for (int i = 0; i < m_beats->size(); ++i) {
        // Removing shifts the later beats down by one index, so the loop stops at once instead of
        // going on with a stale position.
        if (m_beats->at(i).id == beatId) {
            m_beats->removeAt(i);
            break;
        }
    }
    rebuildBeatTimingData();
    // Clears the selection whichever beat was selected, so it cannot name the deleted one.
    m_selectedBeatId = -1;
    noteProjectChanged();
}

void BeatRail::showRailMenu(double documentY, const QPoint &globalPos)
{
    enum class Choice { None, Create, Place, Mark, ClearMarkers, Settings };
    Choice choice = Choice::None;
    QColor markColor;
    QMenu menu;
    addChoice(&menu, QStringLiteral("Create New Beat"), Choice::Create, &choice);
    addChoice(&menu, QStringLiteral("Place Unassigned Beat"), Choice::Place, &choice);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    menu.addSeparator();
    QMenu *actMenu = menu.addMenu(QStringLiteral("Mark Act"));
    for (const ActColor &act : kActColors) {
        QAction *action = addChoice(actMenu, QString::fromLatin1(act.name), Choice::Mark, &choice);
        // Copied into the handler by value, which leaves it independent of the loop variable.
        const QColor color = act.color;
        QObject::connect(action, &QAction::triggered, actMenu,
                         [&markColor, color] { markColor = color; });
    }
    actMenu->addSeparator();
    addChoice(actMenu, QStringLiteral("Clear All Markers"), Choice::ClearMarkers, &choice);
    addChoice(&menu, QStringLiteral("Beat Rail Settings"), Choice::Settings, &choice);
    menu.exec(globalPos);

    // A colour click sets both the choice and markColor before exec returns, so markColor is valid
    // whenever the choice is Mark.
    switch (choice) {
    case Choice::None:
        break;
    case Choice::Create:
        if (m_viewport)
            m_viewport->requestCreateBeat(documentY, true);
        break;
    case Choice::Place:
        placeUnassignedBeat(documentY);
        break;
    case Choice::Mark:
        addActMarker(documentY, markColor);
        break;
    case Choice::ClearMarkers:
        // With no markers there is nothing to clear, and the project is not marked as changed.
        if (!m_actMarkers.isEmpty()) {
            m_actMarkers.clear();
            noteProjectChanged();
        }
        break;
    case Choice::Settings:
        showBeatRailSettingsDialog();
        break;
    }
}

void BeatRail::addActMarker(double documentY, const QColor &color)
{
    // Markers keep the order they were made in; each band ends at its marker.
    m_actMarkers.append({documentY, color});
    // No timing rebuild is needed, because beat times depend on the beats and the page height and
    // not on markers.
    noteProjectChanged();
}

void BeatRail::placeUnassignedBeat(double documentY)
{
    // One unassigned beat is enough to open the dialog, so the search stops at the first. The list
    // below is filled in a pass of its own.
    bool anyUnassigned = false;
    for (const BeatData &beat : std::as_const(*m_beats)) {
        qCDebug(lcBeatRail) << "Combo:" << beat.id << (beat.assigned ? "true" : "false");
        if (!beat.assigned) {
            anyUnassigned = true;
            break;
        }
    }
    if (!anyUnassigned) {
        QMessageBox::information(dialogParent(), QStringLiteral("Place Unassigned Beat"),
                                 QStringLiteral("There are no unassigned Beats to place."),
                                 QMessageBox::Ok);
        return;
    }

    QDialog dialog(dialogParent());
    dialog.setWindowTitle(QStringLiteral("Place Unassigned Beat"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Select an unassigned Beat:"), &dialog));
    auto *combo = new QComboBox(&dialog);
    // Row 0 is blank and carries no id, so nothing is chosen to begin with. The check for an index
    // of 0 or less turns OK on this row into no action.
    combo->addItem(QString());
    for (const BeatData &beat : std::as_const(*m_beats)) {
        if (beat.assigned)
            continue;
        const QString title = beat.title.trimmed();
        // The id travels with the row, so beats with the same title stay distinct and the choice
        // survives a list that is reordered meanwhile.
        combo->addItem(title.isEmpty() ? QStringLiteral("Untitled") : title, beat.id);
    }
    layout->addWidget(combo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;

    qCDebug(lcBeatRail) << "Current index:" << combo->currentIndex();
    for (int i = 0; i < combo->count(); ++i)
        qCDebug(lcBeatRail) << i << combo->itemData(i);
    if (combo->currentIndex() <= 0)
        return;
    const int beatId = combo->currentData().toInt();
    qCDebug(lcBeatRail) << "Selected beatId:" << beatId;
    // Looked up only after the dialog has closed, since the beat may be gone by then.
    BeatData *beat = writableBeat(beatId);
    if (!beat)
        return;
    qCDebug(lcBeatRail) << "Placing beat:" << beat->id;
    // Its height stays; it may overlap the beats already there. On the
    // board it joins the rail's beats where its top puts it.
    beat->assigned = true;
    beat->manualTopY = documentY;
    // Must follow the two assignments: it leaves unassigned beats alone and compares the new top.
    // It also takes the beat out and inserts it again, so the beat pointer must not be used from
    // here on.
    BeatListOrder::moveToRailPlace(*m_beats, beatId);
    // Comes after the move because beats with equal tops are timed in list order.
    rebuildBeatTimingData();
    noteProjectChanged();
}

void BeatRail::editBeat(int beatId)
{
    // On the rail a committed beat is on the rail, and the edit is saved.
    if (!BeatEditor::editInList(*m_beats, beatId, BeatEditor::KeptFields::RailPlace))
        return;
    // Reached only after a commit. The top and height are kept, but the time adjustment may have
    // changed, and with it the running totals of the beats below.
    rebuildBeatTimingData();
    // Goes further than noteProjectChanged, which marks and repaints but does not save. Without a
    // page view there is no editor to save through, and the edit stays in the list only.
    if (m_viewport) {
        m_viewport->editor()->markProjectChanged();
        m_viewport->editor()->saveProject();
        m_viewport->railWidget()->update();
    }
}

void BeatRail::showBeatRailSettingsDialog()
{
    // The dialog works on this rail by reference and its result is not read here, so whatever it
    // changes has to go through the rail itself.
    BeatRailSettingsDialog dialog(*this, dialogParent());
    dialog.exec();
}
