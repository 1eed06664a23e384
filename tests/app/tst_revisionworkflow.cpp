/*
 * Drives a real MainWindow with key presses, clicks and dialog answers, then reads the outcome
 * back from the editor, the document and the widgets. Most tests start from lockedWindow(), which
 * loads sixteen pages and locks the script. Prompts are modal, so an answer has to be armed before
 * the key or click that raises the prompt, and the checks can follow directly because that key or
 * click returns only once the prompt is closed. init() and cleanup() give every test cleared
 * settings, a fixed date and a temporary directory of its own.
 */
#include "app/revisionwindow.h"
#include "support/pdftools.h"
#include "support/testmain.h"

#include "app/lockrevisiondialog.h"
#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "app/revisepagedialog.h"
#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "model/clock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "support/scriptfixture.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

// Page revisions through the main window: a locked page is revised twice
// into sub-pages, each revision is locked into a release of its own, and
// the latest revisions read, print and reopen with their labels, colours
// and headers.
class TestRevisionWorkflow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reviseLockAndReadTheLatestRevisions();
    void pageWithALockedRevisionOffersIt();
    void cancelledPromptsChangeNothing();
    void headerClickAndArrows();
    void clicksInTheLatestRevisionsReachThePageOnShow();
    void productionChangesAreUnsavedChanges();
    void revisePageDialog();
    void releaseProposals_data();
    void releaseProposals();
    void revisionMenuOrder();

private:
    // The caller owns the window, which closes when the test's pointer goes out of scope, also
    // when a failed check returns early.
    std::unique_ptr<MainWindow> lockedWindow();

    // Holds the projects and PDFs a test writes. init() makes a new one and cleanup() deletes it
    // with its contents, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

using RevisionWindow::growOntoPages;
using RevisionWindow::header;
using RevisionWindow::lockButton;

// The date the fixed clock reports. Proposed release dates come out as 03/14/2026 whatever day the
// tests run, and 14 cannot be mistaken for a month if the format order changes.
const QDate kToday(2026, 3, 14);

// Takes the first button, at any depth in the window, whose tooltip equals the text exactly, or
// null. Hidden buttons are found too, which lets headerClickAndArrows() check that an arrow is not
// visible. Callers use the result without a null check, so the tips here must follow the ones in
// the window.
QPushButton *buttonWithTip(MainWindow &window, const QString &tip)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

// Sixteen pages, each a heading and an Action that fill it.
void loadSixteenPages(MainWindow &window)
{
    // Each page adds two blocks, so page n has its heading at block 2n - 2 and its Action at block
    // 2n - 1. The caret positions in the tests rest on this: block 23 is the Action of page 12,
    // block 13 that of page 7 and block 5 that of page 3.
    ScriptFixture script;
    for (int page = 1; page <= 16; ++page)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(page)).action(48);
    window.editor()->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    // The header line starts with this title, and reads as the title alone when no revision is on
    // show.
    window.document()->titlePage()->setTitle(QStringLiteral("HARBOUR"));
}

// A key on the page, as the writer presses it.
void typeKey(MainWindow &window)
{
    // The key goes to the viewport, not to the editor's own methods, so it takes the route on
    // which the revise prompts appear. Arm the answer first: the prompt runs inside this call.
    QTest::keyClick(window.viewport(), Qt::Key_X, Qt::NoModifier);
}

// Labels come in stack order, built from a unit's page number and suffix, so the second page of a
// revised page 3 reads "3A". Comparing the list checks order and numbering at once.
QStringList unitLabels(ScreenplayEditor &editor)
{
    QStringList labels;
    for (const auto &unit : editor.latestRevisionPageUnitsValue())
        labels << editor.productionPageLabel(unit.pageNumber, unit.labelSuffix, 0);
    return labels;
}

// Chooses "Revise a Page..." in the lock button's menu, then answers the dialog.
void reviseAPage(std::function<void(RevisePageDialog *)> answer)
{
    // Only arms the answers; the caller's click on the lock button sets them off after this
    // function has returned. That is why the handler is captured by value. The dialog's handler is
    // armed before the menu entry is chosen, since choosing it brings the dialog up.
    ModalAnswers::when<QMenu>([answer](QMenu *menu) {
        ModalAnswers::when<RevisePageDialog>(answer);
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Revise a Page...")});
    });
}

// Arms the answer for the next click on the lock button. The check runs before the dialog is
// accepted, so it sees the proposed values and may also change them. A failed QVERIFY in the check
// returns from that lambda only, so the dialog is still accepted and does not stay open.
void acceptLockDialog(std::function<void(LockRevisionDialog *)> check)
{
    ModalAnswers::when<LockRevisionDialog>([check](LockRevisionDialog *dialog) {
        check(dialog);
        dialog->accept();
    });
}

} // namespace

