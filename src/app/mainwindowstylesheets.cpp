/*
 * Builds the Qt style sheet texts for the main window's strips, buttons, fields, menus and scroll
 * bars, most of them in a light and a dark form. Each public function returns a finished string
 * and keeps no state, so calls may come in any order and a change of theme means asking again.
 * Colours are chosen as light and dark pairs by pick(), and themed() puts a row of such pairs into
 * numbered markers. An empty result leaves the widget with the platform's own look.
 */
#include "app/mainwindowstylesheets.h"

#include <initializer_list>

namespace {

// The light value comes first in the arguments although `dark` is the switch; swapped arguments
// would compile and exchange the themes.
QString pick(bool dark, const char *light, const char *darkValue)
{
    return QString::fromLatin1(dark ? darkValue : light);
}

// Fills the sheet's %1, %2, ... with the light or the dark colour of each
// pair, in order.
struct ColorPair
{
    const char *light;
    const char *dark;
};

QString themed(QString sheet, bool dark, std::initializer_list<ColorPair> colors)
{
    // Each arg() fills the lowest marker still left, everywhere it occurs, so the pairs must stand
    // in marker order and match the markers in number. With %1 and %2, the first pair goes to %1
    // and the second to %2; a missing pair would leave its marker in the sheet.
    for (const ColorPair &color : colors)
        sheet = sheet.arg(pick(dark, color.light, color.dark));
    return sheet;
}

// A strip's background with its one-pixel bottom border.
QString stripSheet(const QString &background, const QString &border)
{
    // Bare declarations without a selector; menuStrip wraps them in a QWidget rule, the other
    // strips return them as they are.
    return QStringLiteral("background: %1;border-bottom: 1px solid %2;").arg(background, border);
}

// A line edit's normal, hover and focus looks; `extra` adds to the normal
// rule.
struct LineEditLook
{
    // lineEditLook fills these by position, so the order here and in its two lists must change
    // together.
    QString background, border, text, hoverBackground, hoverBorder, focusBackground, focusBorder;
};

// Only the normal border of the light theme differs between fields, so `lightBorder` has no effect
// in the dark one.
LineEditLook lineEditLook(bool dark, const char *lightBorder)
{
    if (dark)
        return {"rgb(65,65,65)", "rgb(95,95,95)", "rgb(230,230,230)", "rgb(72,72,72)",
                "rgb(110,110,110)", "rgb(72,72,72)", "rgb(125,125,125)"};
    return {"rgb(245,245,245)", QString::fromLatin1(lightBorder), "rgb(45,45,45)",
            "rgb(250,250,250)", "rgb(150,150,150)", "rgb(250,250,250)", "rgb(125,125,125)"};
}

QString lineEditSheet(const LineEditLook &look, const QString &extra)
{
    // `extra` lands directly before the colour declaration, so it has to end in a semicolon or be
    // empty. The eight values go in with one call and are matched by position, which puts `extra`
    // third.
    return QStringLiteral("QLineEdit {    background: %1;    border: 1px solid %2;"
                          "    border-radius: 4px;%3    color: %4;}"
                          "QLineEdit:hover {    background: %5;    border: 1px solid %6;}"
                          "QLineEdit:focus {    background: %7;    border: 1px solid %8;}")
        .arg(look.background, look.border, extra, look.text, look.hoverBackground,
             look.hoverBorder, look.focusBackground, look.focusBorder);
}

// The beat-board strip's size rules: 24 px wide, the MODE button 36 px.
QString stripButtonSize(bool modeButton)
{
    // One value fills both width markers, and equal minimum and maximum fix the size: the MODE
    // button gets "min-width: 36px" and "max-width: 36px".
    const int width = modeButton ? 36 : 24;
    return QStringLiteral("min-width: %1px;    max-width: %1px;    min-height: 20px;"
                          "    max-height: 20px;    padding: 0px;")
        .arg(width);
}

} // namespace

QString MainWindowStyleSheets::menuStrip(bool dark)
{
    // In the light theme the result is a QWidget rule with background rgb(242,242,242) and a
    // bottom border of rgb(205,205,205).
    return QStringLiteral("QWidget {    %1}")
        .arg(stripSheet(pick(dark, "rgb(242,242,242)", "rgb(48,48,48)"),
                        pick(dark, "rgb(205,205,205)", "rgb(75,75,75)")));
}

