#include "support/colorcontrast.h"
#include "support/testmain.h"

#include "beats/beatboard.h"
#include "beats/beatrail.h"
#include "editing/modalanswer.h"
#include "view/modalanswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolTip>
#include <QWheelEvent>

#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

// The board widget in an offscreen window, with a rail and a shared scroll
// bar wired the way the main window wires them: setters, painting in both
// styles, the mouse, the menus and their dialogs.
class TestBeatBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void settersAndSignals();
    void withoutAList();
    void hitTestFollowsTheScroll();
    void paintsBackgroundOnlyWhenEmpty_data();
    void paintsBackgroundOnlyWhenEmpty();
    void cardsFillsFramesAndHalos();
    void darkStyleKeepsCardColours();
    void timeTextAndRailOrderMismatch();
    void cardBoardIsReadableAndReachable_data();
    void cardBoardIsReadableAndReachable();
    void warningBadge();
    void headersAndGapSlots();
    void selectedSetupArrowAndLanes();
    void middleButtonAutoScroll();
    void pressWhileAutoScrollingOnlyStopsIt();
    void wheelScrollsTheSharedBar_data();
    void wheelScrollsTheSharedBar();
    void leftClickSelectsSetups();
    void doubleClickCreatesOrEdits();
    void editKeepsRailPlaceAndIdentity();
    void emptySpaceMenu();
    void cardMenus_data();
    void cardMenus();
    void deleteAsksAndClearsPayoffLinks();
    void moveBeatDialog();
    void timeControls();
    void timelineHoverAndDoubleClick();
    void timelineIsLaidOutBeforeItIsPainted();
    void timelineOfHugeTimesKeepsItsRange();
    void resizePlacesTheTimelineScrollBar();
};

namespace {

BeatData makeBeat(int id, double top, bool assigned = true)
{
    BeatData beat;
    beat.id = id;
    beat.manualTopY = top;
    beat.assigned = assigned;
    beat.title = QStringLiteral("Beat %1").arg(id);
    return beat;
}

// The board, its rail and the shared scroll bar as the main window holds
// them; the scroll bar hands its value to the board as the page view does.
struct BoardFixture
{
    explicit BoardFixture(int beatCount = 0, const QSize &size = QSize(1000, 700))
    {
        for (int i = 0; i < beatCount; ++i)
            beats.append(makeBeat(i + 1, i * 160.0));
        rail.setBeats(&beats);
        rail.setPrintablePageHeightForTesting(900.0);
        board = new BeatBoard(&window);
        scrollBar = new QScrollBar(Qt::Vertical, &window);
        board->setBeats(&beats);
        board->setBeatRail(&rail);
        board->setScrollBar(scrollBar);
        QObject::connect(scrollBar, &QScrollBar::valueChanged, board,
                         [this](int value) { board->setScrollY(value); });
        QObject::connect(board, &BeatBoard::contentHeightChanged, scrollBar, [this](double height) {
            scrollBar->setRange(0, std::max(0, int(height) - board->height()));
        });
        board->setGeometry(0, 0, size.width(), size.height());
        scrollBar->setGeometry(size.width(), 0, 14, size.height());
        window.resize(size.width() + 14, size.height());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("board window not exposed");
        board->refreshContent();
    }

    QImage picture() const { return board->grab().toImage(); }

    // A widget point inside the card of the beat at `index`, `offset` from
    // its top-left corner.
    QPoint cardPoint(int index, const QPointF &offset = QPointF(20, 150)) const
    {
        const QRectF card = board->calculateBoardLayout().cardRects.value(beats.at(index).id);
        return (card.topLeft() + offset - QPointF(0, board->scrollY())).toPoint();
    }

    QRectF cardRect(int index) const
    {
        return board->calculateBoardLayout().cardRects.value(beats.at(index).id);
    }

    void press(Qt::MouseButton button, const QPoint &pos)
    {
        QTest::mousePress(board, button, Qt::NoModifier, pos);
        QTest::mouseRelease(board, button, Qt::NoModifier, pos);
    }

    // A move without a button, as mouse tracking delivers it.
    void hover(const QPoint &pos)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), board->mapToGlobal(QPointF(pos)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(board, &event);
    }

    void contextMenuAt(const QPoint &pos)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, board->mapToGlobal(pos));
        QCoreApplication::sendEvent(board, &event);
    }

    QWidget window;
    QList<BeatData> beats;
    BeatRail rail;
    BeatBoard *board = nullptr;
    QScrollBar *scrollBar = nullptr;
};

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the area has roughly this colour.
bool areaHas(const QImage &image, const QRect &area, const QColor &color, int tolerance = 40)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance))
                return true;
        }
    }
    return false;
}

using QuillaneTest::contrast;

// The colour most pixels of the area have: what stands behind a label.
QColor commonColor(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// How well a label reads: its strongest ink against what is behind it.
double labelContrast(const QImage &image, const QRect &area)
{
    const QColor behind = commonColor(image, area);
    double best = 1.0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), behind));
    return best;
}

// Pixels of the area that stand out from what is behind them (text, not a tint).
int inkPixels(const QImage &image, const QRect &area, const QColor &behind)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += contrast(image.pixelColor(x, y), behind) > 1.6 ? 1 : 0;
    return count;
}

QRect timeTextArea(const QRectF &card)
{
    return QRectF(card.x(), card.y() - 18, card.width(), 16).toRect();
}

