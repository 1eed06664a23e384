#include "app/revisionwindow.h"
#include "support/pdftools.h"
#include "support/testmain.h"

#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/reportrowbutton.h"
#include "analytics/interactiveanalytics.h"
#include "analytics/sceneanalyticsdialog.h"
#include "app/lockrevisiondialog.h"
#include "app/revisepagedialog.h"
#include "beats/beatrail.h"
#include "app/mainwindow.h"
#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "model/applicationsettings.h"
#include "model/clock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/revisionpages.h"
#include "support/colorcontrast.h"
#include "support/scriptfixture.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

// A real script as a production office revises it: Big-Fish locked, page
// 12 revised until it grows into 12 and 12A (Blue), 12A revised until it
// grows into 12A and 12AA (Pink), page 40 revised (Pink too). The latest
// revisions then print every page no revision replaced exactly as the
// locked script prints it, and the view opens, scrolls and goes to the
// revisions at the page the writer is on.
class TestLatestRevisionPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unrevisedPagesPrintAsLocked();
    void latestRevisionsOpenAtTheCaretsPage_data();
    void latestRevisionsOpenAtTheCaretsPage();
    void goToLatestRevisionOpensThePageShown_data();
    void goToLatestRevisionOpensThePageShown();
    void keysScrollToTheCaretsPage_data();
    void keysScrollToTheCaretsPage();
    void goToPageFindsThePageShown_data();
    void goToPageFindsThePageShown();
    void paletteGoesWithTheLock();
    void revisePromptNamesThePageAsShown();
    void revisedPageKeepsItsCustomNumber();
    void revisionPagesShowFromTheirTop_data();
    void revisionPagesShowFromTheirTop();
    void browsedPagesKeepTheirOwnLabels_data();
    void browsedPagesKeepTheirOwnLabels();
    void browsedPageTakesNoPageNumber();
    void revisedPageEndingInASpeechSaysMore_data();
    void revisedPageEndingInASpeechSaysMore();
    void darkRevisedPagesStayReadable_data();
    void darkRevisedPagesStayReadable();
    void reportPagesOpenThePageShown_data();
    void reportPagesOpenThePageShown();
    void reportScenesShowTheRevisionOpened_data();
    void reportScenesShowTheRevisionOpened();
    void openNavigatorFollowsARevisedHeading();

private:
    std::unique_ptr<MainWindow> openRevised();

    QTemporaryDir m_dir;
    QString m_project;
    QHash<QString, int> m_revisionIds; // by the label of the page each revised first
};

namespace {

using RevisionWindow::growOntoPages;
using RevisionWindow::header;
using RevisionWindow::lockButton;

const QDate kToday(2026, 3, 14);

QAction *smartPaletteAction(MainWindow &window)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == QLatin1String("Smart Palette"))
            return action;
    }
    return nullptr;
}

// The first block that begins on the page, so a key there asks about it.
int firstBlockBeginningOn(const ScreenplayEditor &editor, int pageIndex)
{
    for (const LayoutItem &item : editor.layoutItems()) {
        if (item.page == pageIndex && item.startLine == 0 && !item.isDualDialogue)
            return item.blockIndex;
    }
    return -1;
}

// A key typed on a page of the locked script (or of a locked revision),
// answered with the box's button.
void typeOnPage(MainWindow &window, int block, const QString &button, ModalAnswer::Seen *seen = nullptr)
{
    window.editor()->setCursorPosition(block, 0);
    ModalAnswer::answerBox(button, seen);
    QTest::keyClick(window.viewport(), Qt::Key_X, Qt::NoModifier);
}

// Locks the open revision: into a new release, or the last one there is.
void lockRevision(MainWindow &window, bool newRelease)
{
    ModalAnswers::when<LockRevisionDialog>([newRelease](LockRevisionDialog *dialog) {
        if (newRelease && dialog->createButton()->isVisible())
            dialog->createButton()->click();
        dialog->accept();
    });
    lockButton(window)->click();
}

void chooseInRevisionMenu(MainWindow &window, const QString &entry)
{
    ModalAnswers::when<QMenu>([entry](QMenu *menu) { ModalAnswers::chooseFromMenu(menu, {entry}); });
    lockButton(window)->click();
}

QString unitLabel(const ScreenplayEditor &editor, int unit)
{
    const auto &units = editor.latestRevisionPageUnitsValue();
    if (unit < 0 || unit >= units.size())
        return QString();
    return editor.productionPageLabel(units.at(unit).pageNumber, units.at(unit).labelSuffix, 0);
}

