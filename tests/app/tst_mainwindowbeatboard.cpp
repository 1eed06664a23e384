/*
 * Drives a real MainWindow through its buttons, menu actions and scroll bar, then checks what the
 * beat board shows, what reaches the settings and whether the project counts as changed. Most
 * tests follow one path: write settings, build a window with shownWindow(), put beats straight
 * into the document's list, switch to the board and compare. The order matters, since a window is
 * expected to take up stored values as it starts, and beats loaded behind the board's back are
 * picked up when it is switched to. Menus and message boxes are answered by handlers registered
 * with ModalAnswers before the click that opens them. The small finders in the unnamed namespace
 * reach widgets by object name, parent or menu text, so renaming or reparenting a widget breaks
 * tests here.
 */
#include "support/colorcontrast.h"
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "app/mainwindow.h"
#include "app/mainwindowstylesheets.h"
#include "app/trianglebutton.h"
#include "beats/beatboard.h"
#include "beats/beateditor.h"
#include "model/screenplayeditor.h"
#include "view/keyboardhelper.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

// The beat board in the main window: the switch with its two scroll
// positions, the View entries, the strip's MODE menu, card and column
// buttons, auto sort, the unsaved flag, the dark strip, and pictures of
// the board as a writer sees it.
class TestMainWindowBeatBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void switchKeepsEachViewsScrollPosition();
    void viewEntriesOnlySwitchTowardsTheOtherView();
    void stripShowsEvenWithTheRulerOff();
    void boardScrollsToItsLastCard_data();
    void boardScrollsToItsLastCard();
    void panelsComeBackAsTheyWere();
    void cardButtons_data();
    void cardButtons();
    void cardButtonsScaleTheTimeline();
    void columnButtons_data();
    void columnButtons();
    void modeMenuAndConnections();
    void autoSortAsksFirst();
    void boardWorkMarksTheProjectChanged();
    void newProjectWhileTheBoardIsShown();
    void darkStrip();
    void triangleButtonFillsItsTriangle();
    void screenshots();
};

