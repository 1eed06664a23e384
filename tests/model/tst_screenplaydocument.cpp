/*
 * Checks the document's catalogues of characters and scene locations, and its revisions and
 * releases. Catalogue entries are counted by use and sorted by pinned group, then by usage or
 * manual order; settings and renames act on them by exact name. Revisions and releases draw ids
 * from two counters, which loading and clearing must keep in step with the lists. Each test builds
 * its own documents, but all share m_now, which init() makes the source of the current time.
 */
#include "support/testmain.h"

#include "model/clock.h"
#include "model/screenplaydocument.h"

#include <QColor>
#include <QRandomGenerator>

namespace {

using Entry = ScreenplayDocument::CatalogueEntry;

// Keeps the stored order, so comparing the result checks the sorting as well as the contents.
QStringList names(const QList<Entry> &entries)
{
    QStringList result;
    for (const Entry &entry : entries)
        result.append(entry.name);
    return result;
}

// Counts come in the same order as names(), so index n in both lists means the same entry.
QList<int> usageCounts(const QList<Entry> &entries)
{
    QList<int> result;
    for (const Entry &entry : entries)
        result.append(entry.usageCount);
    return result;
}

// Serves wherever a revision needs content, since createRevision() refuses an empty list.
QList<ScreenplayBlock> someBlocks()
{
    return {ScreenplayBlock(1, SceneHeading, QStringLiteral("INT. HOUSE - DAY")),
            ScreenplayBlock(2, Action, QStringLiteral("Rain."))};
}

} // namespace

class TestScreenplayDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialState();

    void addingOrdersByUsage_data();
    void addingOrdersByUsage();
    void rebuildingMatchesAddingOneByOne();
    void savedSettingsApplyByName();
    void pinnedGroupsBracketTheAutomaticGroup();
    void damagedGroupSortsWithAutomatic();
    void locationsFollowTheSameOrder();
    void hideShowAndDeleteKeepOrder();
    void unknownNamesChangeNothing();
    void renameTakesTheNewName();
    void renameOntoExistingNameMerges();
    void renameRefusals();

    void revisionNumbering();
    void createRevisionRefusesEmptyInput_data();
    void createRevisionRefusesEmptyInput();
    void editableRevisionIgnoresLockedAndSuffixed();
    void lockRevisionOnlyOnce();
    void finalizeRevisionLoadMovesCountersPastIds();
    void firstReleaseDefaults();
    void releaseLookupAndClear();
    void releaseIdentity_data();
    void releaseIdentity();

private:
    // One test object runs all slots, and lockRevisionOnlyOnce() moves this on by an hour without
    // setting it back. Later tests therefore compare with m_now and not with a written-out date.
    QDateTime m_now = QDateTime(QDate(2024, 3, 9), QTime(14, 30, 0));
};

void TestScreenplayDocument::init()
{
    // m_now is read on each call, not copied here, so a test moves the time just by assigning to
    // it.
    Clock::setFunction([this] { return m_now; });
}

void TestScreenplayDocument::cleanup()
{
    // The lambda holds a pointer to this object, so it is taken out after each test.
    Clock::setFunction({});
}

void TestScreenplayDocument::initialState()
{
    ScreenplayDocument document;
    QVERIFY(document.beats());
    QVERIFY(document.beats()->isEmpty());
    QVERIFY(document.characters().isEmpty());
    QVERIFY(document.sceneLocations().isEmpty());
    QVERIFY(document.revisions().isEmpty());
    QVERIFY(document.revisionReleases().isEmpty());
    // Ids start at 1. Looking up or locking id 0 finds nothing, and a new revision has 0 as its
    // releaseId.
    QCOMPARE(document.nextRevisionId(), 1);
    QCOMPARE(document.nextRevisionReleaseId(), 1);
    QVERIFY(!document.isScriptLocked());
    QVERIFY(document.titlePage());
    // The title page is a widget that no other widget owns yet.
    QVERIFY(!document.titlePage()->parentWidget());

    document.setScriptLocked(true);
    QVERIFY(document.isScriptLocked());
    BeatData beat;
    beat.id = 4;
    document.beats()->append(beat);
    QCOMPARE(document.beats()->size(), 1);
    // Only the id was set above, so the height is a default.
    QCOMPARE(document.beats()->first().height, 120);
}

