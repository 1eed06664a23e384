/*
 * Drives HelpDialog directly and through the menus of a real MainWindow, checking titles, button
 * visibility and page text. The title list is the shared yardstick: its index is taken as the page
 * number, so a title gives the page and a page gives the title. Lookup helpers find widgets by
 * their text or object name. Tests that open a dialog from the menu first arm a timer, which reads
 * and closes whatever modal window appears, and then trigger the action. The last content test
 * compares the wording of some pages with the tooltips and menu entries of a freshly started
 * window.
 */
#include "support/testmain.h"

#include "app/helpdialog.h"
#include "app/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTextDocument>
#include <QTimer>

// The help pages walked with their buttons, and the Help menu of the main
// window opening each page and the About box.
class TestHelpDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walksEveryPageWithNextAndBack();
    void pagesAreDistinctRichText();
    // QtTest pairs this slot with the one of the same name without _data and runs that one once
    // for each row added here.
    void opensAtAnyPageWithTheRightButtons_data();
    void opensAtAnyPageWithTheRightButtons();
    void unknownPageLeavesThePageShown();
    void helpMenuListsTheTutorials();
    void everyHelpEntryOpensItsPage();
    void aboutBoxNamesTheProgram();
    void beatPagesSayWhatTheProgramDoes();
    void screenshot();
};

namespace {

// Order matters: position N must hold the title of HelpPage(N), from 0 for the overview to 22 for
// the advanced edits. A page added or moved in the enum has to be added or moved here too, along
// with the literal counts 22 and 23 in the tests.
const QStringList kTitles = {
    "Quillane Overview",     "Smart Palette",
    "Character Management",  "Auto-cap and Ghost Text Completion",
    "Hyphen - Smart Punctuation", "Semantic Selections",
    "Dual Dialogue",         "Beat Rail",
    "Beat Board",            "ALT Rail",
    "Reports",               "Keyboard Shortcuts",
    "Analytics Overview",    "Character Analytics",
    "Location Analytics",    "Act Analytics",
    "Beat Analytics",        "Production Overview",
    "Locking the Screenplay", "Revisions",
    "Production Tagging",    "Production Manager",
    "Advanced Production Edits"};

// Searches nested children as well and needs the exact text, arrow characters included. Gives null
// when no button matches.
QPushButton *buttonNamed(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Returns the string set on the label, markup included, so it can be compared directly with
// pageBody().
QString shownText(HelpDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("helpContent"))->text();
}

QMenu *helpMenu(MainWindow &window)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&Help"))
            return action->menu();
    }
    return nullptr;
}

// Flattens one menu level to strings so that a whole menu can be compared at once: a separator
// becomes "-" and a submenu its text plus " >", as in "Editor Tutorials >". Entries inside
// submenus are not listed.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                  : action->menu()      ? action->text() + QStringLiteral(" >")
                                        : action->text());
    return texts;
}

// Closes the next modal widget and tells its title (and, for a message
// box, its text).
void closeNextModal(QString &title, QString &text)
{
    // The zero timer fires from the event loop that the modal window runs, so this must be called
    // before the window is opened. The strings are captured by reference and written later: they
    // have to outlive the timer.
    QTimer::singleShot(0, qApp, [&title, &text] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // The timer can fire before the window is up, so it arms itself again until a modal
            // widget is active.
            closeNextModal(title, text);
            return;
        }
        // Title and text are copied before close(), after which the widget may be gone. With
        // neither a message box nor a helpContent label, the text stays as the caller left it.
        title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        else if (auto *label = modal->findChild<QLabel *>(QStringLiteral("helpContent")))
            text = label->text();
        modal->close();
    });
}

} // namespace

void TestHelpDialog::walksEveryPageWithNextAndBack()
{
    HelpDialog dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(900, 650));
    QVERIFY(dialog.isModal());
    QPushButton *next = buttonNamed(dialog, QStringLiteral("Next \u25B6"));
    QPushButton *previous = buttonNamed(dialog, QStringLiteral("\u25C0 Previous"));
    QVERIFY(next && previous && buttonNamed(dialog, QStringLiteral("Close")));

    dialog.showPage(HelpDialog::HelpPage::OverviewPage);
    QStringList forward{dialog.windowTitle()};
    // The dialog is never shown here, so isVisible() would be false for every button. isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(previous->isHidden());
    // 23 pages take 22 steps: the starting title plus one per click gives the 23 entries compared
    // with kTitles.
    for (int i = 0; i < 22; ++i) {
        // Checked before the click because click() also works on a hidden button, which would let
        // the walk go on unnoticed.
        QVERIFY2(!next->isHidden(), qPrintable(dialog.windowTitle()));
        next->click();
        forward << dialog.windowTitle();
        QCOMPARE(shownText(dialog), HelpDialog::pageBody(dialog.currentPage()));
    }
    QCOMPARE(forward, kTitles);
    QVERIFY(next->isHidden());
    QVERIFY(!previous->isHidden());

    QStringList backward{dialog.windowTitle()};
    for (int i = 0; i < 22; ++i) {
        previous->click();
        // Prepending turns the walk from last to first back into page order, so the same list
        // serves for both directions.
        backward.prepend(dialog.windowTitle());
    }
    QCOMPARE(backward, kTitles);
    QCOMPARE(dialog.currentPage(), HelpDialog::HelpPage::OverviewPage);
    QVERIFY(previous->isHidden());
    QVERIFY(!next->isHidden());
    // Past either end the buttons do nothing.
    dialog.showPreviousPage();
    QCOMPARE(dialog.currentPage(), HelpDialog::HelpPage::OverviewPage);
}

