/*
 * Drives a real MainWindow and its ProductionManager through the actions a user takes, and checks
 * what the manager shows and whether the project counts as changed. The earlier tests build a
 * window on the stack, load a two-scene script and look at the manager directly. The last two are
 * data-driven: a row is an index into edits(), and it runs against a project that
 * openSavedProject() has saved and reopened in m_window. Where an action opens a modal dialog, its
 * answer has to be registered before the click or call that opens it, because that call does not
 * return until the dialog is answered.
 */
#include "support/testmain.h"

#include "app/lockrevisiondialog.h"
#include "app/mainwindow.h"
#include "app/revisionwindow.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/clock.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/crewtab.h"
#include "production/departmentstab.h"
#include "production/itemstab.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"
#include "production/scenestab.h"
#include "production/scheduletab.h"
#include "support/scriptfixture.h"
#include "support/showntext.h"
#include "support/taghelperdriver.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// The main window's side of the production manager: one window reused,
// a fresh one after closing, the tag callbacks, the scene jump, and New,
// Open and Import closing it.
class TestMainWindowProductionManager : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowIsReusedAndANewOneFollowsAClose();
    void tagCallbacksReachOnlyAnOpenManager();
    void countsFollowTheTagHelper();
    void countsFollowTheTagsALockedRevisionCarries();
    void navigatorShowsTheNumbersOfALockMadeWhileOpen();
    void sceneRequestPutsTheCaretOnTheHeading();
    void newOpenAndImportCloseTheManager();
    void editsMarkTheProjectChanged_data();
    void editsMarkTheProjectChanged();
    void closingAsksToSaveAnEdit_data();
    void closingAsksToSaveAnEdit();
    void cleanup();

private:
    // One thing a user does in the production manager or the Tag Helper,
    // and whether it changes the project.
    struct Edit
    {
        // Serves as the data row's name and as the key by which closingAsksToSaveAnEdit_data()
        // picks rows, so a renamed edit has to be renamed there too.
        QString name;
        // The tab the manager is opened on before run is called.
        int section = ProductionManager::CrewSection;
        // Expected both of the production data, compared with a copy taken before, and of the
        // editor's unsaved flag.
        bool changes = false;
        // Gets the test object as an argument because the list of edits is built once and outlives
        // the window of a single row; widgets have to be looked up anew on each run.
        std::function<void(TestMainWindowProductionManager &)> run;
    };
    static const QList<Edit> &edits();
    // An empty list stands for all edits.
    static void addEditRows(const QStringList &only = {});
    void openSavedProject();
    // Null while no manager is open. Like data(), it needs m_window, so openSavedProject() has to
    // come first.
    ProductionManager *manager() const { return m_window->productionManager(); }
    // Asks the document on each call instead of keeping a pointer, so callers get the current data
    // after a project has been opened again.
    ProductionData *data() const { return m_window->document()->productionData(); }
    QWidget *gunCell(int column) const;
    QPushButton *fieldHeader(int index) const;
    QPushButton *departmentSwatch(const QString &name) const;
    QPushButton *sceneNoteButton() const;
    QPushButton *scheduleDay() const;
    QDialog *tagHelper();
    static QPushButton *buttonIn(QWidget *parent, const QString &text);
    static void answerInput(const QString &text);
    static void cancelInput();
    static void answerColour(const QColor &color);
    static void answerValue(const std::function<void(QDialog *)> &set, const QString &button);
    static void answerBox(QMessageBox::StandardButton button);
    int departmentId(const QString &name) const;

    // Declared before m_window and therefore destroyed after it: the window goes before the folder
    // that holds its project file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // These three ids are taken while the project is built and used after it has been saved and
    // reopened, so the helpers rely on block and item ids surviving the project file.
    int m_house = 0;
    int m_gunBlock = 0;
    int m_gun = 0;
    // Outlives a row, for an answer still waiting after a failure.
    ModalAnswer::Seen m_seen;

    // Gives the window two scenes. The headings are blocks 0 and 2, and
    // sceneRequestPutsTheCaretOnTheHeading() depends on the garden being block 2.
    static void load(MainWindow &window)
    {
        ScriptFixture script;
        script.heading(QStringLiteral("INT. HOUSE - DAY")).action(40).heading(
            QStringLiteral("EXT. GARDEN - NIGHT")).action(2);
        window.editor()->setScreenplayBlocks(script.blocks());
    }
    static void settle()
    {
        // Widgets released with deleteLater() are destroyed here. A plain processEvents() can
        // leave deferred deletes of the current loop level waiting, and a QPointer to a closed
        // window would then still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The crew, scenes and tagged counts of the DEPARTMENTS row of Props.
    static QStringList propsRowCounts(ProductionManager *open)
    {
        // Lets a pending rebuild of the table finish, so that the rows read below are the current
        // ones.
        settle();
        QVBoxLayout *rows = open->departmentsTab()->rowsLayout();
        for (int i = 0; i < rows->count(); ++i) {
            QWidget *row = rows->itemAt(i)->widget();
            // A layout item need not hold a widget, so null is skipped. The first button found in
            // a row carries the department's name.
            if (!row || QuillaneTest::shownText(row->findChild<QPushButton *>()->text()) != QLatin1String("Props"))
                continue;
            QStringList texts;
            // Direct children only: a label nested deeper in the row would add a text and shift
            // the counts.
            for (QLabel *label : row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                texts.append(label->text());
            return texts;
        }
        return QStringList();
    }
};

void TestMainWindowProductionManager::oneWindowIsReusedAndANewOneFollowsAClose()
{
    MainWindow window;
    QVERIFY(!window.productionManager());
    window.showProductionManager(ProductionManager::CrewSection);
    // A QPointer turns null when its object is destroyed, which is how the test tells a deleted
    // window from a hidden one.
    QPointer<ProductionManager> first = window.productionManager();
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), &window);
    // Asking for another section while the manager is open has to switch the tab of the same
    // window, here to index 1.
    window.showProductionManager(ProductionManager::DepartmentsSection);
    QCOMPARE(window.productionManager(), first.data());
    QCOMPARE(first->tabs()->currentIndex(), 1);
    QVERIFY(first->isVisible());

    first->close();
    // The deletion after close() is deferred, so it has to be flushed before the pointer is
    // checked.
    settle();
    QVERIFY(!first);
    QVERIFY(!window.productionManager());
    // The new window has to open straight on the requested tab, index 3, and not on the first one.
    window.showProductionManager(ProductionManager::ItemsSection);
    QVERIFY(window.productionManager());
    QCOMPARE(window.productionManager()->tabs()->currentIndex(), 3);
}

