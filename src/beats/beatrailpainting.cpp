// The beat rail on the page view. Cards, act bands and mouse editing come
// with the beat rail's own work; until then the rail shows its empty column
// and lets every mouse event through to the page.
#include "beats/beatrail.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

void BeatRail::paint(QPainter &painter, const QRectF &railRect, int, double, double, bool dark)
{
    painter.fillRect(railRect, dark ? QColor(72, 72, 72) : QColor(235, 235, 235));
}

bool BeatRail::handleMousePress(QMouseEvent *, const QRectF &, int, double, double, double)
{
    return false;
}

bool BeatRail::handleMouseDoubleClick(QMouseEvent *, const QRectF &, int, double, double, double)
{
    return false;
}

bool BeatRail::handleMouseMove(QMouseEvent *, const QRectF &, int, double, double, double)
{
    return false;
}

bool BeatRail::handleMouseRelease(QMouseEvent *)
{
    return false;
}