void TestScreenplayDocument::addingOrdersByUsage_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("more used first")
        << QStringList{"ANNA", "BOB", "BOB"} << QStringList{"BOB", "ANNA"} << QList<int>{2, 1};
    QTest::newRow("equal counts keep arrival")
        << QStringList{"ANNA", "BOB"} << QStringList{"ANNA", "BOB"} << QList<int>{1, 1};
    QTest::newRow("case sensitive")
        << QStringList{"Anna", "ANNA", "ANNA"} << QStringList{"ANNA", "Anna"} << QList<int>{2, 1};
    QTest::newRow("not trimmed")
        << QStringList{"ANNA", "ANNA "} << QStringList{"ANNA", "ANNA "} << QList<int>{1, 1};
    // After the first C the order is A, B, C. The second C moves it to the front: C, A, B. The
    // second B ties with C but stays behind it, since C got to two first: C, B, A.
    QTest::newRow("equal counts keep the previous order")
        << QStringList{"A", "B", "C", "C", "B"} << QStringList{"C", "B", "A"}
        << QList<int>{2, 2, 1};
}

void TestScreenplayDocument::addingOrdersByUsage()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, counts);
    ScreenplayDocument document;
    for (const QString &name : added)
        document.addCharacter(name);
    QCOMPARE(names(document.characters()), order);
    QList<int> actual;
    for (const Entry &entry : document.characters())
        actual.append(entry.usageCount);
    QCOMPARE(actual, counts);
    // The entry was made by use alone, so everything but its count must still be at the default.
    const Entry *first = document.character(order.first());
    QVERIFY(first);
    QVERIFY(first->notes.isEmpty());
    QVERIFY(!first->hidden);
    QCOMPARE(first->sortGroup, 0);
    QCOMPARE(first->manualOrder, 0);

    // A rebuild from the same uses gives the same catalogue in one sort.
    ScreenplayDocument rebuilt;
    // Takes the uses with their repeats, not a list of distinct names; the counts come from the
    // repeats.
    rebuilt.rebuildCharacters(added);
    rebuilt.rebuildSceneLocations(added);
    QCOMPARE(names(rebuilt.characters()), order);
    QCOMPARE(usageCounts(rebuilt.characters()), counts);
    QCOMPARE(names(rebuilt.sceneLocations()), order);
}

// Long scripts: many names, many ties, uses in any order.
void TestScreenplayDocument::rebuildingMatchesAddingOneByOne()
{
    // Fixed seeds make a failure repeatable. With 300 names each is used about ten times; with
    // 2000 names the 3000 uses leave most counts very low, so nearly everything is decided by
    // ties.
    for (const quint32 seed : {1u, 7u, 42u}) {
        QRandomGenerator random(seed);
        QStringList uses;
        for (int i = 0; i < 3000; ++i)
            uses.append(QStringLiteral("NAME %1").arg(random.bounded(seed == 42 ? 2000 : 300)));
        ScreenplayDocument oneByOne;
        for (const QString &name : std::as_const(uses))
            oneByOne.addSceneLocation(name);
        ScreenplayDocument rebuilt;
        // An entry from before the rebuild must vanish, which shows that the uses replace the
        // catalogue and are not added to it.
        rebuilt.addSceneLocation(QStringLiteral("GONE"));
        rebuilt.rebuildSceneLocations(uses);
        // Ties are the hard part. Among equal counts, the name that reached that count first
        // stands first, which is not the order of first appearance: for A, B, C, C, B it is C
        // before B. A rebuild that sorts once by count and arrival would fail here.
        QCOMPARE(names(rebuilt.sceneLocations()), names(oneByOne.sceneLocations()));
        QCOMPARE(usageCounts(rebuilt.sceneLocations()), usageCounts(oneByOne.sceneLocations()));
    }
    ScreenplayDocument empty;
    empty.addCharacter(QStringLiteral("GONE"));
    empty.rebuildCharacters({});
    QVERIFY(empty.characters().isEmpty());
}

