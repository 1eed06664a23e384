#pragma once

#include "production/itemssnapshot.h"
#include "production/productiondata.h"

#include <QHash>

#include <QObject>

class ItemFieldActions;
class ProductionManager;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The ITEMS tab: one row per production item (items of the cast department
// only are left out) with its departments, scene count, notes and one cell
// per custom field in use, in script order or A-Z.
class ItemsTab : public QObject
{
    Q_OBJECT

public:
    ItemsTab(ProductionManager *window, QWidget *page);

    void rebuildItemsOverview();
    // After the production data changed: the rows that read differently now
    // are built again (the whole table when its rows or columns changed).
    void refreshChangedRows();

    QComboBox *sortCombo() const { return m_itemsSortCombo; }
    QHBoxLayout *headerLayout() const { return m_itemsHeaderLayout; }
    QVBoxLayout *listLayout() const { return m_itemsListLayout; }
    QScrollArea *headerArea() const { return m_itemsHeaderArea; }
    QScrollArea *listArea() const { return m_itemsListArea; }
    // The item ids of the rows, top to bottom.
    const QList<int> &listedItemIds() const { return m_rowItems; }
    // The row of an item, built now if it was not yet in view; null when
    // the item is not listed.
    QWidget *itemRow(int itemId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildHeader(const QList<ProductionData::ProductionField> &fields, int width);
    QList<int> listedItemIds(const ItemsSnapshot &snapshot) const;
    void buildVisibleRows();
    void placeRow(int position);
    QWidget *itemRowWidget(const ProductionData::ProductionItem &item,
                           const QList<ProductionData::ProductionField> &fields, int width);
    QWidget *fieldCell(const ProductionData::ProductionItem &item,
                       const ProductionData::ProductionField &field);
    void editNotes(int itemId, const QString &name, QPushButton *button);

    ProductionManager *m_window = nullptr;
    ItemFieldActions *m_fieldActions = nullptr;
    QComboBox *m_itemsSortCombo = nullptr;
    QHBoxLayout *m_itemsHeaderLayout = nullptr;
    QVBoxLayout *m_itemsListLayout = nullptr;
    QScrollArea *m_itemsHeaderArea = nullptr;
    QScrollArea *m_itemsListArea = nullptr;
    QObject *m_itemsListViewport = nullptr;
    ItemsSnapshot m_snapshot;
    QList<int> m_rowItems; // item ids, top to bottom
    QHash<int, int> m_rowOfItem;
    int m_rowWidth = 0;
    int m_rowHeight = 36;
};