void TestMainWindowProductionManager::tagCallbacksReachOnlyAnOpenManager()
{
    MainWindow window;
    load(window);
    ProductionData *data = window.document()->productionData();
    const int scene = window.editor()->screenplayBlocks().first().blockId();
    // With no manager open the callback has to be harmless and must not bring a window up.
    data->tagSceneSelectedCallback()(scene);
    QVERIFY(!window.productionManager());

    window.showProductionManager(ProductionManager::CrewSection);
    data->tagSceneSelectedCallback()(scene);
    QCOMPARE(window.productionManager()->tabs()->currentIndex(), 2);
    QCOMPARE(window.productionManager()->scenesTab()->selectedSceneBlockId(), scene);
    // Leaves the Scenes tab first; otherwise the check for index 2 below would pass even if the
    // data callback did nothing.
    window.productionManager()->showSection(0);
    data->tagDataChangedCallback()(scene);
    QCOMPARE(window.productionManager()->tabs()->currentIndex(), 2);
}

// What the Tag Helper adds while the manager is open counts there at once:
// tagged items and scenes in the DEPARTMENTS table and on the ITEMS tab, a
// new department in the table, the view box and the CREW tab's boxes (the
// boxes checked in the person editor stay checked).
void TestMainWindowProductionManager::countsFollowTheTagHelper()
{
    MainWindow window;
    load(window);
    ProductionData *data = window.document()->productionData();
    const int scene = window.editor()->screenplayBlocks().first().blockId();
    // Looks the id up by name, since ids are given out by the data. It is -1 if there is no Props
    // department, and the check of the first counts then fails as well, because no such row is
    // listed.
    const int props = [data]() {
        for (const ProductionData::Department &department : data->departments()) {
            if (department.name == QLatin1String("Props"))
                return department.id;
        }
        return -1;
    }();
    window.showProductionManager(ProductionManager::DepartmentsSection);
    ProductionManager *open = window.productionManager();
    auto propsCounts = [open]() { return propsRowCounts(open); };
    QCOMPARE(propsCounts(), QStringList({"0", "0", "0"}));

    {
        // The block bounds the life of the ProductionEdit: it has ended by the time the counts are
        // read. The data callback is called inside it, after the tag has been added.
        const ProductionEdit change(data);
        ProductionData::ProductionTag tag;
        tag.text = QStringLiteral("lamp");
        tag.sceneBlockId = scene;
        tag.departmentIds = {props};
        // A tag refers to its item by id, so the item has to exist before the tag is added.
        tag.itemId = data->findOrCreateItem(QStringLiteral("lamp"));
        data->addTag(tag);
        data->tagDataChangedCallback()(scene);
    }
    // One tag in one scene on one item: scenes and tagged items go from 0 to 1, while the crew
    // count stays 0.
    QCOMPARE(propsCounts(), QStringList({"0", "1", "1"}));
    QCOMPARE(open->itemsTab()->listedItemIds().size(), 1);

    QCheckBox *propsBox = nullptr;
    for (QCheckBox *box : open->crewTab()->departmentsWidget()->findChildren<QCheckBox *>()) {
        // The boxes carry the department id as a dynamic property, so the match does not depend on
        // the text shown.
        if (box->property("departmentId").toInt() == props)
            propsBox = box;
    }
    QVERIFY(propsBox);
    // Checked before the new department arrives, to show that updating the row of boxes keeps the
    // user's choice.
    propsBox->setChecked(true);
    int drones = 0;
    {
        // No callback is called this time: the edit of the data alone has to bring the new
        // department into the open tabs.
        const ProductionEdit change(data);
        drones = data->addDepartment(QStringLiteral("Drones & Rigs"));
    }
    settle();
    QStringList boxes;
    for (QCheckBox *box : open->crewTab()->departmentsWidget()->findChildren<QCheckBox *>()) {
        // Uses isHidden() and not isVisible(), because the CREW tab is not the current one and its
        // boxes are therefore not visible. A checked box gets a star, so a checked Props is listed
        // as "Props*".
        if (!box->isHidden())
            boxes.append(QuillaneTest::shownText(box->text()) + (box->isChecked() ? "*" : ""));
    }
    QVERIFY2(boxes.contains(QStringLiteral("Drones & Rigs")), qPrintable(boxes.join(',')));
    QVERIFY2(boxes.contains(QStringLiteral("Props*")), qPrintable(boxes.join(',')));
    // findData() gives -1 for a missing entry, and index 0 would be the first entry of the box, so
    // the new department has to be found after that one.
    QVERIFY(open->crewTab()->departmentFilter()->findData(drones) > 0);
    QVERIFY(open->departmentsTab()->viewCombo()->findData(drones) > 0);
}

