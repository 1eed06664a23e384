#include "support/testmain.h"

#include "beats/beatboardlayout.h"
#include "beats/beatconnectionlanes.h"
#include "beats/beatconnectionroute.h"
#include "beats/beattimelinelayout.h"
#include "beats/movebeatdialog.h"

#include <QRandomGenerator>

// The board's arithmetic without a window: the card grid, acts, gap slots
// and headers, the rail-order check, the arrow lanes, the timeline bars and
// the list order that "Move Beat" makes.
class TestBeatBoardLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyList();
    void gapSlots_data();
    void gapSlots();
    void centredGridAndRows();
    void gridOfFewBeatsIsCentredOnThem();
    void narrowBoardStartsAtTheMargin();
    void separatedActsAndHeaders();
    void onlyUnassignedBeatsSeparated();
    void unassignedRowWithoutSeparation();
    void actEndsOutOfTurnChangeNothing();
    void gapSlotFollowsTheActHeader();
    void timelineContentHeight();
    void railOrder_data();
    void railOrder();
    void connectionLanes();
    void connectionsNeedBothCards();
    void timelineBars();
    void timelineRowsWhenSeparated();
    void timelineLabelsAfterActThree();
    void timelineTexts();
    void timelineLabelsStackBelowNarrowBars();
    void timelineLabelsNeverOverlap_data();
    void timelineLabelsNeverOverlap();
    void arrowsRunBetweenCards_data();
    void arrowsRunBetweenCards();
    void moveBeat_data();
    void moveBeat();
};