QString MainWindowStyleSheets::toolbarStrip(bool dark)
{
    return stripSheet(pick(dark, "rgb(235,235,235)", "rgb(52,52,52)"),
                      pick(dark, "rgb(110,110,110)", "rgb(80,80,80)"));
}

QString MainWindowStyleSheets::rulerStrip(bool dark)
{
    return stripSheet(pick(dark, "rgb(225,225,225)", "rgb(58,58,58)"),
                      pick(dark, "rgb(100,100,100)", "rgb(85,85,85)"));
}

QString MainWindowStyleSheets::menuBar(bool dark)
{
    // The light theme keeps the platform's text colour.
    const QString text = dark ? QStringLiteral("    color: rgb(230,230,230);") : QString();
    // %1 is a whole declaration, not a colour, and occurs in four rules: the bar, its items, the
    // menu and its entries. The other markers each take one colour.
    const QString sheet = QStringLiteral(
        "QMenuBar {    background: transparent;    border: none;    padding-left: 4px;"
        "    spacing: 2px;%1}"
        "QMenuBar::item {    background: transparent;    padding: 5px 10px;"
        "    border-radius: 4px;%1}"
        "QMenuBar::item:selected {    background: %2;}"
        "QMenuBar::item:pressed {    background: %3;}"
        "QMenu {    background: %4;    border: 1px solid %5;    padding: 4px;%1}"
        "QMenu::item {    padding: 6px 28px 6px 10px;    border-radius: 3px;%1}"
        "QMenu::item:selected {    background: %6;}"
        "QMenu::separator {    height: 1px;    background: %7;    margin: 4px 6px;}");
    // The text goes in first and uses up %1, so the first pair below meets %2 and the sixth %7. In
    // the light theme the empty text simply removes the four markers.
    return themed(sheet.arg(text), dark,
                  {{"rgb(225,225,225)", "rgb(70,70,70)"},
                   {"rgb(215,215,215)", "rgb(80,80,80)"},
                   {"rgb(250,250,250)", "rgb(55,55,55)"},
                   {"rgb(190,190,190)", "rgb(90,90,90)"},
                   {"rgb(225,225,225)", "rgb(80,80,80)"},
                   {"rgb(215,215,215)", "rgb(90,90,90)"}});
}

QString MainWindowStyleSheets::toolbarButton(bool dark)
{
    // %10 is read as marker ten, not as %1 followed by a zero, so the tenth pair reaches the
    // disabled colour. The rule for checked and hovered comes after the plain ones and gives a
    // checked button its own hover look.
    return themed(
        QStringLiteral(
            "QPushButton {    padding: 0px;    background: transparent;"
            "    border: 1px solid transparent;    border-radius: 4px;    color: %1;}"
            "QPushButton:hover {    background: %2;    border: 1px solid %3;}"
            "QPushButton:pressed {    background: %4;    border: 1px solid %5;}"
            "QPushButton:checked {    background: %6;    border: 1px solid %7;}"
            "QPushButton:checked:hover {    background: %8;    border: 1px solid %9;}"
            "QPushButton:disabled {    color: %10;}"),
        dark,
        {{"rgb(55,55,55)", "rgb(230,230,230)"},
         {"rgb(232,232,232)", "rgb(72,72,72)"},
         {"rgb(210,210,210)", "rgb(90,90,90)"},
         {"rgb(218,218,218)", "rgb(82,82,82)"},
         {"rgb(195,195,195)", "rgb(105,105,105)"},
         {"rgb(218,218,218)", "rgb(82,82,82)"},
         {"rgb(185,185,185)", "rgb(115,115,115)"},
         {"rgb(212,212,212)", "rgb(88,88,88)"},
         {"rgb(175,175,175)", "rgb(125,125,125)"},
         {"rgb(185,185,185)", "rgb(105,105,105)"}});
}

QString MainWindowStyleSheets::headerLine(bool dark)
{
    // The selection colour travels in the extra part, so it is the same in both themes.
    return lineEditSheet(lineEditLook(dark, "rgb(195,195,195)"),
                         QStringLiteral("    padding-left: 10px;    padding-right: 10px;"
                                        "    selection-background-color: rgb(0,120,215);"));
}

