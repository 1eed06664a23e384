#pragma once

#include "model/applicationsettings.h"
#include "app/helpdialog.h"
#include "model/screenplaydocument.h"
#include "view/pageviewhost.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

class BeatBoard;
class HorizontalRuler;
class InteractiveAnalytics;
class ProductionManager;
class KeyboardHelper;
class QAction;
class QActionGroup;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class RecoverySettingsDialog;
class ScreenplayEditor;
class ScreenplayViewport;
class ShortcutPalette;
class TriangleButton;

// The application's one main window: the menu strip, the formatting
// toolbar, the ruler strip, the page view with its shared scroll bar and the
// two floating helper panels. It owns the document, the settings access and
// the recovery timer; every widget is a Qt child of the window.
//
// Implemented by concern: mainwindow.cpp (construction order, close,
// teardown), mainwindowtoolbar.cpp (the strips and their buttons),
// mainwindowmenus.cpp (menus and signal wiring), mainwindowcommands.cpp
// (File and Edit), mainwindowoutput.cpp (print and PDF export),
// mainwindowview.cpp (View toggles, helper panels and zoom),
// mainwindowformatting.cpp (the formatting controls), mainwindowhelp.cpp
// (the Help menu), mainwindowproduction.cpp (the Production menu and the
// script lock), mainwindowrevisions.cpp (page revisions: prompts, header
// line, revision menu and dialogs), mainwindowtheme.cpp (the light and dark
// theme), mainwindowbeats.cpp (beat creation and the beat rail's settings),
// mainwindowreports.cpp (View > Reports and the jumps).
class MainWindow : public QMainWindow, public PageViewHost
{
    Q_OBJECT
    // The dark theme is on. Code outside app/ reads it without knowing this
    // class: a widget inside the window as window()->property("darkMode"),
    // a window opened with the main window as parent through that parent.
    Q_PROPERTY(bool darkMode READ isDarkMode)

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens a project file (the command line); true when it was loaded.
    bool openProjectFromPath(const QString &path);

    // What the page view reads of the window it sits in.
    bool isDarkMode() const override { return m_darkMode; }
    bool colorfulFormattingWarnings() const override;
    void setColorfulFormattingWarnings(bool colorful) override;
    int formattingWarningOffenseCount() const override;
    void setFormattingWarningOffenseCount(int count) override;

    ScreenplayViewport *viewport() const { return m_viewport; }
    ScreenplayEditor *editor() const;
    ScreenplayDocument *document() { return &m_document; }
    const QTimer &recoveryTimer() const { return m_recoveryTimer; }

    // ---- File and Edit
    void startNewProject();
    void openProjectFromDialog();
    void saveCurrentProject();
    void saveCurrentProjectAs();
    void showRecoverySettings();
    void printWithChecks();
    void exportPdfWithChecks();
    void importScreenplay();
    void exportFdx();
    void showGoToPageDialog();
    void showFindDialog();
    void showFindReplaceDialog();
    void writeRecoverySnapshot();

    // ---- View toggles and helper panels
    void toggleShortcutPalette();
    void setKeyboardHelperVisible(bool visible);
    void toggleAltRail();
    void toggleBeatRail();
    void showBeatRailSettings();
    void setAutoScrollToTopOnNewPage(bool enabled);
    void moveHelperButtonsToToolbar();
    void moveHelperButtonsToRuler();
    void toggleRulerVisible();
    void setRulerTicksVisible(bool visible);
    void setLockNotesAtTop(bool lock);
    void setTutorialPromptsVisible(bool visible);
    void cycleHelperPanels();
    void storePaletteGeometry(const QRect &geometry);
    void storeLocationColumnCount(int columns);
    void storeKeyboardHelperGeometry(const QRect &geometry);
    void openCharacterManagementMenu(const QString &name);
    void handleViewportGeometryChanged();
    void applyZoomSlider(int value);
    void applyZoomField();
    void applyWheelZoom(int steps);
    void goToDocumentStart();
    void goToDocumentEnd();
    void showPanelsMenu();
    void showCharacterJumpMenu();
    void showLocationJumpMenu();
    void applyHelperButtonsLocation(bool inToolbar);
    void positionHelperButtonsOnRuler();

    // ---- formatting toolbar
    void showFontSizeMenu();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();

    // ---- View > Reports and the jumps of the report windows (mainwindowreports.cpp)
    void showCharacterAnalytics();
    void showLocationAnalytics();
    void showActAnalytics();
    void showBeatAnalytics();
    void showSceneNavigator();
    void showBeatTimeline();
    void showWordUsageReport();
    void showReportsMenu();
    void jumpToPage(int pageNumber);
    void scrollToReportPage(int pageNumber);
    void focusScriptAtCursor();
    InteractiveAnalytics *characterAnalytics() const { return m_interactiveAnalytics; }

