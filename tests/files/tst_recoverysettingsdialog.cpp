/*
 * Drives the recovery settings dialog without a user: values go in through setters or child
 * widgets and are read back through getters. The file and folder choosers are replaced by
 * functions installed in FileDialogs, which answer at once and can record what they were asked.
 * Where exec() is tested, a zero timer queued beforehand presses the button from inside the
 * dialog's own event loop. The installed functions may refer to test locals, so cleanup() restores
 * the defaults after each test.
 */
#include "support/testmain.h"

#include "files/filedialogs.h"
#include "files/recoverysettingsdialog.h"
#include "files/recoverysnapshots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Finds a push button by its exact label, trailing dots included, and returns nullptr when none
// matches. The tests press the result directly, so a label changed in the dialog has to change
// here too.
QPushButton *button(QDialog &dialog, const QString &text)
{
    for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

class TestRecoverySettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { FileDialogs::resetToDefaults(); }
    void valuesAndRanges();
    void defaultFolderReadsEmpty();
    void changeAndUseDefault();
    void workDayCountFollowsCheck();
    void loadRecoveryAccepts();
    void cancelledLoadKeepsDialogOpen();
    void longFolderIsElidedInTheMiddle();
};

// Counts set outside their range come back as the nearest limit: 0 becomes 1 and 75 becomes 60
// minutes, 500 becomes 100 recent snapshots, -3 becomes 1 work day.
void TestRecoverySettingsDialog::valuesAndRanges()
{
    RecoverySettingsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Recovery Settings"));
    dialog.setRecoveryEnabled(true);
    dialog.setRecoveryIntervalMinutes(0);
    QCOMPARE(dialog.recoveryIntervalMinutes(), 1);
    dialog.setRecoveryIntervalMinutes(75);
    QCOMPARE(dialog.recoveryIntervalMinutes(), 60);
    dialog.setRecentRecoveryCount(500);
    QCOMPARE(dialog.recentRecoveryCount(), 100);
    dialog.setWorkDayCount(-3);
    QCOMPARE(dialog.workDayCount(), 1);
    QVERIFY(dialog.recoveryEnabled());
    QVERIFY(dialog.selectedRecoveryFile().isEmpty());
}

// An empty folder stands for the default one: the field shows the default path while
// recoveryFolder() still reports empty, so a caller can tell "use the default" from a chosen path.
void TestRecoverySettingsDialog::defaultFolderReadsEmpty()
{
    RecoverySettingsDialog dialog;
    dialog.setRecoveryFolder(QString());
    QCOMPARE(dialog.findChild<QLineEdit *>()->text(), RecoverySnapshots::defaultRecoveryFolder());
    QVERIFY(dialog.recoveryFolder().isEmpty());
    dialog.setRecoveryFolder("/tmp/elsewhere");
    QCOMPARE(dialog.recoveryFolder(), QStringLiteral("/tmp/elsewhere"));
}

void TestRecoverySettingsDialog::changeAndUseDefault()
{
    RecoverySettingsDialog dialog;
    QString shownStart;
    QString answer = "/tmp/chosen";
    // Both locals are captured by reference, so one function serves three presses while the answer
    // changes in between. A wrong caption gets an empty answer, like a cancelled chooser, and the
    // first folder check then fails.
    FileDialogs::setFolderFunction([&](QWidget *, const QString &caption, const QString &dir) {
        shownStart = dir;
        return caption == "Choose Recovery Folder" ? answer : QString();
    });
    button(dialog, "Change...")->click();
    QCOMPARE(shownStart, RecoverySnapshots::defaultRecoveryFolder());
    QCOMPARE(dialog.recoveryFolder(), QStringLiteral("/tmp/chosen"));
    answer.clear(); // cancelled: nothing changes
    button(dialog, "Change...")->click();
    QCOMPARE(shownStart, QStringLiteral("/tmp/chosen"));
    QCOMPARE(dialog.recoveryFolder(), QStringLiteral("/tmp/chosen"));
    // Choosing the default path by hand counts as using the default, so it reads back as empty.
    answer = RecoverySnapshots::defaultRecoveryFolder();
    button(dialog, "Change...")->click();
    QVERIFY(dialog.recoveryFolder().isEmpty());
    dialog.setRecoveryFolder("/tmp/x");
    button(dialog, "Use Default")->click();
    QVERIFY(dialog.recoveryFolder().isEmpty());
}

