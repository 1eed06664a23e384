/*
 * Checks the plain-text timeline, beat and act reports, and the act data behind them, against
 * expected texts written out by hand. Most tests build a small Plan of beats, running times and
 * pages, ask it for a BeatReports object and compare whole reports or telling pieces of them. The
 * act data is first packed into short strings so that a full list fits one comparison. The last
 * test goes through a real BeatRail instead, to show that its own timing and page lookup lead to
 * the same kinds of report.
 */
#include "support/testmain.h"

#include "analytics/beatreports.h"
#include "beats/beatrail.h"

namespace {

// Both rulers bring their own line break, so a further '\n' after one in an expected text stands
// for a blank line.
const QString Equals = QString(50, QLatin1Char('=')) + QLatin1Char('\n');
const QString Dashes = QString(50, QLatin1Char('-')) + QLatin1Char('\n');

// The id also sets the position down the rail, so beats with rising ids lie in that order: id 3
// sits at 300. Tests that need a beat off the rail clear assigned themselves.
BeatData beat(int id, const QString &title, int endsAct = 0)
{
    BeatData data;
    data.id = id;
    data.title = title;
    data.endsAct = endsAct;
    data.manualTopY = id * 100.0;
    return data;
}

// A beat plan with its timing as the rail would have built it: one entry
// per beat, each with its duration and running end.
struct Plan
{
    QList<BeatData> beats;
    QList<BeatTimingData> timing;
    QHash<int, int> pages;

    // Each end is the last end plus the new duration, so the order of calls is the order in time:
    // 3600 and then 125 give ends of 3600 and 3725. A page of -1 means that the beat has no page.
    Plan &add(const BeatData &data, int duration, int page = -1)
    {
        beats.append(data);
        const int end = (timing.isEmpty() ? 0 : timing.last().endSeconds) + duration;
        timing.append({data.id, duration, end});
        pages.insert(data.id, page);
        return *this;
    }

    // The reports receive a pointer to this plan's beats, so the plan has to outlive them. The
    // page lookup holds its own copy of the map and answers -1 for an id it does not know.
    BeatReports reports() const
    {
        const QHash<int, int> pageOf = pages;
        return BeatReports(&beats, timing, [pageOf](const BeatData &beat) { return pageOf.value(beat.id, -1); });
    }
};

// Packs each act into one string of number, start, end and titles, such as "2:100-300:B".
QStringList actSummary(const QList<ActAnalyticsData> &acts)
{
    QStringList summary;
    for (const ActAnalyticsData &act : acts) {
        QStringList titles;
        for (const ActAnalyticsBeat &b : act.beats)
            titles.append(b.title);
        summary.append(QStringLiteral("%1:%2-%3:%4")
                           .arg(act.actNumber)
                           .arg(act.startSeconds)
                           .arg(act.endSeconds)
                           .arg(titles.join(QLatin1Char(','))));
    }
    return summary;
}

} // namespace

class TestBeatReports : public QObject
{
    Q_OBJECT

private slots:
    void timeForms_data();
    void timeForms();

    void noBeats();
    void beatsOffTheRail();
    void timelineReport();
    void beatAnalyticsReport();
    void timeAdjustments_data();
    void timeAdjustments();
    void blankTitles();
    void setupWithDeletedPayoff();

    void actsCloseOnlyTheActTheyName();
    void actAnalyticsReport();
    void actReportWithoutActMarkers();
    void lastBeatClosesTheActBeforeStaleTimingEntries();

    void railBuildsFromItsTiming();
};

void TestBeatReports::timeForms_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("units");
    QTest::newRow("zero") << 0 << QStringLiteral("00:00:00") << QStringLiteral("0h0m0s");
    QTest::newRow("worked example") << 3725 << QStringLiteral("01:02:05") << QStringLiteral("1h2m5s");
    QTest::newRow("just under a minute") << 59 << QStringLiteral("00:00:59") << QStringLiteral("0h0m59s");
    // Hours are not folded into days and may outgrow two digits: 360000 / 3600 = 100.
    QTest::newRow("a hundred hours") << 360000 << QStringLiteral("100:00:00")
                                     << QStringLiteral("100h0m0s");
}

