// The View toggles, the two floating helper panels, the helper buttons, the
// zoom controls and the project state shown in the toolbar. Every toggle is
// applied and stored in the same handler.
#include "app/mainwindow.h"

#include "model/mnemonictext.h"
#include "model/screenplayeditor.h"
#include "view/horizontalruler.h"
#include "view/keyboardhelper.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

// Applies the user's view choices to the viewport, ruler and floating panels and keeps them in the
// settings. The checkable actions hold the state of the panels and rails; F4 and the panels menu
// trigger those actions instead of touching the panels, so the check marks stay true. For zoom the
// slider leads: the field and the wheel only set its value, and applyZoomSlider carries a
// percentage to the viewport, settings, field and ruler. Whatever moves the page sideways has to
// be followed by positionHelperButtonsOnRuler while the helper buttons are on the ruler.
void MainWindow::toggleShortcutPalette()
{
    const bool checked = m_smartPaletteAction->isChecked();
    m_settings.setShortcutPanelVisible(checked);
    m_shortcutPalette->setVisible(checked);
}

void MainWindow::setKeyboardHelperVisible(bool visible)
{
    if (visible) {
        // Showing alone keeps the old stacking order, so raise brings the panel in front of
        // siblings that overlap it.
        m_keyboardHelper->show();
        m_keyboardHelper->raise();
    } else {
        m_keyboardHelper->hide();
    }
    m_settings.setKeyboardHelperVisible(visible);
}

void MainWindow::toggleAltRail()
{
    const bool checked = m_altRailAction->isChecked();
    m_settings.setAltRailVisible(checked);
    m_viewport->setAltRailVisible(checked);
}

void MainWindow::toggleBeatRail()
{
    const bool checked = m_beatRailAction->isChecked();
    m_settings.setBeatRailVisible(checked);
    m_viewport->setBeatRailVisible(checked);
}

void MainWindow::setAutoScrollToTopOnNewPage(bool enabled)
{
    m_settings.setAutoScrollToTopOnNewPage(enabled);
    m_viewport->setAutoScrollToTopOnNewPage(enabled);
}

void MainWindow::moveHelperButtonsToToolbar()
{
    applyHelperButtonsLocation(true);
    m_settings.setHelperButtonsLocation(0);
}

// The new parent comes first, because positionHelperButtonsOnRuler returns at once while the
// buttons still sit on the toolbar. The stored 1 is read back by buildHelperButtons as not 0, the
// ruler.
void MainWindow::moveHelperButtonsToRuler()
{
    applyHelperButtonsLocation(false);
    if (helperButtonsOnRuler())
        positionHelperButtonsOnRuler();
    m_settings.setHelperButtonsLocation(1);
}

void MainWindow::toggleRulerVisible()
{
    const bool checked = m_rulerAction->isChecked();
    m_settings.setRulerVisible(checked);
    m_rulerStack->setVisible(checked);
    // Hiding or showing the ruler changes the height left for the viewport. Activating the layout
    // applies that now, so the scroll range below is worked out from the new size and not the old
    // one.
    m_centralLayout->activate();
    m_viewport->updateVerticalScrollRange(-1);
}

void MainWindow::setRulerTicksVisible(bool visible)
{
    m_ruler->setTicsVisible(visible);
    m_settings.setRulerTicsVisible(visible);
}

void MainWindow::setLockNotesAtTop(bool lock)
{
    m_viewport->setLockNotesAtTop(lock);
    m_settings.setLockNotesAtTop(lock);
}

void MainWindow::setTutorialPromptsVisible(bool visible)
{
    m_shortcutPalette->setTutorialPromptsEnabled(visible);
    m_settings.setTutorialPromptsVisible(visible);
}

// F4 walks through: nothing, the palette, the keyboard helper, nothing.
void MainWindow::cycleHelperPanels()
{
    const bool palette = m_smartPaletteAction->isChecked();
    const bool helper = m_keyboardHelperAction->isChecked();
    if (!palette && !helper) {
        m_smartPaletteAction->trigger();
    } else if (palette && !helper) {
        // trigger flips a checkable action and runs its handler, so this closes the palette and
        // the next line opens the helper.
        m_smartPaletteAction->trigger();
        m_keyboardHelperAction->trigger();
    } else {
        // The helper is on here, alone or beside the palette. With both on only the helper closes,
        // and the next F4 goes on from the palette alone.
        m_keyboardHelperAction->trigger();
    }
}

void MainWindow::storePaletteGeometry(const QRect &geometry)
{
    m_settings.setShortcutPaletteGeometry(geometry);
}

void MainWindow::storeLocationColumnCount(int columns)
{
    m_settings.setShortcutPaletteLocationColumns(columns);
}

void MainWindow::storeKeyboardHelperGeometry(const QRect &geometry)
{
    m_settings.setKeyboardHelperGeometry(geometry);
}

void MainWindow::openCharacterManagementMenu(const QString &name)
{
    m_shortcutPalette->showCharacterManagementMenu(name, QCursor::pos());
}

void MainWindow::handleViewportGeometryChanged()
{
    m_ruler->update(); // the page may have moved sideways
    if (helperButtonsOnRuler())
        positionHelperButtonsOnRuler();
}

