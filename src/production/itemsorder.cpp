/*
 * Sorts the item list and turns stored records into the texts and counts that table cells show.
 * The functions keep no state: results depend on the arguments and, for dates and times, on the
 * default locale. Lists to be sorted are taken by value, so the caller's list keeps its order.
 * Stored values are converted for display only and are never written back.
 */
#include "production/itemsorder.h"

#include "production/breakdownrules.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <climits>

namespace ItemsOrder {

QList<Item> scriptOrder(QList<Item> items, const QList<ProductionData::ProductionTag> &tags,
                        const QList<ScreenplayBlock> &blocks)
{
    // Maps each block id to its index in the script, so that an occurrence is placed with one
    // lookup.
    QHash<int, int> position;
    position.reserve(blocks.size());
    for (int i = 0; i < blocks.size(); ++i)
        position.insert(blocks.at(i).blockId(), i);
    // Holds the lowest script position over all tags and occurrences of an item. Occurrences in
    // blocks that are not in the script are skipped.
    QHash<int, int> first;
    for (const ProductionData::ProductionTag &tag : tags) {
        if (tag.itemId <= 0)
            continue;
        for (const ProductionData::ProductionTagOccurrence &occurrence : tag.occurrences) {
            const auto found = position.constFind(occurrence.blockId);
            if (found == position.constEnd())
                continue;
            auto current = first.find(tag.itemId);
            if (current == first.end())
                first.insert(tag.itemId, *found);
            else if (*found < *current)
                *current = *found;
        }
    }
    // Items without a position get INT_MAX and sink to the end. With first positions 7, none and 3
    // the order becomes third, first, second. The sort must be stable, as items starting in the
    // same block, or without a position, tie.
    std::stable_sort(items.begin(), items.end(), [&first](const Item &a, const Item &b) {
        return first.value(a.id, INT_MAX) < first.value(b.id, INT_MAX);
    });
    return items;
}

QList<Item> alphabetical(QList<Item> items)
{
    // Names that differ only in case compare equal, and std::sort promises no order among them.
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return items;
}

bool isCastOnly(const Item &item, const QList<ProductionData::Department> &departments)
{
    if (item.departmentIds.isEmpty())
        return false;
    for (int id : item.departmentIds) {
        // Stays false when no department has this id, so a department that is gone makes the item
        // not cast only.
        bool cast = false;
        for (const ProductionData::Department &department : departments) {
            if (department.id == id) {
                cast = BreakdownRules::isCastName(department.name);
                break;
            }
        }
        if (!cast)
            return false;
    }
    return true;
}

QString departmentText(const Item &item, const QList<ProductionData::Department> &departments)
{
    QStringList names;
    for (int id : item.departmentIds) {
        for (const ProductionData::Department &department : departments) {
            if (department.id == id) {
                names.append(department.name);
                break;
            }
        }
    }
    return names.join(QStringLiteral(", "));
}

int sceneCount(int itemId, const QList<ProductionData::ProductionTag> &tags)
{
    // A set counts a scene once however many tags lie in it: scene ids 4, 4, 9 and 0 give 2.
    QSet<int> scenes;
    for (const ProductionData::ProductionTag &tag : tags) {
        if (tag.itemId == itemId && tag.sceneBlockId > 0)
            scenes.insert(tag.sceneBlockId);
    }
    return int(scenes.size());
}

QString dateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString timeFormat()
{
    return QLocale().timeFormat(QLocale::ShortFormat);
}

QString dateCellText(const QString &value)
{
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return date.isValid() ? QLocale().toString(date, dateFormat()) : QString();
}

QString timeCellText(const QString &value)
{
    const QTime time = QTime::fromString(value, QStringLiteral("HH:mm"));
    return time.isValid() ? QLocale().toString(time, timeFormat()) : QString();
}

QString shownValue(ProductionData::ProductionFieldType type, const QString &value)
{
    // Types without a format of their own, and values that do not parse, leave the text empty and
    // fall back to the stored value. A Time value "25:99" is thus shown as it stands.
    const QString text = type == ProductionData::Date   ? dateCellText(value)
                         : type == ProductionData::Time ? timeCellText(value)
                                                        : QString();
    return text.isEmpty() ? value : text;
}

QString fieldTypeLabel(int type)
{
    switch (type) {
    case ProductionData::Number:
        return QStringLiteral("Number");
    case ProductionData::Checkbox:
        return QStringLiteral("Checkbox");
    case ProductionData::Date:
        return QStringLiteral("Date");
    case ProductionData::Time:
        return QStringLiteral("Time");
    case ProductionData::Dropdown:
        return QStringLiteral("Dropdown");
    default:
        return QStringLiteral("Text");
    }
}

// Compares the label with what fieldTypeLabel() returns for each type, so both directions share
// one set of labels. These must stay distinct, or the first match would win.
ProductionData::ProductionFieldType fieldTypeFromLabel(const QString &label)
{
    for (int type = ProductionData::Number; type <= ProductionData::Dropdown; ++type) {
        if (fieldTypeLabel(type) == label)
            return ProductionData::ProductionFieldType(type);
    }
    return ProductionData::Text;
}

} // namespace ItemsOrder
