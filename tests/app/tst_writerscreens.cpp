/*
 * Runs in two roles that an environment variable tells apart. Without the variable, screensUnderX
 * starts this same program on a virtual X display and names the cases to run, while the other
 * cases skip themselves; with it, those cases do the work. Each builds a fresh main window on
 * cleared settings, drives it by keys, menu actions or direct calls, and saves parts of the screen
 * as pictures. Answers to modal dialogs are arranged before the call that opens them, because that
 * call returns only after the dialog has closed. The parent then searches the child's output for a
 * pass line per case.
 */
#include "support/testmain.h"
#include "support/virtualx.h"

#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "editing/modalanswer.h"
#include "files/exportoptionsdialog.h"
#include "files/filedialogs.h"
#include "files/recoverysettingsdialog.h"
#include "model/screenplayeditor.h"
#include "view/keyboardhelper.h"
#include "view/modalanswers.h"
#include "view/palettebutton.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QToolTip>

#include <memory>

// What a writer sees of the panels, fields and dialogs, photographed on a
// real X display: the test runs itself again under xvfb-run, where each
// child case shows the real window, photographs the screen into the build
// tree's test artifacts and checks what the picture is about.
class TestWriterScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The case that does work in an ordinary run; it needs xvfb-run and fails without it.
    void screensUnderX();

    // Run only as children of screensUnderX, on the virtual X display.
    void keyboardHelper();
    void zoomField();
    void paletteLongNames();
    void watermarkLines();
    void recoverySettings();
    void newAndImportShowPageTop();
};

namespace {

// Only the presence of this variable counts; the value given to it is not read.
const char *childVariable = "QUILLANE_XVFB_CHILD";

bool onX()
{
    return qEnvironmentVariableIsSet(childVariable);
}

// These names are used twice: as arguments that tell the child which slots to run, and as the text
// sought in its pass lines. They must match the slot names exactly, and a case left out here is
// not run on the virtual display.
const QStringList &childCases()
{
    static const QStringList cases = {
        QStringLiteral("keyboardHelper"),   QStringLiteral("zoomField"),
        QStringLiteral("paletteLongNames"), QStringLiteral("watermarkLines"),
        QStringLiteral("recoverySettings"), QStringLiteral("newAndImportShowPageTop")};
    return cases;
}

// Lets the window system paint, then photographs a screen rectangle (in
// global coordinates) the way X shows it.
bool photograph(const QRect &area, const QString &name)
{
    // The wait runs the event loop, so pending paint events are handled before the picture is
    // taken.
    QTest::qWait(300);
    // Window id 0 means the whole screen, so tool tips and other top-level windows in the area are
    // in the picture too, which a grab of one widget would miss.
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                      area.height());
    const QString file = QuillaneTest::artifactPath(name);
    const bool saved = shot.save(file);
    qInfo("screenshot: %s", qPrintable(file));
    return saved;
}

// The widget's rectangle in screen coordinates, grown by the margin on each side: a 100 by 20
// widget with margin 6 gives 112 by 32.
QRect globalRect(const QWidget *widget, int margin = 0)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(-margin, -margin, margin, margin);
}

// Searches the menus in the order of the menu bar and returns the first match, or null when no
// menu holds the text. Bar entries without a menu are passed over.
QAction *menuAction(MainWindow &window, const QString &text)
{
    for (QAction *top : window.findChild<QMenuBar *>()->actions()) {
        if (!top->menu())
            continue;
        if (QAction *action = ModalAnswers::findAction(top->menu(), {text}))
            return action;
    }
    return nullptr;
}

std::unique_ptr<MainWindow> shownWindow()
{
    // Cleared before the window is built, so that nothing an earlier case or run stored shapes its
    // start.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    auto window = std::make_unique<MainWindow>();
    window->show();
    // A window that is not exposed in time only leaves a warning in the log; the case goes on and
    // its own checks decide.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    // Focus checks need an active window: QApplication::focusWidget() is null while no window of
    // the program is active.
    window->activateWindow();
    QTest::qWaitForWindowActive(window.get());
    return window;
}

