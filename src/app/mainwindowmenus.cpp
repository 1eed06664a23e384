// The menus of the main window and the connections between the window's
// controls, the page view, the editor and the helper panels.
#include "app/mainwindow.h"

#include "model/screenplayeditor.h"
#include "view/keyboardhelper.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

// Fills the File, Edit and View menus, then ties the toolbar, the page view, the editor and the
// panels together with signals. Actions needed after building are kept in members, while the
// others live only in their menu. connectWindowSignals has to run after buildViewMenu, because the
// toolbar's rail buttons trigger actions created there, and after the controls and panels it names
// exist. From then on a toolbar click, a menu choice and an editor change reach the same slots,
// and the editor's state signals flow back to the buttons.
void MainWindow::buildFileMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&File"));
    connect(menu->addAction(tr("New")), &QAction::triggered, this, &MainWindow::startNewProject);
    QAction *open = menu->addAction(tr("Open..."));
    // Qt maps CTRL to the Command key on macOS, so one sequence serves all platforms.
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &MainWindow::openProjectFromDialog);
    QAction *save = menu->addAction(tr("Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &MainWindow::saveCurrentProject);
    connect(menu->addAction(tr("Save As...")), &QAction::triggered, this,
            &MainWindow::saveCurrentProjectAs);
    menu->addSeparator();
    connect(menu->addAction(tr("Recovery Settings...")), &QAction::triggered, this,
            &MainWindow::showRecoverySettings);
    menu->addSeparator();
    connect(menu->addAction(tr("Print")), &QAction::triggered, this, &MainWindow::printWithChecks);
    connect(menu->addAction(tr("Export to PDF")), &QAction::triggered, this,
            &MainWindow::exportPdfWithChecks);
    menu->addSeparator();
    // Kept in a member, unlike its neighbours, so that other methods of the window can reach the
    // action.
    m_importAction = menu->addAction(tr("Import..."));
    connect(m_importAction, &QAction::triggered, this, &MainWindow::importScreenplay);
    connect(menu->addAction(tr("Export as FDX...")), &QAction::triggered, this,
            &MainWindow::exportFdx);
}

// The lambdas call editor() when an entry is chosen, not while the menu is being built, so
// building them does not need the editor yet.
void MainWindow::buildEditMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&Edit"));
    menu->setMinimumWidth(185);
    connect(menu->addAction(tr("Go To Page...")), &QAction::triggered, this,
            &MainWindow::showGoToPageDialog);
    menu->addSeparator();
    QAction *find = menu->addAction(tr("Find"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, &MainWindow::showFindDialog);
    QAction *replace = menu->addAction(tr("Find && Replace"));
    replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Replacing changes the text, so this action joins the list of editing actions. Find only
    // searches and stays out of it.
    m_editingActions.append(replace);
    connect(replace, &QAction::triggered, this, &MainWindow::showFindReplaceDialog);
    // Checked from the editor and connected once the page view exists.
    m_spellcheckAction = menu->addAction(tr("Spellcheck"));
    m_spellcheckAction->setCheckable(true);
    connect(menu->addAction(tr("Select Scene")), &QAction::triggered, this,
            [this] { editor()->performSelectScene(); });
    QAction *selectAll = menu->addAction(tr("Select All"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(selectAll, &QAction::triggered, this, [this] { editor()->performSelectAll(); });
    menu->addSeparator();
    connect(menu->addAction(tr("Copy as Plain Text")), &QAction::triggered, this,
            [this] { editor()->performCopyAsPlainText(); });
}

// The checkable entries use two different signals. triggered fires on a user's click or a
// trigger() call, so setChecked can correct such a tick without running its slot. toggled fires on
// every change of the tick, including one made by setChecked. Swapping one for the other changes
// what happens when code sets the tick.
void MainWindow::buildViewMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&View"));
    connect(menu->addAction(tr("Quillane")), &QAction::triggered, this, &MainWindow::showScriptView);
    connect(menu->addAction(tr("Beat Board")), &QAction::triggered, this,
            &MainWindow::showBeatBoardView);
    menu->addSeparator();
    m_smartPaletteAction = menu->addAction(tr("Smart Palette"));
    m_smartPaletteAction->setCheckable(true);
    m_smartPaletteAction->setChecked(true);
    connect(m_smartPaletteAction, &QAction::triggered, this, &MainWindow::toggleShortcutPalette);

    m_keyboardHelperAction = menu->addAction(tr("Keyboard Helper"));
    m_keyboardHelperAction->setCheckable(true);
    // The stored state is applied before the connection is made. With a stored true, the tick
    // changes and toggled is emitted, but setKeyboardHelperVisible is not called during the build.
    m_keyboardHelperAction->setChecked(m_settings.keyboardHelperVisible());
    connect(m_keyboardHelperAction, &QAction::toggled, this, &MainWindow::setKeyboardHelperVisible);

    m_altRailAction = menu->addAction(tr("Alt Rail"));
    m_altRailAction->setCheckable(true);
    m_altRailAction->setChecked(true);
    // The toolbar's rail button triggers this same action, so toggleAltRail runs for both routes
    // and the tick follows either one. The beat rail works alike.
    connect(m_altRailAction, &QAction::triggered, this, &MainWindow::toggleAltRail);
    m_beatRailAction = menu->addAction(tr("Beat Rail"));
    m_beatRailAction->setCheckable(true);
    m_beatRailAction->setChecked(true);
    connect(m_beatRailAction, &QAction::triggered, this, &MainWindow::toggleBeatRail);
    connect(menu->addAction(tr("Beat Rail Settings...")), &QAction::triggered, this,
            &MainWindow::showBeatRailSettings);
    menu->addSeparator();

    m_autoScrollAction = menu->addAction(tr("Autoscroll to Top on New Page"));
    m_autoScrollAction->setCheckable(true);
    // Set before connecting, so reading the setting does not at once call the slot that handles a
    // change to it.
    m_autoScrollAction->setChecked(m_settings.autoScrollToTopOnNewPage());
    connect(m_autoScrollAction, &QAction::toggled, this, &MainWindow::setAutoScrollToTopOnNewPage);
    menu->addSeparator();

    QMenu *helperMenu = menu->addMenu(tr("Helper Buttons"));
    m_helperButtonsGroup = new QActionGroup(this);
    // Ticking one location clears the other. Choosing the location that is already ticked still
    // emits triggered, so both move slots must cope with being called for the current place.
    // Neither entry is ticked here.
    m_helperButtonsGroup->setExclusive(true);
    m_mainToolbarAction = helperMenu->addAction(tr("Main Toolbar"));
    m_mainToolbarAction->setCheckable(true);
    m_helperButtonsGroup->addAction(m_mainToolbarAction);
    connect(m_mainToolbarAction, &QAction::triggered, this, &MainWindow::moveHelperButtonsToToolbar);
    m_rulerLocationAction = helperMenu->addAction(tr("Ruler"));
    m_rulerLocationAction->setCheckable(true);
    m_helperButtonsGroup->addAction(m_rulerLocationAction);
    connect(m_rulerLocationAction, &QAction::triggered, this, &MainWindow::moveHelperButtonsToRuler);

    m_rulerAction = menu->addAction(tr("Ruler | Separator"));
    m_rulerAction->setCheckable(true);
    m_rulerAction->setChecked(true);
    connect(m_rulerAction, &QAction::triggered, this, &MainWindow::toggleRulerVisible);
    // The leading dash makes this look like a child of the ruler entry, but it is an independent
    // action: switching the ruler does not by itself change this tick.
    m_rulerTicksAction = menu->addAction(tr(" - Ruler Ticks"));
    m_rulerTicksAction->setCheckable(true);
    m_rulerTicksAction->setChecked(true);
    connect(m_rulerTicksAction, &QAction::toggled, this, &MainWindow::setRulerTicksVisible);
    m_lockNotesAction = menu->addAction(tr("Lock Notes at Top of Page"));
    m_lockNotesAction->setCheckable(true);
    m_lockNotesAction->setChecked(false);
    connect(m_lockNotesAction, &QAction::toggled, this, &MainWindow::setLockNotesAtTop);
    menu->addSeparator();
    // The View menu itself is handed over, so the place of this call, between two separators,
    // decides where the reports part appears.
    buildReportsMenu(menu);
    menu->addSeparator();

    m_tutorialPromptsAction = menu->addAction(tr("Tutorial Prompts"));
    m_tutorialPromptsAction->setCheckable(true);
    m_tutorialPromptsAction->setChecked(true);
    connect(m_tutorialPromptsAction, &QAction::toggled, this,
            &MainWindow::setTutorialPromptsVisible);
}

// Must run only once. connect does not drop duplicates by default, so after a second call one
// click on Bold would run toggleBold twice and the second flip would undo the first.
void MainWindow::connectWindowSignals()
{
    // This action is in no menu. Adding it to the window itself is what makes F4 work.
    auto *cycle = new QAction(this);
    cycle->setShortcut(QKeySequence(Qt::Key_F4));
    addAction(cycle);
    connect(cycle, &QAction::triggered, this, &MainWindow::cycleHelperPanels);

    // The pointer is read once, so the connections below stay with this editor object. The menu
    // lambdas, in contrast, ask editor() again each time.
    ScreenplayEditor *screenplayEditor = editor();
    connect(m_fontSizeButton, &QPushButton::clicked, this, &MainWindow::showFontSizeMenu);
    connect(m_boldButton, &QPushButton::clicked, this, &MainWindow::toggleBold);
    connect(m_italicButton, &QPushButton::clicked, this, &MainWindow::toggleItalic);
    connect(m_underlineButton, &QPushButton::clicked, this, &MainWindow::toggleUnderline);
    // editingFinished comes on Return and also when the field loses focus, so applyZoomField can
    // run although the text is unchanged.
    connect(m_zoomField, &QLineEdit::editingFinished, this, &MainWindow::applyZoomField);
    connect(m_viewport, &ScreenplayViewport::viewportGeometryChanged, this,
            &MainWindow::handleViewportGeometryChanged);
    connect(m_shortcutsButton, &QPushButton::clicked, this, &MainWindow::showPanelsMenu);
    // The click goes to the action and not straight to toggleAltRail. trigger() flips the tick
    // first and then emits triggered, which keeps the menu in step with the button.
    connect(m_altRailButton, &QPushButton::clicked, m_altRailAction, &QAction::trigger);
    connect(m_beatRailButton, &QPushButton::clicked, m_beatRailAction, &QAction::trigger);
    connect(m_viewport, &ScreenplayViewport::createBeatRequested, this, &MainWindow::createBeat);
    connect(m_documentTopButton, &QPushButton::clicked, this, &MainWindow::goToDocumentStart);
    connect(m_documentBottomButton, &QPushButton::clicked, this, &MainWindow::goToDocumentEnd);
    connect(m_characterButton, &QPushButton::clicked, this, &MainWindow::showCharacterJumpMenu);
    connect(m_locationButton, &QPushButton::clicked, this, &MainWindow::showLocationJumpMenu);
    connect(m_reportsButton, &QPushButton::clicked, this, &MainWindow::showReportsMenu);
    connect(screenplayEditor, &ScreenplayEditor::projectLoaded, this,
            &MainWindow::handleProjectLoaded);
    connect(screenplayEditor, &ScreenplayEditor::editorChanged, this,
            &MainWindow::updateEditingControls);
    // valueChanged also fires when code moves the slider, so a method that sets the slider reaches
    // applyZoomSlider too unless it blocks the signal.
    connect(m_zoomSlider, &QSlider::valueChanged, this, &MainWindow::applyZoomSlider);
    connect(m_viewport, &ScreenplayViewport::zoomWheelRequested, this, &MainWindow::applyWheelZoom);
    // The editor's state drives the buttons here, for example when the cursor moves into bold
    // text. setChecked does not emit clicked, so this cannot loop back into toggleBold.
    connect(screenplayEditor, &ScreenplayEditor::boldStateChanged, m_boldButton,
            &QPushButton::setChecked);
    connect(screenplayEditor, &ScreenplayEditor::italicStateChanged, m_italicButton,
            &QPushButton::setChecked);
    connect(screenplayEditor, &ScreenplayEditor::underlineStateChanged, m_underlineButton,
            &QPushButton::setChecked);
    connect(m_keyboardHelper, &KeyboardHelper::geometryChanged, this,
            &MainWindow::storeKeyboardHelperGeometry);

    // The context travels from the editor to the palette, and the palette's requests below travel
    // the other way. Neither needs to call the other directly for this.
    connect(screenplayEditor, &ScreenplayEditor::shortcutContextChanged, m_shortcutPalette,
            &ShortcutPalette::setShortcutContext);
    connect(m_shortcutPalette, &ShortcutPalette::locationColumnCountChanged, this,
            &MainWindow::storeLocationColumnCount);
    connect(m_shortcutPalette, &ShortcutPalette::geometryChanged, this,
            &MainWindow::storePaletteGeometry);
    // Requests that change the script go straight to the editor, with the signal's arguments
    // passed on unchanged. Signal and slot must therefore keep compatible parameters.
    connect(m_shortcutPalette, &ShortcutPalette::insertActionRequested, screenplayEditor,
            &ScreenplayEditor::insertActionBlock);
    connect(m_shortcutPalette, &ShortcutPalette::insertCharacterRequested, screenplayEditor,
            &ScreenplayEditor::insertCharacterBlock);
    connect(m_shortcutPalette, &ShortcutPalette::replaceCharacterRequested, screenplayEditor,
            &ScreenplayEditor::replaceCharacter);
    connect(m_shortcutPalette, &ShortcutPalette::replaceCharacterSuffixRequested, screenplayEditor,
            &ScreenplayEditor::replaceCharacterSuffix);
    connect(m_shortcutPalette, &ShortcutPalette::removeCharacterSuffixRequested, screenplayEditor,
            &ScreenplayEditor::removeCharacterSuffix);
    connect(m_shortcutPalette, &ShortcutPalette::insertParentheticalRequested, screenplayEditor,
            &ScreenplayEditor::insertParentheticalBlock);
    // This request needs a dialog first, so it goes to the page view and not to the editor.
    connect(m_shortcutPalette, &ShortcutPalette::sceneSlugRequested, m_viewport,
            &ScreenplayViewport::showSceneSlugDialog);
    connect(m_shortcutPalette, &ShortcutPalette::commitSceneHeadingRequested, screenplayEditor,
            &ScreenplayEditor::commitSceneHeading);
    // The editor only announces that a popup is due and the page view shows it. The next two
    // connections follow the same split.
    connect(screenplayEditor, &ScreenplayEditor::transitionPopupRequested, m_viewport,
            &ScreenplayViewport::showTransitionPopup);
    connect(screenplayEditor, &ScreenplayEditor::emptyBlockPopupRequested, m_viewport,
            &ScreenplayViewport::showEmptyBlockPopup);
    connect(screenplayEditor, &ScreenplayEditor::characterSuffixPopupRequested, m_viewport,
            &ScreenplayViewport::showCharacterSuffixPopup);
    // A custom transition has to be typed in and so opens a dialog in the page view, while a ready
    // replacement goes directly to the editor.
    connect(m_shortcutPalette, &ShortcutPalette::transitionCustomRequested, m_viewport,
            &ScreenplayViewport::showTransitionDialog);
    connect(m_shortcutPalette, &ShortcutPalette::replaceTransitionRequested, screenplayEditor,
            &ScreenplayEditor::replaceTransition);
    // A second slot on editorChanged. Direct connections run in the order they were made, so
    // updateEditingControls has finished before the title header is refreshed.
    connect(screenplayEditor, &ScreenplayEditor::editorChanged, this,
            &MainWindow::refreshTitleHeader);
    connect(screenplayEditor, &ScreenplayEditor::characterManagementRequested, this,
            &MainWindow::openCharacterManagementMenu);
    // The confirmation hangs on the editor's signal and not on the Save command, so other save
    // routes that emit projectSaved show it too.
    connect(screenplayEditor, &ScreenplayEditor::projectSaved, m_viewport,
            &ScreenplayViewport::showSaveConfirmation);
}
