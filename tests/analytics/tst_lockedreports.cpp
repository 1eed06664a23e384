/*
 * Before each test, init() builds one locked thirteen-page script with two chained locked
 * revisions, and the tests compare what the editor, the beat rail and four dialogs say about it.
 * The expected figures come from the fixture's own contents: texts and names planted on replaced
 * pages have to be absent, those on the revised pages present. Block ids tie the steps together,
 * since a heading that keeps its id through a revision keeps its production number, and placeOf()
 * finds it in the view by that id. The view is a stored result, so it is rebuilt as the last step
 * of init(), after the locks and the extra scene numbers.
 */
#include "support/testmain.h"

#include "readability.h"
#include "windowfixture.h"

#include "analytics/actanalyticsdialog.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/sceneanalyticsdialog.h"
#include "analytics/wordusagedialog.h"
#include "production/productiondata.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>
#include <memory>

// The reports of a locked script whose page 12 grew, through two locked
// revisions, into the pages 12, 12A and 12AA, with two new scenes 12A
// (on 12A) and 12B (on 12AA). Every figure is read against the pages of
// the latest revisions: labels, production scene numbers, main-script page
// numbers, the eighths across sub-pages, the speakers and words of the
// revised pages (and none of the pages they replaced).
namespace {

// Separator between place and time of day. Headings and expected texts share it, so a location
// such as ROOM 12 is parted from DAY in the same way everywhere.
const QString Dash = QStringLiteral(" \u2014 ");

QString room(int page)
{
    return QStringLiteral("INT. ROOM %1").arg(page) + Dash + QStringLiteral("DAY");
}

// The attic heading is used in both revisions and the roof in the second one, so their texts are
// kept here for the fixture and the expectations alike.
const QString Attic = QStringLiteral("INT. ATTIC") + Dash + QStringLiteral("NIGHT");
const QString Roof = QStringLiteral("EXT. ROOF") + Dash + QStringLiteral("NIGHT");
// Both ids lie clear of the counters in init(): the first revision uses 5000 to 5035 and the
// second 6000 to 6035 for their other blocks, so 5100 and 6100 upward cannot collide with them.
constexpr int AtticId = 5100;
constexpr int RoofId = 6100;

// The counter is taken by reference and moves on by count, so the caller can go on numbering
// blocks after the call without reusing an id.
QList<ScreenplayBlock> actionLines(int &id, int count, const QString &word)
{
    QList<ScreenplayBlock> blocks;
    for (int line = 0; line < count; ++line)
        blocks.append(ScreenplayBlock(id++, Action, QStringLiteral("%1 line %2.").arg(word).arg(line)));
    return blocks;
}

// A heading's position in the view. The defaults double as "not found": an empty label, page 0 and
// a y of -1, which differs from the 0 of a block at the top of a page.
struct Place
{
    QString label;
    int pageNumber = 0;
    double y = -1;
};

} // namespace

class TestLockedReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theViewHasTheSubPages();
    void sceneListsCarryLabelsAndNumbers();
    void eighthsRunAcrossSubPages();
    void charactersAndLocationsOfTheRevisedPages();
    void beatReportsAndActsCountMainPages();
    void navigatorAndActWindowShowNumbersAndLabels();
    void subPageLabelsShowWhole();
    void wordUsageCountsTheLatestRevisions();

private:
    // Where the heading of a block id stands in the latest revisions.
    Place placeOf(int blockId);
    // Pages count from 1 and the list from 0, so page 12 reads entry 11. A page outside the list
    // gives -1 instead of an out-of-range access.
    int headingOfPage(int page) const { return m_headings.value(page - 1, -1); }

    // Owns the editor, document and rail of the running test; init() replaces it and cleanup()
    // releases it.
    std::unique_ptr<WindowFixture> f;
    QList<int> m_headings; // the main script's heading of each page
};

