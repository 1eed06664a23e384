/*
 * Checks the figures the editor derives from a script: cues, scenes, partners and pages of a
 * character, scenes and times of day of a location, the name lists, and the jump from a cue to its
 * dialogue. A small builder numbers blocks from 1, so block ids can be found by counting, and
 * load() passes its blocks and dual dialogue table to a fresh editor. Where a scene ends depends
 * on the query. The statistics and dialogue contexts run on through a bare heading such as LATER,
 * whereas a location's list of scenes stops there.
 */
#include "support/testmain.h"

#include "model/screenplayeditor.h"

#include <QSignalSpy>

#include <memory>

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

// A script written line by line: "H:" heading, "C:" cue, "D:" dialogue,
// "A:" action, "2:LEFT|RIGHT" a dual dialogue with those two cues.
struct Script
{
    QList<ScreenplayBlock> blocks;
    // Keyed by the id of the DualDialogue block. That block has no text of its own; the two
    // columns are found through this table.
    QHash<int, DualDialogueData> dual;
    // The next free id, so nextId - 1 is the block added last. Ids run one ahead of list indexes
    // until a dual dialogue uses up ids for its columns.
    int nextId = 1;

    Script &add(ScreenplayBlockType type, const QString &text)
    {
        blocks.append(ScreenplayBlock(nextId++, type, text));
        return *this;
    }
    Script &heading(const QString &text) { return add(SceneHeading, text); }
    // Adds two blocks and so uses two ids. After a heading with id 1, the first cue is 2, its
    // dialogue 3 and the next cue 4. Tests that need a cue without dialogue call add(Character,
    // ...) instead.
    Script &cue(const QString &name)
    {
        add(Character, name);
        return add(Dialogue, QStringLiteral("Words."));
    }
    Script &action(const QString &text = QStringLiteral("Rain.")) { return add(Action, text); }
    Script &dualDialogue(const QString &left, const QString &right,
                         const QString &secondLeftCue = QString())
    {
        DualDialogueData data;
        // Braced lists are evaluated from left to right, so the cue reliably gets a lower id than
        // its dialogue.
        data.left = {ScreenplayBlock(nextId++, Character, left),
                     ScreenplayBlock(nextId++, Dialogue, QStringLiteral("Hi."))};
        // Puts a second speaker into the left column, for the tests that only the first cue of a
        // column is read.
        if (!secondLeftCue.isEmpty()) {
            data.left.append(ScreenplayBlock(nextId++, Character, secondLeftCue));
            data.left.append(ScreenplayBlock(nextId++, Dialogue, QStringLiteral("Again.")));
        }
        data.right = {ScreenplayBlock(nextId++, Character, right),
                      ScreenplayBlock(nextId++, Dialogue, QStringLiteral("Hello."))};
        // The columns are numbered before the block that owns them. Right after heading 1, the
        // left column gets 2 and 3, the right one 4 and 5, and the block itself 6; with a second
        // left cue the block gets 8.
        const int id = nextId++;
        dual.insert(id, data);
        blocks.append(ScreenplayBlock(id, DualDialogue));
        return *this;
    }
};

// Turns each usage into text such as ANNA=3, so that one comparison covers names, counts and
// order, and a failure prints something readable.
QStringList usageTexts(const QList<ScreenplayEditor::CharacterUsage> &usages)
{
    QStringList texts;
    for (const ScreenplayEditor::CharacterUsage &usage : usages)
        texts.append(usage.name + QLatin1Char('=') + QString::number(usage.count));
    return texts;
}

} // namespace

class TestScriptStatistics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cueNames_data();
    void cueNames();

    void unitsScenesAndLocations();
    void extensionsCountForTheBareName();
    void dualDialogueReadsFirstCueOfEachColumn();
    void headingsWithoutLocationCountOnlyUnits();
    void unqualifiedHeadingDoesNotEndAScene();
    void pagesComeFromTheLayout();
    void sharedScenesNeverHoldTheCharacter();

    void timeBuckets_data();
    void timeBuckets();
    void locationSpeakersCountOncePerScene();
    void locationIgnoresDualDialogueAndEarlyCues();
    void unknownLocationAndEmptyScript();

    void characterAndLocationNames();
    void locationScenesInScriptOrder();
    void dialogueContextsOfAScene();
    void goToCharacterDialogue_data();
    void goToCharacterDialogue();

