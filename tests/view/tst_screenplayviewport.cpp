#include "support/testmain.h"

#include "model/clock.h"
#include "view/pagenotedialog.h"
#include "view/pageviewhost.h"
#include "viewfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

ScriptFixture longScript(int scenes)
{
    ScriptFixture script;
    for (int i = 0; i < scenes; ++i)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(i)).action(10).cue(QStringLiteral("NORA")).dialogue(4);
    return script;
}

// Answers the next modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        answer(modal);
    });
}

void sendWheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF pos(100, 100);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// A main-window stand-in that answers the page view's questions.
class DarkHost : public QMainWindow, public PageViewHost
{
public:
    bool isDarkMode() const override { return true; }
    bool colorfulFormattingWarnings() const override { return true; }
    void setColorfulFormattingWarnings(bool) override {}
    int formattingWarningOffenseCount() const override { return 0; }
    void setFormattingWarningOffenseCount(int) override {}
};

} // namespace

class TestScreenplayViewport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversionsRoundTrip_data();
    void conversionsRoundTrip();
    void marginsAndGapsMapToBandEdges();
    void centringOffset();
    void railsStayInSight_data();
    void railsStayInSight();
    void railWidthSetsTheScrollRangeAtOnce();
    void emptyDocumentScrollRange();
    void goToPage();
    void scrollToCurrentCursor_data();
    void scrollToCurrentCursor();
    void loadedProjectShowsThePageTop_data();
    void loadedProjectShowsThePageTop();
    void zoomKeepsCursorLine();
    void editorChangesKeepCursorVisible();
    void wheelScrollsAndCtrlWheelAsksForZoom();
    void pageKeysScrollByPage();
    void middleButtonAutoScroll();
    void editorShortcutsWinOverWindowShortcuts();
    void typedKeysReachEditor();
    void scrollAfterTypingKeepsAnExactLayout();
    void autoScrollToTopOfNewPage();
    void bottomMarginBelongsToItsPage();
    void clicksPlaceCaret();
    void rightClickInNotesMarginAddsNote();
    void rightClickPastNotesMarginGoesToEditor();
    void notesLockedAtTop();
    void tooltipText();
    void hoverOverNoteIconShowsNote();
    void saveNoticePlacement();
    void themeFollowsMainWindow();
    void pageNumbersFromSecondPage();
    void screenshotShowsPageStack();
    void emptyBlockReviewNeedsTheMainWindow();
};

void TestScreenplayViewport::conversionsRoundTrip_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::newRow("0.8") << 0.8 << 0;
    QTest::newRow("0.8 scrolled") << 0.8 << 1700;
    QTest::newRow("1.0") << 1.0 << 0;
    QTest::newRow("1.0 scrolled") << 1.0 << 2345;
    QTest::newRow("2.0") << 2.0 << 0;
    QTest::newRow("2.0 scrolled") << 2.0 << 5000;
}

void TestScreenplayViewport::conversionsRoundTrip()
{
    QFETCH(double, zoom);
    QFETCH(int, scroll);
    ViewFixture f;
    f.load(longScript(30));
    f.view->setZoomAnchoredToCursor(zoom);
    f.view->updateVerticalScrollRange(-1);
    QVERIFY(f.scrollBar->maximum() >= scroll);
    f.scrollBar->setValue(scroll);
    QCOMPARE(f.view->scrollY(), double(scroll));

    const double eh = f.band().height();
    // Document points inside the printable bands of several pages, above
    // each band's bottom edge.
    for (int page = 0; page < 6; ++page) {
        for (double within : {0.0, 1.5, eh / 3.0, eh - 0.5}) {
            for (double x : {0.0, 100.25, 600.0}) {
                const QPointF d(x, page * eh + within);
                const QPointF v = f.view->documentToViewport(d);
                const QPointF back = f.view->viewportToDocument(v);
                QVERIFY2(std::abs(back.x() - d.x()) < 1e-6 && std::abs(back.y() - d.y()) < 1e-6,
                         qPrintable(QStringLiteral("page %1 y %2 x %3 -> %4,%5")
                                        .arg(page).arg(within).arg(x).arg(back.x()).arg(back.y())));
            }
        }
    }
    // And view points inside a band come back to themselves.
    const QPointF inBand = f.view->documentToViewport(QPointF(50.0, 2 * eh + 40.0));
    QVERIFY(std::abs(f.view->documentToViewport(f.view->viewportToDocument(inBand)).y() - inBand.y())
            < 1e-6);
    // The page's view placement follows the zoom: centred, but shifted to
    // keep the rails (20 px left, the beat rail right) in the view, and at
    // the left edge when page and rails are wider than the view.
    QCOMPARE(f.view->rulerPageWidth(), f.pageWidth() * zoom);
    const double page = f.pageWidth() * zoom;
    const double rail = f.view->beatRail().railWidthValue();
    const double room = f.view->width() - rail - page;
    const double left = room >= 20.0 ? std::clamp((f.view->width() - page) / 2.0, 20.0, room) : 20.0;
    QCOMPARE(f.view->rulerPageLeft(), left);
}

