/*
 * Copies the record lists once and indexes them by id in the constructor, so that building a row
 * needs no search through whole lists. The item and value indexes hold positions in the copied
 * lists, which no method changes afterwards. Pointers from item() and value() point into those
 * lists and must not outlive the snapshot.
 */
#include "production/itemssnapshot.h"

#include "production/breakdownrules.h"

#include <QSet>
#include <QStringList>

ItemsSnapshot::ItemsSnapshot(const ProductionData &data)
    : m_items(data.items())
    , m_tags(data.tags())
    , m_fieldsInUse(BreakdownRules::fieldsInUse(data.fields(), data.itemFields()))
    , m_values(data.itemFields())
{
    m_itemAt.reserve(m_items.size());
    for (int i = int(m_items.size()) - 1; i >= 0; --i)
        m_itemAt.insert(m_items.at(i).id, i); // the first item of an id wins
    m_valueAt.reserve(m_values.size());
    // Runs backwards because insert() replaces an earlier entry: with records at 2 and 5 for the
    // same item and field, 5 goes in first and 2 then takes its place.
    for (int i = int(m_values.size()) - 1; i >= 0; --i)
        m_valueAt.insert(key(m_values.at(i).itemId, m_values.at(i).fieldId), i);
    // The sets are needed only to drop repeated scenes; just their sizes are kept. An item without
    // a scene gets no entry, and sceneCount() then returns 0.
    QHash<int, QSet<int>> scenes;
    for (const Tag &tag : std::as_const(m_tags)) {
        if (tag.sceneBlockId > 0)
            scenes[tag.itemId].insert(tag.sceneBlockId);
    }
    for (auto it = scenes.cbegin(); it != scenes.cend(); ++it)
        m_sceneCounts.insert(it.key(), int(it.value().size()));
    const QList<ProductionData::Department> &departments = data.departments();
    for (int i = int(departments.size()) - 1; i >= 0; --i)
        m_departmentNames.insert(departments.at(i).id, departments.at(i).name);
}

const ItemsSnapshot::Item *ItemsSnapshot::item(int itemId) const
{
    const auto found = m_itemAt.constFind(itemId);
    return found == m_itemAt.constEnd() ? nullptr : &m_items.at(*found);
}

const ItemsSnapshot::ItemField *ItemsSnapshot::value(int itemId, int fieldId) const
{
    const auto found = m_valueAt.constFind(key(itemId, fieldId));
    return found == m_valueAt.constEnd() ? nullptr : &m_values.at(*found);
}

QString ItemsSnapshot::departmentText(const Item &item) const
{
    QStringList names;
    for (int id : item.departmentIds) {
        const auto found = m_departmentNames.constFind(id);
        if (found != m_departmentNames.constEnd())
            names.append(*found);
    }
    return names.join(QStringLiteral(", "));
}

// One id without a department, or with one that is not the cast, is enough for false, and so is an
// item with no departments.
bool ItemsSnapshot::isCastOnly(const Item &item) const
{
    if (item.departmentIds.isEmpty())
        return false;
    for (int id : item.departmentIds) {
        const auto found = m_departmentNames.constFind(id);
        if (found == m_departmentNames.constEnd() || !BreakdownRules::isCastName(*found))
            return false;
    }
    return true;
}

bool ItemsSnapshot::sameRow(const ItemsSnapshot &other, int itemId) const
{
    const Item *mine = item(itemId);
    const Item *theirs = other.item(itemId);
    // At least one pointer is null here, so they are equal only when the item is missing from both
    // copies.
    if (!mine || !theirs)
        return mine == theirs;
    // Department names and scene counts come from other records, so a renamed department changes
    // the row while the item itself compares equal.
    if (!(*mine == *theirs) || departmentText(*mine) != other.departmentText(*theirs)
        || sceneCount(itemId) != other.sceneCount(itemId))
        return false;
    for (const Field &field : m_fieldsInUse) {
        const ItemField *a = value(itemId, field.id);
        const ItemField *b = other.value(itemId, field.id);
        // A record on one side only counts as a difference, even when its value is empty.
        if (bool(a) != bool(b) || (a && !(*a == *b)))
            return false;
    }
    return true;
}