// Chooses an entry of the next menu as a user would, keeping its entries.
void chooseSeeing(const QString &entry, QStringList *entries)
{
    ModalAnswers::when<QMenu>([entry, entries](QMenu *menu) {
        *entries = ModalAnswers::menuTexts(menu);
        menu->setActiveAction(ModalAnswers::findAction(menu, {entry}));
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

QLineEdit *titleEdit(QDialog *editor)
{
    for (QLineEdit *edit : editor->findChildren<QLineEdit *>()) {
        if (edit->placeholderText() == QStringLiteral("Untitled Beat"))
            return edit;
    }
    return nullptr;
}

// The beat editor's title edit and its commit button.
void commitBeatEditor(QDialog *editor, const QString &title)
{
    titleEdit(editor)->setText(title);
    ModalAnswers::buttonWithText(editor, QStringLiteral("Commit Beat"))->click();
}

} // namespace

void TestBeatBoard::init()
{
    QCursor::setPos(0, 0);
}

void TestBeatBoard::settersAndSignals()
{
    BoardFixture f(3);
    QSignalSpy heights(f.board, &BeatBoard::contentHeightChanged);
    f.board->setCardWidth(100);
    QCOMPARE(f.board->cardWidth(), 100.0);
    QCOMPARE(f.board->cardHeight(), 137.5);
    QCOMPARE(heights.size(), 1);
    QCOMPARE(heights.last().first().toDouble(), 40 + 137.5 + 20);
    f.board->setCardHeight(200);
    QCOMPARE(f.board->cardWidth(), 100.0);
    f.board->setBeatsPerRow(0);
    QCOMPARE(f.board->beatsPerRow(), 1);
    QCOMPARE(heights.last().first().toDouble(), 40 + 3 * 234 - 34 + 20.0);
    // Unchanged values are announced again; only the mode is checked.
    f.board->setSeparateBeatsByAct(false);
    QCOMPARE(heights.size(), 4);
    f.board->setBeatBoardMode(BeatBoardMode::Cards);
    QCOMPARE(heights.size(), 4);
    f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    QCOMPARE(heights.size(), 5);
    // One row of bars with room for three rows of labels below it.
    QCOMPARE(heights.last().first().toDouble(), 90 + 136.0);

    f.board->setPixelsPerSecond(20);
    QCOMPARE(f.board->pixelsPerSecond(), 10.0);
    f.board->setPixelsPerSecond(0.1);
    QCOMPARE(f.board->pixelsPerSecond(), 0.25);
    QCOMPARE(heights.size(), 5);

    f.board->addBeat(makeBeat(9, -1, false));
    QCOMPARE(f.beats.last().id, 9);
    QCOMPARE(f.board->beatCount(), 4);
    QCOMPARE(heights.size(), 6);
}

void TestBeatBoard::withoutAList()
{
    BeatBoard board;
    board.resize(800, 600);
    QCOMPARE(board.beatCount(), 0);
    QCOMPARE(board.beatAtPosition(QPointF(100, 100)), -1);
    QVERIFY(board.railOrderMatchesBoard(0));
    QCOMPARE(board.contentHeight(), 0.0);
    QCOMPARE(board.visualTimelineContentHeight(), 180.0);
    QSignalSpy heights(&board, &BeatBoard::contentHeightChanged);
    board.addBeat(makeBeat(1, 0));
    QCOMPARE(heights.size(), 0);
    // A double click finds nothing, so it asks for a new beat.
    QSignalSpy create(&board, &BeatBoard::createBeatRequested);
    QTest::mouseDClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(create.size(), 1);
}

void TestBeatBoard::hitTestFollowsTheScroll()
{
    BoardFixture f(20);
    const QRectF sixth = f.cardRect(5);
    QCOMPARE(f.board->beatAtPosition(sixth.center()), 5);
    f.scrollBar->setValue(100);
    QCOMPARE(f.board->scrollY(), 100.0);
    QCOMPARE(f.board->beatAtPosition(sixth.center() - QPointF(0, 100)), 5);
    // Between the rows, and on a gap slot, nothing is hit.
    QCOMPARE(f.board->beatAtPosition(QPointF(sixth.center().x(), sixth.top() - 117)), -1);
}

void TestBeatBoard::paintsBackgroundOnlyWhenEmpty_data()
{
    QTest::addColumn<bool>("timeline");
    QTest::newRow("cards") << false;
    QTest::newRow("timeline") << true;
}

void TestBeatBoard::paintsBackgroundOnlyWhenEmpty()
{
    QFETCH(bool, timeline);
    BoardFixture f;
    if (timeline)
        f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    const QImage image = f.picture();
    // Above the timeline scroll bar, everything is the background.
    for (int y = 0; y < image.height() - 20; y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    }
}

void TestBeatBoard::cardsFillsFramesAndHalos()
{
    BoardFixture f(2);
    f.beats.append(makeBeat(3, -1, false));
    f.beats[1].color = QColor(188, 214, 242);
    const QImage image = f.picture();
    const QRectF first = f.cardRect(0);
    const QRectF second = f.cardRect(1);
    const QRectF loose = f.cardRect(2);
    // An uncoloured card, a coloured one, and their frames.
    QCOMPARE(image.pixelColor((first.bottomRight() - QPointF(20, 20)).toPoint()), QColor(235, 235, 220));
    QCOMPARE(image.pixelColor((second.bottomRight() - QPointF(20, 20)).toPoint()), QColor(188, 214, 242));
    QCOMPARE(image.pixelColor((first.topLeft() + QPointF(4, 60)).toPoint()), QColor(190, 160, 40));
    QVERIFY(near(image.pixelColor((first.topLeft() + QPointF(0, 60)).toPoint()), QColor(90, 90, 90), 30));
    // Act 1's green halo around assigned cards on white; none around the loose one.
    const QColor halo = image.pixelColor((first.topLeft() + QPointF(-5, 60)).toPoint());
    QVERIFY2(halo.green() > halo.red() && halo.red() < 250, qPrintable(halo.name()));
    QCOMPARE(image.pixelColor((loose.topLeft() + QPointF(-5, 60)).toPoint()), QColor(Qt::white));
    // The title is written in black inside the card.
    QVERIFY(areaHas(image, QRectF(first.x() + 12, first.y() + 12, first.width() - 24, 20).toRect(),
                    Qt::black, 60));

    f.board->setShowActColors(false);
    QCOMPARE(f.picture().pixelColor((first.topLeft() + QPointF(-5, 60)).toPoint()),
             QColor(Qt::white));
}

// The board's look follows the dark flag of its window; cards keep theirs.
void TestBeatBoard::darkStyleKeepsCardColours()
{
    BoardFixture f(1);
    f.board->setShowActColors(false);
    f.window.setProperty("darkMode", true);
    const QImage image = f.picture();
    const QRectF card = f.cardRect(0);
    QCOMPARE(image.pixelColor(5, 5), QColor(45, 45, 45));
    QCOMPARE(image.pixelColor((card.bottomRight() - QPointF(20, 20)).toPoint()), QColor(235, 235, 220));
    QVERIFY(areaHas(image, QRectF(card.x() + 12, card.y() + 12, card.width() - 24, 20).toRect(),
                    Qt::black, 60));
}

void TestBeatBoard::timeTextAndRailOrderMismatch()
{
    BoardFixture f(3);
    f.rail.rebuildBeatTimingData();
    f.beats.append(makeBeat(4, 600)); // not timed yet
    QImage image = f.picture();
    const QColor timeGrey(90, 90, 90);
    QVERIFY(areaHas(image, timeTextArea(f.cardRect(0)), timeGrey));
    QVERIFY(!areaHas(image, timeTextArea(f.cardRect(3)), timeGrey));

    // The first card moved below the second on the rail: both show the
    // mismatch in red, also with the rail's times off.
    f.rail.setShowTimes(false);
    f.beats[0].manualTopY = 200;
    image = f.picture();
    const QColor red(180, 40, 40);
    QVERIFY(areaHas(image, timeTextArea(f.cardRect(0)), red));
    QVERIFY(areaHas(image, timeTextArea(f.cardRect(1)), red));
    QVERIFY(!areaHas(image, timeTextArea(f.cardRect(2)), red));
    QVERIFY(!areaHas(image, timeTextArea(f.cardRect(2)), timeGrey));
    f.rail.setShowTimes(true);
}

// A story board of three acts with ideas off the rail, a card out of rail
// order and setups paid off across rows, at several card sizes and column
// counts, in both styles: every card can be scrolled into view; no label
// spills beside its card or meets an act header; arrows keep off the other
// cards; every label reads at 4.5 : 1 against what is behind it.
void TestBeatBoard::cardBoardIsReadableAndReachable_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("cardWidth");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<bool>("dark");
    for (const int columns : {5, 7}) {
        for (const double width : {80.0, 160.0, 320.0}) {
            for (const bool separate : {false, true}) {
                for (const bool dark : {false, true}) {
                    QTest::addRow("%d columns, %g px, %s, %s", columns, width,
                                  separate ? "acts apart" : "acts together",
                                  dark ? "dark" : "light")
                        << columns << width << separate << dark;
                }
            }
        }
    }
}

void TestBeatBoard::cardBoardIsReadableAndReachable()
{
    QFETCH(int, columns);
    QFETCH(double, cardWidth);
    QFETCH(bool, separate);
    QFETCH(bool, dark);
    const QColor linked(207, 101, 83);
    const QColor plain(188, 214, 242);
    BoardFixture f(13);
    for (BeatData &beat : f.beats) {
        beat.height = 150;
        beat.color = plain;
        beat.title = QStringLiteral("Beat %1 with a title of some length").arg(beat.id);
        beat.description = QStringLiteral("What happens in it, in a line or two.");
    }
    f.beats[3].endsAct = 1;
    f.beats[8].endsAct = 2;
    f.beats[11].manualTopY = 6000; // a long stretch of the rail: a gap slot
    f.beats[12].manualTopY = 6200;
    f.beats.swapItemsAt(5, 6); // one card out of rail order
    for (const auto &[setup, payoff] : {std::pair{0, 12}, std::pair{3, 5}, std::pair{10, 1}}) {
        f.beats[setup].isSetup = true;
        f.beats[setup].payoffBeatId = f.beats.at(payoff).id;
        f.beats[setup].color = linked;
        f.beats[payoff].color = linked;
    }
    for (int id : {20, 21, 22})
        f.beats.append(makeBeat(id, -1, false));
    f.rail.rebuildBeatTimingData();
    f.window.setProperty("darkMode", dark);
    // A desktop font on the large side, as many writers have.
    QFont font = f.board->font();
    font.setPointSize(11);
    f.board->setFont(font);
    f.board->setBeatsPerRow(columns);
    f.board->setCardWidth(cardWidth);
    f.board->setSeparateBeatsByAct(separate);

    // Every card can be brought into view with the two scroll bars.
    BeatBoard::BoardLayout layout = f.board->calculateBoardLayout();
    QScrollBar *sideways = f.board->horizontalScrollBar();
    const bool wide = layout.contentWidth > f.board->width();
    QCOMPARE(!sideways->isHidden(), wide);
    QRectF view = f.board->rect();
    if (wide)
        view.setBottom(view.bottom() - sideways->height());
    for (const BeatData &beat : std::as_const(f.beats)) {
        const QRectF card = layout.cardRects.value(beat.id);
        sideways->setValue(int(card.left() - 20));
        f.scrollBar->setValue(int(card.top() - 40));
        const QRectF shown = card.translated(-f.board->horizontalOffset(), -f.board->scrollY());
        QVERIFY2(view.contains(shown), qPrintable(QString::number(beat.id)));
        QCOMPARE(f.board->beatAtPosition(shown.center()), int(&beat - f.beats.constData()));
    }
    sideways->setValue(0);
    f.scrollBar->setValue(0);

    // The whole board at once, to look at every label.
    f.board->resize(int(std::ceil(layout.contentWidth)), int(std::ceil(layout.contentHeight)));
    layout = f.board->calculateBoardLayout();
    QList<QRectF> labels;
    for (int i = 0; i < f.beats.size(); ++i) {
        const BeatData &beat = f.beats.at(i);
        const QRectF card = layout.cardRects.value(beat.id);
        if (beat.assigned)
            labels << QRectF(card.x(), card.y() - 18, card.width(), 16);
    }
    QList<QRectF> headers;
    for (const double y : layout.actHeaderY)
        headers << QRectF(layout.gridLeft, y, layout.contentWidth - layout.gridLeft - 20, 24);
    if (layout.unassignedHeaderY >= 0)
        headers << QRectF(layout.gridLeft, layout.unassignedHeaderY, layout.contentWidth - layout.gridLeft - 20, 24);
    QCOMPARE(headers.isEmpty(), !separate);
    for (const QRectF &header : std::as_const(headers))
        for (const QRectF &label : std::as_const(labels))
            QVERIFY(!header.intersects(label));

    f.board->setShowActColors(false);
    const QImage bare = f.picture();
    const QColor background = dark ? QColor(45, 45, 45) : QColor(Qt::white);
    // Every label fits in its card's width: no letter beside the card, and
    // none cut at its edges.
    const auto edges = [](const QRectF &area) {
        return QList<QRect>{QRectF(area.left(), area.top(), 1, area.height()).toRect(),
                            QRectF(area.right() - 1, area.top(), 1, area.height()).toRect(),
                            QRectF(area.right() + 1, area.top(), 18, area.height()).toRect()};
    };
    for (const QRectF &label : std::as_const(labels)) {
        for (const QRect &edge : edges(label))
            QCOMPARE(inkPixels(bare, edge, background), 0);
    }
    QCOMPARE(layout.gapRects.size(), 1);
    for (const QRectF &slot : std::as_const(layout.gapRects)) {
        // "GAP IN RAIL" inside its dashed border.
        const QColor fill = dark ? QColor(70, 70, 70) : QColor(225, 225, 225);
        const QRectF text(slot.left() + 2, slot.center().y() - 12, slot.width() - 4, 24);
        QCOMPARE(inkPixels(bare, QRectF(text.left(), text.top(), 1, text.height()).toRect(), fill), 0);
        QCOMPARE(inkPixels(bare, QRectF(text.right() - 1, text.top(), 1, text.height()).toRect(), fill), 0);
    }

    f.board->setShowActColors(true);
    const QImage tinted = f.picture();
    for (const QRectF &label : std::as_const(labels)) {
        const QRect area = label.toRect();
        QVERIFY2(inkPixels(tinted, area, commonColor(tinted, area)) > 0, "a label is shown");
        QVERIFY2(labelContrast(tinted, area) >= 4.5,
                 qPrintable(QString::number(labelContrast(tinted, area))));
    }
    for (const QRectF &header : std::as_const(headers)) {
        const QRect area = QRectF(header.x(), header.y(), 60, 24).toRect();
        QVERIFY2(labelContrast(tinted, area) >= 4.5,
                 qPrintable(QString::number(labelContrast(tinted, area))));
    }

    // Every arrow at once: none crosses a card it does not link.
    f.board->setShowAllSetupConnections(true);
    const QImage arrows = f.picture();
    const QColor arrow = linked.darker(160);
    for (const BeatData &beat : std::as_const(f.beats)) {
        if (beat.color != plain)
            continue;
        const QRect card = layout.cardRects.value(beat.id).adjusted(-1, -19, 1, 1).toRect();
        QVERIFY2(!areaHas(arrows, card, arrow, 20), qPrintable(QString::number(beat.id)));
    }
}

void TestBeatBoard::warningBadge()
{
    BoardFixture f(2);
    f.beats[0].isSetup = true;
    f.beats[0].payoffBeatId = 99; // names no beat: a warning, no arrow
    f.board->setShowAllSetupConnections(true);
    const QImage image = f.picture();
    const QRectF card = f.cardRect(0);
    QCOMPARE(image.pixelColor(QPointF(card.right() - 21, card.y() + 24).toPoint()), QColor(255, 204, 0));
    const QRectF plain = f.cardRect(1);
    QCOMPARE(image.pixelColor(QPointF(plain.right() - 21, plain.y() + 24).toPoint()),
             QColor(235, 235, 220));
}

void TestBeatBoard::headersAndGapSlots()
{
    BoardFixture f(3);
    f.beats[0].endsAct = 1;
    f.beats[2].manualTopY = 1200; // far below the second: a gap slot first
    f.beats.append(makeBeat(4, -1, false));
    f.board->setSeparateBeatsByAct(true);
    f.board->setShowActColors(false);
    const BeatBoard::BoardLayout layout = f.board->calculateBoardLayout();
    QCOMPARE(layout.gapRects.size(), 1);
    const QImage image = f.picture();
    const QRectF gap = layout.gapRects.first();
    QCOMPARE(image.pixelColor((gap.topLeft() + QPointF(6, 6)).toPoint()), QColor(225, 225, 225));
    QVERIFY(areaHas(image, gap.adjusted(10, 90, -10, -90).toRect(), QColor(100, 100, 100)));
    // "ACT ONE", "ACT TWO" and "UNASSIGNED BEATS", each with its rule.
    for (double y : {layout.actHeaderY.value(1), layout.actHeaderY.value(2), layout.unassignedHeaderY}) {
        QVERIFY(areaHas(image, QRect(int(layout.gridLeft), int(y), 80, 24), QColor(80, 80, 80)));
        QCOMPARE(image.pixelColor(f.board->width() - 40, int(y + 12)), QColor(170, 170, 170));
    }

    // With act colours, act 1's band runs from its header down to act 2's.
    f.board->setShowActColors(true);
    const QImage tinted = f.picture();
    const double act1 = layout.actHeaderY.value(1);
    const double act2 = layout.actHeaderY.value(2);
    const QColor band = tinted.pixelColor(5, int(act2 - 5));
    QVERIFY2(band.green() > band.blue(), qPrintable(band.name()));
    QCOMPARE(tinted.pixelColor(5, int(act1 - 5)), QColor(Qt::white));
    QCOMPARE(tinted.pixelColor(5, int(layout.unassignedHeaderY + 10)), QColor(Qt::white));
}

void TestBeatBoard::selectedSetupArrowAndLanes()
{
    BoardFixture f(5);
    for (int i : {0, 1}) {
        f.beats[i].isSetup = true;
        f.beats[i].payoffBeatId = 5;
        f.beats[i].color = QColor(207, 101, 83);
    }
    f.beats[4].color = QColor(207, 101, 83);
    const QColor arrow = QColor(207, 101, 83).darker(160);
    const QRectF payoff = f.cardRect(4);
    // Right before the payoff card, where only the heads come in, at the
    // heights the arrows take.
    const auto arrowAt = [&](const QImage &image, double fraction) {
        return areaHas(image, QRectF(payoff.left() - 3, payoff.y() + payoff.height() * fraction - 3, 2, 6).toRect(),
                       arrow, 30);
    };
    // The cards between setup and payoff are not crossed: the arrows run
    // below the row.
    const auto crossesTheCardsBetween = [&](const QImage &image) {
        return areaHas(image, f.cardRect(2).toRect(), arrow, 30)
               || areaHas(image, f.cardRect(3).toRect(), arrow, 30);
    };
    QVERIFY(!arrowAt(f.picture(), 0.5));

    f.press(Qt::LeftButton, f.cardPoint(1));
    QCOMPARE(f.board->selectedSetupBeatId(), 2);
    QVERIFY(arrowAt(f.picture(), 0.5));
    QVERIFY(!crossesTheCardsBetween(f.picture()));

    // Both arrows share a span: they leave at 1/3 and 2/3.
    f.board->setShowAllSetupConnections(true);
    const QImage all = f.picture();
    QVERIFY(arrowAt(all, 1.0 / 3.0));
    QVERIFY(arrowAt(all, 2.0 / 3.0));
    QVERIFY(!arrowAt(all, 0.5));
    QVERIFY(!crossesTheCardsBetween(all));
}

void TestBeatBoard::middleButtonAutoScroll()
{
    BoardFixture f(40);
    QVERIFY(f.scrollBar->maximum() > 1000);
    QTest::mousePress(f.board, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 100));
    QCOMPARE(f.board->cursor().shape(), Qt::SizeVerCursor);
    // Within the dead zone nothing moves.
    QTest::mouseMove(f.board, QPoint(300, 108));
    QTest::qWait(80);
    QCOMPARE(f.scrollBar->value(), 0);
    // 40 pixels below: 5 pixels a tick.
    QTest::mouseMove(f.board, QPoint(300, 140));
    QTRY_VERIFY(f.scrollBar->value() >= 15);
    QCOMPARE(f.scrollBar->value() % 5, 0);
    // 40 pixels above: back up, 5 a tick.
    QTest::mouseMove(f.board, QPoint(300, 60));
    const int from = f.scrollBar->value();
    QTRY_VERIFY(f.scrollBar->value() < from);
    QCOMPARE((from - f.scrollBar->value()) % 5, 0);
    QTest::mousePress(f.board, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 60));
    const int stopped = f.scrollBar->value();
    QCOMPARE(f.board->cursor().shape(), Qt::ArrowCursor);
    QTest::qWait(60);
    QCOMPARE(f.scrollBar->value(), stopped);
    QCOMPARE(f.board->scrollY(), double(stopped));
}