void TestHelpDialog::pagesAreDistinctRichText()
{
    QSet<QString> bodies;
    for (int page = 0; page <= HelpDialog::kLastPage; ++page) {
        const QString body = HelpDialog::pageBody(HelpDialog::HelpPage(page));
        QVERIFY2(Qt::mightBeRichText(body), qPrintable(kTitles.at(page)));
        QTextDocument document;
        document.setHtml(body);
        // Measured on the plain text, so markup doesn't count towards the 400 characters.
        QVERIFY2(document.toPlainText().size() > 400, qPrintable(kTitles.at(page)));
        bodies.insert(body);
    }
    // A set keeps equal strings once: two pages sharing a body would leave 22 here.
    QCOMPARE(bodies.size(), 23);
    QVERIFY(HelpDialog::pageBody(HelpDialog::HelpPage::OverviewPage)
                .startsWith(QStringLiteral("<p><b>Welcome to Quillane")));
}

void TestHelpDialog::opensAtAnyPageWithTheRightButtons_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("previousShown");
    QTest::addColumn<bool>("nextShown");
    // Both ends and one page between them: page 0 has nothing before it, page 22 nothing after it,
    // and page 11 has both neighbours.
    QTest::newRow("first") << 0 << false << true;
    QTest::newRow("middle") << 11 << true << true;
    QTest::newRow("last") << 22 << true << false;
}

void TestHelpDialog::opensAtAnyPageWithTheRightButtons()
{
    QFETCH(int, page);
    QFETCH(bool, previousShown);
    QFETCH(bool, nextShown);
    HelpDialog dialog(nullptr);
    dialog.showPage(HelpDialog::HelpPage(page));
    QCOMPARE(dialog.windowTitle(), kTitles.at(page));
    QCOMPARE(!buttonNamed(dialog, QStringLiteral("\u25C0 Previous"))->isHidden(), previousShown);
    QCOMPARE(!buttonNamed(dialog, QStringLiteral("Next \u25B6"))->isHidden(), nextShown);
}

void TestHelpDialog::unknownPageLeavesThePageShown()
{
    HelpDialog dialog(nullptr);
    // Starts from a page other than the first, so falling back to the overview would be caught as
    // well.
    dialog.showPage(HelpDialog::HelpPage::RevisionsPage);
    // 23 is one past the last page; the -1 below tests the other end.
    dialog.showPage(HelpDialog::HelpPage(23));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Revisions"));
    QCOMPARE(shownText(dialog), HelpDialog::pageBody(HelpDialog::HelpPage::RevisionsPage));
    QCOMPARE(HelpDialog::pageTitle(HelpDialog::HelpPage(-1)), QString());
}

void TestHelpDialog::helpMenuListsTheTutorials()
{
    MainWindow window;
    QMenu *menu = helpMenu(window);
    QVERIFY(menu);
    QCOMPARE(entryTexts(menu),
             QStringList({"Quick Start...", "-", "Editor Tutorials >", "Analytics Tutorials >",
                          "Production Tutorials >", "-", "About Quillane..."}));
    // The Help menu stands after View.
    const QList<QAction *> bar = window.findChild<QMenuBar *>()->actions();
    // Positions count from 0: View is the third menu and Help the fourth.
    QCOMPARE(bar.at(3)->text(), QStringLiteral("&Help"));
    QCOMPARE(bar.at(2)->text(), QStringLiteral("&View"));
    for (QAction *action : menu->actions())
        QVERIFY(action->shortcut().isEmpty());
}