// The label of the latest-revisions page on show at a height of the view:
// the unit that fills that place of the page stack.
QString labelShownAt(MainWindow &window, double viewY)
{
    const int stackIndex = window.viewport()->pageStackIndexAt(QPointF(200.0, viewY));
    const auto &units = window.editor()->latestRevisionPageUnitsValue();
    int end = 0;
    for (int i = 0; i < units.size(); ++i) {
        end += units.at(i).pageCount;
        if (stackIndex < end)
            return unitLabel(*window.editor(), i);
    }
    return QString();
}

// The labels of the latest-revisions pages that can be seen.
QStringList labelsInView(MainWindow &window)
{
    QStringList labels;
    for (int y = 0; y < window.viewport()->height(); y += 20) {
        const QString label = labelShownAt(window, y);
        if (!label.isEmpty() && !labels.contains(label))
            labels << label;
    }
    return labels;
}

int caretPageIndex(const ScreenplayEditor &editor)
{
    for (const LayoutItem &item : editor.layoutItems()) {
        if (item.blockIndex == editor.cursorBlock())
            return item.page;
    }
    return -1;
}

// The pages of a PDF as pdftotext reads them.
QStringList pdfPages(const QString &path)
{
    QStringList pages = PdfTools::text(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

void TestLatestRevisionPages::initTestCase()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    ApplicationSettings().setShortcutPanelVisible(true);
    Clock::setFunction([] { return QDateTime(kToday, QTime(10, 0)); });
    QVERIFY(m_dir.isValid());

    MainWindow window;
    window.resize(1100, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScreenplayEditor &editor = *window.editor();
    QVERIFY(editor.importFdxFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx"))));
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY(editor.isScriptLocked());
    QVERIFY(RevisionPages::pageCount(editor.layoutItems()) > 100);

    typeOnPage(window, firstBlockBeginningOn(editor, 11), QStringLiteral("Revise Page 12"));
    QVERIFY(editor.isRevisionMode());
    growOntoPages(editor, QLatin1Char('b'), 2);
    lockRevision(window, true);
    m_revisionIds.insert(QStringLiteral("12"), editor.activeRevisionIdValue());

    const int lastBlock = int(editor.screenplayBlocks().size()) - 1;
    typeOnPage(window, lastBlock, QStringLiteral("Revise Page 12A"));
    QCOMPARE(window.document()->revisions().last().pageSuffix, QStringLiteral("A"));
    growOntoPages(editor, QLatin1Char('p'), 2);
    lockRevision(window, true);
    m_revisionIds.insert(QStringLiteral("12A"), editor.activeRevisionIdValue());

    QTest::mouseClick(header(window), Qt::LeftButton);
    QVERIFY(!editor.isRevisionMode());
    typeOnPage(window, firstBlockBeginningOn(editor, 39), QStringLiteral("Revise Page 40"));
    QVERIFY(editor.isRevisionMode());
    const int last = int(editor.screenplayBlocks().size()) - 1;
    editor.setCursorPosition(last, int(editor.screenplayBlocks().at(last).text().size()));
    EditorTest::keys(editor, QStringLiteral(" Revised on forty."));
    lockRevision(window, false);
    m_revisionIds.insert(QStringLiteral("40"), editor.activeRevisionIdValue());
    QTest::mouseClick(header(window), Qt::LeftButton);

    m_project = m_dir.filePath(QStringLiteral("big-fish-revised.qlne"));
    QVERIFY(editor.saveProjectAs(m_project));
    QCOMPARE(window.document()->revisions().size(), 3);
}

void TestLatestRevisionPages::init()
{
    Clock::setFunction([] { return QDateTime(kToday, QTime(10, 0)); });
}

void TestLatestRevisionPages::cleanup()
{
    Clock::setFunction({});
}

std::unique_ptr<MainWindow> TestLatestRevisionPages::openRevised()
{
    auto window = std::make_unique<MainWindow>();
    window->resize(1100, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
    if (!window->openProjectFromPath(m_project))
        qWarning("revised project not opened");
    return window;
}

// Every page that no revision replaces reads, word for word, as the same
// page of the locked script; no repeated cue says it continues twice.
void TestLatestRevisionPages::unrevisedPagesPrintAsLocked()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    QString reason;
    const QString original = m_dir.filePath(QStringLiteral("locked.pdf"));
    QVERIFY2(editor.writePdfFile(original, false, {}, &reason), qPrintable(reason));
    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    QCOMPARE(editor.mainScriptViewModeValue(), ScreenplayEditor::LatestRevisions);
    const QString latest = m_dir.filePath(QStringLiteral("latest.pdf"));
    QVERIFY2(editor.writePdfFile(latest, false, {}, &reason), qPrintable(reason));

    const QStringList lockedPages = pdfPages(original);
    const QStringList latestPages = pdfPages(latest);
    const auto units = editor.latestRevisionPageUnitsValue();
    QCOMPARE(latestPages.size(), units.size());
    QCOMPARE(latestPages.size(), lockedPages.size() + 2); // 12A and 12AA
    QStringList labels;
    int compared = 0;
    for (int i = 0; i < units.size(); ++i) {
        labels << unitLabel(editor, i);
        if (units.at(i).revisionId != 0)
            continue;
        QCOMPARE(latestPages.at(i), lockedPages.at(units.at(i).pageNumber - 1));
        ++compared;
    }
    QCOMPARE(compared, lockedPages.size() - 2);
    QCOMPARE(labels.mid(10, 6), QStringList({"11", "12", "12A", "12AA", "13", "14"}));

    // The script's split speeches show what a reader expects on every page.
    const QString all = latestPages.join(QLatin1Char('\n'));
    const int more = int(all.count(QStringLiteral("(MORE)")));
    QVERIFY2(more >= 9, qPrintable(QString::number(more)));
    QVERIFY(!all.contains(QLatin1String("(CONT'D) (CONT'D)")));
    QVERIFY(!lockedPages.join(QLatin1Char('\n')).contains(QLatin1String("(CONT'D) (CONT'D)")));
    QVERIFY(all.contains(QLatin1String("Revised on forty.")));
    QFile::remove(QuillaneTest::artifactPath(QStringLiteral("big-fish-latest-revisions.pdf")));
    QFile::copy(latest, QuillaneTest::artifactPath(QStringLiteral("big-fish-latest-revisions.pdf")));
}

// "Main Script (Latest Revisions)" opens at the page the caret is on, past
// the sub-pages that revised pages before it grew; "Main Script
// (Original)" opens at that page again.
void TestLatestRevisionPages::latestRevisionsOpenAtTheCaretsPage_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("label");
    QTest::newRow("before the revisions") << 4 << "5";
    QTest::newRow("a revised page") << 11 << "12";
    QTest::newRow("right after the sub-pages") << 12 << "13";
    QTest::newRow("page 40") << 39 << "40";
    QTest::newRow("far after them") << 99 << "100";
}

void TestLatestRevisionPages::latestRevisionsOpenAtTheCaretsPage()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, label);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    editor.setCursorPosition(firstBlockBeginningOn(editor, pageIndex), 0);
    window->viewport()->scrollToCurrentCursor();

    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    QCOMPARE(editor.mainScriptViewModeValue(), ScreenplayEditor::LatestRevisions);
    QCOMPARE(labelShownAt(*window, 40.0), label);

    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Original)"));
    QCOMPARE(window->viewport()->pageStackIndexAt(QPointF(200.0, 40.0)), pageIndex);
}