void TestBeatBoard::pressWhileAutoScrollingOnlyStopsIt()
{
    BoardFixture f(3);
    f.beats[0].isSetup = true;
    f.beats[0].payoffBeatId = 2;
    QTest::mousePress(f.board, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    f.press(Qt::LeftButton, f.cardPoint(0));
    QCOMPARE(f.board->selectedSetupBeatId(), -1);
    f.press(Qt::LeftButton, f.cardPoint(0));
    QCOMPARE(f.board->selectedSetupBeatId(), 1);
}

void TestBeatBoard::wheelScrollsTheSharedBar_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("one notch up") << 120 << 270;
    QTest::newRow("121 also 30") << 121 << 270;
    QTest::newRow("two notches down") << -240 << 360;
}

void TestBeatBoard::wheelScrollsTheSharedBar()
{
    QFETCH(int, delta);
    QFETCH(int, expected);
    BoardFixture f(40);
    f.scrollBar->setValue(300);
    QWheelEvent wheel(QPointF(100, 100), f.board->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.board, &wheel);
    QVERIFY(wheel.isAccepted());
    QCOMPARE(f.scrollBar->value(), expected);
    QCOMPARE(f.board->scrollY(), double(expected));
}

void TestBeatBoard::leftClickSelectsSetups()
{
    BoardFixture f(3);
    f.beats[0].isSetup = true;
    f.beats[0].payoffBeatId = 3;
    f.press(Qt::LeftButton, f.cardPoint(0));
    QCOMPARE(f.board->selectedSetupBeatId(), 1);
    f.press(Qt::LeftButton, QPoint(5, 5)); // empty space keeps it
    QCOMPARE(f.board->selectedSetupBeatId(), 1);
    f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    f.board->setBeatBoardMode(BeatBoardMode::Cards);
    QCOMPARE(f.board->selectedSetupBeatId(), 1);
    f.press(Qt::LeftButton, f.cardPoint(1));
    QCOMPARE(f.board->selectedSetupBeatId(), -1);
}

