// The production commands of the main window: the Production menu and
// locking the script.
#include "app/mainwindow.h"

#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::buildProductionMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&Production"));
    connect(menu->addAction(tr("Lock Script")), &QAction::triggered, this, &MainWindow::lockScript);
    m_unlockScriptAction = menu->addAction(tr("Unlock Script"));
    m_unlockScriptAction->setEnabled(false);
}

void MainWindow::lockScript()
{
    if (m_document.isScriptLocked())
        return;
    QMessageBox box(QMessageBox::Question, tr("Lock Script"), tr("Lock Script for Production?"),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("Locking the script will assign permanent scene numbers. Any "
                              "screenplay changes after locking must be made as revisions."));
    QPushButton *lock = box.addButton(tr("Lock Script"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(lock);
    box.exec();
    if (box.clickedButton() != lock) {
        focusPageView();
        return;
    }
    ScreenplayEditor *screenplayEditor = editor();
    screenplayEditor->assignProductionSceneNumbers();
    screenplayEditor->resolveProductionTagOccurrencesForLock();
    m_document.setScriptLocked(true);
    m_unlockScriptAction->setEnabled(true);
    m_lockButton->show();
    updateRevisionHeader();
    updateShortcutPaletteVisibility();
    m_viewport->update();
    focusPageView();
}