// Runs before every test function. The order matters: main script, numbering, lock, first
// revision, second revision built on the first, numbers of the new scenes, and last the rebuilt
// view.
void TestLockedReports::init()
{
    f = std::make_unique<WindowFixture>();
    ScriptFixture script;
    for (int page = 1; page <= 13; ++page) {
        f->fillToPage(script, page);
        // The id is read before heading() takes it, so the list holds the id of the heading itself
        // and not that of the cue after it.
        m_headings.append(script.nextId());
        script.heading(room(page)).cue(QStringLiteral("BOB")).dialogue(1);
        if (page == 12)
            script.cue(QStringLiteral("DORA")).actionText(QStringLiteral("Quicksilver vanishes."));
    }
    f->load(script);
    // Numbering comes before the lock, so the thirteen main scenes carry the numbers 1 to 13 and
    // the scenes added by revisions have to be given suffixed ones.
    f->editor.assignProductionSceneNumbers();
    f->document.setScriptLocked(true);

    // Page 12 revised into two pages; the second of them revised again
    // into two more. Each keeps the heading it starts with.
    int id = 5000;
    // The heading reuses the id of page 12's original heading. That is how the revised scene is
    // still production scene 12 rather than a new scene without a number.
    QList<ScreenplayBlock> first = {ScreenplayBlock(headingOfPage(12), SceneHeading, room(12)),
                                    ScreenplayBlock(id++, Character, QStringLiteral("BOB")),
                                    ScreenplayBlock(id++, Dialogue, QStringLiteral("Revised twelve."))};
    // Thirty-four lines bring the revision past one page, so that it has a second page for the
    // next revision to replace.
    first += actionLines(id, 34, QStringLiteral("Twelve"));
    first.append(ScreenplayBlock(AtticId, SceneHeading, Attic));
    // This text stands in the first revision only. The second revision replaces its page, so the
    // word table must not list "balloon".
    first.append(ScreenplayBlock(AtticId + 1, Action, QStringLiteral("An obsolete balloon.")));
    // The last argument is the revision this one builds on; 0 stands for the main script, while
    // the second revision passes the id of the first.
    ScreenplayRevision *one = f->document.createRevision(12, first, 0);
    QVERIFY(one);
    // Later steps refer to the revision by its id, so they do not depend on the pointer still
    // being valid after further document calls.
    const int oneId = one->id;
    QVERIFY(f->document.lockRevision(oneId));

    id = 6000;
    // The attic heading comes back under the same id, so both revisions speak of one scene. The
    // cue carries two extensions to check that the reports reduce it to ANNA.
    QList<ScreenplayBlock> second = {ScreenplayBlock(AtticId, SceneHeading, Attic),
                                     ScreenplayBlock(id++, Character, QStringLiteral("ANNA (V.O.) (CONT'D)")),
                                     ScreenplayBlock(id++, Dialogue, QStringLiteral("Zeppelins overhead."))};
    // "echo" 14 times: one use fewer than the latest revisions have pages.
    for (int line = 0; line < 34; ++line)
        second.append(ScreenplayBlock(id++, Action, (line < 14 ? QStringLiteral("Echo upstairs line %1.")
                                                               : QStringLiteral("Upstairs line %1."))
                                                        .arg(line)));
    // After the long attic scene the roof lands on the revision's second page, with some attic
    // lines above it. That makes the attic longer than a page.
    second.append(ScreenplayBlock(RoofId, SceneHeading, Roof));
    second.append(ScreenplayBlock(RoofId + 1, Character, QStringLiteral("CARL")));
    second.append(ScreenplayBlock(RoofId + 2, Dialogue, QStringLiteral("Mind the edge.")));
    ScreenplayRevision *two = f->document.createRevision(12, second, oneId);
    QVERIFY(two);
    // The suffix says which page is replaced: 12A, the second page of the first revision. The two
    // pages of this revision are therefore labelled 12A and 12AA.
    two->pageSuffix = QStringLiteral("A");
    QVERIFY(f->document.lockRevision(two->id));

    ProductionData *production = f->document.productionData();
    // Scene numbers and page labels are separate series. The attic is scene 12A on page 12A, but
    // the roof is scene 12B on page 12AA, so a report that mixes them up is caught.
    QVERIFY(production->addProductionSceneWithSuffix(AtticId, 12, QStringLiteral("A")));
    QVERIFY(production->addProductionSceneWithSuffix(RoofId, 12, QStringLiteral("B")));
    // Several readers take the view as it was last built. Without this call they could miss the
    // revisions or the numbers added above.
    f->editor.rebuildLatestRevisionPageUnits();
}

void TestLockedReports::cleanup()
{
    f.reset();
}