void TestBeatBoard::doubleClickCreatesOrEdits()
{
    BoardFixture f(2);
    QSignalSpy create(f.board, &BeatBoard::createBeatRequested);
    QSignalSpy changed(f.board, &BeatBoard::projectChanged);
    ModalAnswers::doubleClick(f.board, QPoint(5, 5));
    QCOMPARE(create.size(), 1);
    QCOMPARE(create.first().at(0).toDouble(), -1.0);
    QCOMPARE(create.first().at(1).toBool(), false);

    ModalAnswers::when<QDialog>([](QDialog *editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Beat Editor"));
        QCOMPARE(titleEdit(editor)->text(), QStringLiteral("Beat 2"));
        commitBeatEditor(editor, QStringLiteral("The Turn"));
    });
    ModalAnswers::doubleClick(f.board, f.cardPoint(1));
    QCOMPARE(f.beats.at(1).title, QStringLiteral("The Turn"));
    QCOMPARE(create.size(), 1);
    QCOMPARE(changed.size(), 1);

    // Closing the editor changes nothing.
    ModalAnswers::when<QDialog>([](QDialog *editor) { editor->reject(); });
    ModalAnswers::doubleClick(f.board, f.cardPoint(0));
    QCOMPARE(f.beats.at(0).title, QStringLiteral("Beat 1"));
    QCOMPARE(changed.size(), 1);
}

