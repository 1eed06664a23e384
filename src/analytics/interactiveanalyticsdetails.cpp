// The character page of the character analytics window, the notes editor
// and the drill-down through the scenes of a location or of a scene partner.
#include "analytics/interactiveanalytics.h"

#include "analytics/reportrowbutton.h"
#include "analytics/reportwidgets.h"
#include "model/screenplaydocument.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Only a count of 1 takes the singular, so 0 reads "0 scenes".
QString scenesWord(int count)
{
    return count == 1 ? QStringLiteral("scene") : QStringLiteral("scenes");
}

// Its entries wrap to the list's width: a long location still shows its
// scene count.
QListWidget *entryList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // A longer list scrolls within this height instead of pushing the sections below it further
    // down.
    list->setMaximumHeight(180);
    list->setWordWrap(true);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

} // namespace

// Replaces the left pane with the page of one character. The right pane is left alone here: the
// selection handler has already emptied it, and the clicks connected below fill it.
void InteractiveAnalytics::buildSelectedCharacter(const QString &name)
{
    if (!m_analyticsContent || !m_editor)
        return;
    clearAnalyticsContent();
    auto *layout = new QVBoxLayout(m_analyticsContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_editor->prepareProductionCharacterAnalytics();
    // Used only to fill this page. The click handlers keep just the name, and a drill-down
    // computes the statistics again.
    const ScreenplayEditor::CharacterStatistics stats = m_editor->buildProductionCharacterStatistics(name);

    auto *details = new QPushButton(tr("Details"), m_analyticsContent);
    connect(details, &QPushButton::clicked, this, [this, name] { showCharacterDetails(name); });
    layout->addWidget(details);
    layout->addWidget(ReportWidgets::wrappedLabel(
        QString::number(stats.dialogueUnitCount) + QStringLiteral(" Dialogue Units  |  ")
            + QString::number(stats.scenes.size()) + QStringLiteral(" Scenes"),
        m_analyticsContent));

    layout->addSpacing(12);
    layout->addWidget(ReportWidgets::plainLabel(tr("LOCATIONS"), m_analyticsContent));
    QListWidget *locations = entryList(m_analyticsContent);
    for (auto it = stats.locationCounts.cbegin(); it != stats.locationCounts.cend(); ++it) {
        auto *item = new QListWidgetItem(it.key() + QStringLiteral(":  ") + QString::number(it.value())
                                             + QStringLiteral("  ") + scenesWord(it.value()),
                                         locations);
        // The visible text also carries the count, as in "KITCHEN:  3  scenes", so the bare
        // location is stored with the item for the click handler to pass on as a filter.
        item->setData(Qt::UserRole, it.key());
    }
    connect(locations, &QListWidget::itemClicked, this, [this, name](QListWidgetItem *item) {
        if (item)
            handleCharacterLocationSelected(name, item->data(Qt::UserRole).toString());
    });
    layout->addWidget(locations);

    layout->addSpacing(18);
    layout->addWidget(ReportWidgets::plainLabel(tr("SCENES WITH"), m_analyticsContent));
    QListWidget *partners = entryList(m_analyticsContent);
    for (const ScreenplayEditor::CharacterUsage &usage : stats.sharedScenes) {
        auto *item = new QListWidgetItem(usage.name + QStringLiteral(": ") + QString::number(usage.count)
                                             + QLatin1Char(' ') + scenesWord(usage.count),
                                         partners);
        // As with the locations, the bare name is kept apart from the visible text, which reads
        // like "ANNA: 1 scene".
        item->setData(Qt::UserRole, usage.name);
    }
    connect(partners, &QListWidget::itemClicked, this, [this, name](QListWidgetItem *item) {
        if (item)
            handleCharacterConversationSelected(name, item->data(Qt::UserRole).toString());
    });
    layout->addWidget(partners);
    layout->addStretch();
}

// The entry is found by its name whenever it is read or written, never held:
// the catalogue may change in the main window while the editor is open.
void InteractiveAnalytics::showCharacterDetails(const QString &name)
{
    if (!m_document || !m_contextLayout)
        return;
    const ScreenplayDocument::Character *entry = m_document->character(name);
    // Returning before the pane is cleared leaves its present content in place when the character
    // has no entry.
    if (!entry)
        return;
    clearContextContent();
    m_contextLayout->addWidget(
        ReportWidgets::wrappedLabel(name + QStringLiteral(" \u2014 DETAILS"), m_contextPane));
    auto *notes = new QPlainTextEdit(m_contextPane);
    // Set before textChanged is connected, so loading the stored notes does not count as an edit.
    notes->setPlainText(entry->notes);
    notes->setTabChangesFocus(true);
    m_contextLayout->addWidget(notes, 1);
    auto *row = new QWidget(m_contextPane);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch();
    auto *save = new QPushButton(tr("Save"), row);
    save->setEnabled(false);
    rowLayout->addWidget(save);
    m_contextLayout->addWidget(row);

    // The editor stays tied to the document it was opened on, even if setDocument later gives the
    // window another one. That document has to live as long as this editor does.
    ScreenplayDocument *document = m_document;
    connect(notes, &QPlainTextEdit::textChanged, save, [document, name, notes, save] {
        const ScreenplayDocument::Character *current = document->character(name);
        // Compared with the stored notes on every change, so typing a word and deleting it again
        // turns Save off. It is also off while the entry cannot be found.
        save->setEnabled(current && notes->toPlainText() != current->notes);
    });
    connect(save, &QPushButton::clicked, this, [this, document, name, notes, save] {
        ScreenplayDocument::Character *current = document->character(name);
        if (!current)
            return;
        // The notes go into the entry before the project is saved, since a save made earlier would
        // not contain them.
        current->notes = notes->toPlainText();
        m_editor->markProjectChanged();
        m_editor->saveProject();
        // Saving changes no text, so textChanged does not fire and the button has to be turned off
        // by hand.
        save->setEnabled(false);
    });
}

void InteractiveAnalytics::handleCharacterLocationSelected(const QString &name, const QString &location)
{
    // The filter may hold the location by reference because startDrillDown calls it only while it
    // runs and does not store it. The whole location must match, apart from case.
    startDrillDown(name, QStringLiteral("LOCATION - ") + location,
                   [&location](const ScreenplayEditor::CharacterSceneUsage &scene) {
                       return QString::compare(scene.location, location, Qt::CaseInsensitive) == 0;
                   });
}

void InteractiveAnalytics::handleCharacterConversationSelected(const QString &name, const QString &otherName)
{
    // The scenes searched are already those of the named character, so finding the partner among a
    // scene's characters is enough to show that they share it. Case is ignored: "Ben" finds a
    // scene that lists ANNA and BEN.
    startDrillDown(name, QStringLiteral("SCENES WITH - ") + otherName,
                   [&otherName](const ScreenplayEditor::CharacterSceneUsage &scene) {
                       return std::any_of(scene.charactersInScene.cbegin(), scene.charactersInScene.cend(),
                                          [&otherName](const QString &speaker) {
                                              return QString::compare(speaker, otherName, Qt::CaseInsensitive) == 0;
                                          });
                   });
}

// The character's scenes that match, computed afresh, shown from the first.
void InteractiveAnalytics::startDrillDown(const QString &name, const QString &title,
                                          const std::function<bool(const ScreenplayEditor::CharacterSceneUsage &)> &keep)
{
    if (!m_editor)
        return;
    m_editor->prepareProductionCharacterAnalytics();
    QList<ScreenplayEditor::CharacterSceneUsage> kept;
    // Binding the loop to the scenes member keeps a returned temporary alive until the loop ends.
    for (const ScreenplayEditor::CharacterSceneUsage &scene :
         m_editor->buildProductionCharacterStatistics(name).scenes) {
        if (keep(scene))
            kept.append(scene);
    }
    // The title and the matching scenes are kept in members because Previous and Next draw the
    // pane again from them without filtering anew.
    m_contextTitle = title;
    m_contextScenes = kept;
    if (kept.isEmpty()) {
        // With no match the index is -1, which showCurrentCharacterScene refuses, and the pane is
        // left empty, without even the title.
        m_contextSceneIndex = -1;
        clearContextContent();
        return;
    }
    m_contextSceneIndex = 0;
    showCurrentCharacterScene();
}

// Draws the whole right pane for the scene at the current index. Each step to another scene runs
// through here again, so the heading, the button states and the speeches always come from the same
// index.
void InteractiveAnalytics::showCurrentCharacterScene()
{
    if (!m_editor || !m_contextLayout || m_contextSceneIndex < 0
        || m_contextSceneIndex >= m_contextScenes.size())
        return;
    clearContextContent();
    const ScreenplayEditor::CharacterSceneUsage scene = m_contextScenes.at(m_contextSceneIndex);
    const int count = int(m_contextScenes.size());

    QLabel *title = ReportWidgets::wrappedLabel(m_contextTitle, m_contextPane);
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    m_contextLayout->addWidget(title);
    // The scene number is the position among the matching scenes, not in the screenplay. Index 0
    // of three matches on page 12 reads "Page 12 | Scene 1 of 3".
    m_contextLayout->addWidget(ReportWidgets::wrappedLabel(
        QStringLiteral("Page ") + scene.pageLabel + QStringLiteral(" | Scene ")
            + QString::number(m_contextSceneIndex + 1) + QStringLiteral(" of ") + QString::number(count),
        m_contextPane));

    auto *navigation = new QWidget(m_contextPane);
    auto *navigationLayout = new QHBoxLayout(navigation);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    auto *previous = new QPushButton(tr("Previous"), navigation);
    auto *next = new QPushButton(tr("Next"), navigation);
    // With three scenes, index 0 allows only Next, index 1 allows both and index 2 allows only
    // Previous; a single scene allows neither.
    previous->setEnabled(m_contextSceneIndex > 0);
    next->setEnabled(m_contextSceneIndex < count - 1);
    navigationLayout->addWidget(previous);
    navigationLayout->addWidget(next);
    navigationLayout->addStretch();
    connect(previous, &QPushButton::clicked, this, [this] {
        if (m_contextSceneIndex > 0) {
            --m_contextSceneIndex;
            // This rebuilds the pane that holds the clicked button while its signal is still being
            // handled, so nothing after the call may use the old widgets. The same goes for Next.
            showCurrentCharacterScene();
        }
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_contextSceneIndex < m_contextScenes.size() - 1) {
            ++m_contextSceneIndex;
            showCurrentCharacterScene();
        }
    });
    m_contextLayout->addWidget(navigation);
    m_contextLayout->addWidget(
        ReportWidgets::wrappedLabel(tr("Click on character names to move to script location."), m_contextPane));

    auto *area = new QScrollArea(m_contextPane);
    // Lets the content follow the width of the viewport, which the wrapped labels need in order to
    // break their lines there.
    area->setWidgetResizable(true);
    // The speeches wrap to the pane's width rather than running past it.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea {background-color: white;}"));
    auto *content = new QWidget(area);
    content->setStyleSheet(QStringLiteral("background-color: white;"));
    auto *units = new QVBoxLayout(content);
    units->setContentsMargins(6, 6, 6, 6);
    units->setSpacing(10);
    // The speeches are looked up each time a scene is shown and added in the order in which they
    // are returned.
    for (const ScreenplayEditor::CharacterDialogueContext &context :
         m_editor->buildProductionCharacterDialogueContexts(scene))
        units->addWidget(speechUnit(context, content));
    // Takes up the spare height, so a few short speeches stay together at the top.
    units->addStretch();
    area->setWidget(content);
    m_contextLayout->addWidget(area, 1);
}