// Locking a revision with its tags carried over tags every place of the
// text on the page; an open manager counts them at once.
void TestMainWindowProductionManager::countsFollowTheTagsALockedRevisionCarries()
{
    MainWindow window;
    ScriptFixture script;
    script.heading(QStringLiteral("INT. HOUSE - DAY"))
        .actionText(QStringLiteral("A lamp stands by the door."))
        .heading(QStringLiteral("EXT. GARDEN - NIGHT"))
        .actionText(QStringLiteral("The lamp glows through the window."));
    ScreenplayEditor &editor = *window.editor();
    editor.setScreenplayBlocks(script.blocks());
    // Registered before lockScript(), which asks the question and waits for its answer.
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY(window.document()->isScriptLocked());
    ProductionData &data = *window.document()->productionData();
    editor.setTagMode(true);
    // Block 1 is "A lamp stands by the door."; four characters from position 2 are "lamp". The
    // same word in the garden scene stays untagged for now.
    QVERIFY(TagHelperDriver::assign(editor, data, 1, 2, 4, {QStringLiteral("Props")}));
    // The helper may still be open after assigning; it is closed before tag mode ends.
    if (QDialog *helper = data.tagHelperDialog())
        helper->close();
    editor.setTagMode(false);

    window.showProductionManager(ProductionManager::DepartmentsSection);
    ProductionManager *open = window.productionManager();
    auto propsCounts = [open]() { return propsRowCounts(open); };
    // The starting point: one scene and one tagged item, from the house alone.
    QCOMPARE(propsCounts(), QStringList({"0", "1", "1"}));

    // Page 1 revised and locked, the tags carried: the garden's lamp too.
    editor.setCursorPosition(1, 0);
    ModalAnswer::answerBox(QStringLiteral("Revise Page 1"));
    // Typing on a page of the locked script raises the question answered above, and accepting it
    // starts revision mode.
    QTest::keyClick(window.viewport(), Qt::Key_X, Qt::NoModifier);
    QVERIFY(editor.isRevisionMode());
    // Runs when the lock dialog appears. The Yes has to be registered before accept(), since
    // accepting is what leads to the next question.
    ModalAnswers::when<LockRevisionDialog>([](LockRevisionDialog *dialog) {
        // The create button is pressed only where the dialog offers it.
        if (!dialog->createButton()->isHidden())
            dialog->createButton()->click();
        ModalAnswer::answerBox(QStringLiteral("Yes"));
        dialog->accept();
    });
    RevisionWindow::lockButton(window)->click();
    // The script no longer accepts edits, which shows that the revision has really been locked
    // before the counts are compared.
    QVERIFY(!editor.canModifyScreenplay());
    // The scene count rises to 2 with the garden's lamp, but the item count stays at 1, because
    // both tags belong to the same item.
    QCOMPARE(propsCounts(), QStringList({"0", "2", "1"}));
}

// A lock made while the manager is open gives the navigator its scene
// numbers at once; the chosen scene stays chosen.
void TestMainWindowProductionManager::navigatorShowsTheNumbersOfALockMadeWhileOpen()
{
    MainWindow window;
    load(window);
    window.showProductionManager(ProductionManager::ScenesSection);
    ProductionManager *open = window.productionManager();
    QListWidget *list = open->scenesTab()->navigatorList();
    QCOMPARE(list->count(), 2);
    // The navigator keeps the scene's block id in the user role of its entries.
    const int garden = list->item(1)->data(Qt::UserRole).toInt();
    open->showSceneBreakdown(garden);
    // Before the lock there are no scene numbers, and blanks fill their place at the start of the
    // entry.
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("   ")));

    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY(window.document()->isScriptLocked());
    // Still two entries: the list has to be refreshed in place of the old one, not added to.
    QCOMPARE(list->count(), 2);
    QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("1 ")), qPrintable(list->item(0)->text()));
    QVERIFY2(list->item(1)->text().startsWith(QStringLiteral("2 ")), qPrintable(list->item(1)->text()));
    // Checks both the highlighted entry and the scene the tab reports, since a refill of the list
    // could reset the one without the other.
    QCOMPARE(list->currentItem(), list->item(1));
    QCOMPARE(open->scenesTab()->selectedSceneBlockId(), garden);
}

void TestMainWindowProductionManager::sceneRequestPutsTheCaretOnTheHeading()
{
    MainWindow window;
    load(window);
    window.showProductionManager(ProductionManager::ScenesSection);
    const QList<ScreenplayBlock> &blocks = window.editor()->screenplayBlocks();
    const int garden = blocks.at(2).blockId();
    // The signal is emitted from here, as the manager would do it, so just the main window's
    // reaction is under test.
    Q_EMIT window.productionManager()->sceneRequested(garden);
    QCOMPARE(window.editor()->cursorBlock(), 2);
    QCOMPARE(window.editor()->cursorPos(), 0);
    // A block id the script does not hold moves nothing.
    Q_EMIT window.productionManager()->sceneRequested(9999);
    QCOMPARE(window.editor()->cursorBlock(), 2);
}

void TestMainWindowProductionManager::newOpenAndImportCloseTheManager()
{
    QTemporaryDir folder;
    MainWindow window;
    load(window);
    const QString path = folder.filePath(QStringLiteral("fixture.qlne"));
    // The saved copy is what openProjectFromPath() reads further down.
    QVERIFY(window.editor()->saveProjectToFile(path));

    window.showProductionManager(ProductionManager::CrewSection);
    QPointer<ProductionManager> manager = window.productionManager();
    window.startNewProject();
    // The window forgets the manager at once, while the object itself is destroyed later. That is
    // why one check comes before settle() and the other after it.
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);

    // New has closed the previous manager, so another has to be opened for the next step to close.
    window.showProductionManager(ProductionManager::CrewSection);
    manager = window.productionManager();
    QVERIFY(window.openProjectFromPath(path));
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);

    // An import replaces the production data with a fresh set, like New.
    window.showProductionManager(ProductionManager::CrewSection);
    manager = window.productionManager();
    // Stands in for the file dialog and returns the fixture's path at once, so the import waits
    // for nobody.
    FileDialogs::setOpenFileFunction([](QWidget *, const QString &, const QString &, const QString &) {
        return QuillaneTest::sharedDataPath(QStringLiteral("fdx/simple.fdx"));
    });
    window.importScreenplay();
    FileDialogs::resetToDefaults();
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);
}