void TestScreenplayViewport::marginsAndGapsMapToBandEdges()
{
    ViewFixture f;
    f.load(longScript(10));
    const double eh = f.band().height();
    const double ey = f.band().y();
    const double h = f.pageHeight();
    const double g = f.gap();
    // In the gap below page 0 and in page 1's top margin: the bottom of
    // page 0's band, which is also the top of page 1's.
    QCOMPARE(f.view->viewportToDocument(QPointF(300, h + g / 2.0)).y(), eh);
    QCOMPARE(f.view->viewportToDocument(QPointF(300, h + g + ey / 2.0)).y(), eh);
    // In page 0's top margin: the top of the document.
    QCOMPARE(f.view->viewportToDocument(QPointF(300, ey / 2.0)).y(), 0.0);
    // The page of the stack under a point: margins and the gap below a page
    // are that page's.
    QCOMPARE(f.view->pageStackIndexAt(QPointF(300, ey + eh + 10.0)), 0);
    QCOMPARE(f.view->pageStackIndexAt(QPointF(300, h + g / 2.0)), 0);
    QCOMPARE(f.view->pageStackIndexAt(QPointF(300, h + g + 1.0)), 1);
}

void TestScreenplayViewport::centringOffset()
{
    ViewFixture probe;
    const int w = int(std::ceil(probe.pageWidth() * 2.0));
    ViewFixture f(QSize(w, 600));
    const double ox = f.view->pageOriginInViewport().x();
    QVERIFY(std::abs(ox - (w - f.pageWidth()) / 2.0) < 1e-9);
    QVERIFY(std::abs(ox - f.pageWidth() / 2.0) <= 0.5);
    // A click at x = Ox + Ex is document x 0.
    QCOMPARE(f.view->viewportToDocument(QPointF(ox + f.band().x(), 200)).x(), 0.0);
}

void TestScreenplayViewport::railsStayInSight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("beatRail");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("room to spare: centred") << 1400 << 1.0 << true << false;
    QTest::newRow("rail at the edge: page moves left") << 1100 << 1.0 << true << false;
    QTest::newRow("150 %: scrolls sideways") << 1000 << 1.5 << true << true;
    QTest::newRow("200 %: scrolls sideways") << 1400 << 2.0 << true << true;
    QTest::newRow("rail hidden: centred") << 900 << 1.0 << false << false;
}

// The page and its rails are placed together: centred while there is room,
// the page moved aside as far as the beat rail needs, and wider than the
// view they scroll sideways, so that both rails can always be seen.
void TestScreenplayViewport::railsStayInSight()
{
    QFETCH(int, width);
    QFETCH(double, zoom);
    QFETCH(bool, beatRail);
    QFETCH(bool, scrolls);
    ViewFixture f(QSize(width, 700));
    f.load(longScript(20));
    f.view->setBeatRailVisible(beatRail);
    f.view->setZoomAnchoredToCursor(zoom);
    QScrollBar *across = f.view->horizontalScrollBar();
    QCOMPARE(across->isVisible(), scrolls);
    const double page = f.pageWidth() * zoom;
    const double rail = beatRail ? f.view->beatRail().railWidthValue() : 0.0;
    if (!scrolls && (width - page) / 2.0 >= rail) // the page where it always was
        QCOMPARE(f.view->rulerPageLeft(), (width / zoom - f.pageWidth()) / 2.0 * zoom);
    for (int value : {across->minimum(), across->maximum()}) {
        across->setValue(value);
        const double left = f.view->rulerPageLeft();
        QVERIFY(left >= 20.0 - value); // the ALT rail's column
        const QRectF beats = f.view->beatRailViewportRectForPage(0);
        QCOMPARE(beats.left(), left + page);
        if (value == across->maximum())
            QVERIFY2(left + page + rail <= width, qPrintable(QString::number(left + page + rail)));
        // Clicks follow the page.
        QCOMPARE(f.view->viewportToDocument(QPointF(left + f.band().x() * zoom, 300)).x(), 0.0);
    }
    if (scrolls) {
        // The pages are seen above the bar: the last page's bottom can be reached.
        f.view->updateVerticalScrollRange(-1);
        const int pages = f.editor()->pageCount();
        const double stack = (f.gap() * (pages - 1) + f.pageHeight() * pages) * zoom;
        QCOMPARE(f.scrollBar->maximum(), int(stack - (700 - across->height())));
        QCOMPARE(across->geometry().bottom(), f.view->height() - 1);
        QVERIFY(f.view->grab().save(QuillaneTest::artifactPath(
            QStringLiteral("page-view-rails-zoom-%1.png").arg(int(zoom * 100)))));
    }
}

// A wider or narrower beat rail changes how far the view scrolls sideways
// as soon as it is set, not only at the next paint.
void TestScreenplayViewport::railWidthSetsTheScrollRangeAtOnce()
{
    ViewFixture f(QSize(1060, 700));
    f.load(longScript(5));
    f.view->setBeatRailVisible(true);
    BeatRail &rail = f.view->beatRail();
    // The width is a setting: the next test finds it as it was.
    struct Restore
    {
        BeatRail &rail;
        int width;
        ~Restore() { rail.setRailWidth(width); }
    } restore{rail, rail.railWidthValue()};
    const int narrowest = 120;
    const int widest = 240;
    rail.setRailWidth(narrowest);
    QScrollBar *across = f.view->horizontalScrollBar();
    QVERIFY(across->isHidden());
    QCOMPARE(across->maximum(), 0);

    rail.setRailWidth(widest);
    QCOMPARE(rail.railWidthValue(), widest);
    const int overflow = int(std::ceil(20.0 + f.pageWidth() + widest - 1060));
    QVERIFY(overflow > 0);
    QVERIFY(!across->isHidden());
    QCOMPARE(across->maximum(), overflow);

    rail.setRailWidth(narrowest);
    QVERIFY(across->isHidden());
}

