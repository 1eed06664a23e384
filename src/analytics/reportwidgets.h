#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Small pieces the analytics windows share.
class ReportWidgets
{
public:
    // Takes `count` items out of a layout from `first` on. Their widgets are
    // hidden, taken off their parent and deleted once control is back in the
    // event loop (a rebuild often runs in a handler of a widget it removes);
    // their inner layouts are emptied the same way.
    static void removeItems(QBoxLayout *layout, int first, int count);
    // Every item of the layout, as above.
    static void clear(QBoxLayout *layout);

    // A label that shows the user's text as typed, never as markup.
    static QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);
    // A plain label that wraps its words and is as tall as they need at the
    // width it gets (size policy Expanding, Minimum).
    static QLabel *wrappedLabel(const QString &text, QWidget *parent = nullptr);
    // The content of a scroll area listing rows that are as tall as their
    // wrapped text: the area gives it the rows' height at its width, never
    // the taller sum of their unwrapped size hints, so the list ends at its
    // last row instead of in empty space.
    static QWidget *rowListContent(QWidget *area);
    // "rgb(r,g,b)"; an invalid colour reads rgb(0,0,0).
    static QString rgbText(const QColor &color);
    // The style sheet rule "color: white;" on a background too dark for the
    // usual dark text (an invalid colour is black), else nothing.
    static QString textColorOn(const QColor &background);
    // A background on which white text reads better than black.
    static bool needsLightText(const QColor &background);
    // A selector of names the user typed: the entry shown is its tool tip
    // too, so a name longer than the box is read whole.
    static QComboBox *nameSelector(QWidget *parent);
    // A row holding a stretch and a 32 x 32 resize grip of the window.
    static QHBoxLayout *sizeGripRow(QWidget *window);
};
