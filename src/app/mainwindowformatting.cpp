// The formatting controls at the left of the toolbar: point size, bold,
// italic, underline and the two colour buttons. They act on the editor's
// selection, or without one on the style of the text typed next.
#include "app/mainwindow.h"

#include "app/mainwindowstylesheets.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

// Passes a size, a style flip or a colour to the editor, then sets the matching toolbar button
// from the editor's pending state or the chosen colour and returns focus to the page. The two
// swatch lists supply the colours for the menus that makeColorToolButton builds. That method keeps
// the letter, the bar flag and the current bar colour as dynamic properties on the button, and
// setColorButtonBar draws the icon from them. The letter and the flag must therefore be set before
// the first setColorButtonBar call. applyColorButtonsTheme repeats the drawing from the stored
// values for the current theme.
QList<MainWindow::Swatch> MainWindow::textSwatches()
{
    return {{tr("Black"), QColor(0, 0, 0)},      {tr("Dark Gray"), QColor(85, 85, 85)},
            {tr("Red"), QColor(198, 40, 40)},    {tr("Orange"), QColor(239, 108, 0)},
            {tr("Green"), QColor(46, 125, 50)},  {tr("Blue"), QColor(21, 101, 192)},
            {tr("Purple"), QColor(123, 31, 162)}};
}

// Pale tints that leave dark text readable. A name shared with textSwatches is a different colour
// here: Green is 165, 214, 167 against 46, 125, 50 there.
QList<MainWindow::Swatch> MainWindow::highlightSwatches()
{
    return {{tr("Yellow"), QColor(255, 241, 118)}, {tr("Orange"), QColor(255, 204, 128)},
            {tr("Pink"), QColor(244, 143, 177)},   {tr("Green"), QColor(165, 214, 167)},
            {tr("Blue"), QColor(144, 202, 249)},   {tr("Purple"), QColor(206, 147, 216)},
            {tr("Gray"), QColor(189, 189, 189)}};
}

namespace {

// The letter is centred in rows 0 to 24 and the bar covers rows 24 to 26, columns 5 to 22. The bar
// is painted last, so it wins in the shared row 24.
QPixmap colorButtonPixmap(const QString &letter, const QColor &letterColor, const QColor &barColor,
                          bool withBar)
{
    QPixmap pixmap(28, 28);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"), 14);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(letterColor);
    painter.drawText(QRect(0, 0, 28, 25), Qt::AlignCenter, letter);
    if (withBar)
        painter.fillRect(QRect(5, 24, 18, 3), barColor);
    return pixmap;
}

} // namespace

// Disabled, the button fades into the toolbar as the letter buttons beside
// it do: paler in the light theme, darker in the dark one.
QIcon MainWindow::colorButtonIcon(const QString &letter, const QColor &barColor, bool withBar,
                                  bool dark)
{
    // The enabled letter is the same mid grey in both themes; dark affects only the disabled
    // picture below.
    QIcon icon(colorButtonPixmap(letter, QColor(136, 136, 136), barColor, withBar));
    QColor paleBar = barColor;
    paleBar.setAlphaF(0.35);
    const QColor faded = dark ? QColor(88, 88, 88) : QColor(200, 200, 200);
    // Without a picture of its own for the disabled state, Qt would derive one from the normal
    // picture.
    icon.addPixmap(colorButtonPixmap(letter, faded, paleBar, withBar), QIcon::Disabled);
    return icon;
}

// The colour bar is kept with the button, so a theme switch can draw it again.
void MainWindow::setColorButtonBar(QToolButton *button, const QColor &barColor)
{
    button->setProperty("barColor", barColor);
    button->setIcon(colorButtonIcon(button->property("colorLetter").toString(), barColor,
                                    button->property("withBar").toBool(), m_darkMode));
}

void MainWindow::applyColorButtonsTheme()
{
    // The search covers every tool button below the window at any depth. The colorLetter property
    // marks the colour buttons, and the others are left alone.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        if (button->property("colorLetter").isValid())
            setColorButtonBar(button, button->property("barColor").value<QColor>());
    }
}

