// The strips of the main window: the menu strip, the formatting toolbar,
// the ruler strip and the eight helper buttons.
#include "app/mainwindow.h"

#include "app/mainwindowstylesheets.h"
#include "files/elidedlineedit.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Builds the strips above the page and moves the eight helper buttons between two of them. Each
// strip starts with its light style sheet; applyChromeTheme swaps the sheets later.
// buildToolbarStrip creates m_toolbarLayout, which the switch builders and
// applyHelperButtonsLocation then fill, so it has to run before them. buildHelperButtons comes
// after both the toolbar and the ruler strip, since the buttons are born on the ruler strip and
// may move to the toolbar at once. Their parent widget is the only record here of where they
// stand, and helperButtonsOnRuler reads it back.
QPushButton *makeToolbarButton(QWidget *parent, const QString &text, const QString &toolTip,
                               const QFont &font)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(toolTip);
    button->setCheckable(true);
    button->setFixedSize(34, 34);
    button->setFont(font);
    button->setStyleSheet(MainWindowStyleSheets::toolbarButton());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Makes one 22 pixel button as a bare child of the parent, in no layout. The caller has to place
// it, either through the toolbar layout or by moving it on the ruler strip.
QPushButton *makeHelperButton(QWidget *parent, const QString &name, const QString &iconPath,
                              int iconSize)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(22, 22);
    button->setStyleSheet(MainWindowStyleSheets::helperButton());
    button->setIcon(QIcon(iconPath));
    // The light theme reloads the icon from here after the dark one tinted it.
    button->setProperty("iconPath", iconPath);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// 46 pixels, or wider when the field's bold font needs more to show the
// widest zoom, "200%", whole (a clipped first digit reads "l00%").
int zoomFieldWidth(QLineEdit *field)
{
    const int designWidth = 46;
    // The style sheet can change the font, and it takes effect only once the widget is polished;
    // measuring earlier could use the wrong font.
    field->ensurePolished();
    const int needed =
        int(std::ceil(QFontMetricsF(field->font()).horizontalAdvance(QStringLiteral("200%")))) + 2;
    // Adds only what is lacking. If "200%" needs 40 pixels and the field has room for 36 at width
    // 46, the result is 50; with room for 40 or more it stays 46.
    return designWidth + std::max(0, needed - ElidedLineEdit::textRoom(field, designWidth));
}

} // namespace