// Searches the view page by page and returns the first layout item of the block. An item's
// blockIndex counts within its own page's blocks, not within the script. AtticId, for instance,
// gives label "12A", page number 12 and y 0.
Place TestLockedReports::placeOf(int blockId)
{
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : f->editor.latestRevisionPageUnitsValue()) {
        for (const LayoutItem &item : unit.layoutItems) {
            if (unit.blocks.at(item.blockIndex).blockId() == blockId)
                return {QString::number(unit.pageNumber) + unit.labelSuffix, unit.pageNumber, item.y};
        }
    }
    return {};
}

void TestLockedReports::theViewHasTheSubPages()
{
    QStringList labels;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : f->editor.latestRevisionPageUnitsValue())
        labels.append(QString::number(unit.pageNumber) + unit.labelSuffix);
    // Thirteen printed pages plus two sub-pages make fifteen. The sub-pages stand between 12 and
    // 13, and page 13 is not renumbered.
    QCOMPARE(labels, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "12A", "12AA",
                                  "13"}));
    QCOMPARE(placeOf(headingOfPage(12)).label, QStringLiteral("12"));
    QCOMPARE(placeOf(AtticId).label, QStringLiteral("12A"));
    QCOMPARE(placeOf(RoofId).label, QStringLiteral("12AA"));
    QCOMPARE(placeOf(headingOfPage(13)).label, QStringLiteral("13"));
    // 12A starts with the attic, the roof stands down page 12AA.
    QCOMPARE(placeOf(AtticId).y, 0.0);
    QVERIFY(placeOf(RoofId).y > 0);
}

void TestLockedReports::sceneListsCarryLabelsAndNumbers()
{
    QStringList scenes;
    // Number, main page, label and heading go into one string per scene, so that a mismatch shows
    // the whole row.
    for (const ScreenplayEditor::AnalyticsScene &scene : f->editor.productionAnalyticsScenes())
        scenes.append(QStringLiteral("%1|%2|%3|%4").arg(scene.sceneNumber).arg(scene.page).arg(scene.pageLabel,
                                                                                          scene.heading));
    // Thirteen main scenes plus attic and roof. Entry 10 is the last scene before the revised
    // page, and the entries from 11 on are those the revisions touch.
    QCOMPARE(scenes.size(), 15);
    QCOMPARE(scenes.at(10), QStringLiteral("11|11|11|") + room(11));
    QCOMPARE(scenes.mid(11), (QStringList{QStringLiteral("12|12|12|") + room(12),
                                          QStringLiteral("12A|12|12A|") + Attic,
                                          QStringLiteral("12B|12|12AA|") + Roof,
                                          QStringLiteral("13|13|13|") + room(13)}));
    QCOMPARE(f->editor.charactersInScene(AtticId), QStringList{"ANNA"});
    QCOMPARE(f->editor.charactersInScene(RoofId), QStringList{"CARL"});
    // DORA spoke on the page 12 that the revisions replaced.
    QCOMPARE(f->editor.charactersInScene(headingOfPage(12)), QStringList{"BOB"});
}

// A scene's length runs from its heading to the next production scene's,
// page by page through the sub-pages: each sub-page is a page of its own.
void TestLockedReports::eighthsRunAcrossSubPages()
{
    // The lambda restates the length rule independently of the editor: rest of the first page,
    // whole pages between, part of the last page, in eighths rounded up. With a page height of
    // 800, 200 + 40 gives 240 / 800 x 8 = 2.4, so 3.
    const double page = f->printable();
    auto eighths = [page](double toEndOfFirst, int wholePages, double intoLast) {
        return int(std::ceil((toEndOfFirst + wholePages * page + intoLast) / page * 8.0));
    };
    const Place eleven = placeOf(headingOfPage(11));
    const Place twelve = placeOf(headingOfPage(12));
    const Place attic = placeOf(AtticId);
    const Place roof = placeOf(RoofId);
    const Place thirteen = placeOf(headingOfPage(13));
    // No whole pages lie between any of these pairs, since each heading and the next stand on
    // neighbouring pages: 11 and 12, 12 and 12A, 12A and 12AA, 12AA and 13.
    QCOMPARE(f->editor.productionScenePageEighths(headingOfPage(11)),
             eighths(page - eleven.y, 0, twelve.y));
    QCOMPARE(f->editor.productionScenePageEighths(headingOfPage(12)), eighths(page - twelve.y, 0, attic.y));
    QCOMPARE(f->editor.productionScenePageEighths(AtticId), eighths(page - attic.y, 0, roof.y));
    QCOMPARE(f->editor.productionScenePageEighths(RoofId), eighths(page - roof.y, 0, thirteen.y));
    // Scene 12 fills page 12; the attic all of 12A and part of 12AA.
    QCOMPARE(f->editor.productionScenePageEighths(headingOfPage(12)), 8);
    // All of 12A is 8 eighths already, and the roof stands below the top of 12AA, so rounding up
    // gives at least 9.
    QVERIFY(f->editor.productionScenePageEighths(AtticId) > 8);
}

