// The production records of the project file: writing all nine kinds, and
// reading them back from files of every version.
#include "production/productiondata.h"

#include "files/projectfieldescape.h"
#include "model/idrenumbering.h"

#include <QTextStream>

#include <algorithm>

namespace {

// The first field of a record names its kind. saveProduction writes these keys and
// loadProductionLine compares them exactly, so changing one makes existing files' records of that
// kind unknown.
const QString DepartmentKey = QStringLiteral("PRODUCTIONDEPARTMENT");
const QString PersonKey = QStringLiteral("PRODUCTIONPERSON");
const QString ItemKey = QStringLiteral("PRODUCTIONITEM");
const QString FieldKey = QStringLiteral("PRODUCTIONFIELD");
const QString ItemFieldKey = QStringLiteral("PRODUCTIONITEMFIELD");
const QString SceneItemKey = QStringLiteral("PRODUCTIONSCENEITEM");
const QString TagKey = QStringLiteral("PRODUCTIONTAG");
const QString SceneKey = QStringLiteral("PRODUCTIONSCENE");
const QString ScheduleDayKey = QStringLiteral("PRODUCTIONSCHEDULEDAY");

// ---- Writing ----

QString text(const QString &value)
{
    // Version 3 files expect every text field fully escaped, so free text goes through here before
    // it is joined into a record.
    return escapeProjectField(value, ProjectFieldEscape::Full);
}

QString number(int value)
{
    return QString::number(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString date(const QDate &value)
{
    // An invalid date becomes an empty field, which readDate turns back into a null date.
    return value.isValid() ? value.toString(Qt::ISODate) : QString();
}

// Ids 3, 7 and 12 become "3,7,12" and no ids an empty field; readIdList reverses both.
QString idList(const QList<int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (const int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

QString fieldTypeKeyword(ProductionData::ProductionFieldType type)
{
    // Text shares the final return, so a value outside the enumeration is written as TEXT too.
    // Each keyword needs its counterpart in readFieldType, or the field comes back as Text.
    switch (type) {
    case ProductionData::Number:
        return QStringLiteral("NUMBER");
    case ProductionData::Checkbox:
        return QStringLiteral("CHECKBOX");
    case ProductionData::Date:
        return QStringLiteral("DATE");
    case ProductionData::Time:
        return QStringLiteral("TIME");
    case ProductionData::Dropdown:
        return QStringLiteral("DROPDOWN");
    case ProductionData::Text:
        break;
    }
    return QStringLiteral("TEXT");
}

void writeRecord(QTextStream &stream, const QStringList &fields)
{
    // One record takes one line, so the fields passed in must already be escaped where they hold
    // free text; numbers, flags, dates and id lists need no escaping.
    stream << joinProjectFields(fields) << '\n';
}

// ---- Reading ----

int readInt(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    // Anything that is not a whole int reads as 0: "12a" does, and so does "3000000000", which is
    // too large. The readers rely on 0 standing for no valid id.
    return ok ? value : 0;
}

bool readFlag(const QString &field)
{
    // Any number other than 0 counts as set, while an empty or unreadable field counts as not set.
    return readInt(field) != 0;
}

QDate readDate(const QString &field)
{
    if (field.isEmpty())
        return QDate();
    const QDate value = QDate::fromString(field, Qt::ISODate);
    return value.isValid() ? value : QDate();
}

QList<int> readIdList(const QString &field)
{
    QList<int> ids;
    // Empty pieces are skipped, so an empty field gives an empty list. A piece that is no number
    // still adds a 0: "3,x,7" reads as 3, 0, 7.
    const QStringList parts = field.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        ids.append(readInt(part));
    return ids;
}

int readColorComponent(const QString &field)
{
    // 300 becomes 255 and -5 becomes 0; an unreadable component is 0 as well.
    return std::clamp(readInt(field), 0, 255);
}

ProductionData::ProductionFieldType readFieldType(const QString &field)
{
    if (field == QLatin1String("NUMBER"))
        return ProductionData::Number;
    if (field == QLatin1String("CHECKBOX"))
        return ProductionData::Checkbox;
    if (field == QLatin1String("DATE"))
        return ProductionData::Date;
    if (field == QLatin1String("TIME"))
        return ProductionData::Time;
    if (field == QLatin1String("DROPDOWN"))
        return ProductionData::Dropdown;
    // An unknown keyword falls back to Text, so the field and its values are kept rather than
    // lost.
    return ProductionData::Text;
}

bool isCurrentForm(int version)
{
    // Later versions count as the current form too, so only files below version 3 take the legacy
    // paths.
    return version >= ProjectFileVersion3;
}

// A text field standing at `index`. Files of version 3 escape every text
// field fully; older files use `legacyEscape` for it.
QString readText(const QList<QString> &fields, int index, int version,
                 ProjectFieldEscape legacyEscape = ProjectFieldEscape::Full)
{
    // The index must exist. The least field counts in loadProductionLine ensure that for the fixed
    // fields, and readers of optional ones check the size themselves.
    const QString &field = fields.at(index);
    return unescapeProjectField(field, isCurrentForm(version) ? ProjectFieldEscape::Full : legacyEscape);
}

// The last text field of a record. Older files may hold an unescaped "|" in
// it, so the remaining fields are joined back; version 3 fields never need
// that.
QString readLastText(const QList<QString> &fields, int index, int version)
{
    if (isCurrentForm(version))
        return unescapeProjectField(fields.at(index), ProjectFieldEscape::Full);
    // Old notes "a|b" arrive split into "a" and "b" and become one text again. This works only for
    // the last field of a record, since everything behind the index is taken as part of it.
    return unescapeProjectField(projectFieldRest(fields, index), ProjectFieldEscape::Full);
}

// The member pointer lets one loop serve ids and references alike. Noting comes before any
// settling, so that the renumbering knows all ids in use when it decides on new ones.
template <typename Record>
void noteMember(const QList<Record> &records, int Record::*member, IdRenumbering &ids)
{
    for (const Record &record : records)
        ids.note(record.*member);
}

template <typename Record>
void noteIds(const QList<Record> &records, IdRenumbering &ids)
{
    noteMember(records, &Record::id, ids);
}

template <typename Record>
void settleIds(QList<Record> &records, IdRenumbering &ids)
{
    // Records are settled one by one in list order, and each takes the id that settle returns,
    // which may differ from the one in the file.
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].id = ids.settle(records.at(i).id);
}

void noteIdList(const QList<int> &list, IdRenumbering &ids)
{
    for (const int id : list)
        ids.note(id);
}

// The ids of the list named again; one that names nothing is left out.
QList<int> namedIds(const QList<int> &list, const IdRenumbering &ids)
{
    QList<int> named;
    for (const int id : list) {
        // reference is asked only for ids that name something; the others fall out, so the list
        // may get shorter.
        if (ids.names(id))
            named.append(ids.reference(id));
    }
    return named;
}

// Records that need what `member` names: one that names nothing goes, the
// others name it again.
template <typename Record>
void keepNamed(QList<Record> &records, int Record::*member, const IdRenumbering &ids)
{
    // Removing comes first, so the loop below asks reference only for ids that name something.
    records.removeIf([&](const Record &record) { return !ids.names(record.*member); });
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].*member = ids.reference(records.at(i).*member);
}

// A reference that may name nothing: `none` when it names nothing.
int namedOr(int id, const IdRenumbering &ids, int none)
{
    // For records that stay useful without the reference, such as a tag without an item; records
    // that need it go through keepNamed instead.
    return ids.names(id) ? ids.reference(id) : none;
}

} // namespace

// The order of the fields is the file format: each reader below takes them by the same positions.
// A new field therefore has to be added in both places, and without disturbing the text that
// readLastText expects at the end.
void ProductionData::saveProduction(QTextStream &stream) const
{
    for (const Department &d : m_departments) {
        writeRecord(stream, {DepartmentKey, number(d.id), text(d.name), number(d.color.red()),
                             number(d.color.green()), number(d.color.blue()), number(d.color.alpha())});
    }
    for (const Person &p : m_people) {
        // The release date is written only when the flag is set, so a date left behind in the
        // record does not reach the file. Notes come last because the reader may have to join that
        // field back together.
        writeRecord(stream, {PersonKey, number(p.id), text(p.name), flag(p.isCast), text(p.castRole),
                             text(p.title), text(p.phone), date(p.hireDate), flag(p.hasReleaseDate),
                             p.hasReleaseDate ? date(p.releaseDate) : QString(), text(p.guildUnion),
                             text(p.membershipNumber), idList(p.departmentIds), text(p.notes)});
    }
    for (const ProductionItem &item : m_items)
        writeRecord(stream, {ItemKey, number(item.id), text(item.name), idList(item.departmentIds), text(item.notes)});
    for (const ProductionField &field : m_fields)
        writeRecord(stream, {FieldKey, number(field.id), fieldTypeKeyword(field.type), text(field.name)});
    for (const ProductionItemField &value : m_itemFields) {
        QStringList record{ItemFieldKey, number(value.itemId), number(value.fieldId), text(value.value)};
        // The options follow as separate fields, so the record's length varies: a value with two
        // options makes six fields, counting the key.
        for (const QString &option : value.options)
            record.append(text(option));
        writeRecord(stream, record);
    }
    for (const ProductionSceneItem &note : m_sceneItems)
        writeRecord(stream, {SceneItemKey, number(note.sceneBlockId), number(note.itemId), text(note.note)});
    for (const ProductionTag &tag : m_tags) {
        QStringList occurrences;
        for (const ProductionTagOccurrence &o : tag.occurrences) {
            // A place in block 12 of scene 4, start 0, length 9 becomes "12:4:0:9". Places are
            // joined with commas, which cannot clash because the pieces hold only numbers and
            // colons.
            occurrences.append(QStringLiteral("%1:%2:%3:%4")
                                   .arg(o.blockId)
                                   .arg(o.sceneBlockId)
                                   .arg(o.startIndex)
                                   .arg(o.length));
        }
        writeRecord(stream, {TagKey, number(tag.id), number(tag.itemId), number(tag.sceneBlockId), text(tag.text),
                             idList(tag.departmentIds), occurrences.join(QLatin1Char(','))});
    }
    for (const ProductionScene &scene : m_scenes)
        writeRecord(stream, {SceneKey, number(scene.sceneBlockId), number(scene.number), text(scene.suffix)});
    for (const ProductionScheduleDay &day : m_scheduleDays)
        writeRecord(stream, {ScheduleDayKey, date(day.date), text(day.text)});
}

// Runs before the first record is read. It empties all nine lists, as the readers only append, and
// restarts the counters; the callbacks stay installed.
void ProductionData::beginProductionLoad()
{
    // A Tag Helper shows the data being replaced.
    closeTagHelper();
    m_departments.clear();
    m_people.clear();
    m_items.clear();
    m_fields.clear();
    m_itemFields.clear();
    m_sceneItems.clear();
    m_tags.clear();
    m_scenes.clear();
    m_scheduleDays.clear();
    m_nextDepartmentId = 1;
    m_nextPersonId = 1;
    m_nextItemId = 1;
    m_nextFieldId = 1;
    m_nextTagId = 1;
    m_departmentsLoaded = false;
}

// False means that the line is no production record; true means it was one, even when it was too
// short and left no trace. Ids are taken as they stand in the file and may repeat until
// finishProductionLoad settles them.
bool ProductionData::loadProductionLine(const QList<QString> &fields, int fileVersion)
{
    if (fields.isEmpty())
        return false;
    // Each reader checks its record's least field count and ignores a record
    // that is too short; the line is consumed either way.
    struct Reader
    {
        // A reference to one of the keys above, which live as long as the program, as does the
        // static table.
        const QString &key;
        // Counts the key itself: an item needs key, id, name, departments and notes, which makes
        // 5. A reader may use indexes below this count without checking.
        int minimumFields;
        void (ProductionData::*read)(const QList<QString> &, int);
    };
    // Where a count is smaller than what saveProduction writes, the missing tail is optional: a
    // department may lack its colour and a scene its suffix.
    static const Reader readers[] = {
        {DepartmentKey, 3, &ProductionData::readDepartment},
        {PersonKey, 14, &ProductionData::readPerson},
        {ItemKey, 5, &ProductionData::readItem},
        {FieldKey, 4, &ProductionData::readField},
        {ItemFieldKey, 4, &ProductionData::readItemField},
        {SceneItemKey, 4, &ProductionData::readSceneItem},
        {TagKey, 7, &ProductionData::readTag},
        {SceneKey, 3, &ProductionData::readScene},
        {ScheduleDayKey, 3, &ProductionData::readScheduleDay},
    };
    const QString &key = fields.constFirst();
    for (const Reader &reader : readers) {
        if (key != reader.key)
            continue;
        if (fields.size() >= reader.minimumFields)
            (this->*reader.read)(fields, fileVersion);
        return true;
    }
    return false;
}

// Runs once after the last record. Until then ids may repeat and references may name nothing, and
// the counters do not yet account for the ids that were read.
void ProductionData::finishProductionLoad()
{
    // readDepartment sets the flag, so the default set appears only when no department record was
    // read. It is added before the settling, so that its ids are settled with the rest.
    if (!m_departmentsLoaded) {
        addDefaultDepartments({QStringLiteral("Art Department"), QStringLiteral("Camera"), QStringLiteral("CAST"),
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
    // Items are settled before fields: a field value that is dropped together with its item is
    // gone by the time the fields note which ids are in use.
    settleLoadedDepartmentIds();
    settleLoadedItemIds();
    settleLoadedFieldIds();
    settleLoadedPersonAndTagIds();
    // Files written before scenes kept their identity across revisions, or
    // before a draft kept the items of its tags, are made whole here.
    keepReferencesWhole();
}

// People, items and tags keep the ids of departments that were removed:
// a new department must not take one of them.
void ProductionData::settleLoadedDepartmentIds()
{
    IdRenumbering ids(1, 1);
    // The departments and every list that names them are noted before anything is settled.
    // Settling earlier could give a department an id that a person, item or tag still uses for
    // another one.
    noteIds(m_departments, ids);
    for (const Person &person : std::as_const(m_people))
        noteIdList(person.departmentIds, ids);
    for (const ProductionItem &item : std::as_const(m_items))
        noteIdList(item.departmentIds, ids);
    for (const ProductionTag &tag : std::as_const(m_tags))
        noteIdList(tag.departmentIds, ids);
    settleIds(m_departments, ids);
    // References are renamed only after the departments have their final ids.
    for (qsizetype i = 0; i < m_people.size(); ++i)
        m_people[i].departmentIds = namedIds(m_people.at(i).departmentIds, ids);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i].departmentIds = namedIds(m_items.at(i).departmentIds, ids);
    for (qsizetype i = 0; i < m_tags.size(); ++i)
        m_tags[i].departmentIds = namedIds(m_tags.at(i).departmentIds, ids);
    // The counter continues where the renumbering ended, so that the next addDepartment takes an
    // id not used by the records read.
    m_nextDepartmentId = ids.next();
}

// Tags, field values and scene notes may name items that were deleted
// before the save; new items must not take those ids.
void ProductionData::settleLoadedItemIds()
{
    IdRenumbering ids(1, 1);
    noteIds(m_items, ids);
    noteMember(m_tags, &ProductionTag::itemId, ids);
    noteMember(m_itemFields, &ProductionItemField::itemId, ids);
    noteMember(m_sceneItems, &ProductionSceneItem::itemId, ids);
    settleIds(m_items, ids);
    // A tag may do without an item and falls back to 0. Field values and scene notes have no
    // meaning without one and are dropped below.
    for (qsizetype i = 0; i < m_tags.size(); ++i)
        m_tags[i].itemId = namedOr(m_tags.at(i).itemId, ids, 0);
    keepNamed(m_itemFields, &ProductionItemField::itemId, ids);
    keepNamed(m_sceneItems, &ProductionSceneItem::itemId, ids);
    m_nextItemId = ids.next();
}

void ProductionData::settleLoadedFieldIds()
{
    IdRenumbering ids(1, 1);
    noteIds(m_fields, ids);
    // Values are noted along with the fields, so that an id used only by a value is also known
    // before the fields get theirs.
    noteMember(m_itemFields, &ProductionItemField::fieldId, ids);
    settleIds(m_fields, ids);
    // Runs after settleIds, so the remaining values carry the fields' final ids.
    keepNamed(m_itemFields, &ProductionItemField::fieldId, ids);
    m_nextFieldId = ids.next();
}

// Nothing refers to people or tags by id.
void ProductionData::settleLoadedPersonAndTagIds()
{
    // With no references to follow, noting and settling the records themselves is enough.
    IdRenumbering people(1, 1);
    noteIds(m_people, people);
    settleIds(m_people, people);
    m_nextPersonId = people.next();
    IdRenumbering tags(1, 1);
    noteIds(m_tags, tags);
    settleIds(m_tags, tags);
    m_nextTagId = tags.next();
}

// Only collects ids and changes nothing, so that the blocks can settle with these in view. It must
// cover the same members as settleLoadedBlockReferences; a new member holding a block id belongs
// in both.
void ProductionData::noteLoadedBlockReferences(IdRenumbering &blockIds) const
{
    noteMember(m_scenes, &ProductionScene::sceneBlockId, blockIds);
    noteMember(m_sceneItems, &ProductionSceneItem::sceneBlockId, blockIds);
    for (const ProductionTag &tag : m_tags) {
        blockIds.note(tag.sceneBlockId);
        for (const ProductionTagOccurrence &occurrence : tag.occurrences) {
            blockIds.note(occurrence.blockId);
            blockIds.note(occurrence.sceneBlockId);
        }
    }
}

void ProductionData::settleLoadedBlockReferences(const IdRenumbering &blockIds)
{
    // A scene number or scene note is worth nothing without its heading block and goes with it.
    keepNamed(m_scenes, &ProductionScene::sceneBlockId, blockIds);
    keepNamed(m_sceneItems, &ProductionSceneItem::sceneBlockId, blockIds);
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        ProductionTag &tag = m_tags[i];
        // The tag itself stays without a scene, under 0.
        tag.sceneBlockId = namedOr(tag.sceneBlockId, blockIds, 0);
        // An occurrence needs the block its text stands in, so it goes when that block is not
        // named. The tag remains even if this empties its list.
        keepNamed(tag.occurrences, &ProductionTagOccurrence::blockId, blockIds);
        for (qsizetype k = 0; k < tag.occurrences.size(); ++k) {
            ProductionTagOccurrence &occurrence = tag.occurrences[k];
            // The place in the text still holds without a scene, so only the scene is set to 0.
            occurrence.sceneBlockId = namedOr(occurrence.sceneBlockId, blockIds, 0);
        }
    }
}

void ProductionData::readDepartment(const QList<QString> &fields, int version)
{
    Department department;
    department.id = readInt(fields.at(1));
    // The name has its own legacy escape: files before version 3 wrote it with another form than
    // the other text fields.
    department.name = readText(fields, 2, version, ProjectFieldEscape::BarAndLineBreak);
    // All four colour components must be there. A shorter record keeps the default grey of a new
    // Department, so a record with key, id and name is complete enough.
    if (fields.size() >= 7) {
        // Out-of-range components are brought into range, so that every
        // department keeps a colour its tags can be drawn in.
        department.color = QColor(readColorComponent(fields.at(3)), readColorComponent(fields.at(4)),
                                  readColorComponent(fields.at(5)), readColorComponent(fields.at(6)));
    }
    m_departments.append(department);
    // Tells finishProductionLoad that the file brings its own departments, so the default set is
    // not added to them.
    m_departmentsLoaded = true;
}

void ProductionData::readPerson(const QList<QString> &fields, int version)
{
    Person person;
    person.id = readInt(fields.at(1));
    person.name = readText(fields, 2, version);
    person.isCast = readFlag(fields.at(3));
    person.castRole = readText(fields, 4, version);
    person.title = readText(fields, 5, version);
    person.phone = readText(fields, 6, version);
    person.hireDate = readDate(fields.at(7));
    person.hasReleaseDate = readFlag(fields.at(8));
    // The date field is looked at only when the flag is set; otherwise the date stays null,
    // matching what saveProduction writes.
    person.releaseDate = person.hasReleaseDate ? readDate(fields.at(9)) : QDate();
    person.guildUnion = readText(fields, 10, version);
    person.membershipNumber = readText(fields, 11, version);
    person.departmentIds = readIdList(fields.at(12));
    // As the last field, the notes may be joined back from several pieces in an older file; the
    // fields before them stand at fixed places.
    person.notes = readLastText(fields, 13, version);
    m_people.append(person);
}

void ProductionData::readItem(const QList<QString> &fields, int version)
{
    ProductionItem item;
    item.id = readInt(fields.at(1));
    item.name = readText(fields, 2, version);
    item.departmentIds = readIdList(fields.at(3));
    // The notes stand last, so a bar that an older file left unescaped in them does not cut them
    // short.
    item.notes = readLastText(fields, 4, version);
    m_items.append(item);
}

void ProductionData::readField(const QList<QString> &fields, int version)
{
    ProductionField field;
    field.id = readInt(fields.at(1));
    field.type = readFieldType(fields.at(2));
    // The type is stored before the name, which leaves the name in last place, where it can be
    // joined back.
    field.name = readLastText(fields, 3, version);
    m_fields.append(field);
}

void ProductionData::readItemField(const QList<QString> &fields, int version)
{
    ProductionItemField value;
    value.itemId = readInt(fields.at(1));
    value.fieldId = readInt(fields.at(2));
    value.value = readText(fields, 3, version);
    // Every field from index 4 on is one option, so a record of six fields has two, at 4 and 5,
    // and one of four fields has none.
    for (int i = 4; i < fields.size(); ++i)
        value.options.append(readText(fields, i, version));
    m_itemFields.append(value);
}

void ProductionData::readSceneItem(const QList<QString> &fields, int version)
{
    ProductionSceneItem note;
    note.sceneBlockId = readInt(fields.at(1));
    note.itemId = readInt(fields.at(2));
    // Neither id is checked here; the item is settled in settleLoadedItemIds and the scene in
    // settleLoadedBlockReferences.
    note.note = readText(fields, 3, version);
    m_sceneItems.append(note);
}

void ProductionData::readTag(const QList<QString> &fields, int version)
{
    ProductionTag tag;
    tag.id = readInt(fields.at(1));
    tag.itemId = readInt(fields.at(2));
    tag.sceneBlockId = readInt(fields.at(3));
    tag.text = readText(fields, 4, version);
    tag.departmentIds = readIdList(fields.at(5));
    // Skipping empty pieces makes an empty field a tag without places, which is a valid tag.
    const QStringList pieces = fields.at(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // Keeping empty parts holds the positions: "12::0:9" still has four parts and reads as
        // scene 0, while "12:4:9" has three and is left out. The tag and its other places are
        // kept.
        const QStringList parts = piece.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.size() != 4)
            continue;
        ProductionTagOccurrence occurrence;
        occurrence.blockId = readInt(parts.at(0));
        occurrence.sceneBlockId = readInt(parts.at(1));
        // A place before the start of a text or of negative length means
        // nothing; the painter clips the rest to the block text.
        occurrence.startIndex = std::max(0, readInt(parts.at(2)));
        occurrence.length = std::max(0, readInt(parts.at(3)));
        tag.occurrences.append(occurrence);
    }
    m_tags.append(tag);
}

void ProductionData::readScene(const QList<QString> &fields, int version)
{
    ProductionScene scene;
    scene.sceneBlockId = readInt(fields.at(1));
    scene.number = readInt(fields.at(2));
    // The suffix is optional and stays empty in a record of three fields. In files before version
    // 3 it is read with the Raw form.
    if (fields.size() >= 4)
        scene.suffix = readText(fields, 3, version, ProjectFieldEscape::Raw);
    // Both have to be positive. As unreadable numbers read as 0, a damaged record is dropped here
    // rather than giving a heading the number 0.
    if (scene.sceneBlockId > 0 && scene.number > 0)
        m_scenes.append(scene);
}

void ProductionData::readScheduleDay(const QList<QString> &fields, int version)
{
    ProductionScheduleDay day;
    day.date = readDate(fields.at(1));
    day.text = readLastText(fields, 2, version);
    // Keeps the rule of setScheduleDayText that a stored day has a text; a day without a readable
    // date could not be placed on the calendar.
    if (day.date.isValid() && !day.text.isEmpty())
        m_scheduleDays.append(day);
}
