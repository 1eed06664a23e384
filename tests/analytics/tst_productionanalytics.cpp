/*
 * Checks scene lists, page lengths and character and location figures on two levels: from pages
 * put together by hand, and through an editor whose stored view is either filled in by the test or
 * rebuilt by the editor. Small helpers flatten the results into strings, so whole lists compare at
 * once and a failure shows the row that differs. Hand-made pages take their scene numbers from a
 * separate ProductionData, the editor tests from the document's own. Because many readers use the
 * view as last built, a test that wants a certain view sets or rebuilds it after locking and
 * before reading.
 */
#include "support/testmain.h"

#include "analyticsfixture.h"

#include "analytics/analyticsreports.h"
#include "analytics/scenelists.h"
#include "analytics/scriptstatistics.h"
#include "production/productiondata.h"

#include <memory>

// The statistics of a locked script read the pages of its latest-revisions
// view: each page with its own blocks, pagination, main-script page number
// and label. The pure builders are fed such pages directly; the editor's
// entry points read the editor's view.
namespace {

// The place and time separator of the headings; the bare headings in the tests leave it out on
// purpose.
const QString Dash = QStringLiteral(" \u2014 ");
// With 800 units to a page an eighth is 100 units, so the expected lengths can be read straight
// off the y values.
const double P = 800.0; // printable page height of the hand-made pages

// Gives a complete heading with prefix, place and time. Tests that need a heading without a prefix
// write the text themselves.
QString heading(const QString &location, const QString &time = QStringLiteral("DAY"))
{
    return QStringLiteral("INT. ") + location + Dash + time;
}

// A page of the latest-revisions view built by hand: blocks with made-up
// ids, each laid out at a given y with a given height.
struct PageBuilder
{
    AnalyticsScript::Page page;

    // The suffix goes into the label alone: PageBuilder(5, "A") has page number 5 and label "5A",
    // like a sub-page of main page 5.
    PageBuilder(int number, const QString &suffix = QString())
    {
        page.pageNumber = number;
        page.label = QString::number(number) + suffix;
    }
    // Adds one block with one layout item and returns the builder, so that a page reads as a chain
    // of calls. Tests that measure no lengths leave y at 0 for all blocks.
    PageBuilder &add(int id, ScreenplayBlockType type, const QString &text, double y = 0.0,
                     double height = 16.0)
    {
        LayoutItem item;
        // Taken before the block is appended, so it is the index the block is about to get: 0 for
        // the first block of the page.
        item.blockIndex = int(page.blocks.size());
        item.y = y;
        item.height = height;
        page.blocks.append(ScreenplayBlock(id, type, text));
        page.layoutItems.append(item);
        return *this;
    }
    // Lets a chain of add() calls stand directly in a list of pages; the list receives a copy.
    operator AnalyticsScript::Page() const { return page; }
};

// One row per scene: block id, main page, label, scene number, heading. A scene without a number
// leaves its field empty, which shows as two bars in a row.
QStringList sceneTexts(const QList<SceneLists::Scene> &scenes)
{
    QStringList texts;
    for (const SceneLists::Scene &scene : scenes)
        texts.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(scene.sceneBlockId)
                         .arg(scene.page)
                         .arg(scene.pageLabel, scene.sceneNumber, scene.heading));
    return texts;
}

// Same idea for the scenes of a location, with the speakers joined by commas in the order the
// statistics give them. A scene without speakers ends in a bare bar.
QStringList locationSceneTexts(const QList<ScriptStatistics::LocationScene> &scenes)
{
    QStringList texts;
    for (const ScriptStatistics::LocationScene &scene : scenes)
        texts.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(scene.sceneBlockId)
                         .arg(scene.page)
                         .arg(scene.pageLabel, scene.characters.join(QLatin1Char(','))));
    return texts;
}

// Rows for the scenes of one character, ending in the ids of that character's cues.
// "1|5|5|HALL|2,4" means scene 1 on page 5 in HALL with cues 2 and 4.
QStringList characterSceneTexts(const QList<ScriptStatistics::CharacterSceneUsage> &scenes)
{
    QStringList texts;
    for (const ScriptStatistics::CharacterSceneUsage &scene : scenes) {
        QStringList cues;
        for (int id : scene.cueBlockIds)
            cues.append(QString::number(id));
        texts.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(scene.sceneBlockId)
                         .arg(scene.page)
                         .arg(scene.pageLabel, scene.location, cues.join(QLatin1Char(','))));
    }
    return texts;
}

// Fills in nothing but the scene id, leaving page, label and cue list at their defaults; the
// context tests ask for a scene by its id.
ScriptStatistics::CharacterSceneUsage sceneUsage(int sceneBlockId)
{
    ScriptStatistics::CharacterSceneUsage usage;
    usage.sceneBlockId = sceneBlockId;
    return usage;
}

