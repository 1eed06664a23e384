// The production manager window as the main window opens, feeds and closes
// it.
#include "app/mainwindow.h"

#include "model/screenplayeditor.h"
#include "production/productionmanager.h"
#include "view/screenplayviewport.h"

#include <QTimer>

void MainWindow::installProductionManagerHooks()
{
    ProductionData *production = m_document.productionData();
    production->setTagSceneSelectedCallback(
        [this](int sceneBlockId) { showTaggedSceneBreakdown(sceneBlockId); });
    production->setTagDataChangedCallback(
        [this](int sceneBlockId) { refreshTaggedSceneBreakdown(sceneBlockId); });
    // Edits in the production manager and the Tag Helper are project changes
    // like any other, to be saved or asked about on closing; an open manager
    // brings its counts and lists up to date with them.
    production->setProjectChangedCallback([this]() {
        editor()->markProjectChanged();
        if (m_productionManager)
            m_productionManager->productionDataChanged();
    });
    // Every open (dialog, command line, recovery snapshot) ends in projectLoaded.
    connect(editor(), &ScreenplayEditor::projectLoaded, this, &MainWindow::closeProductionManager);
}

void MainWindow::showProductionManager(int section)
{
    if (!m_productionManager) {
        m_productionManager = new ProductionManager(m_document.productionData(), &m_document,
                                                    editor(), this);
        connect(m_productionManager, &ProductionManager::sceneRequested, this,
                &MainWindow::jumpToProductionScene);
        m_productionManager->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_productionManager, &QObject::destroyed, this, &MainWindow::forgetProductionManager);
    }
    m_productionManager->showSection(section);
    m_productionManager->show();
    m_productionManager->raise();
    m_productionManager->activateWindow();
}

void MainWindow::forgetProductionManager()
{
    m_productionManager = nullptr;
}

void MainWindow::closeProductionManager()
{
    if (!m_productionManager)
        return;
    ProductionManager *manager = m_productionManager;
    m_productionManager = nullptr;
    // It goes once control returns to the event loop: nothing it sends on
    // its way may reach this window, which may be gone by then.
    disconnect(manager, nullptr, this, nullptr);
    manager->close();
}

void MainWindow::jumpToProductionScene(int sceneHeadingBlockId)
{
    if (!editor()->goToProductionBlockId(sceneHeadingBlockId))
        return;
    refreshRevisionControlsAfterJump();
    showScriptView();
    m_viewport->scrollToDocumentYCentered(editor()->cursorDocumentY());
    QTimer::singleShot(0, this, [this]() {
        m_viewport->window()->activateWindow();
        m_viewport->setFocus(Qt::OtherFocusReason);
    });
}

void MainWindow::showTaggedSceneBreakdown(int sceneBlockId)
{
    if (m_productionManager)
        m_productionManager->showSceneBreakdown(sceneBlockId);
}

void MainWindow::refreshTaggedSceneBreakdown(int sceneBlockId)
{
    if (!m_productionManager)
        return;
    m_productionManager->showSceneBreakdown(sceneBlockId);
    m_productionManager->productionDataChanged();
}

ProductionManager *MainWindow::productionManager() const
{
    return m_productionManager.data();
}
