/*
 * Drives ProductionData through text records and checks both what it keeps and what it writes
 * back. Data either starts from setters and passes through saveProduction and a reload, or starts
 * as literal lines read between beginProductionLoad and finishProductionLoad. That order matters:
 * the closing call fills in default departments, gives out missing ids and mends links between
 * records, so most expectations hold only after it. The version passed with a line selects the
 * older reading (2) or the current one (3), which differ in unescaping and in how surplus fields
 * are treated.
 */
#include "support/testmain.h"

#include "files/projectfieldescape.h"
#include "production/breakdownrules.h"
#include "production/productiondata.h"

#include <QRegularExpression>
#include <QTextStream>

#include <climits>

// Qt Test runs a slot once for each row that the slot of the same name ending in _data has added,
// and QFETCH picks the columns by name. A new pair therefore needs matching slot names, and QFETCH
// variables named like the columns.
class TestProductionRecords : public QObject
{
    Q_OBJECT

private slots:
    void roundTripOfEveryRecord();
    void writtenForms_data();
    void writtenForms();
    void fileWithoutDepartmentsGetsDefaults();
    void legacyDepartmentNames_data();
    void legacyDepartmentNames();
    void legacyLastFieldsJoinTheRest();
    void legacyPersonRecord();
    void legacySceneSuffixIsVerbatim();
    void currentFormTakesFieldsByPosition();
    void departmentOfThreeFields();
    void departmentColours_data();
    void departmentColours();
    void fieldTypes_data();
    void fieldTypes();
    void tagOccurrences();
    void scenesAndDaysThatBreakTheirRule();
    void shortRecordsAreConsumedAndIgnored_data();
    void shortRecordsAreConsumedAndIgnored();
    void unknownRecordsAreNotConsumed_data();
    void unknownRecordsAreNotConsumed();
    void malformedNumbers();
    void countersPassTheLargestIdRead();
    void largestIntIdDoesNotOverflow();
    void olderFilesAreMadeWhole();
};

namespace {

// Texts that only survive with every escape right.
const QString Nasty = QStringLiteral("bar | and \\ back\\slash,\nnew line \\p \\n \\\\ end\\");

// Takes the records as one string, so that two states can be compared by their text alone.
QString saved(const ProductionData &data)
{
    QString text;
    QTextStream stream(&text);
    data.saveProduction(stream);
    stream.flush();
    return text;
}

// Reads the records as the project reader does: begin, each line, finish.
ProductionData loaded(const QString &text, int version = CurrentProjectFileVersion)
{
    // The whole load works on a local object that is returned by value, so a test can keep it
    // const or copy it before making changes.
    ProductionData data;
    data.beginProductionLoad();
    // QTextStream needs a pointer to a modifiable string, and the parameter is const.
    QString copy = text;
    QTextStream stream(&copy);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // A refused line gives a warning and the load goes on. QVERIFY cannot stand here because
        // it returns without a value, so the calling test notices a lost record only through its
        // own comparisons.
        if (!data.loadProductionLine(splitProjectLine(line), version))
            qWarning("line not consumed");
    }
    data.finishProductionLoad();
    return data;
}

// Lines are joined with line breaks and split again by the stream, so an entry must not contain a
// raw line break; an escaped one, backslash and n, passes through.
ProductionData loadedLines(const QStringList &lines, int version)
{
    return loaded(lines.join(QLatin1Char('\n')), version);
}

} // namespace