// An ordinary context becomes its cue text and block ids. A dual one becomes the id of the pair
// and the sizes of its two columns, so "dual" at the start of a row tells the two kinds apart.
QStringList contextTexts(const QList<ScriptStatistics::CharacterDialogueContext> &contexts)
{
    QStringList texts;
    for (const ScriptStatistics::CharacterDialogueContext &context : contexts) {
        QStringList blocks;
        for (const ScreenplayBlock &block : context.unitBlocks)
            blocks.append(QString::number(block.blockId()));
        texts.append(context.isDualDialogue
                         ? QStringLiteral("dual %1: %2/%3")
                               .arg(context.dualBlockId)
                               .arg(context.dualLeftBlocks.size())
                               .arg(context.dualRightBlocks.size())
                         : context.cueText + QStringLiteral(": ") + blocks.join(QLatin1Char(',')));
    }
    return texts;
}

} // namespace

class TestProductionAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The pure builders over hand-made pages.
    void scenesCarryTheMainPageAndTheirPagesLabel();
    void eighthsAcrossPages();
    void eighthsEndOnlyAtProductionScenes();
    void characterScenesRunAcrossRevisedPages();
    void productionLocationPassEndsScenesAtEveryHeading();
    void locationScenesAndNamesComeFromThePages();

    // The editor's entry points on a locked script.
    void readersSeeTheViewAsLastBuilt();
    void lockedEntryPointsMatchTheUnlockedScript();
    void lockedReadersReadTheViewNotTheLiveBlocks();
    void lockedTallDualDialogueCountsOnce();
    void revisionModeLabelsTheOpenRevisionsPages();
    void lockedRevisionsReplaceTheirPages();
    void productionJumpsOpenTheRevisionThatHoldsTheBlock();

private:
    // The latest-revisions view of a locked script without revisions: one
    // page per printed page of the main script, paginated alone. Fixtures
    // keep every block whole on one page, so no block needs cutting.
    void buildUnrevisedView();
    void lockWithAllScenesNumbered();
    // A script of 13 pages whose page 12 has a locked revision of two pages
    // whose second page has a locked revision of two pages of its own.
    void buildRevisedPageTwelve();
    // These three are set by buildRevisedPageTwelve() and mean nothing before it has run: the id
    // of the cue that opens the second revision, then the ids of both revisions.
    int m_revisedCue = -1;
    int m_firstRevision = 0;
    int m_secondRevision = 0;
    // Works on the document's ProductionData, not on the member "production". Numbers follow the
    // order of the list, and an empty list leaves the script without numbers.
    void numberScenes(const QList<int> &headingIds)
    {
        f->document.productionData()->assignSceneNumbers(headingIds);
    }

    // The editor and document of the running test.
    std::unique_ptr<AnalyticsFixture> f;
    // Scene numbers for the hand-made pages. It is kept apart from the document's own, so the pure
    // builders run without an editor.
    std::unique_ptr<ProductionData> production;
};

// Both objects are made anew for every test, so numbers, locks and revisions do not carry over.
void TestProductionAnalytics::init()
{
    f = std::make_unique<AnalyticsFixture>();
    production = std::make_unique<ProductionData>();
}

void TestProductionAnalytics::cleanup()
{
    production.reset();
    f.reset();
}

// Derives the view from the main layout, independently of the editor's own rebuild, so the two can
// be compared. Items are grouped by page, and the ordered map then yields the pages from first to
// last.
void TestProductionAnalytics::buildUnrevisedView()
{
    ScreenplayEditor &editor = f->editor;
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    QMap<int, QList<int>> pages; // page index -> block indices
    QSet<int> seen;
    for (const LayoutItem &item : editor.layoutItems()) {
        // A block can have several layout items and is listed once. If a later item falls on
        // another page the block was split, which this helper cannot represent, so the test fails
        // here.
        if (seen.contains(item.blockIndex)) {
            QVERIFY2(pages[item.page].contains(item.blockIndex), "a fixture block was split");
            continue;
        }
        seen.insert(item.blockIndex);
        pages[item.page].append(item.blockIndex);
    }
    editor.m_latestRevisionPageUnits.clear();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        ScreenplayEditor::LatestRevisionPageUnit unit;
        // Layout pages count from 0, page numbers from 1. The label suffix is left empty, as for
        // any printed page.
        unit.pageNumber = it.key() + 1;
        for (int index : it.value())
            unit.blocks.append(blocks.at(index));
        // A second editor lays out the blocks of this page alone. Its items therefore start at the
        // top of the page and their blockIndex counts within unit.blocks, as readers of the view
        // expect.
        ScreenplayEditor scratch;
        scratch.setScreenplayBlocks(unit.blocks, editor.dualDialogues());
        unit.layoutItems = scratch.layoutItems();
        editor.m_latestRevisionPageUnits.append(unit);
    }
}

// Numbers all headings in script order, so the third heading becomes scene 3, then locks. The view
// is filled last and replaces whatever the lock left in it.
void TestProductionAnalytics::lockWithAllScenesNumbered()
{
    QList<int> headings;
    for (const ScreenplayBlock &block : f->editor.screenplayBlocks()) {
        if (block.type() == SceneHeading)
            headings.append(block.blockId());
    }
    numberScenes(headings);
    f->document.setScriptLocked(true);
    buildUnrevisedView();
}

// ---- pure builders ----------------------------------------------------------