void TestBeatBoard::editKeepsRailPlaceAndIdentity()
{
    BoardFixture f(2);
    f.beats[1].manualTopY = 333;
    f.beats[1].height = 77;
    f.beats[1].timeAdjustmentSeconds = 0;
    f.rail.rebuildBeatTimingData();
    const QString timeBefore = f.rail.beatTimeText(2);
    ModalAnswers::when<QDialog>([](QDialog *editor) {
        editor->findChild<QSpinBox *>()->setValue(30);
        commitBeatEditor(editor, QStringLiteral("Later"));
    });
    f.board->editBeat(2);
    const BeatData &edited = f.beats.at(1);
    QCOMPARE(edited.id, 2);
    QCOMPARE(edited.manualTopY, 333.0);
    QCOMPARE(edited.height, 77);
    QVERIFY(edited.assigned);
    QCOMPARE(edited.timeAdjustmentSeconds, 30);
    // The time waits for the rail's next rebuild.
    QCOMPARE(f.rail.beatTimeText(2), timeBefore);
}

void TestBeatBoard::emptySpaceMenu()
{
    BoardFixture f(3);
    f.beats[2].manualTopY = 1200;
    QStringList entries;
    chooseSeeing(QStringLiteral("Create Beat"), &entries);
    QSignalSpy create(f.board, &BeatBoard::createBeatRequested);
    // A right click on the gap slot is a click on empty space.
    const QRectF gap = f.board->calculateBoardLayout().gapRects.first();
    f.contextMenuAt(gap.center().toPoint());
    QCOMPARE(entries, QStringList({QStringLiteral("Create Beat"), QStringLiteral("-"),
                                   QStringLiteral("Time Controls..."), QStringLiteral("-"),
                                   QStringLiteral("Cancel")}));
    QCOMPARE(create.size(), 1);

    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    f.contextMenuAt(QPoint(5, 5));
    QCOMPARE(create.size(), 1);
}