namespace {

BeatData beat(int id, double top, bool assigned = true, int endsAct = 0)
{
    BeatData data;
    data.id = id;
    data.manualTopY = top;
    data.height = 120;
    data.assigned = assigned;
    data.endsAct = endsAct;
    data.title = QStringLiteral("Beat %1").arg(id);
    return data;
}

BeatData unassigned(int id)
{
    return beat(id, -1.0, false);
}

// Assigned beats 120 high, 160 apart on the rail: no gaps between them.
QList<BeatData> touchingBeats(int count)
{
    QList<BeatData> beats;
    for (int i = 0; i < count; ++i)
        beats.append(beat(i + 1, i * 160.0));
    return beats;
}

BeatBoardLayout::Geometry geometry(double widgetWidth, bool separate = false, int perRow = 5)
{
    BeatBoardLayout::Geometry g;
    g.widgetWidth = widgetWidth;
    g.beatsPerRow = perRow;
    g.separateByAct = separate;
    return g;
}

QString ids(const QList<BeatData> &beats)
{
    QStringList parts;
    for (const BeatData &b : beats)
        parts << QString::number(b.id);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestBeatBoardLayout::emptyList()
{
    const QList<BeatData> none;
    for (const QList<BeatData> *beats : {static_cast<const QList<BeatData> *>(nullptr), &none}) {
        const BeatBoardLayout layout = BeatBoardLayout::calculate(beats, geometry(1000));
        QVERIFY(layout.cardRects.isEmpty());
        QVERIFY(layout.gapRects.isEmpty());
        QVERIFY(layout.beatAct.isEmpty());
        QCOMPARE(layout.unassignedHeaderY, -1.0);
        QCOMPARE(layout.contentHeight, 0.0);
        QCOMPARE(BeatBoardLayout::timelineContentHeight(beats, true), 180.0);
    }
}

void TestBeatBoardLayout::gapSlots_data()
{
    QTest::addColumn<double>("thirdTop");
    QTest::addColumn<int>("gaps");
    // The second beat ends at 320: 900 - 320 = 580 is a gap, 620 - 320 = 300 is not.
    QTest::newRow("580 below") << 900.0 << 1;
    QTest::newRow("exactly 300") << 620.0 << 0;
}

void TestBeatBoardLayout::gapSlots()
{
    QFETCH(double, thirdTop);
    QFETCH(int, gaps);
    const QList<BeatData> beats = {beat(1, 0), beat(2, 200), beat(3, thirdTop)};
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    QCOMPARE(layout.gapRects.size(), gaps);
    // The grid is centred on three columns, one per beat, whether or not a
    // gap slot adds a fourth: 3 x 160 + 2 x 20 = 520, L = 240.
    const double left = 240.0;
    QCOMPARE(layout.cardRects.value(1), QRectF(left, 40, 160, 220));
    QCOMPARE(layout.cardRects.value(2), QRectF(left + 180, 40, 160, 220));
    if (gaps) {
        QCOMPARE(layout.gapRects.first(), QRectF(left + 360, 40, 160, 220));
        QCOMPARE(layout.cardRects.value(3), QRectF(left + 540, 40, 160, 220));
    } else {
        QCOMPARE(layout.cardRects.value(3), QRectF(left + 360, 40, 160, 220));
    }
}

// 5 columns of 160 in a 1000-wide board: 5 x 160 + 4 x 20 = 880, L = 60.
void TestBeatBoardLayout::centredGridAndRows()
{
    const QList<BeatData> beats = touchingBeats(12);
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    QCOMPARE(layout.cardRects.size(), 12);
    QCOMPARE(layout.cardRects.value(1).topLeft(), QPointF(60, 40));
    QCOMPARE(layout.cardRects.value(5).topLeft(), QPointF(60 + 4 * 180, 40));
    QCOMPARE(layout.cardRects.value(6).topLeft(), QPointF(60, 40 + 220 + 34));
    QCOMPARE(layout.cardRects.value(12).topLeft(), QPointF(60 + 180, 40 + 2 * 254));
    QVERIFY(layout.gapRects.isEmpty());
    QVERIFY(layout.actHeaderY.isEmpty());
    // The last row's bottom and the bottom margin.
    QCOMPARE(layout.contentHeight, 40 + 2 * 254 + 220 + 20.0);
    for (int id = 1; id <= 12; ++id)
        QCOMPARE(layout.beatAct.value(id), 1);
}

void TestBeatBoardLayout::gridOfFewBeatsIsCentredOnThem()
{
    const QList<BeatData> beats = touchingBeats(2);
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    // Two columns, not five: 2 x 160 + 20 = 340, L = 330.
    QCOMPARE(layout.cardRects.value(1).x(), 330.0);
    QCOMPARE(layout.cardRects.value(2).x(), 510.0);
    QCOMPARE(layout.contentHeight, 40 + 220 + 20.0);
}

void TestBeatBoardLayout::narrowBoardStartsAtTheMargin()
{
    const QList<BeatData> beats = touchingBeats(5);
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(400));
    QCOMPARE(layout.cardRects.value(1).x(), 20.0);
    QCOMPARE(layout.cardRects.value(5).right(), 20 + 4 * 180 + 160.0);
}

// Four beats, the first ending act 1 and the third act 2: acts 1, 2, 2, 3.
void TestBeatBoardLayout::separatedActsAndHeaders()
{
    QList<BeatData> beats = touchingBeats(4);
    beats[0].endsAct = 1;
    beats[2].endsAct = 2;
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000, true));
    QCOMPARE(layout.beatAct.value(1), 1);
    QCOMPARE(layout.beatAct.value(2), 2);
    QCOMPARE(layout.beatAct.value(3), 2);
    QCOMPARE(layout.beatAct.value(4), 3);
    // A header takes 24 pixels and leaves room below it for the time
    // labels above its first row: 46 in all.
    QCOMPARE(layout.actHeaderY.value(1), 40.0);
    QCOMPARE(layout.cardRects.value(1).y(), 86.0);
    // The first beat's unfinished row is closed first.
    const double act2 = 40 + 46 + 220 + 34 + 20;
    QCOMPARE(layout.actHeaderY.value(2), act2);
    QCOMPARE(layout.cardRects.value(2).y(), act2 + 46);
    QCOMPARE(layout.cardRects.value(3).topLeft(), QPointF(layout.cardRects.value(2).x() + 180, act2 + 46));
    const double act3 = act2 + 46 + 254 + 20;
    QCOMPARE(layout.actHeaderY.value(3), act3);
    QCOMPARE(layout.cardRects.value(4).y(), act3 + 46);
    QCOMPARE(layout.actHeaderY.size(), 3);
    QCOMPARE(layout.unassignedHeaderY, -1.0);
    QCOMPARE(layout.contentHeight, act3 + 46 + 220 + 20);
    // Rows of a section are centred like any grid: all four share L.
    QCOMPARE(layout.cardRects.value(4).x(), layout.cardRects.value(1).x());
}

void TestBeatBoardLayout::onlyUnassignedBeatsSeparated()
{
    const QList<BeatData> beats = {unassigned(1), unassigned(2)};
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000, true));
    QCOMPARE(layout.unassignedHeaderY, 40.0);
    QCOMPARE(layout.cardRects.value(1).y(), 86.0);
    QCOMPARE(layout.beatAct.value(1), 0);
    QVERIFY(layout.actHeaderY.isEmpty());
}