// Qt Test calls this after each test function and each data row, also after a failed one, so a row
// starts without the window, folder or clock of the one before.
void TestMainWindowProductionManager::cleanup()
{
    // The window goes first, while the folder with its project file still exists.
    m_window.reset();
    m_dir.reset();
    Clock::setFunction({});
}

// A project saved and opened again, so that every edit starts from a clean
// flag and from data that went through the project file: two scenes, a
// person, the item Gun tagged in the first scene with a scene note, one value
// of every field type, and a shooting day.
void TestMainWindowProductionManager::openSavedProject()
{
    // A fixed time in July 2026, the month of the shooting day below, keeps the schedule rows
    // independent of the day on which the tests run.
    Clock::setFunction([]() { return QDateTime(QDate(2026, 7, 4), QTime(9, 0)); });
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<MainWindow>();
    ScriptFixture script;
    script.heading(QStringLiteral("INT. HOUSE - DAY"))
        .block(Action, QStringLiteral("Gun on the table."))
        .heading(QStringLiteral("EXT. GARDEN - NIGHT"))
        .action(1);
    m_window->editor()->setScreenplayBlocks(script.blocks());
    // Block 0 is the house heading and block 1 the action line that begins with "Gun".
    m_house = m_window->editor()->screenplayBlocks().at(0).blockId();
    m_gunBlock = m_window->editor()->screenplayBlocks().at(1).blockId();

    ProductionData &production = *data();
    // Props is looked up by name and then used for the person, the item and the tag alike.
    const int props = departmentId(QStringLiteral("Props"));
    ProductionData::Person person;
    person.name = QStringLiteral("Ann Crew");
    person.departmentIds = {props};
    production.addPerson(person);
    ProductionData::ProductionItem gun;
    gun.name = QStringLiteral("Gun");
    gun.departmentIds = {props};
    gun.notes = QStringLiteral("Blank-firing only.");
    m_gun = production.addItem(gun);
    ProductionData::ProductionTag tag;
    tag.itemId = m_gun;
    tag.sceneBlockId = m_house;
    tag.text = QStringLiteral("Gun");
    tag.departmentIds = {props};
    production.addTag(tag);
    // The note belongs to the pair of scene and item and is separate from the item's own notes.
    // The SCENES rows edit this one, the ITEMS rows the other.
    production.setSceneItemNote(m_house, m_gun, QStringLiteral("Loaded"));
    // The order matters: fields are created in it, and gunCell() and fieldHeader() count on it.
    // Maker is column 4 and Finish, the drop-down, column 9.
    const QList<std::pair<ProductionData::ProductionFieldType, QString>> values = {
        {ProductionData::Text, QStringLiteral("Acme")},     {ProductionData::Number, QStringLiteral("3")},
        {ProductionData::Checkbox, QStringLiteral("1")},    {ProductionData::Date, QStringLiteral("2026-02-03")},
        {ProductionData::Time, QStringLiteral("14:05")},    {ProductionData::Dropdown, QString()}};
    // Paired with the values by index, so both lists have to keep the same length and order.
    const QStringList names = {"Maker", "Count", "Ready", "Due", "Call", "Finish"};
    for (int i = 0; i < values.size(); ++i)
        production.setItemFieldValue(m_gun, production.findOrCreateField(names.at(i), values.at(i).first),
                                     values.at(i).second);
    // Finish was created last in the loop, so its id is that of the last field.
    const int finish = production.fields().last().id;
    // The drop-down starts with these two options and no choice, so that picking or removing Gloss
    // is a real change.
    production.addItemFieldOption(m_gun, finish, QStringLiteral("Gloss"));
    production.addItemFieldOption(m_gun, finish, QStringLiteral("Matte"));
    production.setScheduleDayText(QDate(2026, 7, 10), QStringLiteral("Shoot the garden"));

    const QString path = m_dir->filePath(QStringLiteral("production.qlne"));
    // Saving and opening again clears the unsaved flag that building the project would leave set.
    QVERIFY(m_window->editor()->saveProjectAs(path));
    QVERIFY(m_window->openProjectFromPath(path));
    // Asks data() again, not the reference from before the project was reopened. The person shows
    // that the data came back from the file.
    QCOMPARE(data()->people().size(), 1);
    QVERIFY(!m_window->editor()->hasUnsavedChanges());
}

// Compares the name exactly, including case, and gives -1 when no department has it.
int TestMainWindowProductionManager::departmentId(const QString &name) const
{
    for (const ProductionData::Department &department : data()->departments()) {
        if (department.name == name)
            return department.id;
    }
    return -1;
}

// Null when no button has the text. The warning puts the missing text into the test output before
// a caller goes on with the result.
QPushButton *TestMainWindowProductionManager::buttonIn(QWidget *parent, const QString &text)
{
    QPushButton *button = qobject_cast<QPushButton *>(ModalAnswers::buttonWithText(parent, text));
    if (!button)
        qWarning("no button \"%s\"", qPrintable(text));
    return button;
}

// The widget of one column of Gun's row on the ITEMS tab: 0 the item with its
// "+", 3 the notes, then the fields in the order above from 4.
QWidget *TestMainWindowProductionManager::gunCell(int column) const
{
    // An earlier step may have replaced the row, so old widgets waiting for deletion are cleared
    // before the current row is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *row = manager()->itemsTab()->itemRow(m_gun);
    return row ? row->layout()->itemAt(column)->widget() : nullptr;
}

// The header uses the same column numbers as the item rows, so the first field, index 0, is at 4.
QPushButton *TestMainWindowProductionManager::fieldHeader(int index) const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The cast gives null if that column holds something other than a button.
    return qobject_cast<QPushButton *>(manager()->itemsTab()->headerLayout()->itemAt(4 + index)->widget());
}