void TestScreenplayViewport::emptyDocumentScrollRange()
{
    ViewFixture f(QSize(1000, 500));
    f.view->updateVerticalScrollRange(-1);
    QCOMPARE(f.scrollBar->minimum(), 0);
    QCOMPARE(f.scrollBar->maximum(), int(f.pageHeight() - 500));
    QCOMPARE(f.scrollBar->pageStep(), 500);
    // A view taller than the page cannot scroll at all.
    ViewFixture tall(QSize(1000, int(f.pageHeight()) + 100));
    tall.view->updateVerticalScrollRange(-1);
    QCOMPARE(tall.scrollBar->maximum(), 0);
}

void TestScreenplayViewport::goToPage()
{
    ViewFixture f;
    f.load(longScript(30));
    const int pages = f.editor()->pageCount();
    QVERIFY(pages >= 6);
    const double stride = f.pageHeight() + f.gap();

    f.view->goToPage(3);
    QCOMPARE(f.scrollBar->value(), int(std::lround(2 * stride)));
    // The page's top edge (not its printable top) is at the view's top.
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, 2 * f.band().height())).y()
                     - f.band().y())
            <= 0.5);
    f.view->goToPage(0);
    f.view->goToPage(-2);
    QCOMPARE(f.scrollBar->value(), int(std::lround(2 * stride)));
    f.view->goToPage(1);
    QCOMPARE(f.scrollBar->value(), 0);
    f.view->goToPage(pages + 40);
    QCOMPARE(f.scrollBar->value(), f.scrollBar->maximum());

    f.view->setZoomAnchoredToCursor(2.0);
    f.view->goToPage(2);
    QCOMPARE(f.scrollBar->value(), int(std::lround(2.0 * stride)));
}

void TestScreenplayViewport::scrollToCurrentCursor_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("0.8") << 0.8;
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.0") << 2.0;
}

void TestScreenplayViewport::scrollToCurrentCursor()
{
    QFETCH(double, zoom);
    ViewFixture f;
    const ScriptFixture script = longScript(30);
    f.load(script);
    f.view->setZoomAnchoredToCursor(zoom);
    // A block well into the script.
    const int block = int(script.blocks().size()) / 2;
    f.editor()->setCursorPosition(block, 0);
    const double cursorY = f.editor()->cursorDocumentY();
    QVERIFY(cursorY > 2 * f.band().height());
    f.view->scrollToCurrentCursor();
    // The caret line sits 24 px below the view's top.
    const double v = f.view->documentToViewport(QPointF(0, cursorY)).y();
    QVERIFY2(std::abs(v - 24.0) <= 0.5, qPrintable(QString::number(v)));

    // Heights are those the pages are seen in, above a horizontal bar.
    const QScrollBar *across = f.view->horizontalScrollBar();
    const double vh = f.view->height() - (across->isVisible() ? across->height() : 0);
    f.view->scrollToDocumentYCentered(cursorY);
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - vh / 2.0) <= 0.5);
    f.view->scrollToBeatTop(cursorY);
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - 0.15 * vh) <= 0.5);
    f.view->scrollToBeatBottom(cursorY);
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - 0.75 * vh)
            <= 0.5);

    // The first block cannot go 24 px below the top: the clamp at 0 wins.
    f.editor()->setCursorPosition(0, 0);
    f.view->scrollToCurrentCursor();
    QCOMPARE(f.scrollBar->value(), zoom * f.band().y() > 24 ? int(std::lround(zoom * f.band().y() - 24)) : 0);
}

void TestScreenplayViewport::loadedProjectShowsThePageTop_data()
{
    scrollToCurrentCursor_data(); // the same zooms
}

void TestScreenplayViewport::loadedProjectShowsThePageTop()
{
    QFETCH(double, zoom);
    ViewFixture f;
    const ScriptFixture script = longScript(30);
    f.load(script);
    f.view->setZoomAnchoredToCursor(zoom);
    f.scrollBar->setValue(f.scrollBar->maximum());

    // A project opened at its start shows the first page from its top edge,
    // top margin included.
    f.editor()->setCursorPosition(0, 0);
    Q_EMIT f.editor()->projectLoaded();
    QCOMPARE(f.scrollBar->value(), 0);

    // A caret further down the first screen still leaves the page top in view.
    f.editor()->setCursorPosition(2, 0);
    f.scrollBar->setValue(f.scrollBar->maximum());
    f.view->scrollToLoadedCursor();
    QCOMPARE(f.scrollBar->value(), 0);

    // A caret restored deep in the script is shown as Go to cursor shows it.
    const int deep = int(script.blocks().size()) / 2;
    f.editor()->setCursorPosition(deep, 0);
    Q_EMIT f.editor()->projectLoaded();
    const double v = f.view->documentToViewport(QPointF(0, f.editor()->cursorDocumentY())).y();
    QVERIFY2(std::abs(v - 24.0) <= 0.5, qPrintable(QString::number(v)));
}

