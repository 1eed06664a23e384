/*
 * Calls the rule functions directly on small hand-built lists and compares what they return, with
 * no document or editor behind them. The tests share no data, so each can run alone. The date and
 * time texts also depend on the default locale, which is set once before the first test.
 */
#include "support/testmain.h"

#include "production/breakdownrules.h"
#include "production/crewlist.h"
#include "production/itemsorder.h"

// The production manager's pure rules: counts, groupings, orders and widths.
class TestBreakdownRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test functions; without it the expected date and time texts
    // would vary with the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void lastNameKey_data();
    void lastNameKey();
    void departmentCountsAndFilteredRule();
    void sceneCharactersAppendCastTagsOnce();
    void itemSummariesGroupByTextIgnoringCase();
    void fieldsInUseFollowDefinitionOrder();
    void rowWidths();
    void itemsAToZIgnoresCase();
    void itemCellTexts();
};

namespace {

ProductionData::ProductionTag tag(int scene, const QString &text, QList<int> departments, int item)
{
    ProductionData::ProductionTag t;
    t.sceneBlockId = scene;
    t.text = text;
    t.departmentIds = departments;
    t.itemId = item;
    return t;
}

} // namespace

// The key is what follows the last space once outer spaces are off, so a name without an inner
// space is its own key.
void TestBreakdownRules::lastNameKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("three words") << "Mary Ann Keller" << "Keller";
    QTest::newRow("one word") << "Cher" << "Cher";
    QTest::newRow("outer spaces") << "  Ada Keller  " << "Keller";
    QTest::newRow("tab is no space") << "Ada\tKeller" << "Ada\tKeller";
}

void TestBreakdownRules::lastNameKey()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(CrewList::lastNameKey(name), key);
}

void TestBreakdownRules::departmentCountsAndFilteredRule()
{
    ProductionData::Department props{7, QStringLiteral("Props"), QColor(180, 180, 180, 255)};
    ProductionData::Person person;
    // Listing the same department twice still counts the person once.
    person.departmentIds = {7, 7};
    // Scenes 10, 20, 20 and 0 count as 2: a repeat adds nothing and 0 is no scene. Item 1 occurs
    // twice and one tag has item 0, so tagged is 2 and not 4.
    const QList<ProductionData::ProductionTag> tags = {tag(10, "Gun", {7}, 1), tag(20, "gun", {7}, 1),
                                                       tag(20, "x", {7}, 0), tag(0, "y", {7}, 2)};
    BreakdownRules::DepartmentCounts counts =
        BreakdownRules::departmentCounts(props, {person}, tags);
    QCOMPARE(counts.crew, 1);
    QCOMPARE(counts.tagged, 2);
    QCOMPARE(counts.scenes, 2);
    QVERIFY(!counts.nonDefaultColor);
    QVERIFY(BreakdownRules::listedWhenFiltered(counts));

    // Scenes alone do not list a department; any other colour does.
    counts = BreakdownRules::departmentCounts(props, {}, {tag(10, "x", {7}, 0)});
    QVERIFY(!BreakdownRules::listedWhenFiltered(counts));
    // Alpha alone makes the colour differ from the default, and with no crew or tags that is
    // enough to list the department.
    props.color.setAlpha(254);
    counts = BreakdownRules::departmentCounts(props, {}, {});
    QVERIFY(BreakdownRules::listedWhenFiltered(counts));
}

void TestBreakdownRules::sceneCharactersAppendCastTagsOnce()
{
    // Only "Mrs. Écrin" is new: " anna " equals ANNA once trimmed and case is ignored, the
    // capitals repeat the name before them, and the rest have another department, another scene or
    // blank text.
    const QList<ProductionData::ProductionTag> tags = {
        tag(5, " anna ", {4}, 0), tag(5, "Mrs. Écrin", {4}, 0), tag(5, "MRS. ÉCRIN", {4}, 0),
        tag(5, "Gun", {16}, 1), tag(6, "Other", {4}, 0), tag(5, "  ", {4}, 0)};
    QCOMPARE(BreakdownRules::sceneCharacters({"ANNA", "BOB"}, tags, 4, 5),
             QStringList({"ANNA", "BOB", "Mrs. Écrin"}));
    // No tag has department -1, so the script's characters come back unchanged.
    QCOMPARE(BreakdownRules::sceneCharacters({"BOB"}, tags, -1, 5), QStringList{"BOB"});
}