void TestProductionAnalytics::scenesCarryTheMainPageAndTheirPagesLabel()
{
    // The list numbers block 1 as scene 1, block 3 as 2 and block 4 as 3. Blocks 5 and 6 stay
    // without a number.
    production->assignSceneNumbers({1, 3, 4});
    const QList<AnalyticsScript::Page> pages = {
        PageBuilder(5).add(1, SceneHeading, heading(QStringLiteral("HALL"))).add(2, Action, QStringLiteral("Rain.")),
        PageBuilder(5, QStringLiteral("A"))
            .add(3, SceneHeading, QStringLiteral(" ") + heading(QStringLiteral("ROOM")))
            .add(4, SceneHeading, QStringLiteral("MONTAGE"))
            .add(5, SceneHeading, QStringLiteral("PARK")),
        PageBuilder(6).add(6, SceneHeading, heading(QStringLiteral("YARD")))};
    const AnalyticsScript script = AnalyticsScript::production(pages, {}, production.get());
    // A heading is listed if it has a prefix or a production number. MONTAGE has no prefix but a
    // number and stays, YARD has no number but a prefix and stays with an empty field, and PARK
    // has neither and is left out. The leading blank of the ROOM heading is gone.
    QCOMPARE(sceneTexts(SceneLists::scenes(script, {})),
             (QStringList{QStringLiteral("1|5|5|1|") + heading(QStringLiteral("HALL")),
                          QStringLiteral("3|5|5A|2|") + heading(QStringLiteral("ROOM")),
                          QStringLiteral("4|5|5A|3|MONTAGE"),
                          QStringLiteral("6|6|6||") + heading(QStringLiteral("YARD"))}));
}

void TestProductionAnalytics::eighthsAcrossPages()
{
    // Starts 3/4 down page 5, the next scene starts 1/4 down page 6:
    // ceil(((1 - 0.75) + 0.25) x 8) = 4.
    production->assignSceneNumbers({2, 5, 7});
    // Block 5 has to cross the empty page 7 to reach block 7. The last scene starts at 310 and
    // block 8 ends at 330 + 140 = 470, so it measures 160 units, 1.6 eighths, and counts as 2.
    QList<AnalyticsScript::Page> pages = {
        PageBuilder(5).add(1, Action, QStringLiteral("a"), 0, 500).add(2, SceneHeading,
                                                                       heading(QStringLiteral("HALL")), 600),
        PageBuilder(6).add(3, Action, QStringLiteral("b"), 0, 150).add(5, SceneHeading,
                                                                       heading(QStringLiteral("ROOM")), 200),
        PageBuilder(7), // a page that holds no laid-out block counts whole
        PageBuilder(8).add(6, Action, QStringLiteral("c"), 0, 100).add(7, SceneHeading,
                                                                       heading(QStringLiteral("YARD")), 310)
            .add(8, Action, QStringLiteral("d"), 330, 140)};
    AnalyticsScript script = AnalyticsScript::production(pages, {}, production.get());
    QCOMPARE(SceneLists::pageEighths(script, 2, P), 4);
    // From 200 on page 6 to 310 on page 8: 600 + 800 + 310 = 1710 -> 17.1 -> 18.
    QCOMPARE(SceneLists::pageEighths(script, 5, P), 18);
    // The last scene runs to the bottom of the last page's last block.
    QCOMPARE(SceneLists::pageEighths(script, 7, P), 2);

    // A last page without blocks counts one page height.
    pages.append(PageBuilder(9));
    // The script is built again so that it includes the new page. Page 8 is no longer the last one
    // and now counts down to its end instead of to the bottom of block 8, hence 800 - 310 = 490.
    script = AnalyticsScript::production(pages, {}, production.get());
    QCOMPARE(SceneLists::pageEighths(script, 7, P), 13); // 490 + 800 = 1290 -> 12.9
}

void TestProductionAnalytics::eighthsEndOnlyAtProductionScenes()
{
    // Blocks 2 and 3 stay unnumbered, one with a prefix and one without, to show that neither cuts
    // the scene above it short.
    production->assignSceneNumbers({1, 4});
    const QList<AnalyticsScript::Page> pages = {
        PageBuilder(1)
            .add(1, SceneHeading, heading(QStringLiteral("HALL")), 0)
            .add(2, SceneHeading, heading(QStringLiteral("UNNUMBERED")), 100)
            .add(3, SceneHeading, QStringLiteral("LATER"), 200)
            .add(4, SceneHeading, heading(QStringLiteral("ROOM")), 400)};
    const AnalyticsScript script = AnalyticsScript::production(pages, {}, production.get());
    // The scene runs from 0 to 400, the next numbered heading, which makes 4 eighths. Ending at
    // block 2 would give 1.
    QCOMPARE(SceneLists::pageEighths(script, 1, P), 4);
    QCOMPARE(SceneLists::pageEighths(script, 2, P), 0); // no production scene
    // Nothing follows the heading, so the scene is its 16 units high: 0.16 of an eighth, rounded
    // up to 1.
    QCOMPARE(SceneLists::pageEighths(script, 4, P), 1);
    // A page height of zero gives 0 rather than a division by zero.
    QCOMPARE(SceneLists::pageEighths(script, 1, 0.0), 0);
}

