#include "app/mainwindowstylesheets.h"

QString MainWindowStyleSheets::menuStrip()
{
    return QStringLiteral("QWidget {    background: rgb(242,242,242);"
                          "    border-bottom: 1px solid rgb(205,205,205);}");
}

QString MainWindowStyleSheets::menuBar()
{
    return QStringLiteral(
        "QMenuBar {    background: transparent;    border: none;    padding-left: 4px;"
        "    spacing: 2px;}"
        "QMenuBar::item {    background: transparent;    padding: 5px 10px;"
        "    border-radius: 4px;}"
        "QMenuBar::item:selected {    background: rgb(225,225,225);}"
        "QMenuBar::item:pressed {    background: rgb(215,215,215);}"
        "QMenu {    background: rgb(250,250,250);    border: 1px solid rgb(190,190,190);"
        "    padding: 4px;}"
        "QMenu::item {    padding: 6px 28px 6px 10px;    border-radius: 3px;}"
        "QMenu::item:selected {    background: rgb(225,225,225);}"
        "QMenu::separator {    height: 1px;    background: rgb(215,215,215);"
        "    margin: 4px 6px;}");
}

QString MainWindowStyleSheets::toolbarButton()
{
    return QStringLiteral(
        "QPushButton {    padding: 0px;    background: transparent;"
        "    border: 1px solid transparent;    border-radius: 4px;    color: rgb(55,55,55);}"
        "QPushButton:hover {    background: rgb(232,232,232);    border: 1px solid rgb(210,210,210);}"
        "QPushButton:pressed {    background: rgb(218,218,218);"
        "    border: 1px solid rgb(195,195,195);}"
        "QPushButton:checked {    background: rgb(218,218,218);"
        "    border: 1px solid rgb(185,185,185);}"
        "QPushButton:checked:hover {    background: rgb(212,212,212);"
        "    border: 1px solid rgb(175,175,175);}");
}

QString MainWindowStyleSheets::headerLine()
{
    return QStringLiteral(
        "QLineEdit {    background: rgb(245,245,245);    border: 1px solid rgb(195,195,195);"
        "    border-radius: 4px;    padding-left: 10px;    padding-right: 10px;"
        "    color: rgb(45,45,45);    selection-background-color: rgb(0,120,215);}"
        "QLineEdit:hover {    background: rgb(250,250,250);    border: 1px solid rgb(150,150,150);}"
        "QLineEdit:focus {    background: rgb(250,250,250);    border: 1px solid rgb(125,125,125);}");
}

QString MainWindowStyleSheets::zoomSlider()
{
    return QStringLiteral(
        "QSlider {    background: transparent;    border: none;}"
        "QSlider::groove:horizontal {    height: 3px;    background: transparent;    border: none;}"
        "QSlider::sub-page:horizontal {    height: 3px;    background: rgb(55,55,55);"
        "    border: none;    border-radius: 1px;}"
        "QSlider::add-page:horizontal {    height: 3px;    background: rgb(165,165,165);"
        "    border: none;    border-radius: 1px;}"
        "QSlider::handle:horizontal {    width: 12px;    height: 12px;    margin: -5px 0px;"
        "    background: rgb(248,248,248);    border: 2px solid rgb(55,55,55);"
        "    border-radius: 7px;}"
        "QSlider::handle:horizontal:hover {    background: white;"
        "    border: 2px solid rgb(30,30,30);}");
}

QString MainWindowStyleSheets::zoomField()
{
    return QStringLiteral(
        "QLineEdit {    background: rgb(245,245,245);    border: 1px solid rgb(165,165,165);"
        "    border-radius: 4px;    color: rgb(45,45,45);    padding: 2px 4px;}"
        "QLineEdit:hover {    background: rgb(250,250,250);    border: 1px solid rgb(150,150,150);}"
        "QLineEdit:focus {    background: rgb(250,250,250);    border: 1px solid rgb(125,125,125);}");
}

QString MainWindowStyleSheets::helperButton()
{
    return QStringLiteral("QPushButton {  background: transparent;  border: none;  padding: 0px;}"
                          "QPushButton:hover {  background: rgba(0,0,0,25);  border-radius: 3px;}"
                          "QPushButton:pressed {  background: rgba(0,0,0,45);}");
}

QString MainWindowStyleSheets::colorToolButton()
{
    return QStringLiteral(
        "QToolButton {    background: transparent;    border: none;    padding: 0px;}"
        "QToolButton:hover {    background: rgb(232,232,232);    border-radius: 4px;}"
        "QToolButton:pressed {    background: rgb(218,218,218);    border-radius: 4px;}"
        "QToolButton::menu-indicator {    image: none;    width: 0px;}");
}

QString MainWindowStyleSheets::colorMenu()
{
    return QStringLiteral(
        "QMenu {    background: #505050;    color: #F0F0F0;    border: 1px solid #707070;}"
        "QMenu::item {    padding: 6px 18px 6px 14px;}"
        "QMenu::item:selected {    background: #686868;}"
        "QMenu::separator {    height: 1px;    background: #707070;    margin: 4px 8px;}");
}
