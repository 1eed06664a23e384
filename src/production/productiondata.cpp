/*
 * Holds the production lists of a screenplay document and edits them through ids. Adding a record
 * stores a copy under an id from that list's own counter, and later edits find it again by a
 * linear search. Removing a department, person, item or tag takes out just that record, so other
 * lists may go on naming its id, while removing a custom field takes its values along. Scene notes
 * are filed under the scene's identity instead of the heading block they were asked for. Starting
 * a new draft raises the item counter first, then clears lists, and last drops what the removed
 * items left behind.
 */
#include "production/productiondata.h"

#include "model/listequality.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// Hands out the counter's id and moves it on; a counter that reached the
// largest int stays there rather than overflowing.
int takeId(int &counter)
{
    // The id is read before the counter moves: a counter at 7 hands out 7 and then stands at 8.
    const int id = counter;
    if (counter < INT_MAX)
        ++counter;
    return id;
}

bool sameTextIgnoringCase(const QString &a, const QString &b)
{
    // Only case is ignored. Blanks at the ends still count, which is why callers trim the new name
    // before comparing it with stored ones.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Gives an iterator to the first match, or end() when there is none, so callers must compare with
// end() before using it. On a non-const list the iterator is writable, and callers change or erase
// the record through it; any other change to the same list in between would invalidate it.
template <typename List, typename Pred>
auto findFirst(List &list, Pred pred) -> decltype(list.begin())
{
    return std::find_if(list.begin(), list.end(), pred);
}

} // namespace

bool ProductionData::Department::operator==(const Department &o) const
{
    return id == o.id && name == o.name && color == o.color;
}

bool ProductionData::Person::operator==(const Person &o) const
{
    // A new member of Person has to be added here as well, or sameContent will take two documents
    // that differ only in that member for equal.
    return id == o.id && name == o.name && isCast == o.isCast && castRole == o.castRole
        && sameElements(departmentIds, o.departmentIds) && title == o.title && hireDate == o.hireDate
        && releaseDate == o.releaseDate && hasReleaseDate == o.hasReleaseDate && phone == o.phone
        && guildUnion == o.guildUnion && membershipNumber == o.membershipNumber && notes == o.notes;
}

bool ProductionData::ProductionItem::operator==(const ProductionItem &o) const
{
    return id == o.id && name == o.name && sameElements(departmentIds, o.departmentIds) && notes == o.notes;
}

bool ProductionData::ProductionField::operator==(const ProductionField &o) const
{
    return id == o.id && name == o.name && type == o.type;
}

bool ProductionData::ProductionItemField::operator==(const ProductionItemField &o) const
{
    return itemId == o.itemId && fieldId == o.fieldId && value == o.value && options == o.options;
}

bool ProductionData::ProductionSceneItem::operator==(const ProductionSceneItem &o) const
{
    return sceneBlockId == o.sceneBlockId && itemId == o.itemId && note == o.note;
}

bool ProductionData::ProductionTagOccurrence::operator==(const ProductionTagOccurrence &o) const
{
    // The scene counts here, unlike in addOccurrenceOnce, which looks only at block, start and
    // length: a place refiled under another scene is changed content.
    return blockId == o.blockId && sceneBlockId == o.sceneBlockId && startIndex == o.startIndex
        && length == o.length;
}

bool ProductionData::ProductionTag::operator==(const ProductionTag &o) const
{
    // Occurrences are compared as a list, so the same places in another order make the tags
    // differ.
    return id == o.id && itemId == o.itemId && sceneBlockId == o.sceneBlockId && text == o.text
        && sameElements(departmentIds, o.departmentIds) && occurrences == o.occurrences;
}

bool ProductionData::ProductionScene::operator==(const ProductionScene &o) const
{
    return sceneBlockId == o.sceneBlockId && number == o.number && suffix == o.suffix;
}

bool ProductionData::ProductionScheduleDay::operator==(const ProductionScheduleDay &o) const
{
    return date == o.date && text == o.text;
}