// Finds the row by its first button, which shows the name, and returns its last button, the one
// that opens the colour dialog.
QPushButton *TestMainWindowProductionManager::departmentSwatch(const QString &name) const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVBoxLayout *rows = manager()->departmentsTab()->rowsLayout();
    for (int i = 0; i < rows->count(); ++i) {
        QWidget *row = rows->itemAt(i)->widget();
        if (row && row->findChild<QPushButton *>()->text() == name)
            return row->findChildren<QPushButton *>().last();
    }
    return nullptr;
}

// Shows the house's breakdown first, because the button exists only as part of it. Gun is the one
// item tagged in that scene, so the first button with this tooltip is Gun's.
QPushButton *TestMainWindowProductionManager::sceneNoteButton() const
{
    manager()->showSceneBreakdown(m_house);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPushButton *button :
         manager()->scenesTab()->breakdownLayout()->parentWidget()->findChildren<QPushButton *>()) {
        if (button->toolTip() == QLatin1String("Scene-specific item note"))
            return button;
    }
    return nullptr;
}

// The date has to be the one openSavedProject() gives a text to; the unchanged and cleared rows
// depend on that text being there.
QPushButton *TestMainWindowProductionManager::scheduleDay() const
{
    return manager()->scheduleTab()->dayCell(QDate(2026, 7, 10));
}

// Plays the end of a text selection in tag mode: the three characters from position 0 of the
// action line are "Gun". The emit returns with the helper open, so rows work on the returned
// dialog directly and register no answer for it.
QDialog *TestMainWindowProductionManager::tagHelper()
{
    Q_EMIT m_window->editor()->tagSelectionCompleted(QStringLiteral("Gun"), m_house,
                                                    QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("1"),
                                                    m_gunBlock, 0, 3);
    return data()->tagHelperDialog();
}

// The text is captured by value, since the handler runs later, when the dialog opens and this call
// has long returned.
void TestMainWindowProductionManager::answerInput(const QString &text)
{
    ModalAnswers::when<QInputDialog>([text](QInputDialog *dialog) {
        dialog->setTextValue(text);
        dialog->accept();
    });
}

void TestMainWindowProductionManager::cancelInput()
{
    ModalAnswers::when<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
}

