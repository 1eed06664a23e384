/*
 * Drives the production manager window through its own widgets and compares what they show with
 * the production data behind them. Each test starts on a fresh fixture, puts in the data it needs,
 * calls open() to build the window on it, and then clicks, types or picks entries. Data added
 * before open() is what the window loads, while changes made afterwards check that a view
 * refreshes. Rebuilt views drop their old widgets through deferred deletes, so flushDeletes() has
 * to run before children are searched or counted. A modal dialog blocks the click that raises it,
 * so its answer is registered with ModalAnswers before that click.
 */
#include "support/testmain.h"

#include "production/crewtab.h"
#include "production/departmentstab.h"
#include "production/optionaldateedit.h"
#include "production/productionmanager.h"
#include "production/scenestab.h"
#include "model/readablecolor.h"
#include "production/itemstab.h"
#include "cuttexts.h"
#include "productionfixture.h"
#include "support/showntext.h"
#include "view/modalanswers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

// The production manager opened on a locked fixture production: each tab
// is driven through its controls and checked against the production data.
class TestProductionManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase runs once before the first test, init and
    // cleanup run around each test function and around each row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    void windowHasFiveTabsAndKeepsItsTabOnBadIndexes();
    void gripResizesDownToTheMinimumOnly();
    void headingReleaseAsksForTheShownSceneOnly();

    void crewAddsEditsAndDeletesPeople();
    void crewRefusesBlankNamesAndRolelessCast();
    void crewRolesTakenByOthersAreDisabled();
    void crewFiltersAndSorts_data();
    void crewFiltersAndSorts();
    void crewDatesCanBeEmpty();
    void crewStaysUsableAtTheMinimumSize();
    void crewDepartmentFilterShowsItsTextWhole();
    void addDepartmentRefreshesBothTabs();
    void crewCountsFollowEachAddAndRemove();

    void departmentsOverviewCountsAndOrder();
    void departmentsFilteredViewAndColour();
    void departmentDetailSections();
    void departmentBackButtonInSightWithManyFields();
    void longTextsOnDepartmentPagesAndBreakdownsShowWhole();
    void typedNamesKeepTheirAmpersand();
    void departmentNamesAreReadable();
    void departmentsTableLinesUpAtTheMinimumSize();
    void datesAndTimesReadAlikeEverywhere();

    void navigatorListsScenesAndJumps();
    void breakdownShowsCharactersAndSections();
    void breakdownFilterFallsBackToOverview();
    void breakdownSceneNoteIsSaved();
    void navigatorSidesAndCollapse();
    void sceneNoteColumnNameIsNotCut();

    void screenshotsOfEachTab();

private:
    ProductionManager *open();
    static void flushDeletes();
    QStringList listTexts(QListWidget *list);
    QStringList departmentRowNames();
    QWidget *departmentRow(const QString &name);

    // Owned here, made in init() and deleted in cleanup(). It holds the data, document and editor
    // that the window is given pointers to, so it has to outlive m_manager.
    ProductionFixture *m_fixture = nullptr;
    // Owned here and null until a test calls open(). The row helpers below read it without a
    // check, so they need an open window.
    ProductionManager *m_manager = nullptr;
};