void TestBeatBoard::cardMenus_data()
{
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("on the rail") << true
                                 << QStringList{"Edit Beat", "Move Beat", "-", "Cancel"};
    QTest::newRow("off the rail") << false
                                  << QStringList{"Edit Beat", "Move Beat", "-", "Delete Beat", "-",
                                                 "Cancel"};
}

void TestBeatBoard::cardMenus()
{
    QFETCH(bool, assigned);
    QFETCH(QStringList, entries);
    BoardFixture f(2);
    f.beats[1].assigned = assigned;
    QStringList seen;
    chooseSeeing(QStringLiteral("Edit Beat"), &seen);
    ModalAnswers::when<QDialog>(
        [](QDialog *editor) { commitBeatEditor(editor, QStringLiteral("From the menu")); });
    f.contextMenuAt(f.cardPoint(1));
    QCOMPARE(seen, entries);
    QCOMPARE(f.beats.at(1).title, QStringLiteral("From the menu"));
}

// Deleting from the board asks the rail's question first; only Yes deletes.
void TestBeatBoard::deleteAsksAndClearsPayoffLinks()
{
    BoardFixture f(2);
    f.beats.append(makeBeat(3, -1, false));
    for (int i : {0, 1}) {
        f.beats[i].isSetup = true;
        f.beats[i].payoffBeatId = 3;
    }
    f.press(Qt::LeftButton, f.cardPoint(0));
    QSignalSpy changed(f.board, &BeatBoard::projectChanged);
    QSignalSpy heights(f.board, &BeatBoard::contentHeightChanged);
    const auto answerDelete = [](QMessageBox::StandardButton button, QString *asked = nullptr) {
        ModalAnswers::when<QMessageBox>([button, asked](QMessageBox *box) {
            if (asked) {
                *asked = box->windowTitle() + QLatin1Char('|') + box->text();
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
                QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            }
            box->button(button)->click();
        });
    };
    QString asked;
    ModalAnswer::chooseInMenu(QStringLiteral("Delete Beat"));
    answerDelete(QMessageBox::No, &asked);
    f.contextMenuAt(f.cardPoint(2));
    QCOMPARE(asked, QStringLiteral("Delete Beat|Delete this Beat?\n\nThis action cannot be undone."));
    QCOMPARE(f.beats.size(), 3);
    QVERIFY(f.beats.at(0).isSetup);
    QCOMPARE(changed.size(), 0);

    ModalAnswer::chooseInMenu(QStringLiteral("Delete Beat"));
    answerDelete(QMessageBox::Yes);
    f.contextMenuAt(f.cardPoint(2));
    QCOMPARE(f.beats.size(), 2);
    for (const BeatData &beat : std::as_const(f.beats)) {
        QVERIFY(!beat.isSetup);
        QCOMPARE(beat.payoffBeatId, -1);
        QVERIFY(!f.rail.beatHasWarning(beat.id));
    }
    QCOMPARE(changed.size(), 1);
    QCOMPARE(heights.size(), 1);
    // The selection stays on its own card; an assigned beat is not deleted
    // and nothing is asked.
    QCOMPARE(f.board->selectedSetupBeatId(), 1);
    f.board->deleteBeat(1);
    QCOMPARE(f.beats.size(), 2);

    // Deleting the selected setup itself clears the selection.
    f.beats.append(makeBeat(4, -1, false));
    f.beats.last().isSetup = true;
    f.beats.last().payoffBeatId = 1;
    f.press(Qt::LeftButton, f.cardPoint(2));
    QCOMPARE(f.board->selectedSetupBeatId(), 4);
    answerDelete(QMessageBox::Yes);
    f.board->deleteBeat(4);
    QCOMPARE(f.board->selectedSetupBeatId(), -1);
}

