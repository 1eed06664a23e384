/*
 * Checks how scene numbers such as 12A are assigned, looked up, suggested, added, changed and
 * copied. Tests mostly set up a small scene list from a compact string, make one call and compare
 * the list as text, so a refused call can also be shown to have changed nothing. Three rules run
 * through the cases: a number text has at most five characters, a suffix set by a call consists of
 * the letters A to Z, and a number in use is refused except when it is copied to a revised block.
 */
#include "support/testmain.h"

#include "production/productiondata.h"

#include <QRegularExpression>

class TestProductionSceneNumbers : public QObject
{
    Q_OBJECT

private slots:
    void assignSkipsInvalidIds();
    void lookups();
    void suggestion_data();
    void suggestion();
    void addWithSuffix_data();
    void addWithSuffix();
    void renumber_data();
    void renumber();
    void copyNumber();
    void addBySuggestionRule_data();
    void addBySuggestionRule();
};

namespace {

// Builds the scene list from entries "blockId:numberText" such as "10:12A",
// read as file records so that any suffix can be set up.
ProductionData scenesFrom(const QString &entries)
{
    // The records go in without beginProductionLoad and finishProductionLoad, so nothing is mended
    // afterwards and odd suffixes or two records for one block stay as given.
    ProductionData data;
    // The digits after the colon are taken greedily and the rest is the suffix: "10:12AB" gives
    // block 10, number 12 and suffix AB. Entries are split at spaces, so a suffix cannot contain
    // one here.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+):(\\d+)(.*)$"));
    for (const QString &entry : entries.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        Q_ASSERT(match.hasMatch());
        data.loadProductionLine({"PRODUCTIONSCENE", match.captured(1), match.captured(2), match.captured(3)});
    }
    return data;
}

// Texts come from a lookup by block id, so this checks the lookup along with the list and its
// order.
QStringList numberTexts(const ProductionData &data)
{
    QStringList texts;
    for (const auto &scene : data.scenes())
        texts.append(QStringLiteral("%1:%2").arg(scene.sceneBlockId).arg(data.sceneNumberTextForBlockId(scene.sceneBlockId)));
    return texts;
}

} // namespace

// Numbers run from 1 over the valid ids only: 0 and -3 use up no number, so 9 gets 2, and the
// second 5 is dropped. The earlier record 1:40 is replaced, and an empty list clears the scenes.
void TestProductionSceneNumbers::assignSkipsInvalidIds()
{
    ProductionData data = scenesFrom("1:40");
    data.assignSceneNumbers({5, 0, -3, 9, 5});
    QCOMPARE(numberTexts(data), QStringList({"5:1", "9:2"}));
    QCOMPARE(data.scenes().at(1).suffix, QString());
    data.assignSceneNumbers({});
    QVERIFY(data.scenes().isEmpty());
}

// A block without a record gives 0 or an empty text, not an error, so callers can test for those
// values.
void TestProductionSceneNumbers::lookups()
{
    const ProductionData data = scenesFrom("10:12 11:12A 12:12AB");
    QVERIFY(data.isProductionScene(11));
    QVERIFY(!data.isProductionScene(13));
    QVERIFY(!data.isProductionScene(0));
    QCOMPARE(data.sceneNumberForBlockId(12), 12);
    QCOMPARE(data.sceneNumberForBlockId(13), 0);
    QCOMPARE(data.sceneNumberTextForBlockId(10), QStringLiteral("12"));
    QCOMPARE(data.sceneNumberTextForBlockId(12), QStringLiteral("12AB"));
    QCOMPARE(data.sceneNumberTextForBlockId(13), QString());
}