void TestBeatBoardLayout::unassignedRowWithoutSeparation()
{
    // Six assigned beats fill one row and start a second; the unassigned
    // cards start a new row 20 below where the next regular row would.
    QList<BeatData> beats = touchingBeats(6);
    beats.insert(2, unassigned(100));
    beats.append(unassigned(101));
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    QCOMPARE(layout.unassignedHeaderY, -1.0);
    QCOMPARE(layout.cardRects.value(6).topLeft(), QPointF(60, 294));
    QCOMPARE(layout.cardRects.value(100).topLeft(), QPointF(60, 294 + 254 + 20));
    QCOMPARE(layout.cardRects.value(101).topLeft(), QPointF(240, 294 + 254 + 20));
    QCOMPARE(layout.beatAct.value(100), 0);
    // Unassigned beats never open gap slots, whatever their tops.
    QVERIFY(layout.gapRects.isEmpty());
}

void TestBeatBoardLayout::actEndsOutOfTurnChangeNothing()
{
    const QList<BeatData> beats = {beat(1, 0, true, 3), beat(2, 160, true, 0), beat(3, 320, true, 1),
                                   beat(4, 480)};
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000, true));
    QCOMPARE(layout.beatAct.value(1), 1);
    QCOMPARE(layout.beatAct.value(2), 1);
    QCOMPARE(layout.beatAct.value(3), 1);
    QCOMPARE(layout.beatAct.value(4), 2);
    QCOMPARE(layout.actHeaderY.size(), 2);
}

void TestBeatBoardLayout::gapSlotFollowsTheActHeader()
{
    // The second beat opens act 2 and lies far below the first.
    const QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 1000)};
    const BeatBoardLayout separated = BeatBoardLayout::calculate(&beats, geometry(1000, true));
    QCOMPARE(separated.gapRects.size(), 1);
    const double act2 = separated.actHeaderY.value(2);
    QCOMPARE(separated.gapRects.first().y(), act2 + 46);
    QCOMPARE(separated.cardRects.value(2).y(), act2 + 46);
    QCOMPARE(separated.cardRects.value(2).x(), separated.gapRects.first().x() + 180);

    // Without separation the slot sits in the running row like a card.
    const BeatBoardLayout flat = BeatBoardLayout::calculate(&beats, geometry(1000));
    QCOMPARE(flat.gapRects.first().topLeft(), flat.cardRects.value(1).topLeft() + QPointF(180, 0));
}

void TestBeatBoardLayout::timelineContentHeight()
{
    const QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), beat(3, 320, true, 2),
                                   unassigned(4)};
    // Down to the last row's bars and its three rows of labels, with a
    // margin; an empty timeline keeps its 180.
    const double lastRow = 50 + 12 + 3 * 18 + 20;
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, false), 90 + lastRow);
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, true), 90 + 2 * 180 + lastRow);
    const QList<BeatData> none;
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&none, true), 180.0);
}

void TestBeatBoardLayout::railOrder_data()
{
    QTest::addColumn<QList<double>>("tops"); // negative: unassigned
    QTest::addColumn<QString>("matches");    // one letter per beat, y or n

    QTest::newRow("rail order") << QList<double>{0, 200, 400} << "yyy";
    // The first beat moved below the second on the rail: both ranks change.
    QTest::newRow("swapped") << QList<double>{500, 200, 800} << "nny";
    QTest::newRow("unassigned between") << QList<double>{0, -1, 200} << "yyy";
    // Equal tops share the lower rank, so the later one reports a mismatch.
    QTest::newRow("equal tops") << QList<double>{0, 300, 300} << "yyn";
}

void TestBeatBoardLayout::railOrder()
{
    QFETCH(QList<double>, tops);
    QFETCH(QString, matches);
    QList<BeatData> beats;
    for (int i = 0; i < tops.size(); ++i)
        beats.append(tops.at(i) < 0 ? unassigned(i + 1) : beat(i + 1, tops.at(i)));
    QString seen;
    for (int i = 0; i < beats.size(); ++i)
        seen += BeatBoardLayout::railOrderMatches(beats, i) ? QLatin1Char('y') : QLatin1Char('n');
    QCOMPARE(seen, matches);
}

