/*
 * Drives the main window's report entries from the outside and checks the windows that result.
 * QtTest runs init() before each test function and data row, which builds a new main window with a
 * four-scene script and three beats, and cleanup() afterwards, which destroys it. A test triggers
 * an entry through the menu helpers, picks up the report window, clicks in it, then compares the
 * caret, the scroll bar and the active window. Expected scroll values come from asking the
 * viewport for the same jump, so no pixel numbers are fixed here.
 */
#include "support/testmain.h"

#include "reportsmenu.h"
#include "../view/modalanswers.h"
#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/interactiveanalytics.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/sceneanalyticsdialog.h"
#include "analytics/wordusagedialog.h"
#include "app/mainwindow.h"
#include "beats/beatrail.h"
#include "model/screenplayeditor.h"
#include "support/scriptfixture.h"
#include "view/screenplayviewport.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

// View > Reports: the entries, the reports helper button, how each window
// is made and placed, and the jumps into the script the windows ask for.
namespace {

void settle()
{
    // Deferred deletions are sent explicitly because processEvents() alone does not deliver them
    // when called outside a running event loop. Without this line a window closed with
    // WA_DeleteOnClose would still exist when a test looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using ReportsMenu::reportsMenu;
using ReportsMenu::trigger;
using ReportsMenu::viewMenu;
using ReportsMenu::windowsOf;

// Left edge at a fraction of the usable screen width, vertically centred. With a usable area of
// 1920 x 1040 at (0, 0), a report 500 high and a fraction of 0.2, this gives (384, 270). The
// height is the widget's own, without the window frame.
QPoint expectedPlace(QWidget *report, double fraction)
{
    const QRect available = report->screen()->availableGeometry();
    return QPoint(available.left() + int(available.width() * fraction),
                  available.top() + (available.height() - report->height()) / 2);
}

} // namespace

class TestMainWindowReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportsSubmenu();
    void reportsButtonPopsTheSubmenu();
    void modelessWindows_data();
    void modelessWindows();
    void locationWindowsAreIndependent();
    void characterAnalyticsIsMadeOnceAndKept();
    void wordUsageReportIsModal();
    void sceneJumpCentresTheHeadingAndFocusesTheScript();
    void pageJumps();
    void speakerClickFocusesTheScriptAtTheCaret();

private:
    // Owned per test: made in init() and reset in cleanup(), so pointers taken from it must not
    // outlive one test function.
    std::unique_ptr<MainWindow> window;
};