void TestBeatBoard::moveBeatDialog()
{
    BoardFixture f(4);
    f.beats[2].title.clear();
    QSignalSpy changed(f.board, &BeatBoard::projectChanged);
    QStringList afterEntries;
    ModalAnswers::when<QDialog>([&afterEntries](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Move Beat"));
        auto *before = dialog->findChild<QComboBox *>(QStringLiteral("moveBeforeCombo"));
        auto *after = dialog->findChild<QComboBox *>(QStringLiteral("moveAfterCombo"));
        for (int i = 0; i < after->count(); ++i)
            afterEntries << after->itemText(i);
        // Choosing one target takes the other back to its prompt.
        before->setCurrentIndex(1);
        after->setCurrentIndex(2);
        QCOMPARE(before->currentIndex(), 0);
        dialog->accept();
    });
    f.board->showMoveBeatDialog(1);
    QCOMPARE(afterEntries, QStringList({QStringLiteral("Move Beat After"), QStringLiteral("Beat 2"),
                                        QStringLiteral("Untitled Beat"), QStringLiteral("Beat 4")}));
    QCOMPARE(f.beats.at(0).id, 2);
    QCOMPARE(f.beats.at(1).id, 3);
    QCOMPARE(f.beats.at(2).id, 1);
    QCOMPARE(changed.size(), 1);
    // The moved card now stands out of rail order.
    QVERIFY(!f.board->railOrderMatchesBoard(2));

    // OK with neither target chosen leaves the order alone.
    ModalAnswers::when<QDialog>([](QDialog *dialog) { dialog->accept(); });
    f.board->showMoveBeatDialog(4);
    QCOMPARE(f.beats.at(3).id, 4);
    QCOMPARE(changed.size(), 1);

    // Through the card menu: the fourth before the second.
    ModalAnswer::chooseInMenu(QStringLiteral("Move Beat"));
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        auto *before = dialog->findChild<QComboBox *>(QStringLiteral("moveBeforeCombo"));
        before->setCurrentIndex(before->findData(3));
        dialog->accept();
    });
    f.contextMenuAt(f.cardPoint(3));
    QCOMPARE(f.beats.at(1).id, 4);
    QCOMPARE(f.beats.at(2).id, 3);
    QCOMPARE(changed.size(), 2);
}

void TestBeatBoard::timeControls()
{
    BoardFixture f(2);
    f.rail.setShowTimes(true);
    f.rail.setBeatTimeFormat(BeatTimeFormat::Clock);
    f.rail.setEstimatedSecondsPerPage(2);
    f.rail.rebuildBeatTimingData();
    QSignalSpy changed(f.board, &BeatBoard::projectChanged);
    ModalAnswer::chooseInMenu(QStringLiteral("Time Controls..."));
    ModalAnswers::when<QDialog>([&f](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Time Controls"));
        QCOMPARE(dialog->size(), QSize(220, 170));
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("secondsPerPageLabel"));
        QCOMPARE(label->text(), QStringLiteral("2 sec"));
        QAbstractButton *fewer = ModalAnswers::buttonWithText(dialog, QStringLiteral("-"));
        QAbstractButton *more = ModalAnswers::buttonWithText(dialog, QStringLiteral("+"));
        fewer->click();
        fewer->click(); // stays at 1
        QCOMPARE(label->text(), QStringLiteral("1 sec"));
        QCOMPARE(f.rail.estimatedSecondsPerPage(), 1);
        more->click();
        QCOMPARE(label->text(), QStringLiteral("2 sec"));
        dialog->findChild<QCheckBox *>()->setChecked(false);
        dialog->findChild<QComboBox *>()->setCurrentIndex(1);
        dialog->reject();
    });
    f.contextMenuAt(QPoint(5, 5));
    QCOMPARE(f.rail.estimatedSecondsPerPage(), 2);
    QVERIFY(!f.rail.showingTimes());
    QCOMPARE(f.rail.beatTimeFormat(), BeatTimeFormat::Units);
    // Two real changes of the seconds per page; the display options are not the project's.
    QCOMPARE(changed.size(), 2);
    f.rail.setShowTimes(true);
    f.rail.setBeatTimeFormat(BeatTimeFormat::Clock);
    f.rail.setEstimatedSecondsPerPage(60);
}

