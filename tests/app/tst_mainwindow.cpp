/*
 * Tests the main window as a user meets it: menus, shortcuts, stored settings, zoom, files,
 * export, recovery, search and text style. A test usually writes settings first, builds a window
 * that reads them, acts through a menu entry, key, button or window method, and then compares
 * widgets, editor and store. File choosers are mostly replaced by functions that return a path,
 * while modal windows are answered by zero timers started before the blocking call. Store, file
 * functions and clock are shared by the whole process, so init() and cleanup() reset them around
 * each test.
 */
#include "support/testmain.h"

#include "files/titlepagedialog.h"

#include "model/applicationsettings.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "editing/modalanswer.h"
#include "files/elidedlineedit.h"
#include "files/filedialogs.h"
#include "files/recoverysettingsdialog.h"
#include "model/clock.h"
#include "model/screenplayeditor.h"
#include "view/horizontalruler.h"
#include "view/keyboardhelper.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace {

// A menu as its entries read: texts, "-" for separators, "name >" for submenus.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Separators are tested first, since they are actions too and would otherwise be listed by
        // their text.
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << action->text() + QStringLiteral(" >");
        else
            texts << action->text();
    }
    return texts;
}

// The title is compared with its mnemonic, as in "&File"; without the ampersand nothing matches
// and the result is null.
QMenu *topMenu(MainWindow &window, const QString &title)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// A missing menu and a missing entry both give null, so callers that need a clear failure check
// the pointer before using it.
QAction *menuAction(MainWindow &window, const QString &menuTitle, const QString &text)
{
    QMenu *menu = topMenu(window, menuTitle);
    return menu ? ModalAnswer::findAction(menu, text) : nullptr;
}

// Tests compare these lists before and after an action. Taking the list from the editor, rather
// than repeating the typed string, keeps them independent of any change the editor makes while
// text is typed.
QStringList blockTexts(const ScreenplayEditor *editor)
{
    QStringList texts;
    for (const ScreenplayBlock &block : editor->screenplayBlocks())
        texts << block.text();
    return texts;
}

// The key events are sent straight to the page widget, so this works on a window that has not been
// shown or has no focus.
void typeInto(MainWindow &window, const QString &text)
{
    QTest::keyClicks(window.viewport(), text);
}

// The ruler has no meta object of its own, so it is found by name.
HorizontalRuler *ruler(MainWindow &window)
{
    // Null both when no widget has the name and when the one that has it is of another type.
    return dynamic_cast<HorizontalRuler *>(window.findChild<QWidget *>(QStringLiteral("ruler")));
}

// Answers every modal window that opens until `answer` says it is done,
// keeping the titles in the order they came.
void answerModals(std::function<bool(QWidget *)> answer, QStringList *titles, int attempts = 400)
{
    // Returns at once; the timer fires later, inside the event loop of the modal window that the
    // caller opens next. The lambda copies the answer function but only the pointer to the titles,
    // so that list must outlive the last attempt.
    QTimer::singleShot(0, [=]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // Waiting for a window and answering one draw on the same count of attempts, which
            // ends the chain of timers if no window comes or no answer says it is done.
            if (attempts > 0)
                answerModals(answer, titles, attempts - 1);
            return;
        }
        titles->append(modal->windowTitle());
        // The next look is queued after the answer has run, so it finds the window that follows,
        // or the same one again if the answer left it open.
        if (!answer(modal) && attempts > 0)
            answerModals(answer, titles, attempts - 1);
    });
}

void clickBoxButton(QWidget *modal, const QString &text)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        for (QAbstractButton *button : box->buttons()) {
            // The button's text is returned by value, so the mnemonic is removed from a copy and
            // the button keeps its own.
            if (button->text().remove(QLatin1Char('&')) == text) {
                button->click();
                return;
            }
        }
    }
    // Also reached by a message box without the wanted button. Rejecting it lets the blocked
    // caller go on, so the test fails on its checks instead of hanging.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
}

// Shows the window, waits until it is active and gives the page the focus;
// null when the window never became active.
ScreenplayViewport *showWithPageFocus(MainWindow &window)
{
    window.show();
    window.activateWindow();
    // Activation is up to the window system and arrives some time after the request. Shortcuts and
    // focus depend on it, so nothing is sent to the page before.
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    window.viewport()->setFocus();
    return window.viewport();
}

