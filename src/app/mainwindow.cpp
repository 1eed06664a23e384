// The main window's construction order, its close question and its
// teardown.
#include "app/mainwindow.h"

#include <QEvent>

#include "analytics/interactiveanalytics.h"
#include "app/mainwindowstylesheets.h"
#include "beats/beatboard.h"
#include "model/screenplayeditor.h"
#include "production/productionmanager.h"
#include "view/horizontalruler.h"
#include "view/keyboardhelper.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

// The order of the steps matters. The strips come first because the page view's setup already uses
// the spelling action and the ruler strip, and buildViewStack() needs the strips, the viewport and
// the beat board. The stored view state comes after the floating panels, since it also sets the
// palette.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    placeOnScreen();
    setWindowTitle(tr("Quillane 2"));

    m_centralWidget = new QWidget(this);
    m_centralLayout = new QVBoxLayout(m_centralWidget);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->setSpacing(0);
    buildMenuStrip();

    buildToolbarStrip();
    buildRulerStrip();
    buildBeatBoardStrip();

    m_viewport = new ScreenplayViewport(m_centralWidget);
    m_viewport->setAutoScrollToTopOnNewPage(m_settings.autoScrollToTopOnNewPage());
    // Set before the connection below, so that copying the editor's state into the menu does not
    // call back into the editor.
    m_spellcheckAction->setChecked(editor()->isSpellCheckEnabled());
    connect(m_spellcheckAction, &QAction::toggled, editor(),
            &ScreenplayEditor::setSpellCheckEnabled);

    m_ruler = new HorizontalRuler(m_viewport, m_rulerStrip);
    m_ruler->setObjectName(QStringLiteral("ruler"));
    m_rulerStrip->layout()->addWidget(m_ruler);

    buildHelperButtons();
    // Passed by address, so that the viewport and the window count beat ids with one variable and
    // not with two copies.
    m_viewport->setNextBeatIdCounter(&m_nextBeatId);
    buildBeatBoard();

    // The stored zoom goes straight into the view; the slider nudge at the
    // end of construction lays the pages out at it.
    double zoom = m_settings.screenplayZoom();
    // A stored zoom outside 80 to 200 percent is pulled to the nearer limit: 0.5 becomes 0.8 and
    // 3.0 becomes 2.0.
    zoom = qBound(0.8, zoom, 2.0);
    m_viewport->setZoomAnchoredToCursor(zoom);
    // Adding 0.5 rounds to the nearest percent. Plain truncation would turn 1.15, whose product is
    // slightly below 115, into 114.
    const int percent = int(zoom * 100.0 + 0.5);
    {
        // The view already has this zoom, so the slider is set without emitting its signals. The
        // block ends with the braces; refreshZoom() depends on the signals working again.
        const QSignalBlocker blocker(m_zoomSlider);
        m_zoomSlider->setValue(percent);
    }
    m_zoomField->setText(QStringLiteral("%1%").arg(percent));

    buildViewStack();

    editor()->setDocument(&m_document);
    installProductionManagerHooks();
    m_viewport->beatRail().setBeats(m_document.beats());
    m_viewport->setFocus(Qt::OtherFocusReason);

    buildFloatingPanels();
    connectWindowSignals();
    connectBeatBoard();
    connectRevisionSignals();
    connectTagging();
    applyStoredViewState();
    startRecoveryTimer();
    refreshZoom();
    // The system clipboard is left as it was: only the editor's own block
    // clipboard starts empty.
    if (m_settings.darkModeEnabled())
        m_themeButton->click();
}

// C++ destroys the members after this body, m_settings first and then m_document, and only after
// that does the QWidget base delete the remaining child widgets. A panel left to its Qt parent
// would therefore outlive the document it points to, which is why the deletes are explicit.
MainWindow::~MainWindow()
{
    // Everything that points at the document or the settings goes before
    // them: the floating panels first, then the page view with its editor
    // and the ruler that reads it.
    delete m_productionManager.data();
    m_document.productionData()->closeTagHelper();
    // A report window that has already been destroyed leaves a null QPointer behind, and deleting
    // null does nothing.
    for (const QPointer<QDialog> &window : std::as_const(m_reportWindows))
        delete window.data();
    delete m_interactiveAnalytics;
    m_interactiveAnalytics = nullptr;
    delete m_shortcutPalette;
    m_shortcutPalette = nullptr;
    delete m_keyboardHelper;
    m_keyboardHelper = nullptr;
    // The viewport is a descendant of this widget and is deleted with it, so its pointer has to be
    // cleared by hand. From then on editor() returns null instead of reaching through a dead view.
    delete m_centralWidget;
    m_centralWidget = nullptr;
    m_viewport = nullptr;
    m_ruler = nullptr;
}