// None of these scenes has a production number, which character statistics do without. BOB's scene
// in HALL goes on from page 5 to the top of 5A, until the next heading ends it.
void TestProductionAnalytics::characterScenesRunAcrossRevisedPages()
{
    const QList<AnalyticsScript::Page> pages = {
        PageBuilder(5)
            .add(1, SceneHeading, heading(QStringLiteral("HALL")))
            .add(2, Character, QStringLiteral("BOB"))
            .add(3, Dialogue, QStringLiteral("One.")),
        PageBuilder(5, QStringLiteral("A"))
            .add(4, Character, QStringLiteral("BOB (CONT'D)"))
            .add(5, Dialogue, QStringLiteral("Two."))
            .add(6, SceneHeading, heading(QStringLiteral("ROOM")))
            .add(7, Character, QStringLiteral("BOB"))
            .add(8, Character, QStringLiteral("ANNA"))};
    const ScriptStatistics statistics(AnalyticsScript::production(pages, {}, production.get()));
    const ScriptStatistics::CharacterStatistics bob = statistics.characterStatistics(QStringLiteral("BOB"));
    // Cues 2, 4 and 7. The last one counts although no dialogue follows it, and "(CONT'D)" does
    // not make a second character.
    QCOMPARE(bob.dialogueUnitCount, 3);
    // Cue 4 stands on 5A, yet its scene keeps the page and label of its heading. The ROOM scene
    // starts on 5A and carries that label.
    QCOMPARE(characterSceneTexts(bob.scenes),
             (QStringList{"1|5|5|HALL|2,4", "6|5|5A|ROOM|7"}));
    // Location pages hold main page numbers, so a scene on 5A is found under 5.
    QCOMPARE(bob.locationPages.value(QStringLiteral("ROOM")), QList<int>{5});
    QCOMPARE(usageTexts(bob.sharedScenes), QStringList{"ANNA=1"});
    QCOMPARE(statistics.characterNames(), (QStringList{"ANNA", "BOB"}));
}

void TestProductionAnalytics::productionLocationPassEndsScenesAtEveryHeading()
{
    // Block 3 is a bare heading with neither prefix nor number. It ends the scene of block 1
    // without opening one of its own, so ANNA after it is counted in no scene.
    const QList<AnalyticsScript::Page> pages = {
        PageBuilder(1)
            .add(1, SceneHeading, heading(QStringLiteral("KITCHEN")))
            .add(2, Character, QStringLiteral("BOB")),
        PageBuilder(2)
            .add(3, SceneHeading, QStringLiteral("KITCHEN"))
            .add(4, Character, QStringLiteral("ANNA"))
            .add(5, SceneHeading, heading(QStringLiteral("KITCHEN"), QStringLiteral("NIGHT")))
            .add(6, Character, QStringLiteral("CARL"))};
    const AnalyticsScript locked = AnalyticsScript::production(pages, {}, production.get());
    const ScriptStatistics::LocationStatistics kitchen =
        ScriptStatistics(locked).locationStatistics(QStringLiteral("KITCHEN"));
    // Blocks 1 and 5, one by day and one by night; the bare heading is not a third.
    QCOMPARE(kitchen.sceneCount, 2);
    QCOMPARE(kitchen.dayCount, 1);
    QCOMPARE(kitchen.nightCount, 1);
    QCOMPARE(usageTexts(kitchen.characters), (QStringList{"BOB=1", "CARL=1"}));

    // The live pass over the same blocks lets the bare heading go on with
    // the scene above it.
    const AnalyticsScript live = AnalyticsScript::live(locked.joinedBlocks(), {}, {}, production.get());
    QCOMPARE(usageTexts(ScriptStatistics(live).locationStatistics(QStringLiteral("KITCHEN")).characters),
             (QStringList{"ANNA=1", "BOB=1", "CARL=1"}));
}