void TestRevisionWorkflow::init()
{
    // Settings outlive the process, so values from an earlier test or run would otherwise decide
    // how the window starts.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    // Comes after the clear, which could otherwise take it away again. The tests expect the
    // shortcut palette to be visible in an editable revision, and that needs the panel switched
    // on.
    ApplicationSettings().setShortcutPanelVisible(true);
    m_dir = std::make_unique<QTemporaryDir>();
    // Installed before any window exists, so whatever asks the clock for the date gets kToday.
    Clock::setFunction([] { return QDateTime(kToday, QTime(10, 0)); });
}

void TestRevisionWorkflow::cleanup()
{
    // Qt Test calls cleanup() after failed tests too, so the fixed clock does not leak into a
    // later one.
    Clock::setFunction({});
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestRevisionWorkflow::lockedWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    // A warning and not a QVERIFY, because that macro returns without a value and this function
    // has to return a window.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    loadSixteenPages(*window);
    // lockScript() asks for confirmation in a modal box, so the answer has to be waiting before
    // the call.
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window->lockScript();
    return window;
}

// One long story in which every section builds on the state the previous one left: page 12 gets a
// two-page revision, its second page a three-page one, and the result is then read in the menu,
// the view, the PDF and a reopened project. Sections cannot be moved or dropped on their own.
void TestRevisionWorkflow::reviseLockAndReadTheLatestRevisions()
{
    auto window = lockedWindow();
    ScreenplayEditor &editor = *window->editor();
    QVERIFY(editor.isScriptLocked());
    // Counts the whole script here. In revision mode the same call counts the pages of the
    // revision on show, as the checks for 2 and 3 pages below do.
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), 16);

    // Typing on page 12 asks to revise it.
    editor.setCursorPosition(23, 0);
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Revise Page 12"), &seen);
    typeKey(*window);
    QCOMPARE(seen.title, QStringLiteral("Revise Page"));
    QCOMPARE(seen.text, QStringLiteral("Revise Page 12?"));
    QVERIFY(editor.isRevisionMode());
    const int first = editor.activeRevisionIdValue();
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR - Pg 12 - Rev. 1"));
    QVERIFY(buttonWithTip(*window, QStringLiteral("Next Page"))->isVisible());
    // The tooltip tells the lock button's state: "Lock Revision" on an open revision, "Revision
    // Locked" on a locked one and "Script Locked" back in the main script.
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Lock Revision"));
    QVERIFY(window->findChild<ShortcutPalette *>()->isVisible());
    // Two pages are needed, not one: the second becomes 12A, which the next revision starts from.
    growOntoPages(editor, QLatin1Char('f'), 2);
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), 2);

    // Its lock makes release 1, proposed as Blue.
    acceptLockDialog([](LockRevisionDialog *dialog) {
        // With no release in the document yet, the proposed one is the single choice, so there is
        // nothing for the create button to add and it is hidden.
        QCOMPARE(dialog->releaseChoice()->count(), 1);
        QCOMPARE(dialog->releaseChoice()->currentText(), QStringLiteral("Release #1"));
        QVERIFY(dialog->createButton()->isHidden());
        QCOMPARE(dialog->colorChoice()->currentText(), QStringLiteral("Blue"));
        QCOMPARE(dialog->labelEdit()->text(), QStringLiteral("BLUE REVISION"));
        QVERIFY(dialog->showDateCheck()->isChecked());
        QCOMPARE(dialog->dateEdit()->date(), kToday);
        QCOMPARE(dialog->dateFormatChoice()->currentText(), QStringLiteral("MM/dd/yyyy"));
    });
    lockButton(*window)->click();
    ScreenplayDocument &document = *window->document();
    QCOMPARE(document.revisionReleases().size(), 1);
    QCOMPARE(document.revisionReleases().first().color, QColor(210, 230, 255));
    QCOMPARE(document.revisions().first().releaseId, document.revisionReleases().first().id);
    QVERIFY(document.revisions().first().locked);
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Revision Locked"));
    QCOMPARE(editor.displayedRevisionHeaderText(), QStringLiteral("BLUE REVISION - 03/14/2026"));
    // The document's copy of the revision has to hold what was typed in the editor, as later views
    // and saves read it from there.
    QCOMPARE(document.revisions().first().blocks, editor.screenplayBlocks());

    // Typing on its second page revises 12A.
    editor.setCursorPosition(int(editor.screenplayBlocks().size()) - 1, 0);
    ModalAnswer::answerBox(QStringLiteral("Revise Page 12A"), &seen);
    typeKey(*window);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 12A?"));
    const int second = editor.activeRevisionIdValue();
    QVERIFY(second != first);
    // The new revision belongs to sub-page A and hangs on the first revision, not on the original
    // page, because 12A exists only there.
    QCOMPARE(document.revisions().last().pageSuffix, QStringLiteral("A"));
    QCOMPARE(document.revisions().last().parentRevisionId, first);
    // The header gives the page number without its suffix, and the revision number counts on from
    // the first revision of page 12 although this one starts at 12A.
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR - Pg 12 - Rev. 2"));
    // Starting at 12A, three pages take the labels 12A, 12AA and 12AB.
    growOntoPages(editor, QLatin1Char('s'), 3);
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), 3);

    // Its lock makes release 2 with the create button: Pink.
    acceptLockDialog([](LockRevisionDialog *dialog) {
        // Now that a release exists it is preselected, and the colour choice stays hidden because
        // an existing release has its colour already. Clicking the create button switches to
        // release 2, brings up the next proposal and fixes the release choice.
        QCOMPARE(dialog->releaseChoice()->currentText(), QStringLiteral("Release #1"));
        QCOMPARE(dialog->createButton()->text(), QStringLiteral("+ Create Release #2"));
        QVERIFY(dialog->colorChoice()->isHidden());
        dialog->createButton()->click();
        QCOMPARE(dialog->releaseChoice()->currentText(), QStringLiteral("Release #2"));
        QVERIFY(!dialog->releaseChoice()->isEnabled());
        QCOMPARE(dialog->colorChoice()->currentText(), QStringLiteral("Pink"));
        QCOMPARE(dialog->labelEdit()->text(), QStringLiteral("PINK REVISION"));
        dialog->grab().save(QuillaneTest::artifactPath(QStringLiteral("lock-revision-dialog.png")));
    });
    lockButton(*window)->click();
    QCOMPARE(document.revisionReleases().size(), 2);
    QCOMPARE(editor.displayedRevisionPageColor(), QColor(255, 220, 230));

    // The header line and the top of the revision's last page, with its
    // release header and label, as the writer sees them.
    window->resize(1200, 900);
    header(*window)->setText(QStringLiteral("HARBOUR - Pg 12 - Rev. 2"));
    QScrollBar *scroll = window->findChild<QScrollBar *>();
    // The scroll range plus the viewport height is the height of the whole content, and two thirds
    // of that is where the third of three pages starts. With a maximum of 2100 and a viewport 900
    // high, 3000 * 2 / 3 - 120 gives 1880, which leaves a strip of 120 above the page.
    scroll->setValue((scroll->maximum() + window->viewport()->height()) * 2 / 3 - 120);
    // Lets the resize and the scroll take effect before the window is grabbed.
    QCoreApplication::processEvents();
    QVERIFY(window->grab().save(QuillaneTest::artifactPath(QStringLiteral("revision-header-and-page.png"))));

    // The lock button's menu while the locked 12A is shown.
    QStringList entries, pageTwelve, pageTwelveA;
    bool twelveAChecked = false;
    // Runs inside the click below, so capturing the locals by reference is fine. The texts are
    // collected before an entry is chosen, while the menu is still open, and compared after the
    // click, where a failed check ends the test and not just the lambda.
    ModalAnswers::when<QMenu>([&](QMenu *menu) {
        entries = ModalAnswers::menuTexts(menu);
        QMenu *twelve = ModalAnswers::findAction(menu, {QStringLiteral("Page 12")})->menu();
        QMenu *twelveA = ModalAnswers::findAction(menu, {QStringLiteral("Page 12A")})->menu();
        pageTwelve = ModalAnswers::menuTexts(twelve);
        pageTwelveA = ModalAnswers::menuTexts(twelveA);
        twelveAChecked = twelveA->actions().first()->isChecked();
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Main Script (Latest Revisions)")});
    });
    lockButton(*window)->click();
    // A "-" stands for a separator. "Revise a Page..." is not offered while a revision is on show;
    // revisionMenuOrder() finds it in the main script.
    QCOMPARE(entries, QStringList({"Main Script (Latest Revisions)", "Main Script (Original)", "-",
                                   "Page 12", "Page 12A"}));
    QCOMPARE(pageTwelve, QStringList({"BLUE REVISION | 03/14/2026"}));
    QCOMPARE(pageTwelveA, QStringList({"PINK REVISION | 03/14/2026"}));
    QVERIFY(twelveAChecked);

    // The latest revisions: 12 from the first revision, 12A, 12AA and 12AB
    // from the second.
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.mainScriptViewModeValue(), ScreenplayEditor::LatestRevisions);
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR"));
    // Nineteen labels: the sixteen pages plus 12A, 12AA and 12AB. The second revision takes the
    // place of the first one's 12A, so that page appears once.
    const QStringList expectedLabels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                        "12", "12A", "12AA", "12AB", "13", "14", "15", "16"};
    QCOMPARE(unitLabels(editor), expectedLabels);
    // Indexes count from 0, so 10 is page 11, 11 is page 12, 12 is 12A and 14 is 12AB. Page 11 was
    // never revised and therefore has an empty header text.
    const auto units = editor.latestRevisionPageUnitsValue();
    QCOMPARE(units.at(11).revisionId, first);
    QCOMPARE(units.at(12).revisionId, second);
    QCOMPARE(units.at(13).revisionId, second);
    QCOMPARE(units.at(14).revisionId, second);
    QCOMPARE(editor.revisionPageColor(units.at(11).revisionId), QColor(210, 230, 255));
    QCOMPARE(editor.revisionPageColor(units.at(12).revisionId), QColor(255, 220, 230));
    QCOMPARE(editor.revisionHeaderText(units.at(13).revisionId), QStringLiteral("PINK REVISION - 03/14/2026"));
    QCOMPARE(editor.revisionHeaderText(units.at(10).revisionId), QString());
    QVERIFY(window->findChild<ShortcutPalette *>()->isHidden());
    QVERIFY(window->grab().save(QuillaneTest::artifactPath(QStringLiteral("latest-revisions-view.png"))));

    // The PDF of the latest revisions: labels in order, revised text there.
    const QString pdf = m_dir->filePath(QStringLiteral("latest.pdf"));
    QString reason;
    QVERIFY2(editor.writePdfFile(pdf, false, {}, &reason), qPrintable(reason));
    QStringList printedLabels;
    // The printed label is the first word on a page that starts with a digit and ends with a full
    // stop, so "12AA." gives "12AA". Dates such as 03/14/2026 do not match. The first page is left
    // out here and in the comparison after the loop. A page without a label makes the list too
    // short and fails that comparison.
    for (int page = 2; page <= expectedLabels.size(); ++page) {
        const QString text = PdfTools::text(pdf, page);
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (word.endsWith(QLatin1Char('.')) && word.at(0).isDigit()) {
                printedLabels << word.chopped(1);
                break;
            }
        }
        // PDF page n carries the label at index n - 1: page 12 is still page 12, from the blue
        // revision, while page 15 is 12AB, the last page of the pink one.
        if (page == 12)
            QVERIFY(text.contains(QLatin1String("BLUE REVISION - 03/14/2026")));
        if (page == 15) {
            QVERIFY(text.contains(QLatin1String("PINK REVISION - 03/14/2026")));
            QVERIFY(text.contains(QLatin1String("Second page of s.")));
        }
    }
    QCOMPARE(printedLabels, expectedLabels.mid(1));
    QVERIFY((PdfTools::text(pdf, 12) + PdfTools::text(pdf, 13)).contains(QLatin1String("fffffffff0")));
    // Nineteen pages are printed, so there must be no text on a twentieth.
    QCOMPARE(PdfTools::text(pdf, 20), QString());

    // Saved and opened again, it all reads the same.
    const QString path = m_dir->filePath(QStringLiteral("production.qlne"));
    QVERIFY(editor.saveProjectAs(path));
    // Kept for a person to open in the program.
    QFile::remove(QuillaneTest::artifactPath(QStringLiteral("revision-workflow.qlne")));
    // QFile::copy() does not overwrite, so a file left by an earlier run has to be removed first.
    QFile::copy(path, QuillaneTest::artifactPath(QStringLiteral("revision-workflow.qlne")));
    MainWindow reopened;
    reopened.show();
    QVERIFY(reopened.openProjectFromPath(path));
    QVERIFY(lockButton(reopened)->isVisible());
    QVERIFY(reopened.findChild<ShortcutPalette *>()->isHidden());
    ScreenplayEditor &again = *reopened.editor();
    // The first window got its latest revisions through the menu; here the view is prepared by a
    // direct call before its units are read.
    again.prepareLatestRevisionView();
    QCOMPARE(unitLabels(again), expectedLabels);
    QCOMPARE(again.latestRevisionScreenplayBlocks(), editor.latestRevisionScreenplayBlocks());
    QCOMPARE(again.revisionHeaderText(second), QStringLiteral("PINK REVISION - 03/14/2026"));
}