namespace {

// Returns by value although QSettings can be neither copied nor moved: C++17 builds the object
// directly in the caller, so keep this a single return expression. Instances for the same store
// within one process share their data, so a value written through one temporary is seen at once
// through the next.
QSettings rawSettings()
{
    return QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
}

// The caller owns the window, and it goes away at the end of the test. Settings a test depends on
// have to be written before this call. A window that is not exposed in time gives only a warning,
// and the test carries on.
std::unique_ptr<MainWindow> shownWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->resize(1280, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    return window;
}

// Searches the whole widget tree and gives null when no object has both this name and the type T.
// Most callers use the result unchecked, so a renamed widget, or one changed to another class,
// crashes the test instead of failing a compare.
template <typename T = QPushButton>
T *child(MainWindow &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// A stacked widget becomes the parent of its pages, so the board leads to its stack even while the
// script page is the current one.
QStackedWidget *viewStack(MainWindow &window)
{
    return qobject_cast<QStackedWidget *>(window.beatBoard()->parentWidget());
}

// Page 0 goes with the script view and page 1 with the board, whose strip takes the ruler's place.
QStackedWidget *rulerStack(MainWindow &window)
{
    return child<QStackedWidget>(window, "rulerStack");
}

// Views and panels may have scroll bars of their own, so the name of the class is not enough: the
// shared one is vertical and a direct child of the central widget. The board's sideways bar fails
// the first condition.
QScrollBar *sharedScrollBar(MainWindow &window)
{
    for (QScrollBar *bar : window.findChildren<QScrollBar *>()) {
        if (bar->orientation() == Qt::Vertical && bar->parentWidget() == window.centralWidget())
            return bar;
    }
    return nullptr;
}

// Looks only inside the View menu, so an entry of the same text in another menu can't be picked by
// mistake. Entries of the menu bar without a menu are skipped before their text is compared.
QAction *viewAction(MainWindow &window, const QString &text)
{
    for (QAction *top : window.findChild<QMenuBar *>()->actions()) {
        if (top->menu() && ModalAnswers::plainText(top->text()) == QStringLiteral("View"))
            return ModalAnswers::findAction(top->menu(), {text});
    }
    return nullptr;
}

// Finds the entry in the menu owned by the MODE button without opening it, so tests can trigger a
// mode without having to answer a popup.
QAction *modeAction(MainWindow &window, const QString &text)
{
    QMenu *menu = child<QPushButton>(window, "beatBoardModeButton")->findChild<QMenu *>();
    return ModalAnswers::findAction(menu, {text});
}

// Takes position and length in pages and turns them into pixels: with a page height of 1000, the
// beat at 0.6 with length 1.0 gets top 600 and height 1000. The height is cut to a whole pixel,
// the top is not. The assigned flag keeps its BeatData default; the loose ideas in storyBeats()
// clear it themselves.
BeatData storyBeat(int id, double pages, double lengthPages, double pageHeight,
                   const QString &title, int colorIndex, int endsAct = 0)
{
    BeatData beat;
    beat.id = id;
    beat.manualTopY = pages * pageHeight;
    beat.height = int(lengthPages * pageHeight);
    beat.title = title;
    beat.color = BeatEditor::paletteColors().value(colorIndex);
    beat.endsAct = endsAct;
    return beat;
}

// A short story planned on the rail: three acts, a setup paid off later,
// a stretch of the rail with no beat, one card out of rail order and two
// ideas kept off the rail.
QList<BeatData> storyBeats(double p)
{
    // Each beat starts where the one before it on the rail ends, for example 2.4 + 1.2 = 3.6,
    // until beat 7 ends at 7.0. Beat 8 starts at 9.0, which leaves the two empty pages. Beat 8
    // stands before beat 7 in the list, which makes the card out of rail order. Beats 4 and 7 end
    // acts 1 and 2.
    QList<BeatData> beats = {
        storyBeat(1, 0.0, 0.6, p, QStringLiteral("Opening Image"), 14),
        storyBeat(2, 0.6, 1.0, p, QStringLiteral("The Letter"), 3),
        storyBeat(3, 1.6, 0.8, p, QStringLiteral("Refusal"), 7),
        storyBeat(4, 2.4, 1.2, p, QStringLiteral("Crossing the Bay"), 11, 1),
        storyBeat(5, 3.6, 1.0, p, QStringLiteral("The Keeper's Lie"), 5),
        storyBeat(6, 4.6, 1.4, p, QStringLiteral("Midpoint Storm"), 16),
        storyBeat(8, 9.0, 1.0, p, QStringLiteral("The Lie Exposed"), 8),
        storyBeat(7, 6.0, 1.0, p, QStringLiteral("All Is Lost"), 9, 2),
        storyBeat(9, 10.0, 1.2, p, QStringLiteral("The Lamp Relit"), 13),
        storyBeat(10, 11.2, 0.8, p, QStringLiteral("Final Image"), 14),
    };
    // These indexes are list positions, not ids: beats[4] is the beat with id 5. The payoff link
    // below holds an id, 8, and that beat sits at position 6.
    beats[1].description = QStringLiteral("Mara finds her father's letter in the lamp room.");
    beats[4].description = QStringLiteral("He swears the ship was never his.");
    beats[4].isSetup = true;
    beats[4].payoffBeatId = 8;
    beats[5].description = QStringLiteral("The storm cuts the island off.");
    for (const char *idea : {"Idea: Mara's sister", "Harbour market scene"}) {
        BeatData loose;
        // Continues the ids after the ten rail beats: with 10 entries in the list this gives 11,
        // and with 11 entries it gives 12.
        loose.id = 11 + int(beats.size()) - 10;
        loose.assigned = false;
        loose.title = QString::fromLatin1(idea);
        beats.append(loose);
    }
    // Position 10 exists only after the loop has appended the first idea, so this line can't move
    // up to the other descriptions.
    beats[10].description = QStringLiteral("Could she be the one who wrote the letter?");
    return beats;
}

// Fills the script first and the beats second, because beat positions are measured in the height
// of the viewport's editor area.
void loadStory(MainWindow &window)
{
    ScriptFixture script;
    // Sixty scenes make the script's scroll range long enough for the offset of 1234 and the
    // maximum above 5000 that the switch test expects.
    for (int i = 0; i < 60; ++i)
        script.heading().action(6).cue(QStringLiteral("MARA")).dialogue(3);
    window.editor()->setScreenplayBlocks(script.blocks());
    window.viewport()->updateVerticalScrollRange(-1);
    BeatRail &rail = window.viewport()->beatRail();
    *window.document()->beats() = storyBeats(window.viewport()->editorRect().height());
    // The list was replaced through the document's pointer, which bypasses the rail, so its timing
    // data has to be rebuilt by hand.
    rail.rebuildBeatTimingData();
}

// Many small unassigned beats, so the board is taller than the view.
void loadManyBeats(MainWindow &window, int count)
{
    // Appends to whatever the list holds and numbers from 1, so a list that already has beats must
    // be cleared first or ids would repeat. The board isn't told about the new beats; callers load
    // them before switching to it.
    QList<BeatData> *beats = window.document()->beats();
    for (int i = 0; i < count; ++i) {
        BeatData beat;
        beat.id = i + 1;
        beat.assigned = false;
        beat.title = QStringLiteral("Idea %1").arg(i + 1);
        beats->append(beat);
    }
}

// The two colours most pixels have: a scroll bar's groove and its handle.
std::pair<QColor, QColor> twoCommonColors(const QImage &image)
{
    // Counts every pixel by its exact colour. Edges and arrows add further colours, but groove and
    // handle cover the largest areas.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QList<std::pair<int, QRgb>> ranked;
    // The count comes first in the pair, so sorting in descending order ranks by frequency, and
    // equal counts fall back to the colour value.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    // An image of a single colour, or an empty one, gives two invalid colours instead of reading
    // past the list.
    if (ranked.size() < 2)
        return {QColor(), QColor()};
    return {QColor::fromRgb(ranked.at(0).second), QColor::fromRgb(ranked.at(1).second)};
}

// The scroll maximum the board should have: the part of its content that doesn't fit. Content of
// 1500 on a board 800 high gives 700, and a board that fits gives 0 rather than a negative range.
int boardRangeFor(MainWindow &window)
{
    return std::max(0, int(window.beatBoard()->contentHeight() - window.beatBoard()->height()));
}

} // namespace

void TestMainWindowBeatBoard::init()
{
    // Qt Test runs init() before each test function and again before each data row, so a card
    // width or column count stored by one row can't leak into the next.
    rawSettings().clear();
}

void TestMainWindowBeatBoard::switchKeepsEachViewsScrollPosition()
{
    auto window = shownWindow();
    loadStory(*window);
    // The story is needed only for its long script. Its beats go, so that the ids 1 to 30 don't
    // clash with them and the board's height comes from the thirty cards alone.
    window->document()->beats()->clear();
    loadManyBeats(*window, 30);
    QScrollBar *bar = sharedScrollBar(*window);
    bar->setValue(1234);
    // A scroll bar clamps what it is given, so this proves that the script's range really holds
    // the offset before the test relies on getting it back.
    QCOMPARE(bar->value(), 1234);

    window->toggleBeatBoard();
    QCOMPARE(viewStack(*window)->currentWidget(), window->beatBoard());
    QCOMPARE(rulerStack(*window)->currentIndex(), 1);
    // The range follows the board; its first visit starts at the top.
    QCOMPARE(bar->maximum(), boardRangeFor(*window));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(window->beatBoard()->scrollY(), 0.0);
    // The next step scrolls to 400, which would be clamped if the board were shorter.
    QVERIFY(bar->maximum() > 400);
    bar->setValue(400);
    QCOMPARE(window->beatBoard()->scrollY(), 400.0);

    window->toggleBeatBoard();
    QCOMPARE(viewStack(*window)->currentWidget(), window->viewport());
    QCOMPARE(rulerStack(*window)->currentIndex(), 0);
    QCOMPARE(bar->value(), 1234);
    // The script's long range has to be back as well: with the board's range still set, a later
    // scroll would stop too early.
    QVERIFY(bar->maximum() > 5000);
    QVERIFY(window->viewport()->hasFocus());

    window->toggleBeatBoard();
    QCOMPARE(bar->value(), 400);
    QCOMPARE(window->beatBoard()->scrollY(), 400.0);

    // A stored position past the board's new height ends at its end.
    window->toggleBeatBoard();
    // The script is showing here, so the board shrinks while its stored offset of 400 waits. More
    // columns mean fewer rows, and the count stops at 20, so the twenty clicks reach the limit
    // from any starting value.
    for (int i = 0; i < 20; ++i)
        child<TriangleButton>(*window, "moreColumnsButton")->click();
    window->toggleBeatBoard();
    QCOMPARE(bar->maximum(), boardRangeFor(*window));
    QVERIFY(bar->maximum() < 400);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestMainWindowBeatBoard::viewEntriesOnlySwitchTowardsTheOtherView()
{
    auto window = shownWindow();
    QAction *board = viewAction(*window, QStringLiteral("Beat Board"));
    QAction *script = viewAction(*window, QStringLiteral("Quillane"));
    QVERIFY(board && script);
    // The script is already showing, so this must do nothing. An entry that merely toggled would
    // open the board here, and the second trigger of the board entry below would close it.
    script->trigger();
    QCOMPARE(viewStack(*window)->currentWidget(), window->viewport());
    board->trigger();
    QCOMPARE(viewStack(*window)->currentWidget(), window->beatBoard());
    board->trigger();
    QCOMPARE(viewStack(*window)->currentWidget(), window->beatBoard());
    script->trigger();
    QCOMPARE(viewStack(*window)->currentWidget(), window->viewport());
    // The toolbar switch serves both ways and keeps its tooltip.
    auto *button = child(*window, "beatBoardButton");
    QCOMPARE(button->toolTip(), QStringLiteral("Open Beat Board"));
    button->click();
    QCOMPARE(viewStack(*window)->currentWidget(), window->beatBoard());
    QCOMPARE(button->toolTip(), QStringLiteral("Open Beat Board"));
    // The direct call must also lead back to the script, as the menu entry does.
    window->showScriptView();
    QCOMPARE(viewStack(*window)->currentWidget(), window->viewport());
}

void TestMainWindowBeatBoard::stripShowsEvenWithTheRulerOff()
{
    rawSettings().setValue(QStringLiteral("View/Ruler"), false);
    auto window = shownWindow();
    QVERIFY(!rulerStack(*window)->isVisible());
    window->toggleBeatBoard();
    // The strip is a page of the ruler's stack, so the stack has to appear for the board even
    // though the setting hides it, and must hide again with the script.
    QVERIFY(rulerStack(*window)->isVisible());
    QVERIFY(child<QWidget>(*window, "beatBoardStrip")->isVisible());
    window->toggleBeatBoard();
    QVERIFY(!rulerStack(*window)->isVisible());
}

void TestMainWindowBeatBoard::boardScrollsToItsLastCard_data()
{
    QTest::addColumn<bool>("ruler");
    // Zero leaves the window at the 900 pixels shownWindow() gave it; the other rows go below and
    // above that height.
    QTest::addColumn<int>("resizeTo");
    QTest::newRow("ruler on") << true << 0;
    QTest::newRow("ruler off: the strip takes room") << false << 0;
    QTest::newRow("window made shorter on the board") << true << 700;
    QTest::newRow("window made taller on the board") << true << 1000;
}

// At the end of the shared scroll bar the board's last card stands whole
// above the board's bottom edge, however the board got its height.
void TestMainWindowBeatBoard::boardScrollsToItsLastCard()
{
    QFETCH(bool, ruler);
    QFETCH(int, resizeTo);
    rawSettings().setValue(QStringLiteral("View/Ruler"), ruler);
    auto window = shownWindow();
    loadManyBeats(*window, 30);
    window->toggleBeatBoard();
    // Lets pending layout work finish, since the strip and the hidden panels change the height the
    // board gets.
    QCoreApplication::processEvents();
    if (resizeTo > 0) {
        window->resize(1280, resizeTo);
        // A window system may apply a new size later, so the height is polled instead of read
        // once.
        QTRY_COMPARE(window->height(), resizeTo);
        QCoreApplication::processEvents();
    }
    QScrollBar *bar = sharedScrollBar(*window);
    BeatBoard *board = window->beatBoard();
    bar->setValue(bar->maximum());
    // Unlike boardRangeFor() this has no lower bound of zero, so thirty cards must be taller than
    // the board even in the tallest row.
    QCOMPARE(bar->maximum(), int(board->contentHeight()) - board->height());
    QCOMPARE(bar->pageStep(), board->height());
    // With content of 1800 and a board of 700, the maximum is 1100 and 1100 + 700 meets the
    // content's end exactly. The maximum is a whole number, so this also needs the content height
    // to be whole.
    QCOMPARE(board->scrollY() + board->height(), board->contentHeight());
}

void TestMainWindowBeatBoard::panelsComeBackAsTheyWere()
{
    rawSettings().setValue(QStringLiteral("View/ShortcutPanel"), true);
    rawSettings().setValue(QStringLiteral("KeyboardHelper/Visible"), true);
    auto window = shownWindow();
    ShortcutPalette *palette = window->findChild<ShortcutPalette *>();
    KeyboardHelper *helper = window->findChild<KeyboardHelper *>();
    QVERIFY(palette->isVisible());
    QVERIFY(helper->isVisible());
    window->toggleBeatBoard();
    QVERIFY(!palette->isVisible());
    QVERIFY(!helper->isVisible());
    window->toggleBeatBoard();
    QVERIFY(palette->isVisible());
    QVERIFY(helper->isVisible());

    // Turned off by the writer in the script view, both panels must stay off after a visit to the
    // board. Coming back restores their earlier state and doesn't simply show them.
    viewAction(*window, QStringLiteral("Smart Palette"))->trigger();
    viewAction(*window, QStringLiteral("Keyboard Helper"))->trigger();
    window->toggleBeatBoard();
    window->toggleBeatBoard();
    QVERIFY(!palette->isVisible());
    QVERIFY(!helper->isVisible());
}

void TestMainWindowBeatBoard::cardButtons_data()
{
    // One click changes the width by 10, and the last two rows stand at the limits of 320 and 80,
    // where a click must change nothing.
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<double>("expected");
    QTest::newRow("160 larger") << 160.0 << true << 170.0;
    QTest::newRow("160 smaller") << 160.0 << false << 150.0;
    QTest::newRow("320 larger keeps 320") << 320.0 << true << 320.0;
    QTest::newRow("80 smaller keeps 80") << 80.0 << false << 80.0;
}

void TestMainWindowBeatBoard::cardButtons()
{
    QFETCH(double, stored);
    QFETCH(bool, larger);
    QFETCH(double, expected);
    rawSettings().setValue(QStringLiteral("BeatBoard/CardWidth"), stored);
    auto window = shownWindow();
    // Shows that the stored width was taken up at the start, so the compare after the click
    // measures the click alone.
    QCOMPARE(window->beatBoard()->cardWidth(), stored);
    child<TriangleButton>(*window, larger ? "largerCardsButton" : "smallerCardsButton")->click();
    QCOMPARE(window->beatBoard()->cardWidth(), expected);
    // The height follows the width at a fixed ratio: a card 160 wide is 220 high, and one 170 wide
    // is 233.75 high.
    QCOMPARE(window->beatBoard()->cardHeight(), expected * 1.375);
    // The new width must be in the store right after the click, not only once the window closes.
    QCOMPARE(rawSettings().value(QStringLiteral("BeatBoard/CardWidth")).toDouble(), expected);
}

void TestMainWindowBeatBoard::cardButtonsScaleTheTimeline()
{
    auto window = shownWindow();
    BeatBoard *board = window->beatBoard();
    modeAction(*window, QStringLiteral("Visual Timeline Mode"))->trigger();
    QCOMPARE(board->mode(), BeatBoardMode::VisualTimeline);
    auto *smaller = child<TriangleButton>(*window, "smallerCardsButton");
    auto *larger = child<TriangleButton>(*window, "largerCardsButton");
    smaller->click();
    // The step is a fixed amount, not a percentage: 1.425 - 0.075 = 1.35, while five percent less
    // would be 1.35375.
    QCOMPARE(board->pixelsPerSecond(), 1.425);
    smaller->click();
    QCOMPARE(board->pixelsPerSecond(), 1.35);
    for (int i = 0; i < 30; ++i)
        smaller->click();
    // Thirty more steps of 0.075 would take 1.35 down to -0.9, so the lower limit of 0.25 has to
    // stop them.
    QCOMPARE(board->pixelsPerSecond(), 0.25);
    for (int i = 0; i < 200; ++i)
        larger->click();
    // From 0.25, two hundred steps of 0.075 would reach 15.25, well past the upper limit of 10.
    QCOMPARE(board->pixelsPerSecond(), 10.0);
    // In the timeline the same buttons must leave the card width alone. The store was empty at the
    // start, so a missing key proves that nothing was written.
    QCOMPARE(board->cardWidth(), 160.0);
    QVERIFY(!rawSettings().contains(QStringLiteral("BeatBoard/CardWidth")));
}

void TestMainWindowBeatBoard::columnButtons_data()
{
    // The columns run from 1 to 20, and the last two rows click against those ends.
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("expected");
    QTest::newRow("5 more") << 5 << true << 6;
    QTest::newRow("5 fewer") << 5 << false << 4;
    QTest::newRow("1 fewer keeps 1") << 1 << false << 1;
    QTest::newRow("20 more keeps 20") << 20 << true << 20;
}

void TestMainWindowBeatBoard::columnButtons()
{
    QFETCH(int, stored);
    QFETCH(bool, more);
    QFETCH(int, expected);
    rawSettings().setValue(QStringLiteral("BeatBoard/Columns"), stored);
    auto window = shownWindow();
    auto *label = child<QLabel>(*window, "columnsLabel");
    // Label and board are compared both before and after the click, as the label is a separate
    // widget that could fall behind the board's count.
    QCOMPARE(label->text(), QString::number(stored));
    QCOMPARE(window->beatBoard()->beatsPerRow(), stored);
    child<TriangleButton>(*window, more ? "moreColumnsButton" : "fewerColumnsButton")->click();
    QCOMPARE(label->text(), QString::number(expected));
    QCOMPARE(window->beatBoard()->beatsPerRow(), expected);
    QCOMPARE(rawSettings().value(QStringLiteral("BeatBoard/Columns")).toInt(), expected);
}

void TestMainWindowBeatBoard::modeMenuAndConnections()
{
    // The two settings get opposite values, so reading one from the other's key would show up in
    // the checks below.
    rawSettings().setValue(QStringLiteral("BeatBoard/ShowActColors"), false);
    rawSettings().setValue(QStringLiteral("BeatBoard/SeparateBeatsByAct"), true);
    auto window = shownWindow();
    BeatBoard *board = window->beatBoard();
    QVERIFY(!board->showActColors());
    QVERIFY(board->separateBeatsByAct());

    auto *mode = child(*window, "beatBoardModeButton");
    QCOMPARE(mode->text(), QStringLiteral("MODE"));
    QStringList entries;
    QList<bool> checks;
    QPoint shownAt;
    // The handler runs while the menu is open, records what it sees in the locals above and closes
    // it. It holds them by reference, so they must outlive the wait below.
    ModalAnswers::when<QMenu>([&](QMenu *menu) {
        entries = ModalAnswers::menuTexts(menu);
        for (QAction *action : menu->actions())
            checks << action->isChecked();
        shownAt = menu->pos();
        menu->close();
    });
    mode->click();
    // The handler may run only after click() has returned, so the test waits until the entries
    // have been filled in.
    QTRY_VERIFY(!entries.isEmpty());
    QCOMPARE(entries, QStringList({QStringLiteral("Act Colors"), QStringLiteral("Separate Beats by Act"),
                                   QStringLiteral("-"), QStringLiteral("Visual Timeline Mode")}));
    // The third value belongs to the separator, which is an action too and is never checked. It
    // keeps the two lists in step.
    QCOMPARE(checks, QList<bool>({false, true, false, false}));
    // The menu opens with its top left corner at the button's bottom left corner.
    QCOMPARE(shownAt, mode->mapToGlobal(QPoint(0, mode->height())));

    modeAction(*window, QStringLiteral("Act Colors"))->trigger();
    QVERIFY(board->showActColors());
    QCOMPARE(rawSettings().value(QStringLiteral("BeatBoard/ShowActColors")).toBool(), true);
    modeAction(*window, QStringLiteral("Separate Beats by Act"))->trigger();
    QVERIFY(!board->separateBeatsByAct());
    QCOMPARE(rawSettings().value(QStringLiteral("BeatBoard/SeparateBeatsByAct")).toBool(), false);
    modeAction(*window, QStringLiteral("Visual Timeline Mode"))->trigger();
    QCOMPARE(board->mode(), BeatBoardMode::VisualTimeline);
    // A second trigger of the same entry leads back to the cards; there is no separate entry for
    // them.
    modeAction(*window, QStringLiteral("Visual Timeline Mode"))->trigger();
    QCOMPARE(board->mode(), BeatBoardMode::Cards);

    auto *connections = child(*window, "connectionsButton");
    QVERIFY(!connections->isChecked());
    connections->click();
    QVERIFY(board->showAllSetupConnections());
    connections->click();
    QVERIFY(!board->showAllSetupConnections());
    // Neither the mode nor the connections are stored.
    const QStringList keys = rawSettings().allKeys();
    // The two keys are the ones written at the start and changed by the menu. A third would mean
    // that the mode or the connections had been stored as well.
    QCOMPARE(keys.filter(QStringLiteral("BeatBoard/")).size(), 2);
}

void TestMainWindowBeatBoard::autoSortAsksFirst()
{
    auto window = shownWindow();
    // A reference into the document, not a copy, so order() sees the list as the sort leaves it.
    QList<BeatData> &beats = *window->document()->beats();
    const auto make = [](int id, double top, bool assigned) {
        BeatData beat;
        beat.id = id;
        beat.manualTopY = top;
        beat.assigned = assigned;
        return beat;
    };
    // Rail order is by top position: beat 4 at 100 comes before beat 2 at 500. Beats 1 and 3 are
    // off the rail, with a top of -1.
    beats = {make(1, -1, false), make(2, 500, true), make(3, -1, false), make(4, 100, true)};
    window->toggleBeatBoard();
    const auto order = [&beats] {
        QList<int> ids;
        for (const BeatData &beat : std::as_const(beats))
            ids << beat.id;
        return ids;
    };

    // The tool tip says what the button does: the board follows the rail.
    QCOMPARE(child(*window, "autoSortButton")->toolTip(),
             QStringLiteral("Order Beat Board to Match Beat Rail"));
    QString question;
    ModalAnswers::when<QMessageBox>([&question](QMessageBox *box) {
        question = box->windowTitle() + QLatin1Char('|') + box->text();
        // With No as the default, pressing Enter by habit leaves the board as it is.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    child(*window, "autoSortButton")->click();
    QCOMPARE(question, QStringLiteral("Auto Sort Beat Board|This will rearrange the Beat Board to match "
                                      "the order of the Beat Rail.\n\nAssigned beats will be sorted "
                                      "to match the Beat Rail.\nUnassigned beats will remain after "
                                      "them in their current order.\n\nContinue?"));
    // Declining must neither move a card nor mark the project as changed.
    QCOMPARE(order(), QList<int>({1, 2, 3, 4}));
    QVERIFY(!window->editor()->hasUnsavedChanges());

    ModalAnswers::when<QMessageBox>(
        [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    child(*window, "autoSortButton")->click();
    // Assigned beats come first by position, 4 then 2, followed by the unassigned 1 and 3 in the
    // order they had.
    QCOMPARE(order(), QList<int>({4, 2, 1, 3}));
    QVERIFY(window->editor()->hasUnsavedChanges());
    // The sort moves cards in the list but must not touch where a beat sits on the rail.
    QCOMPARE(beats.at(0).manualTopY, 100.0);
    for (int i = 0; i < beats.size(); ++i)
        QVERIFY(window->beatBoard()->railOrderMatchesBoard(i));
    QCOMPARE(sharedScrollBar(*window)->maximum(), boardRangeFor(*window));
}

void TestMainWindowBeatBoard::boardWorkMarksTheProjectChanged()
{
    auto window = shownWindow();
    window->toggleBeatBoard();
    BeatBoard *board = window->beatBoard();
    QVERIFY(!window->editor()->hasUnsavedChanges());

    // A double click on the empty board makes an unassigned beat.
    ModalAnswers::when<QDialog>([](QDialog *editor) {
        // The dialog's title field is known by its placeholder text, since the dialog has other
        // line edits that must stay untouched.
        for (QLineEdit *edit : editor->findChildren<QLineEdit *>()) {
            if (edit->placeholderText() == QStringLiteral("Untitled Beat"))
                edit->setText(QStringLiteral("A new idea"));
        }
        ModalAnswers::buttonWithText(editor, QStringLiteral("Commit Beat"))->click();
    });
    ModalAnswers::doubleClick(board, QPoint(10, 10));
    QCOMPARE(board->beatCount(), 1);
    // A copy, because the beat is deleted from the list further down while its id and fields are
    // still being used.
    const BeatData created = window->document()->beats()->first();
    QCOMPARE(created.title, QStringLiteral("A new idea"));
    QVERIFY(!created.assigned);
    QCOMPARE(created.manualTopY, -1.0);
    QVERIFY(window->editor()->hasUnsavedChanges());
    QCOMPARE(sharedScrollBar(*window)->maximum(), boardRangeFor(*window));

    // Saving clears the flag; deleting the beat from the board sets it again.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("board-%1.qlne").arg(QCoreApplication::applicationPid()));
    // The process id in the file name keeps test runs at the same time from writing to each
    // other's project.
    QVERIFY(window->editor()->saveProjectAs(path));
    QVERIFY(!window->editor()->hasUnsavedChanges());
    // Deleting asks for confirmation, so the answer has to be in place before deleteBeat() is
    // called.
    ModalAnswers::when<QMessageBox>(
        [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    board->deleteBeat(created.id);
    QCOMPARE(board->beatCount(), 0);
    QVERIFY(window->editor()->hasUnsavedChanges());
    QFile::remove(path);
}

void TestMainWindowBeatBoard::newProjectWhileTheBoardIsShown()
{
    rawSettings().setValue(QStringLiteral("View/ShortcutPanel"), true);
    auto window = shownWindow();
    loadManyBeats(*window, 40);
    window->toggleBeatBoard();
    QScrollBar *bar = sharedScrollBar(*window);
    QVERIFY(bar->maximum() > 0);
    // Starts from the far end, so an offset or range left over from the old cards would be noticed
    // once the board is empty.
    bar->setValue(bar->maximum());
    window->startNewProject();
    QCOMPARE(window->beatBoard()->beatCount(), 0);
    QCOMPARE(bar->maximum(), 0);
    // The palette stays off the board, and comes back with the script.
    ShortcutPalette *palette = window->findChild<ShortcutPalette *>();
    // Starting a project must not bring the palette back while the board is showing, although its
    // setting is on.
    QVERIFY(!palette->isVisible());
    window->toggleBeatBoard();
    QVERIFY(palette->isVisible());
}

void TestMainWindowBeatBoard::darkStrip()
{
    auto window = shownWindow();
    // Enough cards, in enough columns, to scroll both ways.
    loadManyBeats(*window, 120);
    // Done before the switch: one more column and six clicks of 10 pixels, from 160 to 220, make
    // the rows wider than the view.
    child<TriangleButton>(*window, "moreColumnsButton")->click();
    for (int i = 0; i < 6; ++i)
        child<TriangleButton>(*window, "largerCardsButton")->click();
    window->toggleBeatBoard();
    // The settings were cleared, so the window starts light and one click makes it dark.
    child(*window, "themeButton")->click();
    auto *strip = child<QWidget>(*window, "beatBoardStrip");
    QCOMPARE(strip->styleSheet(), MainWindowStyleSheets::rulerStrip(true));
    QCOMPARE(child<QLabel>(*window, "columnsLabel")->styleSheet(), MainWindowStyleSheets::columnsLabel(true));
    // The first flag differs between the MODE button and the triangle buttons; the second one
    // selects the dark theme.
    QCOMPARE(child(*window, "beatBoardModeButton")->styleSheet(),
             MainWindowStyleSheets::beatBoardStripButtonSwitched(true, true));
    QCOMPARE(child<TriangleButton>(*window, "moreColumnsButton")->styleSheet(),
             MainWindowStyleSheets::beatBoardStripButtonSwitched(false, true));
    QCOMPARE(child(*window, "beatBoardButton")->styleSheet(), MainWindowStyleSheets::toolbarButton(true));
    // The point lies in the margin beside the first card, so it shows the board's own background.
    QCOMPARE(window->beatBoard()->grab().toImage().pixelColor(10, 10), QColor(45, 45, 45));
    QCOMPARE(strip->grab().toImage().pixelColor(2, 4), QColor(58, 58, 58));
    // Both scroll bars turn dark with a handle that stands out.
    QScrollBar *sideways = window->beatBoard()->horizontalScrollBar();
    QVERIFY(sideways->isVisible());
    for (QScrollBar *bar : {sharedScrollBar(*window), sideways}) {
        QVERIFY(bar->maximum() > 0);
        const QImage image = bar->grab().toImage();
        const auto [groove, handle] = twoCommonColors(image);
        // The two colours come ordered by area, so either may be the groove. It is enough that one
        // of them is dark, and the contrast below keeps the other apart from it.
        QVERIFY2(groove.lightness() < 80 || handle.lightness() < 80, qPrintable(groove.name()));
        QVERIFY2(QuillaneTest::contrast(groove, handle) >= 4.5,
                 qPrintable(groove.name() + QLatin1Char(' ') + handle.name()));
    }

    // Going back to light must undo each style, not only apply the dark one.
    child(*window, "themeButton")->click();
    QCOMPARE(strip->styleSheet(), MainWindowStyleSheets::rulerStrip(false));
    QCOMPARE(sharedScrollBar(*window)->styleSheet(), MainWindowStyleSheets::viewScrollBar(false));
    QCOMPARE(sideways->styleSheet(), MainWindowStyleSheets::boardScrollBar(false));
    QCOMPARE(child<QLabel>(*window, "columnsLabel")->styleSheet(), QString());
    QCOMPARE(window->beatBoard()->grab().toImage().pixelColor(10, 10), QColor(Qt::white));
}

// 24 x 20 pointing right: the triangle (16, 9), (6, 5), (6, 13).
void TestMainWindowBeatBoard::triangleButtonFillsItsTriangle()
{
    QWidget holder;
    // The holder owns the button and deletes it when it goes out of scope.
    auto *button = new TriangleButton(3, &holder);
    // Plain black on white without a border lets a grey value alone tell inside from outside.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: black; }"));
    button->setFixedSize(24, 20);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    const QImage image = button->grab().toImage();
    // At x = 9 the triangle reaches 4 * (16 - 9) / 10 = 2.8 pixels above and below y = 9, so (9,
    // 9) is inside and (9, 4) lies above it. The points (17, 9) and (4, 9) lie just past the tip
    // and the base. The thresholds of 60 and 200 leave room for smoothed edges.
    QVERIFY(qGray(image.pixelColor(9, 9).rgb()) < 60);
    QVERIFY(qGray(image.pixelColor(17, 9).rgb()) > 200);
    QVERIFY(qGray(image.pixelColor(4, 9).rgb()) > 200);
    QVERIFY(qGray(image.pixelColor(9, 4).rgb()) > 200);
}

// The board as a writer sees it: cards in the light and the dark theme,
// acts separated, and the visual timeline.
void TestMainWindowBeatBoard::screenshots()
{
    auto window = shownWindow();
    loadStory(*window);
    window->toggleBeatBoard();
    BeatBoard *board = window->beatBoard();
    // Pending events run first so that the picture shows the finished state. A picture that can't
    // be saved counts as a failure, but the check returns only from this lambda and the later
    // steps still run.
    const auto save = [&window](const char *name) {
        QCoreApplication::processEvents();
        const QString file = QuillaneTest::artifactPath(QString::fromLatin1(name));
        QVERIFY(window->grab().save(file));
        qInfo("screenshot: %s", qPrintable(file));
    };
    // Select the setup so its arrow to the payoff shows.
    const QRectF setupCard = board->calculateBoardLayout().cardRects.value(5);
    // The card's place is looked up by beat id in the board's own layout, so the click hits beat 5
    // wherever the columns put it.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, setupCard.center().toPoint());
    QCOMPARE(board->selectedSetupBeatId(), 5);
    save("beatboard-cards.png");

    modeAction(*window, QStringLiteral("Separate Beats by Act"))->trigger();
    child(*window, "connectionsButton")->click();
    save("beatboard-acts.png");

    child(*window, "themeButton")->click();
    save("beatboard-cards-dark.png");
    QCOMPARE(board->grab().toImage().pixelColor(5, 5), QColor(45, 45, 45));

    // Back to light first, so that the timeline picture is in the light theme.
    child(*window, "themeButton")->click();
    modeAction(*window, QStringLiteral("Visual Timeline Mode"))->trigger();
    QCOMPARE(board->mode(), BeatBoardMode::VisualTimeline);
    save("beatboard-timeline.png");
    // Every timed beat has its bar; the ideas off the rail have none.
    QCOMPARE(board->timelineBeatRects().size(), 10);
    // The story as a project, to open in the program itself.
    QVERIFY(window->editor()->saveProjectAs(QuillaneTest::artifactPath(QStringLiteral("beatboard-story.qlne"))));
}

// The test class is declared in this .cpp file, so the code moc generates for it has to be
// included below, after the class.
QUILLANE_TEST_MAIN(TestMainWindowBeatBoard)
#include "tst_mainwindowbeatboard.moc"