void TestProductionAnalytics::locationScenesAndNamesComeFromThePages()
{
    // The first kitchen scene starts on page 3 and takes in BOB from the top of 3A. CARL, ANNA and
    // BOB speak in that order but are expected sorted by name.
    const QList<AnalyticsScript::Page> pages = {
        PageBuilder(3)
            .add(1, SceneHeading, heading(QStringLiteral("KITCHEN")))
            .add(2, Character, QStringLiteral("CARL"))
            .add(3, Character, QStringLiteral("ANNA (V.O.)")),
        PageBuilder(3, QStringLiteral("A"))
            .add(4, Character, QStringLiteral("BOB"))
            .add(5, SceneHeading, QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
            .add(6, SceneHeading, heading(QStringLiteral("apple")))
            .add(7, SceneHeading, heading(QStringLiteral("KITCHEN")))};
    const ScriptStatistics statistics(AnalyticsScript::production(pages, {}, production.get()));
    QCOMPARE(locationSceneTexts(statistics.locationScenes(QStringLiteral("KITCHEN"))),
             (QStringList{"1|3|3|ANNA,BOB,CARL", "7|3|3A|"}));
    // Sorting ignores case, as "apple" comes before "KITCHEN" although capitals have the lower
    // character codes. KITCHEN is listed once for its two scenes, and the I/E. heading adds no
    // name.
    QCOMPARE(statistics.locationNames(), (QStringList{"apple", "KITCHEN"}));
}

// ---- the editor's entry points ----------------------------------------------

void TestProductionAnalytics::readersSeeTheViewAsLastBuilt()
{
    f->script.heading(heading(QStringLiteral("KITCHEN"))).cue(QStringLiteral("BOB")).dialogue(1);
    f->load();
    numberScenes({1});
    f->document.setScriptLocked(true);
    // Emptied after the lock to set up a locked script whose view has not been built, whatever the
    // lock itself did to it.
    f->editor.m_latestRevisionPageUnits.clear();

    // Not built since the lock: the readers that do not rebuild find nothing.
    QVERIFY(f->editor.productionCharacterNames().isEmpty());
    QCOMPARE(f->editor.buildProductionCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 0);
    QVERIFY(f->editor.productionLocationNames().isEmpty());
    QCOMPARE(f->editor.buildProductionLocationStatistics(QStringLiteral("KITCHEN")).sceneCount, 0);
    QVERIFY(f->editor.locationScenes(QStringLiteral("KITCHEN")).isEmpty());
    QVERIFY(f->editor.charactersInScene(1).isEmpty());
    // The plain forms still read the live blocks.
    QCOMPARE(f->editor.buildCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 1);
    QCOMPARE(f->editor.buildLocationStatistics(QStringLiteral("KITCHEN")).sceneCount, 1);

    // The scene list rebuilds the view; then the others read it.
    QCOMPARE(f->editor.productionAnalyticsScenes().size(), 1);
    QCOMPARE(f->editor.productionCharacterNames(), QStringList{"BOB"});
    QCOMPARE(f->editor.charactersInScene(1), QStringList{"BOB"});

    // Unlocked, the view is not read at all.
    f->document.setScriptLocked(false);
    f->editor.m_latestRevisionPageUnits.clear();
    // With the lock gone the names come from the live blocks, so an empty view does no harm.
    QCOMPARE(f->editor.productionCharacterNames(), QStringList{"BOB"});
    QVERIFY(f->editor.latestRevisionScreenplayBlocks().isEmpty());
    // Rebuilding an unlocked script leaves the view empty: it has no latest revisions to show.
    f->editor.rebuildLatestRevisionPageUnits();
    QVERIFY(f->editor.m_latestRevisionPageUnits.isEmpty());
}

void TestProductionAnalytics::lockedEntryPointsMatchTheUnlockedScript()
{
    // Locked without any revision, the latest revisions are the printed
    // pages: every statistic equals that of the unlocked script, page
    // measures across page breaks included.
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(2)
        .cue(QStringLiteral("ANNA"))
        .dialogue(1);
    f->fillToPage(2);
    f->script.heading(heading(QStringLiteral("GARDEN"), QStringLiteral("NIGHT")))
        .dual(QStringLiteral("BOB (V.O.)"), 1, QStringLiteral("CARL"), 1)
        .action(3);
    f->fillToPage(3);
    f->script.heading(heading(QStringLiteral("KITCHEN"), QStringLiteral("LATER")))
        .cue(QStringLiteral("ANNA"))
        .dialogue(1)
        .action(2);
    f->load();

    ScreenplayEditor &editor = f->editor;
    // Collects the figures as texts and plain lists, so the unlocked and the locked run can be
    // compared field by field.
    struct Figures
    {
        QStringList scenes;
        QString characterReport;
        QString locationReport;
        QList<int> eighths;
        QStringList characters;
        QStringList kitchenScenes;
        QStringList contexts;
        QStringList bobScenes;
    };
    // Runs the same calls in both states. The scene list comes first because it rebuilds the view
    // of a locked script, and the preparation calls stand before the readers that need them.
    auto figures = [&]() {
        Figures result;
        const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.productionAnalyticsScenes();
        for (const ScreenplayEditor::AnalyticsScene &scene : scenes) {
            result.scenes.append(QStringLiteral("%1|%2|%3|%4")
                                     .arg(scene.sceneBlockId)
                                     .arg(scene.page)
                                     .arg(scene.pageLabel, scene.sceneNumber));
            result.eighths.append(editor.productionScenePageEighths(scene.sceneBlockId));
            result.characters.append(editor.charactersInScene(scene.sceneBlockId).join(QLatin1Char(',')));
        }
        result.characterReport = editor.buildCharacterAnalyticsReport();
        result.locationReport = editor.buildLocationAnalyticsReport(true);
        editor.prepareProductionLocationAnalytics();
        result.kitchenScenes = locationSceneTexts(editor.locationScenes(QStringLiteral("KITCHEN")));
        // Index 1 is the GARDEN scene with the dual dialogue. value() returns an empty scene if it
        // is missing, so the test fails in a comparison instead of crashing.
        result.contexts = contextTexts(
            editor.buildProductionCharacterDialogueContexts(sceneUsage(scenes.value(1).sceneBlockId)));
        editor.prepareProductionCharacterAnalytics();
        result.bobScenes = characterSceneTexts(
            editor.buildProductionCharacterStatistics(QStringLiteral("BOB")).scenes);
        return result;
    };

    // Takes away all scene numbers for the unlocked run, so its number fields are empty. The
    // comparison further down depends on that.
    numberScenes({});
    const Figures unlocked = figures();
    lockWithAllScenesNumbered();
    // Copied before figures() runs, since the scene list in it rebuilds the view and would
    // overwrite the one made by hand.
    const QList<ScreenplayEditor::LatestRevisionPageUnit> expectedView = editor.m_latestRevisionPageUnits;
    const Figures locked = figures();

    // The editor's own view of the locked script: its printed pages.
    editor.rebuildLatestRevisionPageUnits();
    // The sizes are compared first, which keeps the at() calls in the loop within range.
    QCOMPARE(editor.m_latestRevisionPageUnits.size(), expectedView.size());
    for (int u = 0; u < expectedView.size(); ++u) {
        const ScreenplayEditor::LatestRevisionPageUnit &unit = editor.m_latestRevisionPageUnits.at(u);
        QCOMPARE(unit.pageNumber, expectedView.at(u).pageNumber);
        QCOMPARE(unit.labelSuffix, QString());
        QCOMPARE(unit.blocks.size(), expectedView.at(u).blocks.size());
        for (int b = 0; b < unit.blocks.size(); ++b)
            QCOMPARE(unit.blocks.at(b).blockId(), expectedView.at(u).blocks.at(b).blockId());
        QCOMPARE(unit.layoutItems.size(), expectedView.at(u).layoutItems.size());
        // The last item's y agrees only if both views paginated the page on its own, from the top.
        QCOMPARE(unit.layoutItems.last().y, expectedView.at(u).layoutItems.last().y);
    }

    QCOMPARE(locked.scenes.size(), 3);
    QCOMPARE(locked.scenes.at(2), QStringLiteral("%1|3|3|3").arg(editor.analyticsScenes().at(2).sceneBlockId));
    // The scene numbers are the one difference expected. Keeping three fields and a closing bar
    // turns "id|3|3|3" into "id|3|3|", the form of the unlocked rows.
    QStringList unnumbered = locked.scenes;
    for (QString &scene : unnumbered)
        scene = scene.section(QLatin1Char('|'), 0, 2) + QLatin1Char('|');
    QCOMPARE(unnumbered, unlocked.scenes);
    QCOMPARE(locked.eighths, unlocked.eighths);
    // The first scene nearly fills its page. This guards against lengths that agree merely because
    // both are tiny.
    QVERIFY(locked.eighths.at(0) >= 7);
    QCOMPARE(locked.characters, unlocked.characters);
    // Both speakers of the dual dialogue are found, and BOB without his "(V.O.)".
    QCOMPARE(locked.characters.at(1), QStringLiteral("BOB,CARL"));
    QCOMPARE(locked.characterReport, unlocked.characterReport);
    QCOMPARE(locked.locationReport, unlocked.locationReport);
    QCOMPARE(locked.kitchenScenes, unlocked.kitchenScenes);
    // Two equal but empty lists would pass the comparison above; this line rules that out.
    QCOMPARE(locked.kitchenScenes.size(), 2);
    QCOMPARE(locked.contexts, unlocked.contexts);
    QVERIFY(locked.contexts.first().startsWith(QStringLiteral("dual ")));
    QCOMPARE(locked.bobScenes, unlocked.bobScenes);
}

// A dual dialogue taller than a page stands on every page it reaches in the
// latest-revisions view; its speakers and its dialogue context still count
// once, as in the unlocked script.
void TestProductionAnalytics::lockedTallDualDialogueCountsOnce()
{
    // Eighty lines a side cannot fit on one page, so the pair has to be spread over several pages
    // of the view. The second scene lets ANN speak once more outside the pair.
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .action(20)
        .dual(QStringLiteral("ANN"), 80, QStringLiteral("BEN"), 80)
        .action(2)
        .heading(heading(QStringLiteral("GARDEN")))
        .cue(QStringLiteral("ANN"))
        .dialogue(1);
    f->load();
    ScreenplayEditor &editor = f->editor;
    const int sceneId = editor.screenplayBlocks().first().blockId();
    // Three texts in a fixed order: the character report, the dialogue contexts of the first scene
    // and ANN's scenes. The comparisons below pick them by index.
    auto figures = [&]() {
        editor.prepareProductionCharacterAnalytics();
        return QStringList{editor.buildCharacterAnalyticsReport(),
                           contextTexts(editor.buildProductionCharacterDialogueContexts(sceneUsage(sceneId)))
                               .join(QLatin1Char(';')),
                           characterSceneTexts(editor.buildProductionCharacterStatistics(QStringLiteral("ANN")).scenes)
                               .join(QLatin1Char(';'))};
    };
    numberScenes({});
    const QStringList unlocked = figures();
    QVERIFY(unlocked.at(1).startsWith(QStringLiteral("dual ")));

    // The headings are numbered here and the view is rebuilt by the editor, because
    // lockWithAllScenesNumbered() would fail on a block that is split between pages.
    QList<int> headings;
    for (const ScreenplayBlock &block : editor.screenplayBlocks()) {
        if (block.type() == SceneHeading)
            headings.append(block.blockId());
    }
    numberScenes(headings);
    f->document.setScriptLocked(true);
    editor.rebuildLatestRevisionPageUnits();
    // Counts the pages' entries for the pair. With fewer than two, the test would not show that a
    // repeated block is counted once.
    int pagesWithThePair = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : std::as_const(editor.m_latestRevisionPageUnits)) {
        pagesWithThePair += std::count_if(unit.blocks.cbegin(), unit.blocks.cend(), [](const ScreenplayBlock &b) {
            return b.type() == DualDialogue;
        });
    }
    QVERIFY2(pagesWithThePair >= 2, "the pair reaches more than one page");
    const QStringList locked = figures();
    QCOMPARE(locked.at(0), unlocked.at(0));
    QCOMPARE(locked.at(1), unlocked.at(1));
    // For ANN's scenes the first scene's id and the number of separators are compared, so the same
    // number of scenes is required, but not the same cue ids.
    QCOMPARE(locked.at(2).section(QLatin1Char('|'), 0, 0), unlocked.at(2).section(QLatin1Char('|'), 0, 0));
    QCOMPARE(locked.at(2).count(QLatin1Char(';')), unlocked.at(2).count(QLatin1Char(';')));
}

