/*
 * Checks the character and location reports as exact text. Most tests write a script through the
 * fixture, load it into the editor and compare the built report with a literal or with pieces of
 * it; two cases that need unusual page data build ScriptStatistics directly. Each test starts from
 * a new fixture, and changes to the script reach the editor only through load(), which therefore
 * comes after the last of them.
 */
#include "support/testmain.h"

#include "analyticsfixture.h"

#include "analytics/analyticsreports.h"

#include <memory>

namespace {

// The em dash that heading() puts between location and time. Some tests write a plain hyphen or no
// time at all instead, to get a different kind of heading.
const QString Dash = QStringLiteral(" \u2014 ");
const QString Equals = QString(50, QLatin1Char('='));
const QString Hyphens = QString(50, QLatin1Char('-'));

// Joins the parts with + rather than arg(), so a location such as "%2 ROOM" enters the script
// unchanged.
QString heading(const QString &location, const QString &time = QStringLiteral("DAY"))
{
    return QStringLiteral("INT. ") + location + Dash + time;
}

// The opening of a character report. With a total of 0 it is also the whole report, which the
// tests for empty input rely on.
QString characterHeader(int total)
{
    return QStringLiteral("CHARACTER ANALYTICS\n") + Equals + QStringLiteral("\n\nTotal Characters: ")
        + QString::number(total) + QStringLiteral("\n\n");
}

QString locationHeader(int total)
{
    return QStringLiteral("LOCATION ANALYTICS\n") + Equals + QStringLiteral("\n\nTotal Locations: ")
        + QString::number(total) + QStringLiteral("\n\n");
}

} // namespace

class TestAnalyticsReports : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and for each row of a
    // data-driven one, so no script carries over.
    void init();
    void cleanup();

    void characterReportWorkedExample();
    void characterReportWithoutCues();
    void charactersWithoutScenesShowNone();
    void pagesRepeatAndMissingPagesAreLeftOut();
    void equalUnitsGoAlphabeticallyIgnoringCase();
    void placeholdersInNamesStayAsTyped();
    void lockedPageListsHoldMainPages();

    void locationReport();
    void locationReportWithoutLocations();
    void locationOrder_data();
    void locationOrder();

private:
    std::unique_ptr<AnalyticsFixture> f;
};

void TestAnalyticsReports::init()
{
    f = std::make_unique<AnalyticsFixture>();
}

void TestAnalyticsReports::cleanup()
{
    f.reset();
}

void TestAnalyticsReports::characterReportWorkedExample()
{
    // A kitchen scene on page 3 in which BOB speaks twice and ANNA once, and
    // a street scene on page 5 in which each speaks once.
    f->fillToPage(3);
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .cue(QStringLiteral("ANNA"))
        .dialogue(1)
        .cue(QStringLiteral("BOB"))
        .dialogue(1);
    // The kitchen scene is seven blocks long, one heading and three pairs of cue and dialogue, so
    // its heading is the seventh from the end.
    const int kitchen = f->script.blocks().at(f->script.blocks().size() - 7).blockId();
    f->fillToPage(5);
    f->script.heading(heading(QStringLiteral("STREET"), QStringLiteral("NIGHT")));
    // The id has to be read before the cues are added, while the heading is still the last block.
    const int street = f->lastId();
    f->script.cue(QStringLiteral("ANNA")).dialogue(1).cue(QStringLiteral("BOB")).dialogue(1);
    // fillToPage() leaves the editor holding a trial script with an extra heading; this replaces
    // it with the real one.
    f->load();
    // The page positions are confirmed first, so a failure in the layout is not mistaken for one
    // in the report.
    QCOMPARE(f->pageOf(kitchen), 3);
    QCOMPARE(f->pageOf(street), 5);

    // BOB comes before ANNA because three dialogue units outrank two. Both speak in both scenes,
    // so each shares 2 scenes with the other, although BOB's two speeches in the kitchen count as
    // one scene there.
    const QString expected = QStringLiteral(
        "CHARACTER ANALYTICS\n"
        "==================================================\n"
        "\n"
        "Total Characters: 2\n"
        "\n"
        "BOB\n"
        "--------------------------------------------------\n"
        "Dialogue Units: 3\n"
        "\n"
        "Locations:\n"
        "  KITCHEN: 1 scene (pg. 3)\n"
        "  STREET: 1 scene (pg. 5)\n"
        "\n"
        "Shares Scenes With:\n"
        "  ANNA: 2 scenes\n"
        "\n"
        "\n"
        "ANNA\n"
        "--------------------------------------------------\n"
        "Dialogue Units: 2\n"
        "\n"
        "Locations:\n"
        "  KITCHEN: 1 scene (pg. 3)\n"
        "  STREET: 1 scene (pg. 5)\n"
        "\n"
        "Shares Scenes With:\n"
        "  BOB: 2 scenes\n"
        "\n"
        "\n");
    QCOMPARE(f->editor.buildCharacterAnalyticsReport(), expected);
}