// A click on a revised page of the latest revisions offers "Go to Latest
// Revision", which opens the revision that page is the latest of.
void TestLatestRevisionPages::goToLatestRevisionOpensThePageShown_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("headerPage");
    QTest::newRow("12, from Blue") << "12" << "12" << "12";
    QTest::newRow("12A, from Pink") << "12A" << "12A" << "12A";
    QTest::newRow("12AA, the second page of Pink") << "12AA" << "12A" << "12A";
    QTest::newRow("40") << "40" << "40" << "40";
}

void TestLatestRevisionPages::goToLatestRevisionOpensThePageShown()
{
    QFETCH(QString, clicked);
    QFETCH(QString, opened);
    QFETCH(QString, headerPage);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    int stack = -1;
    for (int i = 0; i < editor.latestRevisionPageUnitsValue().size() && stack < 0; ++i) {
        if (unitLabel(editor, i) == clicked)
            stack = i;
    }
    QVERIFY(stack >= 0);
    ScreenplayViewport *view = window->viewport();
    view->goToPage(1);
    const QPoint firstLine = view->documentToViewport(QPointF(40.0, 4.0)).toPoint();
    view->goToPage(stack + 1);
    QCOMPARE(labelShownAt(*window, firstLine.y()), clicked);

    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Go to Latest Revision"), &seen);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, firstLine);
    QCOMPARE(seen.title, QStringLiteral("Page Revised"));
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), m_revisionIds.value(opened));
    QVERIFY(header(*window)->text().contains(QStringLiteral(" - Pg %1 - ").arg(headerPage)));
}

