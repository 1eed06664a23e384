/*
 * Opens the real production window on a small fixture project, presses its month buttons and day
 * cells, and checks what the production data then holds. The date and title rules are checked
 * apart, through static functions that need no window. A day cell opens a modal dialog, so each
 * test first registers the dialog's answer and only then clicks the cell. The clock and the
 * default locale are shared by the whole process: they are set before each test and put back after
 * it. The last tests write a project file and a picture of the window.
 */
#include "support/testmain.h"

#include "files/filedialogs.h"
#include "model/clock.h"
#include "production/productionmanager.h"
#include "production/schedulegrid.h"
#include "production/scheduletab.h"
#include "productionfixture.h"
#include "view/modalanswers.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

// The SCHEDULE tab's month grid and day editor, and a production saved and
// reopened with its fields, values and days.
class TestProductionSchedule : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridStartsOnTheSundayOnOrBeforeTheFirst_data();
    void gridStartsOnTheSundayOnOrBeforeTheFirst();
    void titlesAreEnglish();
    void monthButtonsCrossTheYear();
    void dayEditorSavesClearsAndCancels();
    void savedProjectKeepsFieldsValuesAndDays();
    void screenshot();

private:
    // Builds a manager over the fixture and shows its schedule section. A second call in one test
    // replaces the first window.
    ProductionManager *open();
    // Usable only after open(), since the manager is null until then.
    ScheduleTab *schedule() { return m_manager->scheduleTab(); }
    // Registers the answer to the next day dialog, so it has to be called before the click that
    // opens it. A null text leaves the editor as it is, while an empty text that is not null
    // empties it.
    static void answerDay(const QString &text, const QString &button, QString *shown = nullptr);

    ProductionFixture *m_fixture = nullptr;
    ProductionManager *m_manager = nullptr;
};