void TestBeatBoard::timelineHoverAndDoubleClick()
{
    BoardFixture f(3);
    f.beats.append(makeBeat(4, -1, false));
    f.beats[1].color = QColor(0, 0, 255);
    f.rail.rebuildBeatTimingData();
    f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    const QImage before = f.picture(); // a paint records the bars
    const QHash<int, QRectF> bars = f.board->timelineBeatRects();
    QCOMPARE(bars.size(), 3); // the unassigned beat is never on the timeline
    const QPoint second = bars.value(2).center().toPoint();
    const QPoint inBar = (bars.value(2).topLeft() + QPointF(3, 3)).toPoint();
    QCOMPARE(before.pixelColor(inBar), QColor(0, 0, 255));
    f.hover(second);
    QCOMPARE(f.board->hoveredTimelineBeatId(), 2);
    QCOMPARE(f.board->cursor().shape(), Qt::PointingHandCursor);
    // The hovered bar at half opacity over the white board.
    QVERIFY(near(f.picture().pixelColor(inBar), QColor(127, 127, 255), 4));
    f.hover(QPoint(5, 400));
    QCOMPARE(f.board->hoveredTimelineBeatId(), -1);
    QCOMPARE(f.board->cursor().shape(), Qt::ArrowCursor);

    // Between bars a double click does nothing; on a bar it edits that beat.
    QSignalSpy create(f.board, &BeatBoard::createBeatRequested);
    ModalAnswers::doubleClick(f.board, QPoint(5, 400));
    QCOMPARE(create.size(), 0);
    ModalAnswers::when<QDialog>(
        [](QDialog *editor) { commitBeatEditor(editor, QStringLiteral("Bar")); });
    ModalAnswers::doubleClick(f.board, second);
    QCOMPARE(f.beats.at(1).title, QStringLiteral("Bar"));
    // A right click on a bar edits too; there is no menu in the timeline.
    ModalAnswers::when<QDialog>([](QDialog *editor) { editor->reject(); });
    f.contextMenuAt(bars.value(3).center().toPoint());
    f.contextMenuAt(QPoint(5, 400));
}

// The timeline is laid out when it changes, not by painting: its bars answer
// the pointer and its sideways range is set before any paint, and both
// follow the rail's timing once the board is shown again.
void TestBeatBoard::timelineIsLaidOutBeforeItIsPainted()
{
    BoardFixture f(40);
    for (BeatData &beat : f.beats) {
        beat.height = 150;
        beat.title = QStringLiteral("A title far too long for a narrow bar");
    }
    f.rail.rebuildBeatTimingData();
    f.board->setPixelsPerSecond(10.0);
    f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    QHash<int, QRectF> bars = f.board->timelineBeatRects();
    QCOMPARE(bars.size(), 40);
    QScrollBar *sideways = f.board->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    QVERIFY(!sideways->isHidden());
    QCOMPARE(sideways->maximum(),
             int(std::ceil(f.board->timelineLayout().contentWidth - f.board->width())));
    f.hover(bars.value(3).center().toPoint());
    QCOMPARE(f.board->hoveredTimelineBeatId(), 3);

    // Scrolling sideways to the end brings the last bar under the pointer.
    sideways->setValue(sideways->maximum());
    bars = f.board->timelineBeatRects();
    QCOMPARE(f.board->horizontalOffset(), sideways->maximum());
    const QRectF last = bars.value(40);
    QVERIFY(QRectF(f.board->rect()).contains(last));
    f.hover(last.center().toPoint());
    QCOMPARE(f.board->hoveredTimelineBeatId(), 40);

    // The bar's tool tip says what its labels would, title as typed.
    f.beats[39].title = QStringLiteral("<b>Storm</b> & rescue");
    f.board->refreshContent();
    QHelpEvent tip(QEvent::ToolTip, last.center().toPoint(), f.board->mapToGlobal(last.center().toPoint()));
    QCoreApplication::sendEvent(f.board, &tip);
    QVERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Storm&lt;/b&gt; &amp; rescue")));
    QVERIFY(QToolTip::text().contains(
        f.board->timelineLayout().barOf(40)->toolTip.section(QLatin1Char('\n'), -1)));
    QToolTip::hideText();

    // The rail's timing changes while the board is hidden: shown again, the
    // bars follow it without a paint in between.
    f.board->hide();
    f.rail.setEstimatedSecondsPerPage(240);
    f.board->show();
    QVERIFY(f.board->timelineBeatRects().value(1).width() > bars.value(1).width() * 3);
}

// Beats hours apart at the largest scale: the timeline is far wider than
// any int of pixels, and its sideways range stays a sound, large number.
void TestBeatBoard::timelineOfHugeTimesKeepsItsRange()
{
    BoardFixture f(2);
    f.beats[1].manualTopY = 1e12;
    f.rail.rebuildBeatTimingData();
    f.board->setPixelsPerSecond(10.0);
    f.board->setBeatBoardMode(BeatBoardMode::VisualTimeline);
    QScrollBar *sideways = f.board->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 1000000);
    QVERIFY(sideways->maximum() <= INT_MAX / 2);
    f.picture();
}

void TestBeatBoard::resizePlacesTheTimelineScrollBar()
{
    BoardFixture f(1, QSize(900, 600));
    QCOMPARE(f.board->horizontalScrollBar()->geometry(), QRect(0, 582, 900, 18));
    f.board->resize(700, 500);
    QCOMPARE(f.board->horizontalScrollBar()->geometry(), QRect(0, 482, 700, 18));
}

QUILLANE_TEST_MAIN(TestBeatBoard)
#include "tst_beatboard.moc"
