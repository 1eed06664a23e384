/*
 * Answers questions about departments, items, tags and scenes by scanning lists the caller passes
 * in, keeping no state between calls. Tags are the link: each can carry an item id, a scene id and
 * several department ids, and the functions filter on these and gather distinct results. Id lists
 * come out in order of first appearance, while the name sorts use a locale-aware comparison.
 * sortItemIdsByName reorders the caller's list in place, and findItem and findValue return
 * pointers into the caller's list.
 */
#include "production/breakdownrules.h"

#include <algorithm>

namespace BreakdownRules {

bool isCastName(const QString &name)
{
    return name.compare(QLatin1String("CAST"), Qt::CaseInsensitive) == 0;
}

int castDepartmentId(const QList<Department> &departments)
{
    for (const Department &department : departments) {
        if (isCastName(department.name))
            return department.id;
    }
    // sceneCharacters takes an id below 1 as no cast department, so this -1 can be passed on to it
    // as it is.
    return -1;
}

// Takes the list by value, so the sort works on a copy and the caller's order stays.
QList<Department> sortedByName(QList<Department> departments)
{
    std::sort(departments.begin(), departments.end(), [](const Department &a, const Department &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return departments;
}

DepartmentCounts departmentCounts(const Department &department, const QList<Person> &people,
                                  const QList<Tag> &tags)
{
    DepartmentCounts counts;
    for (const Person &person : people) {
        if (person.departmentIds.contains(department.id))
            ++counts.crew;
    }
    // Sets make each id count once: three tags of item 5 in scenes 1, 1 and 2 give tagged 1 and
    // scenes 2.
    QSet<int> items;
    QSet<int> scenes;
    for (const Tag &tag : tags) {
        if (!tag.departmentIds.contains(department.id))
            continue;
        // An id of 0 or less is no link, yet the same tag can still count in the other set.
        if (tag.itemId > 0)
            items.insert(tag.itemId);
        if (tag.sceneBlockId > 0)
            scenes.insert(tag.sceneBlockId);
    }
    counts.tagged = int(items.size());
    counts.scenes = int(scenes.size());
    counts.nonDefaultColor = department.color != QColor(180, 180, 180, 255);
    return counts;
}

// counts.scenes plays no part: a department whose tags have scenes but no items needs crew or a
// colour to be listed.
bool listedWhenFiltered(const DepartmentCounts &counts)
{
    return counts.crew > 0 || counts.tagged > 0 || counts.nonDefaultColor;
}

QList<int> sceneItemIds(const QList<Tag> &tags, int sceneBlockId, int departmentId)
{
    QList<int> ids;
    for (const Tag &tag : tags) {
        if (tag.sceneBlockId == sceneBlockId && tag.departmentIds.contains(departmentId)
            && tag.itemId > 0 && !ids.contains(tag.itemId))
            ids.append(tag.itemId);
    }
    return ids;
}

// Gathers in one pass what sceneItemIds finds for a single scene. A scene without a matching item
// gets no key at all.
QHash<int, QList<int>> itemIdsByScene(const QList<Tag> &tags, int departmentId)
{
    QHash<int, QList<int>> ids;
    // Holds scene and item pairs, so an item is listed once in scene 1 and once more in scene 2,
    // without searching the growing lists.
    QSet<std::pair<int, int>> seen;
    for (const Tag &tag : tags) {
        if (tag.itemId > 0 && tag.departmentIds.contains(departmentId)
            && !seen.contains({tag.sceneBlockId, tag.itemId})) {
            seen.insert({tag.sceneBlockId, tag.itemId});
            ids[tag.sceneBlockId].append(tag.itemId);
        }
    }
    return ids;
}

QList<int> sceneDepartmentIds(const QList<Tag> &tags, int sceneBlockId)
{
    QList<int> ids;
    for (const Tag &tag : tags) {
        if (tag.sceneBlockId != sceneBlockId)
            continue;
        for (int id : tag.departmentIds) {
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    return ids;
}

// The pointer leads into items and holds only while that list is neither changed nor destroyed;
// nullptr means no such id.
const Item *findItem(const QList<Item> &items, int itemId)
{
    for (const Item &item : items) {
        if (item.id == itemId)
            return &item;
    }
    return nullptr;
}

void sortItemIdsByName(QList<int> &itemIds, const QList<Item> &items)
{
    // The names looked up once, not at every comparison.
    const QSet<int> wanted(itemIds.cbegin(), itemIds.cend());
    QHash<int, QString> names;
    for (const Item &item : items) {
        // With duplicate item ids the first name wins, as in findItem.
        if (wanted.contains(item.id) && !names.contains(item.id))
            names.insert(item.id, item.name);
    }
    sortItemIdsByName(itemIds, [&names](int id) { return names.value(id); });
}

// Calls nameOf once per id, sorts the pairs, then writes the ids back over the same slots. Ids 7
// and 3 named Rope and Axe become 3, 7. Equal names may land in either order, since std::sort is
// not stable.
void sortItemIdsByName(QList<int> &itemIds, const std::function<QString(int)> &nameOf)
{
    QList<std::pair<QString, int>> named;
    named.reserve(itemIds.size());
    for (int id : std::as_const(itemIds))
        named.append({nameOf(id), id});
    std::sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (int i = 0; i < named.size(); ++i)
        itemIds[i] = named.at(i).second;
}

QStringList sceneCharacters(const QStringList &editorNames, const QList<Tag> &tags,
                            int castDepartmentId, int sceneBlockId)
{
    QStringList names = editorNames;
    if (castDepartmentId < 1)
        return names;
    for (const Tag &tag : tags) {
        if (tag.sceneBlockId != sceneBlockId || !tag.departmentIds.contains(castDepartmentId))
            continue;
        const QString text = tag.text.trimmed();
        // names grows during the loop, so a text is also checked against those added from earlier
        // tags.
        if (!text.isEmpty() && !names.contains(text, Qt::CaseInsensitive))
            names.append(text);
    }
    return names;
}

QList<Field> fieldsInUse(const QList<Field> &fields, const QList<ItemField> &itemFields)
{
    QSet<int> used;
    for (const ItemField &value : itemFields)
        used.insert(value.fieldId);
    QList<Field> result;
    for (const Field &field : fields) {
        if (used.contains(field.id))
            result.append(field);
    }
    return result;
}

// The first match wins, and the pointer has the same limits as the one from findItem.
const ItemField *findValue(const QList<ItemField> &itemFields, int itemId, int fieldId)
{
    for (const ItemField &value : itemFields) {
        if (value.itemId == itemId && value.fieldId == fieldId)
            return &value;
    }
    return nullptr;
}

QList<ItemSummary> itemSummaries(const QList<Tag> &tags, int departmentId)
{
    QList<ItemSummary> summaries;
    // The value is an index into summaries, right only until the final sort moves the rows.
    QHash<QString, int> byText; // case folded, as compared ignoring case
    for (const Tag &tag : tags) {
        if (!tag.departmentIds.contains(departmentId))
            continue;
        const QString text = tag.text.trimmed();
        if (text.isEmpty())
            continue;
        const QString folded = text.toCaseFolded();
        auto found = byText.constFind(folded);
        if (found == byText.constEnd()) {
            // The size before the append is the new row's index: with two rows present, the third
            // gets 2.
            found = byText.insert(folded, int(summaries.size()));
            summaries.append({tag.itemId, text, {}});
        }
        // Later tags of a group add only their scenes: "Rope" in scene 2 and " rope " in scene 5
        // give one row, Rope, with scenes 2 and 5.
        if (tag.sceneBlockId > 0)
            summaries[*found].sceneBlockIds.insert(tag.sceneBlockId);
    }
    std::sort(summaries.begin(), summaries.end(), [](const ItemSummary &a, const ItemSummary &b) {
        return QString::localeAwareCompare(a.text, b.text) < 0;
    });
    return summaries;
}

} // namespace BreakdownRules