QStringList qlneFilesUnder(const QString &folder)
{
    QStringList files;
    // Searches subfolders as well, so callers need not know how the snapshots are arranged below
    // the recovery folder.
    QDirIterator it(folder, {QStringLiteral("*.qlne")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

// The test framework calls init() before and cleanup() after each test function and each of its
// data rows. A slot ending in "_data" fills the table for the slot of the same name without that
// ending.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerEditsTheTitlePage();
    void init();
    void cleanup();

    void menusReadInOrder();
    void shortcutsActFromTheWindow();
    void freshStoreGivesDefaults();
    void storedZoomIsClampedAndApplied_data();
    void storedZoomIsClampedAndApplied();
    void storedViewStateIsApplied();
    void helperButtonsFollowStoredLocation();
    void f4CyclesThePanels();
    void zoomFieldAndWheel_data();
    void zoomFieldAndWheel();
    void zoomFieldShowsEveryZoomWhole();
    void enterInZoomFieldGivesThePageTheKeys();
    void startUpLeavesTheSystemClipboard();
    void closeWithoutChangesAsksNothing();
    void closeQuestionAnswers_data();
    void closeQuestionAnswers();
    void saveNewOpenRoundTrip();
    void commandLineProjectOpens();
    void commandLineArguments_data();
    void commandLineArguments();
    void commandLineFileNotOpenedIsReported_data();
    void commandLineFileNotOpenedIsReported();
    void titlePageSaveAddsTheProjectSuffix();
    void pageOpenAndSaveKeysRunTheFileMenu();
    void fdxRoundTripFromTheMenu();
    void newAndImportShowThePageTop();
    void fdxExportKeepsOrAppendsTheExtension_data();
    void fdxExportKeepsOrAppendsTheExtension();
    void fdxExportFailureIsReported();
    void pdfExportRunsBehindTheChecks_data();
    void pdfExportRunsBehindTheChecks();
    void recoveryTickWritesSnapshot();
    void recoveryTickDoesNothingWhenDisabled();
    void recoverySettingsAreStoredAndRestartTheTimer();
    void loadingRecoveryLeavesProjectUntitled();
    void goToPageOffersThePagesOfTheScript();
    void windowShortcutsReachTheirCommands();
    void findReplaceDialogDrivesTheSearch();
    void boldButtonFollowsTypingStyle();
    void fontSizeMenuSetsAndClearsTheTypingSize();
    void formattingWarningsGoToTheSettings();

private:
    // Called by the tests themselves rather than by init(), because the window reads the stored
    // settings while it is built and many tests have to write theirs first.
    std::unique_ptr<MainWindow> makeWindow();

    // Holds the files of one test, among them its recovery snapshots; created in init() and
    // deleted in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::init()
{
    // Clearing comes first: done after the recovery folder is set, it would wipe that setting and
    // snapshots would leave the test's own folder.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // Recovery snapshots of every test go to a folder of its own.
    ApplicationSettings().setRecoveryFolder(m_dir->filePath(QStringLiteral("recovery")));
}

void TestMainWindow::cleanup()
{
    // The replaced functions often capture local variables of the test by reference. Those are
    // gone once the test returns, so the functions must not stay installed.
    FileDialogs::resetToDefaults();
    // Takes out the fixed time that a test may have set, which would otherwise reach the tests
    // after it.
    Clock::setFunction({});
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestMainWindow::makeWindow()
{
    return std::make_unique<MainWindow>();
}

void TestMainWindow::menusReadInOrder()
{
    auto window = makeWindow();
    QStringList titles;
    for (QAction *action : window->findChild<QMenuBar *>()->actions())
        titles << action->text();
    // The menus are compared in the order in which they stand in the bar, so "&Production" is
    // expected after "&Help".
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help", "&Production"}));

    QCOMPARE(entryTexts(topMenu(*window, "&File")),
             QStringList({"New", "Open...", "Save", "Save As...", "-", "Recovery Settings...", "-",
                          "Print", "Export to PDF", "-", "Import...", "Export as FDX..."}));
    QCOMPARE(entryTexts(topMenu(*window, "&Edit")),
             QStringList({"Go To Page...", "-", "Find", "Find && Replace", "Spellcheck",
                          "Select Scene", "Select All", "-", "Copy as Plain Text"}));
    QCOMPARE(entryTexts(topMenu(*window, "&View")),
             QStringList({"Quillane", "Beat Board", "-", "Smart Palette", "Keyboard Helper",
                          "Alt Rail", "Beat Rail",
                          "Beat Rail Settings...", "-", "Autoscroll to Top on New Page", "-",
                          "Helper Buttons >",
                          "Ruler | Separator", " - Ruler Ticks", "Lock Notes at Top of Page", "-",
                          "Reports >", "-", "Tutorial Prompts"}));
    // The entry is looked up without the " >" that entryTexts() adds; that mark exists only in the
    // lists compared here.
    QMenu *helperMenu = menuAction(*window, "&View", "Helper Buttons")->menu();
    QCOMPARE(entryTexts(helperMenu), QStringList({"Main Toolbar", "Ruler"}));
    QVERIFY(topMenu(*window, "&Edit")->minimumWidth() >= 185);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillane 2"));
}

void TestMainWindow::shortcutsActFromTheWindow()
{
    auto window = makeWindow();
    const QList<QPair<QString, QString>> expected = {{"&File", "Open..."},
                                                     {"&File", "Save"},
                                                     {"&Edit", "Find"},
                                                     {"&Edit", "Find && Replace"},
                                                     {"&Edit", "Select All"}};
    // Runs parallel to the list above: the key at index i belongs to the entry at index i, so both
    // must be extended together.
    const QStringList keys = {"Ctrl+O", "Ctrl+S", "Ctrl+F", "Ctrl+R", "Ctrl+A"};
    for (int i = 0; i < expected.size(); ++i) {
        QAction *action = menuAction(*window, expected[i].first, expected[i].second);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(keys[i]));
        // With this context the key works wherever the focus is inside the window, not only while
        // the menu has it.
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    }
    // These entries are expected to have no key at all, so giving one of them a shortcut has to be
    // reflected here.
    for (const char *text : {"New", "Save As...", "Print", "Export to PDF", "Import..."})
        QVERIFY(menuAction(*window, "&File", text)->shortcut().isEmpty());

    // F4 is looked for among the actions added to the window itself, not among the menu entries.
    bool hasF4 = false;
    for (QAction *action : window->actions())
        hasF4 = hasF4 || action->shortcut() == QKeySequence(Qt::Key_F4);
    QVERIFY(hasF4);

    // The spell-check mark starts as the editor's state and drives it.
    QAction *spellcheck = menuAction(*window, "&Edit", "Spellcheck");
    // Compares the two sides with each other instead of with a fixed value, so the test holds
    // whichever way spell checking starts.
    QCOMPARE(spellcheck->isChecked(), window->editor()->isSpellCheckEnabled());
    spellcheck->trigger();
    QCOMPARE(window->editor()->isSpellCheckEnabled(), spellcheck->isChecked());
}

void TestMainWindow::freshStoreGivesDefaults()
{
    auto window = makeWindow();
    QCOMPARE(window->findChild<QSlider *>("zoomSlider")->value(), 100);
    QCOMPARE(window->findChild<QLineEdit *>("zoomField")->text(), QStringLiteral("100%"));
    // The slider and field count in whole percent while the page uses a factor, so 100 there is
    // 1.0 here.
    QCOMPARE(window->viewport()->zoom(), 1.0);
    // isHidden() is used because this window is never shown: isVisible() would be false for every
    // child, whereas isHidden() tells whether the widget itself was hidden.
    QVERIFY(window->findChild<ShortcutPalette *>()->isHidden());
    QVERIFY(window->findChild<KeyboardHelper *>()->isHidden());
    QVERIFY(window->findChild<QStackedWidget *>("rulerStack")->isHidden());
    QVERIFY(!window->viewport()->isAltRailVisible());
    QVERIFY(!window->viewport()->isBeatRailVisible());
    QVERIFY(!ruler(*window)->ticsVisible());
    QVERIFY(!menuAction(*window, "&View", "Smart Palette")->isChecked());
    QVERIFY(menuAction(*window, "&View", "Tutorial Prompts")->isChecked());
    QVERIFY(!window->isDarkMode());
    QCOMPARE(window->findChild<QLineEdit *>("revisionHeaderEdit")->text(),
             QStringLiteral("UNTITLED"));
    QVERIFY(window->recoveryTimer().isActive());
    // The timer counts in milliseconds, so the default of 2 minutes is 120000.
    QCOMPARE(window->recoveryTimer().interval(), 2 * 60000);
    // Never-stored panel geometries: both at the window's top-left corner.
    QCOMPARE(window->findChild<ShortcutPalette *>()->geometry(), QRect(0, 0, 250, 400));
    QCOMPARE(window->findChild<KeyboardHelper *>()->geometry(), QRect(0, 0, 300, 390));
    // Helper buttons in the main toolbar, "Main Toolbar" checked.
    QCOMPARE(window->findChild<QPushButton *>("documentTopButton")->parentWidget(),
             window->findChild<QWidget *>("toolbarStrip"));
    QVERIFY(menuAction(*window, "&View", "Helper Buttons")->menu()->actions().at(0)->isChecked());
}

void TestMainWindow::storedZoomIsClampedAndApplied_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("percent");
    // The store accepts factors outside the range, and the window limits them to 80 to 200
    // percent: 3.5 would be 350 and becomes 200, and 0.5 would be 50 and becomes 80. 1.254 is
    // 125.4 percent and rounds to 125.
    QTest::newRow("above the range") << 3.5 << 200;
    QTest::newRow("below the range") << 0.5 << 80;
    QTest::newRow("inside, rounded") << 1.254 << 125;
    QTest::newRow("one") << 1.0 << 100;
}

void TestMainWindow::storedZoomIsClampedAndApplied()
{
    QFETCH(double, stored);
    QFETCH(int, percent);
    // Has to be stored before the window is built, since that is when the zoom is read.
    ApplicationSettings().setScreenplayZoom(stored);
    auto window = makeWindow();
    QCOMPARE(window->findChild<QSlider *>("zoomSlider")->value(), percent);
    QCOMPARE(window->findChild<QLineEdit *>("zoomField")->text(), QStringLiteral("%1%").arg(percent));
    // For the rounded row this expects 1.25 and not the stored 1.254, so page, slider and field
    // agree on one value.
    QCOMPARE(window->viewport()->zoom(), percent / 100.0);
}

void TestMainWindow::storedViewStateIsApplied()
{
    {
        // The inner block ends this settings object before the window is built, so the window
        // starts from stored values alone.
        ApplicationSettings settings;
        settings.setShortcutPanelVisible(true);
        settings.setKeyboardHelperVisible(true);
        // The two rectangles differ from the defaults and from each other in each number, so
        // swapped panels or a mixed-up value would show.
        settings.setKeyboardHelperGeometry(QRect(40, 50, 310, 380));
        settings.setShortcutPaletteGeometry(QRect(70, 80, 260, 420));
        settings.setAltRailVisible(true);
        settings.setBeatRailVisible(true);
        settings.setRulerVisible(true);
        settings.setRulerTicsVisible(true);
        settings.setLockNotesAtTop(true);
        settings.setTutorialPromptsVisible(false);
        settings.setAutoScrollToTopOnNewPage(true);
        settings.setRecoveryEnabled(false);
        settings.setRecoveryIntervalMinutes(7);
    }
    auto window = makeWindow();
    auto *palette = window->findChild<ShortcutPalette *>();
    auto *helper = window->findChild<KeyboardHelper *>();
    QVERIFY(!palette->isHidden());
    QCOMPARE(palette->geometry(), QRect(70, 80, 260, 420));
    QVERIFY(!helper->isHidden());
    QCOMPARE(helper->geometry(), QRect(40, 50, 310, 380));
    QVERIFY(window->viewport()->isAltRailVisible());
    QVERIFY(window->viewport()->isBeatRailVisible());
    QVERIFY(!window->findChild<QStackedWidget *>("rulerStack")->isHidden());
    QVERIFY(ruler(*window)->ticsVisible());
    // The entry's text is passed as the message, so a failure inside the loop names the entry that
    // was not checked.
    for (const char *entry : {"Smart Palette", "Keyboard Helper", "Alt Rail", "Beat Rail",
                                 "Ruler | Separator", " - Ruler Ticks", "Lock Notes at Top of Page",
                                 "Autoscroll to Top on New Page"})
        QVERIFY2(menuAction(*window, "&View", entry)->isChecked(), entry);
    QVERIFY(!menuAction(*window, "&View", "Tutorial Prompts")->isChecked());
    // Recovery off: the timer has its interval but does not run.
    QVERIFY(!window->recoveryTimer().isActive());
    // The 7 stored minutes are 420000 milliseconds. The interval is set even for a stopped timer,
    // so it is already right when recovery is turned on.
    QCOMPARE(window->recoveryTimer().interval(), 7 * 60000);

    // A toggle applies and stores at once.
    menuAction(*window, "&View", "Alt Rail")->trigger();
    QVERIFY(!window->viewport()->isAltRailVisible());
    // A new settings object is used for the check, so it reads what was stored and not a value
    // kept by the window.
    QVERIFY(!ApplicationSettings().altRailVisible());
    menuAction(*window, "&View", "Ruler | Separator")->trigger();
    QVERIFY(window->findChild<QStackedWidget *>("rulerStack")->isHidden());
    QVERIFY(!ApplicationSettings().rulerVisible());
}

void TestMainWindow::helperButtonsFollowStoredLocation()
{
    // Location 1 is the ruler strip and 0 the main toolbar, the same numbers as the positions of
    // the two entries in the submenu.
    ApplicationSettings().setHelperButtonsLocation(1);
    auto window = makeWindow();
    auto *top = window->findChild<QPushButton *>("documentTopButton");
    QVERIFY(top);
    QCOMPARE(top->parentWidget(), window->findChild<QWidget *>("rulerStrip"));
    QVERIFY(menuAction(*window, "&View", "Helper Buttons")->menu()->actions().at(1)->isChecked());

    // Choosing "Main Toolbar" moves all of them, checks it alone and stores 0.
    QAction *toolbar = menuAction(*window, "&View", "Helper Buttons")->menu()->actions().at(0);
    toolbar->trigger();
    QVERIFY(toolbar->isChecked());
    // The two entries exclude each other, so checking one has to clear the other.
    QVERIFY(!menuAction(*window, "&View", "Helper Buttons")->menu()->actions().at(1)->isChecked());
    QCOMPARE(ApplicationSettings().helperButtonsLocation(), 0);
    for (const char *name : {"documentTopButton", "documentBottomButton", "shortcutsButton",
                             "altRailButton", "beatRailButton", "characterButton",
                             "locationButton", "reportsButton"}) {
        auto *button = window->findChild<QPushButton *>(name);
        QCOMPARE(button->parentWidget(), window->findChild<QWidget *>("toolbarStrip"));
        // Giving a widget a new parent with setParent() hides it, so a moved button also has to be
        // shown again.
        QVERIFY(!button->isHidden());
    }

    // The ALT rail button is the View entry.
    const bool before = menuAction(*window, "&View", "Alt Rail")->isChecked();
    // The click has to pass through the menu entry: its check mark and the rail on the page both
    // flip, which would not hold if the button changed the page alone.
    window->findChild<QPushButton *>("altRailButton")->click();
    QCOMPARE(menuAction(*window, "&View", "Alt Rail")->isChecked(), !before);
    QCOMPARE(window->viewport()->isAltRailVisible(), !before);
}

void TestMainWindow::f4CyclesThePanels()
{
    auto window = makeWindow();
    auto *palette = window->findChild<ShortcutPalette *>();
    auto *helper = window->findChild<KeyboardHelper *>();
    // Each pair is palette, then helper, after one step. Starting with both hidden, the cycle is
    // palette, helper, neither, and the fourth step shows that it begins again.
    const QList<QPair<bool, bool>> expected = {{true, false}, {false, true}, {false, false},
                                               {true, false}};
    for (const auto &state : expected) {
        window->cycleHelperPanels();
        QCOMPARE(!palette->isHidden(), state.first);
        QCOMPARE(!helper->isHidden(), state.second);
    }
    // The store holds the state after the fourth step, so each step writes both panels and not
    // just the one it shows.
    QCOMPARE(ApplicationSettings().shortcutPanelVisible(), true);
    QCOMPARE(ApplicationSettings().keyboardHelperVisible(), false);

    // Both showing: F4 hides the helper and leaves the palette.
    window->setKeyboardHelperVisible(true);
    // The palette still shows from the fourth step, so with the helper and its check mark on as
    // well this is a state that the cycle itself does not produce.
    menuAction(*window, "&View", "Keyboard Helper")->setChecked(true);
    window->cycleHelperPanels();
    QVERIFY(!palette->isHidden());
    QVERIFY(helper->isHidden());
}

void TestMainWindow::zoomFieldAndWheel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("wheelSteps");
    QTest::addColumn<int>("percent");
    // The text is applied first and the wheel steps after it, one percent for each step. "198"
    // with 5 steps would be 203 and stops at 200; "100" with -3 steps gives 97. Text that is not a
    // number leaves the zoom of the new window, 100.
    QTest::newRow("typed value") << "150" << 0 << 150;
    QTest::newRow("percent sign and blanks") << " 120 %" << 0 << 120;
    QTest::newRow("below the range") << "20" << 0 << 80;
    QTest::newRow("no number keeps the zoom") << "abc" << 0 << 100;
    QTest::newRow("wheel stops at the top") << "198" << 5 << 200;
    QTest::newRow("wheel down") << "100" << -3 << 97;
}

void TestMainWindow::zoomFieldAndWheel()
{
    QFETCH(QString, typed);
    QFETCH(int, wheelSteps);
    QFETCH(int, percent);
    auto window = makeWindow();
    auto *field = window->findChild<QLineEdit *>("zoomField");
    // Setting the text from code does not count as finished editing, so the value is applied by a
    // call of its own.
    field->setText(typed);
    window->applyZoomField();
    // Rows with 0 steps skip the wheel, so they test the field alone.
    if (wheelSteps != 0)
        window->applyWheelZoom(wheelSteps);
    QCOMPARE(window->findChild<QSlider *>("zoomSlider")->value(), percent);
    // The field is rewritten in its normal form whatever was typed: " 120 %" reads "120%"
    // afterwards, and "abc" goes back to "100%".
    QCOMPARE(field->text(), QStringLiteral("%1%").arg(percent));
    QCOMPARE(window->viewport()->zoom(), percent / 100.0);
    QCOMPARE(ApplicationSettings().screenplayZoom(), percent / 100.0);
}

void TestMainWindow::zoomFieldShowsEveryZoomWhole()
{
    auto window = makeWindow();
    window->show();
    // The field has its real width only after the layout has run, so the window must be on the
    // screen before anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *field = window->findChild<QLineEdit *>("zoomField");
    QVERIFY(field->width() >= 46);
    const QFontMetricsF metrics(field->font());
    // Both limits of the zoom range are included. Each text is measured on its own, since digits
    // may differ in width and the widest text need not be the largest number.
    for (int percent = 80; percent <= 200; ++percent) {
        const QString text = QStringLiteral("%1%").arg(percent);
        // One pixel is added to the text's width, so a text that only just fits does not pass.
        QVERIFY2(metrics.horizontalAdvance(text) + 1 <= ElidedLineEdit::textRoom(field, field->width()),
                 qPrintable(text));
    }
}

void TestMainWindow::enterInZoomFieldGivesThePageTheKeys()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setScreenplayBlocks(
        {ScreenplayBlock(1, ScreenplayBlockType::Action, QStringLiteral("The lamp turns"))});
    // The text has 14 characters, so the cursor stands at its end and the full stop typed later is
    // appended.
    window->editor()->setCursorPosition(0, 14);
    auto *field = window->findChild<QLineEdit *>("zoomField");
    field->setFocus(Qt::MouseFocusReason);
    // Selecting everything makes the typed digits replace "100%" instead of being inserted into
    // it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("150"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(window->viewport()->zoom(), 1.5);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->viewport()));
    // The next keys write, instead of changing the zoom.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("."));
    QCOMPARE(window->editor()->screenplayBlocks().at(0).text(), QStringLiteral("The lamp turns."));
    QCOMPARE(field->text(), QStringLiteral("150%"));

    // Leaving the field by a click elsewhere leaves the focus to that click.
    field->setFocus(Qt::MouseFocusReason);
    auto *header = window->findChild<QLineEdit *>(QStringLiteral("revisionHeaderEdit"));
    QVERIFY(header);
    // Focus is set directly instead of by a mouse click, because a click on this header opens the
    // title page dialog.
    header->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(header));
}