void TestProductionAnalytics::lockedReadersReadTheViewNotTheLiveBlocks()
{
    // A revised first page stands in the view: the readers that take the
    // view as last built see it, the plain forms the live blocks.
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .heading(heading(QStringLiteral("GARDEN")))
        .cue(QStringLiteral("ANNA"))
        .dialogue(1);
    f->load();
    lockWithAllScenesNumbered();
    // A copy of the first page is changed and put back as the whole view. The script's live blocks
    // stay as they were, which lets the test tell the two sources apart.
    ScreenplayEditor::LatestRevisionPageUnit revised = f->editor.m_latestRevisionPageUnits.first();
    revised.labelSuffix = QStringLiteral("A");
    // Drops the kitchen heading, BOB's cue and his speech. Blocks 4 to 6 remain, so index 1 is
    // ANNA's cue, which becomes CARL's.
    revised.blocks.remove(0, 3);
    revised.blocks[1].setText(QStringLiteral("CARL"));
    ScreenplayEditor scratch;
    scratch.setScreenplayBlocks(revised.blocks);
    // The layout has to be made again: the old items still index six blocks where three are left.
    revised.layoutItems = scratch.layoutItems();
    f->editor.m_latestRevisionPageUnits = {revised};

    QCOMPARE(f->editor.productionCharacterNames(), QStringList{"CARL"});
    QCOMPARE(f->editor.buildProductionCharacterStatistics(QStringLiteral("CARL")).scenes.first().pageLabel,
             QStringLiteral("1A"));
    QCOMPARE(f->editor.buildProductionCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 0);
    // The plain form reads the live blocks, where BOB still has his speech.
    QCOMPARE(f->editor.buildCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 1);
    QCOMPARE(f->editor.productionLocationNames(), QStringList{"GARDEN"});
    QCOMPARE(locationSceneTexts(f->editor.locationScenes(QStringLiteral("GARDEN"))),
             QStringList{"4|1|1A|CARL"});
    QCOMPARE(f->editor.buildLocationStatistics(QStringLiteral("KITCHEN")).sceneCount, 1);
    QCOMPARE(f->editor.charactersInScene(4), QStringList{"CARL"});
}

