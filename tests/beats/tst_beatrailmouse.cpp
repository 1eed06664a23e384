/*
 * Sends presses, moves and releases to the beat rail through the fixture and compares the
 * resulting beats, selection, unsaved flag and timing with expected values. A test fills the
 * fixture's beat list directly, turns document heights into view points with helpers such as
 * bodyPoint, stretchPoint and snapPoint, and then plays the gesture. The rail edits that same
 * list, so results are read back from it. The point chosen within a card decides whether a press
 * moves, stretches or snaps it.
 */
#include "support/testmain.h"

#include "beats/beateditor.h"
#include "railfixture.h"

#include <QLineEdit>
#include <QSignalSpy>

// QTest keeps column values in QVariant, so this list type has to be known to the meta-type system
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(QList<BeatData>)

namespace {

using Fixture = RailFixture;

// "id:top:height" of every beat, in list order.
QString beatsText(const QList<BeatData> &beats)
{
    QStringList parts;
    // List order is part of the result, so a gesture that reordered the beats would fail the
    // comparison. The default number format keeps six significant digits: 450.0 prints as "450",
    // and tiny rounding from view coordinates disappears.
    for (const BeatData &beat : beats)
        parts << QStringLiteral("%1:%2:%3").arg(beat.id).arg(beat.manualTopY).arg(beat.height);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// QTest runs the private slots in turn and calls a slot ending in _data first, to supply the rows
// for its namesake. Every test builds its own fixture, so beats and selection don't carry over.
class TestBeatRailMouse : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so settings stored by one can't change the next.
    void init() { clearStoredSettings(); }
    void moveIsClampedByNeighbours_data();
    void moveIsClampedByNeighbours();
    void resizeKeepsMinimumAndNextTop_data();
    void resizeKeepsMinimumAndNextTop();
    void snapStretchesToNextBeat_data();
    void snapStretchesToNextBeat();
    void pressSelectsAndClears();
    void topmostCardTakesThePress();
    void stripOfCardEndingAtPageBottom();
    void stripAboveShortCardOutsideRail();
    void timingFollowsEveryStep();
    void doubleClickEditsBeat();
    void doubleClickOnEmptyRailAsksForBeat();
    void hiddenRailTakesNoClicks();
    void rightPressOutsideRailOpensNoMenu();
};

// A drag by 'shift' document pixels from the beat's middle.
void TestBeatRailMouse::moveIsClampedByNeighbours_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<double>("shift");
    QTest::addColumn<QString>("after");

    const QList<BeatData> three{Fixture::beat(1, 100, 100), Fixture::beat(2, 400, 100),
                                Fixture::beat(3, 700, 100)};
    QTest::newRow("free move") << three << 2 << 50.0 << "1:100:100 2:450:100 3:700:100";
    // The shift asks for 400 - 250 = 150, but beat 1 ends at 100 + 100 = 200, so the top stops
    // there.
    QTest::newRow("stops at previous bottom") << three << 2 << -250.0
                                              << "1:100:100 2:200:100 3:700:100";
    // The shift asks for 650. Beat 3 starts at 700 and the dragged card is 100 high, so its top
    // can't pass 600.
    QTest::newRow("stops at next top minus height")
        << three << 2 << 250.0 << "1:100:100 2:600:100 3:700:100";
    QTest::newRow("topmost stops at script top")
        << three << 1 << -300.0 << "1:0:100 2:400:100 3:700:100";
    // Beats off the rail never limit a move.
    QTest::newRow("off-rail beat ignored")
        << QList<BeatData>{Fixture::beat(1, 100, 100), Fixture::beat(2, 250, 100, false)} << 1
        << 200.0 << "1:300:100 2:250:100";
    // A beat squeezed between neighbours closer than its height: the lower
    // limit wins.
    QTest::newRow("lower limit wins")
        << QList<BeatData>{Fixture::beat(1, 0, 100), Fixture::beat(2, 150, 100),
                           Fixture::beat(3, 200, 100)}
        << 2 << 10.0 << "1:0:100 2:100:100 3:200:100";
}