void TestLockedReports::charactersAndLocationsOfTheRevisedPages()
{
    ScreenplayEditor &editor = f->editor;
    // The preparation comes first because the name and statistics readers below do not rebuild the
    // view themselves.
    editor.prepareProductionCharacterAnalytics();
    QCOMPARE(editor.productionCharacterNames(), (QStringList{"ANNA", "BOB", "CARL"}));
    const ScreenplayEditor::CharacterStatistics anna = editor.buildProductionCharacterStatistics(QStringLiteral("ANNA"));
    QCOMPARE(anna.dialogueUnitCount, 1);
    QCOMPARE(anna.scenes.size(), 1);
    QCOMPARE(anna.scenes.first().pageLabel, QStringLiteral("12A"));
    QCOMPARE(anna.scenes.first().page, 12);
    const ScreenplayEditor::CharacterStatistics bob = editor.buildProductionCharacterStatistics(QStringLiteral("BOB"));
    // Twelve speeches from the untouched pages and one from the first revision, which takes the
    // place of the original speech on page 12.
    QCOMPARE(bob.dialogueUnitCount, 13);
    QCOMPARE(bob.locationPages.value(QStringLiteral("ROOM 12")), QList<int>{12});
    QCOMPARE(editor.buildProductionCharacterStatistics(QStringLiteral("CARL")).scenes.first().pageLabel,
             QStringLiteral("12AA"));

    const QString characters = editor.buildCharacterAnalyticsReport();
    QVERIFY(characters.contains(QStringLiteral("Total Characters: 3\n")));
    // The match runs from the name down to the location line, so the count and page belong to
    // ANNA. The text report gives main page 12 where the scene's label is 12A.
    QVERIFY(characters.contains(QStringLiteral("ANNA\n") + QString(50, QLatin1Char('-'))
                                + QStringLiteral("\nDialogue Units: 1\n\nLocations:\n  ATTIC: 1 scene (pg. 12)\n")));
    QVERIFY(characters.contains(QStringLiteral("  ROOF: 1 scene (pg. 12)\n")));
    QVERIFY(!characters.contains(QStringLiteral("DORA")));

    editor.prepareProductionLocationAnalytics();
    QVERIFY(editor.productionLocationNames().contains(QStringLiteral("ROOF")));
    const QList<ScreenplayEditor::LocationScene> roofs = editor.locationScenes(QStringLiteral("ROOF"));
    QCOMPARE(roofs.size(), 1);
    QCOMPARE(roofs.first().page, 12);
    QCOMPARE(roofs.first().pageLabel, QStringLiteral("12AA"));
    QCOMPARE(roofs.first().characters, QStringList{"CARL"});
    const ScreenplayEditor::LocationStatistics attic = editor.buildProductionLocationStatistics(QStringLiteral("ATTIC"));
    QCOMPARE(attic.sceneCount, 1);
    QCOMPARE(attic.nightCount, 1);
    QCOMPARE(attic.characters.size(), 1);
    QCOMPARE(attic.characters.first().name, QStringLiteral("ANNA"));
    QCOMPARE(attic.characters.first().count, 1);
    const QString locations = editor.buildLocationAnalyticsReport(false);
    // ROOM 1 to ROOM 13, ATTIC and ROOF.
    QVERIFY(locations.contains(QStringLiteral("Total Locations: 15\n")));
    // The blank lines after BOB are part of the match: they show that his is the last name under
    // ROOM 12, with no line for DORA.
    QVERIFY(locations.contains(QStringLiteral("ROOM 12\n") + QString(50, QLatin1Char('-'))
                               + QStringLiteral("\nScenes: 1\n\nScene Times:\n  DAY: 1\n\nCharacters:\n"
                                                "  BOB: 1 scene(s)\n\n\n")));
}