void TestMainWindow::startUpLeavesTheSystemClipboard()
{
    // The text must be on the clipboard before the window exists, because it is the building of
    // the window that is tested.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept from before"));
    auto window = makeWindow();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept from before"));
    QVERIFY(!window->editor()->hasPendingBlockClipboard());
}

void TestMainWindow::closeWithoutChangesAsksNothing()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(!window->editor()->hasUnsavedChanges());
    // One look without retries: it finds a box only while close() shows one.
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Cancel"), &seen, {}, 0);
    QVERIFY(window->close());
    // If close() opened no box, the queued look is still waiting. It has to run here, while the
    // variable it reports to exists and before the result is read.
    QCoreApplication::processEvents();
    QVERIFY(!seen.opened);
}

void TestMainWindow::closeQuestionAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("save") << "Save" << true << true << true;
    // Saving is a condition for closing: when the file dialog is cancelled, the window stays open
    // and the changes stay unsaved, as after "Cancel".
    QTest::newRow("save, file dialog cancelled") << "Save" << false << false << false;
    QTest::newRow("discard") << "Discard" << false << true << false;
    QTest::newRow("cancel") << "Cancel" << true << false << false;
}

void TestMainWindow::closeQuestionAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    const QString path = m_dir->filePath(QStringLiteral("closing.qlne"));
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            // An empty path is what the program gets when the user cancels the file dialog.
            return chooseFile ? path : QString();
        });
    auto window = makeWindow();
    window->show();
    typeInto(*window, QStringLiteral("INT. KITCHEN"));
    QVERIFY(window->editor()->hasUnsavedChanges());

    ModalAnswer::Seen seen;
    // Queued before close(), which does not return until the question has been answered.
    ModalAnswer::answerBox(answer, &seen);
    QCOMPARE(window->close(), closed);
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Save Changes?"));
    QCOMPARE(seen.text, QStringLiteral("Do you want to save your changes before closing?"));
    QCOMPARE(QFile::exists(path), written);
    // Only writing the file clears the mark. After "Discard" the window is closed and the editor
    // still reports unsaved changes.
    QCOMPARE(window->editor()->hasUnsavedChanges(), !written);
    QCOMPARE(window->isVisible(), !closed);
}