void TestBeatRailMouse::moveIsClampedByNeighbours()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(int, dragged);
    QFETCH(double, shift);
    QFETCH(QString, after);
    Fixture f;
    f.beats = beats;
    QVERIFY(!f.editor()->hasUnsavedChanges());
    const BeatData *beat = f.find(dragged);
    // Taken before the drag, because the beat's top changes during it. The pointer keeps its 30
    // pixel offset: in the free move it goes from 430 to 480 while the top goes from 400 to 450.
    const double grab = beat->manualTopY + 30.0;
    f.press(f.bodyPoint(grab));
    // The press alone begins the drag, before any movement.
    QVERIFY(f.rail().isDragging());
    QCOMPARE(f.rail().selectedBeatId(), dragged);
    // Several moves, as the mouse sends them, ending at the target.
    f.moveHeld(f.bodyPoint(grab + shift / 2));
    // The total shift counts from the press. Adding it to a top already moved by the first step
    // would give 25 + 50 instead of 50.
    f.moveHeld(f.bodyPoint(grab + shift));
    f.release(f.bodyPoint(grab + shift));
    QVERIFY(!f.rail().isDragging());
    QCOMPARE(beatsText(f.beats), after);
    QCOMPARE(f.editor()->hasUnsavedChanges(), beatsText(beats) != after);
}

void TestBeatRailMouse::resizeKeepsMinimumAndNextTop_data()
{
    QTest::addColumn<double>("nextTop"); // -1: no next beat
    QTest::addColumn<double>("pointerY");
    QTest::addColumn<int>("height");

    // The new height is the pointer minus the top, 400 - 200 = 200. Adding the pointer's travel
    // from 290 to the old height would give 210.
    QTest::newRow("grow") << -1.0 << 400.0 << 200;
    QTest::newRow("shrink") << -1.0 << 250.0 << 50;
    // 250.7 - 200 is 50.7; rounding to the nearest would give 51.
    QTest::newRow("truncated") << -1.0 << 250.7 << 50;
    QTest::newRow("minimum 20") << -1.0 << 205.0 << 20;
    // The pointer is 50 pixels above the top, and the negative height is raised to the minimum
    // instead of flipping the card.
    QTest::newRow("above the top") << -1.0 << 150.0 << 20;
    QTest::newRow("stops at next top") << 350.0 << 500.0 << 150;
    // The next top outranks the minimum: only 210 - 200 = 10 pixels are free, so the height drops
    // below 20 rather than overlap.
    QTest::newRow("next closer than 20") << 210.0 << 300.0 << 10;
}

void TestBeatRailMouse::resizeKeepsMinimumAndNextTop()
{
    QFETCH(double, nextTop);
    QFETCH(double, pointerY);
    QFETCH(int, height);
    Fixture f;
    f.beats = {Fixture::beat(1, 200, 100)};
    if (nextTop >= 0.0)
        f.beats.append(Fixture::beat(2, nextTop, 50));
    // The stretch zone: the strip's left part at the card's bottom.
    f.press(f.stretchPoint(290.0));
    QVERIFY(f.rail().isDragging());
    f.moveHeld(f.stretchPoint(pointerY));
    f.release(f.stretchPoint(pointerY));
    QCOMPARE(f.beats.at(0).height, height);
    QCOMPARE(f.beats.at(0).manualTopY, 200.0);
    QCOMPARE(f.editor()->hasUnsavedChanges(), height != 100);
}

void TestBeatRailMouse::snapStretchesToNextBeat_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("dragging"); // the press started a resize instead

    const BeatData first = Fixture::beat(1, 200, 100);
    // The nearest top below counts, not the next list entry: 400 is chosen over 500, giving 400 -
    // 200 = 200.
    QTest::newRow("next on the rail")
        << QList<BeatData>{first, Fixture::beat(2, 500, 100), Fixture::beat(3, 400, 100)} << 200
        << false;
    // Unlike in a move, a beat off the rail does count here: 360 - 200 = 160.
    QTest::newRow("next off the rail keeps its top")
        << QList<BeatData>{first, Fixture::beat(2, 360, 100, false), Fixture::beat(3, 600, 100)}
        << 160 << false;
    // The 20 pixel minimum of a resize doesn't apply to a snap.
    QTest::newRow("shrinks to a beat 5 pixels below")
        << QList<BeatData>{first, Fixture::beat(2, 205, 100, false)} << 5 << false;
    QTest::newRow("ties go to the first in list order")
        << QList<BeatData>{first, Fixture::beat(2, 450, 10), Fixture::beat(3, 450, 100)} << 250
        << false;
    // With no beat starting below the first there is nothing to snap to, so the press begins a
    // resize. The release comes without a move, which leaves the height at 100.
    QTest::newRow("lowest beat resizes instead")
        << QList<BeatData>{first, Fixture::beat(2, 100, 50)} << 100 << true;
}