void TestScreenplayDocument::savedSettingsApplyByName()
{
    ScreenplayDocument document;
    document.rebuildCharacters({"ANNA", "BOB", "CARL", "CARL"});
    Entry first;
    first.name = "BOB";
    first.notes = "older";
    // Both entries are for BOB, so the list names him twice and the last one has to win.
    Entry later = first;
    later.notes = "newer";
    later.hidden = true;
    later.sortGroup = 1;
    later.manualOrder = 3;
    Entry unknown;
    unknown.name = "NOBODY";
    unknown.hidden = true;
    // NOBODY is not in the catalogue and must be skipped, without stopping the entry after it from
    // being applied.
    document.applyCharacterSettings({first, unknown, later});

    // BOB has moved to group 1 but still stands last, so whoever applies settings has to sort
    // afterwards.
    QCOMPARE(names(document.characters()), (QStringList{"CARL", "ANNA", "BOB"})); // not re-sorted
    const Entry *bob = document.character("BOB");
    QCOMPARE(bob->notes, QStringLiteral("newer"));
    QVERIFY(bob->hidden);
    QCOMPARE(bob->sortGroup, 1);
    QCOMPARE(bob->manualOrder, 3);
    QCOMPARE(bob->usageCount, 1); // counts come from the script, not the file
    QVERIFY(!document.character("NOBODY"));
    QVERIFY(!document.character("ANNA")->hidden);
    document.sortCharacters();
    // BOB's group puts him ahead of CARL, who has twice his uses.
    QCOMPARE(names(document.characters()), (QStringList{"BOB", "CARL", "ANNA"}));
}

void TestScreenplayDocument::pinnedGroupsBracketTheAutomaticGroup()
{
    ScreenplayDocument document;
    for (const char *name : {"TOP5", "AUTO", "BOTTOM", "TOP2", "BUSY"})
        document.addCharacter(QString::fromLatin1(name));
    // BUSY ends with 6 uses and BOTTOM with 10, the highest of all, so BOTTOM would lead if usage
    // alone decided.
    for (int i = 0; i < 5; ++i)
        document.addCharacter(QStringLiteral("BUSY"));
    for (int i = 0; i < 9; ++i)
        document.addCharacter(QStringLiteral("BOTTOM"));

    // The lookup gives a pointer to the stored entry. Writing through it does not sort, hence the
    // explicit call below.
    document.character(QStringLiteral("TOP5"))->sortGroup = ScreenplayDocument::TopGroup;
    document.character(QStringLiteral("TOP5"))->manualOrder = 5;
    document.character(QStringLiteral("TOP2"))->sortGroup = ScreenplayDocument::TopGroup;
    document.character(QStringLiteral("TOP2"))->manualOrder = 2;
    document.character(QStringLiteral("BOTTOM"))->sortGroup = ScreenplayDocument::BottomGroup;
    document.sortCharacters();
    // TOP2 and TOP5 have one use each and go by manualOrder, 2 before 5. The middle group goes by
    // usage, 6 before 1.
    QCOMPARE(names(document.characters()),
             (QStringList{"TOP2", "TOP5", "BUSY", "AUTO", "BOTTOM"}));

    // Usage never lifts an entry out of its group, and adding re-sorts.
    for (int i = 0; i < 20; ++i)
        document.addCharacter(QStringLiteral("AUTO"));
    // AUTO now has 21 uses and passes BUSY, yet stays behind the two top entries with one use
    // each.
    QCOMPARE(names(document.characters()),
             (QStringList{"TOP2", "TOP5", "AUTO", "BUSY", "BOTTOM"}));
}

void TestScreenplayDocument::damagedGroupSortsWithAutomatic()
{
    ScreenplayDocument document;
    for (const char *name : {"BOTTOM", "ODD", "TOP", "AUTO"})
        document.addCharacter(QString::fromLatin1(name));
    document.addCharacter(QStringLiteral("AUTO"));
    document.character(QStringLiteral("BOTTOM"))->sortGroup = ScreenplayDocument::BottomGroup;
    // No group has the number 7; such an entry must still sort between the pinned groups and not
    // be lost.
    document.character(QStringLiteral("ODD"))->sortGroup = 7;
    document.character(QStringLiteral("TOP"))->sortGroup = ScreenplayDocument::TopGroup;
    document.sortCharacters();
    // Only the two ends and the size are checked; the order of ODD and AUTO in between is left
    // open.
    const QStringList order = names(document.characters());
    QCOMPARE(order.first(), QStringLiteral("TOP"));
    QCOMPARE(order.last(), QStringLiteral("BOTTOM"));
    QCOMPARE(order.size(), 4);
}