// A press on the header line opens the title page; Save shows the title
// there, marks the project changed and saves it; Cancel changes nothing.
void TestMainWindow::headerEditsTheTitlePage()
{
    const QString path = m_dir->filePath(QStringLiteral("titled.qlne"));
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return path;
        });
    auto window = makeWindow();
    auto *header = window->findChild<QLineEdit *>(QStringLiteral("revisionHeaderEdit"));
    QVERIFY(header);

    QStringList titles;
    // The title is changed before the dialog is rejected, so this first round shows that a typed
    // title is dropped and not merely that nothing happened.
    answerModals([](QWidget *modal) {
        auto *dialog = qobject_cast<TitlePageDialog *>(modal);
        if (!dialog)
            return false;
        dialog->setTitle(QStringLiteral("The Lighthouse"));
        dialog->reject();
        return true;
    }, &titles);
    QTest::mouseClick(header, Qt::LeftButton);
    // One title means that Cancel ended the matter: no question and no file dialog followed.
    QCOMPARE(titles.size(), 1);
    QCOMPARE(header->text(), QStringLiteral("UNTITLED"));
    QVERIFY(!QFile::exists(path));

    answerModals([](QWidget *modal) {
        auto *dialog = qobject_cast<TitlePageDialog *>(modal);
        if (!dialog)
            return false;
        dialog->setTitle(QStringLiteral("The Lighthouse"));
        dialog->accept();
        return true;
    }, &titles);
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(header->text(), QStringLiteral("The Lighthouse"));
    QVERIFY(QFile::exists(path));
    // The new title changes the project, and the save that follows clears the mark again, so the
    // project ends unchanged with its file written.
    QVERIFY(!window->editor()->hasUnsavedChanges());
}

void TestMainWindow::saveNewOpenRoundTrip()
{
    const QString path = m_dir->filePath(QStringLiteral("draft.qlne"));
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return path;
        });
    FileDialogs::setOpenFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    auto window = makeWindow();
    ScreenplayEditor *editor = window->editor();
    typeInto(*window, QStringLiteral("INT. BARN"));
    // The text is read back after typing, so the comparison after reopening uses what the editor
    // really held.
    const QStringList typed = blockTexts(editor);

    menuAction(*window, "&File", "Save")->trigger();
    QVERIFY(QFile::exists(path));
    QVERIFY(!editor->hasUnsavedChanges());
    QCOMPARE(editor->currentFilePath(), path);

    // The project has just been saved, so New asks nothing here and no answer is queued.
    menuAction(*window, "&File", "New")->trigger();
    // An empty project is one block with empty text, not an empty list.
    QCOMPARE(blockTexts(editor), QStringList({QString()}));
    QVERIFY(editor->currentFilePath().isEmpty());

    menuAction(*window, "&File", "Open...")->trigger();
    QCOMPARE(blockTexts(editor), typed);
    QCOMPARE(editor->currentFilePath(), path);
    QVERIFY(!editor->hasUnsavedChanges());

    // New with unsaved changes asks first; Cancel keeps everything.
    typeInto(*window, QStringLiteral("X"));
    // Taken after the extra letter, so the check below shows that Cancel keeps the unsaved text
    // and does not fall back to the saved one.
    const QStringList changed = blockTexts(editor);
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Cancel"), &seen);
    menuAction(*window, "&File", "New")->trigger();
    QVERIFY(seen.opened);
    QCOMPARE(blockTexts(editor), changed);
    QVERIFY(editor->hasUnsavedChanges());
}