ScreenplayBlock block(int id, ScreenplayBlockType type, const QString &text)
{
    return ScreenplayBlock(id, type, text);
}

// Puts the pointer on the widget and shows the tool tip a resting mouse
// shows there (a tip stays up only while the pointer is over its widget).
void restMouseOn(QWidget *widget)
{
    const QPoint local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
    QTest::qWait(50);
    // The event is sent by hand, so the tip does not depend on Qt's own hover delay. The widget
    // gets the point in its own coordinates and in those of the screen.
    QHelpEvent help(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &help);
    QTest::qWait(500);
}

// The area widened to take in a tool tip that is showing.
QRect withToolTip(QRect area)
{
    // Qt shows tool tips in a private class, so the tip can be found only by its class name among
    // the top-level windows. With no tip visible the area comes back unchanged.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            area = area.united(globalRect(top, 4));
    }
    return area;
}

} // namespace

// Starts this program again with the child variable set and the case names as arguments, waits for
// it, and passes only if each named case passed there.
void TestWriterScreens::screensUnderX()
{
    // Keeps a child that is run without case names from starting another child.
    if (onX())
        QSKIP("the child runs only the cases it is given");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    // One stream for both channels keeps the messages together for the log and the search below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY2(VirtualX::start(child, QStringList{QCoreApplication::applicationFilePath()} + childCases(),
                             QStringLiteral("1400x1000x24"), env),
             "xvfb-run comes with the install step");
    // The three minutes cover all child cases together, not each one.
    const bool finished = child.waitForFinished(180000);
    // Killing a child that is over its time lets the output so far be read and logged before the
    // check on finished fails.
    if (!finished)
        child.kill();
    const QString output = QString::fromUtf8(child.readAll());
    if (!finished || child.exitCode() != 0)
        qWarning("%s", qPrintable(output)); // the whole log: a failure message is cut short
    QVERIFY(finished);
    QCOMPARE(child.exitCode(), 0);
    // The exit code alone is not enough, since a skipped case does not make it non-zero. A case
    // that ran to its end leaves a line such as "PASS   : TestWriterScreens::zoomField()".
    for (const QString &name : childCases())
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestWriterScreens::%1()").arg(name)), qPrintable(output));
}

void TestWriterScreens::keyboardHelper()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    // The palette below the helper, as a writer may keep them.
    menuAction(*window, QStringLiteral("Smart Palette"))->trigger();
    auto *palette = window->findChild<ShortcutPalette *>();
    QVERIFY(palette && palette->isVisible());
    // The palette starts at y 420 and the helper goes to y 70, at the same x, so one stands above
    // the other.
    palette->setGeometry(20, 420, 250, 420);
    menuAction(*window, QStringLiteral("Keyboard Helper"))->trigger();
    auto *helper = window->findChild<KeyboardHelper *>();
    QVERIFY(helper && helper->isVisible());
    helper->move(20, 70);
    helper->raise();
    // The picture takes the rectangle around both panels and 10 pixels more on each side.
    QVERIFY(photograph(globalRect(helper, 0).united(globalRect(palette)).adjusted(-10, -10, 10, 10),
                       QStringLiteral("x-keyboard-helper.png")));
}

void TestWriterScreens::zoomField()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("zoomField"));
    QVERIFY(field);
    // Reaches 150 pixels further left than the field with its margin. It is worked out once, so
    // both pictures show the same part of the screen.
    const QRect strip = globalRect(field, 6).adjusted(-150, 0, 0, 0);
    QVERIFY(photograph(strip, QStringLiteral("x-zoom-field.png")));

    // A writer types a zoom, presses Enter and goes on writing.
    field->setFocus(Qt::MouseFocusReason);
    // With the old text selected, the typed digits replace it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("150"));
    QTest::keyClick(field, Qt::Key_Return);
    // A bare 150 is read as percent, giving the factor 1.5; the field then adds the sign itself,
    // and Enter hands the focus back to the page.
    QCOMPARE(window->viewport()->zoom(), 1.5);
    QCOMPARE(field->text(), QStringLiteral("150%"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->viewport()));
    QVERIFY(photograph(strip, QStringLiteral("x-zoom-field-150.png")));
}

