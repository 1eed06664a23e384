#pragma once

#include "production/productiondata.h"

#include <QObject>

class ProductionManager;
class QComboBox;

// What the ITEMS tab's field headers, "+" buttons and value cells do: the
// Add Field and Edit Field dialogs and the value editors of each field
// type. Each action calls `rebuild` after a change that needs a new table.
class ItemFieldActions : public QObject
{
    Q_OBJECT

public:
    struct ItemRef
    {
        int id = 0;
        QString name;
    };

    ItemFieldActions(ProductionManager *window, std::function<void()> rebuild, QObject *parent);

    void addField(const ItemRef &item);
    void editField(const ProductionData::ProductionField &field);
    void storeCheckbox(const ItemRef &item, int fieldId, bool checked);
    // The date, time, number and text editors.
    void editValue(const ItemRef &item, const ProductionData::ProductionField &field,
                   const QString &value);
    void dropdownChosen(const ItemRef &item, int fieldId, QComboBox *box, int index,
                        int addOptionIndex, int removeOptionIndex);

private:
    ProductionManager *m_window = nullptr;
    std::function<void()> m_rebuild;
};