void TestMainWindow::commandLineProjectOpens()
{
    // The suffix is in capitals on purpose: the argument has to be recognised whatever its case
    // and handed on unaltered.
    const QString path = m_dir->filePath(QStringLiteral("cli.QLNE"));
    QStringList typed;
    {
        auto window = makeWindow();
        typeInto(*window, QStringLiteral("EXT. FIELD"));
        typed = blockTexts(window->editor());
        QVERIFY(window->editor()->saveProjectAs(path));
    }
    auto window = makeWindow();
    // Connected after the window is built, so the count covers only the project opened below.
    QSignalSpy loaded(window->editor(), &ScreenplayEditor::projectLoaded);
    const QString found = projectPathFromArguments({QStringLiteral("quillane"), path});
    QCOMPARE(found, path);
    QVERIFY(window->openProjectFromPath(found));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(blockTexts(window->editor()), typed);
    // A file that cannot be read is reported and changes nothing.
    ModalAnswer::Seen seen;
    // The failure is reported in a modal box, so without this answer the next call would not
    // return.
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    QVERIFY(!window->openProjectFromPath(m_dir->filePath(QStringLiteral("missing.qlne"))));
    QCOMPARE(seen.title, QStringLiteral("Open Failed"));
    QCOMPARE(blockTexts(window->editor()), typed);
}

void TestMainWindow::commandLineArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("project");
    QTest::newRow("none") << QStringList{"quillane"} << QString();
    QTest::newRow("lower case") << QStringList{"quillane", "/a/b.qlne"} << "/a/b.qlne";
    // The suffix is matched without regard to case and needs its dot, so the bare name "qlne" is
    // no project. Only the first argument after the program's name is looked at; a project in
    // second place is not found.
    QTest::newRow("mixed case") << QStringList{"quillane", "b.QlNe"} << "b.QlNe";
    QTest::newRow("other suffix") << QStringList{"quillane", "b.txt"} << QString();
    QTest::newRow("no suffix") << QStringList{"quillane", "qlne"} << QString();
    QTest::newRow("second argument ignored")
        << QStringList{"quillane", "b.txt", "c.qlne"} << QString();
}

void TestMainWindow::commandLineArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, project);
    QCOMPARE(projectPathFromArguments(arguments), project);
}

void TestMainWindow::commandLineFileNotOpenedIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "missing.qlne" << QByteArray();
    QTest::newRow("not a project") << "garbage.qlne" << QByteArray("\x01\x02 no project here");
    // The files of this row and the next exist, but projectPathFromArguments() gives nothing for
    // such names. They show that a refused name is reported just like a file that cannot be read.
    QTest::newRow("other suffix") << "notes.txt" << QByteArray("QLNE|3\n");
    QTest::newRow("no suffix") << "script" << QByteArray("QLNE|3\n");
}

// A file named on the command line that is not opened is named in an
// "Open Failed" box, and the window keeps its new, untitled project.
void TestMainWindow::commandLineFileNotOpenedIsReported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_dir->filePath(name);
    // Empty content stands for a file that does not exist, so nothing is created for that row.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    auto window = makeWindow();
    // Kept for comparison, so the test does not have to know what a new project contains.
    const QStringList fresh = blockTexts(window->editor());
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    openCommandLineProject(*window, {QStringLiteral("quillane"), path});
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Open Failed"));
    // The box shows the path with the separators of the platform, so the expected path is
    // converted in the same way.
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
    QCOMPARE(blockTexts(window->editor()), fresh);
    QVERIFY(window->editor()->currentFilePath().isEmpty());
    QVERIFY(!window->editor()->hasUnsavedChanges());
}

// The title page's Save asks for a file with the program's own file dialog:
// a name typed without the suffix is saved with ".qlne".
void TestMainWindow::titlePageSaveAddsTheProjectSuffix()
{
    auto window = makeWindow();
    auto *header = window->findChild<QLineEdit *>(QStringLiteral("revisionHeaderEdit"));
    const QString typed = m_dir->filePath(QStringLiteral("lighthouse"));
    QStringList titles;
    // Two windows come one after the other. The title page is accepted and false is returned to
    // keep looking; the file dialog that it leads to is then answered and ends the search.
    answerModals([typed](QWidget *modal) {
        if (auto *dialog = qobject_cast<TitlePageDialog *>(modal)) {
            dialog->setTitle(QStringLiteral("The Lighthouse"));
            dialog->accept();
            return false;
        }
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        if (!chooser)
            return false;
        chooser->selectFile(typed);
        // QFileDialog declares accept() protected while QDialog has it public. The function is
        // virtual, so the call through the base class still runs the file dialog's own version.
        static_cast<QDialog *>(chooser)->accept(); // as the Save button does
        return true;
    }, &titles);
    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(titles.contains(QStringLiteral("Title Page")));
    QVERIFY(QFile::exists(typed + QStringLiteral(".qlne")));
    // The name without the suffix must not be left behind as a second or empty file.
    QVERIFY(!QFile::exists(typed));
    QCOMPARE(window->editor()->currentFilePath(), typed + QStringLiteral(".qlne"));
}

// Ctrl+O and Ctrl+S in the page run File > Open and File > Save, not only
// the editor's own commands.
void TestMainWindow::pageOpenAndSaveKeysRunTheFileMenu()
{
    int opens = 0;
    int saves = 0;
    FileDialogs::setOpenFileFunction([&](QWidget *, const QString &, const QString &,
                                         const QString &) {
        // The empty path ends the command like a cancelled dialog, so only the number of requests
        // matters here.
        ++opens;
        return QString();
    });
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &,
                                         const QString &, const QString &) {
        ++saves;
        return QString();
    });
    auto window = makeWindow();
    ScreenplayViewport *page = showWithPageFocus(*window);
    QVERIFY(page);
    // Both the menu entry and the file dialog are counted. One of each shows that the key went
    // through the menu and that the editor did not run a command of its own beside it.
    QSignalSpy open(menuAction(*window, "&File", "Open..."), &QAction::triggered);
    QSignalSpy save(menuAction(*window, "&File", "Save"), &QAction::triggered);
    QTest::keyClick(page, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(open.count(), 1);
    QCOMPARE(save.count(), 1);
    QCOMPARE(opens, 1);
    QCOMPARE(saves, 1);
}

