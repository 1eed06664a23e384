/*
 * Shows either a table of departments or the page of a single one, as chosen in the view box.
 * Table views have ids below zero and department pages use the department's own id, so the sign of
 * the id decides which is built. Choosing a view leads through viewChosen() to rebuild(), which
 * empties the rows and then either hands over to DepartmentDetail or fills the table and the view
 * box. rebuild() ends by storing a fingerprint of the data shown, and followDataChanges() compares
 * against it to rebuild only when something on display has changed.
 */
#include "production/departmentstab.h"

#include "model/readablecolor.h"
#include "production/breakdownrules.h"
#include "production/departmentdetail.h"
#include "production/managerwidgets.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QColorDialog>
#include <QHashFunctions>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using ManagerWidgets::fixedLabel;

namespace {

// The seed is passed from person to person, so a changed order alters the result as well as a
// changed value. An empty list returns the seed as it came. A newly displayed property of a person
// has to be added here, or edits to it will not refresh the tab.
size_t hashPeople(const QList<ProductionData::Person> &people, size_t seed)
{
    for (const ProductionData::Person &person : people) {
        seed = qHashMulti(seed, person.id, person.name, person.title, person.phone);
        seed = qHashRange(person.departmentIds.cbegin(), person.departmentIds.cend(), seed);
    }
    return seed;
}

size_t hashTags(const QList<ProductionData::ProductionTag> &tags, size_t seed)
{
    for (const ProductionData::ProductionTag &tag : tags) {
        seed = qHashMulti(seed, tag.id, tag.itemId, tag.sceneBlockId, tag.text);
        seed = qHashRange(tag.departmentIds.cbegin(), tag.departmentIds.cend(), seed);
    }
    return seed;
}

// Chains items, fields and values into one hash. The fields' names and types count too, since
// renaming a field changes a column even when no item does.
size_t hashItems(const ProductionData &data, size_t seed)
{
    for (const ProductionData::ProductionItem &item : data.items())
        seed = qHashMulti(seed, item.id, item.name, item.notes);
    for (const ProductionData::ProductionField &field : data.fields())
        seed = qHashMulti(seed, field.id, field.name, int(field.type));
    for (const ProductionData::ProductionItemField &value : data.itemFields())
        seed = qHashMulti(seed, value.itemId, value.fieldId, value.value);
    return seed;
}

// Shared by the column names and the table rows: equal margins and gaps are what let their columns
// meet.
QHBoxLayout *rowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    return layout;
}

} // namespace