// highlight picks the editor setter that the menu entries call and also turns the bar off, since
// withBar is its opposite.
QToolButton *MainWindow::makeColorToolButton(const QString &letter, const QString &toolTip,
                                             const QList<Swatch> &swatches, bool highlight)
{
    auto *button = new QToolButton(m_toolbarStrip);
    button->setFixedSize(34, 34);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    // Clicking the button must not take the keyboard focus from the page.
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setStyleSheet(MainWindowStyleSheets::colorToolButton());
    const QColor grey(136, 136, 136);
    button->setProperty("colorLetter", letter);
    button->setProperty("withBar", !highlight);
    setColorButtonBar(button, grey);
    button->setIconSize(QSize(28, 28));

    // setMenu does not take ownership, so the button is made the parent and deletes the menu with
    // itself.
    auto *menu = new QMenu(button);
    menu->setStyleSheet(MainWindowStyleSheets::colorMenu());
    // None is sent as an invalid QColor, which is distinct from black, and the bar goes back to
    // its initial grey.
    QAction *none = menu->addAction(tr("None"));
    connect(none, &QAction::triggered, this, [this, button, grey, highlight] {
        if (highlight)
            editor()->setSelectionHighlightColor(QColor());
        else
            editor()->setSelectionTextColor(QColor());
        setColorButtonBar(button, grey);
        m_viewport->update();
        focusPageView();
    });
    menu->addSeparator();
    for (const Swatch &swatch : swatches) {
        QPixmap square(24, 16);
        square.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is copied into an icon. The
            // square starts at column 8, which leaves a gap at its left.
            QPainter painter(&square);
            painter.fillRect(QRect(8, 0, 16, 16), swatch.second);
        }
        QAction *action = menu->addAction(QIcon(square), swatch.first);
        const QColor color = swatch.second;
        connect(action, &QAction::triggered, this, [this, button, color, highlight] {
            if (highlight)
                editor()->setSelectionHighlightColor(color);
            else
                editor()->setSelectionTextColor(color);
            setColorButtonBar(button, color);
            m_viewport->update();
            focusPageView();
        });
    }
    button->setMenu(menu);
    m_toolbarLayout->addWidget(button);
    return button;
}

void MainWindow::showFontSizeMenu()
{
    QMenu menu(this);
    QList<QPair<QAction *, int>> sizes;
    for (int size : {8, 10, 12, 14, 16, 18}) {
        QAction *action = menu.addAction(QString::number(size));
        // The standard size stands out in bold, two points larger. It is also the size that
        // dismissing the menu falls back to.
        if (size == 12) {
            QFont font = menu.font();
            font.setWeight(QFont::Bold);
            font.setPointSize(font.pointSize() + 2);
            action->setFont(font);
        }
        sizes.append({action, size});
    }
    menu.addSeparator();
    menu.addAction(tr("Cancel"));
    // exec returns null when the menu is dismissed and the Cancel action when that is picked.
    // Neither is in sizes, so chosenSize stays 0 in both cases.
    QAction *chosen =
        menu.exec(m_fontSizeButton->mapToGlobal(m_fontSizeButton->rect().bottomLeft()));
    int chosenSize = 0;
    for (const auto &entry : sizes) {
        if (entry.first == chosen)
            chosenSize = entry.second;
    }
    if (chosenSize > 0) {
        editor()->setSelectionPointSize(chosenSize);
        // A pending size of 0 means that no special size is set, and the button is then shown
        // unchecked.
        m_fontSizeButton->setChecked(editor()->pendingPointSize() != 0);
    } else {
        // Dismissing the menu drops only a typing size; selected text keeps
        // the size it has.
        if (!editor()->normalizedSelection().valid)
            editor()->setSelectionPointSize(12);
        m_fontSizeButton->setChecked(editor()->pendingPointSize() != 0);
    }
    focusPageView();
}

// The editor flips the style first and the button then copies the result, so the button cannot
// drift from the editor's state. Italic and underline keep the same order.
void MainWindow::toggleBold()
{
    editor()->toggleBoldSelection();
    m_boldButton->setChecked(editor()->pendingBold());
    focusPageView();
}

void MainWindow::toggleItalic()
{
    editor()->toggleItalicSelection();
    m_italicButton->setChecked(editor()->pendingItalic());
    focusPageView();
}

void MainWindow::toggleUnderline()
{
    editor()->toggleUnderlineSelection();
    m_underlineButton->setChecked(editor()->pendingUnderline());
    focusPageView();
}