void TestMainWindowReports::init()
{
    window = std::make_unique<MainWindow>();
    ScriptFixture script;
    // The jump tests rely on the length of this script: after a jump to scene 3 or to a speech in
    // scene 4 they require a scroll value above 0.
    for (int scene = 1; scene <= 4; ++scene) {
        script.heading(QStringLiteral("INT. ROOM %1 \u2014 DAY").arg(scene))
            .cue(QStringLiteral("BOB"))
            .dialogue(2)
            .action(45);
    }
    window->editor()->setScreenplayBlocks(script.blocks());
    window->viewport()->updateVerticalScrollRange(-1);
    BeatRail &rail = window->viewport()->beatRail();
    const double page = window->editor()->screenplayLayout().printableHeight();
    for (int id = 1; id <= 3; ++id) {
        BeatData beat;
        beat.id = id;
        beat.title = QStringLiteral("Beat %1").arg(id);
        // Puts one beat near the top of each of the first three pages: beat 1 at 10, beat 2 at
        // page + 10, beat 3 at 2 * page + 10. pageJumps() counts on beat number and page number
        // being equal.
        beat.manualTopY = (id - 1) * page + 10;
        beat.height = 100;
        // Beat 2 closes act 1, which leaves beat 3 as the first beat of act 2. The act analytics
        // part of pageJumps() depends on that.
        beat.endsAct = id == 2 ? 1 : 0;
        window->document()->beats()->append(beat);
    }
    // The beats were appended straight to the document's list, so the rail's timing data is
    // rebuilt once all of them are in.
    rail.rebuildBeatTimingData();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindowReports::cleanup()
{
    // The window is destroyed first; settle() then carries out deletions still queued, so that
    // none are left for the next test.
    window.reset();
    settle();
}

void TestMainWindowReports::reportsSubmenu()
{
    QCOMPARE(ModalAnswers::menuTexts(reportsMenu(*window)),
             (QStringList{"Character Analytics", "Location Analytics", "Act Analytics", "Beat Analytics", "-",
                          "Scene Navigator", "-", "Beat Timeline", "-", "Word Usage Report"}));
    const QStringList view = ModalAnswers::menuTexts(viewMenu(*window));
    const qsizetype at = view.indexOf(QStringLiteral("Reports"));
    // Guards the slice below, which starts two entries earlier. A missing entry gives -1 and fails
    // here instead of producing a confusing list.
    QVERIFY(at > 2);
    QCOMPARE(view.mid(at - 2, 5), (QStringList{"Lock Notes at Top of Page", "-", "Reports", "-", "Tutorial Prompts"}));
}

void TestMainWindowReports::reportsButtonPopsTheSubmenu()
{
    auto *reports = window->findChild<QPushButton *>(QStringLiteral("reportsButton"));
    QVERIFY(reports);
    QCOMPARE(reports->size(), QSize(22, 22));
    QCOMPARE(reports->iconSize(), QSize(15, 15));
    // On the ruler it stands 24 pixels right of the location button.
    window->moveHelperButtonsToRuler();
    auto *location = window->findChild<QPushButton *>(QStringLiteral("locationButton"));
    // pos() is relative to the parent, so the offset compared next only means something if both
    // buttons share one.
    QCOMPARE(reports->parentWidget(), location->parentWidget());
    QCOMPARE(reports->pos(), location->pos() + QPoint(24, 0));
    QMenu *menu = reportsMenu(*window);
    reports->click();
    QTRY_VERIFY(menu->isVisible());
    // Below the button, its left edge there unless the screen edge moves it.
    const QPoint corner = reports->mapToGlobal(QPoint(0, reports->height()));
    QCOMPARE(menu->pos().y(), corner.y());
    QVERIFY(menu->pos().x() == corner.x()
            || menu->geometry().right() == menu->screen()->availableGeometry().right());
    menu->close();
}

// Character Analytics and Word Usage Report have no row because they follow other rules: the first
// is kept after closing and the second is modal. Each has its own test.
void TestMainWindowReports::modelessWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::newRow("location") << QStringLiteral("Location Analytics") << QStringLiteral("Location Analytics");
    QTest::newRow("act") << QStringLiteral("Act Analytics") << QStringLiteral("Act Analytics");
    QTest::newRow("beat") << QStringLiteral("Beat Analytics") << QStringLiteral("Beat Analytics");
    QTest::newRow("scenes") << QStringLiteral("Scene Navigator") << QStringLiteral("Scene Navigator");
    QTest::newRow("timeline") << QStringLiteral("Beat Timeline") << QStringLiteral("Beat Timeline");
}

void TestMainWindowReports::modelessWindows()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    trigger(*window, entry);
    const QList<QDialog *> dialogs = windowsOf<QDialog>(*window);
    QCOMPARE(dialogs.size(), 1);
    // A QPointer becomes null when its object is destroyed, which is how the last check proves
    // that closing deleted the report.
    QPointer<QDialog> report = dialogs.first();
    QCOMPARE(report->windowTitle(), title);
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QVERIFY(report->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(report->pos(), expectedPlace(report, 0.2));
    report->close();
    settle();
    QVERIFY(!report);
}

