#pragma once

#include "production/productiondata.h"
#include "production/scenereport.h"

#include <QObject>

class ProductionManager;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class QWidget;

// The SCENES tab: the scene navigator on one side (left or right, expanded
// or collapsed to a strip) and the chosen scene's breakdown: heading, page,
// characters and, department by department, the tagged items with their
// notes and custom field values.
class ScenesTab : public QObject
{
    Q_OBJECT

public:
    ScenesTab(ProductionManager *window, QWidget *page);

    void rebuildSceneNavigator();
    // After a change of the production data: the navigator is filled again
    // when the scene numbers it shows changed (a lock made while the window
    // is open), keeping the chosen scene chosen.
    void followSceneNumbers();
    void updateScenesNavigatorPosition();
    void updateScenesNavigatorCollapsedState();
    void showSceneBreakdown(int sceneHeadingBlockId);
    void rebuildSceneBreakdown();

    int selectedSceneBlockId() const { return m_selectedSceneBlockId; }
    // What the scene production report shows of the chosen scene.
    SceneReport::Scene reportScene() const;
    // The department filter's choice: -1 for all departments.
    int departmentFilterValue() const;
    bool navigatorOnRight() const { return m_sceneNavigatorOnRight; }
    bool navigatorCollapsed() const { return m_sceneNavigatorCollapsed; }

    QListWidget *navigatorList() const { return m_sceneNavigatorList; }
    QWidget *navigatorPanel() const { return m_sceneNavigatorPanel; }
    QWidget *navigatorContent() const { return m_sceneNavigatorContent; }
    QWidget *collapsedStrip() const { return m_navigatorCollapsedStrip; }
    QPushButton *leftButton() const { return m_navigatorLeftButton; }
    QPushButton *rightButton() const { return m_navigatorRightButton; }
    QPushButton *collapseButton() const { return m_navigatorCollapseButton; }
    QPushButton *expandButton() const { return m_navigatorExpandButton; }
    QLabel *headingLabel() const { return m_sceneHeadingLabel; }
    QLabel *pageLabel() const { return m_scenePageLabel; }
    QPushButton *reportButton() const { return m_reportButton; }
    QComboBox *departmentCombo() const { return m_sceneDepartmentCombo; }
    QWidget *breakdownArea() const { return m_sceneBreakdownArea; }
    QVBoxLayout *breakdownLayout() const { return m_sceneBreakdownLayout; }

Q_SIGNALS:
    void reportRequested();

private:
    void buildNavigator(QWidget *page);
    void buildBreakdownArea(QWidget *page);
    void sceneClicked(QListWidgetItem *item);
    void setCollapsed(bool collapsed);
    void updateHeading();
    int refillDepartmentFilter(const QList<int> &sceneDepartments);
    void addDepartmentSection(const ProductionData::Department &department, QList<int> itemIds,
                              const QList<ProductionData::ProductionField> &fields);
    void editSceneNote(int sceneBlockId, int itemId, const QString &itemName, QPushButton *button);

    ProductionManager *m_window = nullptr;
    QListWidget *m_sceneNavigatorList = nullptr;
    QWidget *m_sceneNavigatorContent = nullptr;
    QWidget *m_sceneBreakdownArea = nullptr;
    QHBoxLayout *m_scenesLayout = nullptr;
    QPushButton *m_navigatorLeftButton = nullptr;
    QPushButton *m_navigatorRightButton = nullptr;
    QWidget *m_navigatorCollapsedStrip = nullptr;
    QPushButton *m_navigatorExpandButton = nullptr;
    QPushButton *m_navigatorCollapseButton = nullptr;
    QWidget *m_sceneNavigatorPanel = nullptr;
    QStackedLayout *m_sceneNavigatorStack = nullptr;
    QLabel *m_sceneHeadingLabel = nullptr;
    QLabel *m_scenePageLabel = nullptr;
    QPushButton *m_reportButton = nullptr;
    QComboBox *m_sceneDepartmentCombo = nullptr;
    bool m_sceneNavigatorCollapsed = false;
    int m_selectedSceneBlockId = -1;
    // The scene numbers the navigator was filled with.
    QList<ProductionData::ProductionScene> m_shownSceneNumbers;
    QVBoxLayout *m_sceneBreakdownLayout = nullptr;
    bool m_sceneNavigatorOnRight = false;
};
