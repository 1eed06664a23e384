/*
 * Checks a screenplay block's defaults, the two-way mapping between block types and keywords, and
 * the copying of dual dialogue. Reading a keyword never fails here: text that matches no keyword
 * exactly becomes Action. Writing a number that is no block type gives "Unknown", which reads back
 * as Action too.
 */
#include "support/testmain.h"

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

class TestScreenplayBlock : public QObject
{
    Q_OBJECT

private slots:
    void newBlockIsEmptyAction();
    void keywordRoundTrip_data();
    void keywordRoundTrip();
    void unknownKeywordsReadAsAction_data();
    void unknownKeywordsReadAsAction();
    void setTextKeepsRuns();
    void dualDialogueColumns();
};

void TestScreenplayBlock::newBlockIsEmptyAction()
{
    ScreenplayBlock block;
    QCOMPARE(block.type(), Action);
    QCOMPARE(block.blockId(), 0);
    QVERIFY(block.text().isEmpty());
    QVERIFY(block.formatRanges().isEmpty());
}

void TestScreenplayBlock::keywordRoundTrip_data()
{
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("scene heading") << int(SceneHeading) << "SceneHeading";
    QTest::newRow("action") << int(Action) << "Action";
    QTest::newRow("character") << int(Character) << "Character";
    QTest::newRow("dialogue") << int(Dialogue) << "Dialogue";
    QTest::newRow("parenthetical") << int(Parenthetical) << "Parenthetical";
    QTest::newRow("transition") << int(Transition) << "Transition";
    QTest::newRow("dual dialogue") << int(DualDialogue) << "DualDialogue";
}

void TestScreenplayBlock::keywordRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QString, keyword);
    const auto blockType = static_cast<ScreenplayBlockType>(type);
    QCOMPARE(blockTypeKeyword(blockType), keyword);
    QCOMPARE(blockTypeFromKeyword(keyword), blockType);
}

void TestScreenplayBlock::unknownKeywordsReadAsAction_data()
{
    QTest::addColumn<QString>("keyword");
    // Matching is exact: neither case nor surrounding blanks are forgiven.
    QTest::newRow("lower case") << "dialogue";
    QTest::newRow("leading blank") << " Dialogue";
    QTest::newRow("trailing blank") << "Character ";
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "Unknown";
    QTest::newRow("number") << "3";
}

void TestScreenplayBlock::unknownKeywordsReadAsAction()
{
    QFETCH(QString, keyword);
    QCOMPARE(blockTypeFromKeyword(keyword), Action);
}

void TestScreenplayBlock::setTextKeepsRuns()
{
    ScreenplayBlock block(7, Dialogue, QStringLiteral("Hello there"));
    TextFormatRange run;
    // The run covers "there", characters 6 to 10 of the first text.
    run.start = 6;
    run.length = 5;
    run.bold = true;
    block.formatRanges().append(run);
    // The new text has two characters, so the run now lies wholly past its end. It is neither
    // clipped nor dropped, so code that changes text has to adjust the runs itself.
    block.setText(QStringLiteral("Hi"));
    QCOMPARE(block.formatRanges().size(), 1);
    QCOMPARE(block.formatRanges().first(), run);
    QCOMPARE(blockTypeKeyword(static_cast<ScreenplayBlockType>(7)), QStringLiteral("Unknown"));
    QCOMPARE(blockTypeKeyword(static_cast<ScreenplayBlockType>(-1)), QStringLiteral("Unknown"));
}

void TestScreenplayBlock::dualDialogueColumns()
{
    DualDialogueData data;
    data.left = {ScreenplayBlock(2, Character, QStringLiteral("ANNA")),
                 ScreenplayBlock(3, Dialogue, QStringLiteral("Now."))};
    data.right = {ScreenplayBlock(4, Character, QStringLiteral("BEN"))};
    // The copy must have its own blocks: renaming BEN in it leaves the source alone and makes the
    // two unequal.
    DualDialogueData copy = data;
    copy.right.first().setText(QStringLiteral("BENNY"));
    QCOMPARE(data.right.first().text(), QStringLiteral("BEN"));
    QVERIFY(copy != data);
}

QUILLANE_TEST_MAIN(TestScreenplayBlock)
#include "tst_screenplayblock.moc"