void TestProductionSchedule::init()
{
    // German is chosen so that a title built through the default locale would come out as "MÄRZ"
    // or "Dienstag" and fail the comparisons with English names.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A fixed day in December makes the first month shown predictable, and puts the turn of the
    // year one press of the next button away.
    Clock::setFunction([]() { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
    m_fixture = new ProductionFixture;
}

void TestProductionSchedule::cleanup()
{
    // The manager was given pointers into the fixture, so it has to go before the fixture does.
    // Tests that never call open() leave it null, and deleting null does nothing.
    delete m_manager;
    m_manager = nullptr;
    delete m_fixture;
    m_fixture = nullptr;
    Clock::setFunction({});
    QLocale::setDefault(QLocale::c());
}

ProductionManager *TestProductionSchedule::open()
{
    delete m_manager;
    m_manager = new ProductionManager(&m_fixture->data(), &m_fixture->document, &m_fixture->editor,
                                      nullptr);
    m_manager->showSection(ProductionManager::ScheduleSection);
    m_manager->show();
    return m_manager;
}

void TestProductionSchedule::answerDay(const QString &text, const QString &button, QString *shown)
{
    // The text and button are captured by value because the answer runs after this function has
    // returned. Only the pointer is kept for the shown text, so the caller's string must outlive
    // the dialog.
    ModalAnswers::when<QDialog>([text, button, shown](QDialog *dialog) {
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        // Read before anything is typed, so it reports the title and the text the dialog opened
        // with, joined by a bar.
        if (shown)
            *shown = dialog->windowTitle() + QLatin1Char('|') + edit->toPlainText();
        if (!text.isNull())
            edit->setPlainText(text);
        // Clear is followed by Cancel, so this branch leaves the dialog without saving the emptied
        // text.
        if (button == QLatin1String("Clear")) {
            ModalAnswers::buttonWithText(dialog->findChild<QDialogButtonBox *>(), button)->click();
            ModalAnswers::buttonWithText(dialog->findChild<QDialogButtonBox *>(),
                                         QStringLiteral("Cancel"))->click();
            return;
        }
        ModalAnswers::buttonWithText(dialog->findChild<QDialogButtonBox *>(), button)->click();
    });
}

void TestProductionSchedule::gridStartsOnTheSundayOnOrBeforeTheFirst_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // Nothing leads the month here: 42 days from February 1 end on March 14. Passing the 10th
    // shows that any day of the month gives the same grid.
    QTest::newRow("February 2026 starts on a Sunday")
        << QDate(2026, 2, 10) << QDate(2026, 2, 1) << QDate(2026, 3, 14);
    // The longest lead there can be: a Saturday needs six days of July before it.
    QTest::newRow("August 2026 starts on a Saturday")
        << QDate(2026, 8, 1) << QDate(2026, 7, 26) << QDate(2026, 9, 5);
    // The month begins on a Tuesday, so two January days lead. With a 28-day February the grid
    // would end on March 12 instead.
    QTest::newRow("leap February 2028") << QDate(2028, 2, 1) << QDate(2028, 1, 30) << QDate(2028, 3, 11);
}

void TestProductionSchedule::gridStartsOnTheSundayOnOrBeforeTheFirst()
{
    QFETCH(QDate, month);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const QList<QDate> dates = ScheduleGrid::cellDates(month);
    // Six full weeks, even for February 2026, whose days would fit in four.
    QCOMPARE(dates.size(), 42);
    QCOMPARE(dates.first(), first);
    QCOMPARE(dates.last(), last);
    // Qt counts weekdays from Monday as 1, so 7 is Sunday.
    QCOMPARE(dates.first().dayOfWeek(), 7);
}

void TestProductionSchedule::titlesAreEnglish()
{
    QCOMPARE(ScheduleGrid::monthTitle(QDate(2026, 3, 1)), QStringLiteral("MARCH 2026"));
    QCOMPARE(ScheduleGrid::dayTitle(QDate(2028, 2, 29)), QStringLiteral("Tuesday, February 29, 2028"));
}

void TestProductionSchedule::monthButtonsCrossTheYear()
{
    open();
    QCOMPARE(schedule()->monthLabel()->text(), QStringLiteral("DECEMBER 2026"));
    schedule()->nextButton()->click();
    QCOMPARE(schedule()->monthLabel()->text(), QStringLiteral("JANUARY 2027"));
    // Two steps back from January 2027 cross the year again and land in November, reported as its
    // first day.
    schedule()->previousButton()->click();
    schedule()->previousButton()->click();
    QCOMPARE(schedule()->shownMonth(), QDate(2026, 11, 1));
    // Walk to the leap February of 2028: 29 days, then March greyed.
    schedule()->showMonth(QDate(2028, 1, 1));
    schedule()->nextButton()->click();
    // Deferred deletions normally wait for the event loop. Running them here removes widgets left
    // from the month before, so the lookups and the count below see only February.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(schedule()->monthLabel()->text(), QStringLiteral("FEBRUARY 2028"));
    QVERIFY(schedule()->dayCell(QDate(2028, 2, 29)));
    // January 29 is the Saturday just before the first cell, so it has none.
    QVERIFY(!schedule()->dayCell(QDate(2028, 1, 29)));
    // Seven items in the header row and 42 day cells.
    QCOMPARE(schedule()->grid()->count(), 7 + 42);
    auto dayLabel = [this](const QDate &date) { return schedule()->dayCell(date)->findChild<QLabel *>(); };
    QCOMPARE(dayLabel(QDate(2028, 2, 29))->text(), QStringLiteral("29"));
    QVERIFY(dayLabel(QDate(2028, 2, 29))->styleSheet().isEmpty());
    QCOMPARE(dayLabel(QDate(2028, 1, 30))->styleSheet(), QStringLiteral("color: rgba(0, 0, 0, 90);"));
    // The test needs neither span, so both go into one variable.
    int row = 0, column = 0, span = 0;
    schedule()->grid()->getItemPosition(schedule()->grid()->indexOf(schedule()->dayCell(QDate(2028, 1, 30))),
                                        &row, &column, &span, &span);
    // Row 0 belongs to the header, so the first Sunday stands at row 1, column 0.
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
}

void TestProductionSchedule::dayEditorSavesClearsAndCancels()
{
    open();
    const QDate day(2026, 12, 24);
    QString shown;
    // The tags and the line break show that the note is kept as plain text, character for
    // character.
    answerDay(QStringLiteral("Shoot <b>ext.</b>\nnight"), QStringLiteral("Save"), &shown);
    schedule()->dayCell(day)->click();
    // Nothing follows the bar because the day had no text yet.
    QCOMPARE(shown, QStringLiteral("Thursday, December 24, 2026|"));
    QCOMPARE(m_fixture->data().scheduleDayText(day), QStringLiteral("Shoot <b>ext.</b>\nnight"));

    // Clear then Cancel keeps the text; reopening shows it.
    answerDay(QString(), QStringLiteral("Clear"), &shown);
    schedule()->dayCell(day)->click();
    QCOMPARE(m_fixture->data().scheduleDayText(day), QStringLiteral("Shoot <b>ext.</b>\nnight"));
    QCOMPARE(shown.section(QLatin1Char('|'), 1), QStringLiteral("Shoot <b>ext.</b>\nnight"));

    // A greyed day of the next month is edited in place.
    const QDate january(2027, 1, 2);
    answerDay(QStringLiteral("   "), QStringLiteral("Save"));
    schedule()->dayCell(january)->click();
    // Three spaces count as text and are stored untrimmed. December's grid runs from November 29
    // to January 9, so this day has a cell without changing month.
    QCOMPARE(m_fixture->data().scheduleDayText(january), QStringLiteral("   "));
    QCOMPARE(schedule()->shownMonth(), QDate(2026, 12, 1));

    // An empty text removes the day.
    answerDay(QStringLiteral(""), QStringLiteral("Save"));
    schedule()->dayCell(day)->click();
    QVERIFY(m_fixture->data().scheduleDayText(day).isEmpty());
}

void TestProductionSchedule::savedProjectKeepsFieldsValuesAndDays()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("production.qlne"));
    ProductionData &data = m_fixture->data();
    // The bar and the markup in the name, and the bar in the option below, would show up as a
    // difference if the file split or interpreted them.
    const int finish = data.findOrCreateField(QStringLiteral("Finish | <i>"), ProductionData::Dropdown);
    const int due = data.findOrCreateField(QStringLiteral("Due"), ProductionData::Date);
    data.setItemFieldValue(m_fixture->gunId, finish, QString());
    data.addItemFieldOption(m_fixture->gunId, finish, QStringLiteral("Matte|Gloss"));
    data.setItemFieldValue(m_fixture->hatId, due, QStringLiteral("2028-02-29"));
    data.setScheduleDayText(QDate(2028, 2, 29), QStringLiteral("Leap day\nunit call 6:00"));
    QVERIFY(m_fixture->editor.saveProjectToFile(path));

    // A second fixture with data of its own, so the comparisons below test what was read from the
    // file and not what is still in memory.
    ProductionFixture reopened(false);
    QVERIFY(reopened.editor.openProjectFromFile(path));
    const ProductionData &read = reopened.data();
    QCOMPARE(read.fields(), data.fields());
    QCOMPARE(read.itemFields(), data.itemFields());
    QCOMPARE(read.scheduleDayText(QDate(2028, 2, 29)), QStringLiteral("Leap day\nunit call 6:00"));
    QCOMPARE(read.items(), data.items());
}

void TestProductionSchedule::screenshot()
{
    // Replaces the German locale of init() for the picture; cleanup() resets it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    open();
    schedule()->showMonth(QDate(2026, 2, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gives the event loop a moment to handle pending layout and paint events before the window is
    // grabbed.
    QTest::qWait(20);
    // The picture is compared with nothing; the check fails only when it cannot be saved.
    QVERIFY(m_manager->grab().save(QuillaneTest::artifactPath(QStringLiteral("productionmanager-schedule.png"))));
}

QUILLANE_TEST_MAIN(TestProductionSchedule)
#include "tst_productionschedule.moc"