// Keys that move the caret in the latest revisions keep the caret's page
// in view where that view shows it, not where the script as locked has it.
void TestLatestRevisionPages::keysScrollToTheCaretsPage_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("key");
    QTest::newRow("down from 40 onto 41") << 39 << int(Qt::Key_Down);
    QTest::newRow("up from 40 onto 39") << 39 << int(Qt::Key_Up);
    QTest::newRow("up from 13 onto the revised 12") << 12 << int(Qt::Key_Up);
    QTest::newRow("down from 11 onto the revised 12") << 10 << int(Qt::Key_Down);
}

void TestLatestRevisionPages::keysScrollToTheCaretsPage()
{
    QFETCH(int, pageIndex);
    QFETCH(int, key);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    editor.setCursorPosition(firstBlockBeginningOn(editor, pageIndex), 0);
    window->viewport()->goToPage(1);
    for (int i = 0; i < 200 && caretPageIndex(editor) == pageIndex; ++i)
        QTest::keyClick(window->viewport(), Qt::Key(key), Qt::NoModifier);
    const int caretPage = caretPageIndex(editor);
    QVERIFY(caretPage != pageIndex);
    QVERIFY2(labelsInView(*window).contains(QString::number(caretPage + 1)),
             qPrintable(labelsInView(*window).join(QLatin1Char(' '))));
}

void TestLatestRevisionPages::goToPageFindsThePageShown_data()
{
    QTest::addColumn<bool>("latest");
    QTest::addColumn<int>("page");
    QTest::newRow("as locked, page 40") << false << 40;
    QTest::newRow("latest revisions, page 12") << true << 12;
    QTest::newRow("latest revisions, page 40") << true << 40;
    QTest::newRow("latest revisions, page 100") << true << 100;
}

// Edit > Go To Page shows the page asked for in either reading.
void TestLatestRevisionPages::goToPageFindsThePageShown()
{
    QFETCH(bool, latest);
    QFETCH(int, page);
    auto window = openRevised();
    if (latest)
        chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    ModalAnswers::when<QDialog>([page](QDialog *dialog) {
        dialog->findChild<QSpinBox *>()->setValue(page);
        dialog->accept();
    });
    window->showGoToPageDialog();
    const double pageTop = 20.0;
    if (latest)
        QCOMPARE(labelShownAt(*window, pageTop), QString::number(page));
    else
        QCOMPARE(window->viewport()->pageStackIndexAt(QPointF(200.0, pageTop)), page - 1);
}

// Locking the open revision makes its page read-only: the Smart Palette,
// which offers typing, goes away with the lock.
void TestLatestRevisionPages::paletteGoesWithTheLock()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    ShortcutPalette *palette = window->findChild<ShortcutPalette *>();
    typeOnPage(*window, firstBlockBeginningOn(editor, 59), QStringLiteral("Revise Page 60"));
    QVERIFY(editor.isRevisionMode());
    QVERIFY(palette->isVisible());
    QVERIFY(smartPaletteAction(*window)->isEnabled());

    lockRevision(*window, false);
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Revision Locked"));
    QVERIFY(palette->isHidden());
    QVERIFY(!smartPaletteAction(*window)->isEnabled());
}

// The question names the page by the label it shows: its custom page
// number when it has one.
void TestLatestRevisionPages::revisePromptNamesThePageAsShown()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    ModalAnswers::when<QMenu>([](QMenu *menu) {
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Page 12"), QStringLiteral("BLUE REVISION | 03/14/2026")});
    });
    lockButton(*window)->click();
    QCOMPARE(editor.activeRevisionIdValue(), m_revisionIds.value(QStringLiteral("12")));
    QVERIFY(editor.setRevisionPageCustomSuffix(1, QStringLiteral("B")));

    const int last = int(editor.screenplayBlocks().size()) - 1;
    ModalAnswer::Seen seen;
    typeOnPage(*window, last, QStringLiteral("Cancel"), &seen);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 12B?"));
    QCOMPARE(editor.activeRevisionIdValue(), m_revisionIds.value(QStringLiteral("12")));

    typeOnPage(*window, 0, QStringLiteral("Cancel"), &seen);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 12?"));
}