void TestScreenplayViewport::zoomKeepsCursorLine()
{
    ViewFixture f;
    const ScriptFixture script = longScript(30);
    f.load(script);
    f.editor()->setCursorPosition(int(script.blocks().size()) / 2, 0);
    const double cursorY = f.editor()->cursorDocumentY();
    f.view->scrollToCurrentCursor();
    f.scrollBar->setValue(f.scrollBar->value() - 276); // the caret line 300 px down
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - 300.0) <= 0.5);
    f.view->setZoomAnchoredToCursor(2.0);
    QCOMPARE(f.view->zoom(), 2.0);
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - 300.0) <= 1.0);
    f.view->setZoomAnchoredToCursor(0.8);
    QVERIFY(std::abs(f.view->documentToViewport(QPointF(0, cursorY)).y() - 300.0) <= 1.0);
}

void TestScreenplayViewport::editorChangesKeepCursorVisible()
{
    ViewFixture f;
    const ScriptFixture script = longScript(30);
    f.load(script);
    QCOMPARE(f.scrollBar->value(), 0);
    // The caret moves far down; the next editor change scrolls until its
    // line is 20 px above the bottom edge.
    f.editor()->setCursorPosition(int(script.blocks().size()) - 3, 0);
    Q_EMIT f.editor()->editorChanged();
    const double v = f.view->documentToViewport(QPointF(0, f.editor()->cursorDocumentY())).y();
    QVERIFY2(v >= 0 && v < f.view->height() - 19 && v > f.view->height() - 22,
             qPrintable(QString::number(v)));
    // Back to the top: it scrolls up until the line is at the top edge.
    f.editor()->setCursorPosition(1, 0);
    Q_EMIT f.editor()->editorChanged();
    const double up = f.view->documentToViewport(QPointF(0, f.editor()->cursorDocumentY())).y();
    QVERIFY2(up > -1.0 && up < 1.0, qPrintable(QString::number(up)));
}

void TestScreenplayViewport::wheelScrollsAndCtrlWheelAsksForZoom()
{
    ViewFixture f;
    f.load(longScript(20));
    QSignalSpy zoomSpy(f.view, &ScreenplayViewport::zoomWheelRequested);
    QSignalSpy scrollSpy(f.view, &ScreenplayViewport::scrollYChanged);

    sendWheel(f.view, -120, Qt::NoModifier);
    QCOMPARE(f.scrollBar->value(), 120);
    QCOMPARE(scrollSpy.count(), 1);
    QCOMPARE(scrollSpy.last().at(0).toDouble(), 120.0);

    sendWheel(f.view, 120, Qt::ControlModifier);
    sendWheel(f.view, -120, Qt::ControlModifier);
    sendWheel(f.view, 0, Qt::ControlModifier);
    QCOMPARE(zoomSpy.count(), 2);
    QCOMPARE(zoomSpy.at(0).at(0).toInt(), 1);
    QCOMPARE(zoomSpy.at(1).at(0).toInt(), -1);
    // Ctrl+wheel never scrolls and the view does not zoom itself.
    QCOMPARE(f.scrollBar->value(), 120);
    QCOMPARE(f.view->zoom(), 1.0);

    sendWheel(f.view, 120, Qt::NoModifier);
    QCOMPARE(f.scrollBar->value(), 0);
}

void TestScreenplayViewport::pageKeysScrollByPage()
{
    ViewFixture f(QSize(1000, 600));
    f.load(longScript(20));
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_PageDown);
    QCOMPARE(f.scrollBar->value(), 600);
    QTest::keyClick(f.view, Qt::Key_PageDown);
    QTest::keyClick(f.view, Qt::Key_PageUp);
    QCOMPARE(f.scrollBar->value(), 600);
}