void TestBeatReports::timeForms()
{
    QFETCH(int, seconds);
    QFETCH(QString, clock);
    QFETCH(QString, units);
    QCOMPARE(BeatReports::clockTime(seconds), clock);
    QCOMPARE(BeatReports::unitsTime(seconds), units);
}

void TestBeatReports::noBeats()
{
    const QList<BeatData> empty;
    // A null list and an empty one must read alike. The cast gives both elements of the braced
    // list the same type, without which the loop would not compile.
    for (const QList<BeatData> *beats : {static_cast<const QList<BeatData> *>(nullptr), &empty}) {
        const BeatReports reports(beats, {}, {});
        QCOMPARE(reports.timelineReport(),
                 QStringLiteral("TIMELINE REPORT\n") + Equals + QStringLiteral("\nNo beats found.\n"));
        QCOMPARE(reports.beatAnalyticsReport(),
                 QStringLiteral("BEAT ANALYTICS\n") + Equals + QStringLiteral("\nNo beats found.\n"));
        QCOMPARE(reports.actAnalyticsReport(),
                 QStringLiteral("ACT ANALYTICS\n") + Equals + QStringLiteral("\nNo beat data found.\n"));
        QVERIFY(reports.actAnalyticsData().isEmpty());
    }
}

void TestBeatReports::beatsOffTheRail()
{
    QList<BeatData> beats = {beat(1, QStringLiteral("Board only"))};
    // The list is not empty, so the first two reports print their headers with zero totals and no
    // beat block; only the act report falls back to its no-data text.
    beats[0].assigned = false;
    const BeatReports reports(&beats, {}, {});
    QCOMPARE(reports.timelineReport(), QStringLiteral("TIMELINE REPORT\n") + Equals
                                           + QStringLiteral("\nTotal Beats: 0\nTotal Runtime: 00:00:00\n\n")
                                           + Equals + QLatin1Char('\n'));
    QCOMPARE(reports.beatAnalyticsReport(), QStringLiteral("BEAT ANALYTICS\n") + Equals
                                                + QStringLiteral("\nTotal Beats: 0\nTotal Runtime: 0h0m0s\n\n")
                                                + Equals + QLatin1Char('\n'));
    QCOMPARE(reports.actAnalyticsReport(),
             QStringLiteral("ACT ANALYTICS\n") + Equals + QStringLiteral("\nNo beat data found.\n"));
    QVERIFY(reports.actAnalyticsData().isEmpty());
}

void TestBeatReports::timelineReport()
{
    Plan plan;
    // A beat starts where the one before it ends, the first at zero: 0 to 3600, then 3600 to 3725.
    // The empty title is replaced in the report.
    plan.add(beat(1, QStringLiteral("Opening")), 3600).add(beat(2, QString()), 125);
    QCOMPARE(plan.reports().timelineReport(),
             QStringLiteral("TIMELINE REPORT\n") + Equals + QLatin1Char('\n')
                 + QStringLiteral("Total Beats: 2\nTotal Runtime: 01:02:05\n\n") + Equals
                 + QLatin1Char('\n') + QStringLiteral("00:00:00 - 01:00:00\nOpening\n\n") + Dashes
                 + QLatin1Char('\n') + QStringLiteral("01:00:00 - 01:02:05\nUntitled Beat\n\n")
                 + Dashes + QLatin1Char('\n'));
}