void TestRevisionWorkflow::pageWithALockedRevisionOffersIt()
{
    auto window = lockedWindow();
    ScreenplayEditor &editor = *window->editor();
    ScreenplayDocument &document = *window->document();
    // The page argument counts from 0, so 6 is page 7. The revision's own pageNumber counts from
    // 1. Creating it this way leaves the editor in the main script, which is why the caret can be
    // set there next.
    ScreenplayRevision *revision = editor.createRevisionForPage(6, 0);
    const int id = revision->id;
    document.lockRevision(id);
    ModalAnswer::Seen seen;
    editor.setCursorPosition(13, 0); // page 7
    ModalAnswer::answerBox(QStringLiteral("Go to Latest Revision"), &seen);
    typeKey(*window);
    QCOMPARE(seen.title, QStringLiteral("Page 7 Has a Revision"));
    // The revision was locked without a release, so the question falls back to this general
    // wording. Further down, a release puts its name and date in the same place.
    QCOMPARE(seen.text, QStringLiteral("The latest update to Page 7 is the latest locked revision."));
    QCOMPARE(editor.activeRevisionIdValue(), id);
    // A locked revision can be read but not edited, and the shortcut palette goes away with
    // editing.
    QVERIFY(!editor.canModifyScreenplay());
    QVERIFY(window->findChild<ShortcutPalette *>()->isHidden());
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Revision Locked"));

    // Typing there starts a newer revision of the page from it.
    ModalAnswer::answerBox(QStringLiteral("Revise Page 7"), &seen);
    typeKey(*window);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 7?"));
    // The locked revision stays as it is; the new one copies its place in the page's history as a
    // child with the next number.
    QCOMPARE(document.revisions().last().parentRevisionId, id);
    QCOMPARE(document.revisions().last().revisionNumber, 2);
    QCOMPARE(editor.activeRevisionIdValue(), document.revisions().last().id);
    QVERIFY(editor.canModifyScreenplay());
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR - Pg 7 - Rev. 2"));

    // Typing on the page again after leaving reopens the revision in progress.
    editor.leaveRevisionMode();
    const int revisions = int(document.revisions().size());
    editor.setCursorPosition(13, 0);
    ModalAnswer::answerBox(QStringLiteral("Go to Latest Revision"), &seen);
    typeKey(*window);
    // The revision reached is the locked one, although an unlocked child of it exists, and the
    // unchanged count shows that no further revision was made.
    QCOMPARE(editor.activeRevisionIdValue(), id);
    QCOMPARE(int(document.revisions().size()), revisions);

    // A named release shows in the question.
    editor.leaveRevisionMode();
    ScreenplayRevisionRelease *release = document.createRevisionRelease();
    release->name = QStringLiteral("GREEN REVISION");
    release->date = kToday;
    // Iterates by reference, so the release id is written into the document's own revision and not
    // into a copy.
    for (ScreenplayRevision &r : document.revisions()) {
        if (r.id == id)
            r.releaseId = release->id;
    }
    ModalAnswer::answerBox(QStringLiteral("Cancel"), &seen);
    typeKey(*window);
    QCOMPARE(seen.text, QStringLiteral("The latest update to Page 7 is GREEN REVISION - 03/14/2026."));
    QVERIFY(!editor.isRevisionMode());
}