private:
    void load(const Script &script);

    std::unique_ptr<ScreenplayEditor> m_editor;
};

// Each test function and data row gets an empty editor. No document is attached to it, and the
// statistics work without one.
void TestScriptStatistics::init()
{
    m_editor = std::make_unique<ScreenplayEditor>();
}

void TestScriptStatistics::cleanup()
{
    m_editor.reset();
}

void TestScriptStatistics::load(const Script &script)
{
    // Blocks and table go in together because a DualDialogue block finds its columns by id. A
    // second call replaces the script loaded before.
    m_editor->setScreenplayBlocks(script.blocks, script.dual);
}

void TestScriptStatistics::cueNames_data()
{
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("name");
    QTest::newRow("bare") << QStringLiteral("  BOB ") << QStringLiteral("BOB");
    QTest::newRow("voice over") << QStringLiteral("BOB (V.O.)") << QStringLiteral("BOB");
    QTest::newRow("off screen, no blank") << QStringLiteral("BOB(O.S.)") << QStringLiteral("BOB");
    QTest::newRow("continued") << QStringLiteral("BOB (CONT'D) ") << QStringLiteral("BOB");
    // Stripping works from the end and repeats, so (CONT'D) goes first and then (V.O.), along with
    // the blanks between them.
    QTest::newRow("every extension goes") << QStringLiteral("BOB (V.O.) (CONT'D)") << QStringLiteral("BOB");
    QTest::newRow("in any order") << QStringLiteral("BOB (CONT'D) (O.S.)") << QStringLiteral("BOB");
    QTest::newRow("three, packed") << QStringLiteral(" BOB(O.C.)(V.O.)  (CONT'D) ") << QStringLiteral("BOB");
    // (PRELAP) is not among the extensions that are stripped. The work stops there, and anything
    // before it would stay as well.
    QTest::newRow("up to another extension") << QStringLiteral("BOB (PRELAP) (CONT'D)")
                                             << QStringLiteral("BOB (PRELAP)");
    // The trailing (CONT'D) goes, but JR then ends the name, so the (V.O.) before it is left
    // alone.
    QTest::newRow("inside the name stays") << QStringLiteral("BOB (V.O.) JR (CONT'D)")
                                           << QStringLiteral("BOB (V.O.) JR");
    // Extensions are matched with case, so this spelling makes a speaker of its own in the counts
    // further down.
    QTest::newRow("lower case stays") << QStringLiteral("BOB (cont'd)")
                                      << QStringLiteral("BOB (cont'd)");
    QTest::newRow("other extension stays") << QStringLiteral("BOB (PRELAP)")
                                           << QStringLiteral("BOB (PRELAP)");
    // A cue made of nothing but an extension gives an empty name.
    QTest::newRow("nothing left") << QStringLiteral(" (O.C.) ") << QString();
}

void TestScriptStatistics::cueNames()
{
    QFETCH(QString, cue);
    QFETCH(QString, name);
    QCOMPARE(AnalyticsScript::cueName(cue), name);
}