DepartmentsTab::DepartmentsTab(ProductionManager *window, QWidget *page)
    : QObject(window)
    , m_window(window)
{
    m_detail = new DepartmentDetail(window, this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addStretch();
    m_departmentViewCombo = new QComboBox(page);
    m_departmentViewCombo->setFixedWidth(200);
    // Added before the signals are connected. The first entry of an empty box becomes current at
    // once, which would otherwise call viewChosen() while the page is only half built.
    m_departmentViewCombo->addItem(tr("OVERVIEW"), OverviewView);
    m_addDepartmentButton = new QPushButton(tr("Add Department"), page);
    top->addWidget(m_departmentViewCombo);
    top->addWidget(m_addDepartmentButton);
    connect(m_departmentViewCombo, &QComboBox::currentIndexChanged, this, &DepartmentsTab::viewChosen);
    connect(m_departmentViewCombo, &QComboBox::currentTextChanged, this,
            [this]() { ManagerWidgets::showCutChoice(m_departmentViewCombo); });
    connect(m_addDepartmentButton, &QPushButton::clicked, this, &DepartmentsTab::addDepartment);

    auto *area = new QScrollArea(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    m_departmentRowsWidget = new QWidget;
    m_departmentRowsLayout = new QVBoxLayout(m_departmentRowsWidget);
    m_departmentRowsLayout->setContentsMargins(0, 0, 0, 0);
    m_departmentRowsLayout->setSpacing(4);
    area->setWidget(m_departmentRowsWidget);
    m_departmentRowsArea = area;

    // The column names stand in a strip of their own above the rows: always
    // as wide as the rows (beside the rows' scroll bar, or wider than a small
    // window) and scrolled sideways with them, so the columns line up.
    m_departmentHeaderStrip = new QScrollArea(page);
    m_departmentHeaderStrip->setFrameShape(QFrame::NoFrame);
    m_departmentHeaderStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_departmentHeaderStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_departmentHeaderStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *stripContent = new QWidget;
    m_departmentHeaderRow = new QWidget(stripContent);
    QHBoxLayout *header = rowLayout(m_departmentHeaderRow);
    auto *name = new QLabel(tr("Department"), m_departmentHeaderRow);
    name->setMinimumWidth(110);
    header->addWidget(name, 1);
    // These widths, 60, 70, 60 and 90, are repeated in departmentRow(), as is the name's minimum
    // of 110. Change them in both places or the columns part.
    header->addWidget(fixedLabel(tr("Crew"), 60, Qt::AlignLeft | Qt::AlignVCenter));
    header->addWidget(fixedLabel(tr("Color"), 70, Qt::AlignLeft | Qt::AlignVCenter));
    header->addWidget(fixedLabel(tr("Scenes"), 60, Qt::AlignLeft | Qt::AlignVCenter));
    header->addWidget(fixedLabel(tr("Tagged"), 90, Qt::AlignLeft | Qt::AlignVCenter));
    m_departmentHeaderStrip->setWidget(stripContent);
    // The names stand on the page itself, as the tab's other controls do.
    m_departmentHeaderStrip->viewport()->setAutoFillBackground(false);
    stripContent->setAutoFillBackground(false);
    // The header has to take its natural size first, because the strip's fixed height is read from
    // it.
    m_departmentHeaderRow->adjustSize();
    m_departmentHeaderStrip->setFixedHeight(m_departmentHeaderRow->height());
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_departmentHeaderStrip->horizontalScrollBar(), &QScrollBar::setValue);
    // Installed only now because eventFilter() uses the header strip, which must exist by the
    // first resize it sees.
    m_departmentRowsWidget->installEventFilter(this);

    layout->addLayout(top);
    layout->addWidget(m_departmentHeaderStrip, 0);
    layout->addWidget(area, 1);
}

// Only watches: the event is passed on untouched. isHidden() is true only for a strip hidden on
// purpose, as on a department page, so the names are also fitted while the tab itself is not on
// screen.
bool DepartmentsTab::eventFilter(QObject *watched, QEvent *event)
{
    // The rows follow the area's width (and keep their least width in a
    // small window); the column names follow the rows.
    if (event->type() == QEvent::Resize && watched == m_departmentRowsWidget
        && !m_departmentHeaderStrip->isHidden()) {
        fitHeaderToRows();
    }
    return QObject::eventFilter(watched, event);
}

// Gives the names the same width as the rows, then fits the strip around them. The slack is one
// scroll bar's width, since a vertical bar narrows the rows' view but not the strip.
void DepartmentsTab::fitHeaderToRows()
{
    m_departmentHeaderRow->setFixedWidth(m_departmentRowsWidget->width());
    const int slack = m_departmentRowsArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ManagerWidgets::fitHeaderStrip(m_departmentHeaderStrip, m_departmentHeaderRow, slack, false,
                                   m_departmentRowsArea);
}

// Only the two table views are remembered as the overview mode. Opening a department leaves the
// mode alone, which is how the way back can lead to the filtered table.
void DepartmentsTab::viewChosen()
{
    const int viewId = m_departmentViewCombo->currentData().toInt();
    if (viewId == OverviewView || viewId == FilteredView)
        m_departmentOverviewMode = viewId;
    rebuildDepartmentsOverview();
}

// Returns false and changes nothing when the box has no entry for the id. Setting the index a box
// already has emits no signal, so in that case viewChosen() is called directly; either way the
// view is rebuilt.
bool DepartmentsTab::chooseView(int viewId)
{
    const int index = m_departmentViewCombo->findData(viewId);
    if (index < 0)
        return false;
    if (index == m_departmentViewCombo->currentIndex())
        viewChosen();
    else
        m_departmentViewCombo->setCurrentIndex(index);
    return true;
}

// departmentAdded() is called only when the prompt reports that a department was added.
void DepartmentsTab::addDepartment()
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (data && data->promptToAddDepartment(m_window))
        m_window->departmentAdded();
}

// Rebuilds whichever view is chosen, not just the table; a department page comes back at its
// SCENES section.
void DepartmentsTab::rebuildDepartmentsOverview()
{
    rebuild(DepartmentDetail::ScenesSection);
}

// What the table and the department pages read: the departments, their
// people, tags, items and values. Scene notes and the script's scene list
// show at the next click of a section, as before.
size_t DepartmentsTab::shownDataFingerprint() const
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return 0;
    // The chosen view is part of the hash, so the same data seen in another view does not count as
    // already shown.
    size_t seed = qHash(m_departmentViewCombo->currentData().toInt());
    // rgba() includes the alpha channel, so a change of transparency alone is noticed.
    for (const ProductionData::Department &department : data->departments())
        seed = qHashMulti(seed, department.id, department.name, department.color.rgba());
    return hashItems(*data, hashTags(data->tags(), hashPeople(data->people(), seed)));
}

// Leaves the widgets alone when nothing on display has changed. Otherwise it rebuilds with the
// section shown last, so an edit made elsewhere does not throw an open page back to SCENES.
void DepartmentsTab::followDataChanges()
{
    if (shownDataFingerprint() == m_shownFingerprint)
        return;
    rebuild(m_detail->shownSection());
}