ProductionData::ProductionData()
{
    // A fresh, untitled document offers the full set; a loaded or new
    // project gets the shorter set of finishProductionLoad.
    addDefaultDepartments({QStringLiteral("Animal Wrangling"), QStringLiteral("Art Department"),
                           QStringLiteral("Camera"), QStringLiteral("CAST"), QStringLiteral("Catering"),
                           QStringLiteral("Construction"), QStringLiteral("Costume / Wardrobe"),
                           QStringLiteral("Directing"), QStringLiteral("Editorial"),
                           QStringLiteral("Electrical"), QStringLiteral("Grip"), QStringLiteral("Hair"),
                           QStringLiteral("Locations"), QStringLiteral("Makeup"),
                           QStringLiteral("Production"), QStringLiteral("Props"),
                           QStringLiteral("Script / Continuity"), QStringLiteral("Second Unit"),
                           QStringLiteral("Set Decoration"), QStringLiteral("Sound"),
                           QStringLiteral("Special Effects (SFX)"), QStringLiteral("Stunts"),
                           QStringLiteral("Transportation"), QStringLiteral("Visual Effects (VFX)")});
}

ProductionData::~ProductionData() = default;

void ProductionData::addDefaultDepartments(const QStringList &names)
{
    // Ids follow the order of the names. With the counter at 1 the first name becomes department 1
    // and the second department 2, so reordering a default list also changes the ids.
    for (const QString &name : names)
        addDepartment(name);
}

void ProductionData::setTagOccurrenceResolverCallback(const TagOccurrenceResolver &callback)
{
    m_tagOccurrenceResolverCallback = callback;
}

void ProductionData::setTagDataChangedCallback(const SceneNotice &callback)
{
    m_tagDataChangedCallback = callback;
}

void ProductionData::setTagSceneSelectedCallback(const SceneNotice &callback)
{
    m_tagSceneSelectedCallback = callback;
}

void ProductionData::setProjectChangedCallback(const ChangeNotice &callback)
{
    m_projectChangedCallback = callback;
}

bool ProductionData::sameContent(const ProductionData &other) const
{
    // QList compares sizes and then elements in order with the operators above. Ids take part, so
    // two documents that read alike but number or order their records differently do not count as
    // the same.
    return m_departments == other.m_departments && m_people == other.m_people
        && m_items == other.m_items && m_fields == other.m_fields
        && m_itemFields == other.m_itemFields && m_sceneItems == other.m_sceneItems
        && m_tags == other.m_tags && m_scenes == other.m_scenes
        && m_scheduleDays == other.m_scheduleDays;
}

// ---- Departments ----

int ProductionData::addDepartment(const QString &name)
{
    // A blank name gives -1 and uses up no id. Names are not checked for duplicates, so adding
    // "Props" twice makes two departments with different ids.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return -1;
    Department department;
    department.id = takeId(m_nextDepartmentId);
    department.name = trimmed;
    m_departments.append(department);
    return department.id;
}

bool ProductionData::promptToAddDepartment(QWidget *parent)
{
    bool accepted = false;
    const QString name = QInputDialog::getText(parent, QStringLiteral("Add Department"),
                                               QStringLiteral("Department Name:"), QLineEdit::Normal,
                                               QString(), &accepted);
    // Cancelling leaves accepted false whatever was typed. Both a cancel and a blank name answer
    // false with the list unchanged.
    if (!accepted || name.trimmed().isEmpty())
        return false;
    return addDepartment(name) > 0;
}

bool ProductionData::setDepartmentColor(int departmentId, const QColor &color)
{
    // A department always has a colour its tags and swatches are drawn in.
    if (!color.isValid())
        return false;
    auto it = findFirst(m_departments, [&](const Department &d) { return d.id == departmentId; });
    // False also covers a colour the department already has, so true means that something really
    // changed.
    if (it == m_departments.end() || it->color == color)
        return false;
    it->color = color;
    return true;
}

// Only the department itself goes. People, items and tags keep its id in their departmentIds, and
// whoever resolves those ids has to cope with one that names no department.
bool ProductionData::removeDepartment(int departmentId)
{
    auto it = findFirst(m_departments, [&](const Department &d) { return d.id == departmentId; });
    if (it == m_departments.end())
        return false;
    m_departments.erase(it);
    return true;
}

