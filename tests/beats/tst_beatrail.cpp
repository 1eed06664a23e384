/*
 * Tests the beat rail's stored settings, timing, page numbers, neighbours and setup warnings
 * without sending it a single window event. The tests give a BeatRail a local beat list and
 * compare what it answers. The rail works on that list through a pointer, so tests change the list
 * in place and expect the rail to see the change. Timing is a kept result that lags behind such
 * edits until rebuildBeatTimingData runs, while page numbers, neighbours and warnings are asked
 * for straight after setBeats. Settings are the one state that passes from rail to rail, so the
 * store is emptied before each run.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "beats/beatrail.h"
#include "model/screenplaylayout.h"

#include <QSettings>

#include <limits>

// QTest carries table values in QVariant, so a type used in addColumn and QFETCH must be a
// metatype. Declaring BeatData also covers QList<BeatData>, which is what the tables below hold.
Q_DECLARE_METATYPE(BeatData)
Q_DECLARE_METATYPE(BeatTimeFormat)

namespace {

// The beat covers document y from top to top + height, so beat(2, 300, 120) ends at 420. The
// defaults give a beat on the rail without adjustment, and a row spells out further arguments only
// when it is about them.
BeatData beat(int id, double top, int height, bool assigned = true, int adjustment = 0)
{
    BeatData data;
    data.id = id;
    data.manualTopY = top;
    data.height = height;
    data.assigned = assigned;
    data.timeAdjustmentSeconds = adjustment;
    return data;
}

// A setup is an assigned beat, 120 high, that names its payoff by id. Nothing checks the id here,
// so rows can point to a missing beat or to -1.
BeatData setup(int id, double top, int payoffId)
{
    BeatData data = beat(id, top, 120);
    data.isSetup = true;
    data.payoffBeatId = payoffId;
    return data;
}

// "id:duration:end" for each timing entry, so that a failure shows the whole list.
QString timingText(const QList<BeatTimingData> &timing)
{
    // The end is a running total: "1:8:8 2:15:23" means that beat 2 takes 15 seconds and ends at 8
    // + 15 = 23. An empty timing list gives an empty string.
    QStringList parts;
    for (const BeatTimingData &entry : timing)
        parts << QStringLiteral("%1:%2:%3")
                     .arg(entry.beatId)
                     .arg(entry.durationSeconds)
                     .arg(entry.endSeconds);
    return parts.join(QLatin1Char(' '));
}

// Reaches the store by key, past ApplicationSettings, so that tests can plant values out of range
// and see what was really written. QSettings can't be copied; returning the unnamed object works
// because C++17 builds it directly in the caller.
QSettings rawSettings()
{
    return QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// per row.
class TestBeatRail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newRecords();
    void newRailOnEmptyStore();
    void storedSettingsAreRepairedAndWrittenBack_data();
    void storedSettingsAreRepairedAndWrittenBack();
    void settersWriteSettingsAtOnce();
    void timingRule_data();
    void timingRule();
    void timingLeavesListOrderAlone();
    void timingWithoutBeatList();
    void secondsPerPageAtLeastOne_data();
    void secondsPerPageAtLeastOne();
    void formatTime_data();
    void formatTime();
    void beatTimeText();
    void pageNumberForBeat_data();
    void pageNumberForBeat();
    void pageNumberUsesPrintablePageHeight();
    void neighbours_data();
    void neighbours();
    void neighboursAreListElements();
    void beatHasWarning_data();
    void beatHasWarning();
};

// QTest calls this before each test function and before each table row. Without it, values that
// one rail wrote to the store would be the starting values of the next.
void TestBeatRail::init()
{
    QSettings raw = rawSettings();
    raw.clear();
}

// Pins the state of a record before anything is set. A top of -1 lies on no page and a payoff of
// -1 means none chosen, so a new beat counts as on the rail but still has no place there.
void TestBeatRail::newRecords()
{
    const BeatData data;
    QCOMPARE(data.id, -1);
    QCOMPARE(data.manualTopY, -1.0);
    QCOMPARE(data.height, 120);
    QVERIFY(data.assigned);
    QVERIFY(data.title.isEmpty());
    QVERIFY(data.description.isEmpty());
    QVERIFY(!data.color.isValid());
    QVERIFY(!data.secondColor.isValid());
    QVERIFY(!data.extraFlag);
    QVERIFY(!data.isSetup);
    QCOMPARE(data.payoffBeatId, -1);
    QCOMPARE(data.timeAdjustmentSeconds, 0);
    QCOMPARE(data.endsAct, 0);

    const ActMarker marker;
    QCOMPARE(marker.documentY, 0.0);
    QVERIFY(!marker.color.isValid());

    const BeatTimingData timing;
    QCOMPARE(timing.beatId, -1);
    QCOMPARE(timing.durationSeconds, 0);
    QCOMPARE(timing.endSeconds, 0);
    // The format is stored as this plain number, so renumbering the enum would change the meaning
    // of settings already saved.
    QCOMPARE(int(BeatTimeFormat::Clock), 0);
    QCOMPARE(int(BeatTimeFormat::Units), 1);
}

void TestBeatRail::newRailOnEmptyStore()
{
    BeatRail rail;
    QCOMPARE(rail.railWidthValue(), 160);
    QVERIFY(rail.showingTimes());
    QCOMPARE(rail.beatTimeFormat(), BeatTimeFormat::Clock);
    QCOMPARE(rail.estimatedSecondsPerPage(), 60);
    // Here beats() is a null pointer, which is a different state from a list with no beats in it.
    QVERIFY(!rail.beats());
    QVERIFY(rail.actMarkers().isEmpty());
    QVERIFY(rail.timingData().isEmpty());

    // The defaults are written back at once.
    QSettings raw = rawSettings();
    QCOMPARE(raw.value(QStringLiteral("BeatRail/Width")).toInt(), 160);
    QCOMPARE(raw.value(QStringLiteral("BeatRail/ShowTimes")).toBool(), true);
    QCOMPARE(raw.value(QStringLiteral("BeatRail/TimeFormat")).toInt(), 0);

    // The project reader appends to the act markers and clearing empties them.
    rail.actMarkers().append({500.0, QColor(10, 20, 30)});
    // as_const picks the const overload for reading. The other overload hands out the rail's own
    // list, which is why append and clear on its result change the rail.
    QCOMPARE(std::as_const(rail).actMarkers().size(), 1);
    QCOMPARE(rail.actMarkers().first().documentY, 500.0);
    rail.actMarkers().clear();
    QVERIFY(rail.actMarkers().isEmpty());
}

// The first three columns are planted in the store, the last three are what the rail must make of
// them. Width is held to 120 to 240, so 300 becomes 240 and -50 becomes 120. The formats 7 and -1,
// which match no enum value, both become Units.
void TestBeatRail::storedSettingsAreRepairedAndWrittenBack_data()
{
    QTest::addColumn<QVariant>("storedWidth");
    QTest::addColumn<QVariant>("storedShowTimes");
    QTest::addColumn<QVariant>("storedFormat");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("showTimes");
    QTest::addColumn<BeatTimeFormat>("format");

    const auto units = BeatTimeFormat::Units;
    const auto clock = BeatTimeFormat::Clock;
    QTest::newRow("width 300, format 7") << QVariant(300) << QVariant(true) << QVariant(7) << 240
                                         << true << units;
    QTest::newRow("width 100") << QVariant(100) << QVariant(true) << QVariant(0) << 120 << true
                               << clock;
    // Both ends belong to the range: 120 here and 240 in the next row pass unchanged.
    QTest::newRow("limits kept") << QVariant(120) << QVariant(false) << QVariant(1) << 120 << false
                                 << units;
    QTest::newRow("upper limit") << QVariant(240) << QVariant(false) << QVariant(0) << 240 << false
                                 << clock;
    QTest::newRow("width 200, format -1") << QVariant(200) << QVariant(true) << QVariant(-1) << 200
                                          << true << units;
    QTest::newRow("width negative") << QVariant(-50) << QVariant(true) << QVariant(0) << 120
                                    << true << clock;
}

void TestBeatRail::storedSettingsAreRepairedAndWrittenBack()
{
    QFETCH(QVariant, storedWidth);
    QFETCH(QVariant, storedShowTimes);
    QFETCH(QVariant, storedFormat);
    QFETCH(int, width);
    QFETCH(bool, showTimes);
    QFETCH(BeatTimeFormat, format);
    {
        // The block ends the writer's life before the rail is built, so the planted values are in
        // the store when the constructor reads them.
        QSettings raw = rawSettings();
        raw.setValue(QStringLiteral("BeatRail/Width"), storedWidth);
        raw.setValue(QStringLiteral("BeatRail/ShowTimes"), storedShowTimes);
        raw.setValue(QStringLiteral("BeatRail/TimeFormat"), storedFormat);
    }
    // The rail is const and no setter is called, so repaired values found in the store afterwards
    // can only come from the constructor.
    const BeatRail rail;
    QCOMPARE(rail.railWidthValue(), width);
    QCOMPARE(rail.showingTimes(), showTimes);
    QCOMPARE(rail.beatTimeFormat(), format);

    const ApplicationSettings settings;
    QCOMPARE(settings.beatRailWidth(), width);
    QCOMPARE(settings.beatShowTimes(), showTimes);
    QCOMPARE(settings.beatTimeFormat(), int(format));
}

void TestBeatRail::settersWriteSettingsAtOnce()
{
    BeatRail rail;
    // A width out of range moves to the nearer limit: 500 gives 240 and 0 gives 120, while 135
    // stays as it is.
    rail.setRailWidth(500);
    QCOMPARE(rail.railWidthValue(), 240);
    // Each check asks a new ApplicationSettings, so it sees the stored value and not the one the
    // rail holds.
    QCOMPARE(ApplicationSettings().beatRailWidth(), 240);
    rail.setRailWidth(135);
    QCOMPARE(rail.railWidthValue(), 135);
    QCOMPARE(ApplicationSettings().beatRailWidth(), 135);
    rail.setRailWidth(0);
    QCOMPARE(ApplicationSettings().beatRailWidth(), 120);

    rail.setShowTimes(false);
    QCOMPARE(ApplicationSettings().beatShowTimes(), false);
    rail.setBeatTimeFormat(BeatTimeFormat::Units);
    QCOMPARE(ApplicationSettings().beatTimeFormat(), 1);

    // A second rail starts from what the first one stored.
    const BeatRail second;
    // The width is 120 because the last call above passed 0, and the limited value is what gets
    // stored.
    QCOMPARE(second.railWidthValue(), 120);
    QVERIFY(!second.showingTimes());
    QCOMPARE(second.beatTimeFormat(), BeatTimeFormat::Units);

    // Going back has to overwrite the stored 1 with 0, although 0 is also the default.
    rail.setBeatTimeFormat(BeatTimeFormat::Clock);
    QCOMPARE(ApplicationSettings().beatTimeFormat(), 0);
    QCOMPARE(rail.beatTimeFormat(), BeatTimeFormat::Clock);
}

// Assigned beats are taken from top to bottom. Each is charged for the distance from the bottom of
// the beat before it to its own bottom, with the first measured from y 0. Pixels become seconds by
// secondsPerPage / pageHeight, the result is rounded, the beat's adjustment is added, and a sum
// below zero counts as zero.
void TestBeatRail::timingRule_data()
{
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<int>("secondsPerPage");
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<QString>("timing");

    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Beat 1 ends at 120, which is 120 / 15 = 8 seconds. Beat 2 runs from that bottom to 420, so
    // 300 / 15 = 20, less 5 gives 15, ending at 23.
    QTest::newRow("worked example") << 900.0 << 60
                                    << QList<BeatData>{beat(1, 0, 120), beat(2, 300, 120, true, -5)}
                                    << "1:8:8 2:15:23";
    QTest::newRow("empty list") << 900.0 << 60 << QList<BeatData>{} << "";
    QTest::newRow("only unassigned")
        << 900.0 << 60 << QList<BeatData>{beat(1, 0, 120, false), beat(2, 300, 90, false)} << "";
    // Beat 2 would reach down to 990, but being off the rail it doesn't move the starting point:
    // beat 3 is measured from 90 to 180, which is 6 seconds.
    QTest::newRow("unassigned skipped")
        << 900.0 << 60
        << QList<BeatData>{beat(1, 0, 90), beat(2, 90, 900, false), beat(3, 90, 90)}
        << "1:6:6 3:6:12";
    // k = 60 / 900 = 1/15 second per pixel.
    QTest::newRow("touching beats") << 900.0 << 60
                                    << QList<BeatData>{beat(1, 0, 90), beat(2, 90, 90)}
                                    << "1:6:6 2:6:12";
    // Empty space belongs to the beat below it. Beat 1 pays for 0 to 540, 36 seconds, and beat 2
    // for 540 to 990, 30 seconds.
    QTest::newRow("gap above counts")
        << 900.0 << 60 << QList<BeatData>{beat(1, 450, 90), beat(2, 900, 90)}
        << "1:36:36 2:30:66";
    // Beat 2 covers 150 to 450, but 150 to 300 is already paid for by beat 1, which leaves 150 /
    // 15 = 10.
    QTest::newRow("overlap charged below previous bottom")
        << 900.0 << 60 << QList<BeatData>{beat(1, 0, 300), beat(2, 150, 300)} << "1:20:20 2:10:30";
    // Beat 2 ends at 200, above 600, and gets 0. The starting point then moves back up to 200, so
    // beat 3 pays for 200 to 450: 250 / 15 = 16.67, rounded to 17. Keeping the lowest bottom so
    // far would give it 0 instead.
    QTest::newRow("beat ending above previous bottom")
        << 900.0 << 60 << QList<BeatData>{beat(1, 0, 600), beat(2, 100, 100), beat(3, 300, 150)}
        << "1:40:40 2:0:40 3:17:57";
    QTest::newRow("rail order, not list order")
        << 900.0 << 60 << QList<BeatData>{beat(7, 300, 120), beat(3, 0, 120)} << "3:8:8 7:20:28";
    // Beat 1 comes to 8 - 100 and is held at 0. Its bottom still counts, so beat 2 pays only for
    // 120 to 270, 10 seconds.
    QTest::newRow("adjustment below zero gives zero")
        << 900.0 << 60
        << QList<BeatData>{beat(1, 0, 120, true, -100), beat(2, 120, 150)} << "1:0:0 2:10:10";
    QTest::newRow("positive adjustment")
        << 900.0 << 60 << QList<BeatData>{beat(1, 0, 120, true, 3600)} << "1:3608:3608";
    // k = 0.25 exactly: halves round away from zero.
    QTest::newRow("halves round up") << 240.0 << 60
                                     << QList<BeatData>{beat(1, 0, 10), beat(2, 10, 2)}
                                     << "1:3:3 2:1:4";
    // With 120 seconds per page a full page costs 120 and half a page 60.
    QTest::newRow("seconds per page scale")
        << 900.0 << 120 << QList<BeatData>{beat(1, 0, 900), beat(2, 900, 450)}
        << "1:120:120 2:60:180";
    // Beat 1 goes first and ends at 210, 14 seconds. Beat 2 ends at 180, above that, and gets
    // nothing. The other order would give 12 and 2, so the sort must be stable.
    QTest::newRow("equal tops keep list order")
        << 900.0 << 60 << QList<BeatData>{beat(1, 150, 60), beat(2, 150, 30)} << "1:14:14 2:0:14";
    // The beat with the NaN top comes first, gets only its adjustment of 4, and leaves the
    // starting point at 0, so beat 1 still pays its full 8 seconds. NaN also breaks an ordinary
    // less-than sort, so it needs a case of its own.
    QTest::newRow("beat without a finite top is charged nothing")
        << 900.0 << 60
        << QList<BeatData>{beat(1, 0, 120), beat(9, nan, 120, true, 4), beat(2, 300, 120)}
        << "9:4:4 1:8:12 2:20:32";
    // Both the duration and the running end stop at the largest int. Beat 2 has 5 seconds added on
    // top of that and must not wrap to a negative number.
    QTest::newRow("huge positions saturate")
        << 900.0 << 60 << QList<BeatData>{beat(1, 1e300, 120), beat(2, 2e300, 120, true, 5)}
        << "1:2147483647:2147483647 2:2147483647:2147483647";
}

void TestBeatRail::timingRule()
{
    QFETCH(double, pageHeight);
    QFETCH(int, secondsPerPage);
    QFETCH(QList<BeatData>, beats);
    QFETCH(QString, timing);

    // The list and page height are set first because setEstimatedSecondsPerPage recomputes the
    // timing from them, and the first comparison relies on that.
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(pageHeight);
    rail.setBeats(&beats);
    rail.setEstimatedSecondsPerPage(secondsPerPage);
    QCOMPARE(timingText(rail.timingData()), timing);
    // Rebuilding must replace the entries; if it appended, each beat would show up twice here.
    rail.rebuildBeatTimingData();
    QCOMPARE(timingText(rail.timingData()), timing);
}

// The rail has to order the beats for timing without reordering the caller's list, whose order has
// its own meaning for ties and duplicate ids.
void TestBeatRail::timingLeavesListOrderAlone()
{
    QList<BeatData> beats{beat(5, 600, 120), beat(4, 0, 120), beat(6, 300, 120)};
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(900.0);
    rail.setBeats(&beats);
    rail.rebuildBeatTimingData();
    QCOMPARE(timingText(rail.timingData()), QStringLiteral("4:8:8 6:20:28 5:20:48"));
    QCOMPARE(beats.at(0).id, 5);
    QCOMPARE(beats.at(1).id, 4);
    QCOMPARE(beats.at(2).id, 6);

    // A beat taken off the rail loses its entry at the next rebuild.
    beats[2].assigned = false;
    // Beat 5 now follows beat 4 directly and pays for 120 to 720, which is 40 seconds. It takes
    // over the 20 of beat 6, so the total stays 48.
    rail.rebuildBeatTimingData();
    QCOMPARE(timingText(rail.timingData()), QStringLiteral("4:8:8 5:40:48"));
    // Clearing empties the same list object, so the rail's pointer stays valid and no new setBeats
    // is needed.
    beats.clear();
    rail.rebuildBeatTimingData();
    QVERIFY(rail.timingData().isEmpty());
}

// Before setBeats there is no list to look in, so each query must give its "nothing" answer: empty
// text, -1, null or false.
void TestBeatRail::timingWithoutBeatList()
{
    BeatRail rail;
    rail.rebuildBeatTimingData();
    QVERIFY(rail.timingData().isEmpty());
    QCOMPARE(rail.beatTimeText(1), QString());
    QCOMPARE(rail.pageNumberForBeat(1), -1);
    QVERIFY(!rail.previousBeat(1));
    QVERIFY(!rail.nextBeat(1));
    QVERIFY(!rail.beatHasWarning(1));
}

void TestBeatRail::secondsPerPageAtLeastOne_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("timing");
    QTest::newRow("0") << 0 << 1 << "1:1:1";
    QTest::newRow("-5") << -5 << 1 << "1:1:1";
    QTest::newRow("int min") << std::numeric_limits<int>::min() << 1 << "1:1:1";
    QTest::newRow("1") << 1 << 1 << "1:1:1";
    QTest::newRow("90") << 90 << 90 << "1:90:90";
}

void TestBeatRail::secondsPerPageAtLeastOne()
{
    QFETCH(int, seconds);
    QFETCH(int, stored);
    QFETCH(QString, timing);
    // The beat is exactly one page long, so its duration equals the seconds per page in force,
    // which can't go below 1.
    QList<BeatData> beats{beat(1, 0, 900)};
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(900.0);
    rail.setBeats(&beats);
    rail.setEstimatedSecondsPerPage(seconds);
    QCOMPARE(rail.estimatedSecondsPerPage(), stored);
    // The timing follows at once.
    QCOMPARE(timingText(rail.timingData()), timing);
}

void TestBeatRail::formatTime_data()
{
    QTest::addColumn<BeatTimeFormat>("format");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    const auto clock = BeatTimeFormat::Clock;
    const auto units = BeatTimeFormat::Units;
    QTest::newRow("clock 1h 2m 5s") << clock << 3725 << "01:02:05";
    QTest::newRow("units 1h 2m 5s") << units << 3725 << "1h2m5s";
    QTest::newRow("clock zero") << clock << 0 << "00:00:00";
    QTest::newRow("units zero") << units << 0 << "0h0m0s";
    QTest::newRow("clock negative") << clock << -5 << "00:00:00";
    QTest::newRow("units negative") << units << -5 << "0h0m0s";
    QTest::newRow("clock 59s") << clock << 59 << "00:00:59";
    QTest::newRow("clock 10m") << clock << 600 << "00:10:00";
    QTest::newRow("units 10m 1s") << units << 601 << "0h10m1s";
    // Hours are padded to two digits but neither cut at two nor wrapped into days.
    QTest::newRow("clock 100 hours") << clock << 360000 << "100:00:00";
    QTest::newRow("units 100 hours") << units << 360061 << "100h1m1s";
    // The largest int is 2147483647: 596523 hours take 2147482800 seconds and leave 847, which is
    // 14 minutes 7 seconds.
    QTest::newRow("clock int max") << clock << std::numeric_limits<int>::max() << "596523:14:07";
}

void TestBeatRail::formatTime()
{
    QFETCH(BeatTimeFormat, format);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    BeatRail rail;
    rail.setBeatTimeFormat(format);
    QCOMPARE(rail.formatTime(seconds), text);
}

void TestBeatRail::beatTimeText()
{
    QList<BeatData> beats{beat(1, 0, 120), beat(2, 300, 120, true, -5), beat(3, 500, 120, false)};
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(900.0);
    rail.setBeats(&beats);
    rail.rebuildBeatTimingData();
    // The range starts at the entry's end less its duration. Beat 2 ends at 23 and lasts 15, so it
    // starts at 8.
    QCOMPARE(rail.beatTimeText(1), QStringLiteral("00:00:00 - 00:00:08"));
    QCOMPARE(rail.beatTimeText(2), QStringLiteral("00:00:08 - 00:00:23"));
    QCOMPARE(rail.beatTimeText(3), QString()); // off the rail
    QCOMPARE(rail.beatTimeText(42), QString());

    rail.setBeatTimeFormat(BeatTimeFormat::Units);
    // No rebuild is needed after a format change, since the timing holds seconds and the text is
    // made on request.
    QCOMPARE(rail.beatTimeText(2), QStringLiteral("0h0m8s - 0h0m23s"));

    // A beat created since the last rebuild has no time until the next one.
    beats.append(beat(4, 900, 900));
    QCOMPARE(rail.beatTimeText(4), QString());
    rail.rebuildBeatTimingData();
    // Beat 4 ends at 1800 and beat 2, the last one on the rail before it, at 420. That is 1380 /
    // 15 = 92 seconds, from 23 to 115, or 1m55s.
    QCOMPARE(rail.beatTimeText(4), QStringLiteral("0h0m23s - 0h1m55s"));
}

// The page is the top divided by the page height, rounded down, plus 1: 899.5 / 900 gives page 1
// and 900 / 900 gives page 2. The beat's height plays no part. -1 means that the beat has no page.
void TestBeatRail::pageNumberForBeat_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<int>("beatId");
    QTest::addColumn<int>("page");
    // Id 3 occurs twice, at 900 and at 2000. The expected page 2 shows that the first one in the
    // list is used; the second would give page 3.
    const QList<BeatData> beats{beat(1, 0, 120),     beat(2, 899.5, 120),
                                beat(3, 900, 120),   beat(4, 1800, 120),
                                beat(5, 100, 120, false), beat(6, -1.0, 120),
                                beat(7, 2699.99, 10), beat(3, 2000, 120)};
    QTest::newRow("top 0") << beats << 1 << 1;
    QTest::newRow("just above page end") << beats << 2 << 1;
    QTest::newRow("top exactly P") << beats << 3 << 2;
    QTest::newRow("top exactly 2P") << beats << 4 << 3;
    QTest::newRow("unassigned") << beats << 5 << -1;
    QTest::newRow("negative top") << beats << 6 << -1;
    QTest::newRow("just above 3P") << beats << 7 << 3;
    QTest::newRow("unknown id") << beats << 99 << -1;
    // Turning NaN into an int is undefined in C++, so such a top must be caught before a page is
    // computed from it.
    QTest::newRow("not finite")
        << QList<BeatData>{beat(1, std::numeric_limits<double>::quiet_NaN(), 120),
                           beat(2, std::numeric_limits<double>::infinity(), 120)}
        << 1 << -1;
}

void TestBeatRail::pageNumberForBeat()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(int, beatId);
    QFETCH(int, page);
    BeatRail rail;
    rail.setPrintablePageHeightForTesting(900.0);
    rail.setBeats(&beats);
    QCOMPARE(rail.pageNumberForBeat(beatId), page);
}

void TestBeatRail::pageNumberUsesPrintablePageHeight()
{
    // Without a fixed height the rail measures pages as the page layout does.
    const double pageHeight = ScreenplayLayout().editorRect().height();
    QVERIFY(pageHeight > 0.0);
    QList<BeatData> beats{beat(1, pageHeight - 0.5, 120), beat(2, pageHeight, 120),
                          beat(3, 0, int(pageHeight))};
    BeatRail rail;
    rail.setBeats(&beats);
    QCOMPARE(rail.pageNumberForBeat(1), 1);
    QCOMPARE(rail.pageNumberForBeat(2), 2);
    // Beat 3 is last in the list but first on the rail, hence the first section of the text. int()
    // cuts off less than a pixel of its height, too little to change the rounded 60 seconds.
    rail.rebuildBeatTimingData();
    // A beat exactly one page long takes the seconds of one page.
    QCOMPARE(timingText(rail.timingData()).section(QLatin1Char(' '), 0, 0),
             QStringLiteral("3:60:60"));
}

// A neighbour must lie strictly above or below; beats with the same top are not neighbours of each
// other. When the neighbouring place is itself a tie, the beat that comes first in the list is
// chosen, so beat 4 at 500 gets beat 3 and not beat 2.
void TestBeatRail::neighbours_data()
{
    QTest::addColumn<int>("beatId");
    QTest::addColumn<int>("previousId"); // -1: none
    QTest::addColumn<int>("nextId");

    QTest::newRow("middle of a tie") << 4 << 3 << -1;
    QTest::newRow("top beat") << 1 << -1 << 3;
    QTest::newRow("tied top beat") << 6 << -1 << 3;
    QTest::newRow("first of tie") << 3 << 1 << 4;
    QTest::newRow("second of tie") << 2 << 1 << 4;
    // Beat 5 has beats above and below it, but being off the rail it has no neighbours, nor is it
    // offered as the next beat of 2 or 3.
    QTest::newRow("unassigned beat") << 5 << -1 << -1;
    QTest::newRow("unknown beat") << 99 << -1 << -1;
}

void TestBeatRail::neighbours()
{
    QFETCH(int, beatId);
    QFETCH(int, previousId);
    QFETCH(int, nextId);
    // Ties at 100 and 300; beat 5 (at 400) is off the rail.
    QList<BeatData> beats{beat(3, 300, 50), beat(1, 100, 50), beat(2, 300, 50),
                          beat(6, 100, 50), beat(4, 500, 50), beat(5, 400, 50, false)};
    BeatRail rail;
    rail.setBeats(&beats);
    const BeatData *previous = rail.previousBeat(beatId);
    const BeatData *next = rail.nextBeat(beatId);
    QCOMPARE(previous ? previous->id : -1, previousId);
    QCOMPARE(next ? next->id : -1, nextId);
}

// Callers get pointers into the list itself, so a change through them changes the beat. Such a
// pointer holds only until the list grows, shrinks or is reordered.
void TestBeatRail::neighboursAreListElements()
{
    QList<BeatData> beats{beat(1, 0, 100), beat(2, 200, 100)};
    BeatRail rail;
    rail.setBeats(&beats);
    BeatData *next = rail.nextBeat(1);
    QCOMPARE(next, &beats[1]);
    next->height = 40;
    QCOMPARE(beats.at(1).height, 40);
    QCOMPARE(rail.previousBeat(2), &beats[0]);
}

// A setup is in order when its payoff is on the rail with a top at or below its own. A payoff
// higher up, off the rail or absent gives the warning, and a beat that isn't a setup doesn't get
// one.
void TestBeatRail::beatHasWarning_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<int>("beatId");
    QTest::addColumn<bool>("warning");

    QTest::newRow("not a setup") << QList<BeatData>{beat(1, 0, 120), beat(2, 500, 120)} << 1
                                 << false;
    QTest::newRow("payoff below") << QList<BeatData>{setup(1, 0, 2), beat(2, 500, 120)} << 1
                                  << false;
    QTest::newRow("payoff above") << QList<BeatData>{setup(1, 600, 2), beat(2, 500, 120)} << 1
                                  << true;
    QTest::newRow("payoff level") << QList<BeatData>{setup(1, 500, 2), beat(2, 500, 120)} << 1
                                  << false;
    QTest::newRow("payoff missing") << QList<BeatData>{setup(1, 0, 7), beat(2, 500, 120)} << 1
                                    << true;
    QTest::newRow("payoff off the rail")
        << QList<BeatData>{setup(1, 0, 2), beat(2, 500, 120, false)} << 1 << true;
    // The second beat really has id -1. The warning shows that -1 is taken as "none" and isn't
    // looked up as an id.
    QTest::newRow("no payoff chosen") << QList<BeatData>{setup(1, 0, -1), beat(-1, 500, 120)} << 1
                                      << true;
    QTest::newRow("unknown beat") << QList<BeatData>{setup(1, 0, 7)} << 5 << false;
    // The first beat 2 at 100 is above the setup at 300, so there is a warning, although the
    // second one at 900 would be in order.
    QTest::newRow("first beat with the payoff id counts")
        << QList<BeatData>{setup(1, 300, 2), beat(2, 100, 120), beat(2, 900, 120)} << 1 << true;
}

void TestBeatRail::beatHasWarning()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(int, beatId);
    QFETCH(bool, warning);
    BeatRail rail;
    rail.setBeats(&beats);
    QCOMPARE(rail.beatHasWarning(beatId), warning);
}

QUILLANE_TEST_MAIN(TestBeatRail)
#include "tst_beatrail.moc"
