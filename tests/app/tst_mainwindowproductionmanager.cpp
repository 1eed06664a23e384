#include "support/testmain.h"

#include "app/mainwindow.h"
#include "files/filedialogs.h"
#include "model/screenplayeditor.h"
#include "production/productionmanager.h"
#include "production/scenestab.h"
#include "support/scriptfixture.h"

#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

// The main window's side of the production manager: one window reused,
// a fresh one after closing, the tag callbacks, the scene jump, and New,
// Open and Import closing it.
class TestMainWindowProductionManager : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowIsReusedAndANewOneFollowsAClose();
    void tagCallbacksReachOnlyAnOpenManager();
    void sceneRequestPutsTheCaretOnTheHeading();
    void newOpenAndImportCloseTheManager();

private:
    static void load(MainWindow &window)
    {
        ScriptFixture script;
        script.heading(QStringLiteral("INT. HOUSE - DAY")).action(40).heading(
            QStringLiteral("EXT. GARDEN - NIGHT")).action(2);
        window.editor()->setScreenplayBlocks(script.blocks());
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

void TestMainWindowProductionManager::oneWindowIsReusedAndANewOneFollowsAClose()
{
    MainWindow window;
    QVERIFY(!window.productionManager());
    window.showProductionManager(ProductionManager::CrewSection);
    QPointer<ProductionManager> first = window.productionManager();
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), &window);
    window.showProductionManager(ProductionManager::DepartmentsSection);
    QCOMPARE(window.productionManager(), first.data());
    QCOMPARE(first->tabs()->currentIndex(), 1);
    QVERIFY(first->isVisible());

    first->close();
    settle();
    QVERIFY(!first);
    QVERIFY(!window.productionManager());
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
    data->tagSceneSelectedCallback()(scene);
    QVERIFY(!window.productionManager());

    window.showProductionManager(ProductionManager::CrewSection);
    data->tagSceneSelectedCallback()(scene);
    QCOMPARE(window.productionManager()->tabs()->currentIndex(), 2);
    QCOMPARE(window.productionManager()->scenesTab()->selectedSceneBlockId(), scene);
    window.productionManager()->showSection(0);
    data->tagDataChangedCallback()(scene);
    QCOMPARE(window.productionManager()->tabs()->currentIndex(), 2);
}

void TestMainWindowProductionManager::sceneRequestPutsTheCaretOnTheHeading()
{
    MainWindow window;
    load(window);
    window.showProductionManager(ProductionManager::ScenesSection);
    const QList<ScreenplayBlock> &blocks = window.editor()->screenplayBlocks();
    const int garden = blocks.at(2).blockId();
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
    QVERIFY(window.editor()->saveProjectToFile(path));

    window.showProductionManager(ProductionManager::CrewSection);
    QPointer<ProductionManager> manager = window.productionManager();
    window.startNewProject();
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);

    window.showProductionManager(ProductionManager::CrewSection);
    manager = window.productionManager();
    QVERIFY(window.openProjectFromPath(path));
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);

    // An import replaces the production data with a fresh set, like New.
    window.showProductionManager(ProductionManager::CrewSection);
    manager = window.productionManager();
    FileDialogs::setOpenFileFunction([](QWidget *, const QString &, const QString &, const QString &) {
        return QuillaneTest::sharedDataPath(QStringLiteral("fdx/simple.fdx"));
    });
    window.importScreenplay();
    FileDialogs::resetToDefaults();
    QVERIFY(!window.productionManager());
    settle();
    QVERIFY(!manager);
}

QUILLANE_TEST_MAIN(TestMainWindowProductionManager)
#include "tst_mainwindowproductionmanager.moc"