void MainWindow::buildMenuStrip()
{
    m_menuStrip = new QWidget(m_centralWidget);
    m_menuStrip->setFixedHeight(32);
    m_menuStrip->setStyleSheet(MainWindowStyleSheets::menuStrip());
    auto *layout = new QVBoxLayout(m_menuStrip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(m_menuStrip);
    m_menuBar->setStyleSheet(MainWindowStyleSheets::menuBar());
    layout->addWidget(m_menuBar);

    // The menu bar is made first so that it exists when the menu builders run.
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildHelpMenu();
    buildProductionMenu();
}

// Fills the toolbar from left to right, and the order of the calls is the order on screen. The
// layout has two stretches, one before the previous-page arrow and one after the lock button; they
// share the spare width and so keep the header group between the left and right tools.
void MainWindow::buildToolbarStrip()
{
    m_toolbarStrip = new QWidget(m_centralWidget);
    m_toolbarStrip->setObjectName(QStringLiteral("toolbarStrip"));
    m_toolbarStrip->setFixedHeight(42);
    m_toolbarStrip->setStyleSheet(MainWindowStyleSheets::toolbarStrip());
    m_toolbarLayout = new QHBoxLayout(m_toolbarStrip);
    m_toolbarLayout->setContentsMargins(8, 4, 8, 4);
    m_toolbarLayout->setSpacing(6);

    // Bold, italic and underline each start from a copy of this 13 point font, so no button
    // inherits the style of another.
    QFont font = m_toolbarStrip->font();
    font.setPointSize(13);
    m_fontSizeButton = makeToolbarButton(m_toolbarStrip, QStringLiteral("F"), tr("Fonts"), font);
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    m_boldButton = makeToolbarButton(m_toolbarStrip, QStringLiteral("B"), tr("Bold"), bold);
    QFont italic = font;
    italic.setItalic(true);
    m_italicButton = makeToolbarButton(m_toolbarStrip, QStringLiteral("I"), tr("Italic"), italic);
    QFont underline = font;
    underline.setUnderline(true);
    m_underlineButton =
        makeToolbarButton(m_toolbarStrip, QStringLiteral("U"), tr("Underline"), underline);
    m_toolbarLayout->addWidget(m_fontSizeButton);
    m_toolbarLayout->addWidget(m_boldButton);
    m_toolbarLayout->addWidget(m_italicButton);
    m_toolbarLayout->addWidget(m_underlineButton);
    QToolButton *textColor =
        makeColorToolButton(QStringLiteral("A"), tr("Text Color"), textSwatches(), false);
    QToolButton *highlight =
        makeColorToolButton(QStringLiteral("H"), tr("Highlight Color"), highlightSwatches(), true);
    m_editingWidgets = {m_fontSizeButton, m_boldButton,  m_italicButton,
                        m_underlineButton, textColor,    highlight};
    m_toolbarLayout->addSpacing(8);
    m_toolbarLayout->addStretch();

    m_previousPageButton = new QPushButton(QStringLiteral("\u2190"), m_toolbarStrip);
    m_previousPageButton->setToolTip(tr("Previous Page"));
    m_previousPageButton->setFixedSize(24, 24);
    m_previousPageButton->setCursor(Qt::PointingHandCursor);
    // A hidden widget takes no room in the layout. Until the arrows or the lock are shown, the
    // header line stands alone between the two stretches.
    m_previousPageButton->hide();
    m_toolbarLayout->addWidget(m_previousPageButton);

    m_revisionHeaderEdit = new QLineEdit(QStringLiteral("UNTITLED"), m_toolbarStrip);
    m_revisionHeaderEdit->setObjectName(QStringLiteral("revisionHeaderEdit"));
    m_revisionHeaderEdit->setAlignment(Qt::AlignCenter);
    m_revisionHeaderEdit->setReadOnly(true);
    m_revisionHeaderEdit->setFixedWidth(420);
    m_revisionHeaderEdit->setFixedHeight(24);
    m_revisionHeaderEdit->setStyleSheet(MainWindowStyleSheets::headerLine());
    m_revisionHeaderEdit->setCursor(Qt::PointingHandCursor);
    // The line is read-only, so a click on it edits nothing; the filter lets the window see its
    // events first.
    m_revisionHeaderEdit->installEventFilter(this);
    m_toolbarLayout->addWidget(m_revisionHeaderEdit);

    m_nextPageButton = new QPushButton(QStringLiteral("\u2192"), m_toolbarStrip);
    m_nextPageButton->setToolTip(tr("Next Page"));
    m_nextPageButton->setFixedSize(24, 24);
    m_nextPageButton->setCursor(Qt::PointingHandCursor);
    m_nextPageButton->hide();
    m_toolbarLayout->addWidget(m_nextPageButton);

    m_lockButton = new QPushButton(m_toolbarStrip);
    m_lockButton->setToolTip(tr("Lock Revision"));
    m_lockButton->setFixedSize(24, 24);
    m_lockButton->setIcon(QIcon(QStringLiteral(":/images/lock.svg")));
    m_lockButton->setIconSize(QSize(17, 17));
    m_lockButton->setStyleSheet(QStringLiteral(
        "QPushButton {    border: none;    background: transparent;}"
        "QPushButton:hover {    background: rgba(0, 0, 0, 20);}"));
    m_lockButton->setCursor(Qt::PointingHandCursor);
    m_lockButton->hide();
    m_toolbarLayout->addWidget(m_lockButton);
    m_toolbarLayout->addStretch();
    // Both switches have to come after the second stretch and before the zoom controls to stand
    // there. applyHelperButtonsLocation later looks up the beat-board button to place the right
    // helper group in front of it.
    buildBeatBoardSwitch();
    buildThemeButton();

    m_zoomSlider = new QSlider(Qt::Horizontal, m_toolbarStrip);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    // The range goes before the value: a new slider runs from 0 to 99 and would cut 100 down to
    // 99.
    m_zoomSlider->setRange(80, 200);
    m_zoomSlider->setValue(100);
    m_zoomSlider->setFixedWidth(100);
    m_zoomSlider->setTickPosition(QSlider::NoTicks);
    m_zoomSlider->setStyleSheet(MainWindowStyleSheets::zoomSlider());
    m_toolbarLayout->addWidget(m_zoomSlider);

    m_zoomField = new QLineEdit(QStringLiteral("100%"), m_toolbarStrip);
    m_zoomField->setObjectName(QStringLiteral("zoomField"));
    // The limits match the slider's. The validator judges what is typed, not what setText writes,
    // so the program can still show a text with a percent sign such as "100%".
    m_zoomField->setValidator(new QIntValidator(80, 200, m_zoomField));
    m_zoomField->setAlignment(Qt::AlignCenter);
    QFont fieldFont = m_zoomField->font();
    fieldFont.setWeight(QFont::Bold);
    m_zoomField->setFont(fieldFont);
    m_zoomField->setStyleSheet(MainWindowStyleSheets::zoomField());
    // Measured only after the bold font and the style sheet are set, because both bear on the room
    // the text needs.
    m_zoomField->setFixedWidth(zoomFieldWidth(m_zoomField));
    m_toolbarLayout->addWidget(m_zoomField);
}

// The strip starts as a child of the central widget, but addWidget hands it to the stack. As the
// first page of an empty stack it becomes the current one, and toggleRulerVisible hides the stack
// as a whole.
void MainWindow::buildRulerStrip()
{
    m_rulerStrip = new QWidget(m_centralWidget);
    m_rulerStrip->setObjectName(QStringLiteral("rulerStrip"));
    m_rulerStrip->setFixedHeight(24);
    m_rulerStrip->setStyleSheet(MainWindowStyleSheets::rulerStrip());
    auto *layout = new QHBoxLayout(m_rulerStrip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_rulerStack = new QStackedWidget(m_centralWidget);
    m_rulerStack->setObjectName(QStringLiteral("rulerStack"));
    m_rulerStack->addWidget(m_rulerStrip);
}

// Creates all eight buttons on the ruler strip and then puts them where the settings say. The two
// menu actions, the toolbar with its beat-board button and the viewport have to exist by now, as
// the placing uses them.
void MainWindow::buildHelperButtons()
{
    const auto make = [this](const char *name, const char *icon) {
        return makeHelperButton(m_rulerStrip, QString::fromLatin1(name),
                                QStringLiteral(":/images/") + QString::fromLatin1(icon), 17);
    };
    m_documentTopButton = make("documentTopButton", "document_top.svg");
    m_documentBottomButton = make("documentBottomButton", "document_bottom.svg");
    m_shortcutsButton = make("shortcutsButton", "shortcuts.svg");
    m_altRailButton = make("altRailButton", "beatrail.svg");
    m_beatRailButton = make("beatRailButton", "beatrail.svg");
    m_characterButton = make("characterButton", "character.svg");
    m_locationButton = make("locationButton", "location.svg");
    m_reportsButton = makeHelperButton(m_rulerStrip, QStringLiteral("reportsButton"),
                                       QStringLiteral(":/images/reports.svg"), 15);

    // 0 means the toolbar and any other value the ruler; exactly one of the two actions ends up
    // checked.
    const int location = m_settings.helperButtonsLocation();
    m_mainToolbarAction->setChecked(location == 0);
    m_rulerLocationAction->setChecked(location != 0);
    if (location == 0)
        applyHelperButtonsLocation(true);
    else
        positionHelperButtonsOnRuler();
    // Lifts the buttons above their siblings, since on the ruler strip they are placed by hand and
    // may lie over another child.
    for (QPushButton *button : {m_documentTopButton, m_documentBottomButton, m_shortcutsButton,
                                m_characterButton, m_locationButton, m_reportsButton,
                                m_altRailButton, m_beatRailButton})
        button->raise();
}

// The order matters: the first four form the left group and the last four the right one, each
// listed from left to right. applyHelperButtonsLocation splits the list by position, so a button
// added or moved here changes the groups.
QList<QPushButton *> MainWindow::helperButtons() const
{
    return {m_documentTopButton, m_documentBottomButton, m_shortcutsButton, m_altRailButton,
            m_beatRailButton,    m_characterButton,      m_locationButton,  m_reportsButton};
}

// One button speaks for all eight, because they change parents together. A null button gives
// false.
bool MainWindow::helperButtonsOnRuler() const
{
    return m_documentTopButton && m_documentTopButton->parentWidget() == m_rulerStrip;
}

// Reparents the buttons and, for the toolbar, inserts them into its layout. On the ruler they
// belong to no layout and keep their old coordinates, so the caller has to follow with
// positionHelperButtonsOnRuler.
void MainWindow::applyHelperButtonsLocation(bool inToolbar)
{
    const QList<QPushButton *> buttons = helperButtons();
    const int leftCount = 4;
    // Taking the buttons out first keeps them from shifting the indexes looked up below. For a
    // button that is not in the layout this does nothing.
    for (QPushButton *button : buttons)
        m_toolbarLayout->removeWidget(button);
    if (inToolbar) {
        // Inserting at i + 3 leaves the two items after the underline button in place. With that
        // button at index 3, the left group takes 6 to 9.
        const int i = m_toolbarLayout->indexOf(m_underlineButton);
        for (int n = 0; n < leftCount; ++n) {
            buttons[n]->setParent(m_toolbarStrip);
            m_toolbarLayout->insertWidget(i + 3 + n, buttons[n]);
        }
        // The right group stands just before the switches at the right end.
        const int j = m_toolbarLayout->indexOf(m_beatBoardButton);
        // j is looked up after the left group went in, as those four moved the switch to the
        // right. The right group takes j to j + 3 and pushes the switch along.
        for (int n = leftCount; n < buttons.size(); ++n) {
            buttons[n]->setParent(m_toolbarStrip);
            m_toolbarLayout->insertWidget(j + n - leftCount, buttons[n]);
        }
    } else {
        for (QPushButton *button : buttons)
            button->setParent(m_rulerStrip);
    }
    // setParent hides a widget, so each button has to be shown again.
    for (QPushButton *button : buttons)
        button->show();
}