// Sets awkward text in the records through the setters, saves, reads back and compares list by
// list, then saves again. Nasty ends in a backslash, so the word added after it matters: with
// "name" the text holds a backslash followed by n, and with "phone" a backslash followed by p.
// Both look like escapes and come back unchanged only if the backslash itself was escaped.
void TestProductionRecords::roundTripOfEveryRecord()
{
    ProductionData data;
    const int dept = data.addDepartment(Nasty);
    data.setDepartmentColor(dept, QColor(1, 2, 3, 4));

    ProductionData::Person person;
    person.name = Nasty + "name";
    person.isCast = true;
    person.castRole = Nasty + "role";
    person.title = Nasty + "title";
    person.phone = Nasty + "phone";
    person.hireDate = QDate(2024, 2, 29);
    person.hasReleaseDate = true;
    person.releaseDate = QDate(2025, 12, 31);
    person.guildUnion = Nasty + "guild";
    person.membershipNumber = Nasty + "member";
    // The repeated 3 checks that the id list survives in the form addPerson keeps. The comparison
    // below is with data.people(), not with this local object.
    person.departmentIds = {3, dept, 3};
    person.notes = Nasty + "notes";
    data.addPerson(person);
    data.addPerson(ProductionData::Person()); // every text empty, no dates

    ProductionData::ProductionItem item;
    item.name = Nasty + "item";
    item.departmentIds = {dept};
    item.notes = Nasty + "item notes";
    const int itemId = data.addItem(item);
    const int fieldId = data.findOrCreateField(Nasty + "field", ProductionData::Dropdown);
    data.findOrCreateField("Weight", ProductionData::Number);
    // The value is set before and after the options are added, and it does not become an option
    // itself: the check on the options further down expects just the two added here.
    data.setItemFieldValue(itemId, fieldId, Nasty + "value");
    data.addItemFieldOption(itemId, fieldId, "one|two");
    data.addItemFieldOption(itemId, fieldId, "back\\slash\nline");
    data.setItemFieldValue(itemId, fieldId, Nasty + "value");
    data.setSceneItemNote(12, itemId, Nasty + "scene note");
    data.setSceneItemNote(13, itemId, QString());

    ProductionData::ProductionTag tag;
    tag.itemId = itemId;
    tag.sceneBlockId = 12;
    tag.text = Nasty + "tag";
    tag.departmentIds = {dept, 16};
    // The second number of an occurrence is a scene block id and agrees with the tag's own scene,
    // 12. Loading rewrites scene ids that point to a revised copy, so differing ids could come
    // back changed.
    tag.occurrences = {{14, 12, 4, 6}, {15, 12, 0, 3}};
    data.addTag(tag);
    data.addTag(ProductionData::ProductionTag());

    // Must come before the other scene calls, because assignSceneNumbers replaces the whole list.
    // Blocks 12 and 20 become 1 and 2, and block 30 then gets 1A.
    data.assignSceneNumbers({12, 20});
    data.addProductionSceneWithSuffix(30, 1, "a");
    // Goes in as a record because addProductionSceneWithSuffix refuses a suffix with anything but
    // letters. The fields are already split here, so the bar belongs to the suffix and does not
    // start a new field.
    data.loadProductionLine({"PRODUCTIONSCENE", "40", "7", "odd|suffix\\"}, CurrentProjectFileVersion);
    data.setScheduleDayText(QDate(2025, 6, 1), Nasty + "day");

    const QString text = saved(data);
    // Shows that line breaks inside texts were escaped. A raw one from Nasty would leave a line
    // that starts with "new line" instead of a record key.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(QLatin1String("PRODUCTION")), qPrintable(line));
    QVERIFY(text.endsWith(QLatin1Char('\n')));

    const ProductionData read = loaded(text);
    QCOMPARE(read.departments(), data.departments());
    QCOMPARE(read.people(), data.people());
    QCOMPARE(read.items(), data.items());
    QCOMPARE(read.fields(), data.fields());
    QCOMPARE(read.itemFields(), data.itemFields());
    // Checked against literal texts as well, since the comparison above would also pass if both
    // sides held the same wrong options.
    QCOMPARE(read.itemFields().at(0).options, QStringList({"one|two", "back\\slash\nline"}));
    QCOMPARE(read.tags(), data.tags());
    QCOMPARE(read.scenes(), data.scenes());
    QCOMPARE(read.sceneNumberTextForBlockId(40), QStringLiteral("7odd|suffix\\"));
    QCOMPARE(read.sceneItemNote(12, itemId), data.sceneItemNote(12, itemId));
    QCOMPARE(read.scheduleDayText(QDate(2025, 6, 1)), Nasty + "day");
    // Saving what was read gives the same records again.
    QCOMPARE(saved(read), text);
}

// The two columns differ where reading normalises a record: an empty release flag is written as 0,
// a release date without its flag is dropped, and a missing scene suffix becomes an empty last
// field.
void TestProductionRecords::writtenForms_data()
{
    QTest::addColumn<QString>("record"); // a current-form record read and written again
    QTest::addColumn<QString>("written");

    QTest::newRow("department")
        << "PRODUCTIONDEPARTMENT|30|A\\pB\\\\C\\nD|10|20|30|40"
        << "PRODUCTIONDEPARTMENT|30|A\\pB\\\\C\\nD|10|20|30|40";
    // A person has 14 fields with the key. Here the ninth, the release flag, is empty on reading
    // and comes out as 0, while the empty dates stay empty.
    QTest::newRow("person without dates")
        << "PRODUCTIONPERSON|2|Ann|0||||||||||"
        << "PRODUCTIONPERSON|2|Ann|0|||||0|||||";
    QTest::newRow("person release date only with its flag")
        << "PRODUCTIONPERSON|2|Ann|1|R|T|P|2024-01-02|0|2024-03-04|G|M|1,2|N"
        << "PRODUCTIONPERSON|2|Ann|1|R|T|P|2024-01-02|0||G|M|1,2|N";
    QTest::newRow("item") << "PRODUCTIONITEM|4|Lamp|3,5|x\\py"
                          << "PRODUCTIONITEM|4|Lamp|3,5|x\\py";
    QTest::newRow("field") << "PRODUCTIONFIELD|2|TIME|Call time"
                           << "PRODUCTIONFIELD|2|TIME|Call time";
    QTest::newRow("item field without options") << "PRODUCTIONITEMFIELD|4|2|"
                                                << "PRODUCTIONITEMFIELD|4|2|";
    // Fields after the value are options, one to a field. The value b is kept although the options
    // are a and b with a backslash, so a value need not match an option.
    QTest::newRow("item field with options") << "PRODUCTIONITEMFIELD|4|2|b|a|b\\\\"
                                             << "PRODUCTIONITEMFIELD|4|2|b|a|b\\\\";
    QTest::newRow("scene item") << "PRODUCTIONSCENEITEM|10|4|note\\nmore"
                                << "PRODUCTIONSCENEITEM|10|4|note\\nmore";
    QTest::newRow("tag") << "PRODUCTIONTAG|3|4|10|lamp||12:10:4:6,13:10:0:4"
                         << "PRODUCTIONTAG|3|4|10|lamp||12:10:4:6,13:10:0:4";
    QTest::newRow("scene") << "PRODUCTIONSCENE|10|12|A" << "PRODUCTIONSCENE|10|12|A";
    QTest::newRow("scene without suffix") << "PRODUCTIONSCENE|10|12" << "PRODUCTIONSCENE|10|12|";
    QTest::newRow("schedule day") << "PRODUCTIONSCHEDULEDAY|2025-01-31|Day\\p1"
                                  << "PRODUCTIONSCHEDULEDAY|2025-01-31|Day\\p1";
}

