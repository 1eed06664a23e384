/*
 * Tests which headings the editor lists as scenes, who speaks in a scene and how many eighths of a
 * page it takes. A test usually writes a script into the shared fixture, calls load() to hand it
 * to the editor, then queries the editor by the block id of a scene heading. Ids count up from 1
 * in writing order, so expectations depend on how many blocks come before a heading. Scene numbers
 * are assigned after load(), on the loaded document's production data.
 */
#include "support/testmain.h"

#include "analyticsfixture.h"

#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

QString heading(const QString &location, const QString &time = QStringLiteral("DAY"))
{
    return QStringLiteral("INT. ") + location + Dash + time;
}

// Flattens each scene to "id|page|label|number|heading", so one QCOMPARE covers the whole list and
// a failure prints readable text. An unnumbered scene leaves its fourth field empty, as in
// "1|1|1||INT. ...". The last three strings go through one multi-argument arg() call, which keeps
// a percent sign in a heading from being taken for a placeholder.
QStringList sceneTexts(const QList<ScreenplayEditor::AnalyticsScene> &scenes)
{
    QStringList texts;
    for (const ScreenplayEditor::AnalyticsScene &scene : scenes)
        texts.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(scene.sceneBlockId)
                         .arg(scene.page)
                         .arg(scene.pageLabel, scene.sceneNumber, scene.heading));
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, apart from init(), cleanup() and the _data slot, which
// feeds rows to the test of the same name. Q_OBJECT in a .cpp file needs the .moc include at the
// end.
class TestSceneLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unlockedScenesCarryPagesAndNoNumbers();
    void numberedHeadingsAreScenesEvenWithoutPrefix();
    void scenesWithoutDocument();

    void charactersInScene_data();
    void charactersInScene();
    void charactersInSceneReadsDualDialogueColumns();
    void unqualifiedHeadingDoesNotEndTheScene();

    void eighthsOfOneLineAndOfAFullPage();
    void lastSceneRunsToTheLastLaidOutBlock();
    void eighthsCannotBeMeasured();

private:
    // Rebuilt by init() before every test function and every data row, so scripts, ids and scene
    // numbers never carry over.
    std::unique_ptr<AnalyticsFixture> f;
};

void TestSceneLists::init()
{
    f = std::make_unique<AnalyticsFixture>();
}

void TestSceneLists::cleanup()
{
    f.reset();
}

void TestSceneLists::unlockedScenesCarryPagesAndNoNumbers()
{
    f->script.heading(QStringLiteral("PARK")).action(2);
    f->script.heading(QStringLiteral("INT. PARK - DAY")).action(2);
    // The heading is followed by a single action block, so it sits one id before the last. The
    // bare PARK heading above must not show up in the list.
    const int first = f->lastId() - 1;
    f->fillToPage(3);
    // The padding spaces must be gone from the listed heading.
    f->script.heading(QStringLiteral("  ") + heading(QStringLiteral("KITCHEN")) + QStringLiteral(" "));
    const int second = f->lastId();
    f->script.cue(QStringLiteral("BOB")).dialogue(1);
    f->load();
    // Checks the setup first: the page 3 expected below means nothing unless the padding really
    // pushed the heading there.
    QCOMPARE(f->pageOf(second), 3);

    const QStringList expected = {QStringLiteral("%1|1|1||INT. PARK - DAY").arg(first),
                                  QStringLiteral("%1|3|3||").arg(second) + heading(QStringLiteral("KITCHEN"))};
    QCOMPARE(sceneTexts(f->editor.analyticsScenes()), expected);
    // Never locked: the production list is the same list.
    QCOMPARE(sceneTexts(f->editor.productionAnalyticsScenes()), expected);
}

void TestSceneLists::numberedHeadingsAreScenesEvenWithoutPrefix()
{
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .action(1)
        .heading(QStringLiteral("LATER"))
        .action(1)
        .heading(QStringLiteral("MONTAGE"));
    f->load();
    // Blocks 1 and 3 are KITCHEN and LATER, which get numbers 1 and 2. MONTAGE, block 5, has
    // neither prefix nor number and stays out.
    f->document.productionData()->assignSceneNumbers({1, 3});
    QCOMPARE(sceneTexts(f->editor.analyticsScenes()),
             (QStringList{QStringLiteral("1|1|1|1|") + heading(QStringLiteral("KITCHEN")),
                          QStringLiteral("3|1|1|2|LATER")}));
}