void TestRevisionWorkflow::cancelledPromptsChangeNothing()
{
    auto window = lockedWindow();
    ScreenplayEditor &editor = *window->editor();
    // A copy of the blocks, which the typed key cannot alter. After Cancel it must still match:
    // the "x" that raised the prompt is not inserted.
    const QList<ScreenplayBlock> before = editor.screenplayBlocks();
    editor.setCursorPosition(13, 0);
    ModalAnswer::answerBox(QStringLiteral("Cancel"));
    typeKey(*window);
    QVERIFY(!editor.isRevisionMode());
    QVERIFY(window->document()->revisions().isEmpty());
    QCOMPARE(editor.screenplayBlocks(), before);

    // Cancel in the Lock Revision dialog creates no release.
    ModalAnswer::answerBox(QStringLiteral("Revise Page 7"));
    typeKey(*window);
    QVERIFY(editor.isRevisionMode());
    ModalAnswers::when<LockRevisionDialog>([](LockRevisionDialog *dialog) { dialog->reject(); });
    lockButton(*window)->click();
    // The release proposed in the dialog may enter the document only on accept, and after a reject
    // the revision stays open for editing.
    QVERIFY(window->document()->revisionReleases().isEmpty());
    QVERIFY(!window->document()->revisions().first().locked);
}

