/*
 * Opens the beat rail's modal settings dialog and works its real widgets, checking that each
 * change reaches the rail at once. Each test puts a RailFixture into a known state, then passes
 * its checks to withDialog, which runs them while the dialog is open and closes it again. Results
 * are read in up to three places: the rail, the stored ApplicationSettings and the dialog's own
 * labels. Width, times and readout are kept as user settings, while seconds per page counts as a
 * change to the project.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "beats/beatrailsettingsdialog.h"
#include "railfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Finds the widget by its object name at any depth below the dialog. A name that matches nothing
// gives null, and the callers click the result directly, so these names have to follow the
// dialog's.
QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

QString label(QDialog *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Runs the rail's settings dialog from the page view and `act` on it, then
// closes it with Escape.
void withDialog(RailFixture &f, std::function<void(BeatRailSettingsDialog *)> act)
{
    // Without this flag a dialog that never appeared would skip `act`, and the test would pass
    // with none of its checks run.
    bool opened = false;
    // The handler has to be registered before the dialog is shown: `opened` is read right after
    // the show call returns, so the handler must have run by then.
    ModalAnswers::when<BeatRailSettingsDialog>([&](BeatRailSettingsDialog *dialog) {
        opened = true;
        act(dialog);
        // A failed QCOMPARE inside `act` returns from `act` alone, so Escape is still sent and the
        // dialog does not stay open.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    f.rail().showBeatRailSettingsDialog();
    QVERIFY(opened);
}

} // namespace

class TestBeatRailSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so a width or readout stored by one test
    // cannot become the next one's starting state.
    void init() { clearStoredSettings(); }
    void showsRailState();
    void widthStepsWithinLimits();
    void showTimesAndReadoutAreStored();
    void secondsPerPageBelongToProject();
};

void TestBeatRailSettingsDialog::showsRailState()
{
    RailFixture f;
    // All four values are set before the dialog opens, so the labels can match only if the dialog
    // reads the rail when it opens.
    f.rail().setRailWidth(175);
    f.rail().setShowTimes(false);
    f.rail().setBeatTimeFormat(BeatTimeFormat::Units);
    f.rail().setEstimatedSecondsPerPage(45);
    withDialog(f, [&](BeatRailSettingsDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Beat Rail Settings"));
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), f.view);
        QCOMPARE(dialog->size(), QSize(220, 240));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QStringList texts;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            texts << l->text();
        // Comparing the whole list also catches an extra label or a changed order of the child
        // widgets.
        QCOMPARE(texts, QStringList({"Beat Rail Width", "175 px", "Estimated Time / Page",
                                     "45 sec", "Time Readout"}));
        QVERIFY(!dialog->findChild<QCheckBox *>()->isChecked());
        QCOMPARE(dialog->findChild<QCheckBox *>()->text(), QStringLiteral("Show Times"));
        auto *readout = dialog->findChild<QComboBox *>();
        QCOMPARE(readout->itemText(0), QStringLiteral("HH:MM:SS"));
        QCOMPARE(readout->itemText(1), QStringLiteral("1h 23m 45s"));
        QCOMPARE(readout->currentIndex(), 1);
        // Return steps nothing: no button is the dialog's default.
        QTest::keyClick(dialog, Qt::Key_Return);
        // Had Return pressed a step button, the width would have left 175; had it accepted the
        // dialog, the dialog would no longer be visible.
        QCOMPARE(label(dialog, "widthLabel"), QStringLiteral("175 px"));
        QVERIFY(dialog->isVisible());
    });
}

void TestBeatRailSettingsDialog::widthStepsWithinLimits()
{
    RailFixture f;
    // One click takes 235 to 240, the upper limit, and the second click has to leave it there.
    f.rail().setRailWidth(235);
    withDialog(f, [&](BeatRailSettingsDialog *dialog) {
        button(dialog, "widthUp")->click();
        QCOMPARE(f.rail().railWidthValue(), 240);
        button(dialog, "widthUp")->click();
        QCOMPARE(f.rail().railWidthValue(), 240);
        // Read through a separate ApplicationSettings object, so the value must have been stored
        // and not just held by the rail.
        QCOMPARE(ApplicationSettings().beatRailWidth(), 240);
        QCOMPARE(label(dialog, "widthLabel"), QStringLiteral("240 px"));
        // The page view's rail column follows at once.
        QCOMPARE(f.view->beatRailViewportRectForPage(0).width(), 240.0);
        // Going from 240 down to 120 takes 24 clicks at 5 px each, so at that step the last six
        // press against the lower limit.
        for (int i = 0; i < 30; ++i)
            button(dialog, "widthDown")->click();
        QCOMPARE(f.rail().railWidthValue(), 120);
        QCOMPARE(ApplicationSettings().beatRailWidth(), 120);
        QCOMPARE(label(dialog, "widthLabel"), QStringLiteral("120 px"));
    });
    // Closed with Escape: the changes stay.
    QCOMPARE(f.rail().railWidthValue(), 120);
    // The width is a user setting, so changing it must not mark the project as unsaved.
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

void TestBeatRailSettingsDialog::showTimesAndReadoutAreStored()
{
    RailFixture f;
    withDialog(f, [&](BeatRailSettingsDialog *dialog) {
        auto *showTimes = dialog->findChild<QCheckBox *>();
        QVERIFY(showTimes->isChecked());
        showTimes->click();
        QVERIFY(!f.rail().showingTimes());
        QCOMPARE(ApplicationSettings().beatShowTimes(), false);
        auto *readout = dialog->findChild<QComboBox *>();
        // Setting the index from code emits currentIndexChanged but not activated, so the dialog
        // has to react to the former for this to reach the rail.
        readout->setCurrentIndex(1);
        QCOMPARE(f.rail().beatTimeFormat(), BeatTimeFormat::Units);
        // The format is stored as a number equal to its combo box index, 1 for Units and 0 for
        // Clock.
        QCOMPARE(ApplicationSettings().beatTimeFormat(), 1);
        readout->setCurrentIndex(0);
        QCOMPARE(f.rail().beatTimeFormat(), BeatTimeFormat::Clock);
        QCOMPARE(ApplicationSettings().beatTimeFormat(), 0);
    });
    QVERIFY(!f.editor()->hasUnsavedChanges());
}

void TestBeatRailSettingsDialog::secondsPerPageBelongToProject()
{
    RailFixture f;
    const double eh = f.pageHeight();
    // Two beats, each one page high and the second starting where the first ends, so the running
    // total grows by one page's seconds per beat.
    f.beats = {RailFixture::beat(1, 0, int(eh)), RailFixture::beat(2, eh, int(eh))};
    f.rail().setEstimatedSecondsPerPage(2);
    withDialog(f, [&](BeatRailSettingsDialog *dialog) {
        button(dialog, "secondsUp")->click();
        // Every time and running total changes at once.
        QCOMPARE(f.rail().estimatedSecondsPerPage(), 3);
        // Two pages at 3 seconds each end at 6; before the click they ended at 4.
        QCOMPARE(f.rail().timingData().at(1).endSeconds, 6);
        QCOMPARE(label(dialog, "secondsLabel"), QStringLiteral("3 sec"));
        QVERIFY(f.editor()->hasUnsavedChanges());
    });

    // At 1 sec "-" keeps 1, still rebuilding the timing, and is no change.
    const QTemporaryDir dir;
    // Saving clears the unsaved mark left by the "+" click, so the check at the end speaks for the
    // "-" click.
    QVERIFY(f.editor()->saveProjectAs(dir.filePath(QStringLiteral("story.qlne"))));
    // Setting the value on the rail directly must not mark the project either, or the last unsaved
    // check would fail.
    f.rail().setEstimatedSecondsPerPage(1);
    // Appending to the fixture's beats does not rebuild the timing, which still has two entries.
    // The third shows up only after the "-" click, which proves the rebuild.
    f.beats.append(RailFixture::beat(3, 2 * eh, int(eh)));
    QCOMPARE(f.rail().timingData().size(), 2);
    withDialog(f, [&](BeatRailSettingsDialog *dialog) {
        button(dialog, "secondsDown")->click();
        QCOMPARE(f.rail().estimatedSecondsPerPage(), 1);
        QCOMPARE(f.rail().timingData().size(), 3);
        QCOMPARE(label(dialog, "secondsLabel"), QStringLiteral("1 sec"));
    });
    QVERIFY(!f.editor()->hasUnsavedChanges());
    // Not a user setting.
    QVERIFY(!QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane"))
                 .allKeys()
                 .join(QLatin1Char(' '))
                 .contains(QStringLiteral("Seconds")));
}

// Q_OBJECT is used in a .cpp here, so moc's output has to be included after the class.
QUILLANE_TEST_MAIN(TestBeatRailSettingsDialog)
#include "tst_beatrailsettingsdialog.moc"