void TestScreenplayDocument::locationsFollowTheSameOrder()
{
    ScreenplayDocument document;
    // HOUSE and house are separate locations with one use each, so they keep their order of
    // arrival behind BARN.
    for (const char *name : {"HOUSE", "BARN", "BARN", "house"})
        document.addSceneLocation(QString::fromLatin1(name));
    QCOMPARE(names(document.sceneLocations()), (QStringList{"BARN", "HOUSE", "house"}));
    document.sceneLocation(QStringLiteral("house"))->sortGroup = ScreenplayDocument::TopGroup;
    document.sortSceneLocations();
    QCOMPARE(names(document.sceneLocations()), (QStringList{"house", "BARN", "HOUSE"}));

    document.hideSceneLocation(QStringLiteral("BARN"));
    QVERIFY(document.sceneLocation(QStringLiteral("BARN"))->hidden);
    document.showSceneLocation(QStringLiteral("BARN"));
    QVERIFY(!document.sceneLocation(QStringLiteral("BARN"))->hidden);
    // Lookup is case sensitive too, and gives null when nothing matches.
    QVERIFY(!document.sceneLocation(QStringLiteral("barn")));
    document.clearSceneLocations();
    QVERIFY(document.sceneLocations().isEmpty());
}

void TestScreenplayDocument::hideShowAndDeleteKeepOrder()
{
    ScreenplayDocument document;
    for (const char *name : {"ANNA", "BOB", "CARL"})
        document.addCharacter(QString::fromLatin1(name));
    document.hideCharacter(QStringLiteral("BOB"));
    QVERIFY(document.character(QStringLiteral("BOB"))->hidden);
    // Hiding only sets a flag: the entry keeps its place and can still be looked up. Deleting
    // takes it out of the list.
    QCOMPARE(names(document.characters()), (QStringList{"ANNA", "BOB", "CARL"}));
    document.showCharacter(QStringLiteral("BOB"));
    QVERIFY(!document.character(QStringLiteral("BOB"))->hidden);

    document.deleteCharacter(QStringLiteral("ANNA"));
    QCOMPARE(names(document.characters()), (QStringList{"BOB", "CARL"}));
    document.clearCharacters();
    QVERIFY(document.characters().isEmpty());
}

void TestScreenplayDocument::unknownNamesChangeNothing()
{
    ScreenplayDocument document;
    document.addCharacter(QStringLiteral("ANNA"));
    document.addCharacter(QStringLiteral("BOB"));
    document.addSceneLocation(QStringLiteral("HOUSE"));
    // These are copies, so they keep the state from before the calls below.
    const QList<Entry> characters = document.characters();
    const QList<Entry> locations = document.sceneLocations();

    // Wrong case, a trailing blank and a null string: none of them may match, and none may create
    // an entry.
    for (const QString &unknown : {QStringLiteral("anna"), QStringLiteral("ANNA "), QString()}) {
        document.hideCharacter(unknown);
        document.showCharacter(unknown);
        document.deleteCharacter(unknown);
        document.hideSceneLocation(unknown);
        document.showSceneLocation(unknown);
        QVERIFY(!document.character(unknown));
        QVERIFY(!document.sceneLocation(unknown));
    }
    QCOMPARE(names(document.characters()), names(characters));
    QCOMPARE(document.characters().first().hidden, false);
    QCOMPARE(document.characters().size(), characters.size());
    QCOMPARE(names(document.sceneLocations()), names(locations));
}

void TestScreenplayDocument::renameTakesTheNewName()
{
    ScreenplayDocument document;
    document.addCharacter(QStringLiteral("ANNA"));
    document.addCharacter(QStringLiteral("BOB"));
    document.character(QStringLiteral("ANNA"))->notes = QStringLiteral("lead");
    QVERIFY(document.renameCharacterEntry(QStringLiteral("ANNA"), QStringLiteral("HANNA")));
    QVERIFY(!document.character(QStringLiteral("ANNA")));
    const Entry *renamed = document.character(QStringLiteral("HANNA"));
    QVERIFY(renamed);
    QCOMPARE(renamed->notes, QStringLiteral("lead"));
    // Notes move along with the name, and the entry keeps its place ahead of BOB.
    QCOMPARE(names(document.characters()), (QStringList{"HANNA", "BOB"}));
}