void TestSceneLists::scenesWithoutDocument()
{
    ScreenplayEditor editor;
    ScriptFixture script;
    script.heading(heading(QStringLiteral("KITCHEN"))).cue(QStringLiteral("BOB")).dialogue(1);
    // Blocks go straight to the editor with no document behind it. Scenes and characters still
    // work from the blocks alone, while the production list is empty and the eighths are 0.
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    QCOMPARE(sceneTexts(editor.analyticsScenes()),
             QStringList{QStringLiteral("1|1|1||") + heading(QStringLiteral("KITCHEN"))});
    QVERIFY(editor.productionAnalyticsScenes().isEmpty());
    QCOMPARE(editor.charactersInScene(1), QStringList{QStringLiteral("BOB")});
    QCOMPARE(editor.productionScenePageEighths(1), 0);
}

void TestSceneLists::charactersInScene_data()
{
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("extensions go") << QStringList{"BOB", "BOB (V.O.)", "BOB (CONT'D)"}
                                   << QStringList{"BOB"};
    // Stripping has to repeat: removing just the last extension would leave "BOB (V.O.)" and "BOB
    // (CONT'D)" as two names.
    QTest::newRow("every extension goes")
        << QStringList{"BOB (V.O.) (CONT'D)", "BOB (CONT'D) (O.S.)"} << QStringList{"BOB"};
    QTest::newRow("case and other extensions stay")
        << QStringList{"BOB (cont'd)", "BOB (PRELAP)", "Bob"}
        << QStringList{"Bob", "BOB (cont'd)", "BOB (PRELAP)"};
    // "(O.S.)" is nothing but an extension, so it strips down to an empty name and is dropped like
    // the blank cue.
    QTest::newRow("sorted, empty cues dropped")
        << QStringList{"ZED", "  ", "(O.S.)", "ANNA"} << QStringList{"ANNA", "ZED"};
    QTest::newRow("no cues") << QStringList{} << QStringList{};
}

void TestSceneLists::charactersInScene()
{
    QFETCH(QStringList, cues);
    QFETCH(QStringList, names);
    f->script.heading(heading(QStringLiteral("KITCHEN")));
    for (const QString &cue : cues)
        f->script.cue(cue).dialogue(1);
    // CARL is in no expected row, so reading past the next scene heading would fail each of them.
    f->script.heading(heading(QStringLiteral("GARDEN"))).cue(QStringLiteral("CARL")).dialogue(1);
    f->load();
    // Rows with one, two or no names are compared in the order returned, which is how the ANNA,
    // ZED row checks sorting. A new row with three names would lose that check.
    QStringList found = f->editor.charactersInScene(1);
    // The order of names that differ only in letter case is the locale's.
    if (names.size() == 3)
        found.sort(Qt::CaseInsensitive);
    QCOMPARE(found, names);
    QVERIFY(f->editor.charactersInScene(999).isEmpty());
}

void TestSceneLists::charactersInSceneReadsDualDialogueColumns()
{
    f->script.heading(heading(QStringLiteral("KITCHEN"))).dual(QStringLiteral("CARL"), 1,
                                                              QStringLiteral("ANNA (O.S.)"), 1);
    f->load();
    QCOMPARE(f->editor.charactersInScene(1), (QStringList{"ANNA", "CARL"}));

    // A second cue further down a column is not read; a DualDialogue block
    // with no columns in the editor's table gives nothing.
    ScriptFixture script;
    script.heading(heading(QStringLiteral("KITCHEN")));
    QHash<int, DualDialogueData> columns;
    DualDialogueData data;
    data.left = {ScreenplayBlock(10, Character, QStringLiteral("ANNA")),
                 ScreenplayBlock(11, Dialogue, QStringLiteral("Hi.")),
                 ScreenplayBlock(12, Character, QStringLiteral("BOB")),
                 ScreenplayBlock(13, Dialogue, QStringLiteral("Hey."))};
    // The table is keyed by the id of the DualDialogue block, so block 20 finds its columns and
    // block 21 finds none.
    columns.insert(20, data);
    QList<ScreenplayBlock> blocks = script.blocks();
    blocks.append(ScreenplayBlock(20, DualDialogue));
    blocks.append(ScreenplayBlock(21, DualDialogue));
    f->editor.setScreenplayBlocks(blocks, columns);
    QCOMPARE(f->editor.charactersInScene(1), QStringList{"ANNA"});
}