void TestBeatBoardLayout::connectionLanes()
{
    // Three setups in one row, all pointing at the card at the row's end,
    // and one in the next row: the first three share a span, the last is alone.
    QList<BeatData> beats = touchingBeats(10);
    for (int i : {0, 1, 2}) {
        beats[i].isSetup = true;
        beats[i].payoffBeatId = 5;
    }
    beats[5].isSetup = true;
    beats[5].payoffBeatId = 7;
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    QList<VisibleConnection> connections = BeatConnectionLanes::collect(beats, layout.cardRects);
    QCOMPARE(connections.size(), 4);
    BeatConnectionLanes::assignLanes(connections);
    QCOMPARE(connections.at(0).setup->id, 1);
    QCOMPARE(connections.at(0).payoff->id, 5);
    QCOMPARE(connections.at(0).left, layout.cardRects.value(1).right());
    QCOMPARE(connections.at(0).right, layout.cardRects.value(5).left());
    QCOMPARE(connections.at(0).centerY, 40 + 110.0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(connections.at(i).lane, i);
        QCOMPARE(connections.at(i).laneCount, 3);
        QCOMPARE(connections.at(i).heightFraction(), (i + 1) / 4.0);
    }
    QCOMPARE(connections.at(3).lane, 0);
    QCOMPARE(connections.at(3).laneCount, 1);
    QCOMPARE(connections.at(3).heightFraction(), 0.5);

    // Two arrows whose spans only touch, at the second card's left edge,
    // keep the middle of the cards.
    QList<BeatData> touching = touchingBeats(3);
    touching[0].isSetup = true;
    touching[0].payoffBeatId = 2;
    touching[2].isSetup = true;
    touching[2].payoffBeatId = 2;
    const BeatBoardLayout row = BeatBoardLayout::calculate(&touching, geometry(1000));
    QList<VisibleConnection> pair = BeatConnectionLanes::collect(touching, row.cardRects);
    BeatConnectionLanes::assignLanes(pair);
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair.at(0).right, pair.at(1).left);
    QCOMPARE(pair.at(0).laneCount, 1);
    QCOMPARE(pair.at(1).laneCount, 1);
}

void TestBeatBoardLayout::connectionsNeedBothCards()
{
    QList<BeatData> beats = touchingBeats(2);
    beats[0].isSetup = true;
    beats[0].payoffBeatId = 99; // names no beat
    beats[1].payoffBeatId = 1;  // not a setup
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000));
    QVERIFY(BeatConnectionLanes::collect(beats, layout.cardRects).isEmpty());
}

namespace {

QList<BeatTimelineLayout::Label> labelsOf(const BeatTimelineLayout::Bar &bar,
                                          BeatTimelineLayout::LabelKind kind)
{
    QList<BeatTimelineLayout::Label> found;
    for (const BeatTimelineLayout::Label &label : bar.labels) {
        if (label.kind == kind)
            found.append(label);
    }
    return found;
}

QFont timelineFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    return font;
}

} // namespace

void TestBeatBoardLayout::timelineBars()
{
    using Kind = BeatTimelineLayout::LabelKind;
    // 0 and 2 seconds give the 6-pixel minimum at 1.5 pixels per second;
    // the beat without a timing entry takes no room.
    QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), unassigned(3), beat(4, 320),
                             beat(5, 480)};
    const QList<BeatTimingData> timing = {{1, 40, 40}, {2, 0, 40}, {4, 2, 42}};
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, 1.5, false, timelineFont());
    QCOMPARE(layout.bars.size(), 3);
    QCOMPARE(layout.bars.at(0).rect, QRectF(20, 90, 60, 50));
    const auto act = labelsOf(layout.bars.at(0), Kind::Act);
    QCOMPARE(act.size(), 1);
    QCOMPARE(act.first().text, QStringLiteral("ACT ONE"));
    QCOMPARE(act.first().rect.topLeft(), QPointF(20, 32));
    QCOMPARE(act.first().rect.height(), 24.0);
    QCOMPARE(layout.bars.at(1).rect, QRectF(80, 90, 6, 50));
    // The second act's label would overprint the first's: it is left out,
    // and the bar's tool tip names the act.
    QVERIFY(labelsOf(layout.bars.at(1), Kind::Act).isEmpty());
    QVERIFY(layout.bars.at(1).toolTip.startsWith(QStringLiteral("ACT TWO\nBeat 2\n")));
    QCOMPARE(layout.bars.at(2).beatIndex, 3);
    QCOMPARE(layout.bars.at(2).beatId, 4);
    QCOMPARE(layout.bars.at(2).rect, QRectF(86, 90, 6, 50));
    QVERIFY(labelsOf(layout.bars.at(2), Kind::Act).isEmpty());
    // The widest row and a margin on either side, or the labels' reach.
    QVERIFY(layout.contentWidth >= 20 + 60 + 6 + 6 + 20.0);
    // Inside the wide bar: its title above its duration; the end time
    // stands over its right end.
    const BeatTimelineLayout::Bar &first = layout.bars.at(0);
    QVERIFY(labelsOf(first, Kind::Title).first().insideBar);
    QVERIFY(labelsOf(first, Kind::Duration).first().insideBar);
    QCOMPARE(labelsOf(first, Kind::EndTime).first().text, QStringLiteral("0:40"));
    QCOMPARE(labelsOf(first, Kind::EndTime).first().rect.center().x(), 80.0);
    QCOMPARE(first.toolTip, QStringLiteral("ACT ONE\nBeat 1\n0:00 - 0:40 (0:40)"));
}