// Reads one record, with the records it depends on, and compares the line written for it character
// by character.
void TestProductionRecords::writtenForms()
{
    QFETCH(QString, record);
    QFETCH(QString, written);

    ProductionData data;
    data.beginProductionLoad();
    // One department record keeps the defaults out of the output. Values,
    // notes and tags stand for an item, and a value for a field, that the
    // file has too.
    const QString key = record.section(QLatin1Char('|'), 0, 0);
    const bool isDepartment = key == QLatin1String("PRODUCTIONDEPARTMENT");
    QStringList records = {record};
    // Without item 4, finishing the load would drop the value or note, or would create an item for
    // the tag, and the line count below would no longer fit.
    if (key == QLatin1String("PRODUCTIONITEMFIELD") || key == QLatin1String("PRODUCTIONSCENEITEM")
        || key == QLatin1String("PRODUCTIONTAG"))
        records.prepend(QStringLiteral("PRODUCTIONITEM|4|Lamp|16|"));
    // Prepended last, so it lands in front: the order read is field, item, then the record under
    // test.
    if (key == QLatin1String("PRODUCTIONITEMFIELD"))
        records.prepend(QStringLiteral("PRODUCTIONFIELD|2|DROPDOWN|Finish"));
    for (const QString &line : std::as_const(records))
        QVERIFY(data.loadProductionLine(splitProjectLine(line), CurrentProjectFileVersion));
    data.finishProductionLoad();
    QStringList lines = saved(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A department row is the whole output, as its own record keeps the defaults away. The other
    // rows have to be picked out from among the default departments.
    if (!isDepartment) {
        // The 22 default departments are written along with the records read. For an item field
        // that makes 22 + 3 = 25 lines, so a record dropped or added on loading shows up here.
        QCOMPARE(lines.size(), 22 + int(records.size()));
        // The bar in the pattern ends the key. Without it PRODUCTIONITEM would also match
        // PRODUCTIONITEMFIELD lines, and PRODUCTIONSCENE would match PRODUCTIONSCENEITEM.
        lines = lines.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(key)));
    }
    QCOMPARE(lines, QStringList(written));
}

// A department record with just an id is too short to count, so the file is treated as having none
// and gets the 22 defaults. The next id given out is then 23.
void TestProductionRecords::fileWithoutDepartmentsGetsDefaults()
{
    const ProductionData data = loadedLines({"PRODUCTIONITEM|1|Lamp||", "PRODUCTIONDEPARTMENT|9"}, 2);
    QCOMPARE(data.departments().size(), 22);
    QCOMPARE(data.departments().at(2).name, QStringLiteral("CAST"));
    QCOMPARE(data.departments().at(2).id, 3);
    ProductionData more = data;
    QCOMPARE(more.addDepartment("Extra"), 23);
}

// In version 2 a department name has just two escapes, backslash p for a bar and backslash n for a
// line break. Doubled backslashes are not reduced to one, unlike in the other version 2 texts that
// are unescaped.
void TestProductionRecords::legacyDepartmentNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("bar and line break") << "A\\pB\\nC" << "A|B\nC";
    QTest::newRow("backslashes stand as written") << "C:\\\\x\\y" << "C:\\\\x\\y";
    // The field is a, two backslashes, p. The second backslash and the p make the bar and the
    // first backslash stays. A full unescape would give a, one backslash, p instead.
    QTest::newRow("backslash before a bar") << "a\\\\p" << "a\\|";
    QTest::newRow("final backslash") << "end\\" << "end\\";
}

