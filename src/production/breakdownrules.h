#pragma once

#include "production/productiondata.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// What the production manager's department tables, department pages, scene
// breakdowns and reports show, worked out from the production data alone.
namespace BreakdownRules {

using Department = ProductionData::Department;
using Person = ProductionData::Person;
using Item = ProductionData::ProductionItem;
using Field = ProductionData::ProductionField;
using ItemField = ProductionData::ProductionItemField;
using Tag = ProductionData::ProductionTag;

// The cast department is "CAST" in any letter case.
bool isCastName(const QString &name);
// The first cast department's id; -1 when there is none.
int castDepartmentId(const QList<Department> &departments);
// Ascending by the locale-aware comparison of the names.
QList<Department> sortedByName(QList<Department> departments);

struct DepartmentCounts
{
    int crew = 0;   // people who belong to it
    int tagged = 0; // distinct items (id above 0) of its tags
    int scenes = 0; // distinct scenes (id above 0) of its tags
    bool nonDefaultColor = false;
};
DepartmentCounts departmentCounts(const Department &department, const QList<Person> &people,
                                  const QList<Tag> &tags);
// The FILTERED view lists a department with people, tagged items or its own colour.
bool listedWhenFiltered(const DepartmentCounts &counts);

// Item ids (above 0) of the scene's tags of one department, first tag first.
QList<int> sceneItemIds(const QList<Tag> &tags, int sceneBlockId, int departmentId);
// The same for every scene at once, by scene id.
QHash<int, QList<int>> itemIdsByScene(const QList<Tag> &tags, int departmentId);
// Department ids of the scene's tags, in order of first appearance.
QList<int> sceneDepartmentIds(const QList<Tag> &tags, int sceneBlockId);
const Item *findItem(const QList<Item> &items, int itemId);
// Ascending locale-aware by item name; an id without an item sorts as "".
void sortItemIdsByName(QList<int> &itemIds, const QList<Item> &items);
void sortItemIdsByName(QList<int> &itemIds, const std::function<QString(int)> &nameOf);
// The editor's names for the scene, then the trimmed texts of the scene's
// tags of the cast department not yet present (case ignored).
QStringList sceneCharacters(const QStringList &editorNames, const QList<Tag> &tags,
                            int castDepartmentId, int sceneBlockId);

// Field definitions that some item has a value record for, in definition order.
QList<Field> fieldsInUse(const QList<Field> &fields, const QList<ItemField> &itemFields);
const ItemField *findValue(const QList<ItemField> &itemFields, int itemId, int fieldId);

// One row of a department page's ITEMS section: the department's tags
// grouped by trimmed text, case ignored.
struct ItemSummary
{
    int itemId = 0; // the item of the group's first tag
    QString text;   // the first tag's trimmed text
    QSet<int> sceneBlockIds;
};
QList<ItemSummary> itemSummaries(const QList<Tag> &tags, int departmentId);

// Fixed widths that keep the columns of a table lined up.
inline int sceneBreakdownRowWidth(int fieldCount) { return 254 + 132 * fieldCount; }
inline int departmentScenesRowWidth(int fieldCount) { return 670 + 132 * fieldCount; }
inline int departmentItemsRowWidth(int fieldCount) { return 244 + 132 * fieldCount; }
inline int itemsTableRowWidth(int fieldCount) { return 428 + 132 * fieldCount; }

// True when a note or value has a character that is not white space.
inline bool hasText(const QString &text) { return !text.trimmed().isEmpty(); }

} // namespace BreakdownRules