// Sets the locale once for the whole run. A test that switches the default has to put this one
// back, as the later tests count on English ordering.
void TestProductionManager::initTestCase()
{
    // Names are ordered as the user's language orders them; the tests read
    // them in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A new fixture for each test and each data row keeps ids and counts predictable: a person or
// department added by one test is gone in the next.
void TestProductionManager::init()
{
    m_fixture = new ProductionFixture;
}

void TestProductionManager::cleanup()
{
    // The window goes first, while the data, document and editor it points to still exist. A test
    // that never opened one leaves null here, which delete accepts. This also runs after a failed
    // check has left its test early.
    delete m_manager;
    m_manager = nullptr;
    delete m_fixture;
    m_fixture = nullptr;
}

// Builds and shows a window on the fixture as it stands now. A second call replaces the first
// window, so pointers to tabs or widgets taken from the earlier one are dead afterwards.
ProductionManager *TestProductionManager::open()
{
    delete m_manager;
    // No parent is passed, so nothing else deletes the window and the delete in cleanup() is the
    // one that ends it.
    m_manager = new ProductionManager(&m_fixture->data(), &m_fixture->document, &m_fixture->editor,
                                      nullptr);
    // Showing the window makes Qt lay out its widgets; the tests that read sizes, positions or
    // grabs depend on that.
    m_manager->show();
    return m_manager;
}

// Deletes the widgets that were handed to deleteLater(). Such deletes wait for control to return
// to the event loop, which doesn't happen inside a test function, and processEvents() alone would
// leave them pending. Until they run, replaced rows are still children of the page and
// findChildren() returns them beside the new ones.
void TestProductionManager::flushDeletes()
{
    // A null receiver means the pending deletes of all objects, so the caller needn't know which
    // widget was replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList TestProductionManager::listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The name buttons of the department table, top to bottom.
QStringList TestProductionManager::departmentRowNames()
{
    // Rows replaced by an earlier rebuild have to be gone before the layout is read.
    flushDeletes();
    QStringList names;
    QVBoxLayout *rows = m_manager->departmentsTab()->rowsLayout();
    for (int i = 0; i < rows->count(); ++i) {
        // widget() is null for a spacer or a nested layout, and such entries are skipped.
        QWidget *row = rows->itemAt(i)->widget();
        if (!row)
            continue;
        // The search stays at direct children and takes the first button, which is the name; the
        // colour swatch comes later in the row. shownText() turns the button's text into what the
        // user reads, so the result compares with plain names.
        if (auto *button = row->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
            names.append(QuillaneTest::shownText(button->text()));
    }
    return names;
}

// Finds the row by the name as the user reads it and returns null if the table has none, for
// instance when the filtered view leaves the department out. The pointer is good until the next
// rebuild, so callers fetch the row again after a change. Use it while the table is shown, where
// the row widgets hold a name button.
QWidget *TestProductionManager::departmentRow(const QString &name)
{
    flushDeletes();
    QVBoxLayout *rows = m_manager->departmentsTab()->rowsLayout();
    for (int i = 0; i < rows->count(); ++i) {
        QWidget *row = rows->itemAt(i)->widget();
        if (row && QuillaneTest::shownText(row->findChild<QPushButton *>()->text()) == name)
            return row;
    }
    return nullptr;
}

void TestProductionManager::windowHasFiveTabsAndKeepsItsTabOnBadIndexes()
{
    open();
    QCOMPARE(m_manager->windowTitle(), QStringLiteral("Production Manager"));
    // The default size is fixed here because the resize test below computes its expected numbers
    // from 800 by 600.
    QCOMPARE(m_manager->size(), QSize(800, 600));
    QStringList names;
    for (int i = 0; i < m_manager->tabs()->count(); ++i)
        names.append(m_manager->tabs()->tabText(i));
    QCOMPARE(names, QStringList({"CREW", "DEPARTMENTS", "SCENES", "ITEMS", "SCHEDULE"}));
    // Index 3 is valid and selects ITEMS. The next two lie just outside the range 0 to 4, one past
    // the end and one before the start, and must leave ITEMS selected instead of clearing the
    // selection or clamping to a neighbour.
    m_manager->showSection(3);
    m_manager->showSection(5);
    m_manager->showSection(-1);
    QCOMPARE(m_manager->tabs()->currentIndex(), 3);
}

void TestProductionManager::gripResizesDownToTheMinimumOnly()
{
    open();
    QWidget *grip = m_manager->resizeGrip();
    // The grip is a 34 pixel square in the bottom right corner: at 800 by 600 its top left is at
    // 766, 566.
    QCOMPARE(grip->geometry(), QRect(800 - 34, 600 - 34, 34, 34));
    // Positions are kept in global coordinates, since the grip itself moves as the window changes
    // size and a local point would shift with it.
    const QPoint start = grip->mapToGlobal(QPoint(5, 5));
    // Sends one mouse event straight to the grip, without moving the real pointer. The local
    // position is worked out anew for each event from where the grip is at that moment. A release
    // reports no button as still held, as a real one does.
    auto send = [grip](QEvent::Type type, QPoint global, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(grip->mapFromGlobal(global)), QPointF(global), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(grip, &event);
    };
    // A right press starts nothing.
    send(QEvent::MouseButtonPress, start, Qt::RightButton);
    // Without a drag under way, 40 pixels of movement leave the size alone.
    send(QEvent::MouseMove, start + QPoint(40, 40), Qt::NoButton);
    QCOMPARE(m_manager->size(), QSize(800, 600));
    send(QEvent::MouseButtonRelease, start, Qt::RightButton);

    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(100, 50), Qt::LeftButton);
    // The window grows by the distance from the press point: 800 + 100 and 600 + 50.
    QCOMPARE(m_manager->size(), QSize(900, 650));
    // Going 1000 pixels the other way would give a negative size, so the result stops at the
    // minimum of 350 by 250.
    send(QEvent::MouseMove, start - QPoint(1000, 1000), Qt::LeftButton);
    QCOMPARE(m_manager->size(), QSize(350, 250));
    // The grip has to follow the corner, or it would be out of reach after the window shrinks.
    QCOMPARE(grip->geometry().bottomRight(), m_manager->rect().bottomRight());
    // A release ends the drag even when it names another button than the one pressed; the move
    // after it, with no button held, must not grow the window.
    send(QEvent::MouseButtonRelease, start, Qt::MiddleButton);
    send(QEvent::MouseMove, start + QPoint(300, 300), Qt::NoButton);
    QCOMPARE(m_manager->size(), QSize(350, 250));
}

void TestProductionManager::headingReleaseAsksForTheShownSceneOnly()
{
    open();
    // The spy records each emission with its arguments, so both the number of requests and the
    // scene id can be checked.
    QSignalSpy requests(m_manager, &ProductionManager::sceneRequested);
    QLabel *heading = m_manager->scenesTab()->headingLabel();
    QTest::mouseClick(heading, Qt::LeftButton);
    // No scene has been shown yet, so there is nothing to ask for.
    QCOMPARE(requests.count(), 0);
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(1));
    // Showing a scene from code must not send a request back to the caller; the signal stands for
    // a user's click.
    QCOMPARE(requests.count(), 0);
    QTest::mouseClick(heading, Qt::LeftButton);
    QCOMPARE(requests.count(), 1);
    // The first argument of the first emission is the id of the scene on show.
    QCOMPARE(requests.at(0).at(0).toInt(), m_fixture->sceneIds.at(1));
}

void TestProductionManager::crewAddsEditsAndDeletesPeople()
{
    open();
    CrewTab *crew = m_manager->crewTab();
    // The name mixes outer spaces, markup and an ampersand: the spaces must be trimmed, while the
    // rest is stored and listed exactly as typed.
    crew->nameEdit()->setText(QStringLiteral("  Zoë <b>Ünal</b> & Co  "));
    crew->castCheck()->setChecked(true);
    // The role box can be used only while the person is marked as cast.
    QVERIFY(crew->castRoleCombo()->isEnabled());
    // The role is looked up by its data, since the visible text can also carry the name of the
    // person who has the role.
    crew->castRoleCombo()->setCurrentIndex(crew->castRoleCombo()->findData(QStringLiteral("ANNA")));
    crew->titleEdit()->setText(QStringLiteral(" Lead "));
    // Notes keep their outer spaces and line breaks, unlike name and title, which are trimmed.
    crew->notesEdit()->setPlainText(QStringLiteral(" two\nlines "));
    for (QCheckBox *box : crew->departmentsWidget()->findChildren<QCheckBox *>()) {
        if (box->text() == QLatin1String("Props"))
            box->setChecked(true);
    }
    QCOMPARE(crew->saveButton()->text(), QStringLiteral("Add"));
    crew->saveButton()->click();

    QCOMPARE(m_fixture->data().people().size(), 1);
    // This is a copy, so its id and name can still be used after the list behind it has changed.
    ProductionData::Person stored = m_fixture->data().people().first();
    QCOMPARE(stored.name, QStringLiteral("Zoë <b>Ünal</b> & Co"));
    QVERIFY(stored.isCast);
    QCOMPARE(stored.castRole, QStringLiteral("ANNA"));
    QCOMPARE(stored.title, QStringLiteral("Lead"));
    QCOMPARE(stored.notes, QStringLiteral(" two\nlines "));
    QCOMPARE(stored.departmentIds, QList<int>{m_fixture->propsId});
    QCOMPARE(listTexts(crew->personnelList()), QStringList{stored.name});
    // After Add the form is ready for another new person: -1 means that no stored person is being
    // edited, and the fields are empty again.
    QCOMPARE(crew->editingPersonId(), -1);
    QVERIFY(crew->nameEdit()->text().isEmpty());

    // A click loads the person; Save replaces the stored record.
    QListWidgetItem *item = crew->personnelList()->item(0);
    // An item view gets its mouse events through its viewport, and visualItemRect() is given in
    // the viewport's coordinates, so the click has to go there.
    QTest::mouseClick(crew->personnelList()->viewport(), Qt::LeftButton, {},
                      crew->personnelList()->visualItemRect(item).center());
    QCOMPARE(crew->editingPersonId(), stored.id);
    QCOMPARE(crew->saveButton()->text(), QStringLiteral("Save"));
    // The role a person holds can still be picked in that person's own form, so it is selected on
    // loading.
    QCOMPARE(crew->castRoleCombo()->currentData().toString(), QStringLiteral("ANNA"));
    crew->phoneEdit()->setText(QStringLiteral("555-0100"));
    crew->saveButton()->click();
    QCOMPARE(m_fixture->data().people().first().phone, QStringLiteral("555-0100"));
    // Still one person: Save has to write to the loaded record, not add a second one.
    QCOMPARE(m_fixture->data().people().size(), 1);

    // Makes sure a person is selected before Delete is pressed.
    crew->personnelList()->setCurrentRow(0);
    QString asked;
    // The click on Delete doesn't return until the question is closed, so the answer has to be
    // waiting beforehand. The text is copied out because the box may be gone once the click
    // returns.
    ModalAnswers::when<QMessageBox>([&asked](QMessageBox *box) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    crew->deleteButton()->click();
    QCOMPARE(asked, QStringLiteral("Delete Zoë <b>Ünal</b> & Co from production personnel?\n\n"
                                   "This cannot be undone."));
    QVERIFY(m_fixture->data().people().isEmpty());
    QCOMPARE(crew->personnelList()->count(), 0);
}

void TestProductionManager::crewRefusesBlankNamesAndRolelessCast()
{
    open();
    CrewTab *crew = m_manager->crewTab();
    crew->nameEdit()->setText(QStringLiteral("   "));
    // No dialog answer is prepared here: a name of spaces alone is expected to be turned down
    // without a box, and nothing is stored.
    crew->saveButton()->click();
    QVERIFY(m_fixture->data().people().isEmpty());

    crew->nameEdit()->setText(QStringLiteral("Ada"));
    // Cast is ticked with no role chosen, the combination that Save has to refuse with a message.
    crew->castCheck()->setChecked(true);
    QString title;
    ModalAnswers::when<QMessageBox>([&title](QMessageBox *box) {
        title = box->windowTitle();
        box->accept();
    });
    crew->saveButton()->click();
    QCOMPARE(title, QStringLiteral("Cast Role Required"));
    QVERIFY(m_fixture->data().people().isEmpty());
    // The refused form keeps what was typed, so the user can add the role or untick Cast and go
    // on.
    QCOMPARE(crew->nameEdit()->text(), QStringLiteral("Ada"));
    // Unticking Cast disables the role box and clears it, so that no old role is saved with a crew
    // member.
    crew->castCheck()->setChecked(false);
    QVERIFY(!crew->castRoleCombo()->isEnabled());
    QCOMPARE(crew->castRoleCombo()->currentIndex(), -1);
}

void TestProductionManager::crewRolesTakenByOthersAreDisabled()
{
    // Added before open(), so the window has to find the role taken when it first fills the box.
    ProductionData::Person anna;
    anna.name = QStringLiteral("Ann Actor");
    anna.isCast = true;
    anna.castRole = QStringLiteral("ANNA");
    const int annaId = m_fixture->data().addPerson(anna);
    open();
    CrewTab *crew = m_manager->crewTab();
    QComboBox *roles = crew->castRoleCombo();
    QStringList texts;
    for (int i = 0; i < roles->count(); ++i)
        texts.append(roles->itemText(i));
    // A taken role shows its holder in brackets. The two starred entries close the list and don't
    // belong to one person; the sorting test below gives *extra to two people.
    QCOMPARE(texts, QStringList({"ANNA (Ann Actor)", "Zoë & <b>Bob</b>", "*extra", "*unlisted"}));
    // The enabled state of a single entry is kept in the box's item model, not in the box itself,
    // which is why the model is fetched.
    auto *model = qobject_cast<QStandardItemModel *>(roles->model());
    QVERIFY(!model->item(0)->isEnabled());
    QVERIFY(model->item(1)->isEnabled());

    // A role counts as taken only when someone else has it. In Ann's own form ANNA is enabled,
    // loses the name in brackets and is selected.
    crew->editPerson(annaId);
    QVERIFY(model->item(0)->isEnabled());
    QCOMPARE(roles->itemText(0), QStringLiteral("ANNA"));
    QCOMPARE(roles->currentIndex(), 0);
}

// Each row below runs the test once, with its own fixture. An empty department means that the
// filter stays on its starting entry.
void TestProductionManager::crewFiltersAndSorts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("expected");
    // Upper and lower case don't matter: cher stands between Ben and Mary, not after the capitals.
    QTest::newRow("all by first name") << "ALL" << "" << "First Name"
                                       << QStringList{"Ada Keller", "Ben Keller", "cher", "Mary Ann Zed"};
    // The last word counts as the last name: Mary Ann Zed comes last, whereas "Ann Zed" would come
    // before Keller. The two Kellers are then told apart by first name.
    QTest::newRow("all by last name") << "ALL" << "" << "Last Name"
                                      << QStringList{"cher", "Ada Keller", "Ben Keller", "Mary Ann Zed"};
    // Ben and Mary share 1 March and fall back to name order, although Mary was entered first.
    // Ada, hired on 1 May, comes last.
    QTest::newRow("hire date, none first") << "ALL" << "" << "Hire Date"
                                           << QStringList{"cher", "Ben Keller", "Mary Ann Zed", "Ada Keller"};
    QTest::newRow("cast") << "CAST" << "" << "First Name" << QStringList{"Ben Keller", "cher"};
    // Ben is cast and still listed here because he belongs to Props. Mary has neither a role nor a
    // department and is left out.
    QTest::newRow("crew: anyone with a department") << "CREW" << "" << "First Name"
                                                    << QStringList{"Ada Keller", "Ben Keller"};
    QTest::newRow("props members") << "ALL" << "Props" << "First Name" << QStringList{"Ben Keller"};
    // Both filters apply together: cher is cast but not in Props.
    QTest::newRow("props cast") << "CAST" << "Props" << "First Name" << QStringList{"Ben Keller"};
}

void TestProductionManager::crewFiltersAndSorts()
{
    QFETCH(QString, kind);
    QFETCH(QString, department);
    QFETCH(QString, sort);
    QFETCH(QStringList, expected);
    auto add = [this](const QString &name, bool cast, QList<int> departments, QDate hired) {
        ProductionData::Person person;
        person.name = name;
        person.isCast = cast;
        // *extra can be given to several people at once, so the two cast members here don't
        // compete for a role.
        person.castRole = cast ? QStringLiteral("*extra") : QString();
        person.departmentIds = departments;
        person.hireDate = hired;
        m_fixture->data().addPerson(person);
    };
    // The order of entry differs from each of the expected orders of all four people, so a list
    // that isn't sorted can't pass those rows.
    add(QStringLiteral("Mary Ann Zed"), false, {}, QDate(2026, 3, 1));
    add(QStringLiteral("Ada Keller"), false, {m_fixture->wardrobeId}, QDate(2026, 5, 1));
    add(QStringLiteral("cher"), true, {}, QDate());
    add(QStringLiteral("Ben Keller"), true, {m_fixture->propsId}, QDate(2026, 3, 1));
    open();
    CrewTab *crew = m_manager->crewTab();
    // setCurrentText() picks the entry with exactly this text, as a user's choice would, and the
    // list has to follow without further action.
    crew->kindFilter()->setCurrentText(kind);
    if (!department.isEmpty())
        crew->departmentFilter()->setCurrentText(department);
    crew->sortCombo()->setCurrentText(sort);
    QCOMPARE(listTexts(crew->personnelList()), expected);
}

void TestProductionManager::crewDatesCanBeEmpty()
{
    open();
    CrewTab *crew = m_manager->crewTab();
    QVERIFY(!crew->hireDateEdit()->hasDate());
    QVERIFY(!crew->releaseDateEdit()->hasDate());
    crew->nameEdit()->setText(QStringLiteral("No Dates"));
    crew->saveButton()->click();
    ProductionData::Person stored = m_fixture->data().people().first();
    // The two empty dates are stored differently: a missing hire date is a null date, while a
    // missing release date is told by the hasReleaseDate flag.
    QVERIFY(stored.hireDate.isNull());
    QVERIFY(!stored.hasReleaseDate);

    // Adding has emptied the form, so the person is loaded again; otherwise the next click would
    // add a second one.
    crew->editPerson(stored.id);
    crew->hireDateEdit()->setOptionalDate(QDate(2026, 2, 3));
    crew->releaseDateEdit()->setOptionalDate(QDate(2026, 9, 30));
    crew->saveButton()->click();
    stored = m_fixture->data().people().first();
    QCOMPARE(stored.hireDate, QDate(2026, 2, 3));
    QVERIFY(stored.hasReleaseDate);
    QCOMPARE(stored.releaseDate, QDate(2026, 9, 30));

    crew->editPerson(stored.id);
    QCOMPARE(crew->hireDateEdit()->optionalDate(), QDate(2026, 2, 3));
    // Clear has to bring back the empty state, not leave the dates of the person who was loaded.
    crew->clearButton()->click();
    QVERIFY(!crew->hireDateEdit()->hasDate());
    QVERIFY(!crew->releaseDateEdit()->hasDate());
}

// At the window's smallest size every field keeps the room its text needs:
// the tab's content scrolls instead of squashing.
void TestProductionManager::crewStaysUsableAtTheMinimumSize()
{
    open();
    m_manager->resize(m_manager->minimumSize());
    m_manager->showSection(ProductionManager::CrewSection);
    // The resize reaches the nested layouts through posted events, so the event loop gets a moment
    // before sizes are read.
    QTest::qWait(20);
    QCOMPARE(m_manager->size(), QSize(350, 250));
    // The picture is kept for looking at; the check itself only tells whether it could be written.
    QVERIFY(m_manager->grab().save(
        QuillaneTest::artifactPath(QStringLiteral("productionmanager-minimum-crew.png"))));
    QWidget *page = m_manager->tabs()->currentWidget();
    for (QWidget *field : page->findChildren<QWidget *>()) {
        // Only widgets the user works with are measured. Labels, frames and containers are left
        // out.
        const bool control = qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field)
            || qobject_cast<QAbstractSpinBox *>(field) || qobject_cast<QPushButton *>(field)
            || qobject_cast<QCheckBox *>(field);
        // isVisibleTo() asks whether the field would be seen on its page. Hidden fields are passed
        // over, as their size needn't be up to date.
        if (!control || !field->isVisibleTo(page))
            continue;
        // A field limited on purpose to less than its hint is measured against that limit: with a
        // maximum width of 20 and a hint of 75, it needs 20.
        const QSize needed = field->minimumSizeHint().boundedTo(field->maximumSize());
        QVERIFY2(field->height() >= needed.height() && field->width() >= needed.width(),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3x%4, needs %5x%6")
                                .arg(field->metaObject()->className(), field->objectName())
                                .arg(field->width()).arg(field->height())
                                .arg(needed.width()).arg(needed.height())));
    }
}