void TestMainWindowReports::locationWindowsAreIndependent()
{
    for (int i = 0; i < 3; ++i)
        trigger(*window, QStringLiteral("Location Analytics"));
    QList<LocationAnalyticsDialog *> windows = windowsOf<LocationAnalyticsDialog>(*window);
    QCOMPARE(windows.size(), 3);
    QPointer<LocationAnalyticsDialog> middle = windows.at(1);
    // Closes the one in the middle, so the count of 2 at the end shows that the windows before and
    // after it were left alone.
    middle->close();
    settle();
    QVERIFY(!middle);
    QCOMPARE(windowsOf<LocationAnalyticsDialog>(*window).size(), 2);
}

void TestMainWindowReports::characterAnalyticsIsMadeOnceAndKept()
{
    QVERIFY(!window->characterAnalytics());
    trigger(*window, QStringLiteral("Character Analytics"));
    QPointer<InteractiveAnalytics> first = window->characterAnalytics();
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), window.get());
    QCOMPARE(first->windowTitle(), QStringLiteral("Character Analytics"));
    QCOMPARE(first->size(), QSize(600, 380));
    QVERIFY(first->isVisible());
    QVERIFY(!first->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(first->pos(), expectedPlace(first, 0.05));

    // Moves the selection away from "Overview", so that finding "Overview" after reopening proves
    // the choice was reset.
    first->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    first->close();
    settle();
    // Queued deletions have already run, so a pointer that is still set means closing only hid the
    // window.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    trigger(*window, QStringLiteral("Character Analytics"));
    QCOMPARE(window->characterAnalytics(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(first->findChild<QComboBox *>()->currentText(), QStringLiteral("Overview"));
    QCOMPARE(first->pos(), expectedPlace(first, 0.05));
}

void TestMainWindowReports::wordUsageReportIsModal()
{
    bool seen = false;
    // The answer must be registered before the trigger, since the modal dialog holds up the call
    // until it is closed. The flag stays false if the dialog never appears, is not modal or has
    // another title.
    ModalAnswers::when<WordUsageDialog>([&seen](WordUsageDialog *dialog) {
        seen = dialog->isModal() && dialog->windowTitle() == QLatin1String("Word Usage Report");
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Close"))->click();
    });
    trigger(*window, QStringLiteral("Word Usage Report"));
    QVERIFY(seen);
    QVERIFY(windowsOf<WordUsageDialog>(*window).isEmpty());
}

void TestMainWindowReports::sceneJumpCentresTheHeadingAndFocusesTheScript()
{
    trigger(*window, QStringLiteral("Scene Navigator"));
    SceneAnalyticsDialog *navigator = windowsOf<SceneAnalyticsDialog>(*window).first();
    // The report is made active first; otherwise the later check that the main window is active
    // could pass without the jump doing anything.
    navigator->activateWindow();
    QTRY_VERIFY(navigator->isActiveWindow());
    const QList<QPushButton *> cards = navigator->findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>();
    QCOMPARE(cards.size(), 4);
    ScreenplayEditor *editor = window->editor();
    QScrollBar *bar = window->findChild<QScrollBar *>();
    cards.at(2)->click();
    const int heading = editor->analyticsScenes().at(2).sceneBlockId;
    // cursorBlock() is an index into the block list while sceneBlockId is an id, so the block is
    // looked up before comparing.
    QCOMPARE(editor->screenplayBlocks().at(editor->cursorBlock()).blockId(), heading);
    QCOMPARE(editor->cursorPos(), 0);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    // Centring on the caret again must not move the bar, which shows that the jump had already
    // centred it.
    window->viewport()->scrollToDocumentYCentered(editor->cursorDocumentY());
    QCOMPARE(bar->value(), scrolled);
    // The activation waits for the next turn of the event loop.
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(window->viewport()->hasFocus());

    // A heading that is no longer there changes nothing.
    navigator->activateWindow();
    QTRY_VERIFY(navigator->isActiveWindow());
    const int caret = editor->cursorBlock();
    Q_EMIT navigator->sceneRequested(987654);
    // Gives a delayed activation time to happen before the checks that nothing changed.
    settle();
    QCOMPARE(editor->cursorBlock(), caret);
    QCOMPARE(bar->value(), scrolled);
    QVERIFY(navigator->isActiveWindow());
}

void TestMainWindowReports::pageJumps()
{
    QScrollBar *bar = window->findChild<QScrollBar *>();
    // Finds the scroll value of a page by really going there, then puts the bar back, so the click
    // under test has to make the move itself.
    auto expectedFor = [this, bar](int page) {
        const int before = bar->value();
        window->viewport()->goToPage(page);
        const int value = bar->value();
        bar->setValue(before);
        return value;
    };

    // From the beat timeline the script comes forward.
    trigger(*window, QStringLiteral("Beat Timeline"));
    BeatTimelineDialog *timeline = windowsOf<BeatTimelineDialog>(*window).first();
    timeline->activateWindow();
    QTRY_VERIFY(timeline->isActiveWindow());
    const int page3 = expectedFor(3);
    // Index 2 is the third beat, which init() placed on page 3.
    timeline->findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>().at(2)->click();
    QCOMPARE(bar->value(), page3);
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(window->viewport()->hasFocus());

    // From beat analytics the page scrolls and the report keeps the focus.
    trigger(*window, QStringLiteral("Beat Analytics"));
    BeatAnalyticsDialog *beats = windowsOf<BeatAnalyticsDialog>(*window).first();
    beats->activateWindow();
    QTRY_VERIFY(beats->isActiveWindow());
    const int page2 = expectedFor(2);
    beats->findChild<QScrollArea *>()->widget()->findChildren<QPushButton *>().at(1)->click();
    QCOMPARE(bar->value(), page2);
    settle();
    QVERIFY(beats->isActiveWindow());

    // So from act analytics too.
    trigger(*window, QStringLiteral("Act Analytics"));
    ActAnalyticsDialog *acts = windowsOf<ActAnalyticsDialog>(*window).first();
    acts->findChild<QComboBox *>()->setCurrentText(QStringLiteral("Act 2"));
    settle();
    // Starts from the top, away from the page 3 position the click is expected to reach.
    bar->setValue(0);
    const int page3Again = expectedFor(3);
    QList<QScrollArea *> lists = acts->findChildren<QScrollArea *>();
    lists.at(1)->widget()->findChildren<QPushButton *>().first()->click();
    QCOMPARE(bar->value(), page3Again);
}

void TestMainWindowReports::speakerClickFocusesTheScriptAtTheCaret()
{
    trigger(*window, QStringLiteral("Character Analytics"));
    InteractiveAnalytics *characters = window->characterAnalytics();
    characters->findChild<QComboBox *>()->setCurrentText(QStringLiteral("BOB"));
    settle();
    QListWidget *locations = characters->findChildren<QListWidget *>().first();
    // Emits the list's signal directly instead of simulating a mouse click. Rows count from 0, so
    // item 3 is the fourth location.
    emit locations->itemClicked(locations->item(3)); // ROOM 4
    settle();
    characters->activateWindow();
    QTRY_VERIFY(characters->isActiveWindow());
    QPushButton *speaker = nullptr;
    for (QPushButton *candidate : characters->findChildren<QPushButton *>()) {
        if (candidate->text() == QLatin1String("BOB"))
            speaker = candidate;
    }
    QVERIFY(speaker);
    speaker->click();
    ScreenplayEditor *editor = window->editor();
    // The caret has to land in the speech itself, not on the character cue above it.
    QCOMPARE(editor->screenplayBlocks().at(editor->cursorBlock()).type(), Dialogue);
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(window->viewport()->hasFocus());
    QScrollBar *bar = window->findChild<QScrollBar *>();
    const int centred = bar->value();
    QVERIFY(centred > 0);
    window->viewport()->scrollToDocumentYCentered(editor->cursorDocumentY());
    QCOMPARE(bar->value(), centred);
}

// The test class is declared in a .cpp file with Q_OBJECT, so its generated .moc file has to be
// included after it.
QUILLANE_TEST_MAIN(TestMainWindowReports)
#include "tst_mainwindowreports.moc"