void TestScriptStatistics::unitsScenesAndLocations()
{
    Script script;
    // Ids: heading 1, BOB 2, ANNA 4, BOB 6, heading 8, ANNA 9, heading 11, BOB 12, CARL 14. The
    // odd ids from 3 to 7 are dialogue.
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .cue(QStringLiteral("ANNA"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("EXT. PARK") + Dash + QStringLiteral("NIGHT"))
        .cue(QStringLiteral("ANNA"))
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("LATER"))
        .cue(QStringLiteral("BOB"))
        .cue(QStringLiteral("CARL"));
    load(script);

    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    // Cues are counted one by one, two in the first kitchen scene and one in the last, while a
    // location counts once for each scene.
    QCOMPARE(bob.dialogueUnitCount, 3);
    QCOMPARE(bob.locationCounts.size(), 1);
    QCOMPARE(bob.locationCounts.value(QStringLiteral("KITCHEN")), 2);
    QCOMPARE(bob.scenes.size(), 2);
    QCOMPARE(bob.scenes.at(0).sceneBlockId, 1);
    // Both cues of the scene are kept, by block id and in script order.
    QCOMPARE(bob.scenes.at(0).cueBlockIds, (QList<int>{2, 6}));
    // The scene's set of speakers includes BOB himself; the shared-scene list leaves him out.
    QCOMPARE(bob.scenes.at(0).charactersInScene,
             (QSet<QString>{QStringLiteral("BOB"), QStringLiteral("ANNA")}));
    QCOMPARE(bob.scenes.at(1).location, QStringLiteral("KITCHEN"));
    QCOMPARE(bob.scenes.at(1).pageLabel, QStringLiteral("1"));
    QCOMPARE(usageTexts(bob.sharedScenes).size(), 2);
    // ANNA and CARL tie at one scene each, and this test leaves their order open.
    QVERIFY(usageTexts(bob.sharedScenes).contains(QStringLiteral("ANNA=1")));
    QVERIFY(usageTexts(bob.sharedScenes).contains(QStringLiteral("CARL=1")));

    const ScreenplayEditor::CharacterStatistics anna =
        m_editor->buildCharacterStatistics(QStringLiteral("ANNA"));
    QCOMPARE(anna.dialogueUnitCount, 2);
    // keys() is compared as a list, so the locations have to come out sorted by name.
    QCOMPARE(anna.locationCounts.keys(), (QStringList{"KITCHEN", "PARK"}));
    // The park scene adds nothing here, because ANNA speaks there alone.
    QCOMPARE(usageTexts(anna.sharedScenes), QStringList{QStringLiteral("BOB=1")});

    const ScreenplayEditor::CharacterStatistics nobody =
        m_editor->buildCharacterStatistics(QStringLiteral("DAVE"));
    // An unknown name gives zeros and empty lists, not an error.
    QCOMPARE(nobody.dialogueUnitCount, 0);
    QVERIFY(nobody.locationCounts.isEmpty());
    QVERIFY(nobody.sharedScenes.isEmpty());
    QVERIFY(nobody.scenes.isEmpty());
}

void TestScriptStatistics::extensionsCountForTheBareName()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .cue(QStringLiteral("BOB (V.O.)"))
        .cue(QStringLiteral("BOB (CONT'D)"))
        .cue(QStringLiteral("bob"))
        .cue(QStringLiteral("BOB (cont'd)"));
    load(script);
    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    // BOB, BOB (V.O.) and BOB (CONT'D) add up to 3. The two lower-case forms are other speakers,
    // and since they share his scene they turn up as partners.
    QCOMPARE(bob.dialogueUnitCount, 3);
    QCOMPARE(usageTexts(bob.sharedScenes).size(), 2); // "bob" and "BOB (cont'd)"
}

void TestScriptStatistics::dualDialogueReadsFirstCueOfEachColumn()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .dualDialogue(QStringLiteral("ANNA"), QStringLiteral("CARL"), QStringLiteral("BOB"));
    load(script);
    // The table has one entry, so begin() is that dialogue. Its first left block is ANNA's cue, id
    // 2.
    const int leftCueId = script.dual.begin()->left.first().blockId();
    const ScreenplayEditor::CharacterStatistics anna =
        m_editor->buildCharacterStatistics(QStringLiteral("ANNA"));
    QCOMPARE(anna.dialogueUnitCount, 1);
    QCOMPARE(anna.scenes.size(), 1);
    // The cue is reported by its id inside the column, not by the id of the DualDialogue block
    // around it.
    QCOMPARE(anna.scenes.first().cueBlockIds, QList<int>{leftCueId});
    QCOMPARE(usageTexts(anna.sharedScenes), QStringList{QStringLiteral("CARL=1")});
    // The second cue down the left column is not read.
    QCOMPARE(m_editor->buildCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 0);
}

