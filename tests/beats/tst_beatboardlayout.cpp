#include "support/testmain.h"

#include "beats/beatboardlayout.h"
#include "beats/beatconnectionlanes.h"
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
    void timelineLabelsComeToRestBelowThoseBeside();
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
    QCOMPARE(layout.actHeaderY.value(1), 40.0);
    QCOMPARE(layout.cardRects.value(1).y(), 68.0);
    // The first beat's unfinished row is closed first.
    const double act2 = 40 + 28 + 220 + 34 + 20;
    QCOMPARE(layout.actHeaderY.value(2), act2);
    QCOMPARE(layout.cardRects.value(2).y(), act2 + 28);
    QCOMPARE(layout.cardRects.value(3).topLeft(), QPointF(layout.cardRects.value(2).x() + 180, act2 + 28));
    const double act3 = act2 + 28 + 254 + 20;
    QCOMPARE(layout.actHeaderY.value(3), act3);
    QCOMPARE(layout.cardRects.value(4).y(), act3 + 28);
    QCOMPARE(layout.actHeaderY.size(), 3);
    QCOMPARE(layout.unassignedHeaderY, -1.0);
    QCOMPARE(layout.contentHeight, act3 + 28 + 220 + 20);
    // Rows of a section are centred like any grid: all four share L.
    QCOMPARE(layout.cardRects.value(4).x(), layout.cardRects.value(1).x());
}

void TestBeatBoardLayout::onlyUnassignedBeatsSeparated()
{
    const QList<BeatData> beats = {unassigned(1), unassigned(2)};
    const BeatBoardLayout layout = BeatBoardLayout::calculate(&beats, geometry(1000, true));
    QCOMPARE(layout.unassignedHeaderY, 40.0);
    QCOMPARE(layout.cardRects.value(1).y(), 68.0);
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
    QCOMPARE(separated.gapRects.first().y(), act2 + 28);
    QCOMPARE(separated.cardRects.value(2).y(), act2 + 28);
    QCOMPARE(separated.cardRects.value(2).x(), separated.gapRects.first().x() + 180);

    // Without separation the slot sits in the running row like a card.
    const BeatBoardLayout flat = BeatBoardLayout::calculate(&beats, geometry(1000));
    QCOMPARE(flat.gapRects.first().topLeft(), flat.cardRects.value(1).topLeft() + QPointF(180, 0));
}

void TestBeatBoardLayout::timelineContentHeight()
{
    const QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), beat(3, 320, true, 2),
                                   unassigned(4)};
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, false), 180.0);
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, true), 90 + 2 * 180 + 50 + 40.0);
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

void TestBeatBoardLayout::timelineBars()
{
    // 0 and 2 seconds give the 6-pixel minimum at 1.5 pixels per second;
    // the beat without a timing entry takes no room.
    QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), unassigned(3), beat(4, 320),
                             beat(5, 480)};
    const QList<BeatTimingData> timing = {{1, 40, 40}, {2, 0, 40}, {4, 2, 42}};
    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(beats, timing, 1.5, 0, false);
    QCOMPARE(layout.bars.size(), 3);
    QCOMPARE(layout.bars.at(0).rect, QRectF(20, 90, 60, 50));
    QCOMPARE(layout.bars.at(0).actLabel, QStringLiteral("ACT ONE"));
    QCOMPARE(layout.bars.at(0).actLabelRect, QRectF(20, 32, 100, 24));
    QCOMPARE(layout.bars.at(1).rect, QRectF(80, 90, 6, 50));
    QCOMPARE(layout.bars.at(1).actLabel, QStringLiteral("ACT TWO"));
    QCOMPARE(layout.bars.at(1).actLabelRect.x(), 80.0);
    QCOMPARE(layout.bars.at(2).beatIndex, 3);
    QCOMPARE(layout.bars.at(2).rect, QRectF(86, 90, 6, 50));
    QVERIFY(layout.bars.at(2).actLabel.isEmpty());
    QCOMPARE(layout.totalWidth, 20 + 60 + 6 + 6.0);

    // The horizontal offset shifts bars and labels alike.
    const BeatTimelineLayout scrolled =
        BeatTimelineLayout::calculate(beats, timing, 1.5, 50, false);
    QCOMPARE(scrolled.bars.at(1).rect.x(), 30.0);
    QCOMPARE(scrolled.bars.at(1).actLabelRect.x(), 30.0);
    QCOMPARE(scrolled.totalWidth, layout.totalWidth);
}