void TestRevisionWorkflow::headerClickAndArrows()
{
    auto window = lockedWindow();
    ScreenplayEditor &editor = *window->editor();
    // The offset of 5 matters: a caret merely put back at the start of the block would fail the
    // check on return.
    editor.setCursorPosition(13, 5);
    ModalAnswer::answerBox(QStringLiteral("Revise Page 7"));
    typeKey(*window);
    QVERIFY(editor.isRevisionMode());

    // The arrows browse the neighbouring pages read-only.
    buttonWithTip(*window, QStringLiteral("Next Page"))->click();
    QVERIFY(editor.isRevisionBrowsingPage());
    QCOMPARE(editor.revisionViewPageNumberValue(), 8);
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR"));
    QVERIFY(window->findChild<ShortcutPalette *>()->isHidden());
    // No answer is armed for these keys, as typing on a browsed page should neither change it nor
    // ask anything.
    const QList<ScreenplayBlock> browsed = editor.screenplayBlocks();
    QTest::keyClicks(window->viewport(), QStringLiteral("abc"));
    QCOMPARE(editor.screenplayBlocks(), browsed);
    // Page 8 was one step away from the revised page 7, so one step back lands on the revision
    // itself, editable again and with its palette.
    buttonWithTip(*window, QStringLiteral("Previous Page"))->click();
    QVERIFY(!editor.isRevisionBrowsingPage());
    QVERIFY(window->findChild<ShortcutPalette *>()->isVisible());

    // A click on the header line goes back to the main script's caret.
    QTest::mouseClick(header(*window), Qt::LeftButton);
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.cursorBlock(), 13);
    QCOMPARE(editor.cursorPos(), 5);
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR"));
    QVERIFY(!buttonWithTip(*window, QStringLiteral("Next Page"))->isVisible());
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Script Locked"));
}

