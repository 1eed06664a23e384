#pragma once

#include <QString>

// The style sheets of the main window's strips and controls, in the light
// theme (`dark` false, the look at construction) and the dark one.
class MainWindowStyleSheets
{
public:
    static QString menuStrip(bool dark = false);     // the strip behind the menu bar
    static QString menuBar(bool dark = false);       // the menu bar and its menus
    static QString toolbarStrip(bool dark = false);  // the formatting toolbar
    static QString rulerStrip(bool dark = false);    // the ruler and beat-board strips
    static QString toolbarButton(bool dark = false); // F, B, I, U and the two switches
    static QString headerLine(bool dark = false);    // the title / revision header line
    static QString zoomSlider(bool dark = false);
    static QString zoomField(bool dark = false);

    // The helper buttons as built; the light look a theme switch gives all
    // of them; and the dark look of the ALT rail button (the other seven
    // keep theirs in the dark).
    static QString helperButton();
    static QString helperButtonLight();
    static QString altRailButtonDark();

    // The beat-board strip's small buttons (the MODE button is wider and has
    // no checked look): as built, and as a theme switch leaves them (in the
    // light theme only their size rules remain).
    static QString beatBoardStripButton(bool modeButton);
    static QString beatBoardStripButtonSwitched(bool modeButton, bool dark);
    static QString columnsLabel(bool dark);

    static QString colorToolButton();
    static QString colorMenu();

    // The scroll bar beside the page view and the beat board, and the
    // board's sideways one: in the dark a light handle on a dark groove.
    static QString viewScrollBar(bool dark = false);
    static QString boardScrollBar(bool dark = false);
};
