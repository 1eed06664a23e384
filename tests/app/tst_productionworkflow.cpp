/*
 * Drives one real main window through a single long test in which every stage works on the project
 * the stage before it left, so the calls cannot be reordered. Small helpers act as the user does,
 * through menus, buttons and key presses, and the answer to a blocking dialog is registered before
 * the action that opens it. After a change the test calls step(), which checks the live project
 * and then a copy saved and opened again. Scene ids returned while tagging are kept and used much
 * later, to fill the production manager and to compare the revised copy of a heading with its
 * first one.
 */
#include "support/testmain.h"

#include "app/lockrevisiondialog.h"
#include "app/mainwindow.h"
#include "app/revisionwindow.h"
#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/applicationsettings.h"
#include "model/clock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/breakdownrules.h"
#include "production/productiondata.h"
#include "production/productionedit.h"
#include "production/itemstab.h"
#include "production/productionmanager.h"
#include "production/scenereportdialog.h"
#include "production/scenestab.h"
#include "production/revisionpages.h"
#include "production/wholewordsearch.h"
#include "support/labeltexts.h"
#include "support/projectinvariants.h"
#include "support/taghelperdriver.h"
#include "support/wiredproject.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

// Big Fish as a production office takes it through: locked; props, cast, a
// location and wardrobe tagged with the Tag Helper on pages 2, 6, 12A and
// 40; pages revised and locked in three colours with the tags carried over;
// the production manager filled; unlocked into a new draft that carries the
// tagged items. After every step the project keeps its invariants, and
// saving it, opening the file and saving again gives the same bytes.
class TestProductionWorkflow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bigFishFromLockToDraft();