void TestProductionAnalytics::revisionModeLabelsTheOpenRevisionsPages()
{
    // In revision mode the live blocks are the open revision's: its pages
    // are labelled as sub-pages of the revised main page.
    f->script.heading(heading(QStringLiteral("KITCHEN"))).action(2);
    f->fillToPage(2);
    f->script.heading(heading(QStringLiteral("GARDEN")));
    const int second = f->lastId();
    f->load();
    // The mode and the page number are set directly, without opening a revision, since the labels
    // are all that is tested here.
    f->editor.m_revisionMode = true;
    f->editor.m_revisionViewPageNumber = 12;
    // The page field keeps the position in the live blocks, 1 and 2, while the label starts at the
    // revised page: the first page is 12, the second 12A.
    QCOMPARE(sceneTexts(f->editor.analyticsScenes()),
             (QStringList{QStringLiteral("1|1|12||") + heading(QStringLiteral("KITCHEN")),
                          QStringLiteral("%1|2|12A||").arg(second) + heading(QStringLiteral("GARDEN"))}));
    // Set back by hand as well, since no revision was opened that could be closed.
    f->editor.m_revisionMode = false;
}

// Ends with both revisions locked but does not rebuild the view; the caller does that when it
// needs to read it. The main script gives every page a room of its own, so a scene can be told by
// its location.
void TestProductionAnalytics::buildRevisedPageTwelve()
{
    for (int page = 1; page <= 13; ++page) {
        f->fillToPage(page);
        f->script.heading(heading(QStringLiteral("ROOM %1").arg(page))).cue(QStringLiteral("BOB")).dialogue(1);
    }
    f->load();
    lockWithAllScenesNumbered();

    // Revision blocks have ids of their own, past the script's.
    auto revisionPages = [](int firstId, const QString &speaker) {
        QList<ScreenplayBlock> blocks;
        int id = firstId;
        blocks.append(ScreenplayBlock(id++, Character, speaker));
        blocks.append(ScreenplayBlock(id++, Dialogue, QStringLiteral("Revised.")));
        for (int line = 0; line < 35; ++line)
            blocks.append(ScreenplayBlock(id++, Action, QStringLiteral("Line %1.").arg(line)));
        return blocks;
    };
    ScreenplayRevision *first = f->document.createRevision(12, revisionPages(5000, QStringLiteral("ZED")), 0);
    m_firstRevision = first->id;
    QVERIFY(f->document.lockRevision(m_firstRevision));
    ScreenplayRevision *second =
        f->document.createRevision(12, revisionPages(6000, QStringLiteral("YVES")), m_firstRevision);
    // Set before the lock: this revision replaces 12A, the second page of the first one, and
    // leaves the first page in place.
    second->pageSuffix = QStringLiteral("A");
    m_secondRevision = second->id;
    QVERIFY(f->document.lockRevision(m_secondRevision));
    // The first id passed for the second revision, which is the cue of YVES.
    m_revisedCue = 6000;
}