void DepartmentsTab::rebuild(int detailSection)
{
    const ProductionData *data = m_window->productionData();
    if (!data || !m_departmentRowsLayout)
        return;
    // An empty box has to be caught first: its data would convert to 0, and 0 is not below zero,
    // so it would be taken for a department's id.
    const int viewId = m_departmentViewCombo->currentIndex() < 0
                           ? OverviewView
                           : m_departmentViewCombo->currentData().toInt();
    m_departmentHeaderStrip->setVisible(viewId < 0);
    m_departmentHeaderRow->setVisible(viewId < 0);
    if (viewId < 0)
        fitHeaderToRows();
    ManagerWidgets::clearLayout(m_departmentRowsLayout);
    if (viewId >= 0) {
        m_detail->rebuild(viewId, DepartmentDetail::Section(detailSection));
        m_shownFingerprint = shownDataFingerprint();
        return;
    }
    // The sorted list serves the table and the view box alike, so both have the same order. Names
    // matched by isCastName() are left out of both, while the filter shortens only the table.
    const QList<ProductionData::Department> sorted =
        BreakdownRules::sortedByName(data->departments());
    const bool filtered = viewId == FilteredView;
    for (const ProductionData::Department &department : sorted) {
        if (BreakdownRules::isCastName(department.name))
            continue;
        const BreakdownRules::DepartmentCounts counts =
            BreakdownRules::departmentCounts(department, data->people(), data->tags());
        if (filtered && !BreakdownRules::listedWhenFiltered(counts))
            continue;
        m_departmentRowsLayout->addWidget(
            departmentRow(department, counts.crew, counts.scenes, counts.tagged));
    }
    m_departmentRowsLayout->addStretch();
    refillViewCombo(sorted, viewId);
    // Taken after the box is refilled, because the fingerprint reads the current view from it.
    m_shownFingerprint = shownDataFingerprint();
}

void DepartmentsTab::refillViewCombo(const QList<ProductionData::Department> &sorted, int viewId)
{
    // Clearing and refilling the box changes its index, which would call viewChosen(), rebuild()
    // and this method again without end. The blocker also silences currentTextChanged, so
    // showCutChoice() has to be called by hand at the end.
    const QSignalBlocker blocker(m_departmentViewCombo);
    m_departmentViewCombo->clear();
    m_departmentViewCombo->addItem(tr("OVERVIEW"), OverviewView);
    m_departmentViewCombo->addItem(tr("FILTERED"), FilteredView);
    m_departmentViewCombo->insertSeparator(m_departmentViewCombo->count());
    QFont bold = m_departmentViewCombo->font();
    bold.setWeight(QFont::Bold);
    for (const ProductionData::Department &department : sorted) {
        if (BreakdownRules::isCastName(department.name))
            continue;
        m_departmentViewCombo->addItem(department.name, department.id);
        // The entry just added is the last one. OVERVIEW is 0, FILTERED 1 and the separator 2, so
        // the first department gives a count of 4 and index 3.
        const int index = m_departmentViewCombo->count() - 1;
        m_departmentViewCombo->setItemData(
            index, ReadableColor::forText(department.color, m_departmentViewCombo->palette().color(QPalette::Base)),
            Qt::ForegroundRole);
        m_departmentViewCombo->setItemData(index, bold, Qt::FontRole);
    }
    // Looked up by id, not by position, since positions move as departments come and go. An id
    // that is not in the box falls back to entry 0, OVERVIEW.
    const int current = m_departmentViewCombo->findData(viewId);
    m_departmentViewCombo->setCurrentIndex(current < 0 ? 0 : current);
    ManagerWidgets::showCutChoice(m_departmentViewCombo);
}

// Builds one table row from counts worked out by the caller. A click on the name opens the
// department's page, a click on the swatch its colour dialog; both handlers keep copies of what
// they need, as the department passed in belongs to the caller's list.
QWidget *DepartmentsTab::departmentRow(const ProductionData::Department &department, int crew,
                                       int scenes, int tagged)
{
    auto *row = new QWidget(m_departmentRowsWidget);
    QHBoxLayout *layout = rowLayout(row);
    QPushButton *name = ManagerWidgets::departmentNameButton(department, -1);
    name->setMinimumWidth(110);
    layout->addWidget(name, 1);
    layout->addWidget(fixedLabel(QString::number(crew), 60, Qt::AlignCenter));

    auto *swatch = new QPushButton;
    swatch->setFixedSize(40, 20);
    swatch->setFocusPolicy(Qt::NoFocus);
    swatch->setStyleSheet(QStringLiteral("background-color: %1;border: 1px solid rgba(0, 0, 0, 80);")
                              .arg(ManagerWidgets::rgbaText(department.color)));
    layout->addWidget(ManagerWidgets::centredCell(swatch, 70));

    layout->addWidget(fixedLabel(QString::number(scenes), 60, Qt::AlignCenter));
    layout->addWidget(fixedLabel(QString::number(tagged), 90, Qt::AlignCenter));

    const int id = department.id;
    const QColor color = department.color;
    connect(name, &QPushButton::clicked, this, [this, id]() { chooseView(id); });
    connect(swatch, &QPushButton::clicked, this, [this, id, color]() { chooseColor(id, color); });
    return row;
}

// A cancelled dialog gives an invalid colour and changes nothing. The data is fetched after the
// dialog closes, since events are handled while it is open, and the view is rebuilt only if
// setDepartmentColor() returns true.
void DepartmentsTab::chooseColor(int departmentId, const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, m_window, tr("Department Color"),
                                                QColorDialog::ShowAlphaChannel);
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (color.isValid() && data && data->setDepartmentColor(departmentId, color))
        rebuildDepartmentsOverview();
}