QString MainWindowStyleSheets::zoomField(bool dark)
{
    return lineEditSheet(lineEditLook(dark, "rgb(165,165,165)"),
                         QStringLiteral("    padding: 2px 4px;"));
}

QString MainWindowStyleSheets::zoomSlider(bool dark)
{
    // The groove itself is transparent: the visible line is drawn by the parts before and after
    // the handle, each in its own colour. The negative margin lets the 12 px handle reach beyond
    // the 3 px groove.
    return themed(
        QStringLiteral(
            "QSlider {    background: transparent;    border: none;}"
            "QSlider::groove:horizontal {    height: 3px;    background: transparent;"
            "    border: none;}"
            "QSlider::sub-page:horizontal {    height: 3px;    background: %1;"
            "    border: none;    border-radius: 1px;}"
            "QSlider::add-page:horizontal {    height: 3px;    background: %2;"
            "    border: none;    border-radius: 1px;}"
            "QSlider::handle:horizontal {    width: 12px;    height: 12px;    margin: -5px 0px;"
            "    background: %3;    border: 2px solid %4;    border-radius: 7px;}"
            "QSlider::handle:horizontal:hover {    background: %5;    border: 2px solid %6;}"),
        dark,
        {{"rgb(55,55,55)", "rgb(210,210,210)"},
         {"rgb(165,165,165)", "rgb(105,105,105)"},
         {"rgb(248,248,248)", "rgb(220,220,220)"},
         {"rgb(55,55,55)", "rgb(105,105,105)"},
         {"white", "rgb(235,235,235)"},
         {"rgb(30,30,30)", "rgb(135,135,135)"}});
}

QString MainWindowStyleSheets::helperButton()
{
    // Black at alpha 25 and 45 of 255, about 10 and 18 percent, darkens whatever lies behind the
    // button, so hover and press need no background colour of their own.
    return QStringLiteral("QPushButton {  background: transparent;  border: none;  padding: 0px;}"
                          "QPushButton:hover {  background: rgba(0,0,0,25);  border-radius: 3px;}"
                          "QPushButton:pressed {  background: rgba(0,0,0,45);}");
}

QString MainWindowStyleSheets::helperButtonLight()
{
    // The same looks as helperButton, with a fixed dark text colour added.
    return QStringLiteral("QPushButton {  background: transparent;  border: none;  padding: 0px;"
                          "  color: rgb(45,45,45);}"
                          "QPushButton:hover {  background: rgba(0,0,0,25);  border-radius: 3px;}"
                          "QPushButton:pressed {  background: rgba(0,0,0,45);}");
}

QString MainWindowStyleSheets::altRailButtonDark()
{
    // There is no rule for a press, so a pressed button keeps its hover look.
    return QStringLiteral("QPushButton {  background: transparent;  border: none;"
                          "  color: rgb(184,184,184);  font-weight: 700;}"
                          "QPushButton:hover {  background: rgb(72,72,72);  border-radius: 3px;}");
}

QString MainWindowStyleSheets::beatBoardStripButton(bool modeButton)
{
    // The MODE button gets no checked look; the other buttons look the same checked as pressed.
    const QString pressed = modeButton ? QStringLiteral("QPushButton:pressed")
                                       : QStringLiteral("QPushButton:pressed, QPushButton:checked");
    return QStringLiteral("QPushButton {    %1    background: transparent;"
                          "    border: 1px solid transparent;}"
                          "QPushButton:hover {    background: rgb(210,210,210);"
                          "    border: 1px solid rgb(180,180,180);}"
                          "%2 {    background: rgb(195,195,195);    border: 1px solid rgb(150,150,150);}")
        .arg(stripButtonSize(modeButton), pressed);
}

