#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>

class CrewTab;
class DepartmentsTab;
class ItemsTab;
class ProductionData;
class QTabWidget;
class QWidget;
class ScenesTab;
class ScheduleTab;
class ScreenplayDocument;
class ScreenplayEditor;

// The production manager: one modeless window over the document's
// production data, with the CREW, DEPARTMENTS, SCENES, ITEMS and SCHEDULE
// tabs. Each tab is a class of its own that builds its page and rebuilds
// its lists after the changes it makes; switching tabs rebuilds nothing.
// The main window creates it on first use and it is deleted when closed.
class ProductionManager : public QDialog
{
    Q_OBJECT

public:
    enum Section { CrewSection = 0, DepartmentsSection, ScenesSection, ItemsSection, ScheduleSection };

    ProductionManager(ProductionData *productionData, ScreenplayDocument *document,
                      ScreenplayEditor *editor, QWidget *parent);
    ~ProductionManager() override;

    // Makes tab `index` visible when it is one of the five.
    void showSection(int index);
    // The tag callbacks: the SCENES tab with that scene's breakdown.
    void showSceneBreakdown(int sceneHeadingBlockId);

    // The scene production report of the SCENES tab's scene and filter;
    // empty without a chosen scene.
    QString buildSceneProductionReport() const;
    void showSceneProductionReport();

    // Refreshes after a department was added on either tab.
    void departmentAdded();
    // The production data changed, in this window or outside it (the Tag
    // Helper): every count and list that shows it follows at once.
    void productionDataChanged();

    ProductionData *productionData() const { return m_productionData; }
    ScreenplayDocument *document() const { return m_document; }
    ScreenplayEditor *editor() const { return m_editor; }
    QTabWidget *tabs() const { return m_tabs; }
    QWidget *resizeGrip() const { return m_resizeGrip; }
    CrewTab *crewTab() const { return m_crewTab; }
    DepartmentsTab *departmentsTab() const { return m_departmentsTab; }
    ScenesTab *scenesTab() const { return m_scenesTab; }
    ItemsTab *itemsTab() const { return m_itemsTab; }
    ScheduleTab *scheduleTab() const { return m_scheduleTab; }

Q_SIGNALS:
    void sceneRequested(int sceneHeadingBlockId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildInterface();
    void buildResizeGrip();
    bool handleGripEvent(QEvent *event);
    void placeResizeGrip();

    QWidget *m_resizeGrip = nullptr;
    bool m_gripResizing = false;
    QPoint m_gripPressGlobalPos;
    QSize m_gripPressSize;
    ProductionData *m_productionData = nullptr;
    ScreenplayDocument *m_document = nullptr;
    QTabWidget *m_tabs = nullptr;
    ScreenplayEditor *m_editor = nullptr;
    CrewTab *m_crewTab = nullptr;
    DepartmentsTab *m_departmentsTab = nullptr;
    ScenesTab *m_scenesTab = nullptr;
    ItemsTab *m_itemsTab = nullptr;
    ScheduleTab *m_scheduleTab = nullptr;
    bool m_followingChanges = false;
};
