/*
 * Drives a complete MainWindow through making beats, then checks the document's beat list, the
 * rail's timing data, the board's layout and the saved project. Making a beat opens a modal
 * editor, so a test first queues the answer with answerBeatEditor and only then sends the request,
 * which returns once the editor has closed. The beats are read straight from the window's document
 * through beatsOf. Settings and the temporary folder are renewed before each test, so a stored
 * rail visibility does not reach the next one.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "beats/beatboard.h"
#include "beats/beateditor.h"
#include "beats/beatrail.h"
#include "beats/beatrailsettingsdialog.h"
#include "model/screenplayeditor.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// Finds the entry by its visible text, ampersand of the menu title included, so a renamed label
// breaks the lookup. The result is null when the menu bar has no View menu.
QAction *viewAction(MainWindow &window, const QString &text)
{
    for (QAction *menu : window.findChild<QMenuBar *>()->actions()) {
        if (menu->text() == QStringLiteral("&View"))
            return ModalAnswers::findAction(menu->menu(), {text});
    }
    return nullptr;
}

// Answers the next beat editor: commits it with that title (and Setup
// checked when asked), or rejects it for an empty title.
void answerBeatEditor(const QString &title, bool setup = false, QWidget **parent = nullptr)
{
    // The handler runs after this function has returned, so title and setup are captured by value.
    // Only the parent pointer itself is copied, and the variable it points to must live until the
    // editor has been answered.
    ModalAnswers::when<BeatEditor>([=](BeatEditor *editor) {
        if (parent)
            *parent = editor->parentWidget();
        if (title.isEmpty()) {
            editor->reject();
            return;
        }
        editor->findChild<QLineEdit *>(QStringLiteral("beatTitle"))->setText(title);
        if (setup)
            editor->findChild<QCheckBox *>(QStringLiteral("setupCheck"))->setChecked(true);
        editor->accept();
    });
}

// Gives the document's own list, not a copy: appending here changes the project without passing
// through the editor. Making another beat can move the elements, so the tests copy a BeatData
// before reading it.
QList<BeatData> &beatsOf(MainWindow &window)
{
    return *window.document()->beats();
}

} // namespace

// Qt Test runs the private slots in order of declaration, calls init() before each test and each
// data row, and takes the rows from the slot with the _data suffix.
class TestMainWindowBeats : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createBeatHandsOutIds();
    void createdBeatIsSavedAndReopened();
    void railDoubleClickCreatesBeat();
    void railBeatIsTimedAndFiledInItsAct_data();
    void railBeatIsTimedAndFiledInItsAct();
    void viewMenuAndHelperButton();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindowBeats::init()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // Needs the temporary folder made just above, and keeps recovery files out of the user's real
    // folder.
    ApplicationSettings().setRecoveryFolder(m_dir->filePath(QStringLiteral("recovery")));
}

void TestMainWindowBeats::createBeatHandsOutIds()
{
    MainWindow window;
    ScreenplayViewport *view = window.viewport();
    QVERIFY(!window.editor()->hasUnsavedChanges());

    // Cancelled: nothing made, no id used.
    QWidget *parent = nullptr;
    answerBeatEditor(QString(), false, &parent);
    view->requestCreateBeat(300.0, true);
    // The request goes to the viewport, yet the editor must belong to the main window.
    QCOMPARE(parent, &window);
    QVERIFY(beatsOf(window).isEmpty());
    QVERIFY(!window.editor()->hasUnsavedChanges());

    answerBeatEditor(QStringLiteral("On the rail"), true);
    view->requestCreateBeat(300.0, true);
    answerBeatEditor(QStringLiteral("On the board"));
    view->requestCreateBeat(700.0, false);

    QCOMPARE(beatsOf(window).size(), 2);
    const BeatData rail = beatsOf(window).at(0);
    // The id is 1 although the editor was opened once before: an id is taken only when the editor
    // is accepted.
    QCOMPARE(rail.id, 1);
    QCOMPARE(rail.title, QStringLiteral("On the rail"));
    QVERIFY(rail.assigned);
    QCOMPARE(rail.manualTopY, 300.0);
    QCOMPARE(rail.height, 120);
    QCOMPARE(rail.color, QColor(Qt::white));
    const BeatData board = beatsOf(window).at(1);
    QCOMPARE(board.id, 2);
    QVERIFY(!board.assigned);
    // The request carried 700.0, but a beat off the rail keeps no position and stores -1.0
    // instead.
    QCOMPARE(board.manualTopY, -1.0);
    QVERIFY(window.editor()->hasUnsavedChanges());

    BeatRail &beatRail = view->beatRail();
    // The beat on the rail is timed at once; a setup made here has no
    // payoff to choose and so carries the warning.
    QCOMPARE(beatRail.timingData().size(), 1);
    QCOMPARE(beatRail.timingData().first().beatId, 1);
    QVERIFY(rail.isSetup);
    QCOMPARE(rail.payoffBeatId, -1);
    QVERIFY(beatRail.beatHasWarning(1));
}

void TestMainWindowBeats::createdBeatIsSavedAndReopened()
{
    const QString path = m_dir->filePath(QStringLiteral("beats.qlne"));
    {
        // The inner scope destroys the first window before the second one opens, so what is
        // checked below can only come from the file.
        MainWindow window;
        answerBeatEditor(QStringLiteral("Midpoint | twist"));
        window.viewport()->requestCreateBeat(1234.5, true);
        QVERIFY(window.editor()->saveProjectAs(path));
        QVERIFY(!window.editor()->hasUnsavedChanges());
    }
    MainWindow window;
    QVERIFY(window.openProjectFromPath(path));
    QCOMPARE(beatsOf(window).size(), 1);
    const BeatData beat = beatsOf(window).first();
    QCOMPARE(beat.id, 1);
    QCOMPARE(beat.title, QStringLiteral("Midpoint | twist"));
    QCOMPARE(beat.manualTopY, 1234.5);
    QCOMPARE(beat.height, 120);
    QVERIFY(beat.assigned);
    QCOMPARE(beat.color, QColor(Qt::white));
    // Opening rebuilds the timing, and the id counter goes on past the beat.
    QCOMPARE(window.viewport()->beatRail().timingData().size(), 1);
    answerBeatEditor(QStringLiteral("Next"));
    window.viewport()->requestCreateBeat(10.0, true);
    // Above the first beat on the rail, so first on the board.
    QCOMPARE(beatsOf(window).first().title, QStringLiteral("Next"));
    QCOMPARE(beatsOf(window).first().id, 2);
}

// The writer's road: the rail shown, a double click on its empty part, the
// editor committed, the card on the rail.
void TestMainWindowBeats::railDoubleClickCreatesBeat()
{
    MainWindow window;
    window.resize(1500, 1000);
    window.show();
    // Waits until the window is really on screen, so that the page and rail rectangles asked for
    // below come from a finished layout.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScreenplayViewport *view = window.viewport();
    // The action is a toggle, so triggering it while the rail is showing would hide it.
    if (!view->isBeatRailVisible())
        viewAction(window, QStringLiteral("Beat Rail"))->trigger();
    QVERIFY(view->isBeatRailVisible());
    const QRectF rail = view->beatRailViewportRectForPage(0);
    QVERIFY(rail.right() <= view->width());
    const QPoint point(int(rail.x() + 0.5 * rail.width()), int(rail.y() + 200));
    // Worked out before the double click, while the scroll position is still the one the click
    // will use.
    const double documentY = view->viewportToDocument(point).y();
    answerBeatEditor(QStringLiteral("Opening Image"));
    ModalAnswers::doubleClick(view, point);
    QCOMPARE(beatsOf(window).size(), 1);
    QVERIFY(std::abs(beatsOf(window).first().manualTopY - documentY) < 1.0);
    QVERIFY(beatsOf(window).first().assigned);
    QVERIFY(window.editor()->hasUnsavedChanges());
}

// Twelve beats in three acts; a beat made on the rail among them is timed
// at once, counted by every report, and stands on the board in its act with
// every card in rail order.
void TestMainWindowBeats::railBeatIsTimedAndFiledInItsAct_data()
{
    // The seeded tops are 10, 370, 730, 1090 and so on to 3970. A top of 1000 lies between 730 and
    // 1090 and takes index 3, still in act one; 2500 lies between 2170 and 2530 and takes index 7,
    // in act two; 5000 lies past 3970 and takes index 12.
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("act");
    QTest::newRow("top of the script") << 0.0 << 0 << 1;
    QTest::newRow("page two, act one") << 1000.0 << 3 << 1;
    QTest::newRow("middle of act two") << 2500.0 << 7 << 2;
    QTest::newRow("after the last beat") << 5000.0 << 12 << 3;
}

void TestMainWindowBeats::railBeatIsTimedAndFiledInItsAct()
{
    QFETCH(double, top);
    QFETCH(int, place);
    QFETCH(int, act);
    MainWindow window;
    for (int i = 0; i < 12; ++i) {
        BeatData beat;
        beat.id = 100 + i;
        beat.title = QStringLiteral("Beat %1").arg(i + 1);
        beat.manualTopY = 10.0 + i * 360.0;
        beat.height = 300;
        // The fourth beat closes act one and the eighth closes act two, so indexes 0 to 3, 4 to 7
        // and 8 to 11 form the three acts.
        beat.endsAct = i == 3 ? 1 : i == 7 ? 2 : 0;
        beatsOf(window).append(beat);
    }
    BeatRail &rail = window.viewport()->beatRail();
    // The beats were appended directly to the list, so the rail has to be told to time them before
    // a new one is added.
    rail.rebuildBeatTimingData();

    answerBeatEditor(QStringLiteral("New beat"));
    window.viewport()->requestCreateBeat(top, true);
    QCOMPARE(beatsOf(window).size(), 13);
    const BeatData made = beatsOf(window).at(place);
    QCOMPARE(made.title, QStringLiteral("New beat"));
    QCOMPARE(rail.timingData().size(), 13);
    QVERIFY(!rail.beatTimeText(made.id).isEmpty());
    const QString report = rail.buildBeatAnalyticsReport();
    // The newline closes the number, so that 130 would not pass for 13.
    QVERIFY(report.contains(QStringLiteral("Total Beats: 13\n")));
    QCOMPARE(report.count(QStringLiteral("Estimated Length\n")), 13);
    QVERIFY(rail.buildTimelineReport().contains(QStringLiteral("Total Beats: 13\n")));

    auto *board = window.findChild<BeatBoard *>();
    const BeatBoardLayout layout = board->calculateBoardLayout();
    QCOMPARE(layout.beatAct.value(made.id), act);
    // Id 111 is the last seeded beat, which must stay in act three wherever the new one went in.
    QCOMPARE(layout.beatAct.value(111), 3);
    for (int i = 0; i < 13; ++i)
        QVERIFY2(board->railOrderMatchesBoard(i), qPrintable(QString::number(i)));
}

void TestMainWindowBeats::viewMenuAndHelperButton()
{
    MainWindow window;
    ScreenplayViewport *view = window.viewport();
    QAction *railAction = viewAction(window, QStringLiteral("Beat Rail"));
    // Read from the window instead of assumed, so the test holds whichever way the rail starts.
    const bool shown = view->isBeatRailVisible();
    QCOMPARE(railAction->isChecked(), shown);

    // The helper button is the View entry, check mark included.
    window.findChild<QPushButton *>(QStringLiteral("beatRailButton"))->click();
    QCOMPARE(view->isBeatRailVisible(), !shown);
    QCOMPARE(railAction->isChecked(), !shown);
    // A fresh ApplicationSettings object shows that the choice was stored and not just held by the
    // window.
    QCOMPARE(ApplicationSettings().beatRailVisible(), !shown);
    railAction->trigger();
    QCOMPARE(view->isBeatRailVisible(), shown);
    QCOMPARE(ApplicationSettings().beatRailVisible(), shown);

    QWidget *parent = nullptr;
    // Capturing by reference works here because the trigger below runs the dialog before this
    // function ends.
    ModalAnswers::when<BeatRailSettingsDialog>([&](BeatRailSettingsDialog *dialog) {
        parent = dialog->parentWidget();
        dialog->close();
    });
    viewAction(window, QStringLiteral("Beat Rail Settings..."))->trigger();
    // Unlike the beat editor, this dialog belongs to the viewport.
    QCOMPARE(parent, view);
}

QUILLANE_TEST_MAIN(TestMainWindowBeats)
#include "tst_mainwindowbeats.moc"
