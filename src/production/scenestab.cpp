/*
 * Builds the scene list and the breakdown beside it on a page handed in by the caller, and fills
 * both from the script and the production data. A click in the list arrives in sceneClicked(), a
 * request from outside in showSceneBreakdown(); both set m_selectedSceneBlockId and end in
 * rebuildSceneBreakdown(), which replaces the old widgets. That id is the heading as the navigator
 * lists it and is what the editor is asked about, while sceneIdentity() turns it into the id under
 * which tags and scene notes are looked up. The two must not be mixed up when calls are added.
 */
#include "production/scenestab.h"

#include "model/listequality.h"
#include "model/screenplayeditor.h"
#include "production/breakdownrules.h"
#include "production/managerwidgets.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using ManagerWidgets::fixedLabel;

namespace {

// Without a focus policy, a click on one of these buttons leaves the keyboard focus where it was,
// for example in the scene list.
QPushButton *sideButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The tab is a child object of the window, while its widgets belong to the page. Both halves have
// to be built before updateScenesNavigatorPosition() runs, since it returns early when a panel or
// side button is null. The list stays empty here until rebuildSceneNavigator() is called.
ScenesTab::ScenesTab(ProductionManager *window, QWidget *page)
    : QObject(window)
    , m_window(window)
{
    m_scenesLayout = new QHBoxLayout(page);
    m_scenesLayout->setContentsMargins(8, 8, 8, 8);
    m_scenesLayout->setSpacing(12);
    buildNavigator(page);
    buildBreakdownArea(page);
    m_scenesLayout->addWidget(m_sceneNavigatorPanel, 0);
    m_scenesLayout->addWidget(m_sceneBreakdownArea, 1);
    updateScenesNavigatorPosition();
}

// The navigator is a panel with a stack of two pages, the full list and the narrow strip.
// Switching the page is only half of collapsing; the panel's own width is set in
// updateScenesNavigatorCollapsedState().
void ScenesTab::buildNavigator(QWidget *page)
{
    m_sceneNavigatorPanel = new QWidget(page);
    m_sceneNavigatorStack = new QStackedLayout(m_sceneNavigatorPanel);
    m_sceneNavigatorStack->setContentsMargins(0, 0, 0, 0);

    m_sceneNavigatorContent = new QWidget(m_sceneNavigatorPanel);
    // The same range of 120 to 220 is set on the panel when it is expanded, so the two places have
    // to be changed together.
    m_sceneNavigatorContent->setMinimumWidth(120);
    m_sceneNavigatorContent->setMaximumWidth(220);
    auto *content = new QVBoxLayout(m_sceneNavigatorContent);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(new QLabel(tr("Scenes"), m_sceneNavigatorContent));
    header->addStretch();
    m_navigatorLeftButton = sideButton(QStringLiteral("◀"), m_sceneNavigatorContent);
    m_navigatorRightButton = sideButton(QStringLiteral("▶"), m_sceneNavigatorContent);
    m_navigatorCollapseButton = sideButton(QStringLiteral("◀|"), m_sceneNavigatorContent);
    header->addWidget(m_navigatorLeftButton);
    header->addWidget(m_navigatorRightButton);
    header->addWidget(m_navigatorCollapseButton);
    content->addLayout(header);
    m_sceneNavigatorList = new QListWidget(m_sceneNavigatorContent);
    content->addWidget(m_sceneNavigatorList, 1);

    m_navigatorCollapsedStrip = new QWidget(m_sceneNavigatorPanel);
    // The strip, its button and the collapsed panel share the width of 10; a wider strip would be
    // cut off by the panel.
    m_navigatorCollapsedStrip->setFixedWidth(10);
    auto *strip = new QVBoxLayout(m_navigatorCollapsedStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_navigatorExpandButton = new QPushButton(QStringLiteral("▶|"), m_navigatorCollapsedStrip);
    m_navigatorExpandButton->setFixedSize(10, 24);
    m_navigatorExpandButton->setContentsMargins(0, 0, 0, 0);
    // With padding and margin at zero, the sign has as much as possible of the button's 10 pixels
    // to be drawn in.
    m_navigatorExpandButton->setStyleSheet(QStringLiteral("QPushButton {padding: 0px;margin: 0px;}"));
    m_navigatorExpandButton->setFocusPolicy(Qt::NoFocus);
    strip->addWidget(m_navigatorExpandButton, 0, Qt::AlignTop);
    strip->addStretch();

    m_sceneNavigatorStack->addWidget(m_sceneNavigatorContent);
    m_sceneNavigatorStack->addWidget(m_navigatorCollapsedStrip);
    m_sceneNavigatorStack->setCurrentWidget(m_sceneNavigatorContent);

    connect(m_navigatorLeftButton, &QPushButton::clicked, this, [this]() {
        m_sceneNavigatorOnRight = false;
        updateScenesNavigatorPosition();
    });
    connect(m_navigatorRightButton, &QPushButton::clicked, this, [this]() {
        m_sceneNavigatorOnRight = true;
        updateScenesNavigatorPosition();
    });
    connect(m_navigatorCollapseButton, &QPushButton::clicked, this, [this]() { setCollapsed(true); });
    connect(m_navigatorExpandButton, &QPushButton::clicked, this, [this]() { setCollapsed(false); });
    // itemClicked comes from the mouse alone, not from setCurrentRow() or setCurrentItem(). The
    // code can therefore mark a row without running sceneClicked() and sending sceneRequested().
    connect(m_sceneNavigatorList, &QListWidget::itemClicked, this, &ScenesTab::sceneClicked);
}

// The heading row and the department filter stay in place, and only the sections below them
// scroll.
void ScenesTab::buildBreakdownArea(QWidget *page)
{
    m_sceneBreakdownArea = new QWidget(page);
    auto *layout = new QVBoxLayout(m_sceneBreakdownArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->setSpacing(12);
    m_sceneHeadingLabel = new QLabel(m_sceneBreakdownArea);
    ManagerWidgets::makeBold(m_sceneHeadingLabel);
    m_sceneHeadingLabel->setWordWrap(true);
    m_sceneHeadingLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_sceneHeadingLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the window receives the label's events through its event
    // filter.
    m_sceneHeadingLabel->installEventFilter(m_window);
    m_scenePageLabel = ManagerWidgets::plainLabel(QString(), m_sceneBreakdownArea);
    m_scenePageLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_scenePageLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_reportButton = new QPushButton(m_sceneBreakdownArea);
    m_reportButton->setIcon(QIcon(QStringLiteral(":/images/reports.svg")));
    m_reportButton->setIconSize(QSize(18, 18));
    m_reportButton->setFixedSize(28, 28);
    m_reportButton->setToolTip(tr("Scene Production Report"));
    m_reportButton->setStyleSheet(QStringLiteral(
        "QPushButton {    border: none;    background: transparent;}"
        "QPushButton:hover {    background: rgba(0, 0, 0, 20);}"
        "QPushButton:pressed {    background: rgba(0, 0, 0, 35);}"));
    header->addWidget(m_sceneHeadingLabel, 1);
    header->addWidget(m_scenePageLabel, 0);
    header->addWidget(m_reportButton, 0);
    layout->addLayout(header);
    // The tab only passes the wish for a report on; reportScene() supplies the scene's part of it.
    connect(m_reportButton, &QPushButton::clicked, this, &ScenesTab::reportRequested);

    m_sceneDepartmentCombo = new QComboBox(m_sceneBreakdownArea);
    m_sceneDepartmentCombo->addItem(tr("Overview"), -1);
    layout->addWidget(m_sceneDepartmentCombo, 0);
    // Connected after the first entry is added, because adding it moves the current index from -1
    // to 0 and would already send the signal.
    connect(m_sceneDepartmentCombo, &QComboBox::currentIndexChanged, this,
            &ScenesTab::rebuildSceneBreakdown);

    auto *area = new QScrollArea(m_sceneBreakdownArea);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Made without a parent, as setWidget() below hands it over to the scroll area. The section
    // widgets later find it through the layout's parentWidget().
    auto *content = new QWidget;
    m_sceneBreakdownLayout = new QVBoxLayout(content);
    m_sceneBreakdownLayout->setContentsMargins(0, 0, 0, 0);
    m_sceneBreakdownLayout->setSpacing(8);
    area->setWidget(content);
    layout->addWidget(area, 1);
}

// Fills the list from the editor's scenes, with the number taken from the production data and left
// empty when there is none. Clearing the list also drops its current row; m_selectedSceneBlockId
// is not touched, so a caller that wants the row marked again has to do so, as
// followSceneNumbers() does. Without an editor the old entries stay.
void ScenesTab::rebuildSceneNavigator()
{
    ScreenplayEditor *editor = m_window->editor();
    const ProductionData *data = m_window->productionData();
    if (!editor || !m_sceneNavigatorList)
        return;
    m_sceneNavigatorList->clear();
    // Kept as the state to compare with in followSceneNumbers(), so it has to be renewed with each
    // filling.
    m_shownSceneNumbers = data ? data->scenes() : QList<ProductionData::ProductionScene>();
    for (const ScreenplayEditor::AnalyticsScene &scene : editor->productionAnalyticsScenes()) {
        const QString number = data ? data->sceneNumberTextForBlockId(scene.sceneBlockId) : QString();
        // Filled in one call, so that a "%1" typed into a heading stays as typed.
        const QString text = QStringLiteral("%1                         Pg. %2\n%3")
                                 .arg(number, scene.pageLabel, scene.heading);
        // Giving the list as parent both appends the item and makes the list its owner. With
        // number 12, page 14 and heading INT. KITCHEN, the first line reads 12 and Pg. 14, the
        // second INT. KITCHEN.
        auto *item = new QListWidgetItem(text, m_sceneNavigatorList);
        item->setData(Qt::UserRole, scene.sceneBlockId);
        item->setToolTip(ManagerWidgets::plainToolTip(scene.heading));
    }
}

// Comparing the numbers first spares the list a refill, and the loss of its scroll position, on
// changes that don't concern it.
void ScenesTab::followSceneNumbers()
{
    const ProductionData *data = m_window->productionData();
    if (!data || !m_sceneNavigatorList || sameElements(data->scenes(), m_shownSceneNumbers))
        return;
    const int row = m_sceneNavigatorList->currentRow();
    rebuildSceneNavigator();
    // The row is marked again only if it still holds the selected scene. If row 3 held block 40
    // and now holds block 37, no row is marked, rather than the wrong one.
    if (row >= 0 && row < m_sceneNavigatorList->count()
        && m_sceneNavigatorList->item(row)->data(Qt::UserRole).toInt() == m_selectedSceneBlockId)
        m_sceneNavigatorList->setCurrentRow(row);
}

// Applies m_sceneNavigatorOnRight to the buttons and the layout. The button for the side already
// taken is disabled: with the navigator on the left, only the right button can be pressed, and the
// expand sign points right.
void ScenesTab::updateScenesNavigatorPosition()
{
    if (!m_scenesLayout || !m_sceneNavigatorPanel || !m_sceneBreakdownArea || !m_navigatorLeftButton
        || !m_navigatorRightButton)
        return;
    m_navigatorLeftButton->setEnabled(m_sceneNavigatorOnRight);
    m_navigatorRightButton->setEnabled(!m_sceneNavigatorOnRight);
    m_navigatorExpandButton->setText(m_sceneNavigatorOnRight ? QStringLiteral("|◀")
                                                             : QStringLiteral("▶|"));
    // A box layout shows its widgets in the order they were added, so both are taken out and added
    // in the wanted order. removeWidget() leaves them alive and on the page. The stretch of 1 goes
    // to the breakdown, which takes the width the navigator leaves.
    m_scenesLayout->removeWidget(m_sceneNavigatorPanel);
    m_scenesLayout->removeWidget(m_sceneBreakdownArea);
    if (m_sceneNavigatorOnRight) {
        m_scenesLayout->addWidget(m_sceneBreakdownArea, 1);
        m_scenesLayout->addWidget(m_sceneNavigatorPanel, 0);
    } else {
        m_scenesLayout->addWidget(m_sceneNavigatorPanel, 0);
        m_scenesLayout->addWidget(m_sceneBreakdownArea, 1);
    }
    updateScenesNavigatorCollapsedState();
}

// A stacked layout asks for the room of its largest page, even while a smaller one is shown. The
// panel therefore gets its width limits here; without them the strip would keep the width of the
// list.
void ScenesTab::updateScenesNavigatorCollapsedState()
{
    if (!m_sceneNavigatorPanel || !m_sceneNavigatorStack || !m_sceneNavigatorContent
        || !m_navigatorCollapsedStrip)
        return;
    if (m_sceneNavigatorCollapsed) {
        m_sceneNavigatorStack->setCurrentWidget(m_navigatorCollapsedStrip);
        m_sceneNavigatorPanel->setMinimumWidth(10);
        m_sceneNavigatorPanel->setMaximumWidth(10);
    } else {
        m_sceneNavigatorStack->setCurrentWidget(m_sceneNavigatorContent);
        m_sceneNavigatorPanel->setMinimumWidth(120);
        m_sceneNavigatorPanel->setMaximumWidth(220);
    }
}

// The side is kept in its own flag, so collapsing and expanding leaves the navigator where it was.
void ScenesTab::setCollapsed(bool collapsed)
{
    m_sceneNavigatorCollapsed = collapsed;
    updateScenesNavigatorCollapsedState();
}

void ScenesTab::sceneClicked(QListWidgetItem *item)
{
    // A missing item and an item without an id both give 0 and are ignored, as valid block ids
    // start at 1.
    const int id = item ? item->data(Qt::UserRole).toInt() : 0;
    if (id <= 0)
        return;
    m_selectedSceneBlockId = id;
    // The breakdown is rebuilt before the signal is sent, so a receiver that asks for the selected
    // scene or its widgets finds them up to date.
    rebuildSceneBreakdown();
    Q_EMIT m_window->sceneRequested(id);
}

// Shows a scene at the request of other code. Unlike sceneClicked() it does not send
// sceneRequested(), so a receiver of that signal can call it without starting a circle.
void ScenesTab::showSceneBreakdown(int sceneHeadingBlockId)
{
    if (sceneHeadingBlockId < 1 || !m_sceneNavigatorList)
        return;
    if (QTabWidget *tabs = m_window->tabs(); tabs && tabs->count() > 2)
        tabs->setCurrentIndex(ProductionManager::ScenesSection);
    // This id stays in force if the loop finds no entry; the heading and page labels are then left
    // blank by updateHeading().
    m_selectedSceneBlockId = sceneHeadingBlockId;
    // The scene may be asked for by another of its headings (a revised copy,
    // or its first): the navigator's entry is the heading as it stands now.
    const ProductionData *data = m_window->productionData();
    const int scene = data ? data->sceneIdentity(sceneHeadingBlockId) : sceneHeadingBlockId;
    for (int i = 0; i < m_sceneNavigatorList->count(); ++i) {
        QListWidgetItem *item = m_sceneNavigatorList->item(i);
        const int listed = item->data(Qt::UserRole).toInt();
        // Both sides are compared by identity. If block 57 is the present heading of the scene
        // first headed by block 12, a request for either gives 12, matches the row that lists 57,
        // and makes 57 the selected id.
        if ((data ? data->sceneIdentity(listed) : listed) == scene) {
            m_selectedSceneBlockId = listed;
            m_sceneNavigatorList->setCurrentItem(item);
            m_sceneNavigatorList->scrollToItem(item, QAbstractItemView::PositionAtTop);
            break;
        }
    }
    rebuildSceneBreakdown();
}

// Reads the department id stored with the entry, not its position in the list, which changes with
// each scene.
int ScenesTab::departmentFilterValue() const
{
    return m_sceneDepartmentCombo ? m_sceneDepartmentCombo->currentData().toInt() : -1;
}

// Looks the selected block up among the editor's scenes by its exact id. A heading that is no
// longer listed clears both labels, so that no text of an earlier scene is left standing.
void ScenesTab::updateHeading()
{
    ScreenplayEditor *editor = m_window->editor();
    if (!m_sceneHeadingLabel || !m_scenePageLabel || !editor)
        return;
    for (const ScreenplayEditor::AnalyticsScene &scene : editor->productionAnalyticsScenes()) {
        if (scene.sceneBlockId != m_selectedSceneBlockId)
            continue;
        // The heading is rich text for its lighter length part; the user's
        // number and heading are escaped so that they show as typed.
        QString text = scene.sceneNumber.isEmpty()
                           ? scene.heading.toHtmlEscaped()
                           : QStringLiteral("%1  %2").arg(scene.sceneNumber.toHtmlEscaped(),
                                                          scene.heading.toHtmlEscaped());
        // A length below one eighth counts as unknown, and the part in brackets is left out.
        const int eighths = editor->productionScenePageEighths(m_selectedSceneBlockId);
        const QString length = eighths >= 1 ? ScreenplayEditor::formatPageEighths(eighths) : QString();
        if (!length.isEmpty())
            text += QStringLiteral("&nbsp;&nbsp;&nbsp;<span style=\"font-weight: normal;\">(%1 pg)</span>")
                        .arg(length);
        // The format is set and not left to Qt's guess: a heading without the length part contains
        // no tag, and an escaped "TOM &amp; ANN" could then show its entity as plain text.
        m_sceneHeadingLabel->setTextFormat(Qt::RichText);
        m_sceneHeadingLabel->setText(text);
        m_scenePageLabel->setText(tr("Pg. %1").arg(scene.pageLabel));
        return;
    }
    m_sceneHeadingLabel->clear();
    m_scenePageLabel->clear();
}

// Refills the filter with the departments tagged in the scene and returns the choice then in
// force. The caller has to have checked that there is production data. A choice survives the
// change of scene if it is still offered: with department 4 remembered and no tag of 4 in the new
// scene, findData() gives -1, entry 0 is chosen and -1 is returned.
int ScenesTab::refillDepartmentFilter(const QList<int> &sceneDepartments)
{
    if (!m_sceneDepartmentCombo)
        return -1;
    const ProductionData *data = m_window->productionData();
    // Has to be read before clear(), which takes the current entry away.
    const int remembered = m_sceneDepartmentCombo->currentData().toInt();
    // Clearing, adding and choosing would each send currentIndexChanged, which runs
    // rebuildSceneBreakdown() and so would come back into this method.
    const QSignalBlocker blocker(m_sceneDepartmentCombo);
    m_sceneDepartmentCombo->clear();
    m_sceneDepartmentCombo->addItem(tr("Overview"), -1);
    for (const ProductionData::Department &department :
         BreakdownRules::sortedByName(data->departments())) {
        // Cast departments are not offered, since the characters have a section of their own that
        // the filter does not affect.
        if (!BreakdownRules::isCastName(department.name) && sceneDepartments.contains(department.id))
            m_sceneDepartmentCombo->addItem(department.name, department.id);
    }
    const int index = m_sceneDepartmentCombo->findData(remembered);
    m_sceneDepartmentCombo->setCurrentIndex(index < 0 ? 0 : index);
    return m_sceneDepartmentCombo->currentData().toInt();
}

// Collects the scene for the report with the same two ids as the breakdown: the selected block for
// the script, its identity for the production data. Without an editor or data, only the block id
// is filled in.
SceneReport::Scene ScenesTab::reportScene() const
{
    SceneReport::Scene scene;
    scene.sceneBlockId = m_selectedSceneBlockId;
    ScreenplayEditor *editor = m_window->editor();
    const ProductionData *data = m_window->productionData();
    if (!editor || !data)
        return scene;
    scene.sceneBlockId = data->sceneIdentity(m_selectedSceneBlockId);
    for (const ScreenplayEditor::AnalyticsScene &listed : editor->productionAnalyticsScenes()) {
        if (listed.sceneBlockId != m_selectedSceneBlockId)
            continue;
        // Set only when the editor still lists the heading. The characters below are collected in
        // either case.
        scene.listed = true;
        scene.sceneNumber = listed.sceneNumber;
        scene.heading = listed.heading;
        scene.pageLabel = listed.pageLabel;
        scene.lengthText = ScreenplayEditor::formatPageEighths(
            editor->productionScenePageEighths(m_selectedSceneBlockId));
        break;
    }
    scene.characters = BreakdownRules::sceneCharacters(
        editor->charactersInScene(m_selectedSceneBlockId), data->tags(),
        BreakdownRules::castDepartmentId(data->departments()), scene.sceneBlockId);
    return scene;
}

// Runs after a choice of scene and after a change of the filter. The selected id starts at -1, so
// nothing is drawn before a scene is chosen. Early returns leave the present contents as they are.
void ScenesTab::rebuildSceneBreakdown()
{
    const ProductionData *data = m_window->productionData();
    if (!data || !m_sceneBreakdownLayout || m_selectedSceneBlockId < 1)
        return;
    // The production data names the scene by its first heading; the script
    // is read at the heading that stands now.
    const int scene = data->sceneIdentity(m_selectedSceneBlockId);
    ScreenplayEditor *editor = m_window->editor();
    updateHeading();
    ManagerWidgets::clearLayout(m_sceneBreakdownLayout);

    const QStringList characters = BreakdownRules::sceneCharacters(
        editor ? editor->charactersInScene(m_selectedSceneBlockId) : QStringList(), data->tags(),
        BreakdownRules::castDepartmentId(data->departments()), scene);
    // Worked out once over all items, so that the sections of all departments have the same
    // columns.
    const QList<ProductionData::ProductionField> fields =
        BreakdownRules::fieldsInUse(data->fields(), data->itemFields());
    // The filter value has to come from the refill and not from before it, because a department
    // missing in this scene has just been replaced by -1.
    const int filter = refillDepartmentFilter(BreakdownRules::sceneDepartmentIds(data->tags(), scene));

    QWidget *content = m_sceneBreakdownLayout->parentWidget();
    bool anything = false;
    // The characters are shown whatever department is chosen, and they alone are enough to keep
    // the empty message away.
    if (!characters.isEmpty()) {
        QLabel *title = ManagerWidgets::plainLabel(tr("CHARACTERS"), content);
        ManagerWidgets::makeBold(title);
        m_sceneBreakdownLayout->addWidget(title);
        QLabel *names = ManagerWidgets::plainLabel(characters.join(QStringLiteral(", ")), content);
        names->setWordWrap(true);
        m_sceneBreakdownLayout->addWidget(names);
        m_sceneBreakdownLayout->addSpacing(8);
        anything = true;
    }
    for (const ProductionData::Department &department :
         BreakdownRules::sortedByName(data->departments())) {
        // A filter of -1 lets each department except the cast through; a filter of 4 leaves only
        // department 4.
        if (BreakdownRules::isCastName(department.name) || (filter >= 0 && department.id != filter))
            continue;
        const QList<int> ids = BreakdownRules::sceneItemIds(data->tags(), scene, department.id);
        if (ids.isEmpty())
            continue;
        addDepartmentSection(department, ids, fields);
        anything = true;
    }
    if (!anything) {
        QLabel *empty = ManagerWidgets::plainLabel(tr("No production items tagged for this scene."), content);
        empty->setWordWrap(true);
        m_sceneBreakdownLayout->addWidget(empty);
    }
    // Takes up the spare height, so that a few rows stay together at the top of the scroll area.
    m_sceneBreakdownLayout->addStretch();
}

// Adds a title, a header row and one row per item. The ids are taken by value because they are
// sorted here.
void ScenesTab::addDepartmentSection(const ProductionData::Department &department,
                                     QList<int> itemIds,
                                     const QList<ProductionData::ProductionField> &fields)
{
    const ProductionData *data = m_window->productionData();
    QWidget *content = m_sceneBreakdownLayout->parentWidget();
    // The two lists must live as long as the loop below, which works with pointers found in them.
    const QList<ProductionData::ProductionItem> items = data->items();
    const QList<ProductionData::ProductionItemField> values = data->itemFields();
    BreakdownRules::sortItemIdsByName(itemIds, items);

    QLabel *title = ManagerWidgets::plainLabel(department.name, content);
    ManagerWidgets::makeBold(title);
    m_sceneBreakdownLayout->addWidget(title);

    // Each row has a layout of its own, so the columns line up only because rows get the same
    // total width and cells the same fixed widths: 120, 70, 40, then 120 for each field header. A
    // change to the header widths needs the same change in the rows.
    const int width = BreakdownRules::sceneBreakdownRowWidth(int(fields.size()));
    auto makeRow = [width, content](QHBoxLayout **layout) {
        auto *row = new QWidget(content);
        row->setFixedWidth(width);
        *layout = new QHBoxLayout(row);
        (*layout)->setContentsMargins(0, 0, 0, 0);
        (*layout)->setSpacing(12);
        return row;
    };
    QHBoxLayout *headerLayout = nullptr;
    QWidget *header = makeRow(&headerLayout);
    QLabel *itemHeader = fixedLabel(tr("Item"), 120, Qt::AlignLeft | Qt::AlignVCenter);
    ManagerWidgets::makeBold(itemHeader);
    QLabel *noteHeader = fixedLabel(tr("Scene Note"), 70, Qt::AlignCenter);
    ManagerWidgets::makeBold(noteHeader);
    noteHeader->setWordWrap(true); // bold, it is wider than its column
    headerLayout->addWidget(itemHeader);
    headerLayout->addWidget(noteHeader);
    headerLayout->addWidget(fixedLabel(tr("Notes"), 40, Qt::AlignCenter));
    for (const ProductionData::ProductionField &field : fields) {
        QLabel *label = fixedLabel(field.name, 120, Qt::AlignCenter);
        label->setWordWrap(true);
        headerLayout->addWidget(label);
    }
    m_sceneBreakdownLayout->addWidget(header);

    const int scene = data->sceneIdentity(m_selectedSceneBlockId);
    for (int itemId : itemIds) {
        const ProductionData::ProductionItem *item = BreakdownRules::findItem(items, itemId);
        // An id whose item is gone or has no name gets no row.
        if (!item || item->name.isEmpty())
            continue;
        QHBoxLayout *rowLayout = nullptr;
        QWidget *row = makeRow(&rowLayout);
        QLabel *name = fixedLabel(item->name, 120, Qt::AlignLeft | Qt::AlignVCenter);
        name->setWordWrap(true);
        rowLayout->addWidget(name);
        QPushButton *sceneButton = ManagerWidgets::noteButton(
            BreakdownRules::hasText(data->sceneItemNote(scene, itemId)), tr("Scene-specific item note"));
        QPushButton *generalButton = ManagerWidgets::noteButton(BreakdownRules::hasText(item->notes),
                                                                tr("General item note"));
        rowLayout->addWidget(ManagerWidgets::centredCell(sceneButton, 70));
        rowLayout->addWidget(ManagerWidgets::centredCell(generalButton, 40));
        // Goes over the fields, not the stored values, so that an item without a value still gets
        // a cell and the later columns don't shift.
        for (const ProductionData::ProductionField &field : fields) {
            const ProductionData::ProductionItemField *value =
                BreakdownRules::findValue(values, itemId, field.id);
            QWidget *cell = ManagerWidgets::fieldValueCell(field, value ? &value->value : nullptr);
            // The cell may be another kind of widget than a label, and then there is no word wrap
            // to turn off.
            if (auto *label = qobject_cast<QLabel *>(cell))
                label->setWordWrap(false);
            rowLayout->addWidget(cell);
        }
        // Copied for the click handlers, which run long after the local item list is gone.
        const QString itemName = item->name;
        const QString notes = item->notes;
        // The handler keeps the scene this row was built for, and does not read the selection at
        // the time of the click.
        connect(sceneButton, &QPushButton::clicked, this, [this, scene, itemId, itemName, sceneButton]() {
            editSceneNote(scene, itemId, itemName, sceneButton);
        });
        // Shows the notes as they were when the row was built; this viewer writes nothing back.
        connect(generalButton, &QPushButton::clicked, this, [this, itemName, notes]() {
            ManagerWidgets::showNoteViewer(m_window, tr("General Item Note — %1").arg(itemName), notes,
                                           tr("General item notes can be edited in the ITEMS tab."));
        });
        m_sceneBreakdownLayout->addWidget(row);
    }
    m_sceneBreakdownLayout->addSpacing(8);
}

// Edits the note of one item in one scene. The ProductionEdit object lives until the method
// returns, so it spans the dialog as well as the write.
void ScenesTab::editSceneNote(int sceneBlockId, int itemId, const QString &itemName,
                              QPushButton *button)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data)
        return;
    // The breakdown can be rebuilt while the dialog is open or when the note is stored, which
    // deletes the button. The guarded pointer then becomes null and the last step is skipped.
    const QPointer<QPushButton> guard(button);
    // Read afresh at the click, so that a note changed since the row was built is not overwritten
    // with older text.
    QString text = data->sceneItemNote(sceneBlockId, itemId);
    if (!ManagerWidgets::editNote(m_window, tr("Scene Item Note — %1").arg(itemName), text))
        return;
    data->setSceneItemNote(sceneBlockId, itemId, text);
    if (guard)
        ManagerWidgets::setNoteButtonLit(guard, BreakdownRules::hasText(text));
}