void TestBeatBoardLayout::timelineRowsWhenSeparated()
{
    const QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), beat(3, 320)};
    const QList<BeatTimingData> timing = {{1, 40, 40}, {2, 20, 60}, {3, 20, 80}};
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, 1.5, true, timelineFont());
    QCOMPARE(layout.bars.at(1).rect.topLeft(), QPointF(20, 270));
    QCOMPARE(layout.bars.at(2).rect.topLeft(), QPointF(50, 270));
    // The sideways range reaches the widest row's end, not the sum of every
    // row's bars.
    QCOMPARE(layout.contentWidth, 20 + 60 + 20.0);
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, true), 90 + 180 + 136.0);
}

void TestBeatBoardLayout::timelineLabelsAfterActThree()
{
    const QList<BeatData> beats = {beat(1, 0, true, 3), beat(2, 160)};
    const QList<BeatTimingData> timing = {{1, 100, 100}, {2, 100, 200}};
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, 1.5, false, timelineFont());
    const auto act = labelsOf(layout.bars.at(1), BeatTimelineLayout::LabelKind::Act);
    QCOMPARE(act.size(), 1);
    QCOMPARE(act.first().text, QStringLiteral("ACT 4"));
}

void TestBeatBoardLayout::timelineTexts()
{
    QCOMPARE(BeatTimelineLayout::minutesText(125), QStringLiteral("2:05"));
    QCOMPARE(BeatTimelineLayout::minutesText(3725), QStringLiteral("62:05"));
    QCOMPARE(BeatTimelineLayout::minutesText(0), QStringLiteral("0:00"));
    QCOMPARE(BeatTimelineLayout::actLabel(3), QStringLiteral("ACT THREE"));
    QCOMPARE(BeatTimelineLayout::actLabel(6), QStringLiteral("ACT 6"));
}

// Labels of narrow bars go below them, each one row further down while it
// would overprint one placed before; one with no free row is left out.
void TestBeatBoardLayout::timelineLabelsStackBelowNarrowBars()
{
    using Kind = BeatTimelineLayout::LabelKind;
    QList<BeatData> beats = {beat(1, 0), beat(2, 160), beat(3, 320)};
    for (BeatData &each : beats)
        each.title = QStringLiteral("A title far too long for a narrow bar");
    const QList<BeatTimingData> timing = {{1, 8, 8}, {2, 8, 16}, {3, 8, 24}};
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, 0.25, false, timelineFont());
    const double bottom = 140.0;
    QCOMPARE(labelsOf(layout.bars.at(0), Kind::Title).first().rect.top() - bottom, 12.0);
    QCOMPARE(labelsOf(layout.bars.at(0), Kind::Duration).first().rect.top() - bottom, 30.0);
    QCOMPARE(labelsOf(layout.bars.at(1), Kind::Title).first().rect.top() - bottom, 48.0);
    // No room is left for the second duration nor the third bar's title;
    // the tool tips keep both.
    QVERIFY(labelsOf(layout.bars.at(1), Kind::Duration).isEmpty());
    QVERIFY(labelsOf(layout.bars.at(2), Kind::Title).isEmpty());
    QVERIFY(layout.bars.at(2).toolTip.contains(beats.at(2).title));
    QVERIFY(layout.bars.at(1).toolTip.endsWith(QStringLiteral("(0:08)")));
    // End times 6 pixels apart would run together: only the first shows.
    QCOMPARE(labelsOf(layout.bars.at(0), Kind::EndTime).size(), 1);
    QVERIFY(labelsOf(layout.bars.at(1), Kind::EndTime).isEmpty());
    // The first title would begin left of the timeline: it is moved right.
    QCOMPARE(labelsOf(layout.bars.at(0), Kind::Title).first().rect.left(), 0.0);
}