// At the window's default size the department filter shows its choice
// whole: "All Departments" and the longest department name.
void TestProductionManager::crewDepartmentFilterShowsItsTextWhole()
{
    open();
    // Widths are final only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    QComboBox *filter = m_manager->crewTab()->departmentFilter();
    // Asks the style for the part of the box left for text, without frame and arrow, and compares
    // it with the drawn width of the current choice. The box's full width would be too generous a
    // measure.
    auto fits = [filter]() {
        QStyleOptionComboBox option;
        option.initFrom(filter);
        option.currentText = filter->currentText();
        const QRect field = filter->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, filter);
        return field.width() >= filter->fontMetrics().horizontalAdvance(filter->currentText());
    };
    QCOMPARE(filter->currentText(), QStringLiteral("All Departments"));
    QVERIFY2(fits(), qPrintable(QString::number(filter->width())));
    // The box must be wide enough for this name as well, so the same measure is taken again after
    // choosing it.
    filter->setCurrentText(QStringLiteral("Costume / Wardrobe"));
    QVERIFY2(fits(), qPrintable(QString::number(filter->width())));
}

void TestProductionManager::addDepartmentRefreshesBothTabs()
{
    open();
    CrewTab *crew = m_manager->crewTab();
    // The filter starts away from its first entry, so the return to index 0 checked below is a
    // real change.
    crew->departmentFilter()->setCurrentText(QStringLiteral("Props"));
    ModalAnswers::when<QInputDialog>([](QInputDialog *dialog) {
        dialog->setTextValue(QStringLiteral("  Ärzte <b>  "));
        dialog->accept();
    });
    crew->addDepartmentButton()->click();
    // The department check boxes are built anew, and the old ones would otherwise be counted with
    // them.
    flushDeletes();
    // The new department is appended at the end, with its outer spaces trimmed and the markup kept
    // as plain text.
    QCOMPARE(m_fixture->data().departments().last().name, QStringLiteral("Ärzte <b>"));
    QCOMPARE(crew->departmentFilter()->currentIndex(), 0);
    // Index 0 is the entry for all departments and -1 means not found, so a listed department is
    // above 0.
    QVERIFY(crew->departmentFilter()->findText(QStringLiteral("Ärzte <b>")) > 0);
    const QList<QCheckBox *> boxes = crew->departmentsWidget()->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), m_fixture->data().departments().size());
    QCOMPARE(boxes.last()->text(), QStringLiteral("Ärzte <b>"));
    QVERIFY(departmentRowNames().contains(QStringLiteral("Ärzte <b>")));
    QVERIFY(m_manager->departmentsTab()->viewCombo()->findText(QStringLiteral("Ärzte <b>")) > 0);
}

