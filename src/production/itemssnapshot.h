#pragma once

#include "production/productiondata.h"

#include <QHash>
#include <QList>
#include <QString>

// The records the ITEMS tab shows, copied at one moment, with what a row
// needs found at once: an item's value record for a field, its number of
// scenes and the names of its departments. The tab builds its rows as they
// scroll into view, all from one copy, so a row built late reads the same
// moment as the first ones; comparing two copies tells which rows changed.
class ItemsSnapshot
{
public:
    using Item = ProductionData::ProductionItem;
    using Field = ProductionData::ProductionField;
    using ItemField = ProductionData::ProductionItemField;
    using Tag = ProductionData::ProductionTag;

    ItemsSnapshot() = default;
    explicit ItemsSnapshot(const ProductionData &data);

    const QList<Item> &items() const { return m_items; }
    const QList<Tag> &tags() const { return m_tags; }
    // Fields some item has a value record for, in definition order.
    const QList<Field> &fieldsInUse() const { return m_fieldsInUse; }

    const Item *item(int itemId) const;
    // The item's first value record for the field; null when it has none.
    const ItemField *value(int itemId, int fieldId) const;
    // Distinct scenes (id above 0) of the item's tags.
    int sceneCount(int itemId) const { return m_sceneCounts.value(itemId); }
    // The names of the item's existing departments, in its own order.
    QString departmentText(const Item &item) const;
    // Every department of the item exists and is the cast department.
    bool isCastOnly(const Item &item) const;

    // The item's row reads the same in both copies (same columns assumed).
    bool sameRow(const ItemsSnapshot &other, int itemId) const;

private:
    static quint64 key(int itemId, int fieldId)
    {
        return (quint64(quint32(itemId)) << 32) | quint32(fieldId);
    }

    QList<Item> m_items;
    QList<Tag> m_tags;
    QList<Field> m_fieldsInUse;
    QList<ItemField> m_values;
    QHash<int, int> m_itemAt;
    QHash<quint64, int> m_valueAt;
    QHash<int, int> m_sceneCounts;
    QHash<int, QString> m_departmentNames; // the first department of each id
};