void TestMainWindow::newAndImportShowThePageTop()
{
    auto window = makeWindow();
    window->show();
    // The scroll bar depends on the height of the page view, which is settled only once the window
    // is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *scrollBar = window->findChild<QScrollBar *>();
    QVERIFY(scrollBar);
    // A script long enough to scroll, scrolled to its end.
    QList<ScreenplayBlock> blocks;
    for (int id = 1; id <= 120; ++id)
        blocks.append(ScreenplayBlock(id, ScreenplayBlockType::Action, QStringLiteral("The sea, again.")));
    ScreenplayEditor *editor = window->editor();
    editor->setScreenplayBlocks(blocks);
    // The range has to be brought up to date for the new blocks before its maximum is used, or the
    // bar would be moved to the end of the former script.
    window->viewport()->updateVerticalScrollRange(-1);
    scrollBar->setValue(scrollBar->maximum());
    QVERIFY(scrollBar->value() > 0);

    // The change is marked by hand so that the question comes up and the queued "Discard" is used
    // by this step and not by a later one.
    editor->markProjectChanged();
    ModalAnswer::answerBox(QStringLiteral("Discard"));
    window->startNewProject();
    QCOMPARE(editor->screenplayBlocks().size(), 1);
    QCOMPARE(scrollBar->value(), 0);

    // The new project left a single block, so the long script is loaded and scrolled again;
    // otherwise the bar would already be at 0 before the import.
    editor->setScreenplayBlocks(blocks);
    window->viewport()->updateVerticalScrollRange(-1);
    scrollBar->setValue(scrollBar->maximum());
    const QString fdx = QuillaneTest::sharedDataPath(QStringLiteral("fdx/Brick-and-Steel.fdx"));
    FileDialogs::setOpenFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &) { return fdx; });
    // Marked again for the same reason, since the new project began without changes and Import
    // asks before it replaces any.
    editor->markProjectChanged();
    ModalAnswer::answerBox(QStringLiteral("Discard"));
    window->importScreenplay();
    QVERIFY(editor->screenplayBlocks().size() > 3);
    QCOMPARE(scrollBar->value(), 0);
}

void TestMainWindow::fdxRoundTripFromTheMenu()
{
    // The save dialog returns a name without a suffix and the file is expected with ".fdx". Export
    // has to append it, and Import then reads the file under the full name.
    const QString chosen = m_dir->filePath(QStringLiteral("script"));
    const QString written = chosen + QStringLiteral(".fdx");
    QString askedSuffix;
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &,
                                         const QString &, const QString &suffix) {
        askedSuffix = suffix;
        return chosen;
    });
    FileDialogs::setOpenFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &) { return written; });
    auto window = makeWindow();
    ScreenplayEditor *editor = window->editor();
    // One block each of four types, with a dash outside ASCII in the heading, so both the types
    // and the text encoding have to survive the file.
    editor->setScreenplayBlocks({ScreenplayBlock(1, ScreenplayBlockType::SceneHeading,
                                                 QStringLiteral("INT. SHIP \u2014 NIGHT")),
                                 ScreenplayBlock(2, ScreenplayBlockType::Action,
                                                 QStringLiteral("Waves hit the hull.")),
                                 ScreenplayBlock(3, ScreenplayBlockType::Character,
                                                 QStringLiteral("MARA")),
                                 ScreenplayBlock(4, ScreenplayBlockType::Dialogue,
                                                 QStringLiteral("Hold on."))});
    // Read back from the editor, so the comparison starts from the blocks it really holds.
    const QList<ScreenplayBlock> before = editor->screenplayBlocks();

    menuAction(*window, "&File", "Export as FDX...")->trigger();
    QCOMPARE(askedSuffix, QStringLiteral("fdx"));
    QVERIFY(QFile::exists(written));

    // Also the condition for the next step: with unsaved changes, New would open a question that
    // nobody answers.
    QVERIFY(!editor->hasUnsavedChanges());
    menuAction(*window, "&File", "New")->trigger();
    // Shows that the script is gone before the import, so the blocks compared below can only come
    // from the file.
    QCOMPARE(editor->screenplayBlocks().size(), 1);

    menuAction(*window, "&File", "Import...")->trigger();
    const QList<ScreenplayBlock> after = editor->screenplayBlocks();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].type(), before[i].type());
        QCOMPARE(after[i].text(), before[i].text());
    }
    // An import is an untitled, modified project.
    QVERIFY(editor->currentFilePath().isEmpty());
    QVERIFY(editor->hasUnsavedChanges());
}

void TestMainWindow::fdxExportKeepsOrAppendsTheExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // An FDX suffix counts in either case and keeps its spelling. Any other suffix is treated as
    // part of the name, so "out.txt" becomes "out.txt.fdx" and not "out.fdx".
    QTest::newRow("capitals kept") << "OUT.FDX" << "OUT.FDX";
    QTest::newRow("other extension") << "out.txt" << "out.txt.fdx";
    QTest::newRow("lower case kept") << "out.fdx" << "out.fdx";
}

void TestMainWindow::fdxExportKeepsOrAppendsTheExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return m_dir->filePath(chosen);
        });
    auto window = makeWindow();
    window->exportFdx();
    QVERIFY(QFile::exists(m_dir->filePath(written)));
    // One file in all, so neither an empty "out.txt" nor a second spelling was written next to it.
    // The recovery folder is not counted, because only files are listed.
    QCOMPARE(QDir(m_dir->path()).entryList({"*.fdx", "*.FDX", "*.txt"}, QDir::Files).size(), 1);
}

void TestMainWindow::fdxExportFailureIsReported()
{
    // The folders on the way do not exist, so the file cannot be created.
    const QString target = m_dir->filePath(QStringLiteral("no/such/folder/out.fdx"));
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return target;
        });
    auto window = makeWindow();
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    window->exportFdx();
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Save Failed"));
    // The message has to name the file, so the user can see which path failed.
    QVERIFY(seen.text.contains(target));
    QVERIFY(!QFile::exists(target));
}

void TestMainWindow::pdfExportRunsBehindTheChecks_data()
{
    QTest::addColumn<bool>("emptyBlock");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("written");
    // This script has an empty block and coloured text, but only the first check is expected:
    // empty blocks are looked at before colours, and cancelling there ends the export.
    QTest::newRow("empty block, review cancelled")
        << true << true << QStringList{"Formatting Check"} << false;
    QTest::newRow("colored text, check cancelled")
        << false << true << QStringList{"Screenplay Formatting"} << false;
    QTest::newRow("clean script")
        << false << false << QStringList{"Export PDF", "PDF Exported Successfully"} << true;
}

void TestMainWindow::pdfExportRunsBehindTheChecks()
{
    QFETCH(bool, emptyBlock);
    QFETCH(bool, colored);
    QFETCH(QStringList, titles);
    QFETCH(bool, written);
    const QString pdf = m_dir->filePath(QStringLiteral("out.pdf"));
    // Shows that the checks come before the choice of a file: after a cancelled check nobody may
    // be asked for a path.
    bool askedForFile = false;
    FileDialogs::setSaveFileFunction(
        [&](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            askedForFile = true;
            return pdf;
        });
    auto window = makeWindow();
    QList<ScreenplayBlock> blocks{
        ScreenplayBlock(1, ScreenplayBlockType::SceneHeading, QStringLiteral("INT. MILL \u2014 DAY")),
        ScreenplayBlock(2, ScreenplayBlockType::Action, QStringLiteral("Flour drifts."))};
    // Inserted between the heading and the action, so the empty block stands inside the script.
    // Its id of 3 is merely unused so far and does not follow the order of the blocks.
    if (emptyBlock)
        blocks.insert(1, ScreenplayBlock(3, ScreenplayBlockType::Action));
    if (colored) {
        TextFormatRange range;
        // Characters 0 to 4 are coloured, the word "Flour". The last block is the action in either
        // case, because the empty one goes in before it.
        range.start = 0;
        range.length = 5;
        range.textColor = QColor(198, 40, 40);
        blocks.last().formatRanges().append(range);
    }
    window->editor()->setScreenplayBlocks(blocks);

    QStringList seen;
    answerModals(
        [](QWidget *modal) {
            const QString title = modal->windowTitle();
            if (title == QStringLiteral("Export PDF")) {
                // Export options are accepted and the search goes on, as the success message
                // follows. Any other window ends the search: the message is closed, a check is
                // cancelled.
                static_cast<QDialog *>(modal)->accept();
                return false;
            }
            clickBoxButton(modal, title == QStringLiteral("PDF Exported Successfully")
                                      ? QStringLiteral("Close")
                                      : QStringLiteral("Cancel"));
            return true;
        },
        &seen);
    menuAction(*window, "&File", "Export to PDF")->trigger();
    // Compares titles, number and order at once, so an extra window fails the test as well as a
    // missing one.
    QCOMPARE(seen, titles);
    QCOMPARE(askedForFile, written);
    QCOMPARE(QFile::exists(pdf), written);
    // Cancelling a check leaves the script as it was.
    QCOMPARE(window->editor()->screenplayBlocks().size(), blocks.size());
}

