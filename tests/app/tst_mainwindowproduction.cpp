/*
 * Runs the main window's production commands end to end: locking a script, unlocking it into a new
 * draft, tagging, and the manager and helper windows that go with them. Message boxes and dialogs
 * are modal, so their answers are queued before the command that opens them, and file choices come
 * from functions installed in FileDialogs. Most checks compare three things that must agree: the
 * document's lock state, the Unlock Script entry and the lock button. Some tests set the lock
 * directly on the document to reach a state without the work that lockScript() does besides.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"
#include "production/productionmanager.h"
#include "view/modalanswers.h"
#include "view/shortcutpalette.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

// The main window's production commands: the Production menu and the lock.
class TestMainWindowProduction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lockAsksAndLocks();
    void cancelledLockChangesNothing();
    void lockingALockedScriptShowsNothing();
    void newAndOpenFollowTheLock();
    void productionMenuEntries();
    void managerEntriesOpenOneManager();
    void tagModeIsRefusedInARevisionInProgress();
    void aTagSelectionOpensTheTagHelper();
    void newOpenAndUnlockCloseTheTagHelper();
    void unlockIntoANewDraft();
    void unlockCancelledChangesNothing();
    void tagModeScreenshot();

private:
    std::unique_ptr<MainWindow> makeWindow();
    // Made anew in init() and dropped in cleanup(), so the paths built from it hold for a single
    // test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Looks the entry up by its visible text in the menu titled "&Production", and gives null when the
// menu bar has no such menu.
QAction *productionAction(MainWindow &window, const QString &text)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&Production"))
            return ModalAnswer::findAction(action->menu(), text);
    }
    return nullptr;
}

// The button is known by its tooltip, which changes with the state, so the three wordings are all
// accepted. Hidden buttons are found too, which lets the tests ask whether the button is visible
// instead of whether it exists.
QPushButton *lockButton(MainWindow &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->toolTip() == QLatin1String("Lock Revision")
            || button->toolTip() == QLatin1String("Script Locked")
            || button->toolTip() == QLatin1String("Revision Locked"))
            return button;
    }
    return nullptr;
}

// Loads six blocks, whose ids the tests take to run from 1 to 6. The hall heading is then block 3
// and "A car waits." block 4. The empty heading and MONTAGE are there for the numbering: see the
// expected list in lockAsksAndLocks.
void loadScript(MainWindow &window)
{
    EditorTest::load(*window.editor(), {"SceneHeading:", "Action:Opening.", "SceneHeading:INT. HALL - DAY",
                                        "Action:A car waits.", "SceneHeading:MONTAGE",
                                        "SceneHeading:EXT. ROAD - NIGHT"});
}

// Gives one entry per block, in order, with an empty string for a block that has no scene number.
QStringList sceneNumbers(MainWindow &window)
{
    QStringList numbers;
    for (const ScreenplayBlock &block : window.editor()->screenplayBlocks())
        numbers << window.document()->productionData()->sceneNumberTextForBlockId(block.blockId());
    return numbers;
}

// A locked script with a revision of page 1 locked, for the unlock dialog's
// "Latest Revisions".
void lockWithARevision(MainWindow &window, const QString &revisedText)
{
    // The script is locked first, then the revision is made and edited, and only then is the
    // revision itself locked. The last block gets the new text, so a test can tell the revised
    // page from the first one by looking at the end of the script.
    window.document()->setScriptLocked(true);
    ScreenplayRevision *revision = window.editor()->createRevisionForPage(0, 0);
    revision->blocks.last().setText(revisedText);
    window.document()->lockRevision(revision->id);
}

// Answers the Unlock Script dialog: the source, the carry-over box, then
// "Create New File" (or Cancel).
void answerUnlock(bool latest, bool carryOver, bool create, bool *latestEnabled = nullptr)
{
    // The handler outlives this call, so its arguments are captured by value. The variable behind
    // latestEnabled must still exist when the dialog opens.
    ModalAnswers::when<QDialog>([=](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Unlock Script"));
        for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
            if (radio->text() == QLatin1String("Latest Revisions")) {
                // Read before the choice is made, so that it reports the state the dialog came up
                // with.
                if (latestEnabled)
                    *latestEnabled = radio->isEnabled();
                if (latest)
                    radio->setChecked(true);
            }
        }
        // Asked for without a name, so this takes the first check box found in the dialog and
        // relies on that being the carry-over box.
        dialog->findChild<QCheckBox *>()->setChecked(carryOver);
        if (!create) {
            dialog->reject();
            return;
        }
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Create New File"))->click();
    });
}

} // namespace

void TestMainWindowProduction::init()
{
    // Stored settings would otherwise carry over from one test to the next, the palette's
    // visibility among them.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

// Qt Test calls this after a failed test as well. The installed file functions often capture
// locals of the test by reference, so they must be gone before another test could call them.
void TestMainWindowProduction::cleanup()
{
    FileDialogs::resetToDefaults();
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestMainWindowProduction::makeWindow()
{
    auto window = std::make_unique<MainWindow>();
    // A child widget counts as visible only when its window is shown, so the checks on the lock
    // button and the palette depend on this.
    window->show();
    return window;
}

void TestMainWindowProduction::lockAsksAndLocks()
{
    // Switched on before the window is built, so that the palette hidden at the end is not just a
    // setting that was off.
    ApplicationSettings().setShortcutPanelVisible(true);
    auto window = makeWindow();
    loadScript(*window);
    // The tag names scene block 3 and a text but no places. Locking has to find them: "car" stands
    // once in that scene, in "A car waits.", so one occurrence is expected below.
    ProductionData::ProductionTag tag;
    tag.sceneBlockId = 3;
    tag.text = QStringLiteral("car");
    window->document()->productionData()->addTag(tag);
    // Saving clears the unsaved state, so the change seen at the end can only come from the lock.
    QVERIFY(window->editor()->saveProjectAs(m_dir->filePath(QStringLiteral("draft.qlne"))));
    QAction *unlock = productionAction(*window, QStringLiteral("Unlock Script"));
    QVERIFY(unlock && !unlock->isEnabled());
    QVERIFY(!lockButton(*window)->isVisible());

    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Lock Script"), &seen);
    window->lockScript();
    QCOMPARE(seen.title, QStringLiteral("Lock Script"));
    QCOMPARE(seen.text, QStringLiteral("Lock Script for Production?"));
    QVERIFY(window->document()->isScriptLocked());
    // The empty heading takes 1, the hall 2 and the road 3. MONTAGE is a heading too but gets no
    // number, and the action lines have none.
    QCOMPARE(sceneNumbers(*window), QStringList({"1", "", "2", "", "", "3"}));
    QCOMPARE(window->document()->productionData()->tags().first().occurrences.size(), 1);
    QVERIFY(unlock->isEnabled());
    QVERIFY(lockButton(*window)->isVisible());
    QVERIFY(!window->findChild<ShortcutPalette *>()->isVisible());
    // The lock is a change of the project, to be saved like any other.
    QVERIFY(window->editor()->hasUnsavedChanges());
    // Focus is demanded only when the window is active, since the platform may not activate a
    // window during a test run.
    QVERIFY(window->viewport()->hasFocus() || !window->isActiveWindow());
}

void TestMainWindowProduction::cancelledLockChangesNothing()
{
    auto window = makeWindow();
    loadScript(*window);
    ModalAnswer::answerBox(QStringLiteral("Cancel"));
    window->lockScript();
    QVERIFY(!window->document()->isScriptLocked());
    // No scenes means that the numbering had not begun when the box was cancelled.
    QVERIFY(window->document()->productionData()->scenes().isEmpty());
    QVERIFY(!productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    QVERIFY(!lockButton(*window)->isVisible());
}

void TestMainWindowProduction::lockingALockedScriptShowsNothing()
{
    auto window = makeWindow();
    loadScript(*window);
    // Locks the document directly, which leaves it without scene entries. If the menu command went
    // ahead with the locking work, the scenes checked at the end would no longer be empty.
    window->document()->setScriptLocked(true);
    // Shared with the timer's function, so the flag still exists if the timer should fire late.
    auto sawBox = std::make_shared<bool>(false);
    // Should a box open, its own event loop fires this timer, which notes the box and closes it
    // instead of letting the test hang. With no box, the timer fires in processEvents() below.
    QTimer::singleShot(0, [sawBox] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *sawBox = true;
            modal->close();
        }
    });
    productionAction(*window, QStringLiteral("Lock Script"))->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!*sawBox);
    QVERIFY(window->document()->productionData()->scenes().isEmpty());
}

void TestMainWindowProduction::newAndOpenFollowTheLock()
{
    auto window = makeWindow();
    loadScript(*window);
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window->lockScript();
    const QString path = m_dir->filePath(QStringLiteral("locked.qlne"));
    QVERIFY(window->editor()->saveProjectAs(path));

    // New: unlocked, nothing to unlock.
    window->startNewProject();
    QVERIFY(!window->document()->isScriptLocked());
    QVERIFY(!productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    QVERIFY(!lockButton(*window)->isVisible());

    FileDialogs::setOpenFileFunction([&](QWidget *, const QString &, const QString &,
                                             const QString &) { return path; });
    window->openProjectFromDialog();
    // The new project was unlocked just before, so the lock seen here was read from the file.
    QVERIFY(window->document()->isScriptLocked());
    QVERIFY(productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    QVERIFY(lockButton(*window)->isVisible());
    QVERIFY(!window->findChild<ShortcutPalette *>()->isVisible());
}

void TestMainWindowProduction::productionMenuEntries()
{
    auto window = makeWindow();
    QMenu *menu = nullptr;
    for (QAction *action : window->findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&Production"))
            menu = action->menu();
    }
    QVERIFY(menu);
    QStringList texts;
    // Separators are written as a dash so that their places are checked along with the entries.
    // The doubled ampersand in "Cast && Crew" is how Qt writes a literal one in a menu text.
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
             QStringList({"Cast && Crew", "Departments", "Scenes", "Items", "Schedule", "-", "Tag", "-",
                          "Lock Script", "Unlock Script"}));
    QAction *tag = productionAction(*window, QStringLiteral("Tag"));
    QVERIFY(tag->isCheckable() && !tag->isChecked());
    for (QAction *action : menu->actions())
        QVERIFY(action->shortcut().isEmpty());
}

void TestMainWindowProduction::managerEntriesOpenOneManager()
{
    auto window = makeWindow();
    productionAction(*window, QStringLiteral("Cast && Crew"))->trigger();
    // Kept to compare with the pointer after the next entry: the same address means that the open
    // manager was reused and only its tab changed.
    ProductionManager *manager = window->productionManager();
    QVERIFY(manager && manager->isVisible());
    QCOMPARE(manager->tabs()->currentIndex(), 0);
    productionAction(*window, QStringLiteral("Departments"))->trigger();
    QCOMPARE(window->productionManager(), manager);
    QCOMPARE(manager->tabs()->currentIndex(), 1);
    productionAction(*window, QStringLiteral("Schedule"))->trigger();
    // The tabs follow the order of the menu: Cast && Crew is 0, Departments 1, and Schedule, the
    // fifth entry, 4.
    QCOMPARE(manager->tabs()->currentIndex(), 4);
}

void TestMainWindowProduction::tagModeIsRefusedInARevisionInProgress()
{
    auto window = makeWindow();
    loadScript(*window);
    ScreenplayEditor &editor = *window->editor();
    QAction *tag = productionAction(*window, QStringLiteral("Tag"));
    tag->setChecked(true); // a draft can be tagged
    QVERIFY(editor.isTagMode());
    tag->setChecked(false);
    QVERIFY(!editor.isTagMode());

    window->document()->setScriptLocked(true);
    const int id = editor.createRevisionForPage(0, 0)->id;
    QVERIFY(editor.enterRevisionMode(id));
    ModalAnswer::Seen seen;
    // Has to be queued before the action is checked, because the refusal box opens inside
    // setChecked().
    ModalAnswer::answerBox(QStringLiteral("OK"), &seen);
    tag->setChecked(true);
    QCOMPARE(seen.title, QStringLiteral("Finish the Revision First"));
    // The refusal also takes the check mark back, so the menu does not show a mode the editor is
    // not in.
    QVERIFY(!tag->isChecked());
    QVERIFY(!editor.isTagMode());
    // A locked revision on show can be tagged.
    window->document()->lockRevision(id);
    tag->setChecked(true);
    QVERIFY(editor.isTagMode());
}

void TestMainWindowProduction::aTagSelectionOpensTheTagHelper()
{
    auto window = makeWindow();
    loadScript(*window);
    ScreenplayEditor &editor = *window->editor();
    // Sends the signal directly in place of a selection made with the mouse. The arguments are the
    // text, its scene block 3, the heading and number, then block 4, offset 2 and length 3: in "A
    // car waits." the word starts at index 2.
    Q_EMIT editor.tagSelectionCompleted(QStringLiteral("car"), 3, QStringLiteral("INT. HALL - DAY"),
                                        QStringLiteral("1"), 4, 2, 3);
    QDialog *helper = window->document()->productionData()->tagHelperDialog();
    QVERIFY(helper && helper->isVisible());
    QCOMPARE(helper->parentWidget(), window.get());
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents,
    // which suits a part of a dialog better than isVisible().
    QVERIFY(helper->findChild<QWidget *>(QStringLiteral("tagScopeWidget"))->isHidden());

    // On a locked script the scope choice shows, and "Screenplay" asks the
    // editor for every place of the text.
    window->document()->setScriptLocked(true);
    // Setting the lock on the document does not number the scenes, so that is done here as a
    // separate step.
    window->editor()->assignProductionSceneNumbers();
    Q_EMIT editor.tagSelectionCompleted(QStringLiteral("car"), 3, QStringLiteral("INT. HALL - DAY"),
                                        QStringLiteral("1"), 4, 2, 3);
    // A second selection goes to the helper already open instead of making another.
    QCOMPARE(window->document()->productionData()->tagHelperDialog(), helper);
    QVERIFY(!helper->findChild<QWidget *>(QStringLiteral("tagScopeWidget"))->isHidden());
    helper->findChild<QCheckBox *>(QStringLiteral("tagAllInstancesCheck"))->setChecked(true);
    auto *available = helper->findChild<QListWidget *>(QStringLiteral("tagAvailableList"));
    // A department has to be selected before the button is pressed. In this test that press is the
    // last step before the tag is looked for in the production data.
    available->findItems(QStringLiteral("Props"), Qt::MatchExactly).first()->setSelected(true);
    ModalAnswers::buttonWithText(helper, QStringLiteral(">"))->click();
    const QList<ProductionData::ProductionTag> &tags = window->document()->productionData()->tags();
    QCOMPARE(tags.size(), 1);
    // The one place found is block 4, in scene block 3, at offset 2 with length 3. No other block
    // of the script contains "car".
    QCOMPARE(tags.first().occurrences,
             QList<ProductionData::ProductionTagOccurrence>({{4, 3, 2, 3}}));
}

void TestMainWindowProduction::newOpenAndUnlockCloseTheTagHelper()
{
    auto window = makeWindow();
    loadScript(*window);
    // Held across New, Open and Unlock, so the test relies on the document keeping the same
    // ProductionData object throughout.
    ProductionData *production = window->document()->productionData();
    auto openHelper = [&]() {
        // The heading and scene number may be empty: the helper opens all the same.
        Q_EMIT window->editor()->tagSelectionCompleted(QStringLiteral("car"), 3, QString(), QString(), 4, 2, 3);
        QVERIFY(production->tagHelperDialog());
    };
    const QString path = m_dir->filePath(QStringLiteral("draft.qlne"));
    QVERIFY(window->editor()->saveProjectAs(path));

    openHelper();
    window->startNewProject();
    QVERIFY(!production->tagHelperDialog());

    openHelper();
    FileDialogs::setOpenFileFunction([&](QWidget *, const QString &, const QString &,
                                         const QString &) { return path; });
    window->openProjectFromDialog();
    QVERIFY(!production->tagHelperDialog());

    // A cancelled Open keeps it.
    openHelper();
    FileDialogs::setOpenFileFunction([](QWidget *, const QString &, const QString &,
                                        const QString &) { return QString(); });
    window->openProjectFromDialog();
    QVERIFY(production->tagHelperDialog());

    lockWithARevision(*window, QStringLiteral("Revised."));
    // Opens the manager as well, so that the unlock has two windows to close.
    productionAction(*window, QStringLiteral("Departments"))->trigger();
    QVERIFY(window->productionManager());
    answerUnlock(false, false, true);
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &,
                                         const QString &) { return m_dir->filePath(QStringLiteral("new.qlne")); });
    window->unlockScript();
    QVERIFY(!production->tagHelperDialog());
    // A deferred deletion waits until control returns to an event loop, which does not happen
    // inside a test function. It is carried out here by hand, or the manager would still be found
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window->productionManager());
}

void TestMainWindowProduction::unlockIntoANewDraft()
{
    auto window = makeWindow();
    loadScript(*window);
    ScreenplayEditor &editor = *window->editor();
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window->lockScript();
    ProductionData::ProductionTag tag;
    tag.sceneBlockId = 3;
    tag.text = QStringLiteral("car");
    window->document()->productionData()->addTag(tag);
    const QString production = m_dir->filePath(QStringLiteral("production.qlne"));
    QVERIFY(editor.saveProjectAs(production));
    // Keeps the file's bytes for the comparison at the end. Reading inside a function called on
    // the spot closes the file again before the unlock.
    const QByteArray productionFile = [&] {
        QFile file(production);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    // Without a locked revision "Latest Revisions" is not offered.
    bool latestEnabled = true;
    answerUnlock(false, true, false, &latestEnabled);
    window->unlockScript();
    QVERIFY(!latestEnabled);
    QVERIFY(window->document()->isScriptLocked());

    // Adds the locked revision that makes "Latest Revisions" available for the second attempt.
    lockWithARevision(*window, QStringLiteral("The page as revised."));
    const QString draftPath = m_dir->filePath(QStringLiteral("draft.qlne"));
    QString askedTitle;
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &caption, const QString &,
                                         const QString &, const QString &) {
        askedTitle = caption;
        return draftPath;
    });
    answerUnlock(true, true, true, &latestEnabled);
    window->unlockScript();
    QVERIFY(latestEnabled);
    QCOMPARE(askedTitle, QStringLiteral("Save Quillane Project"));
    QVERIFY(!window->document()->isScriptLocked());
    // The window now works on the draft: its path is the new file, and it has been saved there.
    QCOMPARE(editor.currentFilePath(), draftPath);
    QVERIFY(!editor.hasUnsavedChanges());
    QVERIFY(QFile::exists(draftPath));
    // The last block was the road heading, so this text shows that the draft was built from the
    // revision.
    QVERIFY(editor.screenplayBlocks().last().text() == QLatin1String("The page as revised."));
    QCOMPARE(window->document()->productionData()->tags().size(), 1); // carried over
    QVERIFY(!lockButton(*window)->isVisible());
    QVERIFY(!productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    // Looked up again from the View menu, since the unlocked draft must offer the palette once
    // more.
    QAction *palette = nullptr;
    for (QAction *action : window->findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&View"))
            palette = ModalAnswer::findAction(action->menu(), QStringLiteral("Smart Palette"));
    }
    QVERIFY(palette && palette->isEnabled());
    // The production file is as it was.
    QFile file(production);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a rewrite with slightly different content would be noticed.
    QCOMPARE(file.readAll(), productionFile);
    // And the draft can be locked again.
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window->lockScript();
    QVERIFY(window->document()->isScriptLocked());
}

void TestMainWindowProduction::unlockCancelledChangesNothing()
{
    auto window = makeWindow();
    loadScript(*window);
    lockWithARevision(*window, QStringLiteral("Revised."));
    // Copied before either attempt, so that the script can be compared as a whole after both
    // cancellations.
    const QList<ScreenplayBlock> before = window->editor()->screenplayBlocks();
    answerUnlock(true, false, false);
    window->unlockScript();
    QVERIFY(window->document()->isScriptLocked());
    // The file dialog cancelled after "Create New File".
    FileDialogs::setSaveFileFunction([](QWidget *, const QString &, const QString &, const QString &,
                                        const QString &) { return QString(); });
    answerUnlock(true, false, true);
    window->unlockScript();
    QVERIFY(window->document()->isScriptLocked());
    QCOMPARE(window->editor()->screenplayBlocks(), before);
    QCOMPARE(window->document()->revisions().size(), 1);
    // A save that fails leaves the draft open, unsaved and without a path.
    const QString unwritable = m_dir->filePath(QStringLiteral("no/such/folder/draft.qlne"));
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &,
                                         const QString &) { return unwritable; });
    answerUnlock(false, false, true);
    QStringList titles;
    ModalAnswers::when<QMessageBox>([&](QMessageBox *box) {
        titles << box->windowTitle();
        // The answer to the second box is queued while the first is still open, and before it is
        // accepted. Queued together with the first, it could have been used up on the wrong box.
        ModalAnswers::when<QMessageBox>([&](QMessageBox *second) {
            titles << second->text();
            second->accept();
        });
        box->accept();
    });
    window->unlockScript();
    // The first string is the title of the first box, the second is the text of the box that
    // follows it.
    QCOMPARE(titles, QStringList({"Save Failed", "The new writing draft could not be saved."}));
    // The draft has already replaced the locked script by the time the save fails, so the window
    // is not put back to the locked state.
    QVERIFY(!window->document()->isScriptLocked());
    QVERIFY(window->editor()->hasUnsavedChanges());
    QVERIFY(window->editor()->currentFilePath().isEmpty());
}

// A page in tag mode with two departments' colours and the Tag Helper
// beside it, as one picture.
void TestMainWindowProduction::tagModeScreenshot()
{
    auto window = makeWindow();
    window->resize(1100, 760);
    EditorTest::load(*window->editor(),
                     {"SceneHeading:INT. GARAGE - NIGHT",
                      "Action:A red sports car idles under a flickering lamp. Mara checks the revolver, "
                      "spins the cylinder and slides the revolver into her coat.",
                      "Character:MARA", "Dialogue:Keep the car running. I won't be long.",
                      "Action:She crosses to the lamp and kills it."});
    ProductionData *production = window->document()->productionData();
    // Finds a department's id by its name, or gives -1 when there is none with that name.
    auto department = [&](const QString &name) {
        for (const auto &d : production->departments()) {
            if (d.name == name)
                return d.id;
        }
        return -1;
    };
    production->setDepartmentColor(department(QStringLiteral("Props")), QColor(220, 60, 60));
    production->setDepartmentColor(department(QStringLiteral("Transportation")), QColor(40, 110, 230));
    auto tag = [&](const QString &text, QList<int> departments) {
        ProductionData::ProductionTag t;
        // The garage heading is the first block of this script, so it is the scene that the tags
        // belong to.
        t.sceneBlockId = 1;
        t.text = text;
        t.departmentIds = departments;
        production->addTag(t);
    };
    tag(QStringLiteral("revolver"), {department(QStringLiteral("Props"))});
    tag(QStringLiteral("car"), {department(QStringLiteral("Transportation"))});
    // The lamp is given to both departments, so the picture also shows a text tagged twice with
    // different colours.
    tag(QStringLiteral("lamp"), {department(QStringLiteral("Props")), department(QStringLiteral("Transportation"))});
    productionAction(*window, QStringLiteral("Tag"))->setChecked(true);
    Q_EMIT window->editor()->tagSelectionCompleted(QStringLiteral("revolver"), 1,
                                                   QStringLiteral("INT. GARAGE - NIGHT"), QStringLiteral("1"),
                                                   2, 59, 8);
    QDialog *helper = production->tagHelperDialog();
    QVERIFY(helper);
    // Lets pending layout and paint events run, so that the two grabs show the finished windows.
    QCoreApplication::processEvents();
    const QPixmap page = window->grab();
    const QPixmap side = helper->grab();
    // Places the pictures side by side with a gap of 16 pixels, as high as the taller one. A
    // window of 1100 by 760 and a helper of 400 by 500 would give 1516 by 760.
    QImage picture(page.width() + side.width() + 16, std::max(page.height(), side.height()),
                   QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, and the gap and the space below the shorter
    // picture are not drawn over.
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, page);
    painter.drawPixmap(page.width() + 16, 0, side);
    // Finishes the painting before the image is saved.
    painter.end();
    QVERIFY(picture.save(QuillaneTest::artifactPath(QStringLiteral("tag-mode-with-tag-helper.png"))));
}

QUILLANE_TEST_MAIN(TestMainWindowProduction)
#include "tst_mainwindowproduction.moc"