// Whatever the beats, the scale and the acts: no two labels overprint each
// other or a bar, every label stays on the timeline, and each bar's tool
// tip says everything its labels would.
void TestBeatBoardLayout::timelineLabelsNeverOverlap_data()
{
    QTest::addColumn<double>("pixelsPerSecond");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<int>("seed");
    for (const double scale : {0.25, 0.4, 0.75, 1.5, 4.0, 10.0}) {
        for (const bool separate : {false, true}) {
            for (const int seed : {1, 2, 3}) {
                QTest::addRow("%.2f px/s, %s, seed %d", scale,
                              separate ? "acts on rows" : "one row", seed)
                    << scale << separate << seed;
            }
        }
    }
}

void TestBeatBoardLayout::timelineLabelsNeverOverlap()
{
    QFETCH(double, pixelsPerSecond);
    QFETCH(bool, separate);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    QList<BeatData> beats;
    QList<BeatTimingData> timing;
    int end = 4440; // 74:00, where end times of short beats ran together
    for (int i = 0; i < 60; ++i) {
        BeatData each = beat(i + 1, i * 100.0, random.bounded(12) != 0);
        const int words = random.bounded(8);
        for (int w = 0; w < words; ++w)
            each.title += QStringLiteral("word%1 ").arg(w);
        each.endsAct = i % 15 == 14 ? (i + 1) / 15 : 0;
        beats.append(each);
        if (!each.assigned)
            continue;
        const int duration = random.bounded(3) == 0 ? random.bounded(10) : random.bounded(400);
        end += duration;
        timing.append({each.id, duration, end});
    }
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, pixelsPerSecond, separate, timelineFont());
    const double height = BeatBoardLayout::timelineContentHeight(&beats, separate);
    const QRectF timeline(0.0, 0.0, layout.contentWidth, height);
    const QList<BeatTimelineLayout::Label> labels = layout.allLabels();
    QVERIFY(!labels.isEmpty());
    for (int i = 0; i < labels.size(); ++i) {
        const QRectF rect = labels.at(i).rect;
        QVERIFY2(timeline.contains(rect), qPrintable(labels.at(i).text));
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!rect.intersects(labels.at(j).rect),
                     qPrintable(labels.at(i).text + QStringLiteral(" / ") + labels.at(j).text));
        if (labels.at(i).insideBar)
            continue;
        for (const BeatTimelineLayout::Bar &bar : layout.bars)
            QVERIFY(!bar.rect.intersects(rect));
    }
    for (const BeatTimelineLayout::Bar &bar : layout.bars) {
        const BeatData &shown = beats.at(bar.beatIndex);
        if (!shown.title.trimmed().isEmpty())
            QVERIFY(bar.toolTip.contains(shown.title));
        QVERIFY(bar.toolTip.contains(BeatTimelineLayout::minutesText(bar.timing.endSeconds)));
        QVERIFY(bar.toolTip.contains(BeatTimelineLayout::minutesText(bar.timing.durationSeconds)));
    }
}

namespace {

// Whether an upright or level stretch of an arrow, drawn 3 pixels wide,
// comes into the rectangle.
bool stretchMeets(const QPointF &a, const QPointF &b, const QRectF &rect)
{
    const QRectF grown = rect.adjusted(-1.5, -1.5, 1.5, 1.5);
    const double left = std::min(a.x(), b.x());
    const double right = std::max(a.x(), b.x());
    const double top = std::min(a.y(), b.y());
    const double bottom = std::max(a.y(), b.y());
    return left < grown.right() && right > grown.left() && top < grown.bottom()
           && bottom > grown.top();
}

} // namespace

// From any card to any other, at every lane: the arrow keeps to the gaps of
// the grid, so it meets no other card or label, no header, and not the
// text of the two cards it links.
void TestBeatBoardLayout::arrowsRunBetweenCards_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("cardWidth");
    QTest::addColumn<bool>("separate");
    for (const int columns : {1, 3, 5, 7})
        for (const double width : {80.0, 160.0, 320.0})
            for (const bool separate : {false, true})
                QTest::addRow("%d columns, %g px, %s", columns, width,
                              separate ? "acts apart" : "acts together")
                    << columns << width << separate;
}