void TestBeatBoardLayout::timelineRowsWhenSeparated()
{
    const QList<BeatData> beats = {beat(1, 0, true, 1), beat(2, 160), beat(3, 320)};
    const QList<BeatTimingData> timing = {{1, 40, 40}, {2, 20, 60}, {3, 20, 80}};
    const BeatTimelineLayout layout = BeatTimelineLayout::calculate(beats, timing, 1.5, 0, true);
    QCOMPARE(layout.bars.at(1).rect.topLeft(), QPointF(20, 270));
    QCOMPARE(layout.bars.at(2).rect.topLeft(), QPointF(50, 270));
    // The scroll range covers every row's bars, not the widest row.
    QCOMPARE(layout.totalWidth, 20 + 60 + 30 + 30.0);
    QCOMPARE(BeatBoardLayout::timelineContentHeight(&beats, true), 360.0);
}

void TestBeatBoardLayout::timelineLabelsAfterActThree()
{
    const QList<BeatData> beats = {beat(1, 0, true, 3), beat(2, 160)};
    const QList<BeatTimingData> timing = {{1, 10, 10}, {2, 10, 20}};
    const BeatTimelineLayout layout = BeatTimelineLayout::calculate(beats, timing, 1.5, 0, false);
    QCOMPARE(layout.bars.at(1).actLabel, QStringLiteral("ACT 4"));
}

void TestBeatBoardLayout::timelineTexts()
{
    QCOMPARE(BeatTimelineLayout::minutesText(125), QStringLiteral("2:05"));
    QCOMPARE(BeatTimelineLayout::minutesText(3725), QStringLiteral("62:05"));
    QCOMPARE(BeatTimelineLayout::minutesText(0), QStringLiteral("0:00"));
    QCOMPARE(BeatTimelineLayout::actLabel(3), QStringLiteral("ACT THREE"));
    QCOMPARE(BeatTimelineLayout::actLabel(6), QStringLiteral("ACT 6"));
}

// One pass over the labels beside a new one finds where it comes to rest,
// exactly as trying each line against every label placed before.
void TestBeatBoardLayout::timelineLabelsComeToRestBelowThoseBeside()
{
    const auto naive = [](QRectF label, QList<QRectF> &placed) {
        const auto meetsAny = [&placed](const QRectF &rect) {
            return std::any_of(placed.cbegin(), placed.cend(),
                               [&rect](const QRectF &other) { return other.intersects(rect); });
        };
        while (meetsAny(label))
            label.translate(0.0, 18.0);
        placed.append(label);
        return label;
    };
    QRandomGenerator random(20);
    for (int round = 0; round < 20; ++round) {
        QList<QRectF> fast;
        QList<QRectF> slow;
        double x = 0.0;
        for (int i = 0; i < 120; ++i) {
            x += random.bounded(30);
            // Titles (200 wide, 12 below the bar) and durations (80 wide, 30
            // below), and now and then a row of its own further down.
            const double bottom = 140.0 + 180.0 * random.bounded(2) + random.bounded(3) * 0.5;
            const bool title = random.bounded(2) == 0;
            const QRectF start = title ? QRectF(x - 100, bottom + 12, 200, 18)
                                       : QRectF(x - 40, bottom + 30, 80, 18);
            QCOMPARE(BeatTimelineLayout::placeLabel(start, fast), naive(start, slow));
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