    // ---- theme: switches the chrome between the light and the dark look,
    // stores the choice and repaints the pages
    void toggleDarkMode();

    // ---- beat board (mainwindowbeatboard.cpp): the switch between script
    // and board, and the board's strip
    BeatBoard *beatBoard() const { return m_beatBoard; }
    void toggleBeatBoard();
    void showBeatBoardView();
    // Shows the script again when the board is shown; otherwise nothing.
    void showScriptView();
    void showBeatBoardModeMenu();
    void setBeatBoardActColors(bool checked);
    void setBeatBoardSeparateByAct(bool checked);
    void setBeatBoardTimelineMode(bool checked);
    void setShowAllBeatConnections();
    void shrinkBeatBoardCards();
    void enlargeBeatBoardCards();
    void decreaseBeatBoardColumns();
    void increaseBeatBoardColumns();
    void autoSortBeatBoard();

    // ---- Help
    void showHelpPage(HelpDialog::HelpPage page);
    void showAbout();

    // ---- production (mainwindowproduction.cpp)
    void lockScript();
    void unlockScript();
    void toggleTagMode(bool checked);
    void openTagHelper(const QString &text, int sceneBlockId, const QString &sceneHeading,
                       const QString &pageLabel, int blockId, int startIndex, int length);
    QList<ProductionData::ProductionTagOccurrence> resolveTagOccurrences(const QString &text,
                                                                         int sceneBlockId,
                                                                         bool wholeScreenplay);

    // ---- page revisions (mainwindowrevisions.cpp)
    void handleRevisionRequested(int pageNumber, int sourcePageIndex);
    void openRevision(int revisionId);
    void goToNextRevisionPage();
    void goToPreviousRevisionPage();
    void showRevisionMenu();

    // ---- project state shown in the toolbar
    void handleProjectLoaded();
    void refreshTitleHeader();
    void updateRevisionHeader();
    void updateShortcutPaletteVisibility();
    // The controls of commands that change the script are enabled exactly
    // while the editor lets the script be changed.
    void updateEditingControls();

    // ---- production manager (mainwindowproductionmanager.cpp)
    // Opens the manager on a tab (0 CREW .. 4 SCHEDULE), creating it on
    // first use; an open one is only switched and raised.
    void showProductionManager(int section);
    ProductionManager *productionManager() const;
    void jumpToProductionScene(int sceneHeadingBlockId);
    // The tag-scene-selected and tag-data-changed callbacks.
    void showTaggedSceneBreakdown(int sceneBlockId);
    void refreshTaggedSceneBreakdown(int sceneBlockId);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    // The one place beats come into being, asked for by the rail.
    void createBeat(double documentY, bool buildingOnRail);

private:
    using Swatch = QPair<QString, QColor>;

    // ---- construction steps
    void placeOnScreen();
    void buildMenuStrip();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildReportsMenu(QMenu *viewMenu);
    // A modeless report window: deleted on close, kept for teardown and
    // placed on the left of the screen.
    void openReportWindow(QDialog *window);
    static void placeReportWindow(QWidget *window, double leftFraction);
    void buildHelpMenu();
    void buildThemeButton();
    void applyChromeTheme();
    void applyHelperButtonsTheme();
    static QIcon themeButtonIcon(bool dark);
    // The icon drawn in the dark theme's icon grey, at `size`.
    static QIcon darkTintedIcon(const QIcon &icon, const QSize &size);
    void buildProductionMenu();
    void connectRevisionSignals();
    void connectTagging();
    void buildToolbarStrip();
    void buildRulerStrip();
    void buildHelperButtons();
    void buildBeatBoardSwitch();
    void buildBeatBoardStrip();
    void buildBeatBoard();
    void connectBeatBoard();
    void applyBeatBoardStripTheme();
    void stepBeatBoardCards(double step);
    void stepBeatBoardColumns(int step);
    void buildViewStack();
    void buildFloatingPanels();
    void connectWindowSignals();
    void applyStoredViewState();
    void startRecoveryTimer();
    void refreshZoom();
    QToolButton *makeColorToolButton(const QString &letter, const QString &toolTip,
                                     const QList<Swatch> &swatches, bool highlight);
    static QList<Swatch> textSwatches();
    static QList<Swatch> highlightSwatches();
    static QIcon colorButtonIcon(const QString &letter, const QColor &barColor, bool withBar,
                                 bool dark);
    void setColorButtonBar(QToolButton *button, const QColor &barColor);
    void applyColorButtonsTheme();

    QList<QPushButton *> helperButtons() const;
    bool helperButtonsOnRuler() const;
    void showNameMenu(QPushButton *button, const QStringList &names, bool characters);
    void focusPageView();
    QString titleHeaderText() const;