void TestBeatRailMouse::snapStretchesToNextBeat()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(int, height);
    QFETCH(bool, dragging);
    Fixture f;
    f.beats = beats;
    f.press(f.snapPoint(290.0));
    QCOMPARE(f.rail().isDragging(), dragging);
    QCOMPARE(f.rail().selectedBeatId(), 1);
    f.release(f.snapPoint(290.0));
    QCOMPARE(f.beats.at(0).height, height);
    QCOMPARE(f.editor()->hasUnsavedChanges(), height != 100);
    // The timing follows the snap at once.
    if (!dragging)
        QCOMPARE(f.rail().timingData().first().beatId, 1);
}

void TestBeatRailMouse::pressSelectsAndClears()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    f.press(f.bodyPoint(150));
    f.release(f.bodyPoint(150));
    QCOMPARE(f.rail().selectedBeatId(), 1);
    QCOMPARE(beatsText(f.beats), QStringLiteral("1:100:100"));
    QVERIFY(!f.editor()->hasUnsavedChanges());

    // A press on the empty rail clears the selection and reaches the editor.
    const int lastBlock = int(f.editor()->screenplayBlocks().size()) - 1;
    // The cursor starts in the last block so that the press at 400 has to move it upwards, which
    // shows that the editor received the click.
    f.editor()->setCursorPosition(lastBlock, 0);
    f.press(f.bodyPoint(400));
    f.release(f.bodyPoint(400));
    QCOMPARE(f.rail().selectedBeatId(), -1);
    QVERIFY(f.editor()->cursorBlock() < lastBlock);
}

// Cards later in the list are painted over earlier ones, so the press goes
// to the card the writer sees.
void TestBeatRailMouse::topmostCardTakesThePress()
{
    Fixture f;
    // At 250 both beat 1 (100 to 400) and beat 3 (200 to 300) lie under the pointer, and beat 2 is
    // off the rail. At 350 only beat 1 is left.
    f.beats = {Fixture::beat(1, 100, 300), Fixture::beat(2, 200, 100, false),
               Fixture::beat(3, 200, 100)};
    f.press(f.bodyPoint(250));
    QCOMPARE(f.rail().selectedBeatId(), 3);
    f.release(f.bodyPoint(250));
    f.press(f.bodyPoint(350));
    QCOMPARE(f.rail().selectedBeatId(), 1);
    f.release(f.bodyPoint(350));
}

// A card that runs into the next page shows its strip at the bottom of each
// page's part, and the strip there stretches it.
void TestBeatRailMouse::stripOfCardEndingAtPageBottom()
{
    Fixture f;
    const double eh = f.pageHeight();
    // The card spans the page break, from 100 pixels above it to 200 below. Pulling to eh + 400
    // makes it 400 + 100 = 500 high.
    f.beats = {Fixture::beat(1, eh - 100, 300)};
    f.press(f.stretchPoint(eh - 10));
    QVERIFY(f.rail().isDragging());
    f.moveHeld(f.stretchPoint(eh + 400));
    f.release(f.stretchPoint(eh + 400));
    QCOMPARE(f.beats.at(0).height, 500);

    // The part on the next page has its own strip.
    f.press(f.stretchPoint(eh + 390));
    f.moveHeld(f.stretchPoint(eh + 100));
    // This drag relies on the first one having left the bottom at eh + 400. The height is still
    // measured from the top on the earlier page: 100 + 100 = 200.
    f.release(f.stretchPoint(eh + 100));
    QCOMPARE(f.beats.at(0).height, 200);
}

// A card cut short by the top of a page still has a strip 24 view pixels
// high, reaching above the rail into the gap between pages.
void TestBeatRailMouse::stripAboveShortCardOutsideRail()
{
    Fixture f;
    const double eh = f.pageHeight();
    // The card ends at eh + 5, so just 5 pixels of it fall on the second page, whose index is 1.
    f.beats = {Fixture::beat(1, eh - 200, 205)};
    const QRectF rail = f.view->beatRailViewportRectForPage(1);
    const QPointF abovePage(rail.x() + 0.4 * rail.width(), rail.y() - 10.0);
    f.press(abovePage);
    // The point is outside the rail's rectangle, so a drag can only start if the strip itself is
    // hit there.
    QVERIFY(f.rail().isDragging());
    f.release(abovePage);
}