// An invalid colour cancels the dialog.
void TestMainWindowProductionManager::answerColour(const QColor &color)
{
    ModalAnswers::when<QColorDialog>([color](QColorDialog *dialog) {
        if (!color.isValid()) {
            dialog->reject();
            return;
        }
        // Setting the current colour first matters, because accept() takes whatever colour the
        // dialog holds at that moment.
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

// Answers a value dialog by the text of the button to press. An empty function for set leaves the
// dialog's fields as they opened, which is how the "saved unchanged" rows store the old value
// again.
void TestMainWindowProductionManager::answerValue(const std::function<void(QDialog *)> &set,
                                                  const QString &button)
{
    ModalAnswers::when<QDialog>([set, button](QDialog *dialog) {
        // Runs while the dialog is open and before its button is pressed, so set can also register
        // the answer to a question that the button will raise.
        if (set)
            set(dialog);
        ModalAnswers::buttonWithText(dialog->findChild<QDialogButtonBox *>(), button)->click();
    });
}

// Picks a message box button by its standard role, unlike ModalAnswer::answerBox(), which goes by
// the button's text.
void TestMainWindowProductionManager::answerBox(QMessageBox::StandardButton button)
{
    ModalAnswers::when<QMessageBox>([button](QMessageBox *box) { box->button(button)->click(); });
}

// Builds the list on the first call and returns the same one from then on, so an index stored as a
// data row still means the same edit when the test runs. The helper lambdas are captured by copy,
// because the stored functions outlive this call and references to its locals would dangle.
const QList<TestMainWindowProductionManager::Edit> &TestMainWindowProductionManager::edits()
{
    using T = TestMainWindowProductionManager;
    using PM = ProductionManager;
    auto text = [](const QString &value) {
        return [value](QDialog *dialog) { dialog->findChild<QLineEdit *>()->setText(value); };
    };
    auto plainText = [](const QString &value) {
        return [value](QDialog *dialog) { dialog->findChild<QPlainTextEdit *>()->setPlainText(value); };
    };
    // Clicks the first person with the mouse, as a user would, to bring that person into the
    // editor. The rows that only delete set the current row instead.
    auto pickPerson = [](T &t) {
        QListWidget *list = t.manager()->crewTab()->personnelList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    };
    // Replaces the helper's selection with a single entry. The name has to be in the list, as
    // first() needs a match.
    auto select = [](QDialog *helper, const char *list, const QString &name) {
        auto *widget = helper->findChild<QListWidget *>(QLatin1String(list));
        widget->clearSelection();
        widget->findItems(name, Qt::MatchExactly).first()->setSelected(true);
    };
    // Fills in the form even when it is then rejected, so the cancelled row shows that typed
    // values are dropped.
    auto fieldFormAnswer = [](const QString &name, const QString &type, bool accept) {
        ModalAnswers::when<QDialog>([=](QDialog *dialog) {
            dialog->findChild<QLineEdit *>()->setText(name);
            dialog->findChild<QComboBox *>()->setCurrentText(type);
            if (accept)
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            else
                dialog->reject();
        });
    };
    // Column 9 is Finish: 4 plus field index 5. It is looked up on each call, so a row rebuilt in
    // between does no harm.
    auto dropdown = [](T &t) { return qobject_cast<QComboBox *>(t.gunCell(9)); };

    static const QList<Edit> list = {
        // Views only.
        {"tabs switched", PM::CrewSection, false,
         [](T &t) {
             // Walks from the last tab back to the first and so shows each section once.
             for (int tab = PM::ScheduleSection; tab >= PM::CrewSection; --tab)
                 t.manager()->showSection(tab);
         }},
        {"crew filtered and sorted", PM::CrewSection, false,
         [](T &t) {
             CrewTab *crew = t.manager()->crewTab();
             crew->kindFilter()->setCurrentIndex(crew->kindFilter()->count() - 1);
             crew->sortCombo()->setCurrentIndex(crew->sortCombo()->count() - 1);
             crew->departmentFilter()->setCurrentIndex(1);
         }},
        {"department views", PM::DepartmentsSection, false,
         [](T &t) {
             DepartmentsTab *tab = t.manager()->departmentsTab();
             // chooseView() takes either one of the tab's fixed views or a department id, and both
             // kinds are tried here.
             tab->chooseView(DepartmentsTab::FilteredView);
             tab->chooseView(t.departmentId(QStringLiteral("Props")));
             tab->chooseView(DepartmentsTab::OverviewView);
         }},
        {"scenes browsed", PM::ScenesSection, false,
         [](T &t) {
             // Called for its side effect, showing the house's breakdown; the button it returns is
             // not needed.
             t.sceneNoteButton();
             t.manager()->scenesTab()->navigatorList()->setCurrentRow(1);
         }},
        {"items sorted", PM::ItemsSection, false,
         [](T &t) {
             QComboBox *sort = t.manager()->itemsTab()->sortCombo();
             // Moves to the next entry and wraps at the end: with three entries, index 2 goes to
             // 0.
             sort->setCurrentIndex((sort->currentIndex() + 1) % sort->count());
         }},
        {"schedule months", PM::ScheduleSection, false,
         [](T &t) {
             t.manager()->scheduleTab()->nextButton()->click();
             t.manager()->scheduleTab()->previousButton()->click();
         }},
        {"tag helper opened", PM::CrewSection, false, [](T &t) { QVERIFY(t.tagHelper()); }},

        // CREW.
        {"person added", PM::CrewSection, true,
         [](T &t) {
             t.manager()->crewTab()->nameEdit()->setText(QStringLiteral("Bo Grip"));
             t.manager()->crewTab()->saveButton()->click();
         }},
        {"person saved unchanged", PM::CrewSection, false,
         [=](T &t) {
             // Loads the person and saves without touching a field. Storing the same details must
             // not count as a change.
             pickPerson(t);
             t.manager()->crewTab()->saveButton()->click();
         }},
        {"person edited", PM::CrewSection, true,
         [=](T &t) {
             pickPerson(t);
             t.manager()->crewTab()->phoneEdit()->setText(QStringLiteral("555-0100"));
             t.manager()->crewTab()->saveButton()->click();
         }},
        {"person deleted", PM::CrewSection, true,
         [](T &t) {
             t.manager()->crewTab()->personnelList()->setCurrentRow(0);
             answerBox(QMessageBox::Yes);
             t.manager()->crewTab()->deleteButton()->click();
         }},
        {"person delete refused", PM::CrewSection, false,
         [](T &t) {
             t.manager()->crewTab()->personnelList()->setCurrentRow(0);
             answerBox(QMessageBox::No);
             t.manager()->crewTab()->deleteButton()->click();
         }},
        {"crew department added", PM::CrewSection, true,
         [](T &t) {
             answerInput(QStringLiteral("Armory"));
             t.manager()->crewTab()->addDepartmentButton()->click();
         }},
        {"crew department cancelled", PM::CrewSection, false,
         [](T &t) {
             cancelInput();
             t.manager()->crewTab()->addDepartmentButton()->click();
         }},

        // DEPARTMENTS.
        {"department added", PM::DepartmentsSection, true,
         [](T &t) {
             answerInput(QStringLiteral("Armory"));
             t.manager()->departmentsTab()->addDepartmentButton()->click();
         }},
        {"department blank name", PM::DepartmentsSection, false,
         [](T &t) {
             // A name of nothing but blanks is accepted in the dialog, yet must not create a
             // department.
             answerInput(QStringLiteral("   "));
             t.manager()->departmentsTab()->addDepartmentButton()->click();
         }},
        {"department coloured", PM::DepartmentsSection, true,
         [](T &t) {
             answerColour(QColor(200, 40, 40));
             t.departmentSwatch(QStringLiteral("Camera"))->click();
         }},
        {"department given its own colour", PM::DepartmentsSection, false,
         [](T &t) {
             // Accepts the colour Camera already has. If the default colour of that department
             // changes, this value has to change with it.
             answerColour(QColor(180, 180, 180));
             t.departmentSwatch(QStringLiteral("Camera"))->click();
         }},
        {"department colour cancelled", PM::DepartmentsSection, false,
         [](T &t) {
             answerColour(QColor());
             t.departmentSwatch(QStringLiteral("Camera"))->click();
         }},
        {"department coloured on its page", PM::DepartmentsSection, true,
         [](T &t) {
             // The view is switched first, because the button with the department's name that
             // opens the colour dialog here belongs to that department's own page.
             t.manager()->departmentsTab()->chooseView(t.departmentId(QStringLiteral("Props")));
             answerColour(QColor(20, 120, 40));
             buttonIn(t.manager()->departmentsTab()->rowsWidget(), QStringLiteral("Props"))->click();
         }},

        // SCENES.
        {"scene note edited", PM::ScenesSection, true,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("Loaded, safety on")), QStringLiteral("Save"));
             t.sceneNoteButton()->click();
         }},
        {"scene note saved unchanged", PM::ScenesSection, false,
         [](T &t) {
             // No setter: the dialog opens with "Loaded" and saves just that.
             answerValue({}, QStringLiteral("Save"));
             t.sceneNoteButton()->click();
         }},
        {"scene note cancelled", PM::ScenesSection, false,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("gone")), QStringLiteral("Cancel"));
             t.sceneNoteButton()->click();
         }},

        // ITEMS.
        {"item notes edited", PM::ItemsSection, true,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("Real one")), QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(3))->click();
         }},
        {"item notes cancelled", PM::ItemsSection, false,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("Real one")), QStringLiteral("Cancel"));
             qobject_cast<QPushButton *>(t.gunCell(3))->click();
         }},
        {"field added", PM::ItemsSection, true,
         [=](T &t) {
             fieldFormAnswer(QStringLiteral("Weight"), QStringLiteral("Number"), true);
             // The "+" sits in the item's own cell, column 0, next to its name.
             t.gunCell(0)->findChild<QPushButton *>()->click();
         }},
        {"field the item has added again", PM::ItemsSection, false,
         [=](T &t) {
             // Lower case on purpose: "maker" has to be recognised as the existing Maker, so no
             // second field appears and Gun's data stays as it was.
             fieldFormAnswer(QStringLiteral("maker"), QStringLiteral("Text"), true);
             t.gunCell(0)->findChild<QPushButton *>()->click();
         }},
        {"field add cancelled", PM::ItemsSection, false,
         [=](T &t) {
             fieldFormAnswer(QStringLiteral("Weight"), QStringLiteral("Number"), false);
             t.gunCell(0)->findChild<QPushButton *>()->click();
         }},
        {"field renamed", PM::ItemsSection, true,
         [=](T &t) {
             answerValue(text(QStringLiteral("Brand")), QStringLiteral("Save"));
             t.fieldHeader(0)->click();
         }},
        {"field saved under its name", PM::ItemsSection, false,
         [](T &t) {
             answerValue({}, QStringLiteral("Save"));
             t.fieldHeader(0)->click();
         }},
        {"field deleted", PM::ItemsSection, true,
         [](T &t) {
             // Two dialogs in a row. The setter runs inside the first and registers Yes for the
             // question that pressing "Delete Field" brings up.
             answerValue([](QDialog *) { answerBox(QMessageBox::Yes); }, QStringLiteral("Delete Field"));
             t.fieldHeader(0)->click();
         }},
        {"field delete cancelled", PM::ItemsSection, false,
         [](T &t) {
             answerValue([](QDialog *) { answerBox(QMessageBox::Cancel); }, QStringLiteral("Delete Field"));
             t.fieldHeader(0)->click();
         }},
        {"text value", PM::ItemsSection, true,
         [=](T &t) {
             answerValue(text(QStringLiteral("Acme & Sons")), QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(4))->click();
         }},
        {"text value saved unchanged", PM::ItemsSection, false,
         [](T &t) {
             answerValue({}, QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(4))->click();
         }},
        {"text value cancelled", PM::ItemsSection, false,
         [=](T &t) {
             answerValue(text(QStringLiteral("gone")), QStringLiteral("Cancel"));
             qobject_cast<QPushButton *>(t.gunCell(4))->click();
         }},
        {"number value", PM::ItemsSection, true,
         [=](T &t) {
             answerValue(text(QStringLiteral("4")), QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(5))->click();
         }},
        {"checkbox value", PM::ItemsSection, true,
         [](T &t) { t.gunCell(6)->findChild<QCheckBox *>()->click(); }},
        {"date value", PM::ItemsSection, true,
         [](T &t) {
             answerValue([](QDialog *dialog) { dialog->findChild<QDateEdit *>()->setDate(QDate(2026, 3, 1)); },
                         QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(7))->click();
         }},
        {"date value saved unchanged", PM::ItemsSection, false,
         [](T &t) {
             answerValue({}, QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(7))->click();
         }},
        {"date value cleared", PM::ItemsSection, true,
         [](T &t) {
             // Clear is a button of the dialog's own button box here and is enough to remove the
             // stored 3 February, with no Save after it.
             answerValue({}, QStringLiteral("Clear"));
             qobject_cast<QPushButton *>(t.gunCell(7))->click();
         }},
        {"time value", PM::ItemsSection, true,
         [](T &t) {
             answerValue([](QDialog *dialog) { dialog->findChild<QTimeEdit *>()->setTime(QTime(6, 30)); },
                         QStringLiteral("Save"));
             qobject_cast<QPushButton *>(t.gunCell(8))->click();
         }},
        {"drop-down choice", PM::ItemsSection, true,
         [=](T &t) { dropdown(t)->setCurrentIndex(dropdown(t)->findText(QStringLiteral("Gloss"))); }},
        {"drop-down option added", PM::ItemsSection, true,
         [=](T &t) {
             answerInput(QStringLiteral("Satin"));
             // The entry is a command inside the drop-down: choosing it asks for the new option's
             // name, and that answer has to be waiting by then.
             dropdown(t)->setCurrentIndex(dropdown(t)->findText(QStringLiteral("+ Add Option")));
         }},
        {"drop-down option add cancelled", PM::ItemsSection, false,
         [=](T &t) {
             cancelInput();
             dropdown(t)->setCurrentIndex(dropdown(t)->findText(QStringLiteral("+ Add Option")));
         }},
        {"drop-down option removed", PM::ItemsSection, true,
         [=](T &t) {
             // Removing asks for an option as well, and the answer has to be one that exists, here
             // the first of the two.
             answerInput(QStringLiteral("Gloss"));
             dropdown(t)->setCurrentIndex(dropdown(t)->findText(QStringLiteral("- Remove Option")));
         }},
        {"drop-down option remove cancelled", PM::ItemsSection, false,
         [=](T &t) {
             cancelInput();
             dropdown(t)->setCurrentIndex(dropdown(t)->findText(QStringLiteral("- Remove Option")));
         }},

        // SCHEDULE.
        {"shooting day edited", PM::ScheduleSection, true,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("Shoot the house")), QStringLiteral("Save"));
             t.scheduleDay()->click();
         }},
        {"shooting day cleared", PM::ScheduleSection, true,
         [](T &t) {
             // Clear is pressed inside the open dialog and Save follows it, whereas the date row
             // above needs Clear alone.
             answerValue([](QDialog *dialog) { buttonIn(dialog, QStringLiteral("Clear"))->click(); },
                         QStringLiteral("Save"));
             t.scheduleDay()->click();
         }},
        {"shooting day saved unchanged", PM::ScheduleSection, false,
         [](T &t) {
             answerValue({}, QStringLiteral("Save"));
             t.scheduleDay()->click();
         }},
        {"shooting day cancelled", PM::ScheduleSection, false,
         [=](T &t) {
             answerValue(plainText(QStringLiteral("gone")), QStringLiteral("Cancel"));
             t.scheduleDay()->click();
         }},

        // The Tag Helper.
        {"tag helper department added", PM::CrewSection, true,
         [](T &t) {
             QDialog *helper = t.tagHelper();
             helper->findChild<QLineEdit *>(QStringLiteral("tagNewDepartmentEdit"))->setText(QStringLiteral("Armory"));
             buttonIn(helper, QStringLiteral("Add"))->click();
         }},
        {"tag helper blank department", PM::CrewSection, false,
         [](T &t) {
             QDialog *helper = t.tagHelper();
             helper->findChild<QLineEdit *>(QStringLiteral("tagNewDepartmentEdit"))->setText(QStringLiteral("  "));
             buttonIn(helper, QStringLiteral("Add"))->click();
         }},
        {"tag helper assigned", PM::CrewSection, true,
         [=](T &t) {
             QDialog *helper = t.tagHelper();
             // Gun is in Props only, so assigning Camera adds a department.
             select(helper, "tagAvailableList", QStringLiteral("Camera"));
             buttonIn(helper, QStringLiteral(">"))->click();
         }},
        {"tag helper assigned again", PM::CrewSection, false,
         [=](T &t) {
             QDialog *helper = t.tagHelper();
             // Props is still offered in the list of available departments although Gun has it.
             // Assigning it a second time must store nothing.
             select(helper, "tagAvailableList", QStringLiteral("Props"));
             buttonIn(helper, QStringLiteral(">"))->click();
         }},
        {"tag helper unassigned", PM::CrewSection, true,
         [=](T &t) {
             QDialog *helper = t.tagHelper();
             select(helper, "tagAssignedList", QStringLiteral("Props"));
             buttonIn(helper, QStringLiteral("<"))->click();
         }},
        {"tag helper recoloured", PM::CrewSection, true,
         [](T &t) {
             auto *list = t.tagHelper()->findChild<QListWidget *>(QStringLiteral("tagAssignedList"));
             // The helper is open by now and the answer is registered before the double click,
             // which opens the colour dialog.
             answerColour(QColor(200, 40, 40));
             Q_EMIT list->itemDoubleClicked(list->item(0));
         }},
        {"tag helper recolour cancelled", PM::CrewSection, false,
         [](T &t) {
             auto *list = t.tagHelper()->findChild<QListWidget *>(QStringLiteral("tagAssignedList"));
             answerColour(QColor());
             Q_EMIT list->itemDoubleClicked(list->item(0));
         }},
    };
    return list;
}