private:
    // The invariants, and save -> open -> save giving the same bytes.
    void step(const QString &what);
    // Tags the nth whole-word place (as written) of `word` on a page of the
    // live list (0-based) with one department; returns the tag's scene.
    int tagOnPage(const QString &word, int page, const QString &department, int nth = 0);
    // Types on the page until the editor asks to revise it, says yes, and
    // types `text` at the start of the revision's first Action block.
    void revise(int blockIndex, const QString &prompt, const QString &text);
    // Locks the open revision: a new release when asked, the tags carried.
    void lockRevision(bool newRelease);
    int blockIndexOnPage(int page, const QString &word, int nth) const;
    // In the production manager as a person works it: a Colour field and its
    // value for the item on ITEMS, a note for it on the scene's breakdown.
    void colourAndNoteInTheManager(int itemId, int sceneBlockId);
    // A copy of the project as it stands, for a person to open in the program.
    void keepForAPerson(const QString &name);
    // Fetched from the window's document at each call rather than kept, and dereferenced without a
    // check, so it may be used only while m_window exists, between init() and cleanup().
    ProductionData &data() { return *m_window->document()->productionData(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Numbers the files of step(), so that no step writes over those of an earlier one and the
    // files of a failing step can be told apart.
    int m_steps = 0;
};

namespace {

const QDate kToday(2026, 3, 14);

QByteArray bytesOf(const QString &path)
{
    // A file that cannot be opened reads as empty, just like an empty one. In step() the
    // comparison therefore stands after both saves have reported success.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QAction *productionAction(MainWindow &window, const QString &text)
{
    // The menu is matched by its text with the mnemonic ampersand in it. Without such a menu the
    // result is null, and the caller uses the result directly.
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&Production"))
            return ModalAnswer::findAction(action->menu(), text);
    }
    return nullptr;
}

int departmentId(const ProductionData &data, const QString &name)
{
    // The name must match exactly, case included. An unknown name gives -1, which would match no
    // tag's department later on.
    for (const ProductionData::Department &department : data.departments()) {
        if (department.name == name)
            return department.id;
    }
    return -1;
}

} // namespace

void TestProductionWorkflow::initTestCase()
{
    // Dates and times on the breakdown are compared with QLocale()'s short formats, so the default
    // locale is fixed to make the run the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestProductionWorkflow::init()
{
    // Settings and clock are put in place before the window is built, so that whatever it reads
    // from them while starting is the test's own and not left from an earlier run.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    ApplicationSettings().setShortcutPanelVisible(true);
    // A standing clock: whatever is stamped through Clock gets the same time in both saves of a
    // step, so the bytes cannot differ merely because time went on.
    Clock::setFunction([] { return QDateTime(kToday, QTime(10, 0)); });
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestProductionWorkflow::cleanup()
{
    // The window goes first, while its clock and folder still exist. The save-file function
    // installed by the test refers to a local variable of that test, so it has to be replaced
    // before a file name is asked for again. Dropping m_dir deletes the files of all steps.
    m_window.reset();
    Clock::setFunction({});
    FileDialogs::resetToDefaults();
    m_dir.reset();
}

void TestProductionWorkflow::step(const QString &what)
{
    ScreenplayEditor &editor = *m_window->editor();
    // The live project is checked before it is saved, so a broken rule is reported as such and not
    // as a difference between files. A failed check by default leaves only this function: the test
    // counts as failed, but the caller goes on.
    const QStringList broken = ProjectInvariants::violations(editor);
    QVERIFY2(broken.isEmpty(), qPrintable(what + QLatin1String(":\n") + ProjectInvariants::report(broken)));

    // The counter goes up here and is only read on the next line, so both names share a number:
    // the first step writes step1-a.qlne and step1-b.qlne.
    const QString first = m_dir->filePath(QStringLiteral("step%1-a.qlne").arg(++m_steps));
    const QString second = m_dir->filePath(QStringLiteral("step%1-b.qlne").arg(m_steps));
    QVERIFY2(editor.saveProjectToFile(first), qPrintable(what));
    // A second project with its own editor and document, so opening the file leaves the live one
    // as it is.
    WiredProject reopened;
    QVERIFY2(reopened.editor.openProjectFromFile(first), qPrintable(what));
    const QStringList reread = ProjectInvariants::violations(reopened.editor);
    QVERIFY2(reread.isEmpty(), qPrintable(what + QLatin1String(" (opened again):\n") + ProjectInvariants::report(reread)));
    QVERIFY2(reopened.editor.saveProjectToFile(second), qPrintable(what));
    QVERIFY2(bytesOf(first) == bytesOf(second), qPrintable(what + QLatin1String(": saved again, the file differs")));
    // Equal bytes do not show that the first save was complete: something it left out would be
    // missing from the second file too. Comparing the reopened production data with the live data
    // closes that gap.
    QVERIFY2(reopened.document.productionData()->sameContent(data()), qPrintable(what));
}

void TestProductionWorkflow::colourAndNoteInTheManager(int itemId, int sceneBlockId)
{
    m_window->showProductionManager(ProductionManager::ItemsSection);
    ProductionManager *manager = m_window->productionManager();
    QVERIFY(manager);
    // Looks the row up anew for each use, after deleting the widgets that wait for deleteLater(),
    // so that no pointer to a replaced row is used. The result is null when the item has no row.
    auto cell = [manager, itemId](int column) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *row = manager->itemsTab()->itemRow(itemId);
        return row ? row->layout()->itemAt(column)->widget() : nullptr;
    };
    // Registered before the click below, because the click does not return until the dialog is
    // answered.
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Colour"));
        dialog->findChild<QComboBox *>()->setCurrentText(QStringLiteral("Text"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(cell(0));
    cell(0)->findChild<QPushButton *>()->click();
    step(QStringLiteral("a Colour field added on ITEMS"));
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("black"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
    });
    // Column 4 holds the value of the field just added, which is why the field has to be made
    // first. Here the cell is itself the button, while cell(0) only contains one.
    auto *value = qobject_cast<QPushButton *>(cell(4));
    QVERIFY(value);
    value->click();
    step(QStringLiteral("the flashlight's colour given on ITEMS"));

    manager->showSceneBreakdown(sceneBlockId);
    QPushButton *noteButton = nullptr;
    QVBoxLayout *breakdown = manager->scenesTab()->breakdownLayout();
    // Finds the note button by its row: a row counts when its layout has at least two entries and
    // the first is a label reading "flashlight"; the button is then inside the second. Spacers
    // have no widget and are passed over, as are rows without a layout.
    for (int i = 0; i < breakdown->count() && !noteButton; ++i) {
        QWidget *row = breakdown->itemAt(i)->widget();
        const auto *name = row && row->layout() && row->layout()->count() > 1
            ? qobject_cast<QLabel *>(row->layout()->itemAt(0)->widget())
            : nullptr;
        if (name && name->text() == QLatin1String("flashlight"))
            noteButton = row->layout()->itemAt(1)->widget()->findChild<QPushButton *>();
    }
    QVERIFY(noteButton);
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Batteries in the kit."));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
    });
    noteButton->click();
    // The note is filed under scene and item together, so it must be found with the same scene id
    // that the breakdown was opened with.
    QCOMPARE(data().sceneItemNote(sceneBlockId, itemId), QStringLiteral("Batteries in the kit."));
    step(QStringLiteral("a scene note written on the breakdown"));
}

void TestProductionWorkflow::keepForAPerson(const QString &name)
{
    const QString path = QuillaneTest::artifactPath(name);
    // Removed first, so that a failed save leaves no file of an earlier run to be taken for the
    // new one.
    QFile::remove(path);
    QVERIFY(m_window->editor()->saveProjectToFile(path));
}

int TestProductionWorkflow::blockIndexOnPage(int page, const QString &word, int nth) const
{
    const ScreenplayEditor &editor = *m_window->editor();
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    int last = -1;
    int seen = 0;
    for (const LayoutItem &item : editor.layoutItems()) {
        // A block may have several layout items in a row, so one with the same index as the last
        // is skipped and its words count once. Dual dialogue is left out. The whole text of a
        // block is searched, also where the block runs over a page break.
        if (item.page != page || item.blockIndex == last || item.isDualDialogue)
            continue;
        last = item.blockIndex;
        const ScreenplayBlock &block = blocks.at(item.blockIndex);
        if (block.type() == SceneHeading)
            continue;
        // Counting runs on across blocks. With two places in one block and one in the next, nth 0
        // and 1 give the first block and nth 2 the second.
        for (int position : WholeWordSearch::wholeWordMatches(block.text(), word, Qt::CaseSensitive)) {
            Q_UNUSED(position)
            if (seen++ == nth)
                return item.blockIndex;
        }
    }
    return -1;
}

int TestProductionWorkflow::tagOnPage(const QString &word, int page, const QString &department, int nth)
{
    ScreenplayEditor &editor = *m_window->editor();
    const int block = blockIndexOnPage(page, word, nth);
    // Zero stands for failure here and below, and callers test for a result above zero. The
    // message adds one because pages are counted from 0 while people count from 1.
    if (block < 0) {
        qWarning("%s is not on page %d", qPrintable(word), page + 1);
        return 0;
    }
    const QList<int> places =
        WholeWordSearch::wholeWordMatches(editor.screenplayBlocks().at(block).text(), word, Qt::CaseSensitive);
    // The nth place on the page is the first of its block unless an
    // earlier one on the page is in the same block.
    int inBlock = 0;
    // Turns the place on the page into a place in its block. If the first block has two places and
    // the next has one, nth 1 finds place 0 in the same block and gives inBlock 1; nth 2 finds
    // neither earlier place in its block and gives 0.
    for (int k = 0; k < nth; ++k) {
        if (blockIndexOnPage(page, word, k) == block)
            ++inBlock;
    }
    const int start = places.at(inBlock);
    if (!TagHelperDriver::assign(editor, data(), block, start, int(word.size()), {department}))
        return 0;
    const QDialog *helper = data().tagHelperDialog();
    // The scene is read from the helper's property right after the assignment, before step() saves
    // and checks. Without a helper dialog it is 0, which the caller takes as failure.
    const int scene = helper ? helper->property("tagSceneBlockId").toInt() : 0;
    step(QStringLiteral("%1 tagged on page %2").arg(word).arg(page + 1));
    return scene;
}

void TestProductionWorkflow::revise(int blockIndex, const QString &prompt, const QString &text)
{
    ScreenplayEditor &editor = *m_window->editor();
    // The cursor decides which page the editor asks about, so the block must lie on the page named
    // in the prompt.
    editor.setCursorPosition(blockIndex, 0);
    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(prompt, &seen);
    QTest::keyClick(m_window->viewport(), Qt::Key_X, Qt::NoModifier);
    QVERIFY2(seen.opened, qPrintable(prompt));
    QVERIFY(editor.isRevisionMode());
    QVERIFY(editor.canModifyScreenplay());
    // After the yes the editor lists the revision's blocks, so blockIndex no longer applies and
    // the first Action is searched from the top. The step after typing covers a revision that is
    // open and not yet locked.
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    for (int b = 0; b < blocks.size(); ++b) {
        if (blocks.at(b).type() == Action) {
            editor.setCursorPosition(b, 0);
            EditorTest::keys(editor, text);
            step(prompt + QLatin1String(", written"));
            return;
        }
    }
    QFAIL("no Action on the revised page");
}

void TestProductionWorkflow::lockRevision(bool newRelease)
{
    // Asks for a new release only if the dialog offers one. The "Yes" is registered before
    // accept(), since a question asked from there would block until answered.
    ModalAnswers::when<LockRevisionDialog>([newRelease](LockRevisionDialog *dialog) {
        if (newRelease && !dialog->createButton()->isHidden())
            dialog->createButton()->click();
        ModalAnswer::answerBox(QStringLiteral("Yes"));
        dialog->accept();
    });
    // Remembered before the click, because locking may change which revision is active; the check
    // below then finds the same one by its id.
    const int open = m_window->editor()->activeRevisionIdValue();
    RevisionWindow::lockButton(*m_window)->click();
    for (const ScreenplayRevision &revision : m_window->document()->revisions()) {
        if (revision.id == open)
            QVERIFY(revision.locked);
    }
}

void TestProductionWorkflow::bigFishFromLockToDraft()
{
    MainWindow &window = *m_window;
    ScreenplayEditor &editor = *window.editor();
    QVERIFY(editor.importFdxFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx"))));
    step(QStringLiteral("imported"));

    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY(window.document()->isScriptLocked());
    step(QStringLiteral("locked"));
    keepForAPerson(QStringLiteral("bigfish-locked.qlne"));

    // Tagging needs this mode. The page arguments count from 0: 1 is page 2, 5 is page 6, 11 is
    // page 12 and 39 is page 40.
    productionAction(window, QStringLiteral("Tag"))->setChecked(true);
    QVERIFY(editor.isTagMode());
    QVERIFY(tagOnPage(QStringLiteral("ring"), 1, QStringLiteral("Props")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("Will"), 1, QStringLiteral("CAST")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("braces"), 1, QStringLiteral("Costume / Wardrobe")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("envelope"), 5, QStringLiteral("Props")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("Will"), 5, QStringLiteral("CAST")) > 0);
    // Scene 17 begins on page 12; its flashlight, and the one just before
    // its heading, in scene 16.
    const int sceneBefore = tagOnPage(QStringLiteral("flashlight"), 11, QStringLiteral("Props"), 0);
    const int flashlightScene = tagOnPage(QStringLiteral("flashlight"), 11, QStringLiteral("Props"), 1);
    // The two scenes must differ, or the later checks on flashlightScene could not tell scene 17
    // from the one before it.
    QVERIFY(sceneBefore > 0 && flashlightScene > 0 && sceneBefore != flashlightScene);

    // Page 12 revised in blue: new lines at its top push its end onto 12A.
    revise(blockIndexOnPage(11, QStringLiteral("flashlight"), 1), QStringLiteral("Revise Page 12"),
           QStringLiteral("Edward shines a flashlight at the trees. ")
               + QStringLiteral("The swamp grows loud around them. ").repeated(70));
    lockRevision(true);
    step(QStringLiteral("page 12 revised and locked in blue"));
    QCOMPARE(window.document()->revisionReleases().size(), 1);
    QCOMPARE(editor.productionPageLabel(12, QString(), 1), QStringLiteral("12A"));
    QVERIFY(RevisionPages::pageCount(editor.layoutItems()) >= 2);

    // 12A is the revision's second page: props and a location there.
    QVERIFY(tagOnPage(QStringLiteral("batteries"), 1, QStringLiteral("Props")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("swamp"), 1, QStringLiteral("Locations")) > 0);

    // Page 40 of the script as locked: wardrobe, cast and a location.
    ModalAnswers::when<QMenu>([](QMenu *menu) {
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Main Script (Original)")});
    });
    RevisionWindow::lockButton(window)->click();
    QVERIFY(!editor.isRevisionMode());
    QVERIFY(tagOnPage(QStringLiteral("shoes"), 39, QStringLiteral("Costume / Wardrobe")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("Jenny"), 39, QStringLiteral("CAST")) > 0);
    QVERIFY(tagOnPage(QStringLiteral("town"), 39, QStringLiteral("Locations")) > 0);

    // Page 40 in pink, 12A and page 6 in yellow, each with the tags.
    revise(blockIndexOnPage(39, QStringLiteral("shoes"), 0), QStringLiteral("Revise Page 40"),
           QStringLiteral("Jenny laughs at the shoes. "));
    lockRevision(true);
    step(QStringLiteral("page 40 revised and locked in pink"));
    QVERIFY(window.editor()->latestLockedRevisionIdForPage(12) > 0);
    // Page 12A exists only within the revision of page 12, so that revision is opened first; index
    // 1 is then its second page, and the prompt names 12A.
    window.openRevision(editor.latestLockedRevisionIdForPage(12));
    QVERIFY(editor.isRevisionMode());
    revise(blockIndexOnPage(1, QStringLiteral("batteries"), 0), QStringLiteral("Revise Page 12A"),
           QStringLiteral("Zacky shakes the flashlight. "));
    lockRevision(true);
    step(QStringLiteral("12A revised and locked in yellow"));
    ModalAnswers::when<QMenu>([](QMenu *menu) {
        ModalAnswers::chooseFromMenu(menu, {QStringLiteral("Main Script (Original)")});
    });
    RevisionWindow::lockButton(window)->click();
    revise(blockIndexOnPage(5, QStringLiteral("envelope"), 0), QStringLiteral("Revise Page 6"),
           QStringLiteral("Will holds the envelope up. "));
    // No new release this time, so page 6 joins the one made for 12A: four locks give three
    // releases.
    lockRevision(false);
    step(QStringLiteral("page 6 revised and locked in yellow"));
    QCOMPARE(window.document()->revisionReleases().size(), 3);

    // The production manager filled: six field values and a scene note for
    // the flashlight, a prop buyer. The rest as the manager's actions store it.
    const int props = departmentId(data(), QStringLiteral("Props"));
    // The flashlight was tagged earlier, so this finds the existing item, and the values below
    // belong to the item those tags point to.
    const int flashlight = data().findOrCreateItem(QStringLiteral("flashlight"));
    colourAndNoteInTheManager(flashlight, flashlightScene);
    {
        // The edit object lives to the end of this block, so the changes are closed before the
        // unsaved state is checked and the project is saved.
        const ProductionEdit change(&data());
        data().setItemFieldValue(flashlight, data().findOrCreateField(QStringLiteral("Count"), ProductionData::Number),
                                 QStringLiteral("6"));
        data().setItemFieldValue(flashlight, data().findOrCreateField(QStringLiteral("Ready"), ProductionData::Checkbox),
                                 QStringLiteral("1"));
        data().setItemFieldValue(flashlight, data().findOrCreateField(QStringLiteral("Due"), ProductionData::Date),
                                 QStringLiteral("2026-04-01"));
        data().setItemFieldValue(flashlight, data().findOrCreateField(QStringLiteral("Call"), ProductionData::Time),
                                 QStringLiteral("07:30"));
        const int kind = data().findOrCreateField(QStringLiteral("Kind"), ProductionData::Dropdown);
        data().setItemFieldValue(flashlight, kind, QString());
        // The option added here is the text the breakdown and the report are later expected to
        // show for the dropdown.
        data().addItemFieldOption(flashlight, kind, QStringLiteral("Metal"));
        ProductionData::Person buyer;
        buyer.name = QStringLiteral("Ann Props");
        buyer.title = QStringLiteral("Buyer");
        // This one person is the crew of 1 counted for Props further down.
        buyer.departmentIds = {props};
        data().addPerson(buyer);
    }
    QVERIFY(editor.hasUnsavedChanges());
    step(QStringLiteral("manager filled"));
    keepForAPerson(QStringLiteral("bigfish-production.qlne"));

    // The manager and the report read scene 17 whole: its heading now stands
    // in the latest revision of page 12.
    window.showProductionManager(ProductionManager::ScenesSection);
    ProductionManager *manager = window.productionManager();
    QVERIFY(manager);
    manager->resize(1100, 760);
    manager->showSceneBreakdown(flashlightScene);
    // The manager was asked for the first heading but selects its copy in the revision, which has
    // another block id. sceneIdentity() leads from the copy back to the first, and so the field
    // values and the note are still found.
    const int shown = manager->scenesTab()->selectedSceneBlockId();
    QVERIFY(shown != flashlightScene); // the revised copy of the heading
    QCOMPARE(data().sceneIdentity(shown), flashlightScene);
    const QStringList breakdown = QuillaneTest::labelTexts(manager->scenesTab()->breakdownLayout()->parentWidget());
    // A list contains a text only as a whole label, so "6" has to stand alone on one. The report
    // below is a single string, where a part is enough.
    for (const char *expected : {"flashlight", "batteries", "black", "6", "Metal"})
        QVERIFY2(breakdown.contains(QString::fromUtf8(expected)), expected);
    // Dates and times in the locale's short formats, as everywhere in the manager.
    QVERIFY(breakdown.contains(QLocale().toString(QDate(2026, 4, 1), QLocale::ShortFormat)));
    QVERIFY(breakdown.contains(QLocale().toString(QTime(7, 30), QLocale::ShortFormat)));
    QCoreApplication::processEvents();
    QVERIFY(manager->grab().save(QuillaneTest::artifactPath(QStringLiteral("workflow-scene-breakdown.png"))));
    const QString report = manager->buildSceneProductionReport();
    for (const char *expected : {"flashlight", "Batteries in the kit.", "black", "Metal", "batteries", "swamp"})
        QVERIFY2(report.contains(QString::fromUtf8(expected)), expected);
    // Takes its picture and closes the dialog; without an answer showSceneProductionReport() would
    // wait for one.
    ModalAnswers::when<SceneReportDialog>([](SceneReportDialog *dialog) {
        dialog->resize(700, 800);
        dialog->grab().save(QuillaneTest::artifactPath(QStringLiteral("workflow-scene-report.png")));
        dialog->reject();
    });
    manager->showSceneProductionReport();
    // Props: the scenes its tags stand in, each once.
    QSet<int> propScenes;
    for (const ProductionData::ProductionTag &tag : data().tags()) {
        if (tag.departmentIds.contains(props))
            propScenes.insert(tag.sceneBlockId);
    }
    ProductionData::Department department;
    // Only the id is filled in. The scene count has to agree with the set built above, in which a
    // scene with several Props tags appears once.
    department.id = props;
    const BreakdownRules::DepartmentCounts counts =
        BreakdownRules::departmentCounts(department, data().people(), data().tags());
    QCOMPARE(counts.scenes, int(propScenes.size()));
    QCOMPARE(counts.crew, 1);
    manager->showSection(ProductionManager::DepartmentsSection);
    QCoreApplication::processEvents();
    QVERIFY(manager->grab().save(QuillaneTest::artifactPath(QStringLiteral("workflow-departments.png"))));
    manager->showSection(ProductionManager::ItemsSection);
    QCoreApplication::processEvents();
    QVERIFY(manager->grab().save(QuillaneTest::artifactPath(QStringLiteral("workflow-items.png"))));
    step(QStringLiteral("manager shown"));

    // Unlocked into a new draft from the latest revisions, the tags carried:
    // their items stay with their values, under the draft's headings.
    const QString draftPath = m_dir->filePath(QStringLiteral("draft.qlne"));
    // The function refers to draftPath, which outlives the call of unlockScript() that asks for
    // it.
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &,
                                         const QString &) { return draftPath; });
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
            if (radio->text() == QLatin1String("Latest Revisions"))
                radio->setChecked(true);
        }
        dialog->findChild<QCheckBox *>()->setChecked(true);
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Create New File"))->click();
    });
    // Taken before unlocking, because afterwards data() shows the draft's tags.
    const int tagsBefore = int(data().tags().size());
    window.unlockScript();
    QVERIFY(!window.document()->isScriptLocked());
    QCOMPARE(editor.currentFilePath(), draftPath);
    step(QStringLiteral("unlocked into a draft"));
    QSet<int> headings;
    for (const ScreenplayBlock &block : editor.screenplayBlocks()) {
        if (block.type() == SceneHeading)
            headings.insert(block.blockId());
    }
    // The draft may have at most one tag less: with 20 before, 19 pass and 18 fail. Each tag that
    // remains must stand under a heading of the draft and point to an item that exists.
    QVERIFY(data().tags().size() >= tagsBefore - 1);
    for (const ProductionData::ProductionTag &tag : data().tags()) {
        QVERIFY(headings.contains(tag.sceneBlockId));
        QVERIFY(BreakdownRules::findItem(data().items(), tag.itemId));
    }
    // Colour, Count, Ready, Due, Call and Kind. The one scene item is the flashlight's note, now
    // under a heading of the draft, while the buyer is not carried over.
    QCOMPARE(data().itemFields().size(), 6);
    QCOMPARE(data().sceneItems().size(), 1);
    QVERIFY(headings.contains(data().sceneItems().first().sceneBlockId));
    QVERIFY(data().people().isEmpty());
    QCOMPARE(bytesOf(draftPath).isEmpty(), false);
}

QUILLANE_TEST_MAIN(TestProductionWorkflow)
#include "tst_productionworkflow.moc"