// Page 3's locked revision fills two pages, so in the latest revisions the
// stack holds 3, 3A, 4 ...: a click on a page is about the page on show.
void TestRevisionWorkflow::clicksInTheLatestRevisionsReachThePageOnShow()
{
    auto window = lockedWindow();
    window->resize(1000, 800);
    ScreenplayEditor &editor = *window->editor();
    ScreenplayDocument &document = *window->document();
    ScreenplayRevision *revision = editor.createRevisionForPage(2, 0);
    // Appended before the lock, while the revision is still open. Thirty more lines push its
    // content onto a second page, which becomes 3A and shifts the pages after it by one place in
    // the stack.
    revision->blocks.append(
        ScreenplayBlock(editor.nextBlockId(), Action, ScriptFixture::linesOf(Action, 30)));
    const int revisionId = revision->id;
    QVERIFY(document.lockRevision(revisionId));
    editor.setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
    editor.prepareLatestRevisionView();
    QCOMPARE(unitLabels(editor).mid(0, 5), QStringList({"1", "2", "3", "3A", "4"}));
    ScreenplayViewport *view = window->viewport();
    // On the first line of the page the stack holds at that place: where
    // page 1's first line is with the view at the top, once that page is
    // scrolled to the top.
    auto clickStackPage = [&](int stackIndex) {
        // The click point is measured on page 1 and used again after the jump, since goToPage()
        // puts the wanted page at the top in the same way. The index counts from 0 and goToPage()
        // from 1, so index 4 goes to stack page 5, which is labelled 4.
        view->goToPage(1);
        const QPoint firstLine = view->documentToViewport(QPointF(40.0, 4.0)).toPoint();
        view->goToPage(stackIndex + 1);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, firstLine);
    };

    // 3A belongs to page 3 and its revision.
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Cancel"), &seen);
    clickStackPage(3);
    QCOMPARE(seen.title, QStringLiteral("Page Revised"));

    // The fifth page of the stack is page 4: the caret goes there and
    // typing revises page 4.
    clickStackPage(4);
    // The caret's block index refers to the main script, where page 4's heading is block 6.
    // Treating the stack position as a page number would land on page 5.
    QCOMPARE(editor.screenplayBlocks().at(editor.cursorBlock()).text(), QStringLiteral("INT. ROOM 4 - DAY"));
    ModalAnswer::answerBox(QStringLiteral("Cancel"), &seen);
    typeKey(*window);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 4?"));
}

