#pragma once

#include <QRectF>

class QWidget;
class ScreenplayEditor;

// What the beat rail asks of the page view it sits beside: the printable
// page area its timing measures by, the editor of the project it belongs
// to, scrolling to a beat, a new beat at a document y, the widget that
// shows it (the parent of its dialogs, repainted after every change), and
// word of a new rail width.
class BeatRailHost
{
public:
    virtual QRectF editorRect() const = 0;
    virtual ScreenplayEditor *editor() const = 0;
    virtual void requestCreateBeat(double documentY, bool buildingOnRail) = 0;
    virtual void scrollToBeatTop(double documentY) = 0;
    virtual void scrollToBeatBottom(double documentY) = 0;
    virtual QWidget *railWidget() = 0;
    // The rail's width changed: the view's sideways room follows.
    virtual void railWidthChanged() = 0;

protected:
    ~BeatRailHost() = default;
};
