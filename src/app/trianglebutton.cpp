/*
 * Draws an ordinary push button, then lays a filled triangle over its centre. The direction is
 * fixed at construction and picks the shape at each paint.
 */
#include "app/trianglebutton.h"

#include <QPainter>
#include <QPolygonF>

TriangleButton::TriangleButton(int direction, QWidget *parent)
    : QPushButton(parent)
    , m_direction(direction)
{
}

TriangleButton::~TriangleButton() = default;

void TriangleButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Integer centre: a 20x20 button gives (9, 9), so direction 0 has its tip at (9, 4) and its
    // base from (5, 14) to (13, 14).
    const QPointF c = QPointF(rect().center());
    QPolygonF triangle;
    switch (m_direction) {
    case 0:
        triangle << QPointF(c.x(), c.y() - 5) << QPointF(c.x() - 4, c.y() + 5)
                 << QPointF(c.x() + 4, c.y() + 5);
        break;
    case 1:
        triangle << QPointF(c.x(), c.y() + 5) << QPointF(c.x() - 4, c.y() - 5)
                 << QPointF(c.x() + 4, c.y() - 5);
        break;
    case 2:
        triangle << QPointF(c.x() - 5, c.y()) << QPointF(c.x() + 5, c.y() - 4)
                 << QPointF(c.x() + 5, c.y() + 4);
        break;
    case 3:
        triangle << QPointF(c.x() + 5, c.y()) << QPointF(c.x() - 5, c.y() - 4)
                 << QPointF(c.x() - 5, c.y() + 4);
        break;
    default:
        // Any other direction leaves a plain button.
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline would widen the shape beyond its 8 by 10 extent.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    painter.drawPolygon(triangle, Qt::OddEvenFill);
}