QString MainWindowStyleSheets::beatBoardStripButtonSwitched(bool modeButton, bool dark)
{
    // In the light theme only the size is set, and the rest is left to the platform, unlike
    // beatBoardStripButton with its own hover and pressed colours.
    if (!dark)
        return QStringLiteral("QPushButton {    %1}").arg(stripButtonSize(modeButton));
    const QString pressed = modeButton ? QStringLiteral("QPushButton:pressed")
                                       : QStringLiteral("QPushButton:pressed, QPushButton:checked");
    // The dark buttons have a filled background and a visible border even at rest. %1 takes the
    // size rules and %2 the selector chosen above.
    return QStringLiteral("QPushButton {    %1    background: rgb(65,65,65);"
                          "    border: 1px solid rgb(85,85,85);    border-radius: 4px;"
                          "    color: rgb(230,230,230);}"
                          "QPushButton:hover {    background: rgb(75,75,75);"
                          "    border: 1px solid rgb(105,105,105);}"
                          "%2 {    background: rgb(85,85,85);    border: 1px solid rgb(120,120,120);}")
        .arg(stripButtonSize(modeButton), pressed);
}

QString MainWindowStyleSheets::columnsLabel(bool dark)
{
    // The light theme gets an empty sheet, which leaves the label with its default colours.
    return dark ? QStringLiteral("QLabel {    color: rgb(230,230,230);    background: transparent;}")
                : QString();
}

QString MainWindowStyleSheets::colorToolButton()
{
    // The last rule hides the arrow that a tool button with a menu would draw and gives it no
    // width.
    return QStringLiteral(
        "QToolButton {    background: transparent;    border: none;    padding: 0px;}"
        "QToolButton:hover {    background: rgb(232,232,232);    border-radius: 4px;}"
        "QToolButton:pressed {    background: rgb(218,218,218);    border-radius: 4px;}"
        "QToolButton::menu-indicator {    image: none;    width: 0px;}");
}

QString MainWindowStyleSheets::colorMenu()
{
    // One dark look for both themes, as the function takes no theme.
    return QStringLiteral(
        "QMenu {    background: #505050;    color: #F0F0F0;    border: 1px solid #707070;}"
        "QMenu::item {    padding: 6px 18px 6px 14px;}"
        "QMenu::item:selected {    background: #686868;}"
        "QMenu::separator {    height: 1px;    background: #707070;    margin: 4px 8px;}");
}

namespace {

// Handle rgb(165,165,165) on rgb(50,50,50): 5.5 : 1.
QString darkScrollBar(const QString &orientation, const QString &thickness,
                      const QString &handleLength)
{
    // Orientation decides which side is the thickness and which the length. A vertical bar with
    // 14px and 80px gets "width: 14px" and a handle with "min-height: 80px"; a horizontal one
    // swaps the two properties.
    const bool vertical = orientation == QLatin1String("vertical");
    // The 3 px margins leave a handle 8 px across in a 14 px bar, so the 4 px radius rounds its
    // ends fully. The line buttons shrink to 0 px, which removes the arrows at both ends.
    return QStringLiteral(
               "QScrollBar:%1 {    %2: %3;    margin: 0px;    border: none;"
               "    background: rgb(50,50,50);}"
               "QScrollBar::handle:%1 {    min-%4: %5;    margin: 3px;    border-radius: 4px;"
               "    background: rgb(165,165,165);}"
               "QScrollBar::handle:%1:hover {    background: rgb(190,190,190);}"
               "QScrollBar::handle:%1:pressed {    background: rgb(205,205,205);}"
               "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 {    %4: 0px;    border: none;}"
               "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 {    background: none;}")
        .arg(orientation, vertical ? QStringLiteral("width") : QStringLiteral("height"),
             thickness, vertical ? QStringLiteral("height") : QStringLiteral("width"),
             handleLength);
}

} // namespace

QString MainWindowStyleSheets::viewScrollBar(bool dark)
{
    // Dark replaces the whole bar. Light sets only the same two measures, a 14 px width and a
    // handle of at least 80 px.
    if (dark)
        return darkScrollBar(QStringLiteral("vertical"), QStringLiteral("14px"),
                             QStringLiteral("80px"));
    return QStringLiteral("QScrollBar:vertical {    width: 14px;    margin: 0px;}"
                          "QScrollBar::handle:vertical {    min-height: 80px;}");
}

QString MainWindowStyleSheets::boardScrollBar(bool dark)
{
    // The board's bar is horizontal, so 18px is its height and 40px the least width of its handle;
    // the light theme sets nothing.
    return dark ? darkScrollBar(QStringLiteral("horizontal"), QStringLiteral("18px"),
                                QStringLiteral("40px"))
                : QString();
}