void TestMainWindow::recoveryTickWritesSnapshot()
{
    // Snapshots carry the time in their file name, so the clock is fixed to make the name
    // predictable. cleanup() removes it again.
    Clock::setFunction([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    const QString folder = m_dir->filePath(QStringLiteral("recovery"));
    auto window = makeWindow();
    QVERIFY(window->recoveryTimer().isActive());
    // No change at all: a snapshot is still written on every tick.
    window->writeRecoverySnapshot();
    const QStringList files = qlneFilesUnder(folder);
    QVERIFY2(!files.isEmpty(), qPrintable(folder));
    // It is enough that one of the files has the expected name; the test does not demand that a
    // tick writes a single file.
    bool named = false;
    for (const QString &file : files)
        named = named || QFileInfo(file).fileName() == "UNTITLED_2024-03-05_14-07-09.qlne";
    QVERIFY2(named, qPrintable(files.join(", ")));
    // A snapshot is no save and no edit, so the project's own state must stay as it was.
    QVERIFY(!window->editor()->hasUnsavedChanges());
}

void TestMainWindow::recoveryTickDoesNothingWhenDisabled()
{
    ApplicationSettings().setRecoveryEnabled(false);
    auto window = makeWindow();
    // Called directly, without the timer. The method therefore has to look at the setting itself
    // and cannot rely on the timer being stopped.
    window->writeRecoverySnapshot();
    QVERIFY(qlneFilesUnder(m_dir->filePath(QStringLiteral("recovery"))).isEmpty());
}

void TestMainWindow::recoverySettingsAreStoredAndRestartTheTimer()
{
    auto window = makeWindow();
    QVERIFY(window->recoveryTimer().isActive());
    // Started before the dialog opens and run by the dialog's own event loop. A failed check in
    // here leaves the lambda only, not the test function.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<RecoverySettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The dialog must start from the values in force, here the default of 2 minutes.
        QCOMPARE(dialog->recoveryIntervalMinutes(), 2);
        dialog->setRecoveryEnabled(false);
        dialog->setRecoveryIntervalMinutes(9);
        dialog->setRecentRecoveryCount(4);
        dialog->setWorkDayCount(3);
        dialog->setKeepWorkDays(false);
        dialog->accept();
    });
    window->showRecoverySettings();
    ApplicationSettings settings;
    QCOMPARE(settings.recoveryEnabled(), false);
    QCOMPARE(settings.recoveryIntervalMinutes(), 9);
    QCOMPARE(settings.recoveryRecentFileCount(), 4);
    QCOMPARE(settings.recoveryWorkDayCount(), 3);
    QCOMPARE(settings.recoveryKeepWorkDays(), false);
    // The timer stops at once but takes the new interval all the same: 9 minutes are 540000
    // milliseconds.
    QVERIFY(!window->recoveryTimer().isActive());
    QCOMPARE(window->recoveryTimer().interval(), 9 * 60000);

    // Turning it back on starts the timer; rejecting stores nothing.
    QTimer::singleShot(0, [] {
        // Only the switch is changed in this round, so the 9 minutes stored before have to survive
        // it.
        auto *dialog = qobject_cast<RecoverySettingsDialog *>(QApplication::activeModalWidget());
        dialog->setRecoveryEnabled(true);
        dialog->accept();
    });
    window->showRecoverySettings();
    QVERIFY(window->recoveryTimer().isActive());
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<RecoverySettingsDialog *>(QApplication::activeModalWidget());
        // Changed and then rejected, so that the stored value of 9 shows the 30 was dropped.
        dialog->setRecoveryIntervalMinutes(30);
        dialog->reject();
    });
    window->showRecoverySettings();
    QCOMPARE(ApplicationSettings().recoveryIntervalMinutes(), 9);
}

void TestMainWindow::loadingRecoveryLeavesProjectUntitled()
{
    const QString snapshot = m_dir->filePath(QStringLiteral("snapshot.qlne"));
    QStringList saved;
    {
        // The snapshot is made by a window of its own, which is gone before the second one is
        // built.
        auto window = makeWindow();
        typeInto(*window, QStringLiteral("INT. VAULT"));
        saved = blockTexts(window->editor());
        QVERIFY(window->editor()->saveProjectAs(snapshot));
    }
    auto window = makeWindow();
    typeInto(*window, QStringLiteral("EXT. ROOF"));
    // Makes sure that the two scripts differ; otherwise the comparison after loading would prove
    // nothing.
    QVERIFY(blockTexts(window->editor()) != saved);
    QSignalSpy loaded(window->editor(), &ScreenplayEditor::projectLoaded);
    FileDialogs::setOpenFileFunction(
        [snapshot](QWidget *, const QString &, const QString &, const QString &) {
            return snapshot;
        });
    // "Load Recovery..." picks the snapshot and accepts the dialog; the
    // unsaved work is asked about before anything is replaced.
    ModalAnswer::Seen question;
    QTimer::singleShot(0, [&question] {
        auto *dialog = qobject_cast<RecoverySettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Changed only to show later that this way out of the dialog does not store it.
        dialog->setRecoveryIntervalMinutes(45);
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text().remove('&') == QStringLiteral("Load Recovery...")) {
                // Queued before the click, since the question about unsaved work comes up as a
                // result of it.
                ModalAnswer::answerBox(QStringLiteral("Discard"), &question);
                button->click();
                return;
            }
        }
        // Reached only if the button is not found. It closes the dialog, so the test fails on its
        // checks instead of waiting for ever.
        dialog->reject();
    });
    window->showRecoverySettings();
    QCOMPARE(blockTexts(window->editor()), saved);
    // The snapshot's path must not become the project's path, or the next save would overwrite the
    // snapshot.
    QVERIFY(window->editor()->currentFilePath().isEmpty());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(question.opened);
    QCOMPARE(question.title, QStringLiteral("Unsaved Changes"));
    // The other values of the dialog are not stored in this case.
    QCOMPARE(ApplicationSettings().recoveryIntervalMinutes(), 2);
}