void TestProductionRecords::legacyDepartmentNames()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    const ProductionData data = loadedLines({"PRODUCTIONDEPARTMENT|5|" + field + "|1|2|3|4"}, 2);
    QCOMPARE(data.departments().size(), 1);
    QCOMPARE(data.departments().at(0).name, name);
    QCOMPARE(data.departments().at(0).color, QColor(1, 2, 3, 4));
}

// In version 2 a raw bar could stand in the last text of some records, so surplus fields are
// joined back with bars before unescaping. This holds for item notes, field names and schedule
// days, but not for scene item notes or item field options.
void TestProductionRecords::legacyLastFieldsJoinTheRest()
{
    const ProductionData data = loadedLines(
        {"PRODUCTIONITEM|1|Lamp\\pshade|2|notes|with|bars\\nand C:\\\\new",
         "PRODUCTIONFIELD|1|TEXT|Name|with bar",
         "PRODUCTIONSCHEDULEDAY|2025-02-03|Day|one",
         "PRODUCTIONSCENEITEM|10|1|note|extra field ignored",
         "PRODUCTIONITEMFIELD|1|1|val\\pue|opt\\\\1|opt|2"},
        2);
    QCOMPARE(data.items().at(0).name, QStringLiteral("Lamp|shade"));
    QCOMPARE(data.items().at(0).departmentIds, QList<int>({2}));
    // Joining gives back both raw bars. Then backslash n becomes a line break, while the doubled
    // backslash before "new" becomes one backslash and its n stays a letter.
    QCOMPARE(data.items().at(0).notes, QStringLiteral("notes|with|bars\nand C:\\new"));
    QCOMPARE(data.fields().at(0).name, QStringLiteral("Name|with bar"));
    QCOMPARE(data.scheduleDayText(QDate(2025, 2, 3)), QStringLiteral("Day|one"));
    // The surplus field is dropped here rather than joined to the note.
    QCOMPARE(data.sceneItemNote(10, 1), QStringLiteral("note"));
    QCOMPARE(data.itemFields().at(0).value, QStringLiteral("val|ue"));
    // Options take one field each, so "opt|2" written with a raw bar is read as the two options
    // "opt" and "2".
    QCOMPARE(data.itemFields().at(0).options, QStringList({"opt\\1", "opt", "2"}));
}

// Three people cover the version 2 reading: Ann has a value in every field, Bo has an unreadable
// hire date and a release date without its flag, and Cy has a flag without a date.
void TestProductionRecords::legacyPersonRecord()
{
    const ProductionData data = loadedLines(
        {"PRODUCTIONPERSON|4|Ann\\pLee|1|Role\\nTwo|Title|555|2024-05-06|1|2024-07-08|SAG|12\\\\3|3,,7,x|"
         "C:\\\\new\\\\path|and bar",
         "PRODUCTIONPERSON|5|Bo|0||||not a date|0|2024-07-08||||",
         "PRODUCTIONPERSON|6|Cy|0|||||7|||||"},
        2);
    // An unreadable date or a missing one does not cost the person; all three records are kept.
    QCOMPARE(data.people().size(), 3);
    const ProductionData::Person &ann = data.people().at(0);
    QCOMPARE(ann.id, 4);
    QCOMPARE(ann.name, QStringLiteral("Ann|Lee"));
    QVERIFY(ann.isCast);
    QCOMPARE(ann.castRole, QStringLiteral("Role\nTwo"));
    QCOMPARE(ann.title, QStringLiteral("Title"));
    QCOMPARE(ann.phone, QStringLiteral("555"));
    QCOMPARE(ann.hireDate, QDate(2024, 5, 6));
    QVERIFY(ann.hasReleaseDate);
    QCOMPARE(ann.releaseDate, QDate(2024, 7, 8));
    QCOMPARE(ann.guildUnion, QStringLiteral("SAG"));
    QCOMPARE(ann.membershipNumber, QStringLiteral("12\\3"));
    // "x" reads as 0, which names no department.
    QCOMPARE(ann.departmentIds, QList<int>({3, 7}));
    // The notes are the last field, so the raw bar is joined back. The doubled backslash is read
    // as a pair, which keeps the n of "new" from turning into a line break.
    QCOMPARE(ann.notes, QStringLiteral("C:\\new\\path|and bar"));

    const ProductionData::Person &bo = data.people().at(1);
    // Text that is no date gives an invalid QDate.
    QVERIFY(!bo.hireDate.isValid());
    QVERIFY(!bo.hasReleaseDate);
    // With the flag at 0 the date in the record is discarded, so a date is not kept behind a false
    // flag.
    QVERIFY(bo.releaseDate.isNull());
    const ProductionData::Person &cy = data.people().at(2);
    // The flag field holds 7: a number other than 0 counts as set, not just 1. The missing date
    // does not clear the flag.
    QVERIFY(cy.hasReleaseDate);
    QVERIFY(cy.releaseDate.isNull());
    QVERIFY(cy.notes.isEmpty());
}

