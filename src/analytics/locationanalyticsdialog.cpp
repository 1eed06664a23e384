/*
 * Shows a narrow window with either a report on all locations or the scenes of one location as
 * clickable rows, plus an editor for that location's notes. The interface is built once;
 * afterwards only the area below the controls is emptied and refilled, according to the selector's
 * text. Refilling the selector is silent, so code that does it must rebuild the scene area itself.
 * The notes are loaded only while their panel is open, and saving writes them to the document and
 * then saves the project. A click on a row only emits a signal with the scene's id.
 */
#include "analytics/locationanalyticsdialog.h"

#include "analytics/reportoutput.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reporttextview.h"
#include "analytics/reportwidgets.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tint of a scene row by the number of characters who speak in it.
QColor sceneTint(qsizetype speakers)
{
    static const QColor tints[] = {QColor(250, 246, 235), QColor(247, 237, 214),
                                   QColor(244, 226, 190), QColor(240, 214, 165),
                                   QColor(235, 201, 140)};
    // No speakers gives an invalid colour, which the caller takes as no tint. Otherwise 1 speaker
    // takes the first tint, and 5 or more share the last: 7 is cut to 5 and gives index 4.
    return speakers <= 0 ? QColor() : tints[std::min<qsizetype>(speakers, 5) - 1];
}

} // namespace

LocationAnalyticsDialog::LocationAnalyticsDialog(ScreenplayEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setWindowTitle(tr("Location Analytics"));
    resize(300, 600);
    setMinimumHeight(300);
    setMinimumWidth(220);
    setMaximumWidth(300);
    buildInterface();
    // Without an editor buildInterface returns before it creates a layout, so the cast gives null
    // and no grip is added.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->addLayout(ReportWidgets::sizeGripRow(this));
}

void LocationAnalyticsDialog::buildInterface()
{
    if (!m_editor)
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_locationSelector = ReportWidgets::nameSelector(this);
    layout->addWidget(m_locationSelector);

    auto *order = new QHBoxLayout;
    order->setSpacing(6);
    m_weightButton = new QPushButton(tr("Weight"), this);
    m_weightButton->setCheckable(true);
    m_weightButton->setChecked(true);
    m_alphabeticalButton = new QPushButton(tr("A-Z"), this);
    m_alphabeticalButton->setCheckable(true);
    order->addWidget(m_weightButton);
    order->addWidget(m_alphabeticalButton);
    layout->addLayout(order);

    m_detailsButton = new QPushButton(tr("Details"), this);
    layout->addWidget(m_detailsButton);

    m_detailsPanel = new QWidget(this);
    auto *details = new QVBoxLayout(m_detailsPanel);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(4);
    m_notesEdit = new QPlainTextEdit(m_detailsPanel);
    m_notesEdit->setFixedHeight(100);
    m_notesEdit->setTabChangesFocus(true);
    details->addWidget(m_notesEdit);
    auto *saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->addStretch();
    m_saveButton = new QPushButton(tr("Save"), m_detailsPanel);
    // Off until the text is edited; loading notes turns it off again.
    m_saveButton->setEnabled(false);
    saveRow->addWidget(m_saveButton);
    details->addLayout(saveRow);
    m_detailsPanel->hide();
    layout->addWidget(m_detailsPanel);

    m_sceneListContainer = new QWidget(this);
    m_sceneListLayout = new QVBoxLayout(m_sceneListContainer);
    m_sceneListLayout->setContentsMargins(0, 0, 0, 0);
    m_sceneListLayout->setSpacing(6);
    layout->addWidget(m_sceneListContainer, 1);

    ScreenplayEditor *editor = m_editor;
    QHBoxLayout *output = ReportOutput::buttonRow(this, tr("Export Location Analytics to PDF"),
                                                  [this, editor] {
                                                      // The sort order is read when the report is asked
                                                      // for, so an export follows the order chosen by
                                                      // then. It covers all locations even while the page
                                                      // of one is shown.
                                                      return editor->buildLocationAnalyticsReport(m_sortByWeight);
                                                  });
    output->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(output);

    populateLocationSelector();
    connect(m_detailsButton, &QPushButton::clicked, this, [this] { setDetailsExpanded(!m_detailsExpanded); });
    // Any edit enables Save, without a comparison with the stored notes. Loading blocks this
    // signal, so only real edits arrive here.
    connect(m_notesEdit, &QPlainTextEdit::textChanged, this, [this] { updateDetailsSaveState(true); });
    connect(m_saveButton, &QPushButton::clicked, this, &LocationAnalyticsDialog::saveNotes);
    connect(m_locationSelector, &QComboBox::currentTextChanged, this, [this] {
        // The notes come first because choosing the Overview makes the rebuild below close the
        // panel again.
        if (m_detailsExpanded)
            loadSelectedLocationDetails();
        rebuildSceneList();
    });
    connect(m_weightButton, &QPushButton::clicked, this, [this] { setSortByWeight(true); });
    connect(m_alphabeticalButton, &QPushButton::clicked, this, [this] { setSortByWeight(false); });
    rebuildSceneList();
}