// With no suffixed scene of the same number next, the suggestion is A after a plain number, or the
// following letter after a single one. Otherwise it is the next scene's suffix with its last
// letter doubled: A gives AA, B gives BB and AB gives ABB. An empty result means that there is no
// suggestion.
void TestProductionSceneNumbers::suggestion_data()
{
    QTest::addColumn<QString>("scenes");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("expected");

    QTest::newRow("12 -> 12A") << "10:12 20:13" << 10 << 20 << "12A";
    QTest::newRow("12 with no next") << "10:12" << 10 << 0 << "12A";
    QTest::newRow("12A -> 12B") << "10:12A 20:13" << 10 << 20 << "12B";
    QTest::newRow("12Y -> 12Z") << "10:12Y 20:13" << 10 << 20 << "12Z";
    QTest::newRow("12Z -> none") << "10:12Z 20:13" << 10 << 20 << "";
    // Without a next scene to build on, a suffix of two letters has no successor.
    QTest::newRow("12AB -> none") << "10:12AB" << 10 << 0 << "";
    QTest::newRow("between 12 and 12A -> 12AA") << "10:12 20:12A" << 10 << 20 << "12AA";
    QTest::newRow("between 12A and 12B -> 12BB") << "10:12A 20:12B" << 10 << 20 << "12BB";
    QTest::newRow("between 12 and 12AB -> 12ABB") << "10:12 20:12AB" << 10 << 20 << "12ABB";
    QTest::newRow("next of another number is ignored") << "10:12 20:13A" << 10 << 20 << "12A";
    // 1234A is exactly five characters. 12345A would be six, and so would 1234AA and 123AAA in the
    // rows below.
    QTest::newRow("1234 -> 1234A") << "10:1234" << 10 << 0 << "1234A";
    QTest::newRow("five digits -> none") << "10:12345" << 10 << 0 << "";
    QTest::newRow("1234 then 1234A -> none") << "10:1234 20:1234A" << 10 << 20 << "";
    QTest::newRow("between 123 and 123AA -> none") << "10:123 20:123AA" << 10 << 20 << "";
    // Block 30 already holds 12B. The search stops there and does not move on to 12C.
    QTest::newRow("12B taken by a copy") << "10:12A 20:13 30:12B" << 10 << 20 << "";
    QTest::newRow("previous without record") << "10:12" << 11 << 0 << "";
    QTest::newRow("previous 0") << "10:12" << 0 << 0 << "";
    QTest::newRow("empty list") << "" << 10 << 0 << "";
    QTest::newRow("lower-case suffix from a file") << "10:12a" << 10 << 0 << "";
    QTest::newRow("next with odd suffix from a file") << "10:12 20:12a" << 10 << 20 << "";
    // Block 10 has two records, and the later one, 14, is what the suggestion builds on.
    QTest::newRow("last record of the block counts") << "10:12 10:14" << 10 << 0 << "14A";
}

void TestProductionSceneNumbers::suggestion()
{
    QFETCH(QString, scenes);
    QFETCH(int, previous);
    QFETCH(int, next);
    QFETCH(QString, expected);
    const ProductionData data = scenesFrom(scenes);
    QCOMPARE(data.suggestedProductionSceneNumber(previous, next), expected);
}

// The suffix is trimmed and upper-cased before it is checked, and at least one letter must remain.
// Block id and number must be above 0, the block must have no number yet, and the finished text
// must be free.
void TestProductionSceneNumbers::addWithSuffix_data()
{
    QTest::addColumn<int>("blockId");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("stored"); // empty: refused

    QTest::newRow("trimmed and upper-cased") << 30 << 12 << " a " << "12A";
    QTest::newRow("two letters") << 30 << 12 << "ab" << "12AB";
    QTest::newRow("five characters") << 30 << 12 << "ABC" << "12ABC";
    QTest::newRow("six characters") << 30 << 12 << "ABCD" << "";
    QTest::newRow("five digits and a letter") << 30 << 12345 << "A" << "";
    QTest::newRow("empty suffix") << 30 << 12 << "  " << "";
    QTest::newRow("digit in suffix") << 30 << 12 << "A1" << "";
    QTest::newRow("inner space") << 30 << 12 << "A B" << "";
    // The letter É is refused: being a letter is not enough, it has to be one of A to Z.
    QTest::newRow("accented letter") << 30 << 12 << "\u00c9" << "";
    QTest::newRow("taken number") << 30 << 12 << "B" << "";
    QTest::newRow("block already numbered") << 10 << 40 << "A" << "";
    QTest::newRow("block 0") << 0 << 12 << "C" << "";
    QTest::newRow("number 0") << 30 << 0 << "C" << "";
}

void TestProductionSceneNumbers::addWithSuffix()
{
    QFETCH(int, blockId);
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QFETCH(QString, stored);

    ProductionData data = scenesFrom("10:12 20:12B");
    const QStringList before = numberTexts(data);
    const bool added = data.addProductionSceneWithSuffix(blockId, number, suffix);
    QCOMPARE(added, !stored.isEmpty());
    // A new scene goes to the end of the list whatever its number, and a refusal leaves the list
    // as it was.
    if (added)
        QCOMPARE(numberTexts(data), before + QStringList(QStringLiteral("%1:%2").arg(blockId).arg(stored)));
    else
        QCOMPARE(numberTexts(data), before);
}

