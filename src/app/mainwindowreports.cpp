// View > Reports: the analytics windows, how each is created and placed,
// and the jumps into the script that they ask for.
#include "app/mainwindow.h"

#include "analytics/actanalyticsdialog.h"
#include "analytics/beatanalyticsdialog.h"
#include "analytics/beattimelinedialog.h"
#include "analytics/interactiveanalytics.h"
#include "analytics/locationanalyticsdialog.h"
#include "analytics/sceneanalyticsdialog.h"
#include "analytics/wordusagedialog.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

void MainWindow::buildReportsMenu(QMenu *viewMenu)
{
    // The submenu is kept in a member because showReportsMenu pops up this same menu, so building
    // has to come before that call.
    m_reportsMenu = viewMenu->addMenu(tr("Reports"));
    connect(m_reportsMenu->addAction(tr("Character Analytics")), &QAction::triggered, this,
            &MainWindow::showCharacterAnalytics);
    connect(m_reportsMenu->addAction(tr("Location Analytics")), &QAction::triggered, this,
            &MainWindow::showLocationAnalytics);
    connect(m_reportsMenu->addAction(tr("Act Analytics")), &QAction::triggered, this,
            &MainWindow::showActAnalytics);
    connect(m_reportsMenu->addAction(tr("Beat Analytics")), &QAction::triggered, this,
            &MainWindow::showBeatAnalytics);
    m_reportsMenu->addSeparator();
    connect(m_reportsMenu->addAction(tr("Scene Navigator")), &QAction::triggered, this,
            &MainWindow::showSceneNavigator);
    m_reportsMenu->addSeparator();
    connect(m_reportsMenu->addAction(tr("Beat Timeline")), &QAction::triggered, this,
            &MainWindow::showBeatTimeline);
    m_reportsMenu->addSeparator();
    connect(m_reportsMenu->addAction(tr("Word Usage Report")), &QAction::triggered, this,
            &MainWindow::showWordUsageReport);
}

void MainWindow::showReportsMenu()
{
    // The point (0, height) is the button's bottom left corner, so the menu hangs directly below
    // it. popup() returns at once, unlike exec(); the chosen entry reaches its slot through the
    // connections made in buildReportsMenu.
    m_reportsMenu->popup(m_reportsButton->mapToGlobal(QPoint(0, m_reportsButton->height())));
}

// The window's left edge goes a fraction of the way across the free screen area, and its height is
// centred there. With 1920 free pixels starting at 0, a fraction of 0.2 gives x = 384; a window
// 600 high in 1040 free pixels starts 220 below the top.
void MainWindow::placeReportWindow(QWidget *window, double leftFraction)
{
    // Without a screen to measure, the window stays where it is.
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.left() + int(available.width() * leftFraction),
                 available.top() + (available.height() - window->height()) / 2);
}

// Shared ending for the reports that are built anew on each call. The window deletes itself on
// closing, so callers pass a heap object and keep no pointer to it afterwards.
void MainWindow::openReportWindow(QDialog *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Null entries are swept out before the new window joins, so they do not pile up in the list.
    m_reportWindows.removeAll(nullptr);
    m_reportWindows.append(window);
    window->show();
    // Placing follows show(), by which time the dialog has its size; the vertical centring reads
    // that height.
    placeReportWindow(window, 0.2);
}

void MainWindow::showCharacterAnalytics()
{
    // One window serves every call: a second request refreshes it and brings it forward, where the
    // other reports would open another window.
    if (m_interactiveAnalytics) {
        m_interactiveAnalytics->refreshOverview();
    } else {
        m_interactiveAnalytics = new InteractiveAnalytics(editor(), this);
        m_interactiveAnalytics->resize(600, 380);
        m_interactiveAnalytics->setDocument(&m_document);
        connect(m_interactiveAnalytics, &InteractiveAnalytics::screenplayFocusRequested, this,
                &MainWindow::focusScriptAtCursor);
    }
    m_interactiveAnalytics->setDocument(&m_document);
    m_interactiveAnalytics->setWindowTitle(tr("Character Analytics"));
    // Closing only hides it: it is made once and kept.
    m_interactiveAnalytics->setAttribute(Qt::WA_DeleteOnClose, false);
    m_interactiveAnalytics->show();
    // Further left than the 0.2 of openReportWindow: on a free width of 1920 it starts at 96
    // instead of 384.
    placeReportWindow(m_interactiveAnalytics, 0.05);
    m_interactiveAnalytics->raise();
    m_interactiveAnalytics->activateWindow();
}

