// The ALT rail on the page view. Markers, their popup and the insert
// hand-shake come with the ALT rail's own work; until then the rail shows
// its empty column.
#include "beats/altrail.h"

#include <QColor>
#include <QPainter>

void AltRail::paint(QPainter &painter, const QRectF &railRect, const QRectF &, int, double, bool dark)
{
    painter.fillRect(railRect, dark ? QColor(72, 72, 72) : QColor(238, 238, 238));
}

void AltRail::showPopup(QWidget *, const QPoint &, int)
{
}

void AltRail::finishPendingInsert(int)
{
}