// A person added or removed on the CREW tab counts at once in the
// DEPARTMENTS table and on the department's page, without a reopen.
void TestProductionManager::crewCountsFollowEachAddAndRemove()
{
    open();
    // Reads the numbers of one table row from its direct child labels: people, scenes and items,
    // in that order. The row is looked up on each call, because every rebuild replaces it. A
    // missing row gives an empty list, so the comparison fails with a message instead of a crash.
    auto counts = [this](const QString &name) {
        QStringList texts;
        QWidget *row = departmentRow(name);
        for (QLabel *label : row ? row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)
                                 : QList<QLabel *>())
            texts.append(label->text());
        return texts;
    };
    QCOMPARE(counts(QStringLiteral("Props")), QStringList({"0", "3", "3"}));
    CrewTab *crew = m_manager->crewTab();
    // Adds a person who is in Props and nowhere else: each box is set either on or off, so ticks
    // left from an earlier person can't remain.
    auto add = [crew](const QString &name) {
        crew->nameEdit()->setText(name);
        for (QCheckBox *box : crew->departmentsWidget()->findChildren<QCheckBox *>())
            box->setChecked(QuillaneTest::shownText(box->text()) == QLatin1String("Props"));
        crew->saveButton()->click();
    };
    add(QStringLiteral("Ada Grip"));
    // Only the first number moves; scenes and items come from tags, which a new person doesn't
    // change.
    QCOMPARE(counts(QStringLiteral("Props")), QStringList({"1", "3", "3"}));
    add(QStringLiteral("Ben Buyer"));
    QCOMPARE(counts(QStringLiteral("Props")), QStringList({"2", "3", "3"}));

    // The FILTERED view lists a department as soon as it has someone.
    DepartmentsTab *tab = m_manager->departmentsTab();
    QVERIFY(tab->chooseView(DepartmentsTab::FilteredView));
    // Camera has nothing to count yet, so the filtered view leaves it out until Cy is added.
    QVERIFY(!departmentRowNames().contains(QStringLiteral("Camera")));
    crew->nameEdit()->setText(QStringLiteral("Cy Focus"));
    for (QCheckBox *box : crew->departmentsWidget()->findChildren<QCheckBox *>())
        box->setChecked(QuillaneTest::shownText(box->text()) == QLatin1String("Camera"));
    crew->saveButton()->click();
    QVERIFY(departmentRowNames().contains(QStringLiteral("Camera")));

    // The department's page keeps its CREW section and lists the newcomer.
    QVERIFY(tab->chooseView(m_fixture->propsId));
    flushDeletes();
    // The loop goes on reading the other buttons after the click has rebuilt the page, so the
    // replaced ones have to stay alive until the flush below.
    for (QPushButton *button : tab->rowsWidget()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("CREW"))
            button->click();
    }
    add(QStringLiteral("Di Dresser"));
    flushDeletes();
    QStringList names;
    for (QLabel *label : tab->rowsWidget()->findChildren<QLabel *>())
        names.append(label->text());
    // The name shows that the page was refreshed, and the column name Phone that it is still on
    // CREW and hasn't gone back to its first section.
    QVERIFY(names.contains(QStringLiteral("Di Dresser")));
    QVERIFY(names.contains(QStringLiteral("Phone")));

    QVERIFY(tab->chooseView(DepartmentsTab::OverviewView));
    // Ada, Ben and Di are in Props; Cy went to Camera and doesn't count here.
    QCOMPARE(counts(QStringLiteral("Props")), QStringList({"3", "3", "3"}));
    // Ada Grip heads the list both by name and by order of entry. She is in Props, so deleting her
    // brings the count from 3 to 2.
    crew->personnelList()->setCurrentRow(0);
    ModalAnswers::when<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    crew->deleteButton()->click();
    QCOMPARE(counts(QStringLiteral("Props")), QStringList({"2", "3", "3"}));
}

void TestProductionManager::departmentsOverviewCountsAndOrder()
{
    // The table leaves the cast department out whatever its case: neither the fixture's own nor
    // this one may appear.
    m_fixture->data().addDepartment(QStringLiteral("Cast"));
    m_fixture->data().addDepartment(QStringLiteral("art direction"));
    ProductionData::Person person;
    person.name = QStringLiteral("Prop Master");
    person.departmentIds = {m_fixture->propsId};
    // Being cast doesn't keep a person out of a department's count: Prop Master is the 1 in the
    // Props row.
    person.isCast = true;
    m_fixture->data().addPerson(person);
    open();
    const QStringList names = departmentRowNames();
    QVERIFY(!names.contains(QStringLiteral("CAST")));
    QVERIFY(!names.contains(QStringLiteral("Cast")));
    // Locale order: the lower-case name sits among the capitals.
    QCOMPARE(names.mid(0, 4),
             QStringList({"Animal Wrangling", "Art Department", "art direction", "Camera"}));
    // The lower-case addition is among the 24, while the cast departments aren't.
    QCOMPARE(names.size(), 24);

    // Props: one person, scenes 1, 2 and 4, items Gun, hat and the markup item.
    QStringList props;
    for (QLabel *label : departmentRow(QStringLiteral("Props"))
                             ->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        props.append(label->text());
    QCOMPARE(props, QStringList({"1", "3", "3"}));
}

void TestProductionManager::departmentsFilteredViewAndColour()
{
    open();
    DepartmentsTab *tab = m_manager->departmentsTab();
    // Views are chosen by their data, because the index of an entry depends on which departments
    // exist.
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(DepartmentsTab::FilteredView));
    QCOMPARE(departmentRowNames(), QStringList({"Costume / Wardrobe", "Props"}));
    // isHidden() tells whether the row itself was hidden. isVisible() would be false here in any
    // case, as DEPARTMENTS isn't the current tab.
    QVERIFY(!tab->headerRow()->isHidden());

    // A colour makes a department count as used; the swatch rebuilds the
    // table from inside its own click, which must not delete it there.
    tab->viewCombo()->setCurrentIndex(0);
    QWidget *cameraRow = departmentRow(QStringLiteral("Camera"));
    QVERIFY(cameraRow);
    // The swatch is the last button of the row; the name is the first.
    QPushButton *swatch = cameraRow->findChildren<QPushButton *>().last();
    QString dialogTitle;
    ModalAnswers::when<QColorDialog>([&dialogTitle](QColorDialog *dialog) {
        dialogTitle = dialog->windowTitle();
        // The alpha of 100 has to be stored too, not flattened to an opaque colour.
        dialog->setCurrentColor(QColor(180, 180, 180, 100));
        dialog->accept();
    });
    swatch->click();
    QCOMPARE(dialogTitle, QStringLiteral("Department Color"));
    const int camera = m_fixture->departmentId(QStringLiteral("Camera"));
    // Ids count from 1 in list order here, so the department with id n is at index n - 1.
    QCOMPARE(m_fixture->data().departments().at(camera - 1).color, QColor(180, 180, 180, 100));
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(DepartmentsTab::FilteredView));
    QCOMPARE(departmentRowNames(), QStringList({"Camera", "Costume / Wardrobe", "Props"}));
}