// Sizes the window to nine tenths of the free area of the screen under the cursor and centres it
// there. A free area of 1920 by 1040 at the origin gives a window of 1728 by 936 with its corner
// at (96, 52).
void MainWindow::placeOnScreen()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without a screen the window keeps the size and place Qt gave it.
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    resize(int(available.width() * 0.9), int(available.height() * 0.9));
    // Read after the resize, because centring needs the new width and height.
    QRect frame = geometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

// Both views are given the same scroll bar, which sits beside the stack and so stays in place when
// the stack switches. The viewport is added first, which makes it the page shown at the start.
void MainWindow::buildViewStack()
{
    m_viewStack = new QStackedWidget(m_centralWidget);
    m_scrollBar = new QScrollBar(Qt::Vertical, m_centralWidget);
    m_scrollBar->setStyleSheet(MainWindowStyleSheets::viewScrollBar());
    m_viewport->setScrollBar(m_scrollBar);
    m_beatBoard->setScrollBar(m_scrollBar);
    m_viewStack->addWidget(m_viewport);
    m_viewStack->addWidget(m_beatBoard);

    m_centralLayout->addWidget(m_menuStrip);
    m_centralLayout->addWidget(m_toolbarStrip);
    m_centralLayout->addWidget(m_rulerStack);
    auto *viewRow = new QHBoxLayout;
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->setSpacing(0);
    viewRow->addWidget(m_viewStack, 1);
    viewRow->addWidget(m_scrollBar, 0);
    // The stretch of 1 gives all spare height to the views, while the strips above keep their own.
    m_centralLayout->addLayout(viewRow, 1);
    setCentralWidget(m_centralWidget);
}

void MainWindow::buildFloatingPanels()
{
    m_shortcutPalette = new ShortcutPalette(this);
    m_shortcutPalette->setDocument(&m_document);
    m_shortcutPalette->setScreenplayEditor(editor());
    // This is not the final visibility: applyStoredViewState() later shows or hides the palette by
    // its setting.
    m_shortcutPalette->show();
    m_shortcutPalette->setGeometry(m_settings.shortcutPaletteGeometry());
    m_shortcutPalette->setLocationColumnCount(m_settings.shortcutPaletteLocationColumns());

    m_keyboardHelper = new KeyboardHelper(this);
    const QRect helperGeometry = m_settings.keyboardHelperGeometry();
    // A rectangle without a positive width and height is not valid, and the helper then keeps its
    // own geometry.
    if (helperGeometry.isValid())
        m_keyboardHelper->setGeometry(helperGeometry);
    if (m_settings.keyboardHelperVisible()) {
        m_keyboardHelper->show();
        m_keyboardHelper->raise();
    } else {
        m_keyboardHelper->hide();
    }
}

// Each setting is applied twice, to the check mark of its action and to the part it controls, so
// that menu and window start in agreement. A new stored toggle needs both halves.
void MainWindow::applyStoredViewState()
{
    m_lockNotesAction->setChecked(m_settings.lockNotesAtTop());
    m_viewport->setLockNotesAtTop(m_settings.lockNotesAtTop());
    m_tutorialPromptsAction->setChecked(m_settings.tutorialPromptsVisible());
    m_shortcutPalette->setTutorialPromptsEnabled(m_settings.tutorialPromptsVisible());
    m_smartPaletteAction->setChecked(m_settings.shortcutPanelVisible());
    m_shortcutPalette->setVisible(m_settings.shortcutPanelVisible());
    m_altRailAction->setChecked(m_settings.altRailVisible());
    m_viewport->setAltRailVisible(m_settings.altRailVisible());
    m_beatRailAction->setChecked(m_settings.beatRailVisible());
    m_viewport->setBeatRailVisible(m_settings.beatRailVisible());
    m_rulerAction->setChecked(m_settings.rulerVisible());
    m_rulerStack->setVisible(m_settings.rulerVisible());
    m_rulerTicksAction->setChecked(m_settings.rulerTicsVisible());
    m_ruler->setTicsVisible(m_settings.rulerTicsVisible());
}