// A page given a number of its own keeps it when it is revised: the new
// revision's page, the header and the latest revisions all call it 12B.
void TestLatestRevisionPages::revisedPageKeepsItsCustomNumber()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    window->openRevision(m_revisionIds.value(QStringLiteral("12A")));
    QVERIFY(editor.setRevisionPageCustomSuffix(1, QStringLiteral("B")));

    ModalAnswer::Seen seen;
    typeOnPage(*window, int(editor.screenplayBlocks().size()) - 1, QStringLiteral("Revise Page 12B"),
               &seen);
    QCOMPARE(seen.text, QStringLiteral("Revise Page 12B?"));
    const int revised = editor.activeRevisionIdValue();
    QVERIFY(revised != m_revisionIds.value(QStringLiteral("12A")));
    QCOMPARE(editor.revisionPageLabel(12, 0), QStringLiteral("12B"));
    const int last = int(editor.screenplayBlocks().size()) - 1;
    editor.setCursorPosition(last, int(editor.screenplayBlocks().at(last).text().size()));
    EditorTest::keys(editor, QStringLiteral(" Revised as 12B."));
    lockRevision(*window, true);

    QTest::mouseClick(header(*window), Qt::LeftButton);
    window->openRevision(revised);
    QVERIFY2(header(*window)->text().contains(QStringLiteral(" - Pg 12B - ")),
             qPrintable(header(*window)->text()));
    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    QStringList labels;
    for (int i = 10; i < 15; ++i)
        labels << unitLabel(editor, i);
    QCOMPARE(labels, QStringList({"11", "12", "12A", "12B", "13"}));

    // The lists of revisions name it as it shows too.
    QStringList menuEntries;
    QStringList dialogEntries;
    ModalAnswers::when<QMenu>([&](QMenu *menu) {
        menuEntries = ModalAnswers::menuTexts(menu);
        ModalAnswers::when<RevisePageDialog>([&](RevisePageDialog *dialog) {
            for (int i = 0; i < dialog->revisionChoice()->count(); ++i)
                dialogEntries << dialog->revisionChoice()->itemText(i);
            dialog->reject();
        });
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Revise a Page...")});
    });
    lockButton(*window)->click();
    QCOMPARE(menuEntries.filter(QStringLiteral("Page 12")),
             QStringList({"Page 12", "Page 12A", "Page 12B"}));
    QVERIFY2(dialogEntries.filter(QStringLiteral("Page 12AA")).isEmpty(), qPrintable(dialogEntries.join('|')));
    QCOMPARE(dialogEntries.filter(QStringLiteral("Page 12B - ")).size(), 1);
}

// Opening a revision, or stepping to another page with the arrows, shows
// that page from its top, page number and revision header in view, wherever
// the view was scrolled before.
void TestLatestRevisionPages::revisionPagesShowFromTheirTop_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Go to Latest Revision from page 40") << "prompt";
    QTest::newRow("a revision chosen in the menu") << "menu";
    QTest::newRow("Revise Page from page 40") << "revise";
    QTest::newRow("next page from a revision's second page") << "next";
    QTest::newRow("previous page back to the revision") << "previous";
}

void TestLatestRevisionPages::revisionPagesShowFromTheirTop()
{
    QFETCH(QString, how);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    ScreenplayViewport *view = window->viewport();
    if (how == QLatin1String("prompt") || how == QLatin1String("menu") || how == QLatin1String("revise")) {
        const int page = how == QLatin1String("revise") ? 44 : 39;
        editor.setCursorPosition(firstBlockBeginningOn(editor, page), 0);
        view->scrollToCurrentCursor();
        QVERIFY(view->scrollY() > 0.0);
    }
    if (how == QLatin1String("prompt")) {
        typeOnPage(*window, firstBlockBeginningOn(editor, 39), QStringLiteral("Go to Latest Revision"));
    } else if (how == QLatin1String("menu")) {
        ModalAnswers::when<QMenu>([](QMenu *menu) {
            ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Page 12"), QStringLiteral("BLUE REVISION | 03/14/2026")});
        });
        lockButton(*window)->click();
    } else if (how == QLatin1String("revise")) {
        typeOnPage(*window, firstBlockBeginningOn(editor, 44), QStringLiteral("Revise Page 45"));
    } else {
        window->openRevision(m_revisionIds.value(QStringLiteral("12A")));
        view->goToPage(2);
        QVERIFY(view->scrollY() > 0.0);
        RevisionWindow::pageArrow(*window, true)->click();
        QVERIFY(editor.isRevisionBrowsingPage());
        if (how == QLatin1String("previous")) {
            view->goToPage(2); // as far down as a one-page view goes
            RevisionWindow::pageArrow(*window, false)->click();
            QVERIFY(!editor.isRevisionBrowsingPage());
        }
    }
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(view->scrollY(), 0.0);
}

