// The beat board in the main window: the switch between the script and the
// board (each keeps its own scroll position), the board's strip with the
// MODE menu, the card size and column buttons, and auto sort.
#include "app/mainwindow.h"

#include "app/mainwindowstylesheets.h"
#include "app/trianglebutton.h"
#include "beats/beatboard.h"
#include "model/screenplayeditor.h"
#include "view/keyboardhelper.h"
#include "view/screenplayviewport.h"
#include "view/shortcutpalette.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Kept as paths rather than icons, because the builders load each image once and
// applyBeatBoardStripTheme loads it again, tinted when the dark theme is on.
const QString kBeatBoardIcon = QStringLiteral(":/images/beatboard.svg");
const QString kAutoSortIcon = QStringLiteral(":/images/beat_order.svg");
const QString kConnectionsIcon = QStringLiteral(":/images/beat_connections.svg");

// The parent owns the button; the caller still has to add it to a layout. modeButton picks the
// style variant, and only the MODE button passes true.
QPushButton *makeStripButton(QWidget *parent, const QString &name, bool modeButton)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setStyleSheet(MainWindowStyleSheets::beatBoardStripButton(modeButton));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// direction goes unchanged to TriangleButton. The strip passes 2 and 3 for smaller and larger
// cards, 1 and 0 for fewer and more columns.
TriangleButton *makeArrowButton(QWidget *parent, const QString &name, int direction)
{
    auto *button = new TriangleButton(direction, parent);
    button->setObjectName(name);
    button->setStyleSheet(MainWindowStyleSheets::beatBoardStripButton(false));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Needs the toolbar strip and its layout. The click is wired later, in connectBeatBoard;
// showBeatBoardView and showScriptView press this same button from code.
void MainWindow::buildBeatBoardSwitch()
{
    m_beatBoardButton = new QPushButton(m_toolbarStrip);
    m_beatBoardButton->setObjectName(QStringLiteral("beatBoardButton"));
    m_beatBoardButton->setIcon(QIcon(kBeatBoardIcon));
    m_beatBoardButton->setIconSize(QSize(24, 26));
    m_beatBoardButton->setFixedSize(34, 34);
    m_beatBoardButton->setToolTip(tr("Open Beat Board"));
    m_beatBoardButton->setStyleSheet(MainWindowStyleSheets::toolbarButton());
    m_beatBoardButton->setCursor(Qt::PointingHandCursor);
    m_toolbarLayout->addWidget(m_beatBoardButton);
}

// Has to run before buildBeatBoard, which hands the card width and column count read here to the
// board. The menu actions are connected here, while the buttons wait for connectBeatBoard. The
// menu handlers use m_beatBoard without a check, so no action may be toggled before the board
// exists.
void MainWindow::buildBeatBoardStrip()
{
    m_beatBoardToolbar = new QWidget(m_centralWidget);
    m_beatBoardToolbar->setObjectName(QStringLiteral("beatBoardStrip"));
    m_beatBoardToolbar->setFixedHeight(24);
    m_beatBoardToolbar->setStyleSheet(MainWindowStyleSheets::rulerStrip());
    auto *layout = new QHBoxLayout(m_beatBoardToolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignCenter);

    m_autoSortButton = makeStripButton(m_beatBoardToolbar, QStringLiteral("autoSortButton"), false);
    m_autoSortButton->setIcon(QIcon(kAutoSortIcon));
    m_autoSortButton->setIconSize(QSize(16, 16));
    m_autoSortButton->setToolTip(tr("Order Beat Board to Match Beat Rail"));
    m_beatBoardModeButton =
        makeStripButton(m_beatBoardToolbar, QStringLiteral("beatBoardModeButton"), true);
    m_beatBoardModeButton->setText(QStringLiteral("MODE"));
    m_beatBoardModeButton->setToolTip(tr("Beat Board Display Mode"));
    m_connectionsButton =
        makeStripButton(m_beatBoardToolbar, QStringLiteral("connectionsButton"), false);
    m_connectionsButton->setIcon(QIcon(kConnectionsIcon));
    m_connectionsButton->setIconSize(QSize(16, 16));
    // Starts unchecked, as no setting stores it. The click handler reads the checked state from
    // the button itself.
    m_connectionsButton->setCheckable(true);
    m_connectionsButton->setToolTip(tr("Show All Beat Connections"));
    m_smallerCardsButton = makeArrowButton(m_beatBoardToolbar, QStringLiteral("smallerCardsButton"), 2);
    m_largerCardsButton = makeArrowButton(m_beatBoardToolbar, QStringLiteral("largerCardsButton"), 3);
    m_fewerColumnsButton = makeArrowButton(m_beatBoardToolbar, QStringLiteral("fewerColumnsButton"), 1);
    // The text is a placeholder until the stored column count replaces it at the end of this
    // method.
    m_columnsLabel = new QLabel(QStringLiteral("9"), m_beatBoardToolbar);
    m_columnsLabel->setObjectName(QStringLiteral("columnsLabel"));
    m_columnsLabel->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the arrows on both sides in place when the count goes from one digit to
    // two, as from 9 to 10.
    m_columnsLabel->setFixedWidth(18);
    m_moreColumnsButton = makeArrowButton(m_beatBoardToolbar, QStringLiteral("moreColumnsButton"), 0);

    layout->addWidget(m_autoSortButton);
    layout->addWidget(m_beatBoardModeButton);
    layout->addWidget(m_connectionsButton);
    // The wider gaps split the row into three groups: board commands, card size and columns.
    layout->addSpacing(18);
    layout->addWidget(m_smallerCardsButton);
    layout->addWidget(m_largerCardsButton);
    layout->addSpacing(8);
    layout->addWidget(m_fewerColumnsButton);
    layout->addWidget(m_columnsLabel);
    layout->addWidget(m_moreColumnsButton);

    // The stored states are set before the handlers are connected, so none
    // of them runs during construction.
    m_beatBoardModeMenu = new QMenu(m_beatBoardModeButton);
    QAction *actColors = m_beatBoardModeMenu->addAction(tr("Act Colors"));
    actColors->setCheckable(true);
    actColors->setChecked(m_settings.beatBoardShowActColors());
    connect(actColors, &QAction::toggled, this, &MainWindow::setBeatBoardActColors);
    QAction *separate = m_beatBoardModeMenu->addAction(tr("Separate Beats by Act"));
    separate->setCheckable(true);
    separate->setChecked(m_settings.beatBoardSeparateBeatsByAct());
    connect(separate, &QAction::toggled, this, &MainWindow::setBeatBoardSeparateByAct);
    m_beatBoardModeMenu->addSeparator();
    // Unlike the two options above, this one has no stored state: it starts unchecked, and its
    // handler saves nothing.
    QAction *timeline = m_beatBoardModeMenu->addAction(tr("Visual Timeline Mode"));
    timeline->setCheckable(true);
    connect(timeline, &QAction::toggled, this, &MainWindow::setBeatBoardTimelineMode);

    // The strip shares a stack with the ruler, so just one of them takes up the room above the
    // view; toggleBeatBoard picks which.
    m_rulerStack->addWidget(m_beatBoardToolbar);
    // From here on these members mirror the settings. The step functions change the member first,
    // then pass it to the board and the settings.
    m_beatBoardColumns = m_settings.beatBoardColumns();
    m_cardWidth = m_settings.beatBoardCardWidth();
    m_columnsLabel->setText(QString::number(m_beatBoardColumns));
}

// The board gets pointers to the document's list of beats and to the viewport's rail, so both must
// stay at their address while the board uses them. autoSortBeatBoard therefore writes into the
// existing list instead of putting another in its place. Card width and columns come from members
// filled by buildBeatBoardStrip.
void MainWindow::buildBeatBoard()
{
    m_beatBoard = new BeatBoard(m_centralWidget);
    m_beatBoard->setObjectName(QStringLiteral("beatBoard"));
    m_beatBoard->setBeats(m_document.beats());
    m_beatBoard->setBeatRail(&m_viewport->beatRail());
    m_beatBoard->setCardWidth(m_cardWidth);
    m_beatBoard->setBeatsPerRow(m_beatBoardColumns);
    m_beatBoard->setShowActColors(m_settings.beatBoardShowActColors());
    m_beatBoard->setSeparateBeatsByAct(m_settings.beatBoardSeparateBeatsByAct());
    m_viewport->setBeatBoardView(m_beatBoard);
}

// Runs after the switch, the strip and the board are built, since each connection needs both its
// objects.
void MainWindow::connectBeatBoard()
{
    connect(m_beatBoardModeButton, &QPushButton::clicked, this, &MainWindow::showBeatBoardModeMenu);
    connect(m_autoSortButton, &QPushButton::clicked, this, &MainWindow::autoSortBeatBoard);
    connect(m_connectionsButton, &QPushButton::clicked, this, &MainWindow::setShowAllBeatConnections);
    connect(m_smallerCardsButton, &QPushButton::clicked, this, &MainWindow::shrinkBeatBoardCards);
    connect(m_largerCardsButton, &QPushButton::clicked, this, &MainWindow::enlargeBeatBoardCards);
    connect(m_fewerColumnsButton, &QPushButton::clicked, this,
            &MainWindow::decreaseBeatBoardColumns);
    connect(m_moreColumnsButton, &QPushButton::clicked, this, &MainWindow::increaseBeatBoardColumns);
    connect(m_beatBoardButton, &QPushButton::clicked, this, &MainWindow::toggleBeatBoard);
    // Scrolling and height travel in opposite directions: the viewport tells the board where it is
    // scrolled to, and the board tells the viewport how tall its content is.
    connect(m_viewport, &ScreenplayViewport::scrollYChanged, m_beatBoard, &BeatBoard::setScrollY);
    connect(m_beatBoard, &BeatBoard::contentHeightChanged, m_viewport,
            &ScreenplayViewport::setBeatBoardContentHeight);
    connect(m_beatBoard, &BeatBoard::createBeatRequested, this, &MainWindow::createBeat);
    connect(m_beatBoard, &BeatBoard::projectChanged, this,
            [this] { editor()->markProjectChanged(); });

    // New and Open replace the beats while the board may be shown: it shows
    // the new ones, with their height.
    const auto refreshShownBoard = [this] {
        // A hidden board is left alone; toggleBeatBoard asks it for its content height when it is
        // next shown.
        if (m_viewStack->currentWidget() == m_beatBoard)
            m_beatBoard->refreshContent();
    };
    connect(editor(), &ScreenplayEditor::projectLoaded, this, refreshShownBoard);
    connect(editor(), &ScreenplayEditor::editorChanged, this, refreshShownBoard);
}

// The range is always set before the value, so a stored position past the
// new range ends at its end; the board's first visit starts at the top.
void MainWindow::toggleBeatBoard()
{
    // Both views share one scroll bar, so the outgoing position is saved before anything else. A
    // scroll bar pulls its value into each new range: with the script at 5000 and a board range
    // ending at 800, the value would drop to 800 and the script's place would be lost.
    if (m_viewStack->currentWidget() == m_viewport) {
        m_scriptScrollPosition = m_scrollBar->value();
        m_viewStack->setCurrentWidget(m_beatBoard);
        m_rulerStack->setCurrentWidget(m_beatBoardToolbar);
        // Only the widgets are hidden. Their actions keep their checked state, from which the way
        // back decides what to show again.
        m_shortcutPalette->hide();
        m_keyboardHelper->hide();
        // The stack may be hidden because the ruler is switched off, but the board's strip lives
        // in it and has to be seen.
        m_rulerStack->show();
        // The strip may have just taken its room: the board gets its final
        // height before the range is measured against it.
        m_centralLayout->activate();
        m_viewport->setUsingBeatBoard(true);
        m_viewport->setBeatBoardContentHeight(m_beatBoard->contentHeight());
        m_scrollBar->setValue(int(m_boardScrollPosition));
        return;
    }
    // The way back mirrors the way in: save the board's position, swap the pages, set the script's
    // range, and only then restore the script's value.
    m_boardScrollPosition = m_scrollBar->value();
    m_viewStack->setCurrentWidget(m_viewport);
    m_rulerStack->setCurrentWidget(m_rulerStrip);
    m_viewport->setUsingBeatBoard(false);
    m_viewport->updateVerticalScrollRange(-1);
    m_scrollBar->setValue(int(m_scriptScrollPosition));
    // A palette the locked script does not allow stays away.
    m_shortcutPalette->setVisible(m_smartPaletteAction->isChecked() &&
                                  m_smartPaletteAction->isEnabled());
    m_keyboardHelper->setVisible(m_keyboardHelperAction->isChecked());
    // Undoes the forced show() from the way in: with the ruler switched off, the whole stack
    // disappears again.
    m_rulerStack->setVisible(m_rulerAction->isChecked());
    m_viewport->setFocus(Qt::OtherFocusReason);
}

// Does nothing when the board is already shown, so repeated calls are harmless. Pressing the
// button keeps one path for user and code; click() has no effect on a disabled button, so
// disabling it blocks this call too.
void MainWindow::showBeatBoardView()
{
    if (m_viewStack->currentWidget() == m_viewport)
        m_beatBoardButton->click();
}

void MainWindow::showScriptView()
{
    if (m_viewStack->currentWidget() == m_beatBoard)
        m_beatBoardButton->click();
}

// popup() returns at once instead of waiting for a choice; the toggled handlers of the actions do
// the work. The point (0, height) is the button's lower left corner, so the menu opens below it.
void MainWindow::showBeatBoardModeMenu()
{
    m_beatBoardModeMenu->popup(
        m_beatBoardModeButton->mapToGlobal(QPoint(0, m_beatBoardModeButton->height())));
}

// Takes effect on the board at once and is saved at once; buildBeatBoardStrip and buildBeatBoard
// read the setting back when the next window is built.
void MainWindow::setBeatBoardActColors(bool checked)
{
    m_beatBoard->setShowActColors(checked);
    m_settings.setBeatBoardShowActColors(checked);
}

void MainWindow::setBeatBoardSeparateByAct(bool checked)
{
    m_beatBoard->setSeparateBeatsByAct(checked);
    m_settings.setBeatBoardSeparateBeatsByAct(checked);
}

// The mode also changes what the card size buttons do, see stepBeatBoardCards.
void MainWindow::setBeatBoardTimelineMode(bool checked)
{
    m_beatBoard->setBeatBoardMode(checked ? BeatBoardMode::VisualTimeline : BeatBoardMode::Cards);
}

// A checkable button flips its state before it emits clicked, so isChecked() already gives the new
// state.
void MainWindow::setShowAllBeatConnections()
{
    m_beatBoard->setShowAllSetupConnections(m_connectionsButton->isChecked());
}

void MainWindow::shrinkBeatBoardCards()
{
    stepBeatBoardCards(-1.0);
}

void MainWindow::enlargeBeatBoardCards()
{
    stepBeatBoardCards(1.0);
}

// In the timeline the card buttons change its scale instead.
void MainWindow::stepBeatBoardCards(double step)
{
    // The step scales the change here, so one press moves the scale by 0.075, for example from 0.5
    // to 0.575. The card width and its setting stay untouched, and the cards return at their old
    // size.
    if (m_beatBoard->mode() == BeatBoardMode::VisualTimeline) {
        m_beatBoard->setPixelsPerSecond(m_beatBoard->pixelsPerSecond() + 0.075 * step);
        return;
    }
    // For cards only the sign of step counts: a press moves the width by 10 between 80 and 320.
    // From 85 a smaller card gets 80, and at 80 it stays there.
    m_cardWidth = step < 0.0 ? std::max(80.0, m_cardWidth - 10.0) : std::min(320.0, m_cardWidth + 10.0);
    m_beatBoard->setCardWidth(m_cardWidth);
    m_settings.setBeatBoardCardWidth(m_cardWidth);
}

void MainWindow::decreaseBeatBoardColumns()
{
    stepBeatBoardColumns(-1);
}

void MainWindow::increaseBeatBoardColumns()
{
    stepBeatBoardColumns(1);
}

// Only the sign of step counts. The count stops at 1 and at 20: at 20 another press for more gives
// min(20, 21), which is 20 again. Label, board and setting are then written together, so they
// agree even when nothing changed.
void MainWindow::stepBeatBoardColumns(int step)
{
    m_beatBoardColumns =
        step < 0 ? std::max(1, m_beatBoardColumns - 1) : std::min(20, m_beatBoardColumns + 1);
    m_columnsLabel->setText(QString::number(m_beatBoardColumns));
    m_beatBoard->setBeatsPerRow(m_beatBoardColumns);
    m_settings.setBeatBoardColumns(m_beatBoardColumns);
}

// The board follows the rail: assigned beats by their top, the others after
// them in their own order. Beats keep their contents, places and links.
void MainWindow::autoSortBeatBoard()
{
    // No is the default button, so a hasty Enter changes nothing. Any answer but Yes leaves before
    // the list is touched.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Auto Sort Beat Board"),
        tr("This will rearrange the Beat Board to match the order of the Beat Rail.\n\n"
           "Assigned beats will be sorted to match the Beat Rail.\n"
           "Unassigned beats will remain after them in their current order.\n\nContinue?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // This is the document's own list, the one the board was given in buildBeatBoard. The new
    // order is built in copies and written back in one assignment.
    QList<BeatData> *beats = m_document.beats();
    QList<BeatData> assigned;
    QList<BeatData> unassigned;
    for (const BeatData &beat : std::as_const(*beats))
        (beat.assigned ? assigned : unassigned).append(beat);
    // Beats with equal tops keep their board order.
    std::stable_sort(assigned.begin(), assigned.end(), [](const BeatData &a, const BeatData &b) {
        // With B at 500, C at 200 and D at 500 assigned and A unassigned, the board order A, B, C,
        // D becomes C, B, D, A. The top of -1 that createBeat gives a beat off the rail is never
        // compared, as such beats go to the other list.
        return a.manualTopY < b.manualTopY;
    });
    const QList<BeatData> sorted = assigned + unassigned;
    // Compared before the list is overwritten, while the old order is still there. Each beat went
    // into exactly one of the two lists, so both orders have the same length and the index fits
    // both. A sort that moves nothing does not mark the project as changed.
    bool reordered = false;
    for (int i = 0; i < sorted.size(); ++i)
        reordered = reordered || sorted.at(i).id != beats->at(i).id;
    *beats = sorted;
    // Gap slots and act sections follow the new order, and with them the
    // board's height.
    m_beatBoard->refreshContent();
    if (reordered)
        editor()->markProjectChanged();
}

// Runs after the strip, the switch and the board are built, and sets again each style the builders
// gave in its light or default form. It can be called for either theme, as nothing depends on the
// one before.
void MainWindow::applyBeatBoardStripTheme()
{
    const bool dark = m_darkMode;
    m_beatBoardToolbar->setStyleSheet(MainWindowStyleSheets::rulerStrip(dark));
    m_beatBoardButton->setStyleSheet(MainWindowStyleSheets::toolbarButton(dark));
    // The light theme loads the plain image again, so no tint is left over from the dark one.
    const auto themedIcon = [dark](const QString &path, const QSize &size) {
        return dark ? darkTintedIcon(QIcon(path), size) : QIcon(path);
    };
    m_beatBoardButton->setIcon(themedIcon(kBeatBoardIcon, QSize(24, 24)));
    // The strip's two icons would be grey on grey in the dark.
    m_autoSortButton->setIcon(themedIcon(kAutoSortIcon, QSize(16, 16)));
    m_connectionsButton->setIcon(themedIcon(kConnectionsIcon, QSize(16, 16)));
    // A new button in the strip has to be added here too, or it keeps the style it was built with.
    // The MODE button is left out because it needs the other variant.
    const QList<QPushButton *> smallButtons = {m_autoSortButton,     m_connectionsButton,
                                               m_smallerCardsButton, m_largerCardsButton,
                                               m_fewerColumnsButton, m_moreColumnsButton};
    for (QPushButton *button : smallButtons)
        button->setStyleSheet(MainWindowStyleSheets::beatBoardStripButtonSwitched(false, dark));
    m_beatBoardModeButton->setStyleSheet(
        MainWindowStyleSheets::beatBoardStripButtonSwitched(true, dark));
    m_columnsLabel->setStyleSheet(MainWindowStyleSheets::columnsLabel(dark));
    // The scroll bars would stay white beside the dark board.
    m_scrollBar->setStyleSheet(MainWindowStyleSheets::viewScrollBar(dark));
    m_beatBoard->horizontalScrollBar()->setStyleSheet(MainWindowStyleSheets::boardScrollBar(dark));
}
