/*
 * Checks how recovery snapshots are named, laid out and pruned on disk. Each saving test points
 * the options at a temporary folder, calls save() with a small writer function and then looks at
 * the file names left in the project's Recent and WorkDays folders. Time comes from a function
 * installed in Clock, so a test moves it forward by changing a local variable, and the exact names
 * can be predicted. That function may refer to the local, so cleanup() removes it before the next
 * test.
 */
#include "support/testmain.h"

#include "files/recoverysnapshots.h"
#include "model/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Serves as the writer passed to save(), and also plants files that save() did not make. It
// returns false when the file cannot be opened. The tests look at names and not at contents, so a
// short marker is enough.
bool writeMarker(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("QLNE|3\n");
    return true;
}

// Lists plain files in name order. The time stamps have fixed-width fields from year down to
// second, so for one project name order is also age order, oldest first.
QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestRecoverySnapshots : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::setFunction({}); }
    void baseNames_data();
    void baseNames();
    void untitledLayout();
    void keepsNewestRecent();
    void oneSnapshotPerWorkDay();
    void workDaysOffTouchesNothing();
    void prunesOnlyOwnNames();
    void countsBroughtIntoRange();
    void failuresWriteNothing();
    void defaultFolder();
};

// Only the last suffix is cut off, then forbidden characters become underscores one for one.
// "...qlne" loses ".qlne" and leaves "..", and ".qlne" leaves nothing; neither can name a folder,
// so both fall back to UNTITLED. Square brackets are allowed in a name and stay, though the
// asterisk beside them is replaced.
void TestRecoverySnapshots::baseNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("untitled") << QString() << "UNTITLED";
    QTest::newRow("plain") << "/x/My Script.qlne" << "My Script";
    QTest::newRow("last suffix only") << "/x/act.final.qlne" << "act.final";
    QTest::newRow("forbidden") << "/x/Act: One?.qlne" << "Act_ One_";
    QTest::newRow("all forbidden") << "/x/a*b<c>d\"e|f\\g.qlne" << "a_b_c_d_e_f_g";
    QTest::newRow("only dots") << "/x/...qlne" << "UNTITLED";
    QTest::newRow("empty base") << "/x/.qlne" << "UNTITLED";
    QTest::newRow("wildcards kept") << "/x/[draft]*.qlne" << "[draft]_";
}

void TestRecoverySnapshots::baseNames()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(RecoverySnapshots::baseNameForProject(path), base);
}

void TestRecoverySnapshots::untitledLayout()
{
    QTemporaryDir root;
    Clock::setFunction([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    RecoverySnapshots::Options options;
    options.folder = root.path();
    QVERIFY(RecoverySnapshots::save(options, QString(), writeMarker));
    QVERIFY(QFileInfo::exists(root.filePath("UNTITLED/Recent/UNTITLED_2026-03-05_14-07-09.qlne")));
    QVERIFY(QFileInfo::exists(root.filePath("UNTITLED/WorkDays/UNTITLED_2026-03-05_14-07-09.qlne")));

    QVERIFY(RecoverySnapshots::save(options, "/somewhere/Act: One?.qlne", writeMarker));
    // The double underscore is right: the first replaces the question mark, the second separates
    // the base name from the time stamp.
    QVERIFY(QFileInfo::exists(root.filePath("Act_ One_/Recent/Act_ One__2026-03-05_14-07-09.qlne")));
}

void TestRecoverySnapshots::keepsNewestRecent()
{
    QTemporaryDir root;
    QDateTime now(QDate(2026, 1, 10), QTime(9, 0, 0));
    Clock::setFunction([&now] { return now; });
    RecoverySnapshots::Options options;
    options.folder = root.path();
    options.keepRecent = 3;
    options.keepWorkDays = false;
    // Saves at 09:00, 09:01, 09:02 and 09:03 with room for three, so the 09:00 snapshot is the one
    // to go.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(RecoverySnapshots::save(options, "/p/play.qlne", writeMarker));
        now = now.addSecs(60);
    }
    QCOMPARE(names(root.filePath("play/Recent")),
             QStringList({"play_2026-01-10_09-01-00.qlne", "play_2026-01-10_09-02-00.qlne",
                          "play_2026-01-10_09-03-00.qlne"}));
}

// A later save on the same day replaces that day's work-day snapshot, so 09:00 displaces 08:00 on
// 1 February. Eleven more days make twelve in all; with ten kept, the 1st and 2nd go and the list
// runs from the 3rd to the 12th. Recent keeps all 2 + 11 = 13, being far below its limit of 100.
void TestRecoverySnapshots::oneSnapshotPerWorkDay()
{
    QTemporaryDir root;
    QDateTime now(QDate(2026, 2, 1), QTime(8, 0, 0));
    Clock::setFunction([&now] { return now; });
    RecoverySnapshots::Options options;
    options.folder = root.path();
    options.keepRecent = 100;
    options.workDayCount = 10;

    QVERIFY(RecoverySnapshots::save(options, "/p/play.qlne", writeMarker));
    now = now.addSecs(3600);
    QVERIFY(RecoverySnapshots::save(options, "/p/play.qlne", writeMarker));
    QCOMPARE(names(root.filePath("play/WorkDays")), QStringList({"play_2026-02-01_09-00-00.qlne"}));

    for (int day = 1; day <= 11; ++day) {
        now = QDateTime(QDate(2026, 2, 1).addDays(day), QTime(10, 0, 0));
        QVERIFY(RecoverySnapshots::save(options, "/p/play.qlne", writeMarker));
    }
    const QStringList workDays = names(root.filePath("play/WorkDays"));
    QCOMPARE(workDays.size(), 10);
    QCOMPARE(workDays.first(), QStringLiteral("play_2026-02-03_10-00-00.qlne"));
    QCOMPARE(workDays.last(), QStringLiteral("play_2026-02-12_10-00-00.qlne"));
    QCOMPARE(names(root.filePath("play/Recent")).size(), 13);
}

// No clock function is set here, so the stamp is unpredictable and the test counts files instead
// of naming them.
void TestRecoverySnapshots::workDaysOffTouchesNothing()
{
    QTemporaryDir root;
    RecoverySnapshots::Options options;
    options.folder = root.path();
    options.keepWorkDays = false;
    QVERIFY(RecoverySnapshots::save(options, QString(), writeMarker));
    QVERIFY(!QFileInfo::exists(root.filePath("UNTITLED/WorkDays")));
    QCOMPARE(names(root.filePath("UNTITLED/Recent")).size(), 1);
}

// Pruning must recognise its own names exactly. The project is called "[x]" because, read as a
// wildcard, the brackets would match the plain "x_" file instead. The other foreign names have no
// time stamp, an impossible date such as month 13, or an extra ending. Three saves with one kept
// leave the 12:00:02 snapshot beside all five foreign files.
void TestRecoverySnapshots::prunesOnlyOwnNames()
{
    QTemporaryDir root;
    QDateTime now(QDate(2026, 4, 1), QTime(12, 0, 0));
    Clock::setFunction([&now] { return now; });
    const QString recent = root.filePath("[x]/Recent");
    QVERIFY(QDir().mkpath(recent));
    // Files the user put there, and names that only look alike.
    const QStringList foreign = {"notes.qlne", "x_2026-04-01_11-00-00.qlne", "[x]_yesterday.qlne",
                                 "[x]_2026-13-40_99-99-99.qlne", "[x]_2026-04-01_11-00-00.qlne.bak"};
    for (const QString &name : foreign)
        QVERIFY(writeMarker(QDir(recent).filePath(name)));

    RecoverySnapshots::Options options;
    options.folder = root.path();
    options.keepRecent = 1;
    options.keepWorkDays = false;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(RecoverySnapshots::save(options, "/p/[x].qlne", writeMarker));
        now = now.addSecs(1);
    }
    QStringList expected = foreign;
    expected.append("[x]_2026-04-01_12-00-02.qlne");
    expected.sort();
    QCOMPARE(names(recent), expected);
}