void TestScreenplayViewport::middleButtonAutoScroll()
{
    ViewFixture f;
    f.load(longScript(20));
    f.scrollBar->setValue(1000);
    const QPoint anchor(400, 300);
    QTest::mousePress(f.view, Qt::MiddleButton, Qt::NoModifier, anchor);
    QCOMPARE(f.view->cursor().shape(), Qt::SizeVerCursor);

    auto tickAt = [&](int dy) {
        QMouseEvent move(QEvent::MouseMove, QPointF(anchor.x(), anchor.y() + dy),
                         f.view->mapToGlobal(QPointF(anchor.x(), anchor.y() + dy)), Qt::NoButton,
                         Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(f.view, &move);
        const int before = f.scrollBar->value();
        QMetaObject::invokeMethod(f.view, "autoScrollTick");
        return f.scrollBar->value() - before;
    };
    QCOMPARE(tickAt(12), 0);  // dead zone
    QCOMPARE(tickAt(13), 2);  // 1.625 rounds to 2
    QCOMPARE(tickAt(-20), -3); // -2.5 goes away from zero
    QCOMPARE(tickAt(80), 10);

    // A left press only stops it: the caret stays where it was.
    const int cursorBlock = f.editor()->cursorBlock();
    QTest::mousePress(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(500, 200));
    QCOMPARE(f.view->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.editor()->cursorBlock(), cursorBlock);
    QCOMPARE(tickAt(80), 0);
    QTest::mouseRelease(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(500, 200));

    // A second middle press stops a running auto-scroll.
    QTest::mousePress(f.view, Qt::MiddleButton, Qt::NoModifier, anchor);
    QTest::mouseRelease(f.view, Qt::MiddleButton, Qt::NoModifier, anchor);
    QTest::mousePress(f.view, Qt::MiddleButton, Qt::NoModifier, anchor);
    QTest::mouseRelease(f.view, Qt::MiddleButton, Qt::NoModifier, anchor);
    QCOMPARE(tickAt(80), 0);
}

void TestScreenplayViewport::editorShortcutsWinOverWindowShortcuts()
{
    ViewFixture f;
    QAction selectAll(QStringLiteral("Select All"));
    selectAll.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction quit(QStringLiteral("Quit"));
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    f.window.addAction(&selectAll);
    f.window.addAction(&quit);
    QSignalSpy selectAllSpy(&selectAll, &QAction::triggered);
    QSignalSpy quitSpy(&quit, &QAction::triggered);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.view->setFocus();
    QVERIFY(f.view->hasFocus());

    QTest::keyClick(f.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectAllSpy.count(), 0);
    // Ctrl+Q is no editor command: the window's shortcut takes it.
    QTest::keyClick(f.view, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quitSpy.count(), 1);
}

void TestScreenplayViewport::typedKeysReachEditor()
{
    ViewFixture f(QSize(1000, 500));
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("Start"));
    f.load(script);
    f.editor()->setCursorPosition(1, 5);
    f.view->setFocus();
    QTest::keyClicks(f.view, QStringLiteral(" here"));
    QCOMPARE(f.editor()->screenplayBlocks().at(1).text(), QStringLiteral("Start here"));

    // Ctrl+A in the page makes an Action block, even with a window
    // shortcut on the same key.
    QAction selectAll(QStringLiteral("Select All"));
    selectAll.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    f.window.addAction(&selectAll);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.view->setFocus();
    const int before = int(f.editor()->screenplayBlocks().size());
    QTest::keyClick(f.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(int(f.editor()->screenplayBlocks().size()), before + 1);
    QCOMPARE(f.editor()->screenplayBlocks().at(f.editor()->cursorBlock()).type(), Action);

    // Typing down past the view's bottom edge scrolls with the caret.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClicks(f.view, QStringLiteral("Line"));
        QTest::keyClick(f.view, Qt::Key_Return);
    }
    QVERIFY(f.scrollBar->value() > 0);
    const double v =
        f.view->documentToViewport(QPointF(0, f.editor()->cursorDocumentY())).y();
    QVERIFY2(v >= 0 && v < f.view->height() - 19, qPrintable(QString::number(v)));

    // Tab stays in the view and reaches the editor.
    QWidget *before2 = QApplication::focusWidget();
    QTest::keyClick(f.view, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), before2);
}

// Scrolling never paginates: the layout the typing left is already the
// one a full pass would give.
void TestScreenplayViewport::scrollAfterTypingKeepsAnExactLayout()
{
    ViewFixture f;
    ScriptFixture script = longScript(20);
    f.load(script);
    f.editor()->setCursorPosition(1, 0);
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_X);
    QCOMPARE(f.editor()->screenplayBlocks().at(1).text().left(1), QStringLiteral("X"));
    const auto *typed = f.editor()->layoutItems().constData();
    f.scrollBar->setValue(300);
    f.scrollBar->setValue(500);
    QCOMPARE(f.editor()->layoutItems().constData(), typed);
    const QList<ScreenplayEditor::LayoutItem> full = f.editor()->buildLayoutItems();
    QCOMPARE(f.editor()->layoutItems().size(), full.size());
    for (int i = 0; i < full.size(); ++i) {
        QCOMPARE(f.editor()->layoutItems().at(i).page, full.at(i).page);
        QCOMPARE(f.editor()->layoutItems().at(i).y, full.at(i).y);
    }
}

