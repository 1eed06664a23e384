/*
 * Walks a main window through the states of a script, from a draft through locking, revising and
 * browsing to unlocking or a new project, and checks in each one which menu entries and buttons
 * are enabled. The data table names a state and what it permits; the test body brings the window
 * there with the helper functions, checks the editor's own answer, then reads the controls.
 * Answers to modal boxes and dialogs are queued before the call that opens them, because that call
 * waits until they are closed.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "app/mainwindow.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/modalanswers.h"
#include "view/screenplayviewport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// The controls of commands that a locked script refuses are disabled while
// the script cannot be changed, and enabled again as soon as it can. Import
// replaces the whole project, so it waits for the lock to go, even while a
// revision can be typed in.
class TestLockedControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void controlsFollowWhetherTheScriptCanChange_data();
    void controlsFollowWhetherTheScriptCanChange();

private:
    // Renewed by init() for each data row; assigning the new folder deletes the one before it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QAction *menuAction(MainWindow &window, const QString &menu, const QString &text)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == menu)
            return ModalAnswer::findAction(action->menu(), text);
    }
    return nullptr;
}

// Tool tips serve as the buttons' identity here, so a changed tip makes a button unfindable and
// the result null.
QWidget *buttonWithTip(MainWindow &window, const QString &tip)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

// Each control by its name, and whether it is enabled.
QMap<QString, bool> controls(MainWindow &window)
{
    // A control that is not found is left out rather than recorded as disabled, so the caller can
    // tell the two apart by the size of the map.
    QMap<QString, bool> states;
    const auto action = [&](const QString &menu, const QString &text) {
        QAction *found = menuAction(window, menu, text);
        if (found)
            states.insert(text, found->isEnabled());
    };
    action(QStringLiteral("&File"), QStringLiteral("Import..."));
    action(QStringLiteral("&Edit"), QStringLiteral("Find && Replace"));
    for (const char *tip : {"Fonts", "Bold", "Italic", "Underline", "Text Color", "Highlight Color"}) {
        if (QWidget *button = buttonWithTip(window, QString::fromLatin1(tip)))
            states.insert(QString::fromLatin1(tip), button->isEnabled());
    }
    return states;
}

void loadSixteenPages(MainWindow &window)
{
    ScriptFixture script;
    for (int page = 1; page <= 16; ++page)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(page)).action(48);
    window.editor()->setScreenplayBlocks(script.blocks(), script.dualDialogues());
}

void lock(MainWindow &window)
{
    // Queued first, because the box opens inside lockScript(). A failed QVERIFY in this helper
    // leaves only the helper; the calling test runs on.
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    window.lockScript();
    QVERIFY(window.document()->isScriptLocked());
}

// A key on page 7 of the locked script, answered with "Revise Page 7".
void reviseSeventhPage(MainWindow &window)
{
    // With a heading and an action block for each page, blocks 12 and 13 belong to page 7 (6 pages
    // x 2 blocks = 12), so 13 is its action text.
    window.editor()->setCursorPosition(13, 5);
    ModalAnswer::answerBox(QStringLiteral("Revise Page 7"));
    QTest::keyClick(window.viewport(), Qt::Key_X);
    QVERIFY(window.editor()->isRevisionMode());
}

void unlock(MainWindow &window, const QString &draft)
{
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Create New File"))->click();
    });
    FileDialogs::setSaveFileFunction([draft](QWidget *, const QString &, const QString &,
                                             const QString &, const QString &) { return draft; });
    window.unlockScript();
    // The replaced save function is shared by the whole process, so it is taken out before another
    // test can meet it.
    FileDialogs::resetToDefaults();
    QVERIFY(!window.document()->isScriptLocked());
}

} // namespace

void TestLockedControls::init()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestLockedControls::controlsFollowWhetherTheScriptCanChange_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("importable");
    QTest::newRow("writing draft") << "draft" << true << true;
    QTest::newRow("locked") << "locked" << false << false;
    // The two expectations part while a revision is open: its text can be edited, but Import still
    // has to wait.
    QTest::newRow("revision in progress") << "revising" << true << false;
    QTest::newRow("browsing the next page") << "browsing" << false << false;
    QTest::newRow("back from browsing") << "back" << true << false;
    QTest::newRow("locked revision open") << "locked revision" << false << false;
    QTest::newRow("back to the locked script") << "left revision" << false << false;
    QTest::newRow("unlocked into a new draft") << "unlocked" << true << true;
    QTest::newRow("new project after the lock") << "new" << true << true;
}

void TestLockedControls::controlsFollowWhetherTheScriptCanChange()
{
    QFETCH(QString, state);
    QFETCH(bool, editable);
    QFETCH(bool, importable);
    MainWindow window;
    window.show();
    loadSixteenPages(window);
    ScreenplayEditor &editor = *window.editor();
    if (state != "draft")
        lock(window);
    if (state == "revising" || state == "browsing" || state == "back") {
        reviseSeventhPage(window);
        if (state != "revising")
            static_cast<QPushButton *>(buttonWithTip(window, QStringLiteral("Next Page")))->click();
        if (state == "back")
            static_cast<QPushButton *>(buttonWithTip(window, QStringLiteral("Previous Page")))->click();
        QCOMPARE(editor.isRevisionBrowsingPage(), state == "browsing");
    } else if (state == "locked revision" || state == "left revision") {
        // The revision is locked before it is opened, so revision mode is on while the text stays
        // closed to changes.
        ScreenplayRevision *revision = editor.createRevisionForPage(0, 0);
        const int id = revision->id;
        QVERIFY(window.document()->lockRevision(id));
        window.openRevision(id);
        QVERIFY(editor.isRevisionMode());
        if (state == "left revision") {
            editor.leaveRevisionMode();
            QVERIFY(!editor.isRevisionMode());
        }
    } else if (state == "unlocked") {
        unlock(window, m_dir->filePath(QStringLiteral("draft.qlne")));
    } else if (state == "new") {
        // Without a change there would be no question for the queued "Discard" to answer.
        window.editor()->markProjectChanged();
        ModalAnswer::answerBox(QStringLiteral("Discard"));
        window.startNewProject();
        QVERIFY(!window.document()->isScriptLocked());
    }
    // Checked before the controls, so a wrong editor state is not mistaken for a button that
    // failed to follow it.
    QCOMPARE(editor.canModifyScreenplay(), editable);

    const QMap<QString, bool> states = controls(window);
    // Two menu entries and six buttons; a smaller number means that a control was not found.
    QCOMPARE(states.size(), 8);
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        const bool expected = it.key() == QLatin1String("Import...") ? importable : editable;
        QVERIFY2(it.value() == expected, qPrintable(it.key()));
    }
}

QUILLANE_TEST_MAIN(TestLockedControls)
#include "tst_lockedcontrols.moc"