// Locking, revising and tagging change the project: after each one, a save
// is due again, so closing or opening another project asks about it.
void TestRevisionWorkflow::productionChangesAreUnsavedChanges()
{
    // Built here and not by lockedWindow(), because the project has to be saved once before the
    // lock to show that locking itself makes it unsaved.
    MainWindow window;
    window.show();
    loadSixteenPages(window);
    ScreenplayEditor &editor = *window.editor();
    const QString path = m_dir->filePath(QStringLiteral("production.qlne"));
    // Clears the unsaved state before each step, so that the check after a step can only pass
    // because of that step.
    auto saved = [&]() {
        QVERIFY(editor.saveProjectAs(path));
        QVERIFY(!editor.hasUnsavedChanges());
    };

    saved();
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY2(editor.hasUnsavedChanges(), "lock");

    saved();
    editor.setCursorPosition(5, 0);
    ModalAnswer::answerBox(QStringLiteral("Revise Page 3"));
    typeKey(window);
    QVERIFY(editor.isRevisionMode());
    QVERIFY2(editor.hasUnsavedChanges(), "new revision");

    saved();
    editor.setCursorPosition(0, 0);
    // Sixty lines make the revision run past its first page, giving the custom suffix calls a
    // second page to work on. Typing is a change too, hence the save right after it.
    EditorTest::keys(editor, QStringLiteral("{Enter}") + ScriptFixture::linesOf(Action, 60));
    saved();
    QVERIFY(editor.setRevisionPageCustomSuffix(1, QStringLiteral("B")));
    QVERIFY2(editor.hasUnsavedChanges(), "custom page number");
    saved();
    QVERIFY(editor.clearRevisionPageCustomSuffix(1));
    QVERIFY2(editor.hasUnsavedChanges(), "automatic page number");

    saved();
    acceptLockDialog([](LockRevisionDialog *) {});
    lockButton(window)->click();
    QVERIFY(window.document()->revisions().first().locked);
    QVERIFY2(editor.hasUnsavedChanges(), "revision lock");

    saved();
    editor.leaveRevisionMode();
    // Emits the editor's signal directly in place of a selection made with the mouse. The tag
    // helper dialog it opens is then fetched from the production data.
    Q_EMIT editor.tagSelectionCompleted(QStringLiteral("wwwwwwwww0"), 1, QStringLiteral("INT. ROOM 1 - DAY"),
                                        QStringLiteral("1"), 2, 0, 10);
    QDialog *helper = window.document()->productionData()->tagHelperDialog();
    QVERIFY(helper);
    auto *available = helper->findChild<QListWidget *>(QStringLiteral("tagAvailableList"));
    available->findItems(QStringLiteral("Props"), Qt::MatchExactly).first()->setSelected(true);
    ModalAnswers::buttonWithText(helper, QStringLiteral(">"))->click();
    QCOMPARE(window.document()->productionData()->tags().size(), 1);
    QVERIFY2(editor.hasUnsavedChanges(), "tag");
}

void TestRevisionWorkflow::revisePageDialog()
{
    auto window = lockedWindow();
    ScreenplayEditor &editor = *window->editor();
    // A revision in progress of page 3, offered in the dialog.
    const int existing = editor.createRevisionForPage(2, 0)->id;
    QStringList items;
    int choiceAfterNewPage = -1;
    reviseAPage([&](RevisePageDialog *dialog) {
        for (int i = 0; i < dialog->revisionChoice()->count(); ++i)
            items << dialog->revisionChoice()->itemText(i);
        dialog->revisionChoice()->setCurrentIndex(1);
        // The revision is chosen first and the page changed second; the other way round there
        // would be no choice to drop. Index 0 is the "Select finished revision..." entry, so
        // accepting makes a new revision of page 5 and does not open the one of page 3.
        dialog->pageSpin()->setValue(5); // a new page number drops the choice
        choiceAfterNewPage = dialog->revisionChoice()->currentIndex();
        dialog->grab().save(QuillaneTest::artifactPath(QStringLiteral("revise-a-page-dialog.png")));
        dialog->accept();
    });
    lockButton(*window)->click();
    QCOMPARE(choiceAfterNewPage, 0);
    QCOMPARE(items, QStringList({"Select finished revision...", "Page 3 - Revision in Progress"}));
    QVERIFY(editor.isRevisionMode());
    QVERIFY(editor.activeRevisionIdValue() != existing);
    QCOMPARE(window->document()->revisions().last().pageNumber, 5);
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR - Pg 5 - Rev. 1"));

    // Choosing a revision opens it.
    editor.leaveRevisionMode();
    reviseAPage([](RevisePageDialog *dialog) {
        // Page 3's revision was at index 1 before; with the one of page 5 now in the list it has
        // moved to 2.
        dialog->revisionChoice()->setCurrentIndex(2);
        dialog->accept();
    });
    lockButton(*window)->click();
    QCOMPARE(editor.activeRevisionIdValue(), existing);
    QCOMPARE(header(*window)->text(), QStringLiteral("HARBOUR - Pg 3 - Rev. 1"));
}

// The rows sit at the edges of the cycles. The last digit picks the colour (0 White, 1 Blue, 9
// Tan), and the number divided by ten, plus one, gives the multiplier: 40 / 10 + 1 is 5, so "5X
// WHITE REVISION". Releases 1 to 9 have no multiplier and no White.
void TestRevisionWorkflow::releaseProposals_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("label");
    QTest::newRow("1") << 1 << "Blue" << "BLUE REVISION";
    QTest::newRow("5") << 5 << "Goldenrod" << "GOLDENROD REVISION";
    QTest::newRow("9") << 9 << "Tan" << "TAN REVISION";
    QTest::newRow("10") << 10 << "White" << "DOUBLE WHITE REVISION";
    QTest::newRow("11") << 11 << "Blue" << "DOUBLE BLUE REVISION";
    QTest::newRow("19") << 19 << "Tan" << "DOUBLE TAN REVISION";
    QTest::newRow("20") << 20 << "White" << "TRIPLE WHITE REVISION";
    QTest::newRow("40") << 40 << "White" << "5X WHITE REVISION";
    QTest::newRow("41") << 41 << "Blue" << "5X BLUE REVISION";
}