// Every entry, in menu order, opens the page of its row; "Quick Start..."
// and "Quillane Overview..." open the same one.
void TestHelpDialog::everyHelpEntryOpensItsPage()
{
    MainWindow window;
    QStringList opened;
    QStringList entries;
    QList<QAction *> actions;
    // Submenu entries are inserted where their submenu stands, which keeps menu order. They are
    // taken whole, so a separator or a deeper submenu among them would be triggered like a page
    // entry. The About entry is left out because it opens no help page.
    for (QAction *action : helpMenu(window)->actions()) {
        if (action->menu())
            actions << action->menu()->actions();
        else if (!action->isSeparator() && action->text() != QLatin1String("About Quillane..."))
            actions << action;
    }
    for (QAction *action : actions) {
        QString title;
        QString text;
        // Armed before trigger(), since title and text are read as soon as that call returns.
        closeNextModal(title, text);
        action->trigger();
        entries << action->text();
        opened << title;
        // The title leads back to the page number, for example "Revisions" to 19, so the body
        // shown must belong to the title shown.
        QCOMPARE(text, HelpDialog::pageBody(HelpDialog::HelpPage(kTitles.indexOf(title))));
    }
    // Menu texts are not simply page titles plus dots: "Advanced Edits..." opens "Advanced
    // Production Edits". The doubled && is how Qt writes a literal ampersand in a menu.
    QCOMPARE(entries,
             QStringList({"Quick Start...", "Quillane Overview...", "Smart Palette...",
                          "Character Management...", "Auto-Cap && Ghost Text Completion...",
                          "Hyphen - Smart Punctuation...", "Semantic Selections...",
                          "Dual-Dialogue...", "Beat Rail...", "Beat Board...", "ALT Rail...",
                          "Reports...", "Keyboard Shortcuts...", "Analytics Overview...",
                          "Character Analytics...", "Location Analytics...", "Act Analytics...",
                          "Beat Analytics...", "Production Overview...",
                          "Locking the Screenplay...", "Revisions...", "Production Tagging...",
                          "Production Manager...", "Advanced Edits..."}));
    // 24 entries for 23 pages: the first title comes twice, once for each of the two entries that
    // open the overview.
    QCOMPARE(opened, QStringList{kTitles.first()} + kTitles);
}

void TestHelpDialog::aboutBoxNamesTheProgram()
{
    MainWindow window;
    QAction *about = helpMenu(window)->actions().last();
    QCOMPARE(about->text(), QStringLiteral("About Quillane..."));
    QString title;
    QString text;
    closeNextModal(title, text);
    about->trigger();
    QCOMPARE(title, QStringLiteral("About Quillane"));
    QVERIFY2(text.startsWith(QStringLiteral("<h2>Quillane</h2><p>")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("<p>")), 2);
}

namespace {

// Rendering drops the tags, and simplified() turns line ends and runs of spaces into single
// spaces, so a phrase is found even across a paragraph break.
QString plainPage(HelpDialog::HelpPage page)
{
    QTextDocument document;
    document.setHtml(HelpDialog::pageBody(page));
    return document.toPlainText().simplified();
}

} // namespace

// The pages are read against the program as it starts: where the helper
// buttons are, what the auto-sort button does, the MODE menu's entries.
void TestHelpDialog::beatPagesSayWhatTheProgramDoes()
{
    MainWindow window;
    auto *sort = window.findChild<QPushButton *>(QStringLiteral("autoSortButton"));
    QCOMPARE(sort->toolTip(), QStringLiteral("Order Beat Board to Match Beat Rail"));
    const QString board = plainPage(HelpDialog::HelpPage::BeatBoardPage);
    QVERIFY(board.contains(QStringLiteral("orders the beat board to match the beat rail")));
    // The reverse direction must be absent too: a page could contain the right sentence and still
    // contradict it elsewhere.
    QVERIFY(!board.contains(QStringLiteral("orders the beat rail to match")));
    auto *mode = window.findChild<QPushButton *>(QStringLiteral("beatBoardModeButton"));
    // Entry texts are read from the live menu, so a renamed or added mode fails here until the
    // page mentions it.
    for (const QAction *entry : mode->findChild<QMenu *>()->actions()) {
        if (!entry->isSeparator())
            QVERIFY2(board.contains(entry->text()), qPrintable(entry->text()));
    }

    // The ruler is off at first and the helper buttons sit in the toolbar.
    QAction *ruler = nullptr;
    for (QAction *menu : window.findChild<QMenuBar *>()->actions()) {
        if (menu->text() == QStringLiteral("&View")) {
            for (QAction *entry : menu->menu()->actions()) {
                if (entry->text() == QStringLiteral("Ruler | Separator"))
                    ruler = entry;
            }
        }
    }
    // The pointer is still null if the View menu has no entry of that exact text, so a renamed
    // entry fails here instead of being dereferenced.
    QVERIFY(ruler && !ruler->isChecked());
    const QString overview = plainPage(HelpDialog::HelpPage::OverviewPage);
    QVERIFY(overview.contains(QStringLiteral("helper buttons in the toolbar")));
    QVERIFY(!overview.contains(QStringLiteral("ruler above the page and")));
    QVERIFY(overview.contains(QStringLiteral("View > Ruler | Separator")));

    const QString rail = plainPage(HelpDialog::HelpPage::BeatRailPage);
    QVERIFY(rail.contains(QStringLiteral("timed at once")));
    QVERIFY(rail.contains(QStringLiteral("Delete Beat asks first")));
}

void TestHelpDialog::screenshot()
{
    HelpDialog dialog(nullptr);
    dialog.showPage(HelpDialog::HelpPage::SmartPalettePage);
    // show() returns at once even for a modal dialog, where exec() would block. The grab waits
    // until the window is exposed.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString file = QuillaneTest::artifactPath(QStringLiteral("helpdialog.png"));
    QVERIFY(dialog.grab().save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

// The Q_OBJECT class is defined in a source file, not a header, so the generated moc file has to
// be included after it.
QUILLANE_TEST_MAIN(TestHelpDialog)
#include "tst_helpdialog.moc"