void TestScriptStatistics::headingsWithoutLocationCountOnlyUnits()
{
    Script script;
    // Neither I/E. nor a lower-case int. is recognised as the start of a location heading.
    script.heading(QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("int. kitchen") + Dash + QStringLiteral("day"))
        .cue(QStringLiteral("BOB"))
        .cue(QStringLiteral("ANNA"));
    load(script);
    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    // Both cues count, but a scene without a location is not recorded. Although ANNA speaks in the
    // second one too, she is not listed as a partner.
    QCOMPARE(bob.dialogueUnitCount, 2);
    QVERIFY(bob.scenes.isEmpty());
    QVERIFY(bob.locationCounts.isEmpty());
    QVERIFY(bob.sharedScenes.isEmpty());
}

void TestScriptStatistics::unqualifiedHeadingDoesNotEndAScene()
{
    Script script;
    script.heading(QStringLiteral("PARK"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("LATER THAT DAY"))
        .cue(QStringLiteral("ANNA"));
    load(script);
    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    QCOMPARE(bob.dialogueUnitCount, 2);
    // PARK opened a scene without location; the kitchen scene runs through
    // the unqualified heading, so ANNA shares it.
    QCOMPARE(bob.scenes.size(), 1);
    QCOMPARE(usageTexts(bob.sharedScenes), QStringList{QStringLiteral("ANNA=1")});

    // The location figures draw the same scene boundary: one kitchen scene, with ANNA's cue after
    // the bare heading still part of it.
    const ScreenplayEditor::LocationStatistics kitchen =
        m_editor->buildLocationStatistics(QStringLiteral("KITCHEN"));
    QCOMPARE(kitchen.sceneCount, 1);
    QCOMPARE(usageTexts(kitchen.characters), (QStringList{"ANNA=1", "BOB=1"}));
}

void TestScriptStatistics::pagesComeFromTheLayout()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("NIGHT"))
        .cue(QStringLiteral("BOB"));
    // Eighty action blocks push the last scene off page 1, while the first two stay on it.
    for (int i = 0; i < 80; ++i)
        script.action(QStringLiteral("Filler line number %1.").arg(i));
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("LATER"))
        .cue(QStringLiteral("BOB"));
    load(script);
    // The script ends with heading, cue and dialogue, so the heading is third from the end: 3 + 3
    // + 80 + 3 = 89 blocks give index 86.
    const int lastHeading = int(script.blocks.size()) - 3;
    int lastPage = -1;
    // A block may have several layout items. The first is where it starts, so the search stops
    // there. Layout pages count from 0, reported pages from 1.
    for (const LayoutItem &item : m_editor->layoutItems()) {
        if (item.blockIndex == lastHeading) {
            lastPage = item.page + 1;
            break;
        }
    }
    // Fails as well when no item was found, since lastPage is then still -1.
    QVERIFY(lastPage >= 2);
    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    QCOMPARE(bob.locationCounts.value(QStringLiteral("KITCHEN")), 3);
    // One page per scene in script order, with repeats kept: two scenes on page 1 give 1 twice.
    QCOMPARE(bob.locationPages.value(QStringLiteral("KITCHEN")), (QList<int>{1, 1, lastPage}));
    QCOMPARE(bob.scenes.last().page, lastPage);
    QCOMPARE(bob.scenes.last().pageLabel, QString::number(lastPage));
}

void TestScriptStatistics::sharedScenesNeverHoldTheCharacter()
{
    Script script;
    for (int i = 0; i < 3; ++i) {
        // Three rooms give three locations with one scene each. The blank cue in each must not
        // become a partner, and CARL joins from the second room on.
        script.heading(QStringLiteral("INT. ROOM %1").arg(i) + Dash + QStringLiteral("DAY"))
            .cue(QStringLiteral("BOB"))
            .cue(QStringLiteral("ANNA"))
            .add(Character, QString());
        if (i > 0)
            script.cue(QStringLiteral("CARL"));
    }
    load(script);
    const ScreenplayEditor::CharacterStatistics bob =
        m_editor->buildCharacterStatistics(QStringLiteral("BOB"));
    QCOMPARE(usageTexts(bob.sharedScenes), (QStringList{"ANNA=3", "CARL=2"}));
    int total = 0;
    // Every scene that is listed has a location, so the counts per location add up to the number
    // of scenes.
    for (int count : bob.locationCounts)
        total += count;
    QCOMPARE(total, int(bob.scenes.size()));
}