void MainWindow::startRecoveryTimer()
{
    // The setting is in minutes and the timer counts milliseconds, so 5 becomes 300000. Interval
    // and connection are set even when recovery is off, which leaves only start() to be called if
    // it is turned on later.
    m_recoveryTimer.setInterval(m_settings.recoveryIntervalMinutes() * 60000);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &MainWindow::writeRecoverySnapshot);
    if (m_settings.recoveryEnabled())
        m_recoveryTimer.start();
}

// Moving the slider away and back makes its handler lay the page view out
// at the stored zoom.
void MainWindow::refreshZoom()
{
    // Setting a slider to the value it has emits nothing, hence the detour: 100 goes to 101 and
    // back. At the maximum it steps down, because a higher value would be clamped to the current
    // one.
    const int value = m_zoomSlider->value();
    m_zoomSlider->setValue(value < m_zoomSlider->maximum() ? value + 1 : value - 1);
    m_zoomSlider->setValue(value);
}

// Null while there is no viewport, which includes the end of the destructor.
ScreenplayEditor *MainWindow::editor() const
{
    return m_viewport ? m_viewport->editor() : nullptr;
}

bool MainWindow::openProjectFromPath(const QString &path)
{
    // The lock action and the revision header are refreshed after a failed load too, so they
    // follow the document in whatever state the attempt left it.
    const bool opened = editor()->openProjectFromPath(path);
    m_unlockScriptAction->setEnabled(m_document.isScriptLocked());
    updateRevisionHeader();
    return opened;
}

// This function and the three after it keep no copy in the window; each goes straight to
// m_settings.
bool MainWindow::colorfulFormattingWarnings() const
{
    return m_settings.colorfulFormattingWarnings();
}

void MainWindow::setColorfulFormattingWarnings(bool colorful)
{
    m_settings.setColorfulFormattingWarnings(colorful);
}

int MainWindow::formattingWarningOffenseCount() const
{
    return m_settings.formattingWarningOffenseCount();
}

void MainWindow::setFormattingWarningOffenseCount(int count)
{
    m_settings.setFormattingWarningOffenseCount(count);
}

// A press on the header line leaves an open revision; otherwise it edits
// the title page, and accepting the dialog saves the project.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_revisionHeaderEdit || event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);
    ScreenplayEditor *screenplayEditor = editor();
    if (screenplayEditor && screenplayEditor->isRevisionMode()) {
        leaveRevisionFromHeader();
    } else if (screenplayEditor) {
        if (m_document.titlePage()->exec() == QDialog::Accepted) {
            refreshTitleHeader();
            // Marked before the save, since marking afterwards would flag a project that was just
            // written as changed.
            screenplayEditor->markProjectChanged();
            screenplayEditor->saveProject();
        }
    }
    // The press is consumed, even when there is no editor, so the line edit never places a caret
    // for it.
    return true;
}

bool MainWindow::event(QEvent *event)
{
    // Window shortcuts (the menus' Alt mnemonics among them) work only in the
    // active window. Where no window manager activates the window when it is
    // shown, or again when a dialog over it closes, keys typed into the page
    // still arrive and would reach the editor as text.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowUnblocked)
        && !QApplication::activeWindow())
        activateWindow();
    // The base class must still get the event, as it passes events on to handlers such as
    // closeEvent().
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    ScreenplayEditor *screenplayEditor = editor();
    if (!screenplayEditor || !screenplayEditor->hasUnsavedChanges()) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Save Changes?"), tr("Do you want to save your changes before closing?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        screenplayEditor->saveProject();
        // The unsaved state is asked for again because the save may not have gone through. If
        // changes remain, the window stays open and nothing is lost.
        if (screenplayEditor->hasUnsavedChanges())
            event->ignore();
        else
            event->accept();
    } else if (answer == QMessageBox::Discard) {
        event->accept();
    } else {
        // Cancel arrives here, and so does dismissing the question with Escape.
        event->ignore();
    }
}
