#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "files/filedialogs.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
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

private:
    std::unique_ptr<MainWindow> makeWindow();
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QAction *productionAction(MainWindow &window, const QString &text)
{
    for (QAction *action : window.findChild<QMenuBar *>()->actions()) {
        if (action->text() == QLatin1String("&Production"))
            return ModalAnswer::findAction(action->menu(), text);
    }
    return nullptr;
}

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

void loadScript(MainWindow &window)
{
    EditorTest::load(*window.editor(), {"SceneHeading:", "Action:Opening.", "SceneHeading:INT. HALL - DAY",
                                        "Action:A car waits.", "SceneHeading:MONTAGE",
                                        "SceneHeading:EXT. ROAD - NIGHT"});
}

QStringList sceneNumbers(MainWindow &window)
{
    QStringList numbers;
    for (const ScreenplayBlock &block : window.editor()->screenplayBlocks())
        numbers << window.document()->productionData()->sceneNumberTextForBlockId(block.blockId());
    return numbers;
}

} // namespace

void TestMainWindowProduction::init()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestMainWindowProduction::cleanup()
{
    FileDialogs::resetToDefaults();
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestMainWindowProduction::makeWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

void TestMainWindowProduction::lockAsksAndLocks()
{
    ApplicationSettings().setShortcutPanelVisible(true);
    auto window = makeWindow();
    loadScript(*window);
    ProductionData::ProductionTag tag;
    tag.sceneBlockId = 3;
    tag.text = QStringLiteral("car");
    window->document()->productionData()->addTag(tag);
    const bool unsaved = window->editor()->hasUnsavedChanges();
    QAction *unlock = productionAction(*window, QStringLiteral("Unlock Script"));
    QVERIFY(unlock && !unlock->isEnabled());
    QVERIFY(!lockButton(*window)->isVisible());

    ModalAnswer::Seen seen;
    ModalAnswer::answerBox(QStringLiteral("Lock Script"), &seen);
    window->lockScript();
    QCOMPARE(seen.title, QStringLiteral("Lock Script"));
    QCOMPARE(seen.text, QStringLiteral("Lock Script for Production?"));
    QVERIFY(window->document()->isScriptLocked());
    QCOMPARE(sceneNumbers(*window), QStringList({"1", "", "2", "", "", "3"}));
    QCOMPARE(window->document()->productionData()->tags().first().occurrences.size(), 1);
    QVERIFY(unlock->isEnabled());
    QVERIFY(lockButton(*window)->isVisible());
    QVERIFY(!window->findChild<ShortcutPalette *>()->isVisible());
    QCOMPARE(window->editor()->hasUnsavedChanges(), unsaved);
    QVERIFY(window->viewport()->hasFocus() || !window->isActiveWindow());
}

void TestMainWindowProduction::cancelledLockChangesNothing()
{
    auto window = makeWindow();
    loadScript(*window);
    ModalAnswer::answerBox(QStringLiteral("Cancel"));
    window->lockScript();
    QVERIFY(!window->document()->isScriptLocked());
    QVERIFY(window->document()->productionData()->scenes().isEmpty());
    QVERIFY(!productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    QVERIFY(!lockButton(*window)->isVisible());
}

void TestMainWindowProduction::lockingALockedScriptShowsNothing()
{
    auto window = makeWindow();
    loadScript(*window);
    window->document()->setScriptLocked(true);
    auto sawBox = std::make_shared<bool>(false);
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
    QVERIFY(window->document()->isScriptLocked());
    QVERIFY(productionAction(*window, QStringLiteral("Unlock Script"))->isEnabled());
    QVERIFY(lockButton(*window)->isVisible());
    QVERIFY(!window->findChild<ShortcutPalette *>()->isVisible());
}

QUILLANE_TEST_MAIN(TestMainWindowProduction)
#include "tst_mainwindowproduction.moc"