void TestBeatReports::beatAnalyticsReport()
{
    Plan plan;
    BeatData setup = beat(1, QStringLiteral("The key"), 1);
    setup.description = QStringLiteral("Found in the\ngarden.");
    setup.isSetup = true;
    setup.payoffBeatId = 2;
    // Expected twice in the text below: as plain seconds, and under its heading as -0h1m30s, with
    // one sign in front of the whole value.
    setup.timeAdjustmentSeconds = -90;
    BeatData payoff = beat(2, QStringLiteral("The door"));
    payoff.description = QStringLiteral("   ");
    // Only the first beat has a page, an act end, a setup mark and an adjustment, so the second
    // block shows which parts drop out. Its blank description still prints, as None.
    plan.add(setup, 3600, 4).add(payoff, 125);

    const QString expected = QStringLiteral("BEAT ANALYTICS\n") + Equals + QLatin1Char('\n')
        + QStringLiteral("Total Beats: 2\nTotal Runtime: 1h2m5s\n\n") + Equals + QLatin1Char('\n')
        + QStringLiteral("The key (pg. 4)\n\n"
                         "Description\nFound in the\ngarden.\n\n"
                         "-90 seconds time adjustment\n\n"
                         "Runtime\n0h0m0s - 1h0m0s\n\n"
                         "Estimated Length\n1h0m0s\n\n"
                         "Time Adjustment\n-0h1m30s\n\n"
                         "Ends Act 1\n\n"
                         "Setup Beat\n\n"
                         "Payoff\nThe door\n\n")
        + Equals + QLatin1Char('\n')
        + QStringLiteral("The door\n\n"
                         "Description\nNone\n\n"
                         "Runtime\n1h0m0s - 1h2m5s\n\n"
                         "Estimated Length\n0h2m5s\n\n"
                         "Time Adjustment\n0h0m0s\n\n")
        + Equals + QLatin1Char('\n');
    QCOMPARE(plan.reports().beatAnalyticsReport(), expected);
}

void TestBeatReports::timeAdjustments_data()
{
    QTest::addColumn<int>("adjustment");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("underHeading");
    QTest::newRow("minus ninety") << -90 << QStringLiteral("-90 seconds time adjustment\n\n")
                                  << QStringLiteral("Time Adjustment\n-0h1m30s\n\n");
    QTest::newRow("plus forty-five") << 45 << QStringLiteral("+45 seconds time adjustment\n\n")
                                     << QStringLiteral("Time Adjustment\n+0h0m45s\n\n");
    // An empty line column means that the sentence must be missing; the heading is still expected,
    // with a zero that carries no sign.
    QTest::newRow("none") << 0 << QString() << QStringLiteral("Time Adjustment\n0h0m0s\n\n");
}

void TestBeatReports::timeAdjustments()
{
    QFETCH(int, adjustment);
    QFETCH(QString, line);
    QFETCH(QString, underHeading);
    Plan plan;
    BeatData data = beat(1, QStringLiteral("Beat"));
    data.timeAdjustmentSeconds = adjustment;
    plan.add(data, 60);
    const QString report = plan.reports().beatAnalyticsReport();
    QCOMPARE(report.contains(QStringLiteral("seconds time adjustment")), !line.isEmpty());
    // None is the text for the missing description, so this match also fixes the place of the
    // sentence, between description and runtime.
    if (!line.isEmpty())
        QVERIFY(report.contains(QStringLiteral("None\n\n") + line + QStringLiteral("Runtime\n")));
    QVERIFY(report.contains(underHeading));
}

void TestBeatReports::blankTitles()
{
    Plan plan;
    plan.add(beat(1, QStringLiteral("   "), 1), 60, 2);
    const BeatReports reports = plan.reports();
    // Three spaces do not count as an empty title here: the timeline and beat reports print them
    // as they are, so the second match has four spaces before the bracket, three of them the
    // title. The act report trims first and then finds nothing left.
    QVERIFY(reports.timelineReport().contains(QStringLiteral("00:00:00 - 00:01:00\n   \n")));
    QVERIFY(reports.beatAnalyticsReport().contains(Equals + QStringLiteral("\n    (pg. 2)\n\n")));
    QVERIFY(reports.actAnalyticsReport().contains(
        QStringLiteral("  \u2022 Untitled Beat \u2014 0h1m0s \u2014 pg. 2\n")));
    QCOMPARE(reports.actAnalyticsData().first().beats.first().title, QStringLiteral("Untitled Beat"));
}