// Sets the two groups 30 pixels clear of the page's edges, the left one from the page outwards.
// With the page at 200 and 600 wide, the left buttons go to x 148, 124, 100 and 76, the right ones
// to 830, 854, 878 and 902. The step of 24 leaves 2 pixels between buttons 22 wide.
void MainWindow::positionHelperButtonsOnRuler()
{
    // On the toolbar the layout owns the positions, and a move would pull the buttons out of
    // place.
    if (!helperButtonsOnRuler())
        return;
    const double left = m_viewport->rulerPageLeft();
    const double width = m_viewport->rulerPageWidth();
    int x = int(left) - 52;
    for (QPushButton *button :
         {m_altRailButton, m_shortcutsButton, m_documentBottomButton, m_documentTopButton}) {
        button->move(x, 1);
        x -= 24;
    }
    x = int(left + width) + 30;
    for (QPushButton *button : {m_beatRailButton, m_characterButton, m_locationButton, m_reportsButton}) {
        button->move(x, 1);
        x += 24;
    }
}

// Takes the zoom in percent; dividing by 100.0 keeps the fraction, so 125 becomes 1.25. The
// viewport gets the zoom first because the ruler and the helper buttons follow the page's new
// edges.
void MainWindow::applyZoomSlider(int value)
{
    m_viewport->setZoomAnchoredToCursor(value / 100.0);
    m_settings.setScreenplayZoom(value / 100.0);
    m_zoomField->setText(QStringLiteral("%1%").arg(value));
    m_viewport->update();
    m_ruler->update();
    if (helperButtonsOnRuler())
        positionHelperButtonsOnRuler();
}

// Accepts the number with or without its percent sign: "150 %" gives 150. Text that is no number
// falls back to the current zoom, and the result is held to 80 to 200, so 250 becomes 200.
void MainWindow::applyZoomField()
{
    QString text = m_zoomField->text();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        value = int(100.0 * m_viewport->zoom());
    value = std::clamp(value, 80, 200);
    m_zoomSlider->setValue(value);
    // The slider reports no change when the value is the one it already has, so the text is
    // rewritten here; typing "100" at 100 still ends as "100%".
    m_zoomField->setText(QStringLiteral("%1%").arg(value));
    // Enter hands the keys back to the page; leaving the field by a click
    // elsewhere keeps that click's focus.
    if (m_zoomField->hasFocus())
        focusPageView();
}

// A step is one percentage point. The slider holds the sum to its own range: 198 plus 5 stops at
// 200.
void MainWindow::applyWheelZoom(int steps)
{
    m_zoomSlider->setValue(m_zoomSlider->value() + steps);
}

void MainWindow::goToDocumentStart()
{
    // The cursor has to move first, as the viewport scrolls to wherever it stands.
    editor()->moveCursorToDocumentStart();
    m_viewport->scrollToCurrentCursor();
    focusPageView();
}

void MainWindow::goToDocumentEnd()
{
    editor()->moveCursorToDocumentEnd();
    m_viewport->scrollToCurrentCursor();
    focusPageView();
}

// The entries are copies that mirror the real actions. Choosing one checks only the copy, so the
// real action is triggered to do the work; a dismissed menu returns null and matches neither.
void MainWindow::showPanelsMenu()
{
    QMenu menu(this);
    QAction *palette = menu.addAction(tr("Show Smart Palette  (F4)"));
    palette->setCheckable(true);
    palette->setChecked(m_smartPaletteAction->isChecked());
    palette->setEnabled(m_smartPaletteAction->isEnabled());
    QAction *helper = menu.addAction(tr("Show Keyboard Helper"));
    helper->setCheckable(true);
    helper->setChecked(m_keyboardHelperAction->isChecked());
    QAction *chosen = menu.exec(m_shortcutsButton->mapToGlobal(m_shortcutsButton->rect().bottomLeft()));
    if (chosen == palette)
        m_smartPaletteAction->trigger();
    else if (chosen == helper)
        m_keyboardHelperAction->trigger();
}

void MainWindow::showCharacterJumpMenu()
{
    showNameMenu(m_characterButton, m_shortcutPalette->visibleCharacterNames(), true);
}

void MainWindow::showLocationJumpMenu()
{
    showNameMenu(m_locationButton, m_shortcutPalette->visibleLocationNames(), false);
}

// Asks for a name under the button, then opens the management menu for it at the button's other
// corner. An empty list opens nothing, and a dismissed menu ends it.
void MainWindow::showNameMenu(QPushButton *button, const QStringList &names, bool characters)
{
    if (names.isEmpty())
        return;
    QMenu menu(this);
    // The plain name travels as the action's data, so it need not be recovered from the menu text,
    // which may be written differently.
    for (const QString &name : names)
        menu.addAction(MnemonicText::asTyped(name))->setData(name);
    QAction *chosen = menu.exec(button->mapToGlobal(button->rect().bottomLeft()));
    if (!chosen)
        return;
    const QString name = chosen->data().toString();
    const QPoint point = button->mapToGlobal(button->rect().bottomRight());
    if (characters)
        m_shortcutPalette->showCharacterManagementMenu(name, point);
    else
        m_shortcutPalette->showLocationManagementMenu(name, point);
}

void MainWindow::focusPageView()
{
    m_viewport->setFocus(Qt::OtherFocusReason);
}

// ---- project state shown in the toolbar

void MainWindow::handleProjectLoaded()
{
    m_lockButton->setVisible(m_document.isScriptLocked());
    updateShortcutPaletteVisibility();
}

// An empty title gives the same "UNTITLED" that the header line is built with.
QString MainWindow::titleHeaderText() const
{
    const QString title = m_document.titlePage()->title();
    return title.isEmpty() ? QStringLiteral("UNTITLED") : title;
}

void MainWindow::refreshTitleHeader()
{
    m_revisionHeaderEdit->setText(titleHeaderText());
}