void TestBreakdownRules::itemSummariesGroupByTextIgnoringCase()
{
    // The three gun tags form one summary with the text and item id of the first, 3, although the
    // second carries 9. The blank text is dropped despite its item id, and Zebra belongs to
    // another department.
    const QList<ProductionData::ProductionTag> tags = {
        tag(1, "Gun", {7}, 3), tag(2, " gun ", {7}, 9), tag(2, "GUN", {7}, 3),
        tag(3, "   ", {7}, 4), tag(3, "apple", {7}, 5), tag(4, "Zebra", {8}, 6)};
    const QList<BreakdownRules::ItemSummary> summaries = BreakdownRules::itemSummaries(tags, 7);
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(0).text, QStringLiteral("apple"));
    QCOMPARE(summaries.at(1).text, QStringLiteral("Gun"));
    QCOMPARE(summaries.at(1).itemId, 3);
    QCOMPARE(summaries.at(1).sceneBlockIds, QSet<int>({1, 2}));
}

void TestBreakdownRules::fieldsInUseFollowDefinitionOrder()
{
    const QList<ProductionData::ProductionField> fields = {
        {1, "A", ProductionData::Text}, {2, "B", ProductionData::Date}, {3, "C", ProductionData::Text}};
    // The entries are passed as field 3, then field 1, yet A comes before C; B has no entry and is
    // left out.
    ProductionData::ProductionItemField v3;
    v3.itemId = 1;
    v3.fieldId = 3;
    ProductionData::ProductionItemField v1 = v3;
    v1.fieldId = 1;
    const QList<ProductionData::ProductionField> used = BreakdownRules::fieldsInUse(fields, {v3, v1});
    QCOMPARE(used.size(), 2);
    QCOMPARE(used.at(0).name, QStringLiteral("A"));
    QCOMPARE(used.at(1).name, QStringLiteral("C"));
}

void TestBreakdownRules::rowWidths()
{
    // A count of zero still gives a row with a width.
    QCOMPARE(BreakdownRules::sceneBreakdownRowWidth(0), 254);
    QCOMPARE(BreakdownRules::departmentScenesRowWidth(2), 934);
    QCOMPARE(BreakdownRules::departmentItemsRowWidth(2), 508);
    QCOMPARE(BreakdownRules::itemsTableRowWidth(3), 824);
}

void TestBreakdownRules::itemsAToZIgnoresCase()
{
    // Case-sensitive order would put "Banana" before "apple", as capitals have lower character
    // codes.
    QList<ProductionData::ProductionItem> items(3);
    items[0].name = QStringLiteral("Banana");
    items[1].name = QStringLiteral("apple");
    items[2].name = QStringLiteral("Émile");
    QStringList names;
    for (const auto &item : ItemsOrder::alphabetical(items))
        names.append(item.name);
    // Case folded, no collation: the accented letter sorts after Z.
    QCOMPARE(names, QStringList({"apple", "Banana", "Émile"}));
}

void TestBreakdownRules::itemCellTexts()
{
    // The locale's short formats (here the United States').
    QCOMPARE(ItemsOrder::dateCellText(QStringLiteral("2026-02-03")), QStringLiteral("2/3/26"));
    // February has no 30th, so the text is empty rather than moved into March.
    QVERIFY(ItemsOrder::dateCellText(QStringLiteral("2026-02-30")).isEmpty());
    QCOMPARE(ItemsOrder::timeCellText(QStringLiteral("14:05")), QStringLiteral("2:05 PM"));
    QCOMPARE(ItemsOrder::timeCellText(QStringLiteral("00:30")), QStringLiteral("12:30 AM"));
    QVERIFY(ItemsOrder::timeCellText(QStringLiteral("25:00")).isEmpty());
    QCOMPARE(ItemsOrder::fieldTypeFromLabel(QStringLiteral("Dropdown")), ProductionData::Dropdown);
    // An unknown label falls back to Text, and so does the label for type number 9.
    QCOMPARE(ItemsOrder::fieldTypeFromLabel(QStringLiteral("Other")), ProductionData::Text);
    QCOMPARE(ItemsOrder::fieldTypeLabel(9), QStringLiteral("Text"));
}

QUILLANE_TEST_MAIN(TestBreakdownRules)
#include "tst_breakdownrules.moc"