void TestScriptStatistics::timeBuckets_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("location");
    // The number is the index into the list of counts that timeBuckets() builds, so the two must
    // keep the same order.
    QTest::addColumn<int>("bucket"); // 0 day ... 5 moments later, 6 other

    QTest::newRow("day") << QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY")
                         << QStringLiteral("KITCHEN") << 0;
    QTest::newRow("exterior night")
        << QStringLiteral("EXT. KITCHEN") + Dash + QStringLiteral("NIGHT")
                                    << QStringLiteral("KITCHEN") << 1;
    // INT./EXT. is a recognised prefix, unlike I/E. in the tests above.
    QTest::newRow("continuous") << QStringLiteral("INT./EXT. KITCHEN") + Dash
                                       + QStringLiteral("CONTINUOUS")
                                << QStringLiteral("KITCHEN") << 2;
    QTest::newRow("same") << QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("SAME")
                          << QStringLiteral("KITCHEN") << 3;
    QTest::newRow("later") << QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("LATER")
                           << QStringLiteral("KITCHEN") << 4;
    QTest::newRow("moments later")
        << QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("MOMENTS LATER")
        << QStringLiteral("KITCHEN") << 5;
    // A hyphen still separates the location, but the time after it is not read, so the scene falls
    // under other.
    QTest::newRow("hyphen") << QStringLiteral("INT. KITCHEN - DAY") << QStringLiteral("KITCHEN")
                            << 6;
    // The time has to match as a whole: DAY with anything after it is not a day scene, and neither
    // is DAY with trailing blanks.
    QTest::newRow("flashback") << QStringLiteral("INT. KITCHEN") + Dash
                                      + QStringLiteral("DAY (FLASHBACK)")
                               << QStringLiteral("KITCHEN") << 6;
    QTest::newRow("trailing blanks") << QStringLiteral("INT. KITCHEN") + Dash
                                            + QStringLiteral("DAY  ")
                                     << QStringLiteral("KITCHEN") << 6;
    QTest::newRow("case makes another location")
        << QStringLiteral("INT. Kitchen") + Dash + QStringLiteral("DAY")
        << QStringLiteral("Kitchen")
        << 0;
}

void TestScriptStatistics::timeBuckets()
{
    QFETCH(QString, heading);
    QFETCH(QString, location);
    QFETCH(int, bucket);
    Script script;
    script.heading(heading).cue(QStringLiteral("BOB"));
    load(script);
    const ScreenplayEditor::LocationStatistics stats = m_editor->buildLocationStatistics(location);
    QCOMPARE(stats.sceneCount, 1);
    const QList<int> counts = {stats.dayCount,  stats.nightCount,        stats.continuousCount,
                               stats.sameCount, stats.laterCount,        stats.momentsLaterCount,
                               stats.otherCount};
    // Seven zeros with a single 1 check that the scene lands in its own bucket and in no other.
    QList<int> expected(7, 0);
    expected[bucket] = 1;
    QCOMPARE(counts, expected);
    QCOMPARE(usageTexts(stats.characters), QStringList{QStringLiteral("BOB=1")});
    // The row for Kitchen is also looked up as KITCHEN, which must find nothing, as location names
    // are compared with case.
    if (location != QStringLiteral("KITCHEN"))
        QCOMPARE(m_editor->buildLocationStatistics(QStringLiteral("KITCHEN")).sceneCount, 0);
}