// A scene asked for here goes through jumpToProductionScene, which does nothing when the editor
// cannot find the block id, and otherwise moves the focus to the script.
void MainWindow::showLocationAnalytics()
{
    auto *window = new LocationAnalyticsDialog(editor(), this);
    window->setDocument(&m_document);
    connect(window, &LocationAnalyticsDialog::sceneRequested, this, &MainWindow::jumpToProductionScene);
    openReportWindow(window);
}

// Two kinds of request come back: scenes by block id, which take the focus to the script, and
// beats by page number, which scroll it and leave the focus in this window.
void MainWindow::showActAnalytics()
{
    auto *window = new ActAnalyticsDialog(editor(), &m_viewport->beatRail(), this);
    connect(window, &ActAnalyticsDialog::sceneRequested, this, &MainWindow::jumpToProductionScene);
    connect(window, &ActAnalyticsDialog::beatPageRequested, this, &MainWindow::scrollToReportPage);
    openReportWindow(window);
}

void MainWindow::showBeatAnalytics()
{
    auto *window = new BeatAnalyticsDialog(&m_viewport->beatRail(), this);
    connect(window, &BeatAnalyticsDialog::pageRequested, this, &MainWindow::scrollToReportPage);
    openReportWindow(window);
}

void MainWindow::showSceneNavigator()
{
    auto *window = new SceneAnalyticsDialog(editor(), this);
    window->setDocument(&m_document);
    connect(window, &SceneAnalyticsDialog::sceneRequested, this, &MainWindow::jumpToProductionScene);
    openReportWindow(window);
}

// The timeline is wired to jumpToPage, so a page chosen here also hands the focus to the script,
// unlike the pages of the act and beat reports.
void MainWindow::showBeatTimeline()
{
    auto *window = new BeatTimelineDialog(&m_viewport->beatRail(), this);
    connect(window, &BeatTimelineDialog::pageRequested, this, &MainWindow::jumpToPage);
    openReportWindow(window);
}

// A modal dialog on the stack: exec() holds this call until it closes and the object goes with the
// function, so it never enters m_reportWindows.
void MainWindow::showWordUsageReport()
{
    WordUsageDialog dialog(editor(), this);
    dialog.exec();
}

// The reports name the script's pages; the latest revisions show revised
// sub-pages (12A) between them.
void MainWindow::jumpToPage(int pageNumber)
{
    scrollToReportPage(pageNumber);
    m_viewport->activateWindow();
    m_viewport->setFocus(Qt::OtherFocusReason);
}

// The report window that asked keeps the focus. A beat's page is a page of
// the script, so a revision on show gives way to it, as the header line does.
void MainWindow::scrollToReportPage(int pageNumber)
{
    // The script comes forward even when the page number is zero or less; such a request then ends
    // without scrolling.
    showScriptView();
    if (pageNumber <= 0)
        return;
    // The revision has to be left before the page is looked up below, since the index must be
    // found among the script's own pages.
    if (editor()->isRevisionMode()) {
        editor()->leaveRevisionMode();
        refreshRevisionControlsAfterJump();
    }
    // Page numbers count from 1 and stack indexes from 0. If 12A stands between 12 and 13, page 13
    // is asked for as 12, is found at index 13 and is shown with goToPage(14).
    m_viewport->goToPage(m_viewport->stackIndexOfScriptPage(pageNumber - 1) + 1);
}

// The character window has already moved the caret.
void MainWindow::focusScriptAtCursor()
{
    // Waiting for the event loop lets the sender finish its own handling first, so the focus set
    // here is not taken back by it. With this window as context, the call is dropped if the window
    // is gone.
    QTimer::singleShot(0, this, [this] {
        refreshRevisionControlsAfterJump();
        showScriptView();
        m_viewport->scrollToDocumentYCentered(editor()->cursorDocumentY());
        m_viewport->activateWindow();
        m_viewport->setFocus(Qt::OtherFocusReason);
    });
}