// From release 10 on the cycles start with White, as the document's own
// default release names do.
void TestRevisionWorkflow::releaseProposals()
{
    QFETCH(int, number);
    QFETCH(QString, color);
    QFETCH(QString, label);
    LockRevisionDialog dialog({}, nullptr);
    dialog.applyReleaseIdentityDefaults(number);
    QCOMPARE(dialog.colorChoice()->currentText(), color);
    QCOMPARE(dialog.labelEdit()->text(), label);
    QColor defaultColor;
    QString defaultName;
    // The dialog and the document each propose an identity for a release number, and the two must
    // agree in both name and colour.
    ScreenplayDocument::defaultRevisionReleaseIdentity(number, defaultColor, defaultName);
    QCOMPARE(defaultName, label);
    ScreenplayRevisionRelease release;
    // The added spaces must be gone from the release's name, while the dialog's colour choice must
    // arrive as the document's default colour.
    dialog.labelEdit()->setText(QStringLiteral("  ") + label + QStringLiteral(" "));
    dialog.fillNewRelease(release);
    QCOMPARE(release.color, defaultColor);
    QCOMPARE(release.name, label);
}

void TestRevisionWorkflow::revisionMenuOrder()
{
    auto window = lockedWindow();
    ScreenplayDocument &document = *window->document();
    QStringList entries;
    // Reads the menu into one flat list: first the top-level texts, then, in menu order, each
    // submenu joined with commas and a mark for each checked top-level entry. The assignment at
    // the start drops the previous reading. The menu is closed by hand because nothing is chosen
    // from it.
    auto readMenu = [&]() {
        ModalAnswers::when<QMenu>([&](QMenu *menu) {
            entries = ModalAnswers::menuTexts(menu);
            for (QAction *action : menu->actions()) {
                if (action->menu())
                    entries << ModalAnswers::menuTexts(action->menu()).join(QLatin1Char(','));
                if (action->isChecked())
                    entries << QStringLiteral("[checked %1]").arg(action->text());
            }
            menu->close();
        });
        lockButton(*window)->click();
    };
    readMenu();
    // Without revisions the part for pages is empty, so its two separators stand side by side, and
    // there is no entry for the latest revisions.
    QCOMPARE(entries, QStringList({"Main Script (Original)", "-", "-", "Revise a Page...",
                                   "[checked Main Script (Original)]"}));

    auto add = [&](int page, const QString &suffix, bool locked, int releaseId) {
        ScreenplayRevision r;
        // Revisions are appended straight to the list, so the list's size is added to keep the ids
        // apart even if the next id does not move on.
        r.id = document.nextRevisionId() + int(document.revisions().size());
        r.pageNumber = page;
        r.pageSuffix = suffix;
        r.locked = locked;
        r.releaseId = releaseId;
        r.blocks = {ScreenplayBlock(5000 + r.id, Action, QStringLiteral("x"))};
        document.revisions().append(r);
    };
    ScreenplayRevisionRelease *release = document.createRevisionRelease();
    release->name = QStringLiteral("BLUE REVISION");
    // Without a date the menu shows the release's name alone, with no "|" part.
    release->showDate = false;
    add(12, QString(), true, release->id);
    add(3, QStringLiteral("B"), false, 0);
    // Release 99 does not exist in the document, so this locked revision is listed under the plain
    // text "Locked Revision".
    add(3, QString(), true, 99);
    add(3, QStringLiteral("AA"), true, release->id);
    add(3, QStringLiteral("A"), false, 0);
    add(3, QString(), false, 0);
    readMenu();
    // Added out of order, the pages come back sorted by number and then suffix: 3, 3A, 3AA, 3B,
    // 12. Page 12 after page 3 shows a numeric sort, not one by text. Within page 3 the revision
    // added later is listed first.
    QCOMPARE(entries, QStringList({"Main Script (Latest Revisions)", "Main Script (Original)", "-",
                                   "Page 3", "Page 3A", "Page 3AA", "Page 3B", "Page 12", "-",
                                   "Revise a Page...",
                                   "[checked Main Script (Original)]",
                                   "Revision in Progress,Locked Revision", "Revision in Progress",
                                   "BLUE REVISION", "Revision in Progress", "BLUE REVISION"}));
}

// The include that follows is needed because a class with Q_OBJECT is declared in this source file
// and not in a header.
QUILLANE_TEST_MAIN(TestRevisionWorkflow)
#include "tst_revisionworkflow.moc"
