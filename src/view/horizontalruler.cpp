/*
 * Paints inch ticks up from the widget's bottom edge, scaled to the page's present width in the
 * view, and repaints when its visibility or dark flag is set.
 */
#include "view/horizontalruler.h"

#include "view/screenplayviewport.h"

#include <QPainter>

HorizontalRuler::HorizontalRuler(ScreenplayViewport *viewport, QWidget *parent)
    : QWidget(parent), m_viewport(viewport)
{
}

void HorizontalRuler::setTicsVisible(bool visible)
{
    m_ticsVisible = visible;
    update();
}

void HorizontalRuler::setDarkMode(bool dark)
{
    m_darkMode = dark;
    update();
}

void HorizontalRuler::paintEvent(QPaintEvent *)
{
    if (!m_viewport || !m_ticsVisible)
        return;
    QPainter painter(this);
    painter.setPen(QPen(m_darkMode ? QColor(184, 184, 184) : QColor(70, 70, 70), 1));
    const double left = m_viewport->rulerPageLeft();
    const double pageWidth = m_viewport->rulerPageWidth();
    const int h = height();
    // Quarter inches across the 8.5-inch page: whole inches longest.
    for (int i = 0; i <= 34; ++i) {
        // A page 816 pixels wide puts i = 4 at left + 96 with a 12-pixel tick, and i = 2 at left +
        // 48 with an 8-pixel one.
        const double x = left + i * 0.25 * pageWidth / 8.5;
        const int tick = i % 4 == 0 ? 12 : (i % 2 == 0 ? 8 : 4);
        painter.drawLine(QPointF(x, h), QPointF(x, h - tick));
    }
}