void TestWriterScreens::paletteLongNames()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    const QString longName = QStringLiteral("DETECTIVE INSPECTOR MARGARET WHITFIELD");
    const QString longPlace = QStringLiteral("ABANDONED LIGHTHOUSE KEEPER'S COTTAGE");
    // The names go into the document first, so that the palette can offer them once the cursor
    // reaches a fitting block.
    window->document()->addCharacter(longName);
    window->document()->addCharacter(QStringLiteral("MARA"));
    window->document()->addSceneLocation(longPlace);
    window->editor()->setScreenplayBlocks(
        {block(1, ScreenplayBlockType::SceneHeading, QStringLiteral("INT. ") + longPlace + QStringLiteral(" - NIGHT")),
         block(2, ScreenplayBlockType::Action, QStringLiteral("Rain against the glass.")),
         block(3, ScreenplayBlockType::Character, QString())});
    menuAction(*window, QStringLiteral("Smart Palette"))->trigger();
    auto *palette = window->findChild<ShortcutPalette *>();
    QVERIFY(palette && palette->isVisible());
    palette->setGeometry(20, 60, 240, 560);

    // Block 0 is the scene heading; the empty character block, index 2, comes later to bring up
    // the name buttons.
    window->editor()->setCursorPosition(0, 3);
    QTest::qWait(50);
    QVERIFY(photograph(globalRect(palette, 6), QStringLiteral("x-palette-scene.png")));

    window->editor()->setCursorPosition(2, 0);
    QTest::qWait(50);
    PaletteButton *nameButton = nullptr;
    // Looked up after the cursor has moved, as the buttons wanted are those for the character
    // block. The button's text stays the full name even when it is painted shortened, so it can be
    // compared with longName.
    for (QWidget *widget : palette->dynamicWidgets()) {
        if (auto *button = qobject_cast<PaletteButton *>(widget); button && button->text() == longName)
            nameButton = button;
    }
    // The name has to be cut short at this palette width, otherwise the tool tip check would show
    // nothing about long names.
    QVERIFY(nameButton && nameButton->isTextElided());
    restMouseOn(nameButton);
    QCOMPARE(QToolTip::text(), longName);
    QVERIFY(photograph(withToolTip(globalRect(palette, 6)), QStringLiteral("x-palette-names.png")));
}

void TestWriterScreens::watermarkLines()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    window->editor()->setScreenplayBlocks(
        {block(1, ScreenplayBlockType::SceneHeading, QStringLiteral("INT. LIGHTHOUSE - NIGHT")),
         block(2, ScreenplayBlockType::Action, QStringLiteral("The lamp turns."))});
    const QString pdf = QuillaneTest::artifactPath(QStringLiteral("x-watermark.pdf"));
    // A PDF left by an earlier run would satisfy the check that the export wrote one.
    QFile::remove(pdf);
    FileDialogs::setSaveFileFunction(
        [pdf](QWidget *, const QString &, const QString &, const QString &, const QString &) { return pdf; });
    QString typed;
    // Registered before the export is started and run while the dialog is open; it types the
    // watermark and then accepts the dialog.
    ModalAnswers::when<ExportOptionsDialog>([&typed](ExportOptionsDialog *dialog) {
        QTest::qWaitForWindowExposed(dialog);
        dialog->watermarkCheckBox()->setChecked(true);
        QPlainTextEdit *box = dialog->watermarkTextEdit();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("CONFIDENTIAL"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("COPY FOR ARDEN VALE"));
        // The break for a third line is refused, and the dialog says why.
        QTest::keyClick(box, Qt::Key_Return);
        typed = box->toPlainText();
        photograph(globalRect(dialog, 4), QStringLiteral("x-watermark-dialog.png"));
        // Arranged before accept, because from then on control is back in the export and this
        // handler can set up nothing more.
        ModalAnswer::answerBox(QStringLiteral("Close"));
        dialog->accept();
    });
    window->exportPdfWithChecks();
    // The replaced function is shared by the whole program. It is reset before the checks, since a
    // failing check leaves the case at once.
    FileDialogs::resetToDefaults();
    // One line break only: the second Return added nothing.
    QCOMPARE(typed, QStringLiteral("CONFIDENTIAL\nCOPY FOR ARDEN VALE"));
    QVERIFY(QFile::exists(pdf));
    // The first page as the PDF reader draws it.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY(!pdftoppm.isEmpty());
    const QString stem = QuillaneTest::artifactPath(QStringLiteral("x-watermark-page"));
    // With -singlefile the tool writes one page and adds no page number, so the picture's name is
    // the stem plus ".png". A result other than 0 also covers a tool that could not be started.
    QCOMPARE(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-singlefile"), pdf, stem}),
             0);
    qInfo("screenshot: %s.png", qPrintable(stem));
}