void TestScreenplayDocument::renameOntoExistingNameMerges()
{
    ScreenplayDocument document;
    // BOB and ANNA get 3 uses each, ROBERT gets 1.
    for (const char *name : {"BOB", "ROBERT", "ANNA", "ANNA", "ANNA", "BOB", "BOB"})
        document.addCharacter(QString::fromLatin1(name));
    // All writes through this pointer come before the sort, which may put another entry where it
    // points.
    Entry *robert = document.character(QStringLiteral("ROBERT"));
    robert->notes = QStringLiteral("the real one");
    robert->hidden = true;
    robert->sortGroup = ScreenplayDocument::BottomGroup;
    robert->manualOrder = 3;
    document.character(QStringLiteral("BOB"))->notes = QStringLiteral("nickname");
    document.sortCharacters();

    // The new name is taken, so the two entries become one. Uses add up, 3 + 1 = 4, but ROBERT's
    // own notes, hidden flag, group and place win, and the note on BOB is dropped.
    QVERIFY(document.renameCharacterEntry(QStringLiteral("BOB"), QStringLiteral("ROBERT")));
    // With 4 uses ROBERT would lead ANNA's 3; the bottom group it kept holds it last.
    QCOMPARE(names(document.characters()), (QStringList{"ANNA", "ROBERT"}));
    const Entry *merged = document.character(QStringLiteral("ROBERT"));
    QCOMPARE(merged->usageCount, 4);
    QCOMPARE(merged->notes, QStringLiteral("the real one"));
    QVERIFY(merged->hidden);
    QCOMPARE(merged->sortGroup, int(ScreenplayDocument::BottomGroup));
    QCOMPARE(merged->manualOrder, 3);
}