// Beats sit at their place in the main script: a beat on page 12 ends an
// act that holds the scenes of every sub-page of page 12.
void TestLockedReports::beatReportsAndActsCountMainPages()
{
    // Three beats make two acts, with "Turn" closing the first. Its position 12.5 lies within main
    // page 12 and is reported as page 12, without a sub-page label.
    f->addBeat(1, QStringLiteral("Opening"), 3.0);
    f->addBeat(2, QStringLiteral("Turn"), 12.5, 1);
    f->addBeat(3, QStringLiteral("End"), 13.2);
    QCOMPARE(f->rail.pageNumberForBeat(2), 12);
    const QList<ActAnalyticsData> acts = f->rail.actAnalyticsData();
    QCOMPARE(acts.size(), 2);
    QCOMPARE(acts.at(0).beats.last().pageNumber, 12);
    QVERIFY(f->rail.buildBeatAnalyticsReport().contains(QStringLiteral("Turn (pg. 12)\n")));
    QVERIFY(f->rail.buildActAnalyticsReport().contains(QStringLiteral(" \u2014 pg. 12\n")));
}

void TestLockedReports::navigatorAndActWindowShowNumbersAndLabels()
{
    SceneAnalyticsDialog navigator(&f->editor);
    const QList<QPushButton *> cards = navigator.findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QStringList shown;
    for (QPushButton *card : cards) {
        // The test relies on the order of the labels in a card: scene number first, page label
        // second. The act window's rows below have the page label first.
        const QList<QLabel *> labels = card->findChildren<QLabel *>();
        shown.append(labels.at(0)->text() + QLatin1Char('|') + labels.at(1)->text());
    }
    QCOMPARE(shown.mid(11), (QStringList{"12|Pg. 12", "12A|Pg. 12A", "12B|Pg. 12AA", "13|Pg. 13"}));

    // The beats are in place before the act window is created, as its acts come from the rail.
    f->addBeat(1, QStringLiteral("Opening"), 3.0);
    f->addBeat(2, QStringLiteral("Turn"), 12.5, 1);
    f->addBeat(3, QStringLiteral("End"), 13.2);
    ActAnalyticsDialog acts(&f->editor, &f->rail);
    auto *selector = acts.findChild<QComboBox *>();
    // Page label and "number  heading" of each scene row, marked (*) when
    // its page is shared with the neighbouring act.
    auto rows = [&acts]() {
        QStringList texts;
        // The rows are looked up on every call, because choosing another act changes which rows
        // the window shows.
        const QScrollArea *scenes = acts.findChildren<QScrollArea *>().first();
        for (QPushButton *row : scenes->widget()->findChildren<QPushButton *>()) {
            const QList<QLabel *> labels = row->findChildren<QLabel *>();
            texts.append(labels.at(0)->text() + QLatin1Char('|') + labels.at(1)->text()
                         + (row->styleSheet().isEmpty() ? QString() : QStringLiteral(" (*)")));
        }
        return texts;
    };
    selector->setCurrentIndex(1);
    settle();
    const QStringList first = rows();
    // Eleven scenes of pages 1 to 11 and the three scenes of page 12 and its sub-pages.
    QCOMPARE(first.size(), 14);
    QCOMPARE(first.mid(11), (QStringList{QStringLiteral("12|12  ") + room(12) + QStringLiteral(" (*)"),
                                         QStringLiteral("12A|12A  ") + Attic + QStringLiteral(" (*)"),
                                         QStringLiteral("12AA|12B  ") + Roof + QStringLiteral(" (*)")}));
    selector->setCurrentIndex(2);
    settle();
    // The second act starts on the page where the first ends, so the three scenes of page 12
    // appear again with the mark. Scene 13 belongs to this act alone and has none.
    QCOMPARE(rows(), (QStringList{QStringLiteral("12|12  ") + room(12) + QStringLiteral(" (*)"),
                                  QStringLiteral("12A|12A  ") + Attic + QStringLiteral(" (*)"),
                                  QStringLiteral("12AA|12B  ") + Roof + QStringLiteral(" (*)"),
                                  QStringLiteral("13|13  ") + room(13)}));
}