void TestRecoverySettingsDialog::workDayCountFollowsCheck()
{
    RecoverySettingsDialog dialog;
    // Interval, recent count, work-day count, in that order.
    const QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    QCOMPARE(spins.size(), 3);
    QSpinBox *workDays = spins.at(2);
    dialog.setKeepWorkDays(false);
    QVERIFY(!workDays->isEnabled());
    dialog.setKeepWorkDays(true);
    QVERIFY(workDays->isEnabled());
    QVERIFY(dialog.keepWorkDays());
}

void TestRecoverySettingsDialog::loadRecoveryAccepts()
{
    RecoverySettingsDialog dialog;
    QString filter;
    FileDialogs::setOpenFileFunction([&](QWidget *, const QString &caption, const QString &, const QString &f) {
        filter = f;
        return caption == "Load Recovery" ? QStringLiteral("/tmp/snap.qlne") : QString();
    });
    // Queued before exec(), which blocks until the dialog closes; the click runs once the dialog's
    // loop is turning.
    QTimer::singleShot(0, &dialog, [&dialog] { button(dialog, "Load Recovery...")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedRecoveryFile(), QStringLiteral("/tmp/snap.qlne"));
    QCOMPARE(filter, QStringLiteral("Quillane Project (*.qlne)"));
}

void TestRecoverySettingsDialog::cancelledLoadKeepsDialogOpen()
{
    RecoverySettingsDialog dialog;
    FileDialogs::setOpenFileFunction([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        button(dialog, "Load Recovery...")->click();
        // Read before reject(), which hides the dialog and would make this false in any case.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    QVERIFY(dialog.selectedRecoveryFile().isEmpty());
}

void TestRecoverySettingsDialog::longFolderIsElidedInTheMiddle()
{
    const QString folder = QStringLiteral("/home/writer/Documents/Screenplays/The Lighthouse Keeper/"
                                          "Drafts/Second Act Rewrite/Recovery Snapshots");
    RecoverySettingsDialog dialog;
    dialog.setRecoveryFolder(folder);
    dialog.show();
    // What gets cut depends on the field's real width, so the window must be laid out before the
    // text is read.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *field = dialog.findChild<QLineEdit *>();
    const QString shown = field->text();
    // Both ends of the path stay readable, the middle gives way.
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("/home/")));
    QVERIFY(shown.endsWith(QStringLiteral("Snapshots")));
    QVERIFY(field->fontMetrics().horizontalAdvance(shown) <= field->width());
    QCOMPARE(field->toolTip(), folder);
    QCOMPARE(dialog.recoveryFolder(), folder);

    // Room enough: the whole path, and no tool tip.
    dialog.resize(2400, dialog.height());
    // Retried, because the text may only be refreshed once the event loop has delivered the
    // resize.
    QTRY_COMPARE(field->text(), folder);
    QVERIFY(field->toolTip().isEmpty());

    // A short folder chosen later shows whole in the narrow dialog too.
    dialog.resize(dialog.minimumWidth(), dialog.height());
    dialog.setRecoveryFolder(QStringLiteral("/tmp/r"));
    QCOMPARE(field->text(), QStringLiteral("/tmp/r"));
    QCOMPARE(dialog.recoveryFolder(), QStringLiteral("/tmp/r"));
}

QUILLANE_TEST_MAIN(TestRecoverySettingsDialog)
#include "tst_recoverysettingsdialog.moc"