// A page stepped to with the arrows is labelled as that page, not with the
// suffix or the custom number of the revision that stays open meanwhile.
void TestLatestRevisionPages::browsedPagesKeepTheirOwnLabels_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("label");
    QTest::newRow("after 12A") << "12A" << "" << true << "13";
    QTest::newRow("before 12A") << "12A" << "" << false << "11";
    QTest::newRow("after 12A numbered 12Z") << "12A" << "Z" << true << "13";
    QTest::newRow("after 40") << "40" << "" << true << "41";
}

void TestLatestRevisionPages::browsedPagesKeepTheirOwnLabels()
{
    QFETCH(QString, open);
    QFETCH(QString, custom);
    QFETCH(bool, next);
    QFETCH(QString, label);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    window->openRevision(m_revisionIds.value(open));
    if (!custom.isEmpty())
        QVERIFY(editor.setRevisionPageCustomSuffix(0, custom));
    RevisionWindow::pageArrow(*window, next)->click();
    QVERIFY(editor.isRevisionBrowsingPage());
    QCOMPARE(editor.revisionPageLabel(editor.revisionViewPageNumberValue(), 0), label);
}

// A page on show through the arrows is read only: a right click in its
// margin offers no page number, and none can be set for it.
void TestLatestRevisionPages::browsedPageTakesNoPageNumber()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    const int pink = m_revisionIds.value(QStringLiteral("12A"));
    window->openRevision(pink);
    RevisionWindow::pageArrow(*window, true)->click();
    QVERIFY(editor.isRevisionBrowsingPage());

    ScreenplayViewport *view = window->viewport();
    const QPoint margin = view->documentToViewport(QPointF(40.0, 200.0)).toPoint();
    // The press goes on to the page's own menu of the line there.
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QString(), &seen);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, margin);
    QVERIFY(seen.opened);
    QVERIFY(!editor.setRevisionPageCustomSuffix(0, QStringLiteral("Q")));
    QVERIFY(!editor.clearRevisionPageCustomSuffix(1));
    for (const ScreenplayRevision &revision : window->document()->revisions()) {
        if (revision.id == pink)
            QVERIFY(revision.customPageSuffixes.isEmpty());
    }
}

// Page 5 of the locked script ends inside a speech that page 6 goes on
// with. Its revision keeps the "(MORE)" below that speech, on its last page
// when it grew, on screen and in the latest revisions' PDF.
void TestLatestRevisionPages::revisedPageEndingInASpeechSaysMore_data()
{
    QTest::addColumn<bool>("grow");
    QTest::newRow("revised as it was") << false;
    QTest::newRow("grown onto a second page") << true;
}

void TestLatestRevisionPages::revisedPageEndingInASpeechSaysMore()
{
    QFETCH(bool, grow);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    typeOnPage(*window, firstBlockBeginningOn(editor, 4), QStringLiteral("Revise Page 5"));
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(editor.screenplayBlocks().last().type(), Dialogue);
    for (int i = 0; grow && i < 20 && RevisionPages::pageCount(editor.layoutItems()) < 2; ++i) {
        editor.setCursorPosition(0, 0);
        EditorTest::keys(editor, ScriptFixture::words(40, QLatin1Char('g')) + QLatin1Char(' '));
    }
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), grow ? 2 : 1);
    QVERIFY(editor.layoutItems().last().showMore);
    lockRevision(*window, false);
    QTest::mouseClick(header(*window), Qt::LeftButton);

    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    QString reason;
    const QString latest = m_dir.filePath(QStringLiteral("latest-five.pdf"));
    QVERIFY2(editor.writePdfFile(latest, false, {}, &reason), qPrintable(reason));
    const QStringList pages = pdfPages(latest);
    const int last = grow ? 5 : 4;
    QVERIFY2(pages.at(last).trimmed().endsWith(QLatin1String("(MORE)")), qPrintable(pages.at(last)));
    QVERIFY(pages.at(last + 1).contains(QLatin1String("WILL (CONT'D)")));
    if (grow)
        QVERIFY(!pages.at(4).contains(QLatin1String("(MORE)")));
}

// In the dark theme a revised page keeps the colour of its release as a
// tint of the dark page, so its light text reads as well as on any page.
void TestLatestRevisionPages::darkRevisedPagesStayReadable_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("latest revisions, Blue page 12") << "latest";
    QTest::newRow("the Pink revision open") << "revision";
    QTest::newRow("a page browsed to") << "browsing";
}