// ---- People ----

int ProductionData::addPerson(const Person &person)
{
    // Whatever id the caller filled in is replaced; only the returned id finds the person again.
    Person added = person;
    added.id = takeId(m_nextPersonId);
    m_people.append(added);
    return added.id;
}

bool ProductionData::updatePerson(const Person &person)
{
    // A negative id marks a person not added yet, as in a default Person with -1; such a record
    // has to go through addPerson.
    if (person.id < 0)
        return false;
    auto it = findFirst(m_people, [&](const Person &p) { return p.id == person.id; });
    // The stored record is replaced as a whole, so the caller passes a complete person, not just
    // the changed members.
    if (it == m_people.end())
        return false;
    *it = person;
    return true;
}

bool ProductionData::removePerson(int personId)
{
    auto it = findFirst(m_people, [&](const Person &p) { return p.id == personId; });
    if (it == m_people.end())
        return false;
    m_people.erase(it);
    return true;
}

// ---- Items ----

int ProductionData::addItem(const ProductionItem &item)
{
    ProductionItem added = item;
    added.id = takeId(m_nextItemId);
    m_items.append(added);
    return added.id;
}

// The first item whose name matches without regard to case wins and is returned unchanged: with
// "Red Car" stored, " red car " finds that item and keeps its spelling. A blank name gives 0, the
// value a tag uses for having no item.
int ProductionData::findOrCreateItem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return 0;
    for (const ProductionItem &item : std::as_const(m_items)) {
        if (sameTextIgnoringCase(item.name, trimmed))
            return item.id;
    }
    ProductionItem item;
    item.name = trimmed;
    return addItem(item);
}

bool ProductionData::setItemNotes(int itemId, const QString &notes)
{
    auto it = findFirst(m_items, [&](const ProductionItem &i) { return i.id == itemId; });
    if (it == m_items.end())
        return false;
    it->notes = notes;
    return true;
}

// Tags, field values and scene notes that name the item are left in place here. Their ids must
// therefore not be handed out again, which raiseItemCounterPastReferences sees to before a new
// draft.
bool ProductionData::removeItem(int itemId)
{
    auto it = findFirst(m_items, [&](const ProductionItem &i) { return i.id == itemId; });
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

// ---- Custom fields ----

int ProductionData::findOrCreateField(const QString &name, ProductionFieldType type)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return 0;
    for (const ProductionField &field : std::as_const(m_fields)) {
        // Name and type together identify a field, so a Text field "Size" and a Number field
        // "Size" can stand side by side, and asking for one never returns the other.
        if (field.type == type && sameTextIgnoringCase(field.name, trimmed))
            return field.id;
    }
    ProductionField field;
    field.id = takeId(m_nextFieldId);
    field.name = trimmed;
    field.type = type;
    m_fields.append(field);
    return field.id;
}