// Stores the index and not the edit itself, since a test column needs a type known to Qt's
// meta-object system. A name in the given list that matches no edit adds no row, so names have to
// be spelled exactly as in edits().
void TestMainWindowProductionManager::addEditRows(const QStringList &only)
{
    QTest::addColumn<int>("edit");
    const QList<Edit> &all = edits();
    for (int i = 0; i < all.size(); ++i) {
        if (only.isEmpty() || only.contains(all.at(i).name))
            QTest::newRow(qPrintable(all.at(i).name)) << i;
    }
}

void TestMainWindowProductionManager::editsMarkTheProjectChanged_data()
{
    addEditRows();
}

// Every edit of the production data is a change to save; views, cancelled
// dialogs and edits that store what was there leave the project clean.
void TestMainWindowProductionManager::editsMarkTheProjectChanged()
{
    QFETCH(int, edit);
    const Edit &row = edits().at(edit);
    openSavedProject();
    m_window->showProductionManager(row.section);
    QVERIFY(manager());
    // Opening the manager must not count as a change by itself; otherwise the last check would say
    // nothing about the edit.
    QVERIFY(!m_window->editor()->hasUnsavedChanges());
    // A full copy to compare with, taken after the manager has opened and before the edit runs.
    const ProductionData saved(*data());
    row.run(*this);
    // Lets work the edit has queued finish before the data and the flag are read.
    QCoreApplication::processEvents();
    // The row does what it says: it changes the data exactly when it should.
    QCOMPARE(!data()->sameContent(saved), row.changes);
    // Comes after the comparison of the data, so a failure here points to the flag and not to an
    // edit that had no effect.
    QCOMPARE(m_window->editor()->hasUnsavedChanges(), row.changes);
}

