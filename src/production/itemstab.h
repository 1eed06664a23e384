#pragma once

#include "production/productiondata.h"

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

    QComboBox *sortCombo() const { return m_itemsSortCombo; }
    QHBoxLayout *headerLayout() const { return m_itemsHeaderLayout; }
    QVBoxLayout *listLayout() const { return m_itemsListLayout; }
    QScrollArea *headerArea() const { return m_itemsHeaderArea; }
    QScrollArea *listArea() const { return m_itemsListArea; }
    // The row of an item as last built; null when it is not listed.
    QWidget *itemRow(int itemId) const;

private:
    void rebuildHeader(const QList<ProductionData::ProductionField> &fields, int width);
    QList<ProductionData::ProductionItem> sortedItems() const;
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
};