// A version 2 suffix is neither unescaped nor joined with later fields: backslash p stays two
// characters, and the field after B is ignored.
void TestProductionRecords::legacySceneSuffixIsVerbatim()
{
    const ProductionData data = loadedLines({"PRODUCTIONSCENE|10|12|a\\p", "PRODUCTIONSCENE|11|12|B|ignored"}, 2);
    QCOMPARE(data.scenes().at(0).suffix, QStringLiteral("a\\p"));
    QCOMPARE(data.scenes().at(1).suffix, QStringLiteral("B"));
}

void TestProductionRecords::currentFormTakesFieldsByPosition()
{
    // In the current form a "|" inside a text is always escaped, so a raw
    // one separates fields, and the department name is fully escaped.
    const ProductionData data = loadedLines(
        {"PRODUCTIONDEPARTMENT|5|C:\\\\x\\\\p|1|2|3|4", "PRODUCTIONSCHEDULEDAY|2025-02-03|Day|later field",
         "PRODUCTIONITEM|1|Lamp||notes|later field", "PRODUCTIONSCENE|10|12|a\\p"},
        3);
    // Each doubled backslash becomes one. The version 2 rule for department names would have
    // turned the final backslash p into a bar.
    QCOMPARE(data.departments().at(0).name, QStringLiteral("C:\\x\\p"));
    QCOMPARE(data.scheduleDayText(QDate(2025, 2, 3)), QStringLiteral("Day"));
    QCOMPARE(data.items().at(0).notes, QStringLiteral("notes"));
    // The same suffix field that version 2 keeps as three characters is unescaped here to a letter
    // and a bar.
    QCOMPARE(data.scenes().at(0).suffix, QStringLiteral("a|"));
}

// Three fields, key, id and name, are the least a department needs. It gets the grey 180, 180, 180
// with full opacity, and being a stored department it suppresses the defaults and moves the next
// id to 8.
void TestProductionRecords::departmentOfThreeFields()
{
    const ProductionData data = loadedLines({"PRODUCTIONDEPARTMENT|7|Camera"}, 2);
    QCOMPARE(data.departments().size(), 1);
    QCOMPARE(data.departments().at(0).id, 7);
    QCOMPARE(data.departments().at(0).name, QStringLiteral("Camera"));
    QCOMPARE(data.departments().at(0).color, QColor(180, 180, 180, 255));
    ProductionData more = data;
    QCOMPARE(more.addDepartment("Next"), 8);
}

// Colour parts are read as integers and brought into 0 to 255. They count only when all four are
// there; with fewer, the default grey replaces the whole colour instead of filling in the missing
// part.
void TestProductionRecords::departmentColours_data()
{
    QTest::addColumn<QString>("colourFields");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("in range") << "0|128|255|64" << QColor(0, 128, 255, 64);
    QTest::newRow("above range clamped") << "300|20|20|255" << QColor(255, 20, 20, 255);
    QTest::newRow("below range clamped") << "-5|20|20|-1" << QColor(0, 20, 20, 0);
    // Text that is no integer reads as 0. That includes 1e3, which is not taken as 1000 and
    // clamped to 255.
    QTest::newRow("not numbers") << "red|x||1e3" << QColor(0, 0, 0, 0);
    QTest::newRow("too few colour fields") << "10|20|30" << QColor(180, 180, 180, 255);
    QTest::newRow("extra fields ignored") << "10|20|30|40|50" << QColor(10, 20, 30, 40);
}

void TestProductionRecords::departmentColours()
{
    QFETCH(QString, colourFields);
    QFETCH(QColor, colour);
    const ProductionData data = loadedLines({"PRODUCTIONDEPARTMENT|1|Grip|" + colourFields}, 2);
    QCOMPARE(data.departments().size(), 1);
    // QColor built from parts out of range is invalid, so this fails if a value reaches it before
    // being clamped.
    QVERIFY(data.departments().at(0).color.isValid());
    QCOMPARE(data.departments().at(0).color, colour);
}

// Keywords match by exact case. Anything else, such as "number" or an unknown word, falls back to
// Text, so the field itself is not lost.
void TestProductionRecords::fieldTypes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("type");
    QTest::newRow("TEXT") << "TEXT" << int(ProductionData::Text);
    QTest::newRow("NUMBER") << "NUMBER" << int(ProductionData::Number);
    QTest::newRow("CHECKBOX") << "CHECKBOX" << int(ProductionData::Checkbox);
    QTest::newRow("DATE") << "DATE" << int(ProductionData::Date);
    QTest::newRow("TIME") << "TIME" << int(ProductionData::Time);
    QTest::newRow("DROPDOWN") << "DROPDOWN" << int(ProductionData::Dropdown);
    QTest::newRow("lower case") << "number" << int(ProductionData::Text);
    QTest::newRow("unknown") << "COLOUR" << int(ProductionData::Text);
}

