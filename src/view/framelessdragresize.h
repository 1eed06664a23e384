#pragma once

#include <QPoint>
#include <QSize>

class QMouseEvent;
class QWidget;

// Moving and resizing a frameless floating panel with the mouse: a left
// press on the corner grip resizes it (never below the minimum size), a
// press anywhere else drags it. The panel forwards its mouse events here and
// says whether the point is on its grip.
class FramelessDragResize
{
public:
    explicit FramelessDragResize(const QSize &minimumSize) : m_minimumSize(minimumSize) {}

    // True when the press starts a drag or a resize (the event is accepted).
    bool press(QWidget *panel, QMouseEvent *event, bool onGrip);
    // True when the move was taken (the event is accepted); otherwise the
    // panel passes the event on. Over the grip the cursor shows the resize.
    bool move(QWidget *panel, QMouseEvent *event, bool onGrip);
    void release();

private:
    QSize m_minimumSize;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_resizing = false;
    QSize m_resizeStartSize{-1, -1};
    QPoint m_resizeStartGlobalPos;
};