void TestProductionManager::departmentDetailSections()
{
    // Two fields get a value, each on a different Props item. The number of fields in use sets how
    // wide the rows are.
    const int colour = m_fixture->data().findOrCreateField(QStringLiteral("Colour"),
                                                           ProductionData::Text);
    const int ready = m_fixture->data().findOrCreateField(QStringLiteral("Ready"),
                                                          ProductionData::Checkbox);
    m_fixture->data().setItemFieldValue(m_fixture->gunId, colour, QStringLiteral("black"));
    m_fixture->data().setItemFieldValue(m_fixture->hatId, ready, QStringLiteral("1"));
    ProductionData::Person person;
    person.name = QStringLiteral("Émile <i>Props</i>");
    person.title = QStringLiteral("Buyer");
    person.departmentIds = {m_fixture->propsId};
    m_fixture->data().addPerson(person);
    open();
    DepartmentsTab *tab = m_manager->departmentsTab();
    // The filtered view is chosen first so that the back button, pressed at the end, has a view
    // other than the plain overview to return to.
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(DepartmentsTab::FilteredView));
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(m_fixture->propsId));
    flushDeletes();
    QVERIFY(tab->headerRow()->isHidden());
    QWidget *page = tab->rowsWidget();

    // SCENES: three scene groups (scenes 1, 2 and 4), rows of 934 pixels
    // with two fields in use, the second group shaded.
    auto fixedWidthRows = [page](int width) {
        QList<QWidget *> found;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (widget->minimumWidth() == width && widget->maximumWidth() == width)
                found.append(widget);
        }
        return found;
    };
    const QList<QWidget *> sceneWidgets = fixedWidthRows(934);
    QList<QWidget *> groups;
    // Several widgets share this width. The groups are the ones with a vertical layout, since they
    // stack the item rows of one scene.
    for (QWidget *widget : sceneWidgets) {
        if (qobject_cast<QVBoxLayout *>(widget->layout()))
            groups.append(widget);
    }
    QCOMPARE(groups.size(), 3);
    // Shading alternates between groups: the first has no style of its own and the second is grey.
    QVERIFY(groups.at(0)->styleSheet().isEmpty());
    QCOMPARE(groups.at(1)->styleSheet(), QStringLiteral("background-color: rgb(235, 235, 235);"));
    QStringList firstGroup;
    for (QLabel *label : groups.at(0)->findChildren<QLabel *>())
        firstGroup.append(label->text());
    QVERIFY(firstGroup.contains(QStringLiteral("Gun")));
    QVERIFY(firstGroup.contains(QStringLiteral("hat")));
    QVERIFY(firstGroup.contains(QStringLiteral("black")));
    // The scene number is the first label of its group.
    QCOMPARE(firstGroup.first(), QStringLiteral("1"));
    QStringList lastGroup;
    for (QLabel *label : groups.at(2)->findChildren<QLabel *>())
        lastGroup.append(label->text());
    QVERIFY(lastGroup.contains(QStringLiteral("INT. <i>ATTIC</i> & STAIRS - DAY")));
    QVERIFY(lastGroup.contains(QStringLiteral("<b>Bold</b> & Co")));
    // A label left on automatic format would draw "<b>Bold</b>" as bold text. So each label must
    // be set to plain text, be empty, or hold text that Qt wouldn't take for markup.
    for (QLabel *label : page->findChildren<QLabel *>())
        QVERIFY2(label->textFormat() == Qt::PlainText || label->text().isEmpty()
                     || !Qt::mightBeRichText(label->text()),
                 qPrintable(label->text()));

    // Looks the button up on each call, because a section change may replace it. The cast on the
    // last line gives the lambda a single return type.
    auto sectionButton = [page](const QString &text) {
        for (QPushButton *button : page->findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return static_cast<QPushButton *>(nullptr);
    };
    // ITEMS: Gun and " gun " are one row with two scenes.
    sectionButton(QStringLiteral("ITEMS"))->click();
    // Without this the rows of the section just left could still be found.
    flushDeletes();
    QList<QWidget *> itemRows;
    // The line with the column names has the same fixed width as the item rows and is told apart
    // by its first label, "Item".
    for (QWidget *widget : fixedWidthRows(508)) {
        if (widget->findChildren<QLabel *>().first()->text() != QLatin1String("Item"))
            itemRows.append(widget);
    }
    QStringList rowTexts;
    // Each row is reduced to name and number of scenes. Gun is tagged in scenes 1 and 2, hence
    // "Gun/2".
    for (QWidget *row : itemRows)
        rowTexts.append(row->findChildren<QLabel *>().first()->text() + QLatin1Char('/')
                        + row->findChildren<QLabel *>().at(1)->text());
    QCOMPARE(rowTexts, QStringList({"<b>Bold</b> & Co/1", "Gun/2", "hat/1"}));

    sectionButton(QStringLiteral("CREW"))->click();
    flushDeletes();
    QStringList crewTexts;
    // Labels hidden themselves or inside a hidden parent are skipped, so only the section on show
    // is read.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (!label->isHidden() && !label->parentWidget()->isHidden())
            crewTexts.append(label->text());
    }
    QVERIFY(crewTexts.contains(QStringLiteral("Émile <i>Props</i>")));
    QVERIFY(crewTexts.contains(QStringLiteral("Buyer")));
    // This column name belongs to the SCENES section and must not be showing now.
    QVERIFY(!crewTexts.contains(QStringLiteral("Scene Heading")));

    // Back returns to the overview chosen last: FILTERED.
    sectionButton(QStringLiteral("↻"))->click();
    QCOMPARE(tab->viewCombo()->currentData().toInt(), int(DepartmentsTab::FilteredView));
    QCOMPARE(departmentRowNames(), QStringList({"Costume / Wardrobe", "Props"}));
}

// A long heading, item name or value is elided in its column on the
// department page and in the breakdown, with the whole text as tool tip.
void TestProductionManager::longTextsOnDepartmentPagesAndBreakdownsShowWhole()
{
    const int scene = m_fixture->sceneIds.at(0);
    // The blocks are changed in a copy and handed back below together with the editor's dual
    // dialogues, so that only the heading differs.
    QList<ScreenplayBlock> blocks = m_fixture->editor.screenplayBlocks();
    for (ScreenplayBlock &block : blocks) {
        if (block.blockId() == scene)
            block.setText(QStringLiteral("INT. THE OLD BLOOM HOUSE, UPSTAIRS HALLWAY BY THE BATHROOM - NIGHT"));
    }
    m_fixture->editor.setScreenplayBlocks(blocks, m_fixture->editor.dualDialogues());
    ProductionData &data = m_fixture->data();
    const QString name = QStringLiteral("a hand-addressed envelope from Ashton");
    // The item is made first and the tag then refers to it, which puts the long name on both the
    // Props page and the scene's breakdown.
    const int envelope = m_fixture->item(name, {m_fixture->propsId});
    m_fixture->tag(scene, name, {m_fixture->propsId}, envelope);
    const int where = data.findOrCreateField(QStringLiteral("Where"), ProductionData::Text);
    data.setItemFieldValue(envelope, where, QStringLiteral("in the blue case on the second prop truck"));
    open();
    DepartmentsTab *tab = m_manager->departmentsTab();
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(m_fixture->propsId));
    flushDeletes();
    QWidget *page = tab->rowsWidget();
    QStringList labels;
    for (QLabel *label : page->findChildren<QLabel *>())
        labels.append(label->text());
    // The label's text stays whole and only its drawing is shortened, so the name can still be
    // found. It also proves that the checks below have a long text to look at.
    QVERIFY(labels.contains(name));
    // An empty list is the pass; on failure the comparison shows which texts were reported.
    QCOMPARE(CutTexts::withoutWholeText(page), QStringList());
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("ITEMS"))
            button->click();
    }
    // The ITEMS section has columns of its own, so the same check is repeated after the switch.
    flushDeletes();
    QCOMPARE(CutTexts::withoutWholeText(page), QStringList());

    m_manager->showSceneBreakdown(scene);
    flushDeletes();
    QCOMPARE(CutTexts::withoutWholeText(m_manager->scenesTab()->breakdownLayout()->parentWidget()),
             QStringList());

    // A department's long name chosen in the view box.
    const int prosthetics = data.addDepartment(QStringLiteral("Hair, Makeup and Prosthetics Department"));
    m_fixture->tag(scene, QStringLiteral("wig"), {prosthetics}, m_fixture->item(QStringLiteral("wig"), {prosthetics}));
    m_manager->showSection(ProductionManager::DepartmentsSection);
    // Goes through the overview first, so that choosing the new department is a change of view.
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(int(DepartmentsTab::OverviewView)));
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(prosthetics));
    flushDeletes();
    QCOMPARE(CutTexts::withoutWholeText(tab->viewCombo()->parentWidget()), QStringList());
}

namespace {

// A button's or box's text shows the name exactly and makes no shortcut.
bool showsAsTyped(const QString &text, const QString &typed)
{
    // In Qt a doubled ampersand is drawn as one and makes no shortcut: "Hair && Makeup" shows as
    // "Hair & Makeup". A single one would turn the character after it into an Alt shortcut, and
    // mnemonic() would no longer be empty.
    return QuillaneTest::shownText(text) == typed && QKeySequence::mnemonic(text).isEmpty();
}

} // namespace

