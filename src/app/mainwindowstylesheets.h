#pragma once

#include <QString>

// The light theme's style sheets of the main window's strips and controls.
class MainWindowStyleSheets
{
public:
    static QString menuStrip();     // the strip behind the menu bar
    static QString menuBar();       // the menu bar and its menus
    static QString toolbarButton(); // F, B, I, U
    static QString headerLine();    // the title / revision header line
    static QString zoomSlider();
    static QString zoomField();
    static QString helperButton();
    static QString colorToolButton();
    static QString colorMenu();
};