void TestScreenplayViewport::autoScrollToTopOfNewPage()
{
    ViewFixture f(QSize(1000, 600));
    // Two pages, the second nearly full, with the caret at its end.
    ScriptFixture script;
    script.heading().action(40).action(40).action(20);
    f.load(script);
    QCOMPARE(f.editor()->pageCount(), 2);
    const int last = int(script.blocks().size()) - 1;
    f.editor()->setCursorPosition(last, int(script.blocks().at(last).text().size()));
    f.view->setAutoScrollToTopOnNewPage(true);
    f.view->setFocus();
    int guard = 0;
    while (f.editor()->pageCount() < 3 && guard++ < 200)
        QTest::keyClick(f.view, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(f.editor()->pageCount(), 3);
    // The caret went to the end of the script and shows 24 + 64 px
    // below the view's top.
    QCOMPARE(f.editor()->cursorBlock(), int(f.editor()->screenplayBlocks().size()) - 1);
    const double v = f.view->documentToViewport(QPointF(0, f.editor()->cursorDocumentY())).y();
    QVERIFY2(std::abs(v - 88.0) <= 1.0, qPrintable(QString::number(v)));
}

void TestScreenplayViewport::bottomMarginBelongsToItsPage()
{
    ViewFixture f;
    f.load(longScript(20));
    const double stride = f.pageHeight() + f.gap();
    const double eh = f.band().height();
    // A point in page 1's bottom margin, and one in the gap below it.
    const QList<QPointF> points = {
        QPointF(400, stride + f.band().y() + eh + 20.0),
        QPointF(400, stride + f.pageHeight() + f.gap() / 2.0)};
    for (const QPointF &point : points) {
        QCOMPARE(f.view->pageStackIndexAt(point), 1);
        const QPointF d = f.view->editorPointAt(point);
        // The editor gets a point on page 1's last text.
        int lastOnPage = -1;
        const QList<ScreenplayEditor::LayoutItem> items = f.editor()->layoutItems();
        for (int k = 0; k < items.size(); ++k) {
            if (items.at(k).page == 1)
                lastOnPage = k;
        }
        QVERIFY(lastOnPage >= 0);
        const auto &item = items.at(lastOnPage);
        QVERIFY(d.y() >= item.y && d.y() < item.y + item.height);
    }
}

void TestScreenplayViewport::clicksPlaceCaret()
{
    ViewFixture f;
    const ScriptFixture script = longScript(20);
    f.load(script);
    f.view->setZoomAnchoredToCursor(0.8);
    const QList<ScreenplayEditor::LayoutItem> items = f.editor()->layoutItems();
    // The first whole item on page 2 (0-based), clicked a little inside its
    // first line.
    int target = -1;
    for (const auto &item : items) {
        if (item.page == 2 && item.startLine == 0 && !item.isDualDialogue) {
            target = item.blockIndex;
            f.view->goToPage(3);
            const QRectF block = f.editor()->screenplayLayout().blockRect(
                f.editor()->screenplayBlocks().at(target));
            const QPointF v = f.view->documentToViewport(QPointF(block.x() + 3.0, item.y + 3.0));
            QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, v.toPoint());
            break;
        }
    }
    QVERIFY(target >= 0);
    QCOMPARE(f.editor()->cursorBlock(), target);
    QCOMPARE(f.editor()->cursorPos(), 0);

    // A click in page 1's bottom margin puts the caret on page 1's last
    // text, not on page 2.
    f.view->goToPage(2);
    const double stride = (f.pageHeight() + f.gap()) * 0.8;
    const double marginY = stride + 0.8 * (f.band().y() + f.band().height() + 30.0)
        - f.scrollBar->value();
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(f.view->rulerPageLeft() + 300), int(marginY)));
    const double eh = f.band().height();
    QCOMPARE(int(f.editor()->cursorDocumentY() / eh), 1);
    int lastOnPage1 = -1;
    for (const auto &item : items) {
        if (item.page == 1)
            lastOnPage1 = item.blockIndex;
    }
    QCOMPARE(f.editor()->cursorBlock(), lastOnPage1);
}

void TestScreenplayViewport::rightClickInNotesMarginAddsNote()
{
    ViewFixture f;
    f.load(longScript(20));
    const int pages = f.editor()->pageCount();
    QVERIFY(pages >= 4);
    const double stride = f.pageHeight() + f.gap();
    const double ox = f.view->pageOriginInViewport().x();
    // 1.4 in from page 1's paper edge, in its bottom margin.
    const QPoint click(int(ox + 1.4 * f.dpiX()),
                       int(stride + f.band().y() + f.band().height() + 30.0));

    QString title;
    QStringList entries;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<PageNoteDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        for (int i = 0; i < dialog->moveToPageCombo()->count(); ++i)
            entries.append(dialog->moveToPageCombo()->itemText(i));
        dialog->noteEdit()->setPlainText(QStringLiteral("  Fix the lighting.  "));
        dialog->swatchButtons().at(ScreenplayEditor::Green)->click();
        dialog->saveButton()->click();
    });
    QTest::mouseClick(f.view, Qt::RightButton, Qt::NoModifier, click);
    QCOMPARE(title, QStringLiteral("Add Page Note"));
    QVERIFY(!entries.contains(QStringLiteral("2")));
    QVERIFY(entries.contains(QStringLiteral("1")));
    const ScreenplayEditor::PageNote *note = f.editor()->pageNoteForPage(1);
    QVERIFY(note);
    QCOMPARE(note->text, QStringLiteral("Fix the lighting."));
    QCOMPARE(note->color, ScreenplayEditor::Green);
    QVERIFY(f.editor()->hasUnsavedChanges());
    QCOMPARE(f.scrollBar->value(), int(std::lround(stride)));

    // Edit it, moving it to page 3: the view scrolls to that page's top.
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<PageNoteDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        QCOMPARE(dialog->noteText(), QStringLiteral("Fix the lighting."));
        QCOMPARE(dialog->noteColor(), ScreenplayEditor::Green);
        dialog->moveToPageCombo()->setCurrentIndex(dialog->moveToPageCombo()->findData(2));
        dialog->saveButton()->click();
    });
    QTest::mouseClick(f.view, Qt::RightButton, Qt::NoModifier,
                      QPoint(click.x(), int(f.band().y() + 40 - f.scrollBar->value() + stride)));
    QCOMPARE(title, QStringLiteral("Edit Page Note"));
    QVERIFY(!f.editor()->pageNoteForPage(1));
    QVERIFY(f.editor()->pageNoteForPage(2));
    QCOMPARE(f.scrollBar->value(), int(std::lround(2 * stride)));

    // Only blanks delete it.
    whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<PageNoteDialog *>(modal);
        QVERIFY(dialog);
        dialog->noteEdit()->setPlainText(QStringLiteral("   "));
        dialog->saveButton()->click();
    });
    QTest::mouseClick(f.view, Qt::RightButton, Qt::NoModifier,
                      QPoint(click.x(), int(f.band().y() + 40)));
    QVERIFY(!f.editor()->pageNoteForPage(2));
}

