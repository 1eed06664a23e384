/*
 * Builds the tabbed window, fills its lists once, then passes changes, clicks and resizing between
 * its parts. The constructor makes the tabs before it calls their rebuild methods, and adds the
 * resize grip last. Dragging the grip runs from eventFilter() to handleGripEvent(), whose resize()
 * leads to resizeEvent(), which puts the grip back in its corner. productionDataChanged() hands a
 * change on to the tabs, with m_followingChanges stopping it from entering itself.
 */
#include "production/productionmanager.h"

#include "production/crewtab.h"
#include "production/departmentstab.h"
#include "production/itemstab.h"
#include "production/scenereport.h"
#include "production/scenereportdialog.h"
#include "production/scenestab.h"
#include "production/scheduletab.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int GripSize = 34;

// Halves round away from zero, so 10.5 becomes 11 and -10.5 becomes -11.
QPoint wholePixels(const QPointF &point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

} // namespace

ProductionManager::ProductionManager(ProductionData *productionData, ScreenplayDocument *document,
                                     ScreenplayEditor *editor, QWidget *parent)
    : QDialog(parent)
    , m_gripPressSize(-1, -1)
    , m_productionData(productionData)
    , m_document(document)
    , m_editor(editor)
{
    setWindowTitle(tr("Production Manager"));
    resize(800, 600);
    setMinimumSize(350, 250);
    buildInterface();

    m_scenesTab->rebuildSceneNavigator();
    m_crewTab->rebuildDepartmentList();
    m_departmentsTab->rebuildDepartmentsOverview();
    m_crewTab->rebuildPersonnelDepartmentFilter();
    m_crewTab->rebuildPersonnelList();
    m_crewTab->rebuildCastRoleList();
    m_crewTab->updateCastControls();

    buildResizeGrip();
}

ProductionManager::~ProductionManager() = default;

void ProductionManager::buildInterface()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    m_tabs = new QTabWidget(this);
    // The names must stand in the order of the Section enum: its values serve as indexes into
    // `pages` below and as tab indexes in showSection(). Swapping two names would put a tab's
    // content under the wrong title.
    const QStringList names = {tr("CREW"), tr("DEPARTMENTS"), tr("SCENES"), tr("ITEMS"),
                               tr("SCHEDULE")};
    QList<QWidget *> pages;
    for (const QString &name : names) {
        auto *page = new QWidget(m_tabs);
        m_tabs->addTab(page, name);
        pages.append(page);
    }
    m_scheduleTab = new ScheduleTab(this, pages.at(ScheduleSection));
    m_scenesTab = new ScenesTab(this, pages.at(ScenesSection));
    connect(m_scenesTab, &ScenesTab::reportRequested, this, &ProductionManager::showSceneProductionReport);
    m_itemsTab = new ItemsTab(this, pages.at(ItemsSection));
    m_crewTab = new CrewTab(this, pages.at(CrewSection));
    m_departmentsTab = new DepartmentsTab(this, pages.at(DepartmentsSection));
    layout->addWidget(m_tabs, 1);
}

void ProductionManager::buildResizeGrip()
{
    m_resizeGrip = new QWidget(this);
    m_resizeGrip->setFixedSize(GripSize, GripSize);
    m_resizeGrip->setCursor(Qt::SizeFDiagCursor);
    m_resizeGrip->setStyleSheet(QStringLiteral("background: transparent;"));
    // The grip is a plain widget, so its mouse events are handled by this window's eventFilter().
    m_resizeGrip->installEventFilter(this);
    placeResizeGrip();
    m_resizeGrip->show();
}

// In an 800 by 600 window the 34-pixel grip goes to (766, 566). It is raised because the tab
// widget reaches under that corner and would otherwise cover part of it. The null test lets a
// resize event arrive before the grip exists.
void ProductionManager::placeResizeGrip()
{
    if (!m_resizeGrip)
        return;
    m_resizeGrip->move(width() - m_resizeGrip->width(), height() - m_resizeGrip->height());
    m_resizeGrip->raise();
}

void ProductionManager::showSection(int index)
{
    if (m_tabs && index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

void ProductionManager::showSceneBreakdown(int sceneHeadingBlockId)
{
    m_scenesTab->showSceneBreakdown(sceneHeadingBlockId);
}

// An empty result means there is nothing to report on, and showSceneProductionReport() then opens
// no dialog. Scene ids below 1 count as no selection.
QString ProductionManager::buildSceneProductionReport() const
{
    if (!m_productionData || !m_editor || m_scenesTab->selectedSceneBlockId() < 1)
        return QString();
    return SceneReport::build(*m_productionData, m_scenesTab->reportScene(),
                              m_scenesTab->departmentFilterValue());
}

void ProductionManager::showSceneProductionReport()
{
    const QString html = buildSceneProductionReport();
    if (html.isEmpty())
        return;
    // The dialog gets the finished text to show and a function that builds the report afresh for
    // its output. exec() returns only when the dialog is done, so both stay within this call.
    SceneReportDialog dialog(html, [this]() { return buildSceneProductionReport(); }, this);
    dialog.exec();
}

void ProductionManager::departmentAdded()
{
    m_crewTab->rebuildDepartmentList();
    m_departmentsTab->rebuildDepartmentsOverview();
    m_crewTab->rebuildPersonnelDepartmentFilter();
}

// The tab pointers start null and are set as buildInterface() makes each tab, so a change reported
// before the crew, departments and items tabs all exist is ignored.
void ProductionManager::productionDataChanged()
{
    // A refresh that itself reports a change does not start another.
    if (m_followingChanges || !m_crewTab || !m_departmentsTab || !m_itemsTab)
        return;
    m_followingChanges = true;
    m_crewTab->followDepartmentChanges();
    m_departmentsTab->followDataChanges();
    m_itemsTab->refreshChangedRows();
    if (m_scenesTab)
        m_scenesTab->followSceneNumbers();
    m_followingChanges = false;
}

// True means the event was used up; false lets eventFilter() go on to its other checks. A drag
// starts with the left button, and moves outside a drag are not taken.
bool ProductionManager::handleGripEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_gripResizing = true;
        m_gripPressGlobalPos = wholePixels(mouse->globalPosition());
        m_gripPressSize = size();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_gripResizing)
            return false;
        const QPoint global = wholePixels(static_cast<QMouseEvent *>(event)->globalPosition());
        // The size is worked out from the size at the press plus the whole distance travelled, so
        // no error builds up from move to move. Global positions are needed because the grip
        // itself moves with the corner. Pressed at x 500 in a window 800 wide, a move to x 450
        // gives 750; a move to x 0 would give 300 and is held at the minimum of 350.
        const int newWidth = std::max(minimumWidth(), global.x() - m_gripPressGlobalPos.x()
                                                          + m_gripPressSize.width());
        const int newHeight = std::max(minimumHeight(), global.y() - m_gripPressGlobalPos.y()
                                                            + m_gripPressSize.height());
        resize(newWidth, newHeight);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_gripResizing = false;
        return true;
    default:
        return false;
    }
}

bool ProductionManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_resizeGrip && handleGripEvent(event))
        return true;
    // A left click on the scene heading asks for that scene through the signal, but only while a
    // scene is selected; otherwise the event takes the normal route.
    if (m_scenesTab && watched == m_scenesTab->headingLabel()
        && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && m_scenesTab->selectedSceneBlockId() > 0) {
        Q_EMIT sceneRequested(m_scenesTab->selectedSceneBlockId());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ProductionManager::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeResizeGrip();
}