void TestLatestRevisionPages::darkRevisedPagesStayReadable()
{
    QFETCH(QString, shown);
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    ScreenplayViewport *view = window->viewport();
    window->toggleDarkMode();
    if (shown == QLatin1String("latest")) {
        chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
        QCOMPARE(unitLabel(editor, 11), QStringLiteral("12"));
        view->goToPage(12);
    } else {
        window->openRevision(m_revisionIds.value(QStringLiteral("12A")));
        if (shown == QLatin1String("browsing"))
            RevisionWindow::pageArrow(*window, true)->click();
        view->goToPage(1);
    }
    // A blank spot of the page's top margin.
    const QPoint blank(view->documentToViewport(QPointF(20.0, 0.0)).toPoint().x(), 30);
    const QColor fill = view->grab().toImage().pixelColor(blank);
    const QColor darkPageText(235, 232, 223);
    QVERIFY2(QuillaneTest::contrast(fill, darkPageText) >= 4.5, qPrintable(fill.name()));
    window->toggleDarkMode();
}

void TestLatestRevisionPages::reportPagesOpenThePageShown_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("revisionOnShow"); // by the page it revised first
    for (const char *report : {"Beat Analytics", "Beat Timeline", "Act Analytics"}) {
        for (const int page : {13, 40, 100})
            QTest::newRow(qPrintable(QStringLiteral("%1, page %2").arg(QLatin1String(report)).arg(page)))
                << QString::fromLatin1(report) << page << QString();
        QTest::newRow(qPrintable(QStringLiteral("%1, page 100 from revision 40").arg(QLatin1String(report))))
            << QString::fromLatin1(report) << 100 << QStringLiteral("40");
        QTest::newRow(qPrintable(QStringLiteral("%1, page 13 from revision 12").arg(QLatin1String(report))))
            << QString::fromLatin1(report) << 13 << QStringLiteral("12");
    }
}

// A beat's page in the beat windows is a page of the script: its row opens
// that page in the latest revisions too, past the sub-pages 12A and 12AA.
void TestLatestRevisionPages::reportPagesOpenThePageShown()
{
    QFETCH(QString, report);
    QFETCH(int, page);
    auto window = openRevised();
    chooseInRevisionMenu(*window, QStringLiteral("Main Script (Latest Revisions)"));
    BeatData beat;
    beat.id = 1;
    beat.title = QStringLiteral("The witch's eye");
    beat.manualTopY = (page - 1) * window->editor()->screenplayLayout().printableHeight() + 20;
    window->document()->beats()->append(beat);
    BeatRail &rail = window->viewport()->beatRail();
    rail.rebuildBeatTimingData();
    QCOMPARE(rail.pageNumberForBeat(beat.id), page);

    QPushButton *row = nullptr;
    if (report == QLatin1String("Beat Analytics")) {
        window->showBeatAnalytics();
        const auto *dialog = window->findChild<BeatAnalyticsDialog *>();
        for (ReportRowButton *card : dialog->findChildren<ReportRowButton *>()) {
            if (card->wrappedText().startsWith(beat.title))
                row = card;
        }
    } else if (report == QLatin1String("Beat Timeline")) {
        window->showBeatTimeline();
        for (QPushButton *button : window->findChild<BeatTimelineDialog *>()->findChildren<QPushButton *>()) {
            if (button->text().contains(beat.title))
                row = button;
        }
    } else {
        window->showActAnalytics();
        auto *dialog = window->findChild<ActAnalyticsDialog *>();
        dialog->findChild<QComboBox *>()->setCurrentText(QStringLiteral("Act 1"));
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text() == beat.title)
                row = qobject_cast<QPushButton *>(label->parentWidget());
        }
    }
    QVERIFY(row);
    window->viewport()->goToPage(1);
    QFETCH(QString, revisionOnShow);
    if (!revisionOnShow.isEmpty()) {
        window->openRevision(m_revisionIds.value(revisionOnShow));
        QVERIFY(window->editor()->isRevisionMode());
    }
    row->click();
    // A revision on show gives way to the script, as the header line does.
    QVERIFY(!window->editor()->isRevisionMode());
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Script Locked"));
    QCOMPARE(labelShownAt(*window, 20.0), QString::number(page));
}

void TestLatestRevisionPages::reportScenesShowTheRevisionOpened_data()
{
    QTest::addColumn<QString>("report");
    QTest::newRow("Scene Navigator") << QStringLiteral("Scene Navigator");
    QTest::newRow("Character Analytics") << QStringLiteral("Character Analytics");
}