// A long cue wraps within the pane rather than running past it.
ReportRowButton *InteractiveAnalytics::speakerButton(const QString &text, QWidget *parent)
{
    auto *button = new ReportRowButton(parent);
    button->setWrappedText(text, 0);
    button->setHoverUnderline(true);
    // The button draws and underlines its text itself; the style sheet
    // gives it the bold font and no frame.
    button->setStyleSheet(QStringLiteral(
        "QPushButton {border: none;padding: 0px;font-weight: bold;background: transparent;}"));
    return button;
}

// One speech: its speaker as a button that takes the caret there, and its
// lines; a dual dialogue shows both columns.
QWidget *InteractiveAnalytics::speechUnit(const ScreenplayEditor::CharacterDialogueContext &context,
                                          QWidget *parent)
{
    auto *unit = new QWidget(parent);
    auto *layout = new QVBoxLayout(unit);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (!context.isDualDialogue) {
        ReportRowButton *speaker = speakerButton(context.cueText, unit);
        // Copied out because the context belongs to the caller's loop and is gone by the time the
        // button is clicked.
        const int cueId = context.cueBlockId;
        connect(speaker, &QPushButton::clicked, this, [this, cueId] {
            // The focus is requested only when the editor reports that it reached the speech.
            if (m_editor->goToProductionCharacterDialogue(cueId))
                Q_EMIT screenplayFocusRequested();
        });
        layout->addWidget(speaker);
        for (const ScreenplayBlock &block : context.unitBlocks) {
            // The cue is already on the button, so repeating its block would show the speaker
            // twice.
            if (block.type() != Character)
                layout->addWidget(ReportWidgets::wrappedLabel(block.text(), unit));
        }
        return unit;
    }
    const int dualId = context.dualBlockId;
    // The columns point at the lists in the context instead of copying them, which works because
    // they are read only within this call.
    const std::pair<QString, const QList<ScreenplayBlock> *> columns[] = {
        {QStringLiteral("LEFT - "), &context.dualLeftBlocks},
        {QStringLiteral("RIGHT - "), &context.dualRightBlocks}};
    for (const auto &[side, blocks] : columns) {
        QString speakerName;
        QString text;
        // The cue becomes the speaker's name and the other blocks are joined line by line:
        // "(softly)" and "Hello." give two lines. The check for empty text avoids a line break at
        // the start.
        for (const ScreenplayBlock &block : *blocks) {
            if (block.type() == Character) {
                speakerName = block.text();
                continue;
            }
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += block.text();
        }
        // Both buttons carry the id of the whole dual block, so a click on the left or the right
        // speaker leads to the same place.
        ReportRowButton *speaker = speakerButton(side + speakerName, unit);
        connect(speaker, &QPushButton::clicked, this, [this, dualId] {
            if (m_editor->goToProductionAfterDualDialogue(dualId))
                Q_EMIT screenplayFocusRequested();
        });
        layout->addWidget(speaker);
        layout->addWidget(ReportWidgets::wrappedLabel(text, unit));
    }
    return unit;
}