void TestProductionRecords::fieldTypes()
{
    QFETCH(QString, keyword);
    QFETCH(int, type);
    for (const int version : {2, 3}) {
        const ProductionData data = loadedLines({"PRODUCTIONFIELD|1|" + keyword + "|Name"}, version);
        QCOMPARE(int(data.fields().at(0).type), type);
    }
}

// The list splits at commas and an entry needs exactly four parts, so the empty entry, 1:2:3 and
// 1:2:3:4:5 are skipped. Parts that are no number read as 0, which turns x:10:y:2 into {0, 10, 0,
// 2}. A negative third or fourth part is raised to 0, so 5:10:-3:-7 becomes {5, 10, 0, 0}.
void TestProductionRecords::tagOccurrences()
{
    const ProductionData data = loadedLines(
        {"PRODUCTIONTAG|2|0|10|lamp|4,,16|12:10:4:6,,1:2:3,x:10:y:2,5:10:-3:-7,1:2:3:4:5|ignored"}, 2);
    QCOMPARE(data.tags().size(), 1);
    const ProductionData::ProductionTag &tag = data.tags().at(0);
    QCOMPARE(tag.departmentIds, QList<int>({4, 16}));
    QCOMPARE(tag.occurrences,
             QList<ProductionData::ProductionTagOccurrence>({{12, 10, 4, 6}, {0, 10, 0, 2}, {5, 10, 0, 0}}));
}

// A scene needs a block id and a number above 0, and a day needs a real date. Of the four scene
// records just 11 with number 5 passes; 30 February and the empty date are passed over without
// disturbing the valid day after them.
void TestProductionRecords::scenesAndDaysThatBreakTheirRule()
{
    const ProductionData data = loadedLines({"PRODUCTIONSCENE|10|0|A", "PRODUCTIONSCENE|0|3|A",
                                             "PRODUCTIONSCENE|-4|3", "PRODUCTIONSCENE|11|5",
                                             "PRODUCTIONSCHEDULEDAY|2025-01-01|",
                                             "PRODUCTIONSCHEDULEDAY|2025-02-30|Day",
                                             "PRODUCTIONSCHEDULEDAY||Day",
                                             "PRODUCTIONSCHEDULEDAY|2025-01-02|Kept"},
                                            2);
    QCOMPARE(data.scenes().size(), 1);
    QCOMPARE(data.sceneNumberTextForBlockId(11), QStringLiteral("5"));
    QVERIFY(!data.isProductionScene(0));
    // An empty text reads the same as a day without one.
    QCOMPARE(data.scheduleDayText(QDate(2025, 1, 1)), QString());
    QCOMPARE(data.scheduleDayText(QDate(2025, 1, 2)), QStringLiteral("Kept"));
}

// The rows with data are one field short of what their record needs. A bar at the end opens one
// more, empty field: the person has 13 fields of 14, the item 4 of 5 and the tag 6 of 7.
void TestProductionRecords::shortRecordsAreConsumedAndIgnored_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("department") << "PRODUCTIONDEPARTMENT|9";
    QTest::newRow("person") << "PRODUCTIONPERSON|1|Ann|0|||||||||";
    QTest::newRow("item") << "PRODUCTIONITEM|1|Lamp|";
    QTest::newRow("field") << "PRODUCTIONFIELD|1|TEXT";
    QTest::newRow("item field") << "PRODUCTIONITEMFIELD|1|1";
    QTest::newRow("scene item") << "PRODUCTIONSCENEITEM|1|1";
    QTest::newRow("tag") << "PRODUCTIONTAG|1|0|10|lamp|";
    QTest::newRow("scene") << "PRODUCTIONSCENE|10";
    QTest::newRow("schedule day") << "PRODUCTIONSCHEDULEDAY|2025-01-01";
    QTest::newRow("key only") << "PRODUCTIONTAG";
}

// The loader returns true for a short record, which tells the caller that the line belongs to this
// data, yet stores nothing from it. Both versions demand the same number of fields.
void TestProductionRecords::shortRecordsAreConsumedAndIgnored()
{
    QFETCH(QString, line);
    for (const int version : {2, 3}) {
        ProductionData data;
        data.beginProductionLoad();
        QVERIFY(data.loadProductionLine(splitProjectLine(line), version));
        data.finishProductionLoad();
        // The 22 defaults appear in the department row too, because a short record does not count
        // as a department read.
        QCOMPARE(data.departments().size(), 22);
        QVERIFY(data.people().isEmpty() && data.items().isEmpty() && data.fields().isEmpty());
        QVERIFY(data.itemFields().isEmpty() && data.tags().isEmpty() && data.scenes().isEmpty());
        QCOMPARE(data.sceneItemNote(1, 1), QString());
        QCOMPARE(data.scheduleDayText(QDate(2025, 1, 1)), QString());
    }
}