void TestScreenplayDocument::renameRefusals()
{
    ScreenplayDocument document;
    document.addCharacter(QStringLiteral("ANNA"));
    QVERIFY(!document.renameCharacterEntry(QStringLiteral("NOBODY"), QStringLiteral("ANNA")));
    // Renaming to the same name must not run as a merge with itself; the count below has to stay
    // 1.
    QVERIFY(!document.renameCharacterEntry(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    QCOMPARE(document.characters().size(), 1);
    QCOMPARE(document.characters().first().usageCount, 1);
}

void TestScreenplayDocument::revisionNumbering()
{
    ScreenplayDocument document;
    // The arguments are the page, its blocks and the id of the parent revision, with 0 here for
    // none.
    ScreenplayRevision *first = document.createRevision(7, someBlocks(), 0);
    QVERIFY(first);
    QCOMPARE(first->id, 1);
    QCOMPARE(first->revisionNumber, 1);
    QCOMPARE(first->createdAt, m_now);
    QVERIFY(!first->locked);
    QVERIFY(!first->lockedAt.isValid());
    QCOMPARE(first->releaseId, 0);
    QCOMPARE(first->blocks, someBlocks());

    // The returned pointers lead into the document's own list, which may move when it grows. Each
    // is therefore read only until the next revision is created.
    ScreenplayRevision *other = document.createRevision(3, someBlocks(), 0);
    QCOMPARE(other->revisionNumber, 1);
    ScreenplayRevision *second = document.createRevision(7, someBlocks(), 0);
    // Ids run through the whole document, while revisionNumber counts per page. Page 3 took id 2,
    // so page 7's second revision has id 3 but number 2.
    QCOMPARE(second->id, 3);
    QCOMPARE(second->revisionNumber, 2);
    second->pageSuffix = QStringLiteral("A");
    QVERIFY(document.lockRevision(1));

    // Suffix and lock state of earlier revisions of the page do not matter.
    ScreenplayRevision *third = document.createRevision(7, someBlocks(), 3);
    QCOMPARE(third->revisionNumber, 3);
    QCOMPARE(third->parentRevisionId, 3);
    // Four revisions were made on two pages, so the next id is 5.
    QCOMPARE(document.nextRevisionId(), 5);
    QCOMPARE(document.revisions().size(), 4);
}

void TestScreenplayDocument::createRevisionRefusesEmptyInput_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("withBlocks");
    // Each row breaks just one condition, so the page and the blocks are shown to be checked
    // separately.
    QTest::newRow("page 0") << 0 << true;
    QTest::newRow("negative page") << -2 << true;
    QTest::newRow("no blocks") << 4 << false;
}

void TestScreenplayDocument::createRevisionRefusesEmptyInput()
{
    QFETCH(int, page);
    QFETCH(bool, withBlocks);
    ScreenplayDocument document;
    QVERIFY(!document.createRevision(page, withBlocks ? someBlocks() : QList<ScreenplayBlock>(), 0));
    QVERIFY(document.revisions().isEmpty());
    // A refused call must not use up an id.
    QCOMPARE(document.nextRevisionId(), 1);
}

void TestScreenplayDocument::editableRevisionIgnoresLockedAndSuffixed()
{
    ScreenplayDocument document;
    document.createRevision(7, someBlocks(), 0);
    // createRevision() takes no suffix, so it is set afterwards on the stored revision.
    document.createRevision(7, someBlocks(), 0)->pageSuffix = QStringLiteral("A");
    QVERIFY(document.lockRevision(1));
    // Revision 1 is locked and revision 2 belongs to page 7A, so plain page 7 has nothing open to
    // edit.
    QVERIFY(!document.editableRevisionForPage(7, QString()));
    ScreenplayRevision *suffixed = document.editableRevisionForPage(7, QStringLiteral("A"));
    QVERIFY(suffixed);
    QCOMPARE(suffixed->id, 2);
    // The suffix has to match exactly, case included.
    QVERIFY(!document.editableRevisionForPage(7, QStringLiteral("a")));
    QVERIFY(!document.editableRevisionForPage(8, QString()));

    // A new unlocked revision without a suffix makes page 7 editable again, even though the locked
    // one is found earlier in the list.
    document.createRevision(7, someBlocks(), 0);
    ScreenplayRevision *open = document.editableRevisionForPage(7, QString());
    QVERIFY(open);
    QCOMPARE(open->id, 3);
}

void TestScreenplayDocument::lockRevisionOnlyOnce()
{
    ScreenplayDocument document;
    document.createRevision(2, someBlocks(), 0);
    QVERIFY(!document.lockRevision(0));
    QVERIFY(!document.lockRevision(-1));
    QVERIFY(!document.lockRevision(99));

    QVERIFY(document.lockRevision(1));
    QVERIFY(document.revisions().first().locked);
    QCOMPARE(document.revisions().first().lockedAt, m_now);

    const QDateTime firstLock = m_now;
    // Moves the clock on an hour, so that a second lock writing a new time would show up below.
    m_now = m_now.addSecs(3600);
    QVERIFY(!document.lockRevision(1));
    QCOMPARE(document.revisions().first().lockedAt, firstLock);
}

void TestScreenplayDocument::finalizeRevisionLoadMovesCountersPastIds()
{
    ScreenplayDocument document;
    ScreenplayRevision loaded;
    loaded.id = 3;
    // Appending straight to the list, as a loader can, leaves the counters behind;
    // finalizeRevisionLoad() has to catch them up.
    document.revisions().append(loaded);
    loaded.id = 9;
    document.revisions().append(loaded);
    document.finalizeRevisionLoad();
    // One past the highest id, 9, not the number of revisions plus one, which would be 3.
    QCOMPARE(document.nextRevisionId(), 10);
    QCOMPARE(document.nextRevisionReleaseId(), 1);
    // This uses up id 10, so the next expected id is 11.
    QCOMPARE(document.createRevision(1, someBlocks(), 0)->id, 10);

    ScreenplayRevisionRelease release;
    release.id = 4;
    document.revisionReleases().append(release);
    // A second call must be harmless: each counter is worked out from its own list, 4 giving 5 and
    // 10 giving 11.
    document.finalizeRevisionLoad();
    QCOMPARE(document.nextRevisionReleaseId(), 5);
    QCOMPARE(document.nextRevisionId(), 11);
    QCOMPARE(document.createRevisionRelease()->id, 5);

    // Ids at or below zero leave the counters at 1.
    ScreenplayDocument empty;
    loaded.id = -5;
    empty.revisions().append(loaded);
    empty.finalizeRevisionLoad();
    QCOMPARE(empty.nextRevisionId(), 1);
}

void TestScreenplayDocument::firstReleaseDefaults()
{
    ScreenplayDocument document;
    ScreenplayRevisionRelease *release = document.createRevisionRelease();
    QVERIFY(release);
    QCOMPARE(release->id, 1);
    QCOMPARE(release->number, 1);
    // Numbering starts at the second colour of the cycle; white first comes up at 10, as the table
    // for releaseIdentity() shows.
    QCOMPARE(release->name, QStringLiteral("BLUE REVISION"));
    QCOMPARE(release->color, QColor(210, 230, 255));
    QVERIFY(release->showDate);
    // The date comes from the same replaced clock, without the time of day.
    QCOMPARE(release->date, m_now.date());
    QCOMPARE(release->dateFormat, QStringLiteral("MM/dd/yyyy"));

    ScreenplayRevisionRelease *second = document.createRevisionRelease();
    QCOMPARE(second->id, 2);
    QCOMPARE(second->number, 2);
    QCOMPARE(second->name, QStringLiteral("PINK REVISION"));
}

void TestScreenplayDocument::releaseLookupAndClear()
{
    ScreenplayDocument document;
    document.createRevisionRelease();
    document.createRevisionRelease();
    document.createRevision(1, someBlocks(), 0);
    QCOMPARE(document.revisionReleaseById(2)->number, 2);
    QVERIFY(!document.revisionReleaseById(0));
    QVERIFY(!document.revisionReleaseById(3));

    // Empties both lists and sets both counters back to 1. Ids are then handed out again, so an id
    // kept from before the clear can come to mean another revision or release.
    document.clearRevisions();
    QVERIFY(document.revisions().isEmpty());
    QVERIFY(document.revisionReleases().isEmpty());
    QCOMPARE(document.nextRevisionId(), 1);
    QCOMPARE(document.nextRevisionReleaseId(), 1);
    // Number 1 again, so the colours start over with blue.
    QCOMPARE(document.createRevisionRelease()->name, QStringLiteral("BLUE REVISION"));
}

void TestScreenplayDocument::releaseIdentity_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    // Only the colours that more than one row expects have names here.
    const QColor white(255, 255, 255), blue(210, 230, 255), tan(220, 200, 170);
    // Zero and below belong to no release: white, with an empty name.
    QTest::newRow("0") << 0 << QString() << white;
    QTest::newRow("-3") << -3 << QString() << white;
    QTest::newRow("1") << 1 << "BLUE REVISION" << blue;
    QTest::newRow("2") << 2 << "PINK REVISION" << QColor(255, 220, 230);
    QTest::newRow("3") << 3 << "YELLOW REVISION" << QColor(255, 245, 180);
    QTest::newRow("4") << 4 << "GREEN REVISION" << QColor(220, 245, 220);
    QTest::newRow("5") << 5 << "GOLDENROD REVISION" << QColor(238, 190, 70);
    QTest::newRow("6") << 6 << "BUFF REVISION" << QColor(240, 220, 180);
    QTest::newRow("7") << 7 << "SALMON REVISION" << QColor(250, 190, 170);
    QTest::newRow("8") << 8 << "CHERRY REVISION" << QColor(245, 190, 205);
    QTest::newRow("9") << 9 << "TAN REVISION" << tan;
    // The last digit picks the colour and the tens pick the prefix. For 25, 5 gives goldenrod and
    // two full tens give TRIPLE.
    QTest::newRow("10") << 10 << "DOUBLE WHITE REVISION" << white;
    QTest::newRow("11") << 11 << "DOUBLE BLUE REVISION" << blue;
    QTest::newRow("19") << 19 << "DOUBLE TAN REVISION" << tan;
    QTest::newRow("20") << 20 << "TRIPLE WHITE REVISION" << white;
    QTest::newRow("25") << 25 << "TRIPLE GOLDENROD REVISION" << QColor(238, 190, 70);
    QTest::newRow("30") << 30 << "QUADRUPLE WHITE REVISION" << white;
    // From 40 on the prefix is a number, the tens plus one: 40 gives 5X, 51 gives 6X with blue for
    // the 1.
    QTest::newRow("40") << 40 << "5X WHITE REVISION" << white;
    QTest::newRow("51") << 51 << "6X BLUE REVISION" << blue;
}

void TestScreenplayDocument::releaseIdentity()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    // Both outputs start with wrong values, so a row fails if the function leaves either
    // untouched. This matters most for 0 and -3, where an early return could easily skip them.
    QColor actualColor(1, 2, 3);
    QString actualName = QStringLiteral("stale");
    ScreenplayDocument::defaultRevisionReleaseIdentity(number, actualColor, actualName);
    QCOMPARE(actualName, name);
    QCOMPARE(actualColor, color);
    QCOMPARE(actualColor.alpha(), 255);
}

QUILLANE_TEST_MAIN(TestScreenplayDocument)
#include "tst_screenplaydocument.moc"