bool ProductionData::renameField(int fieldId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The last field with the id takes the name (ids read from a file may
    // repeat).
    qsizetype target = -1;
    // Searching from the back makes the first hit the last field with this id; -1 remains when
    // there is none.
    for (qsizetype i = m_fields.size() - 1; i >= 0; --i) {
        if (m_fields.at(i).id == fieldId) {
            target = i;
            break;
        }
    }
    if (target < 0)
        return false;
    const ProductionFieldType type = m_fields.at(target).type;
    for (const ProductionField &field : std::as_const(m_fields)) {
        // Fields with the same id are passed over, so a field does not clash with itself: "size"
        // can become "Size". Another field of the same type with that name blocks the change,
        // which keeps findOrCreateField unambiguous.
        if (field.id != fieldId && field.type == type && sameTextIgnoringCase(field.name, trimmed))
            return false;
    }
    m_fields[target].name = trimmed;
    return true;
}

bool ProductionData::removeField(int fieldId)
{
    auto it = findFirst(m_fields, [&](const ProductionField &f) { return f.id == fieldId; });
    if (it == m_fields.end())
        return false;
    // The values go together with the field, as they mean nothing without it. The iterator found
    // above stays valid because it points into m_fields, not into the list changed here.
    m_itemFields.removeIf([&](const ProductionItemField &v) { return v.fieldId == fieldId; });
    m_fields.erase(it);
    return true;
}

bool ProductionData::setItemFieldValue(int itemId, int fieldId, const QString &value)
{
    const bool itemExists = std::any_of(m_items.cbegin(), m_items.cend(),
                                        [&](const ProductionItem &i) { return i.id == itemId; });
    const bool fieldExists = std::any_of(m_fields.cbegin(), m_fields.cend(),
                                         [&](const ProductionField &f) { return f.id == fieldId; });
    // Checking both ids keeps a value from being stored for an item or field that does not exist.
    if (!itemExists || !fieldExists)
        return false;
    auto it = findFirst(m_itemFields, [&](const ProductionItemField &v) {
        return v.itemId == itemId && v.fieldId == fieldId;
    });
    // An item has one record per field here: an existing one gets the new value and keeps its
    // options, and only otherwise is a record appended.
    if (it != m_itemFields.end()) {
        it->value = value;
        return true;
    }
    ProductionItemField record;
    record.itemId = itemId;
    record.fieldId = fieldId;
    record.value = value;
    m_itemFields.append(record);
    return true;
}

bool ProductionData::addItemFieldOption(int itemId, int fieldId, const QString &option)
{
    const QString trimmed = option.trimmed();
    if (trimmed.isEmpty())
        return false;
    auto it = findFirst(m_itemFields, [&](const ProductionItemField &v) {
        return v.itemId == itemId && v.fieldId == fieldId;
    });
    // The record must exist already; setItemFieldValue creates it, if need be with an empty value.
    if (it == m_itemFields.end())
        return false;
    if (!it->options.contains(trimmed, Qt::CaseInsensitive))
        it->options.append(trimmed);
    // Adding an option also selects it, even when the option was listed before.
    it->value = trimmed;
    return true;
}

bool ProductionData::removeItemFieldOption(int itemId, int fieldId, const QString &option)
{
    auto it = findFirst(m_itemFields, [&](const ProductionItemField &v) {
        return v.itemId == itemId && v.fieldId == fieldId;
    });
    if (it == m_itemFields.end())
        return false;
    // The option is matched exactly, with case and blanks, so callers pass the text as it stands
    // in the list.
    const qsizetype index = it->options.indexOf(option);
    if (index < 0)
        return false;
    it->options.removeAt(index);
    // A value equal to the removed option is cleared, so that the field does not go on showing a
    // choice its list no longer offers.
    if (it->value == option)
        it->value.clear();
    return true;
}

// ---- Scene item notes ----

QString ProductionData::sceneItemNote(int sceneBlockId, int itemId) const
{
    // The heading is replaced by its scene's identity, as in setSceneItemNote. A note written
    // under a scene's first heading is thus also found from a revised copy of that heading.
    sceneBlockId = sceneIdentity(sceneBlockId);
    for (const ProductionSceneItem &record : m_sceneItems) {
        if (record.sceneBlockId == sceneBlockId && record.itemId == itemId)
            return record.note;
    }
    return QString();
}

void ProductionData::setSceneItemNote(int sceneBlockId, int itemId, const QString &text)
{
    // Ids of 0 or less stand for no scene or no item, and a note for them is ignored.
    if (sceneBlockId <= 0 || itemId <= 0)
        return;
    sceneBlockId = sceneIdentity(sceneBlockId);
    auto it = findFirst(m_sceneItems, [&](const ProductionSceneItem &r) {
        return r.sceneBlockId == sceneBlockId && r.itemId == itemId;
    });
    if (it != m_sceneItems.end()) {
        // An empty text is stored like any other and does not remove the record, unlike in
        // setScheduleDayText.
        it->note = text;
        return;
    }
    m_sceneItems.append({sceneBlockId, itemId, text});
}

// ---- Schedule days ----

QString ProductionData::scheduleDayText(const QDate &date) const
{
    for (const ProductionScheduleDay &day : m_scheduleDays) {
        if (day.date == date)
            return day.text;
    }
    return QString();
}

void ProductionData::setScheduleDayText(const QDate &date, const QString &text)
{
    auto it = findFirst(m_scheduleDays, [&](const ProductionScheduleDay &d) { return d.date == date; });
    if (it != m_scheduleDays.end()) {
        // An empty text removes the day, which keeps the rule that no stored day has an empty
        // text; scheduleDayText answers an empty string for a day that is not there.
        if (text.isEmpty())
            m_scheduleDays.erase(it);
        else
            it->text = text;
        return;
    }
    if (!text.isEmpty())
        m_scheduleDays.append({date, text});
}

// ---- Tags ----

int ProductionData::addTag(const ProductionTag &tag)
{
    // The tag is stored as given apart from its id; neither its item nor its scene is checked.
    ProductionTag added = tag;
    added.id = takeId(m_nextTagId);
    m_tags.append(added);
    return added.id;
}

bool ProductionData::removeTag(int tagId)
{
    auto it = findFirst(m_tags, [&](const ProductionTag &t) { return t.id == tagId; });
    if (it == m_tags.end())
        return false;
    m_tags.erase(it);
    return true;
}

// ---- New writing draft ----

void ProductionData::addOccurrenceOnce(QList<ProductionTagOccurrence> &list,
                                       const ProductionTagOccurrence &occurrence)
{
    // The scene is left out of the comparison: block 12, start 5, length 4 is one place, whether
    // it was reported under scene 3 or scene 9.
    const bool known = std::any_of(list.cbegin(), list.cend(), [&](const ProductionTagOccurrence &o) {
        return o.blockId == occurrence.blockId && o.startIndex == occurrence.startIndex
            && o.length == occurrence.length;
    });
    if (!known)
        list.append(occurrence);
}

// Custom field definitions and schedule days are not touched here. The counters for people, tags
// and departments start again, while the item counter only ever moves up.
void ProductionData::resetForNewWritingDraft(bool carryOverTags)
{
    closeTagHelper();
    // Item ids are never handed out again: the counter passes every id any
    // record names before the items go.
    raiseItemCounterPastReferences();
    m_scenes.clear();
    m_people.clear();
    m_nextPersonId = 1;

    if (carryOverTags) {
        int largestTagId = 0;
        QSet<int> tagged;
        for (ProductionTag &tag : m_tags) {
            largestTagId = std::max(largestTagId, tag.id);
            tagged.insert(tag.itemId);
            // The places go but the tag stays, and the item id noted just before decides which
            // items survive below.
            tag.occurrences.clear();
        }
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                     [&tagged](const ProductionItem &item) { return !tagged.contains(item.id); }),
                      m_items.end());
        int largestDepartmentId = 0;
        for (const Department &department : std::as_const(m_departments))
            largestDepartmentId = std::max(largestDepartmentId, department.id);
        // The counter continues after the largest tag id kept: tags 2 and 5 give 6, and no tags
        // give 1. The test avoids adding 1 to INT_MAX.
        m_nextTagId = largestTagId < INT_MAX ? largestTagId + 1 : INT_MAX;
        m_nextDepartmentId = largestDepartmentId < INT_MAX ? largestDepartmentId + 1 : INT_MAX;
    } else {
        m_tags.clear();
        m_items.clear();
        m_departments.clear();
        m_nextTagId = 1;
        m_nextDepartmentId = 1;
    }
    // This has to come last, when m_items holds only the items that stay.
    dropRecordsOfGoneItems();
}

void ProductionData::raiseItemCounterPastReferences()
{
    int largest = 0;
    for (const ProductionItem &item : std::as_const(m_items))
        largest = std::max(largest, item.id);
    for (const ProductionTag &tag : std::as_const(m_tags))
        largest = std::max(largest, tag.itemId);
    for (const ProductionItemField &value : std::as_const(m_itemFields))
        largest = std::max(largest, value.itemId);
    for (const ProductionSceneItem &note : std::as_const(m_sceneItems))
        largest = std::max(largest, note.itemId);
    // The counter is only ever raised: with a largest id of 9, a counter at 4 moves to 10 and one
    // at 15 stays.
    if (largest >= m_nextItemId)
        m_nextItemId = largest < INT_MAX ? largest + 1 : INT_MAX;
}