// A key must match whole and in upper case, so a trailing space or an unknown word after
// PRODUCTION is enough to refuse it. The list without fields checks that the key is not read
// before the size is known.
void TestProductionRecords::unknownRecordsAreNotConsumed_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("no fields") << QStringList();
    QTest::newRow("empty line") << QStringList{QString()};
    QTest::newRow("lower case key") << QStringList{"productiondepartment", "1", "Grip"};
    QTest::newRow("mixed case key") << QStringList{"ProductionScene", "1", "2"};
    QTest::newRow("unknown production key") << QStringList{"PRODUCTIONNOTE", "1", "x"};
    QTest::newRow("key with a space") << QStringList{"PRODUCTIONITEM ", "1", "x", "", ""};
    QTest::newRow("other record") << QStringList{"BLOCK", "1", "Action", "text"};
    QTest::newRow("header") << QStringList{"QLNE", "3"};
}

void TestProductionRecords::unknownRecordsAreNotConsumed()
{
    QFETCH(QStringList, fields);
    ProductionData data;
    data.beginProductionLoad();
    QVERIFY(!data.loadProductionLine(fields, 2));
    QVERIFY(!data.loadProductionLine(fields, 3));
    // finishProductionLoad is left out on purpose of this check: it would add the defaults and the
    // list could no longer be empty.
    QVERIFY(data.departments().isEmpty());
    QVERIFY(data.scenes().isEmpty());
}

// Numbers that do not fit an int, or are not plain decimals, read as 0, while spaces around one
// are ignored: " 12 " is 12, but 0x10 is not 16.
void TestProductionRecords::malformedNumbers()
{
    const ProductionData data = loadedLines(
        {"PRODUCTIONITEM|99999999999|Big||", "PRODUCTIONITEM| 12 |Spaced||", "PRODUCTIONITEM|0x10|Hex||",
         "PRODUCTIONPERSON|two|Ann|yes|||||maybe|2024-01-01||||",
         "PRODUCTIONSCENE|ten|3|A"},
        2);
    // Ids that read as 0 name nothing: those items get fresh ids past 12.
    QCOMPARE(data.items().size(), 3);
    // The first item gets 13 although 12 is read after it, so fresh ids are given out once the
    // whole file is known. The items stay in file order.
    QCOMPARE(data.items().at(0).id, 13);
    QCOMPARE(data.items().at(1).id, 12);
    QCOMPARE(data.items().at(2).id, 14);
    QCOMPARE(data.people().at(0).id, 1);
    // Flags are read as numbers too, so "yes" and "maybe" count as not set.
    QVERIFY(!data.people().at(0).isCast);
    QVERIFY(!data.people().at(0).hasReleaseDate);
    QVERIFY(data.scenes().isEmpty());
}

// New ids must be above the largest one read, not the last one. The larger department id, 5,
// stands before 2 in the file, as does person 8 before 3, so a counter that followed the last
// record would give out an id that is taken.
void TestProductionRecords::countersPassTheLargestIdRead()
{
    ProductionData data = loadedLines(
        {"PRODUCTIONDEPARTMENT|5|A", "PRODUCTIONDEPARTMENT|2|B", "PRODUCTIONPERSON|8|P|0||||||||||",
         "PRODUCTIONPERSON|3|Q|0||||||||||", "PRODUCTIONITEM|4|Lamp||", "PRODUCTIONFIELD|6|TEXT|F",
         "PRODUCTIONTAG|11|40|10|lamp|||", "PRODUCTIONTAG|-2|0|10|x|||"},
        3);
    QCOMPARE(data.addDepartment("D"), 6);
    QCOMPARE(data.addPerson(ProductionData::Person()), 9);
    // Item 40 is gone but a tag still names it: it comes back for the tag,
    // and the tag without an item gets one of its own (41).
    QCOMPARE(data.items().size(), 3);
    QCOMPARE(data.findOrCreateItem("Chair"), 42);
    QCOMPARE(data.findOrCreateField("G", ProductionData::Text), 7);
    // The tag read with -2 took 12.
    QCOMPARE(data.tags().at(1).id, 12);
    QCOMPARE(data.addTag(ProductionData::ProductionTag()), 13);

    // The tag line comes first, yet the item read with id 0 gets 1 and the item made for the tag
    // gets 2: items from the file are numbered before new ones are made for tags.
    ProductionData fresh = loadedLines({"PRODUCTIONTAG|-2|0|10|x|||", "PRODUCTIONITEM|0|Zero||"}, 3);
    QCOMPARE(fresh.tags().first().id, 1);
    QCOMPARE(fresh.items().first().id, 1);
    QCOMPARE(fresh.addTag(ProductionData::ProductionTag()), 2);
    QCOMPARE(fresh.findOrCreateItem("x"), 2); // made for the tag without an item
    QCOMPARE(fresh.findOrCreateItem("Chair"), 3);
    QCOMPARE(fresh.addDepartment("D"), 23);
}