void TestBeatBoardLayout::arrowsRunBetweenCards()
{
    QFETCH(int, columns);
    QFETCH(double, cardWidth);
    QFETCH(bool, separate);
    QList<BeatData> beats = touchingBeats(13);
    beats[3].endsAct = 1;
    beats[8].endsAct = 2;
    beats[11].manualTopY = 5000; // a gap slot before it
    for (int id : {20, 21})
        beats.append(unassigned(id));
    BeatBoardLayout::Geometry g = geometry(1000, separate, columns);
    g.cardWidth = cardWidth;
    g.cardHeight = 1.375 * cardWidth;
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, g);
    QList<QRectF> headers;
    for (const double y : layout.actHeaderY)
        headers << QRectF(layout.gridLeft, y, 150, 24);
    if (layout.unassignedHeaderY >= 0)
        headers << QRectF(layout.gridLeft, layout.unassignedHeaderY, 150, 24);
    const QList<QRectF> gapSlots = layout.gapRects;
    for (const BeatData &from : std::as_const(beats)) {
        for (const BeatData &to : std::as_const(beats)) {
            if (from.id == to.id)
                continue;
            const QRectF setup = layout.cardRects.value(from.id);
            const QRectF payoff = layout.cardRects.value(to.id);
            for (const double fraction : {0.25, 0.5, 0.75}) {
                const QPolygonF route =
                    BeatConnectionRoute::route(setup, payoff, layout.gridLeft, fraction);
                QCOMPARE(route.first(), QPointF(setup.right(), setup.y() + setup.height() * fraction));
                QCOMPARE(route.last(), QPointF(payoff.x(), payoff.y() + payoff.height() * fraction));
                QList<QRectF> keepOff = headers + gapSlots;
                for (const BeatData &other : std::as_const(beats)) {
                    const QRectF card = layout.cardRects.value(other.id);
                    const QRectF label(card.x(), card.y() - 18, card.width(), 16);
                    keepOff << label;
                    keepOff << (other.id == from.id || other.id == to.id
                                    ? card.adjusted(12, 12, -12, -12)
                                    : card);
                }
                for (int i = 0; i + 1 < route.size(); ++i) {
                    const QPointF a = route.at(i);
                    const QPointF b = route.at(i + 1);
                    QVERIFY(a.x() == b.x() || a.y() == b.y());
                    QVERIFY(std::min(a.x(), b.x()) >= 0.0);
                    for (const QRectF &rect : std::as_const(keepOff)) {
                        // The first and last stretches touch their own cards' edges.
                        if ((i == 0 && rect == setup) || (i + 2 == route.size() && rect == payoff))
                            continue;
                        QVERIFY2(!stretchMeets(a, b, rect),
                                 qPrintable(QStringLiteral("%1 -> %2").arg(from.id).arg(to.id)));
                    }
                }
            }
        }
    }
}

void TestBeatBoardLayout::moveBeat_data()
{
    QTest::addColumn<int>("beatId");
    QTest::addColumn<int>("targetId");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("changed");

    QTest::newRow("first after third") << 1 << 3 << true << "2 3 1 4" << true;
    QTest::newRow("fourth before second") << 4 << 2 << false << "1 4 2 3" << true;
    QTest::newRow("after the last") << 2 << 4 << true << "1 3 4 2" << true;
    QTest::newRow("before its follower") << 2 << 3 << false << "1 2 3 4" << false;
    QTest::newRow("onto itself") << 2 << 2 << true << "1 2 3 4" << false;
    QTest::newRow("missing target") << 2 << 9 << true << "1 2 3 4" << false;
}

void TestBeatBoardLayout::moveBeat()
{
    QFETCH(int, beatId);
    QFETCH(int, targetId);
    QFETCH(bool, after);
    QFETCH(QString, order);
    QFETCH(bool, changed);
    QList<BeatData> beats = touchingBeats(4);
    QCOMPARE(MoveBeatDialog::moveBeat(beats, beatId, targetId, after), changed);
    QCOMPARE(ids(beats), order);
}

QUILLANE_TEST_MAIN(TestBeatBoardLayout)
#include "tst_beatboardlayout.moc"