void TestBeatReports::setupWithDeletedPayoff()
{
    Plan plan;
    BeatData setup = beat(1, QStringLiteral("Setup"));
    setup.isSetup = true;
    setup.payoffBeatId = 99;
    plan.add(setup, 60);
    const QString report = plan.reports().beatAnalyticsReport();
    // No beat has id 99. The setup mark stays and the payoff section is dropped, so the ruler
    // follows at once.
    QVERIFY(report.contains(QStringLiteral("Setup Beat\n\n") + Equals));
    QVERIFY(!report.contains(QStringLiteral("Payoff")));
}

void TestBeatReports::actsCloseOnlyTheActTheyName()
{
    // Marked to end acts 1, 2, 1 and none: the third names act 1 while act 3
    // is open, so it closes nothing; the fourth is last and closes act 3.
    Plan plan;
    // The running ends are 100, 300, 600 and 1000. A closes act 1 at 100 and B closes act 2 at
    // 300; act 3 then takes C and D up to 1000.
    plan.add(beat(1, QStringLiteral("A"), 1), 100)
        .add(beat(2, QStringLiteral("B"), 2), 200)
        .add(beat(3, QStringLiteral("C"), 1), 300)
        .add(beat(4, QStringLiteral("D")), 400);
    QCOMPARE(actSummary(plan.reports().actAnalyticsData()),
             (QStringList{"1:0-100:A", "2:100-300:B", "3:300-1000:C,D"}));

    // Without any act end, act 1 holds every beat on the rail.
    Plan flat;
    // B names act 3 while act 1 is open, which counts as no act end. Act 1 therefore closes at the
    // last beat, at 10 + 20 = 30, and " A " is trimmed.
    flat.add(beat(1, QStringLiteral(" A ")), 10).add(beat(2, QStringLiteral("B"), 3), 20);
    QCOMPARE(actSummary(flat.reports().actAnalyticsData()), QStringList{"1:0-30:A,B"});
}

void TestBeatReports::actAnalyticsReport()
{
    Plan plan;
    // Ends fall at 600, 1800 and 3600. Act 2 starts where act 1 ended, so it runs from 600 to
    // 3600, 50 minutes. The last beat has no page, and its row ends after the duration.
    plan.add(beat(1, QStringLiteral("Setup"), 1), 600, 1)
        .add(beat(2, QStringLiteral(" Turn "), 0), 1200, 11)
        .add(beat(3, QStringLiteral("Climax"), 2), 1800);
    const QString expected = QStringLiteral("ACT ANALYTICS\n") + Equals + QLatin1Char('\n')
        + QStringLiteral("ACT 1\n") + Dashes + QLatin1Char('\n')
        + QStringLiteral("Runtime:\n0h0m0s - 0h10m0s\n\n"
                         "Estimated Length:\n0h10m0s\n\n"
                         "Beat Count:\n1\n\n"
                         "Beats\n"
                         "  \u2022 Setup \u2014 0h10m0s \u2014 pg. 1\n")
        + QLatin1Char('\n') + Equals + QLatin1Char('\n')
        + QStringLiteral("ACT 2\n") + Dashes + QLatin1Char('\n')
        + QStringLiteral("Runtime:\n0h10m0s - 1h0m0s\n\n"
                         "Estimated Length:\n0h50m0s\n\n"
                         "Beat Count:\n2\n\n"
                         "Beats\n"
                         "  \u2022 Turn \u2014 0h20m0s \u2014 pg. 11\n"
                         "  \u2022 Climax \u2014 0h30m0s\n")
        + QLatin1Char('\n') + Equals + QLatin1Char('\n');
    QCOMPARE(plan.reports().actAnalyticsReport(), expected);
}