void TestProductionAnalytics::lockedRevisionsReplaceTheirPages()
{
    buildRevisedPageTwelve();
    ScreenplayEditor &editor = f->editor;
    editor.rebuildLatestRevisionPageUnits();
    QStringList units;
    // A row is page number, suffix and the id of the revision that supplies the page, with 0 for a
    // page of the main script.
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : std::as_const(editor.m_latestRevisionPageUnits))
        units.append(QStringLiteral("%1%2:%3").arg(unit.pageNumber).arg(unit.labelSuffix).arg(unit.revisionId));
    const QString r1 = QString::number(m_firstRevision);
    const QString r2 = QString::number(m_secondRevision);
    // The first revision still supplies page 12. Its second page has given way to the two pages of
    // the second revision, and page 13 follows unchanged.
    QCOMPARE(units.mid(10), (QStringList{"11:0", "12:" + r1, "12A:" + r2, "12AA:" + r2, "13:0"}));

    // A custom page number of a sub-page labels that page.
    for (ScreenplayRevision &revision : f->document.revisions()) {
        // Key 1 is the revision's second page, counted from 0. The loop runs over references, so
        // the document's own revision is changed.
        if (revision.id == m_secondRevision)
            revision.customPageSuffixes.insert(1, QStringLiteral("B-bis"));
    }
    editor.rebuildLatestRevisionPageUnits();
    // Eleven pages before page 12, then 12 and 12A, put the renamed page at index 13. The custom
    // suffix takes the place of "AA".
    QCOMPARE(editor.m_latestRevisionPageUnits.at(13).labelSuffix, QStringLiteral("B-bis"));

    // The statistics read the revised pages, which go on with the scene of
    // page 11; the live blocks know nothing of them.
    QVERIFY(editor.buildCharacterAnalyticsReport().contains(QStringLiteral("\nZED\n")));
    const ScreenplayEditor::CharacterStatistics yves =
        editor.buildProductionCharacterStatistics(QStringLiteral("YVES"));
    // One speech in one scene, although the revision fills two pages.
    QCOMPARE(yves.dialogueUnitCount, 1);
    QCOMPARE(yves.scenes.size(), 1);
    // The revision pages have no heading, so YVES speaks in the scene that began on page 11, and
    // the scene keeps that page's label.
    QCOMPARE(yves.scenes.first().location, QStringLiteral("ROOM 11"));
    QCOMPARE(yves.scenes.first().pageLabel, QStringLiteral("11"));
    QCOMPARE(editor.buildCharacterStatistics(QStringLiteral("YVES")).dialogueUnitCount, 0);
    // Page 12's own scene is replaced: its heading is not in the view.
    const QList<ScreenplayEditor::AnalyticsScene> scenes = editor.productionAnalyticsScenes();
    // Thirteen scenes less that of page 12, whose heading both revisions leave out.
    QCOMPARE(scenes.size(), 12);
    QCOMPARE(scenes.last().pageLabel, QStringLiteral("13"));
}

void TestProductionAnalytics::productionJumpsOpenTheRevisionThatHoldsTheBlock()
{
    buildRevisedPageTwelve();
    ScreenplayEditor &editor = f->editor;
    // Jumping to a cue inside a revision opens that revision and puts the cursor on the block
    // after the cue, the speech with id 6001.
    QVERIFY(editor.goToProductionCharacterDialogue(m_revisedCue));
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), m_secondRevision);
    QCOMPARE(editor.screenplayBlocks().at(editor.cursorBlock()).blockId(), m_revisedCue + 1);

    // A block of a main page leaves revision mode.
    const int mainHeading = editor.originalLockedScreenplayBlocks().first().blockId();
    QVERIFY(editor.goToProductionBlockId(mainHeading));
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.cursorBlock(), 0);

    // A block that the view does not hold: page 12's replaced heading.
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    int replaced = -1;
    for (const ScreenplayBlock &block : blocks) {
        if (block.text() == heading(QStringLiteral("ROOM 12")))
            replaced = block.blockId();
    }
    // Makes sure the heading was found. With -1 the jump would be refused for the wrong reason.
    QVERIFY(replaced > 0);
    QVERIFY(!editor.goToProductionBlockId(replaced));
    // An id of 0 is refused in the same way.
    QVERIFY(!editor.goToProductionBlockId(0));
}

QUILLANE_TEST_MAIN(TestProductionAnalytics)
#include "tst_productionanalytics.moc"
