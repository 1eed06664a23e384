/*
 * Turns a panel's forwarded mouse events into window moves and resizes: a press stores the
 * starting point, each move works from that stored start, and a release ends both modes.
 */
#include "view/framelessdragresize.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

bool FramelessDragResize::press(QWidget *panel, QMouseEvent *event, bool onGrip)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Global coordinates are used since the panel itself moves under the pointer, which would
    // shift local ones.
    const QPoint global = event->globalPosition().toPoint();
    if (onGrip) {
        m_resizing = true;
        m_resizeStartGlobalPos = global;
        m_resizeStartSize = panel->size();
    } else {
        m_dragging = true;
        m_dragOffset = global - panel->frameGeometry().topLeft();
    }
    event->accept();
    return true;
}

bool FramelessDragResize::move(QWidget *panel, QMouseEvent *event, bool onGrip)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_resizing) {
        const QPoint travel = global - m_resizeStartGlobalPos;
        // The size is the starting size plus the whole travel: from 300x390 with a minimum of
        // 180x120, a travel of (-200, 10) gives 180x400.
        panel->resize(std::max(m_minimumSize.width(), m_resizeStartSize.width() + travel.x()),
                      std::max(m_minimumSize.height(), m_resizeStartSize.height() + travel.y()));
        event->accept();
        panel->update();
        return true;
    }
    if (!m_dragging) {
        if (onGrip)
            panel->setCursor(Qt::SizeFDiagCursor);
        else
            panel->unsetCursor();
        return false;
    }
    if (event->buttons() & Qt::LeftButton) {
        panel->move(global - m_dragOffset);
        event->accept();
        return true;
    }
    return false;
}

void FramelessDragResize::release()
{
    m_resizing = false;
    m_dragging = false;
}
