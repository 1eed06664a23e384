/*
 * Paints the badge and reports the box it fills, both from the same fixed offsets to the card's
 * corner, so a change to one function needs the same change in the other.
 */
#include "beats/beatwarningbadge.h"

#include <QPainter>
#include <QPolygonF>

void paintBeatWarningBadge(QPainter &painter, double cardRight, double cardTop)
{
    const double x = cardRight - 26.0;
    // Pen, brush and font are changed below; the restore hands the painter back as it came.
    painter.save();
    painter.setPen(QPen(QColor(110, 90, 0), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(255, 204, 0));
    painter.drawPolygon(
        QPolygonF({{x + 10, cardTop + 6}, {x + 20, cardTop + 26}, {x, cardTop + 26}}));
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QColor(45, 45, 45));
    painter.drawText(QRectF(x, cardTop + 10, 20, 17), Qt::AlignCenter, QStringLiteral("!"));
    painter.restore();
}

QRectF beatWarningBadgeRect(double cardRight, double cardTop)
{
    return QRectF(cardRight - 26.0, cardTop + 6.0, 20.0, 21.0);
}