// An "&" in a department name or a field value is shown, not taken as a
// shortcut marker, on every button and check box that shows it.
void TestProductionManager::typedNamesKeepTheirAmpersand()
{
    const QString name = QStringLiteral("Hair & Makeup");
    ProductionData &data = m_fixture->data();
    const int hair = data.addDepartment(name);
    const int supplier = data.findOrCreateField(QStringLiteral("Supplier"), ProductionData::Text);
    data.setItemFieldValue(m_fixture->gunId, supplier, QStringLiteral("Smith & Sons"));
    open();

    QWidget *row = departmentRow(name);
    QVERIFY(row);
    // The raw button text is kept for the failure message, since the text as shown would hide a
    // wrong ampersand.
    const QString rowText = row->findChild<QPushButton *>()->text();
    QVERIFY2(showsAsTyped(rowText, name), qPrintable(rowText));

    QVERIFY(m_manager->departmentsTab()->chooseView(hair));
    flushDeletes();
    // On a department's page the first entry of the layout is the header with the name.
    QWidget *header = m_manager->departmentsTab()->rowsLayout()->itemAt(0)->widget();
    const QString headerText = header->findChild<QPushButton *>()->text();
    QVERIFY2(showsAsTyped(headerText, name), qPrintable(headerText));

    QCheckBox *box = nullptr;
    // The box is found by its id property, not by its text, because the text is what is being
    // tested.
    for (QCheckBox *candidate : m_manager->crewTab()->departmentsWidget()->findChildren<QCheckBox *>()) {
        if (candidate->property("departmentId").toInt() == hair)
            box = candidate;
    }
    QVERIFY(box);
    QVERIFY2(showsAsTyped(box->text(), name), qPrintable(box->text()));

    QStringList values;
    for (QPushButton *button : m_manager->itemsTab()->itemRow(m_fixture->gunId)->findChildren<QPushButton *>())
        values.append(button->text());
    // value(0) gives an empty string if no button shows the value; the check then fails and prints
    // all the button texts.
    const QString value = values.filter(QStringLiteral("Smith")).value(0);
    QVERIFY2(showsAsTyped(value, QStringLiteral("Smith & Sons")), qPrintable(values.join(',')));
}

namespace {

// The strongest contrast between what a widget draws and the background.
double drawnContrast(QWidget *widget, const QColor &background)
{
    // The widget is drawn into an image, so the colour is judged as it appears after any blending
    // or adjustment, not as it was set.
    const QImage image = widget->grab().toImage();
    // A contrast ratio can't be lower than 1. The edges of letters blend into the background, so
    // the highest ratio found stands for the solid part of the strokes.
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ReadableColor::contrast(image.pixelColor(x, y), background));
    }
    return best;
}

} // namespace

// Department names in their colours read on the window's background,
// also in the default pale grey and in a colour with little alpha: in the
// table, on the department's page and in the view box.
void TestProductionManager::departmentNamesAreReadable()
{
    ProductionData &data = m_fixture->data();
    // Two hard cases: a pale yellow, and a blue with alpha 40 of 255, which would nearly vanish if
    // drawn as it is.
    data.setDepartmentColor(m_fixture->wardrobeId, QColor(255, 240, 120));
    data.setDepartmentColor(m_fixture->departmentId(QStringLiteral("Camera")), QColor(0, 0, 255, 40));
    open();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    m_manager->showSection(ProductionManager::DepartmentsSection);
    DepartmentsTab *tab = m_manager->departmentsTab();
    const QColor window = tab->rowsWidget()->palette().color(QPalette::Window);
    for (const QString &name : {QStringLiteral("Animal Wrangling"), QStringLiteral("Costume / Wardrobe"),
                                QStringLiteral("Camera"), QStringLiteral("Props")}) {
        // The first entry of the row's layout is the name button; grabbing it alone keeps the
        // swatch's colour out of the measure.
        QWidget *button = departmentRow(name)->layout()->itemAt(0)->widget();
        const double contrast = drawnContrast(button, window);
        // 4.5 to 1 is the minimum that the WCAG accessibility guidelines set at level AA for text
        // of normal size.
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrast)));
    }
    QComboBox *view = tab->viewCombo();
    for (int i = 0; i < view->count(); ++i) {
        // Entries without a colour of their own use the palette's text colour and are skipped.
        const QVariant color = view->itemData(i, Qt::ForegroundRole);
        if (!color.isValid())
            continue;
        // The list of the view box is drawn on the palette's Base colour, so its entries are
        // compared with that and not with the window colour.
        const double contrast =
            ReadableColor::contrast(color.value<QColor>(), view->palette().color(QPalette::Base));
        QVERIFY2(contrast >= 4.5, qPrintable(view->itemText(i)));
    }
    QVERIFY(tab->chooseView(m_fixture->wardrobeId));
    flushDeletes();
    QWidget *header = tab->rowsLayout()->itemAt(0)->widget()->findChild<QPushButton *>();
    QVERIFY(drawnContrast(header, window) >= 4.5);
}

// At the smallest size the column names stay over their columns, also
// scrolled sideways, and a name wider than its column is elided with the
// whole name as its tool tip.
void TestProductionManager::departmentsTableLinesUpAtTheMinimumSize()
{
    const QString longName = QStringLiteral("Special Effects & Pyrotechnics Coordination");
    m_fixture->data().addDepartment(longName);
    open();
    m_manager->resize(m_manager->minimumSize());
    m_manager->showSection(ProductionManager::DepartmentsSection);
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    QCoreApplication::processEvents();
    QCOMPARE(m_manager->size(), QSize(350, 250));
    DepartmentsTab *tab = m_manager->departmentsTab();
    QWidget *row = departmentRow(longName);
    QVERIFY(row);
    QLayout *header = tab->headerRow()->layout();
    // Inside a scroll area the content's parent is the viewport, and the viewport's parent is the
    // area itself.
    auto *area = qobject_cast<QScrollArea *>(tab->rowsWidget()->parentWidget()->parentWidget());
    QVERIFY(area);
    QScrollBar *sideways = area->horizontalScrollBar();
    // The table must really be wider than the window, or the two scroll positions below would be
    // the same and prove nothing.
    QVERIFY(sideways->maximum() > 0);
    for (int value : {0, sideways->maximum()}) {
        sideways->setValue(value);
        QCoreApplication::processEvents();
        // Five columns: the name, the three counts and the colour.
        for (int column = 0; column < 5; ++column) {
            QWidget *name = header->itemAt(column)->widget();
            QWidget *cell = row->layout()->itemAt(column)->widget();
            // Column name and cell have different parents, so they are compared in global
            // coordinates. Equal left edge and equal width together mean that the column lines up.
            QCOMPARE(name->mapToGlobal(QPoint(0, 0)).x(), cell->mapToGlobal(QPoint(0, 0)).x());
            QCOMPARE(name->width(), cell->width());
        }
    }
    QVERIFY(m_manager->grab().save(
        QuillaneTest::artifactPath(QStringLiteral("productionmanager-minimum-departments.png"))));
    auto *button = qobject_cast<QPushButton *>(row->layout()->itemAt(0)->widget());
    // Shows that the name doesn't fit, so the tool tip checked next is needed.
    QVERIFY(button->width() < button->fontMetrics().horizontalAdvance(longName));
    QCOMPARE(button->toolTip(), longName);
    QWidget *props = departmentRow(QStringLiteral("Props"))->layout()->itemAt(0)->widget();
    // A name that fits gets no tool tip, as it would only repeat what is already in view.
    QVERIFY(props->toolTip().isEmpty());
}

// A date and a time value read the same on the ITEMS tab, on the
// department's page and in the scene breakdown: the locale's short date and
// time (here Germany's).
void TestProductionManager::datesAndTimesReadAlikeEverywhere()
{
    // Has to happen before open(), so that the window formats its values with the German default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failed check returns from the test at once. The destructor still runs then, so the tests
    // that follow get English back in either case.
    struct Restore
    {
        ~Restore() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    } restore;
    ProductionData &data = m_fixture->data();
    const int due = data.findOrCreateField(QStringLiteral("Due"), ProductionData::Date);
    const int call = data.findOrCreateField(QStringLiteral("Call"), ProductionData::Time);
    // Values are stored in a fixed form, year first, whatever the locale; only their display
    // follows the locale.
    data.setItemFieldValue(m_fixture->gunId, due, QStringLiteral("2026-12-30"));
    data.setItemFieldValue(m_fixture->gunId, call, QStringLiteral("07:30"));
    open();
    const QString date = QLocale().toString(QDate(2026, 12, 30), QLocale::ShortFormat);
    const QString time = QLocale().toString(QTime(7, 30), QLocale::ShortFormat);
    // Pins the expected texts. For the date this is what makes the test meaningful, since 30.12.26
    // differs from the stored form; the time reads 07:30 in both.
    QCOMPARE(date, QStringLiteral("30.12.26"));
    QCOMPARE(time, QStringLiteral("07:30"));

    // A value may be shown on a button or in a label, depending on the view, so both kinds are
    // collected.
    auto texts = [](QWidget *parent) {
        QStringList found;
        for (QLabel *label : parent->findChildren<QLabel *>())
            found.append(label->text());
        for (QPushButton *button : parent->findChildren<QPushButton *>())
            found.append(button->text());
        return found;
    };
    const QStringList items = texts(m_manager->itemsTab()->itemRow(m_fixture->gunId));
    QVERIFY2(items.contains(date) && items.contains(time), qPrintable(items.join('|')));

    QVERIFY(m_manager->departmentsTab()->chooseView(m_fixture->propsId));
    flushDeletes();
    const QStringList page = texts(m_manager->departmentsTab()->rowsWidget());
    QVERIFY2(page.contains(date) && page.contains(time), qPrintable(page.join('|')));
    // The stored form must not appear beside the formatted one.
    QVERIFY(!page.contains(QStringLiteral("2026-12-30")));

    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    flushDeletes();
    const QStringList breakdown = texts(m_manager->tabs()->widget(ProductionManager::ScenesSection));
    QVERIFY2(breakdown.contains(date) && breakdown.contains(time), qPrintable(breakdown.join('|')));
    QVERIFY(m_manager->buildSceneProductionReport().contains(date));
}