void TestMainWindowProductionManager::closingAsksToSaveAnEdit_data()
{
    // One edit from each of several areas, and a cancelled one that expects the window to close
    // without a question.
    addEditRows({"person added", "field deleted", "drop-down choice", "shooting day edited",
                 "tag helper department added", "text value cancelled"});
}

void TestMainWindowProductionManager::closingAsksToSaveAnEdit()
{
    QFETCH(int, edit);
    const Edit &row = edits().at(edit);
    openSavedProject();
    m_window->show();
    m_window->showProductionManager(row.section);
    row.run(*this);
    // Clears what an earlier row may have left, so that an empty title means no question was asked
    // in this one.
    m_seen = ModalAnswer::Seen();
    // Registered only where a question is expected. For an unchanged project nothing would take
    // the answer, and it would stay waiting.
    if (row.changes)
        ModalAnswer::answerBox(QStringLiteral("Cancel"), &m_seen);
    // Cancelling the question keeps the window open with its changes.
    QCOMPARE(m_window->close(), !row.changes);
    QCOMPARE(m_seen.title, row.changes ? QStringLiteral("Save Changes?") : QString());
}

// The test class is declared in this source with Q_OBJECT, so its moc output has to be included
// here as well, after the class.
QUILLANE_TEST_MAIN(TestMainWindowProductionManager)
#include "tst_mainwindowproductionmanager.moc"