void TestBeatRailMouse::timingFollowsEveryStep()
{
    Fixture f;
    const double eh = f.pageHeight();
    f.beats = {Fixture::beat(1, 0, int(eh))};
    // The beats were put in the list directly, so the timing is rebuilt by hand before it is first
    // read.
    f.rail().rebuildBeatTimingData();
    // One page at 60 seconds a page.
    QCOMPARE(f.rail().timingData().first().durationSeconds, 60);
    f.press(f.stretchPoint(eh - 10));
    f.moveHeld(f.stretchPoint(eh / 2));
    // Read while the button is still down: the move itself must update the timing, and half a page
    // gives 30 seconds.
    QCOMPARE(f.rail().timingData().first().durationSeconds, 30);
    f.release(f.stretchPoint(eh / 2));
}

void TestBeatRailMouse::doubleClickEditsBeat()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100), Fixture::beat(2, 300, 100)};
    QSignalSpy create(f.view, &ScreenplayViewport::createBeatRequested);
    bool opened = false;
    // Registered before the double click, because the dialog opens and has to be closed while that
    // click is being handled.
    ModalAnswers::when<BeatEditor>([&](BeatEditor *editor) {
        opened = true;
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("beatTitle"))->text(),
                 QStringLiteral("Beat 2"));
        editor->reject();
    });
    // On the strip: the double click edits, after the press has stretched
    // nothing.
    f.doubleClick(f.stretchPoint(390));
    QVERIFY(opened);
    QCOMPARE(f.rail().selectedBeatId(), 2);
    QCOMPARE(create.count(), 0);
    // A stretch to the pointer would have left beat 2 at 390 - 300 = 90 high.
    QCOMPARE(beatsText(f.beats), QStringLiteral("1:100:100 2:300:100"));
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

void TestBeatRailMouse::doubleClickOnEmptyRailAsksForBeat()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    const double eh = f.pageHeight();
    // The target height is on the third page, so the view goes there before bodyPoint turns it
    // into a view position.
    f.view->goToPage(3);
    const double y = 2 * eh + 250.0;
    QSignalSpy create(f.view, &ScreenplayViewport::createBeatRequested);
    f.doubleClick(f.bodyPoint(y));
    QCOMPARE(create.count(), 1);
    // Going from document to view pixels and back may round, so the height need only match within
    // one pixel.
    QVERIFY(std::abs(create.first().at(0).toDouble() - y) < 1.0);
    QCOMPARE(create.first().at(1).toBool(), true);
}

void TestBeatRailMouse::hiddenRailTakesNoClicks()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    f.view->setBeatRailVisible(false);
    QSignalSpy create(f.view, &ScreenplayViewport::createBeatRequested);
    f.doubleClick(f.bodyPoint(400));
    // On a visible rail this drag would move the card down by 150 pixels.
    f.drag(f.bodyPoint(150), f.bodyPoint(300));
    QCOMPARE(create.count(), 0);
    QCOMPARE(beatsText(f.beats), QStringLiteral("1:100:100"));
    QCOMPARE(f.rail().selectedBeatId(), -1);
}

void TestBeatRailMouse::rightPressOutsideRailOpensNoMenu()
{
    Fixture f;
    f.beats = {Fixture::beat(1, 100, 100)};
    bool menuOpened = false;
    ModalAnswers::when<QMenu>(
        [&](QMenu *menu) {
            // Another menu may open beside the rail; only one that starts with "Edit Beat" counts
            // as the beat menu.
            menuOpened = menu->actions().first()->text() == QStringLiteral("Edit Beat");
            menu->close();
        },
        20);
    const QRectF rail = f.railRect(150);
    // The height lies within the card (100 to 200), so only the 5 pixels to the right of the rail
    // keep the press off it.
    f.press(QPointF(rail.right() + 5.0, f.viewY(150)), Qt::RightButton);
    f.release(QPointF(rail.right() + 5.0, f.viewY(150)), Qt::RightButton);
    // Runs the event loop for a while, so that a menu opened late is still noticed before the
    // check.
    QTest::qWait(20);
    QVERIFY(!menuOpened);
}

// The moc include after this is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
QUILLANE_TEST_MAIN(TestBeatRailMouse)
#include "tst_beatrailmouse.moc"
