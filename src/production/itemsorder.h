#pragma once

#include "model/screenplayblock.h"
#include "production/productiondata.h"

#include <QList>
#include <QString>

// What the ITEMS tab lists, in which order, and how its cells read.
namespace ItemsOrder {

using Item = ProductionData::ProductionItem;

// By each item's first tagged block in the script, stable; items without a
// counted occurrence follow in their stored order.
QList<Item> scriptOrder(QList<Item> items, const QList<ProductionData::ProductionTag> &tags,
                        const QList<ScreenplayBlock> &blocks);
// By name, case folded, without locale collation.
QList<Item> alphabetical(QList<Item> items);

// An item whose departments all exist and are all the cast department.
bool isCastOnly(const Item &item, const QList<ProductionData::Department> &departments);
// The names of the item's existing departments, in its own order.
QString departmentText(const Item &item, const QList<ProductionData::Department> &departments);
// Distinct scenes (id above 0) of the item's tags.
int sceneCount(int itemId, const QList<ProductionData::ProductionTag> &tags);

// Dates and times read in one format wherever the manager shows them: the
// locale's short date for a valid ISO date value, its short time for a
// valid "HH:mm" value; empty when the value is none.
QString dateCellText(const QString &value);
QString timeCellText(const QString &value);
// A stored value as a read-only cell or a report shows it: dates and times
// as above, anything else (and a date or time that does not read) as stored.
QString shownValue(ProductionData::ProductionFieldType type, const QString &value);
// The formats of those texts, for the value editors.
QString dateFormat();
QString timeFormat();

// The type labels of the field dialogs, and back ("Text" for anything else).
QString fieldTypeLabel(int type);
ProductionData::ProductionFieldType fieldTypeFromLabel(const QString &label);

} // namespace ItemsOrder