void TestScriptStatistics::locationSpeakersCountOncePerScene()
{
    Script script;
    // BOB's three cues in the first scene count once. ZED speaks in two kitchen scenes and leads.
    // The park is left out, and the last scene has no speaker but still counts as a scene.
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB (V.O.)"))
        .cue(QStringLiteral("BOB"))
        .cue(QStringLiteral("BOB (CONT'D)"))
        .cue(QStringLiteral("ZED"))
        .heading(QStringLiteral("EXT. PARK") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("ANNA"))
        .heading(QStringLiteral("EXT. KITCHEN") + Dash + QStringLiteral("NIGHT"))
        .cue(QStringLiteral("ANNA"))
        .cue(QStringLiteral("BOB (v.o.)"))
        .cue(QStringLiteral("ZED"))
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("LATER"))
        .action();
    load(script);
    const ScreenplayEditor::LocationStatistics kitchen =
        m_editor->buildLocationStatistics(QStringLiteral("KITCHEN"));
    QCOMPARE(kitchen.sceneCount, 3);
    QCOMPARE(kitchen.dayCount, 1);
    QCOMPARE(kitchen.nightCount, 1);
    QCOMPARE(kitchen.laterCount, 1);
    // By count, then by name.
    QCOMPARE(usageTexts(kitchen.characters),
             (QStringList{"ZED=2", "ANNA=1", "BOB=1", "BOB (v.o.)=1"}));
}

void TestScriptStatistics::locationIgnoresDualDialogueAndEarlyCues()
{
    Script script;
    // EARLY speaks before any heading and belongs to no scene. I/E. CAR has no location but still
    // ends the kitchen scene, so DRIVER is not counted there.
    script.cue(QStringLiteral("EARLY"))
        .heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .dualDialogue(QStringLiteral("ANNA"), QStringLiteral("CARL"))
        .cue(QStringLiteral("BOB"))
        .heading(QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("DRIVER"));
    load(script);
    const ScreenplayEditor::LocationStatistics kitchen =
        m_editor->buildLocationStatistics(QStringLiteral("KITCHEN"));
    // ANNA and CARL are missing here, whereas the character statistics do read the first cue of
    // each column.
    QCOMPARE(usageTexts(kitchen.characters), QStringList{QStringLiteral("BOB=1")});
    // Scenes without a location are not collected under an empty name, so the car scene is not
    // found this way.
    QCOMPARE(m_editor->buildLocationStatistics(QString()).sceneCount, 0);
}

void TestScriptStatistics::unknownLocationAndEmptyScript()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("BOB"));
    load(script);
    ScreenplayEditor::LocationStatistics stats =
        m_editor->buildLocationStatistics(QStringLiteral("GARDEN"));
    QCOMPARE(stats.sceneCount, 0);
    QCOMPARE(stats.otherCount, 0);
    QVERIFY(stats.characters.isEmpty());

    // The kitchen script is replaced by one without blocks, and no figures from it may remain.
    load(Script());
    stats = m_editor->buildLocationStatistics(QStringLiteral("KITCHEN"));
    QCOMPARE(stats.sceneCount, 0);
    QCOMPARE(m_editor->buildCharacterStatistics(QStringLiteral("BOB")).dialogueUnitCount, 0);
}