void TestBeatReports::actReportWithoutActMarkers()
{
    Plan plan;
    BeatData offRail = beat(3, QStringLiteral("Board"), 1);
    offRail.assigned = false;
    plan.add(beat(1, QStringLiteral("A")), 100).add(beat(2, QStringLiteral("B")), 25);
    // Added straight to the beats, without a timing entry. Its act mark does not count while it is
    // off the rail, and the totals stay at two beats and 100 + 25 = 125 seconds.
    plan.beats.append(offRail);
    QCOMPARE(plan.reports().actAnalyticsReport(),
             QStringLiteral("ACT ANALYTICS\n") + Equals
                 + QStringLiteral("\nNO BEAT DATA CONTAINS ACT MARKERS\n\n"
                                  "Total Beats: 2\nTotal Runtime: 0h2m5s\n"));
}

void TestBeatReports::lastBeatClosesTheActBeforeStaleTimingEntries()
{
    // A timing entry whose beat was deleted since the rail last built its
    // timing is skipped: it neither moves the start nor keeps the last act
    // from closing.
    Plan plan;
    plan.add(beat(1, QStringLiteral("A"), 1), 100).add(beat(2, QStringLiteral("B")), 50);
    // With the lines below, the entries end at 100, 130, 180 and 200, and only the first and third
    // have a beat. Act 2 starts at 100, not at 130.
    plan.timing.insert(1, {77, 30, 130});
    plan.timing[2].endSeconds = 180;
    plan.timing.append({78, 20, 200});
    const BeatReports reports = plan.reports();
    QCOMPARE(actSummary(reports.actAnalyticsData()), (QStringList{"1:0-100:A", "2:100-180:B"}));
    QVERIFY(reports.actAnalyticsReport().contains(QStringLiteral("  \u2022 B \u2014 0h0m50s\n")));
    QVERIFY(reports.timelineReport().contains(QStringLiteral("00:01:40 - 00:03:00\nB\n")));
    // The totals are taken from the timing entries, so the two without a beat count too: four
    // entries, and the last end of 200 seconds.
    QVERIFY(reports.timelineReport().contains(QStringLiteral("Total Beats: 4\nTotal Runtime: 00:03:20\n")));
}

void TestBeatReports::railBuildsFromItsTiming()
{
    // The rail's reports read its own timing and page lookup: at 60 seconds
    // a page of 1000 pixels, a beat ending at 2500 runs 2.5 minutes.
    QList<BeatData> beats;
    BeatData first = beat(1, QStringLiteral("First"), 1);
    first.manualTopY = 100.0;
    first.height = 2400;
    BeatData second = beat(2, QStringLiteral("Second"));
    second.manualTopY = 2600.0;
    second.height = 400;
    // Handed over out of order; the rail goes by position, so First still leads.
    beats = {second, first};
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(1000.0);
    rail.setBeats(&beats);
    // The page height and the beats must be in place before this call, which turns pixels into
    // seconds: 2500 / 1000 * 60 = 150 and 3000 / 1000 * 60 = 180. Second starts at 150, the end of
    // First, and not at its own top of 2600.
    rail.rebuildBeatTimingData();

    QCOMPARE(actSummary(rail.actAnalyticsData()),
             (QStringList{"1:0-150:First", "2:150-180:Second"}));
    QCOMPARE(rail.actAnalyticsData().at(1).beats.first().pageNumber, 3);
    QVERIFY(rail.buildTimelineReport().contains(QStringLiteral("00:02:30 - 00:03:00\nSecond\n")));
    QVERIFY(rail.buildBeatAnalyticsReport().contains(QStringLiteral("First (pg. 1)\n\n")));
    QVERIFY(rail.buildActAnalyticsReport().contains(QStringLiteral("  \u2022 Second \u2014 0h0m30s \u2014 pg. 3\n")));
}

QUILLANE_TEST_MAIN(TestBeatReports)
#include "tst_beatreports.moc"