void TestScreenplayViewport::rightClickPastNotesMarginGoesToEditor()
{
    ViewFixture f;
    f.load(longScript(5));
    const double ox = f.view->pageOriginInViewport().x();
    // 1.5 in from the paper edge is outside the margin: no dialog opens.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    QTest::mouseClick(f.view, Qt::RightButton, Qt::NoModifier,
                      QPoint(int(std::ceil(ox + 1.5 * f.dpiX())) + 1, int(f.band().y() + 40)));
    QTest::qWait(0);
    QVERIFY(!opened);
    QVERIFY(!f.editor()->pageNoteForPage(0));
}

void TestScreenplayViewport::notesLockedAtTop()
{
    ViewFixture f;
    f.load(longScript(20));
    const double stride = f.pageHeight() + f.gap();
    const QRectF page1(0, stride, f.pageWidth(), f.pageHeight());
    const double e = 0.18 * f.dpiX();
    const double c = 0.22 * f.dpiX();
    QCOMPARE(f.view->pageNoteIconRect(page1), QRectF(e, stride + e, c, c));
    f.view->setLockNotesAtTop(true);
    f.scrollBar->setValue(int(stride + f.pageHeight() / 2));
    QCOMPARE(f.view->pageNoteIconRect(page1).y(), f.scrollBar->value() + e);
    // Near the bottom of the printable band it stops.
    f.scrollBar->setValue(int(stride + f.pageHeight() - 5));
    QCOMPARE(f.view->pageNoteIconRect(page1).y(),
             f.band().y() + f.band().height() + stride - c);
}

void TestScreenplayViewport::tooltipText()
{
    const QString long800 = QString(800, QLatin1Char('a'));
    QCOMPARE(ScreenplayViewport::pageNoteTooltipText(long800), QString(700, QLatin1Char('a')) + "...");
    const QString word = QString(100, QLatin1Char('b'));
    QCOMPARE(ScreenplayViewport::pageNoteTooltipText(word), word);
    // Lines break after the first blank once they pass 71 characters.
    const QString text = QString(75, QLatin1Char('c')) + QStringLiteral(" next line\nshort");
    QCOMPARE(ScreenplayViewport::pageNoteTooltipText(text),
             QString(75, QLatin1Char('c')) + QStringLiteral(" \nnext line\nshort"));
    QCOMPARE(ScreenplayViewport::pageNoteTooltipText(QStringLiteral("  hi  ")), QStringLiteral("hi"));
}

void TestScreenplayViewport::hoverOverNoteIconShowsNote()
{
    ViewFixture f;
    f.load(longScript(10));
    f.editor()->setPageNote(1, QStringLiteral("  Cut the second speech.  "), ScreenplayEditor::Blue);
    const double stride = f.pageHeight() + f.gap();
    const QRectF icon = f.view->pageNoteIconRect(QRectF(0, stride, f.pageWidth(), f.pageHeight()));
    f.view->goToPage(2);
    const QPoint over((icon.center().x() + f.view->pageOriginInViewport().x()),
                      icon.center().y() - f.scrollBar->value());
    auto hover = [&](const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), f.view->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.view, &move);
    };
    hover(over);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Cut the second speech."));
    // Off the icon the tooltip goes away.
    hover(over + QPoint(0, 200));
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestScreenplayViewport::saveNoticePlacement()
{
    double y = 0;
    double opacity = 0;
    ScreenplayViewport::saveToastPlacement(0, y, opacity);
    QCOMPARE(y, -35.0);
    QCOMPARE(opacity, 1.0);
    ScreenplayViewport::saveToastPlacement(100, y, opacity);
    QCOMPARE(y, -5.0);
    ScreenplayViewport::saveToastPlacement(150, y, opacity);
    QCOMPARE(y, 10.0);
    ScreenplayViewport::saveToastPlacement(700, y, opacity);
    QCOMPARE(opacity, 1.0);
    ScreenplayViewport::saveToastPlacement(850, y, opacity);
    QCOMPARE(y, 10.0);
    QCOMPARE(opacity, 0.5);
    ScreenplayViewport::saveToastPlacement(1200, y, opacity);
    QCOMPARE(opacity, 0.0);

    ViewFixture f;
    Clock::setFunction([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 7, 9)); });
    f.view->showSaveConfirmation();
    Clock::setFunction({});
    QVERIFY(f.view->isSaveToastActive());
    QCOMPARE(f.view->saveToastText(), QStringLiteral("Saved: 3:07:09 PM"));
    QTRY_VERIFY_WITH_TIMEOUT(!f.view->isSaveToastActive(), 5000);
}