// Rows wider than the window (three fields in use: 1066 pixels) scroll
// inside the page; the header with the back button stays in the window.
void TestProductionManager::departmentBackButtonInSightWithManyFields()
{
    ProductionData &data = m_fixture->data();
    // Each name becomes a text field with a value on Gun, which puts all three columns on the
    // Props page.
    for (const QString &name : {QStringLiteral("Colour"), QStringLiteral("Size of the props here"), QStringLiteral("Maker")})
        data.setItemFieldValue(m_fixture->gunId, data.findOrCreateField(name, ProductionData::Text),
                               QStringLiteral("x"));
    open();
    m_manager->showSection(ProductionManager::DepartmentsSection);
    DepartmentsTab *tab = m_manager->departmentsTab();
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(m_fixture->propsId));
    flushDeletes();
    // The new page gets its final geometry from the event loop, and the position of the button is
    // read next.
    QTest::qWait(20);
    QPushButton *back = nullptr;
    for (QPushButton *button : tab->rowsWidget()->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("↻"))
            back = button;
    }
    QVERIFY(back);
    QWidget *visible = tab->rowsWidget()->parentWidget(); // the tab's scrolling viewport
    // The button's rectangle in viewport coordinates: contained means that all of it is in sight
    // without scrolling.
    const QRect shown = QRect(back->mapTo(visible, QPoint(0, 0)), back->size());
    QVERIFY2(visible->rect().contains(shown),
             qPrintable(QStringLiteral("back button at %1..%2 of %3").arg(shown.left())
                            .arg(shown.right()).arg(visible->width())));

    // Scrolled sideways to the end, the last column's name stays over it.
    QScrollArea *rows = nullptr;
    // A scroll area whose bar is switched off isn't the one the user moves sideways; the rows are
    // in the other one.
    for (QScrollArea *area : tab->rowsWidget()->findChildren<QScrollArea *>()) {
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            rows = area;
    }
    QVERIFY(rows);
    rows->horizontalScrollBar()->setValue(rows->horizontalScrollBar()->maximum());
    // Guards against an empty check: if there were nothing to scroll, the column names would line
    // up by themselves.
    QVERIFY(rows->horizontalScrollBar()->value() > 0);
    QTest::qWait(20);
    QLabel *name = nullptr;
    int lastCell = -1;
    // Maker was created third and is the last column, so columns follow the order of creation, not
    // the alphabet. All three values are "x", and the one furthest to the right belongs to Maker.
    for (QLabel *label : tab->rowsWidget()->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Maker"))
            name = label;
        else if (label->text() == QStringLiteral("x"))
            lastCell = std::max(lastCell, label->mapTo(m_manager, QPoint(0, 0)).x());
    }
    QVERIFY(name);
    QCOMPARE(name->mapTo(m_manager, QPoint(0, 0)).x(), lastCell);
    // The name must also be in view after scrolling; lining up outside the window wouldn't help
    // the user.
    QVERIFY(visible->rect().contains(QRect(name->mapTo(visible, QPoint(0, 0)), name->size())));
    QVERIFY(m_manager->grab().save(
        QuillaneTest::artifactPath(QStringLiteral("productionmanager-department-many-fields.png"))));
}

void TestProductionManager::navigatorListsScenesAndJumps()
{
    open();
    ScenesTab *scenes = m_manager->scenesTab();
    // The number and the page stand on one line, 25 spaces apart; the heading follows on the
    // second line.
    const QString spaces(25, QLatin1Char(' '));
    QCOMPARE(listTexts(scenes->navigatorList()),
             QStringList({"1" + spaces + "Pg. 1\nINT. HOUSE - DAY",
                          "2" + spaces + "Pg. 1\nEXT. GARDEN - NIGHT",
                          "3" + spaces + "Pg. 1\nLATER",
                          "4" + spaces + "Pg. 1\nINT. <i>ATTIC</i> & STAIRS - DAY"}));
    // Each entry carries the id of its scene, so a click is resolved by id and not by the text or
    // number shown.
    QCOMPARE(scenes->navigatorList()->item(3)->data(Qt::UserRole).toInt(), m_fixture->sceneIds.at(3));

    QSignalSpy requests(m_manager, &ProductionManager::sceneRequested);
    QListWidgetItem *item = scenes->navigatorList()->item(1);
    QTest::mouseClick(scenes->navigatorList()->viewport(), Qt::LeftButton, {},
                      scenes->navigatorList()->visualItemRect(item).center());
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), m_fixture->sceneIds.at(1));
    // A click both asks for the scene and selects it in the tab.
    QCOMPARE(scenes->selectedSceneBlockId(), m_fixture->sceneIds.at(1));

    m_manager->showSection(0);
    // 0 is the id of no scene, so the window stays on the tab it was on.
    m_manager->showSceneBreakdown(0);
    QCOMPARE(m_manager->tabs()->currentIndex(), 0);
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(3));
    // A valid id brings SCENES, index 2, to the front and moves the navigator to that scene.
    QCOMPARE(m_manager->tabs()->currentIndex(), 2);
    QCOMPARE(scenes->navigatorList()->currentRow(), 3);
    // Still the one request from the click: the selection changed from code and must not be sent
    // out as a user's choice.
    QCOMPARE(requests.count(), 1);
}

void TestProductionManager::breakdownShowsCharactersAndSections()
{
    open();
    ScenesTab *scenes = m_manager->scenesTab();
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(3));
    // The user's heading shows as typed inside the rich-text heading.
    QVERIFY(scenes->headingLabel()->text().startsWith(
        QStringLiteral("4  INT. &lt;i&gt;ATTIC&lt;/i&gt; &amp; STAIRS - DAY&nbsp;&nbsp;&nbsp;"
                       "<span style=\"font-weight: normal;\">(")));
    QCOMPARE(scenes->pageLabel()->text(), QStringLiteral("Pg. 1"));

    // Reads the labels in the order of their creation, which the checks by position below rely on.
    // Old labels are flushed first, or the previous scene's texts would be mixed in.
    auto breakdownTexts = [this, scenes]() {
        flushDeletes();
        QStringList texts;
        for (QLabel *label : scenes->breakdownLayout()->parentWidget()->findChildren<QLabel *>())
            texts.append(label->text());
        return texts;
    };
    QStringList texts = breakdownTexts();
    QCOMPARE(texts.first(), QStringLiteral("Props"));
    QVERIFY(texts.contains(QStringLiteral("<b>Bold</b> & Co")));
    // The heading for characters is left out when the scene has none, so the department comes
    // first.
    QVERIFY(!texts.contains(QStringLiteral("CHARACTERS")));

    // Scene 2: the editor's ANNA, then the cast tag's text.
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(1));
    texts = breakdownTexts();
    QCOMPARE(texts.mid(0, 3), QStringList({"CHARACTERS", "ANNA, Mrs. Écrin", "Props"}));
    QVERIFY(texts.contains(QStringLiteral("Gun")));

    // Scene 1: two departments in name order; hat in both.
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    texts = breakdownTexts();
    QCOMPARE(texts.mid(0, 2), QStringList({"CHARACTERS", "ANNA, Zoë & <b>Bob</b>"}));
    const int wardrobe = texts.indexOf(QStringLiteral("Costume / Wardrobe"));
    const int props = texts.indexOf(QStringLiteral("Props"));
    // Props comes after Costume / Wardrobe, and neither is first, since the characters lead the
    // list.
    QVERIFY(wardrobe > 0 && props > wardrobe);
    // From the department's name on: the three column names, then its items in name order.
    QCOMPARE(texts.mid(props, 6),
             QStringList({"Props", "Item", "Scene Note", "Notes", "Gun", "hat"}));
    // Overview plus the two departments tagged in this scene.
    QCOMPARE(scenes->departmentCombo()->count(), 3);

    // A scene without tags or speakers says so.
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(2));
    QCOMPARE(breakdownTexts(), QStringList{"No production items tagged for this scene."});
}