// A scene chosen in the Scene Navigator, or a speech in the Character
// Analytics drill-down, opens the revision that holds its page, or leaves
// one for the script: the lock button, the page arrows and the header line
// say which pages are on show.
void TestLatestRevisionPages::reportScenesShowTheRevisionOpened()
{
    QFETCH(QString, report);
    auto window = openRevised();
    const QString title = header(*window)->text();
    QPushButton *revised = nullptr; // on page 12, revised
    QPushButton *locked = nullptr;  // on page 13, as locked
    if (report == QLatin1String("Scene Navigator")) {
        window->showSceneNavigator();
        for (QLabel *page : window->findChild<SceneAnalyticsDialog *>()->findChildren<QLabel *>()) {
            if (page->text() == QLatin1String("Pg. 12"))
                revised = qobject_cast<QPushButton *>(page->parentWidget());
            else if (page->text() == QLatin1String("Pg. 13"))
                locked = qobject_cast<QPushButton *>(page->parentWidget());
        }
    } else {
        // The scene at the swamp's edge runs from page 12 onto page 13.
        window->showCharacterAnalytics();
        InteractiveAnalytics *characters = window->characterAnalytics();
        characters->findChild<QComboBox *>()->setCurrentText(QStringLiteral("ZACKY"));
        for (QListWidget *list : characters->findChildren<QListWidget *>()) {
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text().startsWith(QLatin1String("FIELD AT THE SWAMP EDGE")))
                    Q_EMIT list->itemClicked(list->item(i));
            }
        }
        for (ReportRowButton *speaker : characters->findChildren<ReportRowButton *>()) {
            if (!revised && speaker->wrappedText() == QLatin1String("EDWARD"))
                revised = speaker;
            if (!locked && speaker->wrappedText() == QLatin1String("RUTHIE"))
                locked = speaker;
        }
    }
    QVERIFY(revised && locked);

    revised->click();
    QCoreApplication::processEvents();
    QVERIFY(window->editor()->isRevisionMode());
    QCOMPARE(window->editor()->activeRevisionIdValue(), m_revisionIds.value(QStringLiteral("12")));
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Revision Locked"));
    QVERIFY(RevisionWindow::pageArrow(*window, true)->isVisibleTo(window.get()));
    QVERIFY2(header(*window)->text().startsWith(title + QStringLiteral(" - Pg 12 - Rev. ")),
             qPrintable(header(*window)->text()));

    locked->click();
    QCoreApplication::processEvents();
    QVERIFY(!window->editor()->isRevisionMode());
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Script Locked"));
    QVERIFY(!RevisionWindow::pageArrow(*window, true)->isVisibleTo(window.get()));
    QCOMPARE(header(*window)->text(), title);
}

// A Scene Navigator left open while the page of one of its scenes is
// revised and locked still takes the writer to that scene: the revision's
// copy of the heading is the same scene.
void TestLatestRevisionPages::openNavigatorFollowsARevisedHeading()
{
    auto window = openRevised();
    ScreenplayEditor &editor = *window->editor();
    window->showSceneNavigator();
    QPushButton *card = nullptr; // the first scene past page 50, a page as locked
    int pageNumber = 0;
    for (QLabel *page : window->findChild<SceneAnalyticsDialog *>()->findChildren<QLabel *>()) {
        const int number = page->text().startsWith(QLatin1String("Pg. ")) ? page->text().mid(4).toInt() : 0;
        if (number > 50 && (!card || number < pageNumber)) {
            card = qobject_cast<QPushButton *>(page->parentWidget());
            pageNumber = number;
        }
    }
    QVERIFY(card);
    QPointer<QPushButton> guard(card);

    typeOnPage(*window, firstBlockBeginningOn(editor, pageNumber - 1),
               QStringLiteral("Revise Page %1").arg(pageNumber));
    QVERIFY(editor.isRevisionMode());
    lockRevision(*window, false);
    const int revision = editor.activeRevisionIdValue();
    QTest::mouseClick(header(*window), Qt::LeftButton);
    QVERIFY(!editor.isRevisionMode());

    QVERIFY(guard);
    guard->click();
    QCoreApplication::processEvents();
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), revision);
    QCOMPARE(editor.screenplayBlocks().at(editor.cursorBlock()).type(), SceneHeading);
    QCOMPARE(lockButton(*window)->toolTip(), QStringLiteral("Revision Locked"));
}

QUILLANE_TEST_MAIN(TestLatestRevisionPages)
#include "tst_latestrevisionpages.moc"