// The two order buttons are an exclusive pair; a click on the active one
// only keeps it checked.
void LocationAnalyticsDialog::setSortByWeight(bool byWeight)
{
    // The click has already toggled the button, so both states are set before the early return, or
    // the active button would end up unchecked.
    m_weightButton->setChecked(byWeight);
    m_alphabeticalButton->setChecked(!byWeight);
    if (m_sortByWeight == byWeight)
        return;
    m_sortByWeight = byWeight;
    populateLocationSelector();
    // The selector is refilled with its signals blocked, so nothing else would redraw the report
    // in the new order.
    rebuildSceneList();
}

// Returns a sorted copy and leaves m_locationNames as it was. By weight, the locations with more
// scenes come first and ties go by name without regard to case: PARK 4, Attic 2, BAR 2.
QStringList LocationAnalyticsDialog::orderedLocationNames() const
{
    QStringList names = m_locationNames;
    if (!m_sortByWeight) {
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    // Counted once per name up front, since the comparator asks for the same names repeatedly.
    QHash<QString, int> scenes;
    for (const QString &name : std::as_const(names))
        scenes.insert(name, m_editor->buildProductionLocationStatistics(name).sceneCount);
    std::sort(names.begin(), names.end(), [&scenes](const QString &a, const QString &b) {
        if (scenes.value(a) != scenes.value(b))
            return scenes.value(a) > scenes.value(b);
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void LocationAnalyticsDialog::populateLocationSelector()
{
    if (!m_locationSelector || !m_editor)
        return;
    m_editor->prepareProductionLocationAnalytics();
    // Read before the list is cleared, so that the same location can be selected again afterwards.
    const QString current = m_locationSelector->currentText();
    m_locationNames = m_editor->productionLocationNames();
    const QStringList ordered = orderedLocationNames();
    // Holds until the method returns, so neither the clearing nor the new selection reaches the
    // handler.
    const QSignalBlocker blocker(m_locationSelector);
    m_locationSelector->clear();
    m_locationSelector->addItem(tr("Overview"));
    m_locationSelector->addItems(ordered);
    const int index = m_locationSelector->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A location that has disappeared gives -1, and the Overview is selected instead.
    m_locationSelector->setCurrentIndex(index >= 0 ? index : 0);
}

void LocationAnalyticsDialog::rebuildSceneList()
{
    if (!m_editor || !m_locationSelector || !m_sceneListContainer)
        return;
    ReportWidgets::clear(m_sceneListLayout);
    const QString text = m_locationSelector->currentText();
    if (text == tr("Overview"))
        buildOverview();
    else
        buildLocationPage(text);
}

void LocationAnalyticsDialog::buildOverview()
{
    // The Overview stands for no single location, so the notes panel is closed and the button that
    // opens it is hidden.
    setDetailsExpanded(false);
    m_detailsButton->hide();
    m_sceneListLayout->addWidget(
        new ReportTextView(m_editor->buildLocationAnalyticsReport(m_sortByWeight), m_sceneListContainer), 1);
}

void LocationAnalyticsDialog::buildLocationPage(const QString &location)
{
    m_detailsButton->show();
    const QList<ScreenplayEditor::LocationScene> scenes = m_editor->locationScenes(location);
    QStringList pages;
    for (const ScreenplayEditor::LocationScene &scene : scenes)
        pages.append(scene.pageLabel);
    // The page labels are gathered before any row is made, so the header and all rows can share
    // one column width. The header also has the same side margins of 4 pixels as the rows.
    const int pageWidth = ReportRowButton::pageColumnWidth(pages, this);
    auto *header = new QWidget(m_sceneListContainer);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 0, 4, 0);
    headerLayout->setSpacing(6);
    QLabel *page = ReportWidgets::plainLabel(tr("Pg."), header);
    page->setFixedWidth(pageWidth);
    headerLayout->addWidget(page);
    headerLayout->addWidget(ReportWidgets::plainLabel(tr("Characters"), header), 1);
    m_sceneListLayout->addWidget(header);

    auto *area = new QScrollArea(m_sceneListContainer);
    area->setWidgetResizable(true);
    // The rows wrap their names to the list's width.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *content = ReportWidgets::rowListContent(area);
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (const ScreenplayEditor::LocationScene &scene : scenes) {
        ReportRowButton *row = ReportRowButton::pageRow(scene.pageLabel, scene.characters.join(QStringLiteral(", ")),
                                                        QString(), QMargins(4, 4, 4, 4), pageWidth, content);
        const QColor tint = sceneTint(scene.characters.size());
        // A scene in which nobody is listed keeps the row's ordinary look.
        if (tint.isValid())
            row->setStyleSheet(QStringLiteral("QPushButton {background-color: %1;border: none;text-align: left;}")
                                   .arg(ReportWidgets::rgbText(tint)));
        const int sceneId = scene.sceneBlockId;
        connect(row, &QPushButton::clicked, this, [this, sceneId] {
            // A negative id stands for no scene to go to, and a click on such a row does nothing.
            if (sceneId >= 0)
                Q_EMIT sceneRequested(sceneId);
        });
        rows->addWidget(row);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    rows->addStretch();
    area->setWidget(content);
    m_sceneListLayout->addWidget(area, 1);
}

void LocationAnalyticsDialog::setDetailsExpanded(bool expanded)
{
    m_detailsExpanded = expanded;
    if (m_detailsPanel)
        m_detailsPanel->setVisible(expanded);
    // Loading on opening is enough, because the selector's handler reloads the notes only while
    // the panel is open.
    if (expanded)
        loadSelectedLocationDetails();
}

void LocationAnalyticsDialog::updateDetailsSaveState(bool enabled)
{
    if (m_saveButton)
        m_saveButton->setEnabled(enabled);
}

void LocationAnalyticsDialog::loadSelectedLocationDetails()
{
    if (!m_document || !m_locationSelector || !m_notesEdit)
        return;
    const ScreenplayDocument::SceneLocation *entry =
        m_document->sceneLocation(m_locationSelector->currentText());
    {
        // Filling the editor would otherwise fire textChanged and enable Save. The braces end the
        // blocking as soon as the text is set.
        const QSignalBlocker blocker(m_notesEdit);
        if (entry)
            m_notesEdit->setPlainText(entry->notes);
        else
            m_notesEdit->clear();
    }
    // Needed even though the signal was blocked, as an earlier edit may have left the button
    // enabled.
    updateDetailsSaveState(false);
}

// The entry is looked up again at the moment of saving: the catalogue may
// have changed in the main window meanwhile.
void LocationAnalyticsDialog::saveNotes()
{
    if (!m_document || !m_locationSelector || !m_notesEdit)
        return;
    ScreenplayDocument::SceneLocation *entry = m_document->sceneLocation(m_locationSelector->currentText());
    // With no entry there is nowhere to put the notes, so nothing is saved and the text and the
    // button stay as they are.
    if (!entry)
        return;
    // Stored before the save below, which would otherwise run without the new text.
    entry->notes = m_notesEdit->toPlainText();
    m_editor->markProjectChanged();
    m_editor->saveProject();
    updateDetailsSaveState(false);
}
