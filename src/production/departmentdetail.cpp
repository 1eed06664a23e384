/*
 * Builds the page of one department inside the tab's rows layout and fills its body anew whenever
 * a section button is clicked. rebuild() makes the frame once, gathers pointers to its changing
 * parts in a Page and copies that into the button handlers. showScenes(), showItems() and
 * showCrew() each record which section is shown, empty the page through startSection() and add
 * their rows. For SCENES and ITEMS the column names go into a strip of their own that scrolls
 * sideways with the rows. The production data is fetched from the window at each click, so rows
 * already on screen stay as they were until the section is built again.
 */
#include "production/departmentdetail.h"

#include "model/screenplayeditor.h"
#include "production/breakdownrules.h"
#include "production/departmentstab.h"
#include "production/itemssnapshot.h"
#include "production/managerwidgets.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using ManagerWidgets::fixedLabel;

namespace {

// Makes a row of exactly the given width and hands its layout back through the out parameter,
// which must not be null. Header and data rows are both made here with the same width, spacing and
// side margins, which is what keeps their columns in line. The row has no parent yet; the caller
// has to place it.
QWidget *fixedRow(int width, const QMargins &margins, QHBoxLayout **layout)
{
    auto *row = new QWidget;
    row->setFixedWidth(width);
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(margins);
    (*layout)->setSpacing(12);
    return row;
}

// Column name for a production field. The column stays 120 pixels wide however long the name is,
// so a long name wraps and makes the header taller instead of pushing later columns aside.
QLabel *fieldHeader(const QString &name)
{
    QLabel *label = fixedLabel(name, 120, Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Shown in the note viewer under SCENES, because notes cannot be changed from this page. The hint
// names a tab of the window, not the section button with the same word on it.
const QString sceneNoteHint()
{
    return QObject::tr("Scene-specific item notes can be edited in the SCENES tab.");
}

const QString generalNoteHint()
{
    return QObject::tr("General item notes can be edited in the ITEMS tab.");
}

} // namespace

DepartmentDetail::DepartmentDetail(ProductionManager *window, DepartmentsTab *tab)
    : QObject(tab)
    , m_window(window)
    , m_tab(tab)
{
}

// Looks the department up by id and adds the header, the section buttons, the strip and the
// scrolling rows, in that order, to the tab's layout. With no data, no layout or an unknown id it
// adds nothing and leaves m_shownSection alone. The section is opened by clicking its button in
// code, so the first display takes the same path as a later click; that is why the click has to
// come last, after the buttons are connected.
void DepartmentDetail::rebuild(int departmentId, Section section)
{
    const ProductionData *data = m_window->productionData();
    QVBoxLayout *rows = m_tab->rowsLayout();
    if (!data || !rows)
        return;
    const ProductionData::Department *found = nullptr;
    for (const ProductionData::Department &department : data->departments()) {
        if (department.id == departmentId) {
            found = &department;
            break;
        }
    }
    if (!found)
        return;
    const ProductionData::Department department = *found;
    QWidget *parent = m_tab->rowsWidget();

    auto *header = new QWidget(parent);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(6, 6, 6, 6);
    headerLayout->setSpacing(8);
    QPushButton *name = ManagerWidgets::departmentNameButton(department, 13);
    headerLayout->addWidget(name);
    headerLayout->addStretch();
    auto *back = new QPushButton(QStringLiteral("↻"), header);
    back->setToolTip(tr("Return to department list"));
    back->setFocusPolicy(Qt::NoFocus);
    headerLayout->addWidget(back);

    auto *sections = new QWidget(parent);
    auto *sectionsLayout = new QHBoxLayout(sections);
    sectionsLayout->setContentsMargins(6, 4, 6, 4);
    sectionsLayout->setSpacing(8);
    auto *scenes = new QPushButton(tr("SCENES"), sections);
    auto *items = new QPushButton(tr("ITEMS"), sections);
    auto *crew = new QPushButton(tr("CREW"), sections);
    sectionsLayout->addWidget(scenes);
    sectionsLayout->addWidget(items);
    sectionsLayout->addWidget(crew);
    sectionsLayout->addStretch();

    Page page;
    page.departmentId = department.id;
    auto *area = new QScrollArea(parent);
    // Resizable, so the content widens with the window; rows of fixed width still hold it open
    // when the window is narrower, and then the sideways scroll bar appears.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    page.content = new QWidget;
    page.contentLayout = new QVBoxLayout(page.content);
    page.contentLayout->setContentsMargins(6, 4, 6, 6);
    page.contentLayout->setSpacing(6);
    area->setWidget(page.content);
    page.rows = area;

    // Rows wider than the window scroll sideways inside the page, so the
    // header and its back button stay in the window; the column names are
    // as wide as the rows and scroll with them.
    page.strip = new QScrollArea(parent);
    page.strip->setFrameShape(QFrame::NoFrame);
    page.strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ignored across, so a wide header cannot force the window wider; fixed in height, so the
    // strip takes no space from the rows.
    page.strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Unlike the rows area, the strip is not set to resize its widget. The names can therefore be
    // wider than the strip, which gives its hidden scroll bar a range to move through.
    auto *stripContent = new QWidget;
    page.stripLayout = new QVBoxLayout(stripContent);
    page.stripLayout->setContentsMargins(6, 4, 6, 0);
    page.stripLayout->setSpacing(0);
    page.strip->setWidget(stripContent);
    page.strip->hide();
    // The link runs one way: the rows lead and the strip follows. The strip's own bar is hidden,
    // but setting its value still moves the names.
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged,
            page.strip->horizontalScrollBar(), &QScrollBar::setValue);

    rows->addWidget(header);
    rows->addWidget(sections);
    rows->addWidget(page.strip);
    // The stretch of 1 gives the rows all the spare height; the parts above keep their own.
    rows->addWidget(area, 1);

    const int id = department.id;
    const QColor color = department.color;
    // A cancelled dialog returns an invalid colour, and then nothing is changed. The dialog runs
    // an event loop of its own, so the data is fetched again once it closes instead of being kept
    // from before. After a change the tab rebuilds its current view, which brings this page back
    // at SCENES whichever section was open.
    connect(name, &QPushButton::clicked, this, [this, id, color]() {
        const QColor chosen = QColorDialog::getColor(color, m_window, tr("Department Color"),
                                                     QColorDialog::ShowAlphaChannel);
        ProductionData *production = m_window->productionData();
        const ProductionEdit change(production);
        if (chosen.isValid() && production && production->setDepartmentColor(id, chosen))
            m_tab->rebuildDepartmentsOverview();
    });
    connect(back, &QPushButton::clicked, this, &DepartmentDetail::goBack);
    // The handlers outlive this call, so each takes its own copy of the Page. The copy holds only
    // the id and pointers; the widgets behind them belong to the same page as the buttons.
    connect(scenes, &QPushButton::clicked, this, [this, page]() { showScenes(page); });
    connect(items, &QPushButton::clicked, this, [this, page]() { showItems(page); });
    connect(crew, &QPushButton::clicked, this, [this, page]() { showCrew(page); });
    (section == CrewSection ? crew : section == ItemsSection ? items : scenes)->click();
}

// Returns to the table in the mode the tab reports as last used. chooseView() fails when the view
// list has no entry for that mode, and the plain overview is then chosen instead.
void DepartmentDetail::goBack()
{
    if (!m_tab->chooseView(m_tab->overviewMode()))
        m_tab->chooseView(DepartmentsTab::OverviewView);
}

// Every section calls this before adding anything, since all three share one content layout and
// rows of the previous section would otherwise stay above the new ones. The strip is emptied even
// when it is about to be hidden, so no old column names wait there for the next section.
void DepartmentDetail::startSection(const Page &page, bool showStrip)
{
    ManagerWidgets::clearLayout(page.contentLayout);
    ManagerWidgets::clearLayout(page.stripLayout);
    page.strip->setVisible(showStrip);
}

// Call this once the header is in the strip's layout. The strip and the rows area are equally
// wide, but a vertical scroll bar takes its width from the rows alone, so the rows can scroll
// further by that amount. The slack passed on is the width of one such bar in the current style,
// to let the names reach the same end position.
void DepartmentDetail::fitStrip(const Page &page, QWidget *header)
{
    const int slack = page.strip->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ManagerWidgets::fitHeaderStrip(page.strip, header, slack, true, page.rows);
}

// Lists the department's items scene by scene, in the order the editor gives the scenes. Each
// scene becomes one group widget with a row per item, and only its first row carries the number,
// heading and page. Scenes without items of this department are left out. Needs both the editor
// and the data; without either the body holds just a stretch.
void DepartmentDetail::showScenes(const Page &page)
{
    m_shownSection = ScenesSection;
    startSection(page, true);
    ScreenplayEditor *editor = m_window->editor();
    const ProductionData *data = m_window->productionData();
    if (!editor || !data) {
        page.contentLayout->addStretch();
        return;
    }
    const QList<ScreenplayEditor::AnalyticsScene> scenes = editor->productionAnalyticsScenes();
    // Items and values found through one indexed copy; each scene's items of
    // the department from one pass over the tags.
    const ItemsSnapshot snapshot(*data);
    const QList<ProductionData::ProductionField> &fields = snapshot.fieldsInUse();
    const QHash<int, QList<int>> itemsByScene = BreakdownRules::itemIdsByScene(data->tags(), page.departmentId);
    // Header, groups and rows all take this one width. The columns below add up to 60 + 260 + 60 +
    // 120 + 70 + 40 = 610 pixels, and five gaps of 12 make 670. Each field adds 120 and a gap, so
    // two fields bring it to 934. A column added here has to be counted in this width as well.
    const int width = BreakdownRules::departmentScenesRowWidth(int(fields.size()));

    QHBoxLayout *headerLayout = nullptr;
    QWidget *header = fixedRow(width, QMargins(0, 0, 0, 4), &headerLayout);
    headerLayout->addWidget(fixedLabel(tr("Scene"), 60, Qt::AlignCenter));
    headerLayout->addWidget(fixedLabel(tr("Scene Heading"), 260, Qt::AlignLeft | Qt::AlignVCenter));
    headerLayout->addWidget(fixedLabel(tr("Pg."), 60, Qt::AlignCenter));
    headerLayout->addWidget(fixedLabel(tr("Item"), 120, Qt::AlignLeft | Qt::AlignVCenter));
    QLabel *noteHeader = fixedLabel(tr("Scene Note"), 70, Qt::AlignCenter);
    noteHeader->setWordWrap(true); // wider than its column in larger fonts
    headerLayout->addWidget(noteHeader);
    headerLayout->addWidget(fixedLabel(tr("Notes"), 40, Qt::AlignCenter));
    // The rows below walk the same list in the same order, so each value lands under its own field
    // name.
    for (const ProductionData::ProductionField &field : fields)
        headerLayout->addWidget(fieldHeader(field.name));
    page.stripLayout->addWidget(header);
    fitStrip(page, header);

    bool shaded = false;
    for (const ScreenplayEditor::AnalyticsScene &scene : scenes) {
        // Tags name the scene by its first heading; the list, by the heading
        // that stands now.
        QList<int> ids = itemsByScene.value(data->sceneIdentity(scene.sceneBlockId));
        // Skipped before the shading is switched, so the scenes that do appear still alternate
        // between plain and grey.
        if (ids.isEmpty())
            continue;
        // One widget per scene lets the shading cover all its rows as a single block.
        auto *group = new QWidget(page.content);
        group->setFixedWidth(width);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(0);
        if (shaded)
            group->setStyleSheet(QStringLiteral("background-color: rgb(235, 235, 235);"));
        // Sorts the local copy of the ids, not the hash. An id without an item in the snapshot
        // sorts under an empty name and is passed over in the loop below.
        BreakdownRules::sortItemIdsByName(ids, [&snapshot](int id) {
            const ProductionData::ProductionItem *item = snapshot.item(id);
            return item ? item->name : QString();
        });
        // Cleared only after a row has really been added. If the first id is skipped for want of
        // an item or a name, the next row still gets the scene's number and heading.
        bool first = true;
        for (int itemId : ids) {
            const ProductionData::ProductionItem *item = snapshot.item(itemId);
            if (!item || item->name.isEmpty())
                continue;
            QHBoxLayout *rowLayout = nullptr;
            QWidget *row = fixedRow(width, QMargins(0, 4, 0, 4), &rowLayout);
            rowLayout->addWidget(fixedLabel(
                first ? data->sceneNumberTextForBlockId(scene.sceneBlockId) : QString(), 60,
                Qt::AlignCenter));
            rowLayout->addWidget(
                fixedLabel(first ? scene.heading : QString(), 260, Qt::AlignLeft | Qt::AlignVCenter));
            rowLayout->addWidget(fixedLabel(first ? scene.pageLabel : QString(), 60, Qt::AlignCenter));
            rowLayout->addWidget(fixedLabel(item->name, 120, Qt::AlignLeft | Qt::AlignVCenter));
            // The texts are copied here because the click handlers run long after the snapshot,
            // and the item pointers into it, are gone. The viewers thus show the notes as they
            // stood when the section was built.
            const QString sceneNote = data->sceneItemNote(scene.sceneBlockId, itemId);
            const QString generalNote = item->notes;
            const QString itemName = item->name;
            QPushButton *sceneButton = ManagerWidgets::noteButton(
                BreakdownRules::hasText(sceneNote), tr("Scene-specific item note"));
            QPushButton *generalButton = ManagerWidgets::noteButton(
                BreakdownRules::hasText(generalNote), tr("General item note"));
            rowLayout->addWidget(ManagerWidgets::centredCell(sceneButton, 70));
            rowLayout->addWidget(ManagerWidgets::centredCell(generalButton, 40));
            for (const ProductionData::ProductionField &field : fields) {
                // Null when the item has no value for this field; the cell is added all the same,
                // so the later columns do not slide to the left.
                const ProductionData::ProductionItemField *value = snapshot.value(itemId, field.id);
                rowLayout->addWidget(
                    ManagerWidgets::fieldValueCell(field, value ? &value->value : nullptr));
            }
            connect(sceneButton, &QPushButton::clicked, this, [this, itemName, sceneNote]() {
                ManagerWidgets::showNoteViewer(m_window, tr("Scene Item Note — %1").arg(itemName),
                                               sceneNote, sceneNoteHint());
            });
            connect(generalButton, &QPushButton::clicked, this, [this, itemName, generalNote]() {
                ManagerWidgets::showNoteViewer(m_window, tr("General Item Note — %1").arg(itemName),
                                               generalNote, generalNoteHint());
            });
            groupLayout->addWidget(row);
            first = false;
        }
        page.contentLayout->addWidget(group);
        shaded = !shaded;
    }
    page.contentLayout->addStretch();
}

// Lists the department's items once each, with the number of scenes they are tagged in, from
// summaries of the tags. The order of the rows is that of the summaries; nothing is sorted here.
void DepartmentDetail::showItems(const Page &page)
{
    m_shownSection = ItemsSection;
    startSection(page, true);
    const ProductionData *data = m_window->productionData();
    if (!data) {
        page.contentLayout->addStretch();
        return;
    }
    const ItemsSnapshot snapshot(*data);
    const QList<ProductionData::ProductionField> &fields = snapshot.fieldsInUse();
    // Here the header's columns take 120 + 60 + 40 = 220 pixels, and two gaps of 12 make 244. With
    // three fields at 132 each, gap included, that comes to 640.
    const int width = BreakdownRules::departmentItemsRowWidth(int(fields.size()));
    const QList<BreakdownRules::ItemSummary> summaries =
        BreakdownRules::itemSummaries(data->tags(), page.departmentId);

    QHBoxLayout *headerLayout = nullptr;
    QWidget *header = fixedRow(width, QMargins(0, 0, 0, 4), &headerLayout);
    headerLayout->addWidget(fixedLabel(tr("Item"), 120, Qt::AlignLeft | Qt::AlignVCenter));
    headerLayout->addWidget(fixedLabel(tr("Scenes"), 60, Qt::AlignCenter));
    headerLayout->addWidget(fixedLabel(tr("Notes"), 40, Qt::AlignCenter));
    for (const ProductionData::ProductionField &field : fields)
        headerLayout->addWidget(fieldHeader(field.name));
    page.stripLayout->addWidget(header);
    fitStrip(page, header);

    for (const BreakdownRules::ItemSummary &summary : summaries) {
        QHBoxLayout *rowLayout = nullptr;
        QWidget *row = fixedRow(width, QMargins(0, 4, 0, 4), &rowLayout);
        row->setParent(page.content);
        rowLayout->addWidget(fixedLabel(summary.text, 120, Qt::AlignLeft | Qt::AlignVCenter));
        rowLayout->addWidget(
            fixedLabel(QString::number(summary.sceneBlockIds.size()), 60, Qt::AlignCenter));
        // A summary comes from the tags, so it may have no item behind it. The row is then still
        // shown with the summary's text, and the notes button is made as for an empty note.
        const ProductionData::ProductionItem *item = snapshot.item(summary.itemId);
        QPushButton *notes =
            ManagerWidgets::noteButton(item && BreakdownRules::hasText(item->notes), QString());
        rowLayout->addWidget(notes);
        for (const ProductionData::ProductionField &field : fields) {
            const ProductionData::ProductionItemField *value = snapshot.value(summary.itemId, field.id);
            rowLayout->addWidget(ManagerWidgets::fieldValueCell(field, value ? &value->value : nullptr));
        }
        const int itemId = summary.itemId;
        const QString text = summary.text;
        // Unlike the note buttons under SCENES, this one keeps the id and looks the item up at the
        // click, so it shows the notes as they are then. If the item has gone meanwhile, the
        // viewer opens with empty text; a summary with an id of zero or less opens no viewer.
        connect(notes, &QPushButton::clicked, this, [this, itemId, text]() {
            const ProductionData *production = m_window->productionData();
            if (itemId <= 0 || !production)
                return;
            const ProductionData::ProductionItem *current =
                BreakdownRules::findItem(production->items(), itemId);
            ManagerWidgets::showNoteViewer(m_window, tr("Notes — %1").arg(text),
                                           current ? current->notes : QString(), generalNoteHint());
        });
        page.contentLayout->addWidget(row);
    }
    page.contentLayout->addStretch();
}

// Lists the people whose department ids include this one, by name in the order of the user's
// locale. The strip stays hidden because these rows have no fixed width: the column names are
// simply the first row of the content and scroll away with it.
void DepartmentDetail::showCrew(const Page &page)
{
    m_shownSection = CrewSection;
    startSection(page, false);
    const ProductionData *data = m_window->productionData();
    if (!data) {
        page.contentLayout->addStretch();
        return;
    }
    QList<ProductionData::Person> people;
    for (const ProductionData::Person &person : data->people()) {
        if (person.departmentIds.contains(page.departmentId))
            people.append(person);
    }
    // The sort is not stable, so people with equal names may stand in either order.
    std::sort(people.begin(), people.end(),
              [](const ProductionData::Person &a, const ProductionData::Person &b) {
                  return QString::localeAwareCompare(a.name, b.name) < 0;
              });
    // Used for the column names as well as the people, so both share widths and stretch. Name and
    // title start at 160 pixels and divide the spare width evenly; the phone column has no stretch
    // and stays at the right.
    auto addRow = [&page](const QString &name, const QString &title, const QString &phone,
                          const QMargins &margins) {
        auto *row = new QWidget(page.content);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(margins);
        layout->setSpacing(12);
        const QString texts[] = {name, title, phone};
        const int widths[] = {160, 160, 120};
        for (int i = 0; i < 3; ++i) {
            QLabel *label = ManagerWidgets::plainLabel(texts[i], row);
            label->setMinimumWidth(widths[i]);
            layout->addWidget(label, i < 2 ? 1 : 0);
        }
        page.contentLayout->addWidget(row);
    };
    addRow(tr("Name"), tr("Title"), tr("Phone"), QMargins(0, 0, 0, 4));
    for (const ProductionData::Person &person : people)
        addRow(person.name, person.title, person.phone, QMargins(0, 4, 0, 4));
    // Takes up the spare height, so that a short list stays at the top.
    page.contentLayout->addStretch();
}