// Counts below one are treated as one. The second save, a day later, therefore leaves just its own
// file in both folders; a literal 0 would have emptied Recent.
void TestRecoverySnapshots::countsBroughtIntoRange()
{
    QTemporaryDir root;
    QDateTime now(QDate(2026, 5, 1), QTime(12, 0, 0));
    Clock::setFunction([&now] { return now; });
    RecoverySnapshots::Options options;
    options.folder = root.path();
    options.keepRecent = 0;   // never deletes the new snapshot itself
    options.workDayCount = -5;
    QVERIFY(RecoverySnapshots::save(options, QString(), writeMarker));
    now = now.addDays(1);
    QVERIFY(RecoverySnapshots::save(options, QString(), writeMarker));
    QCOMPARE(names(root.filePath("UNTITLED/Recent")), QStringList({"UNTITLED_2026-05-02_12-00-00.qlne"}));
    QCOMPARE(names(root.filePath("UNTITLED/WorkDays")), QStringList({"UNTITLED_2026-05-02_12-00-00.qlne"}));
}

void TestRecoverySnapshots::failuresWriteNothing()
{
    QTemporaryDir root;
    // A plain file where the recovery folder should be: nothing can be made.
    const QString blocker = root.filePath("blocker");
    QVERIFY(writeMarker(blocker));
    RecoverySnapshots::Options options;
    options.folder = blocker;
    QVERIFY(!RecoverySnapshots::save(options, QString(), writeMarker));

    // A failing writer: the day's earlier work-day snapshot stays.
    QDateTime now(QDate(2026, 6, 1), QTime(8, 0, 0));
    Clock::setFunction([&now] { return now; });
    options.folder = root.filePath("rec");
    QVERIFY(RecoverySnapshots::save(options, QString(), writeMarker));
    now = now.addSecs(30);
    int calls = 0;
    // One save calls the writer twice, first for Recent and then for WorkDays. Letting the first
    // call through and failing the second shows that the old work-day file is removed only after
    // its replacement is written. The Recent file already written stays even though save() returns
    // false, hence two files there.
    const auto failSecond = [&calls](const QString &path) { return ++calls == 1 ? writeMarker(path) : false; };
    QVERIFY(!RecoverySnapshots::save(options, QString(), failSecond));
    QCOMPARE(names(root.filePath("rec/UNTITLED/WorkDays")), QStringList({"UNTITLED_2026-06-01_08-00-00.qlne"}));
    QCOMPARE(names(root.filePath("rec/UNTITLED/Recent")).size(), 2);

    const auto failAll = [](const QString &) { return false; };
    // A new time gives this attempt a name of its own, so a leftover file would raise the count
    // above two.
    now = now.addSecs(30);
    QVERIFY(!RecoverySnapshots::save(options, QString(), failAll));
    QCOMPARE(names(root.filePath("rec/UNTITLED/Recent")).size(), 2);
}

void TestRecoverySnapshots::defaultFolder()
{
    QCOMPARE(RecoverySnapshots::defaultRecoveryFolder(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Quillane/Recovery");
}

QUILLANE_TEST_MAIN(TestRecoverySnapshots)
#include "tst_recoverysnapshots.moc"