// Unlike adding with a suffix, renumbering accepts an empty one. It needs a block that already has
// a record.
void TestProductionSceneNumbers::renumber_data()
{
    QTest::addColumn<int>("blockId");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result"); // number text of the block afterwards; empty: refused

    QTest::newRow("plain number") << 20 << 14 << "" << "14";
    QTest::newRow("lower-case suffix") << 20 << 14 << " c " << "14C";
    // The scene's own number does not count as taken, so setting 12A again succeeds. Plain 12 is
    // refused in the next row because block 10 holds it.
    QTest::newRow("unchanged") << 20 << 12 << "A" << "12A";
    QTest::newRow("number of another scene") << 20 << 12 << "" << "";
    QTest::newRow("six characters") << 20 << 123 << "ABC" << "";
    QTest::newRow("digit in suffix") << 20 << 14 << "7" << "";
    QTest::newRow("no record") << 99 << 14 << "" << "";
    QTest::newRow("number 0") << 20 << 0 << "" << "";
}

void TestProductionSceneNumbers::renumber()
{
    QFETCH(int, blockId);
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QFETCH(QString, result);

    ProductionData data = scenesFrom("10:12 20:12A");
    const QStringList before = numberTexts(data);
    QCOMPARE(data.renumberProductionScene(blockId, number, suffix), !result.isEmpty());
    if (result.isEmpty())
        QCOMPARE(numberTexts(data), before);
    else
        QCOMPARE(data.sceneNumberTextForBlockId(blockId), result);
}

// Copying is the one call here that lets two blocks share a number. The source must have a record
// and the target must be a valid block without one, so block 20 keeps its 13.
void TestProductionSceneNumbers::copyNumber()
{
    ProductionData data = scenesFrom("10:12A 20:13");
    QVERIFY(data.copyProductionSceneNumber(10, 30));
    QCOMPARE(data.sceneNumberTextForBlockId(30), QStringLiteral("12A"));
    QVERIFY(!data.copyProductionSceneNumber(10, 20));
    QCOMPARE(data.sceneNumberTextForBlockId(20), QStringLiteral("13"));
    QVERIFY(!data.copyProductionSceneNumber(11, 40));
    QVERIFY(!data.copyProductionSceneNumber(0, 40));
    QVERIFY(!data.copyProductionSceneNumber(10, 0));
    QCOMPARE(data.scenes().size(), 3);
    // The copy counts as taken.
    QVERIFY(!data.addProductionSceneWithSuffix(50, 12, "A"));
}

// Here the suggestion is computed and stored in one step, so a case without a suggestion is
// refused. The block that gets the number must not have one already.
void TestProductionSceneNumbers::addBySuggestionRule_data()
{
    QTest::addColumn<QString>("scenes");
    QTest::addColumn<int>("blockId");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("result");

    QTest::newRow("after 12") << "10:12 20:13" << 30 << 10 << 20 << "12A";
    QTest::newRow("between 12 and 12A") << "10:12 20:12A" << 30 << 10 << 20 << "12AA";
    QTest::newRow("after 12Z") << "10:12Z" << 30 << 10 << 0 << "";
    // With the next scene given, as two rows above, these scenes yield 12AA. With 0 for it the
    // rule arrives at 12A, which block 20 holds, and the call is refused.
    QTest::newRow("taken") << "10:12 20:12A" << 30 << 10 << 0 << "";
    QTest::newRow("block numbered") << "10:12" << 10 << 10 << 0 << "";
    QTest::newRow("previous unknown") << "10:12" << 30 << 11 << 0 << "";
    QTest::newRow("too long") << "10:12345" << 30 << 10 << 0 << "";
}

void TestProductionSceneNumbers::addBySuggestionRule()
{
    QFETCH(QString, scenes);
    QFETCH(int, blockId);
    QFETCH(int, previous);
    QFETCH(int, next);
    QFETCH(QString, result);

    ProductionData data = scenesFrom(scenes);
    const int before = data.scenes().size();
    QCOMPARE(data.addProductionScene(blockId, previous, next), !result.isEmpty());
    // The count shows that a refusal adds no record, and that a success adds exactly one.
    QCOMPARE(data.scenes().size(), before + (result.isEmpty() ? 0 : 1));
    if (!result.isEmpty())
        QCOMPARE(data.sceneNumberTextForBlockId(blockId), result);
}

// As Q_OBJECT is used in a .cpp, the moc file must be included after the class.
QUILLANE_TEST_MAIN(TestProductionSceneNumbers)
#include "tst_productionscenenumbers.moc"