void TestScreenplayViewport::themeFollowsMainWindow()
{
    ViewFixture f;
    QVERIFY(!f.view->isDarkTheme());
    QVERIFY(!f.view->host());
    DarkHost host;
    auto *view = new ScreenplayViewport(&host);
    host.setCentralWidget(view);
    host.resize(1200, 600); // wide enough for background beside the page and its rails
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(view->host());
    QVERIFY(view->isDarkTheme());
    ScriptFixture script;
    script.heading(QStringLiteral("INT. LIGHTHOUSE - NIGHT"))
        .actionText(QStringLiteral("Rain hammers the glass. NORA (40s) climbs the last stairs."))
        .cue(QStringLiteral("NORA"))
        .block(Dialogue, QStringLiteral("Somebody has to keep the light on."));
    view->editor()->setScreenplayBlocks(script.blocks());
    // The dark background behind the pages, left of the page column.
    const QImage image = view->grab().toImage();
    QVERIFY(image.save(QuillaneTest::artifactPath(QStringLiteral("page-view-dark.png"))));
    const QPointF pageTop = view->documentToViewport(QPointF(0, 0));
    QCOMPARE(image.pixelColor(int(view->rulerPageLeft() + view->rulerPageWidth() - 30),
                              int(pageTop.y()) + 40),
             QColor(52, 52, 52));
    QCOMPARE(image.pixelColor(2, 2), QColor(65, 65, 65));
    const QImage light = f.view->grab().toImage();
    QCOMPARE(light.pixelColor(2, 2), QColor(150, 150, 150));
}

void TestScreenplayViewport::pageNumbersFromSecondPage()
{
    const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    ViewFixture f(QSize(1000, int(2 * 11.5 * dpiY)));
    f.load(longScript(10));
    f.view->setBeatRailVisible(false);
    const QImage image = f.view->grab().toImage();
    // Dark pixels in the label's place: baseline half an inch down, from
    // 7.25 in across the paper.
    auto inkAt = [&](int page) {
        const double ox = f.view->pageOriginInViewport().x();
        const int top = int(page * (f.pageHeight() + f.gap()) + 0.5 * f.dpiY());
        int ink = 0;
        for (int y = top - 14; y <= top + 2; ++y) {
            for (int x = int(ox + 7.25 * f.dpiX()); x < int(ox + 7.75 * f.dpiX()); ++x)
                ink += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
        return ink;
    };
    QCOMPARE(inkAt(0), 0);
    QVERIFY(inkAt(1) > 10);
}

void TestScreenplayViewport::screenshotShowsPageStack()
{
    ViewFixture f(QSize(1100, 900));
    ScriptFixture script;
    script.heading(QStringLiteral("INT. LIGHTHOUSE - NIGHT"))
        .actionText(QStringLiteral("Rain hammers the glass. NORA (40s) climbs the last stairs."))
        .cue(QStringLiteral("NORA"))
        .parenthetical(QStringLiteral("(to herself)"))
        .block(Dialogue, QStringLiteral("Somebody has to keep the light on."))
        .transition(QStringLiteral("CUT TO:"));
    for (int i = 0; i < 12; ++i)
        script.heading(QStringLiteral("EXT. CLIFFS - DAY %1").arg(i)).action(8).cue(QStringLiteral("TOM")).dialogue(3);
    f.load(script);
    f.editor()->setPageNote(1, QStringLiteral("Tighten this page."), ScreenplayEditor::Pink);
    f.view->setZoomAnchoredToCursor(0.8);
    f.scrollBar->setValue(int(0.8 * (f.pageHeight() + f.gap()) * 0.55));

    const QImage image = f.view->grab().toImage();
    QVERIFY(image.save(QuillaneTest::artifactPath(QStringLiteral("page-view.png"))));

    // Grey behind the pages, white pages, a border line between them.
    QCOMPARE(image.pixelColor(3, 3), QColor(150, 150, 150));
    const int pageX = int(f.view->rulerPageLeft() + f.view->rulerPageWidth() * 0.9);
    const QPointF page1Top = f.view->documentToViewport(QPointF(0, f.band().height()));
    const int inPage1 = int(page1Top.y() - 0.8 * f.band().y() / 2.0);
    QCOMPARE(image.pixelColor(pageX, inPage1), QColor(Qt::white));
    const int inGap = int(page1Top.y() - 0.8 * (f.band().y() + f.gap() / 2.0));
    QCOMPARE(image.pixelColor(pageX, inGap), QColor(150, 150, 150));
    // Some dark text on page 1.
    int dark = 0;
    for (int y = int(page1Top.y()); y < int(page1Top.y()) + 200 && y < image.height(); ++y) {
        for (int x = int(f.view->rulerPageLeft()); x < int(f.view->rulerPageLeft() + f.view->rulerPageWidth()); ++x) {
            if (image.pixelColor(x, y).lightness() < 100)
                ++dark;
        }
    }
    QVERIFY(dark > 50);
}

// Outside the main window the review has no settings: with empty blocks
// it stops the output without asking; without them it lets it go on.
void TestScreenplayViewport::emptyBlockReviewNeedsTheMainWindow()
{
    ViewFixture f;
    bool boxShown = false;
    QTimer guard;
    guard.setInterval(0);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            boxShown = true;
            modal->close();
        }
    });
    guard.start();
    f.load(ScriptFixture().heading().action(1));
    QVERIFY(f.view->reviewEmptyBlocksBeforePrint());
    f.load(ScriptFixture().heading().actionText(QString()).action(1));
    QVERIFY(!f.view->reviewEmptyBlocksBeforePrint());
    QVERIFY(!boxShown);
}

QUILLANE_TEST_MAIN(TestScreenplayViewport)
#include "tst_screenplayviewport.moc"