void TestMainWindow::goToPageOffersThePagesOfTheScript()
{
    auto window = makeWindow();
    QList<ScreenplayBlock> blocks;
    for (int i = 0; i < 160; ++i)
        blocks << ScreenplayBlock(i + 1, ScreenplayBlockType::Action,
                                  QStringLiteral("Line %1 of a long stretch of action.").arg(i));
    window->editor()->setScreenplayBlocks(blocks);
    // The number of pages depends on the layout, so it is taken from the editor and only has to be
    // large enough to tell the limits of the field apart.
    const int pages = window->editor()->pageCount();
    QVERIFY(pages > 2);
    // Filled in by the timer while the dialog is open. If no dialog came it would stay 0 and fail
    // the comparison at the end.
    int maximum = 0;
    QTimer::singleShot(0, [&maximum] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Go To Page"));
        auto *spin = dialog->findChild<QSpinBox *>();
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->value(), 1);
        maximum = spin->maximum();
        // The last page is chosen and accepted, so the upper limit is also used once and not just
        // read.
        spin->setValue(spin->maximum());
        qobject_cast<QDialog *>(dialog)->accept();
    });
    window->showGoToPageDialog();
    QCOMPARE(maximum, pages);
}

void TestMainWindow::windowShortcutsReachTheirCommands()
{
    auto window = makeWindow();
    ScreenplayViewport *page = showWithPageFocus(*window);
    QVERIFY(page);
    window->editor()->setScreenplayBlocks({ScreenplayBlock(1, ScreenplayBlockType::SceneHeading,
                                                           QStringLiteral("INT. MILL"))});
    // "INT. MILL" has 9 characters, so the cursor is at the end of the heading and the block added
    // below comes after it.
    window->editor()->setCursorPosition(0, 9);

    // Ctrl+F opens Find from the page.
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QString(), &seen);
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Find"));

    // Ctrl+A in the page is the editor's Action key; the menu entry selects.
    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    // The same key is shown on Select All in the menu, but in the page it adds an action block.
    // Two blocks here, instead of one selected, show which of the two ran.
    QCOMPARE(window->editor()->screenplayBlocks().size(), 2);
    QCOMPARE(window->editor()->screenplayBlocks().at(1).type(), ScreenplayBlockType::Action);
    // Triggered as a menu entry, because the key would not get there from the page.
    menuAction(*window, "&Edit", "Select All")->trigger();
    QCOMPARE(window->editor()->selectedBlockIds().size(), 2);
}

void TestMainWindow::findReplaceDialogDrivesTheSearch()
{
    auto window = makeWindow();
    ScreenplayEditor *editor = window->editor();
    editor->setScreenplayBlocks(
        {ScreenplayBlock(1, ScreenplayBlockType::Action, QStringLiteral("A cat and a dog.")),
         ScreenplayBlock(2, ScreenplayBlockType::Action, QStringLiteral("The CAT sleeps."))});
    editor->setCursorPosition(0, 0);
    // Texts are collected while the dialog is open and compared after it has closed, so a wrong
    // step cannot leave the lambda early with the dialog still open.
    QStringList after;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find and Replace"));
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 2);
        // The fields are told apart by their order: the text to find comes first, its replacement
        // second.
        edits[0]->setText(QStringLiteral("cat"));
        edits[1]->setText(QStringLiteral("bird"));
        QHash<QString, QPushButton *> buttons;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons.insert(button->text(), button);
        QVERIFY(buttons.value(QStringLiteral("Find Next"))->isDefault());
        // No matching selection yet: Replace does nothing.
        buttons.value(QStringLiteral("Replace"))->click();
        after << blockTexts(editor).join('|');
        buttons.value(QStringLiteral("Find Next"))->click();
        // Find Next has selected "cat" by now, so the same button that did nothing before replaces
        // it.
        buttons.value(QStringLiteral("Replace"))->click();
        after << blockTexts(editor).join('|');
        // Only "CAT" in the second block is left to replace. It is found although the search text
        // is in small letters, and the replacement takes over its capitals, giving "BIRD".
        buttons.value(QStringLiteral("Replace All"))->click();
        after << blockTexts(editor).join('|');
        // Closing ends the modal loop, which lets showFindReplaceDialog() return.
        buttons.value(QStringLiteral("Close"))->click();
    });
    window->showFindReplaceDialog();
    QCOMPARE(after, QStringList({"A cat and a dog.|The CAT sleeps.",
                                 "A bird and a dog.|The CAT sleeps.",
                                 "A bird and a dog.|The BIRD sleeps."}));
}

void TestMainWindow::boldButtonFollowsTypingStyle()
{
    auto window = makeWindow();
    QPushButton *bold = nullptr;
    // Found by its one-letter text; the tool tip is then compared, which confirms that it is the
    // right button.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("B"))
            bold = button;
    }
    QVERIFY(bold);
    QCOMPARE(bold->toolTip(), QStringLiteral("Bold"));
    bold->click();
    // There is no selection, so the click sets the style for the text typed next and changes no
    // existing text.
    QVERIFY(window->editor()->pendingBold());
    QVERIFY(bold->isChecked());
    bold->click();
    QVERIFY(!window->editor()->pendingBold());
    QVERIFY(!bold->isChecked());
    // A change inside the editor moves the check mark without a click.
    window->editor()->toggleBoldSelection();
    // The check mark has to follow the editor's state, not count clicks, or it would now disagree
    // with the style in use.
    QVERIFY(bold->isChecked());
}

void TestMainWindow::fontSizeMenuSetsAndClearsTheTypingSize()
{
    auto window = makeWindow();
    ScreenplayEditor *editor = window->editor();
    editor->setScreenplayBlocks(
        {ScreenplayBlock(1, ScreenplayBlockType::Action, QStringLiteral("Rain falls."))});
    QPushButton *sizeButton = nullptr;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->toolTip() == QStringLiteral("Fonts"))
            sizeButton = button;
    }
    QVERIFY(sizeButton);

    ModalAnswer::Seen seen;
    // Queued before the menu opens, since showFontSizeMenu() does not return while the menu is
    // showing. The entries are recorded on the way.
    ModalAnswer::chooseInMenu(QStringLiteral("14"), &seen);
    window->showFontSizeMenu();
    QStringList entries;
    for (const ModalAnswer::MenuEntry &entry : seen.entries)
        entries << entry.text;
    QCOMPARE(entries, QStringList({"8", "10", "12", "14", "16", "18", "Cancel"}));
    QCOMPARE(editor->pendingPointSize(), 14);
    QVERIFY(sizeButton->isChecked());

    // With text selected, Cancel touches neither the text nor the typing size.
    editor->setTextSelection(0, 0, 0, 4);
    // The selection covers characters 0 to 3, the word "Rain", so a size applied by mistake would
    // appear as a format range in the block.
    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    window->showFontSizeMenu();
    QVERIFY(editor->screenplayBlocks().at(0).formatRanges().isEmpty());
    QCOMPARE(editor->pendingPointSize(), 14);

    // Without a selection, Cancel drops the typing size.
    editor->clearTextSelection();
    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    window->showFontSizeMenu();
    // A size of 0 means that none is set for typing, and the button loses its check mark with it.
    QCOMPARE(editor->pendingPointSize(), 0);
    QVERIFY(!sizeButton->isChecked());
}

void TestMainWindow::formattingWarningsGoToTheSettings()
{
    auto window = makeWindow();
    QVERIFY(window->colorfulFormattingWarnings());
    window->setColorfulFormattingWarnings(false);
    // The setters are called on the window, and the checks read from the store through new
    // settings objects as well as from the window, so a value kept in only one place fails.
    window->setFormattingWarningOffenseCount(4);
    QCOMPARE(ApplicationSettings().colorfulFormattingWarnings(), false);
    QCOMPARE(ApplicationSettings().formattingWarningOffenseCount(), 4);
    QCOMPARE(window->formattingWarningOffenseCount(), 4);
    // The page view finds these through its window.
    QCOMPARE(window->viewport()->host(), static_cast<PageViewHost *>(window.get()));
}

QUILLANE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
