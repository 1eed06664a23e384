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
    return -1;
}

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
    QSet<int> items;
    QSet<int> scenes;
    for (const Tag &tag : tags) {
        if (!tag.departmentIds.contains(department.id))
            continue;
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
    auto nameOf = [&items](int id) {
        const Item *item = findItem(items, id);
        return item ? item->name : QString();
    };
    std::sort(itemIds.begin(), itemIds.end(), [&nameOf](int a, int b) {
        return QString::localeAwareCompare(nameOf(a), nameOf(b)) < 0;
    });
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
    for (const Tag &tag : tags) {
        if (!tag.departmentIds.contains(departmentId))
            continue;
        const QString text = tag.text.trimmed();
        if (text.isEmpty())
            continue;
        ItemSummary *summary = nullptr;
        for (ItemSummary &existing : summaries) {
            if (existing.text.compare(text, Qt::CaseInsensitive) == 0) {
                summary = &existing;
                break;
            }
        }
        if (!summary) {
            summaries.append({tag.itemId, text, {}});
            summary = &summaries.last();
        }
        if (tag.sceneBlockId > 0)
            summary->sceneBlockIds.insert(tag.sceneBlockId);
    }
    std::sort(summaries.begin(), summaries.end(), [](const ItemSummary &a, const ItemSummary &b) {
        return QString::localeAwareCompare(a.text, b.text) < 0;
    });
    return summaries;
}

} // namespace BreakdownRules