// One more than INT_MAX does not fit an int, and signed overflow is undefined in C++, so the next
// id cannot simply be the largest plus one. The records are renumbered from 1 and counting goes on
// from there.
void TestProductionRecords::largestIntIdDoesNotOverflow()
{
    const QString big = QString::number(INT_MAX);
    ProductionData data = loadedLines({"PRODUCTIONDEPARTMENT|" + big + "|A", "PRODUCTIONTAG|" + big + "|0|1|x|||"}, 3);
    // Ids that high are taken back into range, so new ones never repeat one.
    QCOMPARE(data.departments().first().id, 1);
    QCOMPARE(data.tags().first().id, 1);
    QCOMPARE(data.addDepartment("B"), 2);
    QCOMPARE(data.addDepartment("C"), 3);
    QCOMPARE(data.addTag(ProductionData::ProductionTag()), 2);
}

// A file saved after a revision's tags were carried over and after an
// unlock into a draft: tags filed under a revised copy of their scene's
// heading, carried tags without an item, a tag whose item went, values and
// notes of items that went. Read, it is whole, and it stays as read when
// saved and read again.
void TestProductionRecords::olderFilesAreMadeWhole()
{
    // Scenes 10 and 50 share the number 17, which marks 50 as a copy of 10. Item ids 7 and 9 have
    // no item record: 7 is named by the hat tag and 9 just by a field value.
    const ProductionData data = loadedLines(
        {"PRODUCTIONITEM|4|flashlight|16|", "PRODUCTIONFIELD|2|TEXT|Colour",
         "PRODUCTIONITEMFIELD|4|2|black", "PRODUCTIONITEMFIELD|9|2|gone",
         "PRODUCTIONSCENEITEM|50|4|Batteries.", "PRODUCTIONSCENEITEM|10|4|",
         "PRODUCTIONTAG|1|4|10|flashlight|16|20:10:2:10",
         "PRODUCTIONTAG|2|0|50|flashlight|16|60:50:4:10,61:0:0:10",
         "PRODUCTIONTAG|3|0|50|Will|4|60:50:20:4", "PRODUCTIONTAG|5|7|10|hat|16|",
         "PRODUCTIONSCENE|10|17|", "PRODUCTIONSCENE|50|17|"},
        3);
    QCOMPARE(data.sceneIdentity(50), 10);
    // Tag 2 has no item, but its text and department match item 4 and its scene resolves to 10, so
    // it merges into tag 1. Tags 1, 3 and 5 are left.
    QCOMPARE(data.tags().size(), 3);
    const ProductionData::ProductionTag &flashlight = data.tags().at(0);
    QCOMPARE(flashlight.id, 1);
    QCOMPARE(flashlight.sceneBlockId, 10);
    // The occurrence taken over from tag 2 has its scene changed from 50 to 10, and the one with
    // scene 0 is dropped.
    QCOMPARE(flashlight.occurrences,
             QList<ProductionData::ProductionTagOccurrence>({{20, 10, 2, 10}, {60, 10, 4, 10}}));
    const ProductionData::ProductionTag &will = data.tags().at(1);
    QCOMPARE(will.text, QStringLiteral("Will"));
    QCOMPARE(will.sceneBlockId, 10);
    QCOMPARE(will.occurrences, QList<ProductionData::ProductionTagOccurrence>({{60, 10, 20, 4}}));
    const ProductionData::ProductionItem *willItem = BreakdownRules::findItem(data.items(), will.itemId);
    QVERIFY(willItem);
    QCOMPARE(willItem->name, QStringLiteral("Will"));
    QCOMPARE(willItem->departmentIds, QList<int>({4}));
    QVERIFY(will.itemId > 9); // never an id a gone item had
    // The item named by the tag returns under its old id, 7, with name and departments taken from
    // the tag.
    const ProductionData::ProductionItem *hat = BreakdownRules::findItem(data.items(), 7);
    QVERIFY(hat);
    QCOMPARE(hat->name, QStringLiteral("hat"));
    QCOMPARE(hat->departmentIds, QList<int>({16}));
    // The value for item 9 is dropped. Unlike a tag, a value does not bring its item back.
    QCOMPARE(data.itemFields().size(), 1);
    QCOMPARE(data.itemFields().first().itemId, 4);
    // Both scenes had a note record for item 4. They become one, the empty note does not displace
    // the text, and a lookup by either block id finds it.
    QCOMPARE(data.sceneItemNote(10, 4), QStringLiteral("Batteries."));
    QCOMPARE(data.sceneItemNote(50, 4), QStringLiteral("Batteries."));
    QCOMPARE(data.sceneItems().size(), 1);

    const QString text = saved(data);
    // The repairs must settle in one pass: if a second load still changed something, a file would
    // differ after every save.
    QCOMPARE(saved(loaded(text)), text);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included here, after
// the class.
QUILLANE_TEST_MAIN(TestProductionRecords)
#include "tst_productionrecords.moc"