void TestSceneLists::unqualifiedHeadingDoesNotEndTheScene()
{
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .heading(QStringLiteral("LATER"))
        .cue(QStringLiteral("ANNA"))
        .dialogue(1)
        .heading(heading(QStringLiteral("GARDEN")))
        .cue(QStringLiteral("CARL"))
        .dialogue(1);
    f->load();
    // Even a production scene number does not make the bare heading end it.
    f->document.productionData()->assignSceneNumbers({1, 4, 7});
    // LATER is block 4 and GARDEN block 7. Scene 1 runs through LATER up to GARDEN, so ANNA is
    // reported both for scene 1 and when block 4 is queried itself.
    QCOMPARE(f->editor.charactersInScene(1), (QStringList{"ANNA", "BOB"}));
    QCOMPARE(f->editor.charactersInScene(4), (QStringList{"ANNA"}));
    QCOMPARE(f->editor.charactersInScene(7), (QStringList{"CARL"}));
}

void TestSceneLists::eighthsOfOneLineAndOfAFullPage()
{
    const double printable = f->editor.screenplayLayout().printableHeight();
    f->script.heading(heading(QStringLiteral("HALL")));
    const int oneLine = f->lastId();
    f->script.heading(heading(QStringLiteral("KITCHEN")));
    const int fullPage = f->lastId();
    f->fillToPage(2);
    f->script.heading(heading(QStringLiteral("GARDEN"))).action(1);
    const int next = f->lastId() - 1;
    f->load();
    QCOMPARE(f->editor.productionScenePageEighths(oneLine), 1);
    // The kitchen scene runs from its heading to the top of page 2: as long
    // as the page less the hall scene.
    const double kitchenLength = f->firstItem(next)->y - f->firstItem(fullPage)->y;
    // Part of an eighth counts as a whole one, hence ceil. The small subtraction absorbs
    // floating-point noise: 8.0000000001 eighths must give 8, not 9.
    QCOMPARE(f->editor.productionScenePageEighths(fullPage),
             int(std::ceil(kitchenLength / printable * 8.0 - 1e-6)));
    // Item positions run on across pages instead of restarting, so the top of page 2 is one
    // printable height down. That is why subtracting two y values gives a scene's length.
    QCOMPARE(f->firstItem(next)->y, printable);

    // A scene that fills exactly one page measures 8.
    f->script = ScriptFixture();
    // The fresh script counts ids from 1 again, which makes this heading block 1 in the checks
    // below.
    f->script.heading(heading(QStringLiteral("KITCHEN")));
    f->fillToPage(2);
    f->script.heading(heading(QStringLiteral("GARDEN")));
    f->load();
    QCOMPARE(f->firstItem(1)->y, 0.0);
    QCOMPARE(f->editor.productionScenePageEighths(1), 8);
}

void TestSceneLists::lastSceneRunsToTheLastLaidOutBlock()
{
    const double printable = f->editor.screenplayLayout().printableHeight();
    f->script.heading(heading(QStringLiteral("HALL")))
        .action(3)
        .heading(heading(QStringLiteral("KITCHEN")));
    const int last = f->lastId();
    // The bare LATER heading belongs to the kitchen scene, so the length must include the 20 lines
    // of action after it.
    f->script.action(4).heading(QStringLiteral("LATER")).action(20);
    f->load();
    const LayoutItem &end = f->editor.layoutItems().last();
    const double length = end.y + end.height - f->firstItem(last)->y;
    QVERIFY(length < printable); // not to the end of its page
    QCOMPARE(f->editor.productionScenePageEighths(last),
             int(std::ceil(length / printable * 8.0 - 1e-6)));
    // A lower bound that does not depend on the formula repeated above.
    QVERIFY(f->editor.productionScenePageEighths(last) >= 3);
}

void TestSceneLists::eighthsCannotBeMeasured()
{
    f->script.heading(heading(QStringLiteral("HALL"))).action(3);
    f->load();
    QCOMPARE(f->editor.productionScenePageEighths(999), 0);
    QCOMPARE(f->editor.productionScenePageEighths(0), 0);
    QCOMPARE(f->editor.productionScenePageEighths(-1), 0);
    // A measurable scene gives at least 1, so the 0 returned for unknown ids cannot be mistaken
    // for a very short scene.
    QVERIFY(f->editor.productionScenePageEighths(1) >= 1);
}

QUILLANE_TEST_MAIN(TestSceneLists)
#include "tst_scenelists.moc"