void TestAnalyticsReports::characterReportWithoutCues()
{
    // A scene without a cue has no characters, and an editor that was never given a document has
    // to produce the same empty report.
    f->script.heading(heading(QStringLiteral("KITCHEN"))).action(2);
    f->load();
    QCOMPARE(f->editor.buildCharacterAnalyticsReport(), characterHeader(0));
    ScreenplayEditor bare;
    QCOMPARE(bare.buildCharacterAnalyticsReport(), characterHeader(0));
}

// EARLY speaks once before the first heading and once under an I/E. heading. Both speeches count
// as dialogue units, but neither gives a location or a shared scene, so both lists read None.
void TestAnalyticsReports::charactersWithoutScenesShowNone()
{
    f->script.cue(QStringLiteral("EARLY"))
        .dialogue(1)
        .heading(QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
        .cue(QStringLiteral("EARLY"))
        .dialogue(1);
    f->load();
    QCOMPARE(f->editor.buildCharacterAnalyticsReport(),
             characterHeader(1) + QStringLiteral("EARLY\n") + Hyphens
                 + QStringLiteral("\nDialogue Units: 2\n\nLocations:\n  None\n\n"
                                  "Shares Scenes With:\n  None\n\n\n"));
}

void TestAnalyticsReports::pagesRepeatAndMissingPagesAreLeftOut()
{
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .heading(heading(QStringLiteral("KITCHEN"), QStringLiteral("NIGHT")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .heading(heading(QStringLiteral("KITCHEN"), QStringLiteral("LATER")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1);
    f->load();
    // The list has one page per scene, not per distinct page: three scenes on page 1 give 1 three
    // times.
    QVERIFY(f->editor.buildCharacterAnalyticsReport().contains(
        QStringLiteral("  KITCHEN: 3 scenes (pp. 1, 1, 1)\n")));

    // Scenes whose heading has no page: only the pages there are.
    QList<LayoutItem> items;
    LayoutItem onPage4;
    // Three blocks per scene put the headings at indexes 0, 3 and 6, so only the third scene gets
    // a page. LayoutItem pages count from 0, so 3 is printed as 4.
    onPage4.blockIndex = 6;
    onPage4.page = 3;
    items.append(onPage4);
    const ScriptStatistics partly(AnalyticsScript::live(f->script.blocks(), items, {}, nullptr));
    // The count of scenes stays 3, while the single known page takes the singular "pg.".
    QVERIFY(AnalyticsReports::characterReport(partly).contains(
        QStringLiteral("  KITCHEN: 3 scenes (pg. 4)\n")));
    // With no layout items no page is known, and the brackets disappear as a whole.
    const ScriptStatistics none(AnalyticsScript::live(f->script.blocks(), {}, {}, nullptr));
    QVERIFY(AnalyticsReports::characterReport(none).contains(QStringLiteral("  KITCHEN: 3 scenes\n")));
}

// CARL leads with two units. The other two have one each, and "anna" must come before "BOB",
// though a comparison by character code would put the capital B first.
void TestAnalyticsReports::equalUnitsGoAlphabeticallyIgnoringCase()
{
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .cue(QStringLiteral("anna"))
        .dialogue(1)
        .cue(QStringLiteral("CARL"))
        .dialogue(1)
        .cue(QStringLiteral("CARL"))
        .dialogue(1);
    f->load();
    const QString report = f->editor.buildCharacterAnalyticsReport();
    const qsizetype carl = report.indexOf(QStringLiteral("\nCARL\n"));
    const qsizetype anna = report.indexOf(QStringLiteral("\nanna\n"));
    const qsizetype bob = report.indexOf(QStringLiteral("\nBOB\n"));
    // indexOf() gives -1 for a missing name, so the chain starting above 0 also proves that all
    // three were found.
    QVERIFY(carl > 0 && carl < anna && anna < bob);
    // Shared scenes: two others, one scene each.
    QVERIFY(report.contains(QStringLiteral("Shares Scenes With:\n  BOB: 1 scene\n  anna: 1 scene\n")
                            ) || report.contains(QStringLiteral("Shares Scenes With:\n  anna: 1 scene\n  BOB: 1 scene\n")));
}

// The names look like the place markers of QString::arg(). Had the report passed them through
// chained arg() calls, later values would have been written into them.
void TestAnalyticsReports::placeholdersInNamesStayAsTyped()
{
    f->script.heading(heading(QStringLiteral("%2 ROOM")))
        .cue(QStringLiteral("%1 MAN"))
        .dialogue(1)
        .cue(QStringLiteral("%3"))
        .dialogue(1);
    f->load();
    const QString characters = f->editor.buildCharacterAnalyticsReport();
    QVERIFY(characters.contains(QStringLiteral("\n%1 MAN\n") + Hyphens));
    QVERIFY(characters.contains(QStringLiteral("  %2 ROOM: 1 scene (pg. 1)\n")));
    QVERIFY(characters.contains(QStringLiteral("  %3: 1 scene\n")));
    const QString locations = f->editor.buildLocationAnalyticsReport(true);
    QVERIFY(locations.contains(QStringLiteral("\n%2 ROOM\n") + Hyphens));
    QVERIFY(locations.contains(QStringLiteral("  %1 MAN: 1 scene(s)\n")));
}

void TestAnalyticsReports::lockedPageListsHoldMainPages()
{
    AnalyticsScript::Page page5;
    page5.pageNumber = 5;
    page5.label = QStringLiteral("5");
    page5.blocks = {ScreenplayBlock(1, SceneHeading, heading(QStringLiteral("HALL"))),
                    ScreenplayBlock(2, Character, QStringLiteral("BOB"))};
    // The copy keeps page number 5 and changes only the label and the blocks, so the two pages
    // differ by label alone in what identifies them.
    AnalyticsScript::Page page5a = page5;
    page5a.label = QStringLiteral("5A");
    page5a.blocks = {ScreenplayBlock(3, SceneHeading, heading(QStringLiteral("HALL"))),
                     ScreenplayBlock(4, Character, QStringLiteral("BOB"))};
    const ScriptStatistics locked(AnalyticsScript::production({page5, page5a}, {}, nullptr));
    // Both scenes are listed under 5: the report prints the page number and not the label 5A.
    QVERIFY(AnalyticsReports::characterReport(locked).contains(
        QStringLiteral("  HALL: 2 scenes (pp. 5, 5)\n")));
}

// The three kitchen headings form one location in spite of INT. and EXT. Two of them end in DAY,
// but only one is counted there; the other, with EXT. and a plain hyphen, falls under OTHER. "ANNA
// (V.O.)" is listed as ANNA, and a scene without cues leaves its location's characters at None.
void TestAnalyticsReports::locationReport()
{
    f->script.heading(heading(QStringLiteral("KITCHEN")))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .cue(QStringLiteral("ANNA (V.O.)"))
        .dialogue(1)
        .heading(QStringLiteral("EXT. KITCHEN - DAY"))
        .cue(QStringLiteral("BOB"))
        .dialogue(1)
        .heading(heading(QStringLiteral("KITCHEN"), QStringLiteral("MOMENTS LATER")))
        .heading(heading(QStringLiteral("CELLAR"), QStringLiteral("NIGHT")))
        .action(1);
    f->load();
    const QString expected = QStringLiteral(
        "LOCATION ANALYTICS\n"
        "==================================================\n"
        "\n"
        "Total Locations: 2\n"
        "\n"
        "KITCHEN\n"
        "--------------------------------------------------\n"
        "Scenes: 3\n"
        "\n"
        "Scene Times:\n"
        "  DAY: 1\n"
        "  MOMENTS LATER: 1\n"
        "  OTHER: 1\n"
        "\n"
        "Characters:\n"
        "  BOB: 2 scene(s)\n"
        "  ANNA: 1 scene(s)\n"
        "\n"
        "\n"
        "CELLAR\n"
        "--------------------------------------------------\n"
        "Scenes: 1\n"
        "\n"
        "Scene Times:\n"
        "  NIGHT: 1\n"
        "\n"
        "Characters:\n"
        "  None\n"
        "\n"
        "\n");
    // With true the location with more scenes comes first, here KITCHEN with 3 before CELLAR with
    // 1.
    QCOMPARE(f->editor.buildLocationAnalyticsReport(true), expected);
    // A-Z order: the cellar first, the same blocks of text.
    const QString byName = f->editor.buildLocationAnalyticsReport(false);
    QVERIFY(byName.startsWith(locationHeader(2) + QStringLiteral("CELLAR\n")));
    // Reordering whole sections cannot change the length, so equal sizes show that nothing was
    // dropped or added.
    QCOMPARE(byName.size(), expected.size());
}

// Neither an I/E. heading nor one without INT. or EXT. yields a location, even with dialogue
// beneath it.
void TestAnalyticsReports::locationReportWithoutLocations()
{
    f->script.heading(QStringLiteral("I/E. CAR") + Dash + QStringLiteral("DAY"))
        .heading(QStringLiteral("PARK"))
        .cue(QStringLiteral("BOB"))
        .dialogue(1);
    f->load();
    QCOMPARE(f->editor.buildLocationAnalyticsReport(true), locationHeader(0));
    QCOMPARE(ScreenplayEditor().buildLocationAnalyticsReport(false), locationHeader(0));
}

void TestAnalyticsReports::locationOrder_data()
{
    QTest::addColumn<bool>("byWeight");
    QTest::addColumn<QStringList>("order");
    // Cellar has two scenes and leads by weight. apple and Bakery have one each, so the tie falls
    // back to the alphabet without regard to case.
    QTest::newRow("weight") << true << QStringList{"Cellar", "apple", "Bakery"};
    QTest::newRow("a-z") << false << QStringList{"apple", "Bakery", "Cellar"};
}

void TestAnalyticsReports::locationOrder()
{
    QFETCH(bool, byWeight);
    QFETCH(QStringList, order);
    f->script.heading(heading(QStringLiteral("Bakery")))
        .heading(heading(QStringLiteral("Cellar")))
        .heading(heading(QStringLiteral("apple")))
        .heading(heading(QStringLiteral("Cellar"), QStringLiteral("NIGHT")));
    f->load();
    const QString report = f->editor.buildLocationAnalyticsReport(byWeight);
    QList<qsizetype> positions;
    // The line of hyphens is part of the search, so only the title of a section matches.
    for (const QString &name : order)
        positions.append(report.indexOf(QLatin1Char('\n') + name + QLatin1Char('\n') + Hyphens));
    // As a missing title gives -1, a first position above 0 followed by rising ones proves that
    // all three are present.
    QVERIFY(positions.at(0) > 0);
    QVERIFY(positions.at(0) < positions.at(1) && positions.at(1) < positions.at(2));
    // No scene here has a cue, so whichever location comes last ends with an empty character list.
    QVERIFY(report.endsWith(QStringLiteral("  None\n\n\n")));
}

// The .moc file included after this line carries the meta-object code of the class above; a
// Q_OBJECT class declared in a .cpp file needs it to link.
QUILLANE_TEST_MAIN(TestAnalyticsReports)
#include "tst_analyticsreports.moc"