void TestScriptStatistics::characterAndLocationNames()
{
    Script script;
    // The name lists gather more than the statistics: a cue before the first heading counts, and
    // so do both dual columns, though SECOND, further down the left one, does not. The blank cue
    // is dropped.
    script.cue(QStringLiteral("EARLY"))
        .heading(QStringLiteral("INT. Kitchen") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("bob"))
        .cue(QStringLiteral("ANNA (O.S.)"))
        .add(Character, QStringLiteral("  "))
        .dualDialogue(QStringLiteral("CARL"), QStringLiteral("ANNA"), QStringLiteral("SECOND"))
        .heading(QStringLiteral("EXT. apple orchard - NIGHT"))
        .heading(QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
        .heading(QStringLiteral("GARDEN"))
        .heading(QStringLiteral("INT. Kitchen") + Dash + QStringLiteral("NIGHT"));
    load(script);
    // ANNA appears twice, once with an extension and once in a dual column, and is listed once.
    // Case is ignored in sorting, or bob would come last.
    QCOMPARE(m_editor->productionCharacterNames(), (QStringList{"ANNA", "bob", "CARL", "EARLY"}));
    // The hyphen heading has a location, while I/E. CAR and the bare GARDEN have none. Kitchen is
    // listed once for its two scenes.
    QCOMPARE(m_editor->productionLocationNames(), (QStringList{"apple orchard", "Kitchen"}));
}

void TestScriptStatistics::locationScenesInScriptOrder()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("bob (V.O.)"))
        .cue(QStringLiteral("ANNA"))
        .cue(QStringLiteral("bob"))
        .dualDialogue(QStringLiteral("CARL"), QStringLiteral("DAVE"))
        .heading(QStringLiteral("LATER"))
        .cue(QStringLiteral("EVE"))
        .heading(QStringLiteral("EXT. KITCHEN") + Dash + QStringLiteral("NIGHT"));
    // Taken straight after the heading was added, while it is still the last block. The dual
    // dialogue used five ids, so this is 16.
    const int second = script.nextId - 1;
    script.heading(QStringLiteral("INT. HALL") + Dash + QStringLiteral("DAY")).cue(QStringLiteral("ZED"));
    load(script);
    const QList<ScreenplayEditor::LocationScene> scenes =
        m_editor->locationScenes(QStringLiteral("KITCHEN"));
    QCOMPARE(scenes.size(), 2);
    // Every heading ends the scene here, the bare one too; dual dialogue is
    // not read.
    QCOMPARE(scenes.at(0).sceneBlockId, 1);
    QCOMPARE(scenes.at(0).page, 1);
    QCOMPARE(scenes.at(0).pageLabel, QStringLiteral("1"));
    // bob speaks twice, once with (V.O.), and is listed once. EVE speaks after LATER, which ends
    // the scene here. CARL and DAVE speak in the dual dialogue.
    QCOMPARE(scenes.at(0).characters, (QStringList{"ANNA", "bob"}));
    QCOMPARE(scenes.at(1).sceneBlockId, second);
    QVERIFY(scenes.at(1).characters.isEmpty());
    QVERIFY(m_editor->locationScenes(QStringLiteral("GARDEN")).isEmpty());

    // A heading that has no layout item has no page and no label.
    const ScriptStatistics unpaged(AnalyticsScript::live(script.blocks, {}, script.dual, nullptr));
    const QList<ScreenplayEditor::LocationScene> unplaced = unpaged.locationScenes(QStringLiteral("KITCHEN"));
    QCOMPARE(unplaced.first().page, 0);
    QVERIFY(unplaced.first().pageLabel.isEmpty());
}

void TestScriptStatistics::dialogueContextsOfAScene()
{
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .add(Dialogue, QStringLiteral("Stray line."))
        .add(Character, QStringLiteral(" BOB (V.O.) "))
        .add(Parenthetical, QStringLiteral("(quietly)"))
        .add(Dialogue, QStringLiteral("First."))
        .action()
        .cue(QStringLiteral("ANNA"))
        .heading(QStringLiteral("LATER"))
        .dualDialogue(QStringLiteral("CARL"), QStringLiteral("DAVE"))
        .add(Character, QStringLiteral("BOB"))
        .add(Transition, QStringLiteral("CUT TO:"));
    // The table has no entry for block 99, so it adds no context and the total stays at four.
    script.blocks.append(ScreenplayBlock(99, DualDialogue)); // no columns in the table
    script.heading(QStringLiteral("INT. HALL") + Dash + QStringLiteral("DAY")).cue(QStringLiteral("ZED"));
    load(script);

    ScreenplayEditor::CharacterSceneUsage scene;
    scene.sceneBlockId = 1;
    // The scene is found by its block id alone; a wrong location makes no difference.
    scene.location = QStringLiteral("ignored");
    const QList<ScreenplayEditor::CharacterDialogueContext> contexts =
        m_editor->buildProductionCharacterDialogueContexts(scene);
    QCOMPARE(contexts.size(), 4);
    QCOMPARE(contexts.at(0).cueBlockId, 3);
    // The cue is trimmed but keeps its extension, unlike the names used for counting.
    QCOMPARE(contexts.at(0).cueText, QStringLiteral("BOB (V.O.)"));
    QList<int> ids;
    for (const ScreenplayBlock &block : contexts.at(0).unitBlocks)
        ids.append(block.blockId());
    // A unit is the cue with the parenthetical and dialogue that follow. The action line ends it.
    QCOMPARE(ids, (QList<int>{3, 4, 5}));
    QCOMPARE(contexts.at(1).cueText, QStringLiteral("ANNA"));
    QCOMPARE(contexts.at(1).unitBlocks.size(), 2);
    QVERIFY(contexts.at(2).isDualDialogue);
    // A dual dialogue has no single cue, so the id is -1 and the text empty. It is identified by
    // dualBlockId, and its speech is in the two column lists.
    QCOMPARE(contexts.at(2).cueBlockId, -1);
    QVERIFY(contexts.at(2).cueText.isEmpty());
    QCOMPARE(contexts.at(2).dualBlockId, script.dual.begin().key());
    QCOMPARE(contexts.at(2).dualLeftBlocks.first().text(), QStringLiteral("CARL"));
    QCOMPARE(contexts.at(2).dualRightBlocks.first().text(), QStringLiteral("DAVE"));
    QCOMPARE(contexts.at(3).cueText, QStringLiteral("BOB"));
    // The transition follows at once, so this unit consists of the cue alone.
    QCOMPARE(contexts.at(3).unitBlocks.size(), 1);

    // A scene id that is not in the script gives no contexts.
    scene.sceneBlockId = 12345;
    QVERIFY(m_editor->buildCharacterDialogueContexts(scene).isEmpty());
}