// The "Scene Note" column is 70 pixels wide; its name, bold in the
// breakdown, wraps onto two lines instead of losing both ends.
void TestProductionManager::sceneNoteColumnNameIsNotCut()
{
    open();
    // A failed check inside a lambda returns from the lambda only, so the test asks for
    // currentTestFailed() after the first call before it goes on.
    auto checkFits = [](QWidget *content) {
        int found = 0;
        for (QLabel *label : content->findChildren<QLabel *>()) {
            if (label->text() != QStringLiteral("Scene Note"))
                continue;
            ++found;
            QCOMPARE(label->width(), 70);
            const int advance = label->fontMetrics().horizontalAdvance(label->text());
            // Either the name fits on one line or it may wrap.
            QVERIFY2(label->wordWrap() || advance <= label->width(),
                     qPrintable(QStringLiteral("%1 pixels of text in 70").arg(advance)));
            // Wrapped, it may take two lines at most, with 2 pixels to spare for rounding and
            // margins.
            if (label->wordWrap())
                QVERIFY(label->heightForWidth(70) <= 2 * label->fontMetrics().height() + 2);
        }
        // Without this a page that lacked the column would pass unchecked.
        QVERIFY(found > 0);
    };
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    flushDeletes();
    checkFits(m_manager->scenesTab()->breakdownLayout()->parentWidget());
    if (QTest::currentTestFailed())
        return;
    DepartmentsTab *tab = m_manager->departmentsTab();
    m_manager->showSection(ProductionManager::DepartmentsSection);
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(m_fixture->propsId));
    flushDeletes();
    checkFits(tab->rowsLayout()->parentWidget());
}

void TestProductionManager::breakdownFilterFallsBackToOverview()
{
    open();
    ScenesTab *scenes = m_manager->scenesTab();
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    QComboBox *filter = scenes->departmentCombo();
    // Wardrobe is tagged in this scene, so the box offers it.
    filter->setCurrentIndex(filter->findData(m_fixture->wardrobeId));
    flushDeletes();
    QStringList texts;
    for (QLabel *label : scenes->breakdownLayout()->parentWidget()->findChildren<QLabel *>())
        texts.append(label->text());
    QVERIFY(texts.contains(QStringLiteral("Costume / Wardrobe")));
    QVERIFY(!texts.contains(QStringLiteral("Props")));
    // The filter limits departments only; the characters stay on show.
    QVERIFY(texts.contains(QStringLiteral("CHARACTERS")));

    // Scene 2 has no wardrobe tags: back to Overview.
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(1));
    // -1 is the filter's value for Overview. Keeping Wardrobe would leave the user with an empty
    // page.
    QCOMPARE(scenes->departmentFilterValue(), -1);
    QCOMPARE(filter->currentText(), QStringLiteral("Overview"));
    // Props is kept when the next scene has Props tags.
    filter->setCurrentIndex(filter->findData(m_fixture->propsId));
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(3));
    QCOMPARE(scenes->departmentFilterValue(), m_fixture->propsId);
}

void TestProductionManager::breakdownSceneNoteIsSaved()
{
    open();
    ScenesTab *scenes = m_manager->scenesTab();
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    flushDeletes();
    QList<QPushButton *> notes;
    // The note buttons are recognised by their tool tip, in the order in which the departments and
    // their items are built.
    for (QPushButton *button : scenes->breakdownLayout()->parentWidget()->findChildren<QPushButton *>()) {
        if (button->toolTip() == QLatin1String("Scene-specific item note"))
            notes.append(button);
    }
    // Wardrobe's hat, then Props' Gun and hat.
    QCOMPARE(notes.size(), 3);
    // The look of the button tells whether there is a note: fully opaque with one, 0.4 without.
    // The fixture gives Gun a note in scene 1 and the hat none.
    auto opacity = [](QPushButton *button) {
        return qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect())->opacity();
    };
    QCOMPARE(opacity(notes.at(1)), 1.0);
    QCOMPARE(opacity(notes.at(2)), 0.4);
    QString title;
    // The editor is a plain dialog with a text field; the text is replaced and accepted while the
    // click on the button waits.
    ModalAnswers::when<QDialog>([&title](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("   "));
        dialog->accept();
    });
    notes.at(2)->click();
    QCOMPARE(title, QStringLiteral("Scene Item Note — hat"));
    // Spaces are stored as typed, but the button stays faint, so a note of blanks counts as none
    // for its look.
    QCOMPARE(m_fixture->data().sceneItemNote(m_fixture->sceneIds.at(0), m_fixture->hatId),
             QStringLiteral("   "));
    QCOMPARE(opacity(notes.at(2)), 0.4);
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Wet <b>hat</b>"));
        dialog->accept();
    });
    // The same button is used again, so saving a note has to update it in place and not rebuild
    // the breakdown.
    notes.at(2)->click();
    QCOMPARE(m_fixture->data().sceneItemNote(m_fixture->sceneIds.at(0), m_fixture->hatId),
             QStringLiteral("Wet <b>hat</b>"));
    QCOMPARE(opacity(notes.at(2)), 1.0);
}

void TestProductionManager::navigatorSidesAndCollapse()
{
    open();
    ScenesTab *scenes = m_manager->scenesTab();
    m_manager->showSection(ProductionManager::ScenesSection);
    // The navigator starts on the left, so the button for that side has nothing to do.
    QVERIFY(!scenes->leftButton()->isEnabled());
    scenes->rightButton()->click();
    // The layout moves the panel on the next pass of events, and the positions compared below
    // would be the old ones before it.
    QCoreApplication::processEvents();
    QVERIFY(scenes->navigatorOnRight());
    QVERIFY(scenes->leftButton()->isEnabled());
    QVERIFY(scenes->navigatorPanel()->x() > scenes->breakdownArea()->x());
    scenes->collapseButton()->click();
    // Collapsed, the panel is at most 10 pixels wide, just enough for the strip with the expand
    // button.
    QCOMPARE(scenes->navigatorPanel()->maximumWidth(), 10);
    // With the panel on the right it opens towards the left, so the arrow points that way.
    QCOMPARE(scenes->expandButton()->text(), QStringLiteral("|◀"));
    QVERIFY(!scenes->collapsedStrip()->isHidden());
    scenes->expandButton()->click();
    // Expanding has to restore both limits, 120 to 220 pixels; a leftover maximum of 10 would keep
    // the panel shut.
    QCOMPARE(scenes->navigatorPanel()->minimumWidth(), 120);
    QCOMPARE(scenes->navigatorPanel()->maximumWidth(), 220);
    QVERIFY(!scenes->navigatorContent()->isHidden());
}

// Fills each view with something to look at and saves one picture per view. The checks only tell
// whether the files could be written.
void TestProductionManager::screenshotsOfEachTab()
{
    ProductionData::Person person;
    person.name = QStringLiteral("Ann Actor");
    person.isCast = true;
    person.castRole = QStringLiteral("ANNA");
    person.departmentIds = {m_fixture->castId};
    m_fixture->data().addPerson(person);
    person.name = QStringLiteral("Émile <i>Props</i>");
    person.isCast = false;
    person.departmentIds = {m_fixture->propsId};
    m_fixture->data().addPerson(person);
    m_fixture->data().setDepartmentColor(m_fixture->propsId, QColor(200, 60, 40));
    open();
    // The first person added has id 1, which loads Ann Actor into the form for the picture.
    m_manager->crewTab()->editPerson(1);
    m_manager->showSceneBreakdown(m_fixture->sceneIds.at(0));
    // The order matches the section indexes 0 to 2, as the loop uses the same number for the tab
    // and for the file name.
    const QStringList names = {"crew", "departments", "scenes"};
    for (int i = 0; i < names.size(); ++i) {
        m_manager->showSection(i);
        flushDeletes();
        // Gives the tab just shown time to lay itself out and paint before it is grabbed.
        QTest::qWait(20);
        QVERIFY(m_manager->grab().save(
            QuillaneTest::artifactPath(QStringLiteral("productionmanager-%1.png").arg(names.at(i)))));
    }
    DepartmentsTab *tab = m_manager->departmentsTab();
    m_manager->showSection(ProductionManager::DepartmentsSection);
    tab->viewCombo()->setCurrentIndex(tab->viewCombo()->findData(m_fixture->propsId));
    flushDeletes();
    QTest::qWait(20);
    QVERIFY(m_manager->grab().save(QuillaneTest::artifactPath("productionmanager-department.png")));
}

// Supplies the program's entry point for this class. The moc file is included below because a
// class with Q_OBJECT that is defined in a source file needs its generated code in the same unit.
QUILLANE_TEST_MAIN(TestProductionManager)
#include "tst_productionmanager.moc"