// The page column of the act and location windows is as wide as the label
// of a revised page (12AA) needs.
void TestLockedReports::subPageLabelsShowWhole()
{
    f->addBeat(1, QStringLiteral("Opening"), 3.0);
    f->addBeat(2, QStringLiteral("Turn"), 12.5, 1);
    f->addBeat(3, QStringLiteral("End"), 13.2);
    ActAnalyticsDialog acts(&f->editor, &f->rail);
    // Act 2 and ROOF are chosen because both lists then hold a row labelled 12AA, the widest page
    // label of the script.
    acts.findChild<QComboBox *>()->setCurrentText(QStringLiteral("Act 2"));
    LocationAnalyticsDialog locations(&f->editor);
    locations.findChild<QComboBox *>()->setCurrentText(QStringLiteral("ROOF"));
    // The list type is spelled out because the two pointers have different types, from which no
    // common element type could be deduced.
    for (QDialog *window : std::initializer_list<QDialog *>{&acts, &locations}) {
        window->show();
        // Label sizes mean something only once the window is shown and laid out, so the check
        // waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settle();
        QStringList pages;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().startsWith(QStringLiteral("12")))
                pages.append(label->text());
        }
        // Makes sure that the label is there in full before looking for cut texts; a window
        // without the row would pass the next check for nothing.
        QVERIFY2(pages.contains(QStringLiteral("12AA")), qPrintable(pages.join(QLatin1Char(' '))));
        const QStringList cut = Readability::cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(window->windowTitle() + QStringLiteral(": ") + cut.join(QLatin1Char('\n'))));
    }
}

// The words of a locked script are those of its latest revisions, over as
// many pages as they fill.
void TestLockedReports::wordUsageCountsTheLatestRevisions()
{
    WordUsageDialog dialog(&f->editor);
    const QList<QTableWidget *> tables = dialog.findChildren<QTableWidget *>();
    // Finds a word in the first column and joins its other cells with spaces. An empty result
    // means that the word has no row, which is how absence is tested below.
    auto row = [](const QTableWidget *table, const QString &word) {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() == word) {
                QStringList cells;
                for (int c = 1; c < table->columnCount(); ++c)
                    cells.append(table->item(r, c)->text());
                return cells.join(QLatin1Char(' '));
            }
        }
        return QString();
    };
    // The first box holds the number of uses, the second the number of pages they are measured
    // against.
    QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    // One use per 100 pages: every word used once.
    spins.at(1)->setValue(100);
    // The first figure is the total and the others split it by where the word stands. The rows
    // below show action second, dialogue third, cues fifth and headings last, so one use in ANNA's
    // speech gives 1 0 1 0 0 0.
    QCOMPARE(row(tables.at(0), QStringLiteral("zeppelins")), QStringLiteral("1 0 1 0 0 0"));
    QCOMPARE(row(tables.at(0), QStringLiteral("quicksilver")), QString());
    QCOMPARE(row(tables.at(0), QStringLiteral("balloon")), QString());
    QCOMPARE(row(tables.at(1), QStringLiteral("attic")), QStringLiteral("1 0 0 0 0 1"));
    QCOMPARE(row(tables.at(1), QStringLiteral("anna")), QStringLiteral("1 0 0 0 1 0"));
    QCOMPARE(row(tables.at(1), QStringLiteral("v")), QString()); // of "(V.O.)"
    QCOMPARE(row(tables.at(1), QStringLiteral("dora")), QString());
    // 100 uses per 100 pages: as many uses as the 15 pages.
    spins.at(0)->setValue(100);
    QCOMPARE(row(tables.at(0), QStringLiteral("echo")), QString());
    // Fourteen "Echo upstairs" lines and twenty that start with "Upstairs" make 34, so upper and
    // lower case count together. Over 15 pages the limit is 15 uses, which "echo" misses with 14.
    QCOMPARE(row(tables.at(0), QStringLiteral("upstairs")), QStringLiteral("34 34 0 0 0 0"));
}

QUILLANE_TEST_MAIN(TestLockedReports)
#include "tst_lockedreports.moc"