void TestWriterScreens::recoverySettings()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    const QString folder = QStringLiteral("/home/writer/Documents/Screenplays/The Lighthouse Keeper/Drafts/"
                                          "Second Act Rewrite/Recovery Snapshots");
    // Stored before the dialog is opened, so that the dialog finds this folder when it fills its
    // field.
    ApplicationSettings().setRecoveryFolder(folder);
    QString shown;
    QString tip;
    // The handler only records what it sees. The checks stand after the dialog has closed, because
    // a failing check in here would leave the handler but not the case.
    ModalAnswers::when<RecoverySettingsDialog>([&](RecoverySettingsDialog *dialog) {
        QTest::qWaitForWindowExposed(dialog);
        photograph(globalRect(dialog, 4), QStringLiteral("x-recovery-settings.png"));
        auto *field = dialog->findChild<QLineEdit *>();
        shown = field->text();
        restMouseOn(field);
        tip = QToolTip::text();
        photograph(withToolTip(globalRect(dialog, 4)), QStringLiteral("x-recovery-settings-tip.png"));
        dialog->reject();
    });
    window->showRecoverySettings();
    // U+2026 is the ellipsis: the field shows a shortened path, while the tip holds the whole one.
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QCOMPARE(tip, folder);
}

void TestWriterScreens::newAndImportShowPageTop()
{
    if (!onX())
        QSKIP("runs on the virtual X display of screensUnderX");
    auto window = shownWindow();
    ScreenplayViewport *view = window->viewport();
    // "i" on an empty heading writes "INT. ".
    QTest::keyClicks(view, QStringLiteral("iLIGHTHOUSE - NIGHT"));
    auto *scrollBar = window->findChild<QScrollBar *>();
    QVERIFY(scrollBar);
    // Starting from the far end gives the later check for 0 a meaning, as a view that was already
    // at the top would pass it without moving.
    scrollBar->setValue(scrollBar->maximum());

    // The typed heading is unsaved, so starting a new project asks what to do with it.
    ModalAnswer::answerBox(QStringLiteral("Discard"));
    window->startNewProject();
    QCOMPARE(scrollBar->value(), 0);
    QTest::keyClicks(view, QStringLiteral("iNEW SCENE - DAY"));
    // Only the upper half of the view is photographed, which is where the top of the page must be.
    QVERIFY(photograph(globalRect(view).adjusted(0, 0, 0, -view->height() / 2), QStringLiteral("x-new-project.png")));

    scrollBar->setValue(scrollBar->maximum());
    const QString fdx = QuillaneTest::sharedDataPath(QStringLiteral("fdx/Brick-and-Steel.fdx"));
    FileDialogs::setOpenFileFunction(
        [fdx](QWidget *, const QString &, const QString &, const QString &) { return fdx; });
    ModalAnswer::answerBox(QStringLiteral("Discard"));
    window->importScreenplay();
    FileDialogs::resetToDefaults();
    // The project held one typed heading before, so more than three blocks can only come from the
    // imported file.
    QVERIFY(window->editor()->screenplayBlocks().size() > 3);
    QCOMPARE(scrollBar->value(), 0);
    QVERIFY(photograph(globalRect(view).adjusted(0, 0, 0, -view->height() / 2), QStringLiteral("x-import.png")));
}

QUILLANE_TEST_MAIN(TestWriterScreens)
#include "tst_writerscreens.moc"