void TestScriptStatistics::goToCharacterDialogue_data()
{
    QTest::addColumn<int>("cueId");
    // The cue is named by id, the target by list index. Ids start at 1 and indexes at 0, so cue 3
    // is at index 2 and the block after it at index 3: the two columns agree when the caret moves.
    QTest::addColumn<int>("caretBlock"); // -1: refused
    QTest::newRow("to the parenthetical") << 3 << 3;
    QTest::newRow("to the dialogue") << 6 << 6;
    // CARL's cue is followed by action, so there is no dialogue to go to.
    QTest::newRow("cue without dialogue") << 8 << -1;
    QTest::newRow("not a cue") << 4 << -1;
    QTest::newRow("no such block") << 500 << -1;
}

void TestScriptStatistics::goToCharacterDialogue()
{
    QFETCH(int, cueId);
    QFETCH(int, caretBlock);
    Script script;
    script.heading(QStringLiteral("INT. KITCHEN") + Dash + QStringLiteral("DAY"))
        .action()
        .add(Character, QStringLiteral("BOB"))
        .add(Parenthetical, QStringLiteral("(quietly)"))
        .add(Dialogue, QStringLiteral("First."))
        .add(Character, QStringLiteral("ANNA"))
        .add(Dialogue, QStringLiteral("Second."))
        .add(Character, QStringLiteral("CARL"))
        .action();
    load(script);
    // Caret, selected block and text selection start in the action line, away from any target, so
    // both moving and staying put can be seen.
    m_editor->setCursorPosition(1, 2);
    m_editor->setSelectedBlockIds({2});
    m_editor->setTextSelection(1, 0, 1, 3);
    // Attached after the setup, so the signals sent by the calls above are not counted.
    QSignalSpy changed(m_editor.get(), &ScreenplayEditor::editorChanged);

    const bool moved = m_editor->goToCharacterDialogue(cueId);
    QCOMPARE(moved, caretBlock >= 0);
    QCOMPARE(changed.size(), moved ? 1 : 0);
    // A refused jump sends no signal and leaves the caret and the selected block as they were.
    if (!moved) {
        QCOMPARE(m_editor->cursorBlock(), 1);
        QCOMPARE(m_editor->cursorPos(), 2);
        QCOMPARE(m_editor->selectedBlockIds(), QList<int>{2});
        return;
    }
    QCOMPARE(m_editor->cursorBlock(), caretBlock);
    // The caret goes to the start of the block, and both kinds of selection are cleared; -1 stands
    // for no anchor.
    QCOMPARE(m_editor->cursorPos(), 0);
    QVERIFY(m_editor->selectedBlockIds().isEmpty());
    QCOMPARE(m_editor->selectionAnchorBlock(), -1);
}

QUILLANE_TEST_MAIN(TestScriptStatistics)
#include "tst_scriptstatistics.moc"