    // ---- page revision helpers
    QString revisionHeaderLine(const QString &page, int revisionNumber) const;
    void refreshRevisionControls(const QString &headerLine = QString());
    void refreshRevisionControlsAfterJump();
    void revisionPageShown(const QString &headerLine);
    void showCaretPageTop();
    bool openRevisionInEditor(int revisionId);
    void leaveRevisionFromHeader();
    bool pageLabelLess(const QString &a, const QString &b) const;
    void runRevisePageDialog();
    void runLockRevisionDialog();

    // ---- production manager helpers
    void installProductionManagerHooks();
    void forgetProductionManager();
    // New and Open: no window may go on editing the previous project.
    void closeProductionManager();

    // ---- File and Edit helpers
    bool outputChecksPass();
    bool loadRecoverySnapshot(const QString &file);
    void storeRecoveryDialogValues(const RecoverySettingsDialog &dialog);
    void placeBesidePage(QDialog &dialog);
    void runSearchDialog(bool replacing);

    bool m_darkMode = false;
    QAction *m_smartPaletteAction = nullptr;
    QAction *m_keyboardHelperAction = nullptr;
    QAction *m_altRailAction = nullptr;
    QAction *m_beatRailAction = nullptr;
    QAction *m_autoScrollAction = nullptr;
    QAction *m_mainToolbarAction = nullptr;
    QAction *m_rulerLocationAction = nullptr;
    QAction *m_rulerAction = nullptr;
    QAction *m_rulerTicksAction = nullptr;
    QAction *m_lockNotesAction = nullptr;
    QAction *m_tutorialPromptsAction = nullptr;
    QAction *m_spellcheckAction = nullptr;
    QAction *m_unlockScriptAction = nullptr;
    QAction *m_tagAction = nullptr;
    QActionGroup *m_helperButtonsGroup = nullptr;
    QList<QAction *> m_editingActions;
    QList<QWidget *> m_editingWidgets;
    // Import replaces the whole project: refused while the script is locked,
    // even while a revision can be typed in.
    QAction *m_importAction = nullptr;
    HorizontalRuler *m_ruler = nullptr;
    QPushButton *m_documentTopButton = nullptr;
    QPushButton *m_documentBottomButton = nullptr;
    QPushButton *m_shortcutsButton = nullptr;
    QPushButton *m_altRailButton = nullptr;
    QPushButton *m_beatRailButton = nullptr;
    QPushButton *m_characterButton = nullptr;
    QPushButton *m_locationButton = nullptr;
    QPushButton *m_reportsButton = nullptr;
    QMenu *m_reportsMenu = nullptr;
    InteractiveAnalytics *m_interactiveAnalytics = nullptr;
    QList<QPointer<QDialog>> m_reportWindows;
    QTimer m_recoveryTimer;
    KeyboardHelper *m_keyboardHelper = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    QWidget *m_centralWidget = nullptr;
    QVBoxLayout *m_centralLayout = nullptr;
    QWidget *m_menuStrip = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QWidget *m_toolbarStrip = nullptr;
    QHBoxLayout *m_toolbarLayout = nullptr;
    QWidget *m_rulerStrip = nullptr;
    QLineEdit *m_revisionHeaderEdit = nullptr;
    QPushButton *m_lockButton = nullptr;
    QPushButton *m_previousPageButton = nullptr;
    QPushButton *m_nextPageButton = nullptr;
    ShortcutPalette *m_shortcutPalette = nullptr;
    QStackedWidget *m_viewStack = nullptr;
    QStackedWidget *m_rulerStack = nullptr;
    ScreenplayViewport *m_viewport = nullptr;
    QPushButton *m_fontSizeButton = nullptr;
    QPushButton *m_themeButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QLineEdit *m_zoomField = nullptr;
    int m_nextBeatId = 1;
    QPushButton *m_boldButton = nullptr;
    QPushButton *m_italicButton = nullptr;
    QPushButton *m_underlineButton = nullptr;
    QPointer<ProductionManager> m_productionManager;
    BeatBoard *m_beatBoard = nullptr;
    QWidget *m_beatBoardToolbar = nullptr;
    QPushButton *m_beatBoardButton = nullptr;
    QPushButton *m_beatBoardModeButton = nullptr;
    QMenu *m_beatBoardModeMenu = nullptr;
    QPushButton *m_autoSortButton = nullptr;
    QPushButton *m_connectionsButton = nullptr;
    TriangleButton *m_smallerCardsButton = nullptr;
    TriangleButton *m_largerCardsButton = nullptr;
    TriangleButton *m_fewerColumnsButton = nullptr;
    TriangleButton *m_moreColumnsButton = nullptr;
    QLabel *m_columnsLabel = nullptr;
    double m_scriptScrollPosition = 0.0;
    double m_boardScrollPosition = 0.0;
    int m_beatBoardColumns = 5;
    double m_cardWidth = 160.0;
    // Declared last among the models so that they are destroyed first; the
    // destructor removes every widget that points at them before that.
    ScreenplayDocument m_document;
    ApplicationSettings m_settings;
};
