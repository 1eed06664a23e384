/*
 * Checks what ScreenplayEditor reports about single scenes: which headings enter its scene list,
 * who speaks in a scene, and how long a scene is in eighths of a page. The tests that need a
 * script build it with ScriptFixture and hand its blocks to an editor with a document attached.
 * The document's lock then decides what counts as a scene: the wording of the heading before the
 * lock, the assigned scene numbers after it.
 */
#include "support/testmain.h"

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "support/scriptfixture.h"

// The editor's scene list, speakers of a scene and scene lengths.
class TestSceneQueries : public QObject
{
    Q_OBJECT

private slots:
    void formatPageEighths_data();
    void formatPageEighths();
    void unlockedListSkipsUnqualifiedHeadings();
    void lockedListTakesNumberedHeadings();
    void charactersOfAScene();
    void pageEighths();
};

void TestSceneQueries::formatPageEighths_data()
{
    QTest::addColumn<int>("eighths");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("3") << 3 << "3/8";
    // Full pages carry no fraction, and the rest is not reduced: 12 is one page of 8 with 4 left
    // over, so 1 4/8 and not 1 1/2.
    QTest::newRow("8") << 8 << "1";
    QTest::newRow("12") << 12 << "1 4/8";
    QTest::newRow("17") << 17 << "2 1/8";
}

void TestSceneQueries::formatPageEighths()
{
    QFETCH(int, eighths);
    QFETCH(QString, text);
    QCOMPARE(ScreenplayEditor::formatPageEighths(eighths), text);
}

void TestSceneQueries::unlockedListSkipsUnqualifiedHeadings()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ScriptFixture script;
    // PARK lacks INT. or EXT. and is left out while the script is unlocked. The blanks around the
    // first heading are trimmed.
    script.heading(QStringLiteral("  INT. PARK - DAY ")).action(60).heading(QStringLiteral("PARK")).action(1);
    editor.setScreenplayBlocks(script.blocks());
    const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.productionAnalyticsScenes();
    QCOMPARE(scenes.size(), 1);
    QCOMPARE(scenes.at(0).heading, QStringLiteral("INT. PARK - DAY"));
    QCOMPARE(scenes.at(0).pageLabel, QStringLiteral("1"));
    QVERIFY(scenes.at(0).sceneNumber.isEmpty());

    // The same blocks without a document give an empty list.
    ScreenplayEditor detached;
    detached.setScreenplayBlocks(script.blocks());
    QVERIFY(detached.productionAnalyticsScenes().isEmpty());
}

void TestSceneQueries::lockedListTakesNumberedHeadings()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ScriptFixture script;
    script.heading(QStringLiteral("INT. PARK - DAY")).action(60).heading(QStringLiteral("PARK")).action(1);
    editor.setScreenplayBlocks(script.blocks());
    document.setScriptLocked(true);
    // The ids count blocks: heading 1, action 2, heading 3. Its number makes PARK a scene, and the
    // 60 action lines before it push it to page 2.
    document.productionData()->assignSceneNumbers({1, 3});
    const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.productionAnalyticsScenes();
    QCOMPARE(scenes.size(), 2);
    QCOMPARE(scenes.at(1).sceneNumber, QStringLiteral("2"));
    QCOMPARE(scenes.at(1).page, 2);
    QCOMPARE(scenes.at(1).pageLabel, QStringLiteral("2"));
}

void TestSceneQueries::charactersOfAScene()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ScriptFixture script;
    script.heading(QStringLiteral("INT. A - DAY"))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .cue(QStringLiteral("BOB (V.O.)"))
        .dialogue(1)
        .dual(QStringLiteral("ANNA"), 1, QStringLiteral("CARL"), 1)
        .heading(QStringLiteral("LATER"))
        .cue(QStringLiteral("bea"))
        .dialogue(1)
        .heading(QStringLiteral("EXT. B - DAY"))
        .cue(QStringLiteral("DAN"))
        .dialogue(1);
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    // The expected order ignores case; by character code bea would follow CARL. Setting the locale
    // first keeps the machine's own out of it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // LATER does not end the scene, so bea is in it and DAN is not. BOB (V.O.) counts as BOB, and
    // both dual columns are read.
    QCOMPARE(editor.charactersInScene(1), QStringList({"ANNA", "bea", "BOB", "CARL"}));
    QVERIFY(editor.charactersInScene(9999).isEmpty());
}

void TestSceneQueries::pageEighths()
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ScriptFixture script;
    script.heading(QStringLiteral("INT. A - DAY")).action(1).heading(QStringLiteral("EXT. B - DAY")).action(100);
    editor.setScreenplayBlocks(script.blocks());
    const int first = editor.productionScenePageEighths(1);
    QVERIFY(first >= 1 && first <= 2);
    const int second = editor.productionScenePageEighths(3);
    QVERIFY2(second > 8, qPrintable(QString::number(second)));
    // An id that belongs to no scene gives 0.
    QCOMPARE(editor.productionScenePageEighths(0), 0);
    QCOMPARE(editor.productionScenePageEighths(9999), 0);
    // Locked: only production scenes are measured.
    document.setScriptLocked(true);
    document.productionData()->assignSceneNumbers({1});
    QCOMPARE(editor.productionScenePageEighths(3), 0);
    // Without a number EXT. B no longer ends the first scene, which now takes in the 100 lines
    // too.
    QVERIFY(editor.productionScenePageEighths(1) > 8);
}

QUILLANE_TEST_MAIN(TestSceneQueries)
#include "tst_scenequeries.moc"
