#pragma once

#include "production/productiondata.h"

#include <QObject>

class DepartmentDetail;
class ProductionManager;
class QComboBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The DEPARTMENTS tab: the table of departments with their crew, scene and
// tagged-item counts and colour swatches ("OVERVIEW"), the same limited to
// departments in use ("FILTERED"), or one department's detail page.
class DepartmentsTab : public QObject
{
    Q_OBJECT

public:
    static constexpr int OverviewView = -1;
    static constexpr int FilteredView = -2;

    DepartmentsTab(ProductionManager *window, QWidget *page);

    void rebuildDepartmentsOverview();
    // Rebuilds what the tab shows when the data it reads changed since it
    // was built; a department page keeps the section it shows.
    void followDataChanges();
    // The view box's entry with that view id becomes current; false when none has it.
    bool chooseView(int viewId);
    // The overview view that the detail page's back button returns to.
    int overviewMode() const { return m_departmentOverviewMode; }

    QComboBox *viewCombo() const { return m_departmentViewCombo; }
    QPushButton *addDepartmentButton() const { return m_addDepartmentButton; }
    QWidget *rowsWidget() const { return m_departmentRowsWidget; }
    QVBoxLayout *rowsLayout() const { return m_departmentRowsLayout; }
    QWidget *headerRow() const { return m_departmentHeaderRow; }
    QScrollArea *headerStrip() const { return m_departmentHeaderStrip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewChosen();
    void addDepartment();
    void refillViewCombo(const QList<ProductionData::Department> &sorted, int viewId);
    QWidget *departmentRow(const ProductionData::Department &department, int crew, int scenes,
                           int tagged);
    void chooseColor(int departmentId, const QColor &initial);
    void rebuild(int detailSection);
    void fitHeaderToRows();
    size_t shownDataFingerprint() const;

    ProductionManager *m_window = nullptr;
    QComboBox *m_departmentViewCombo = nullptr;
    QPushButton *m_addDepartmentButton = nullptr;
    QWidget *m_departmentRowsWidget = nullptr;
    QVBoxLayout *m_departmentRowsLayout = nullptr;
    int m_departmentOverviewMode = OverviewView;
    QWidget *m_departmentHeaderRow = nullptr;
    QScrollArea *m_departmentHeaderStrip = nullptr;
    QScrollArea *m_departmentRowsArea = nullptr;
    DepartmentDetail *m_detail = nullptr;
    size_t m_shownFingerprint = 0;

    friend class DepartmentDetail;
};
