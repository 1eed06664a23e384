// The ALT rail's column beside a page and its markers.
#include "beats/altrail.h"

#include "model/screenplayeditor.h"

#include <QColor>
#include <QPainter>

namespace {
constexpr double kMarkerOpacity = 0.7;
constexpr double kMarkerInset = 2.0; // screen pixels from the rail's left edge
} // namespace

void AltRail::paint(QPainter &painter, const QRectF &railRect, const QRectF &pageRect, int pageIndex,
                    double zoom, bool dark)
{
    painter.fillRect(railRect, dark ? QColor(72, 72, 72) : QColor(238, 238, 238));
    if (!m_screenplayEditor || m_scaledMarkerPixmap.isNull() || zoom <= 0.0)
        return;
    // Marker y values count from the top of the page's text area.
    const double textTop = pageRect.top() + m_screenplayEditor->editorRect().top();
    const QSizeF size(m_scaledMarkerPixmap.width() / zoom, m_scaledMarkerPixmap.height() / zoom);
    const QRectF source(m_scaledMarkerPixmap.rect());
    for (const AltMarker &marker : m_markers) {
        int page = 0;
        double y = 0.0;
        markerPlace(marker, page, y);
        if (page != pageIndex)
            continue;
        painter.save();
        painter.setOpacity(kMarkerOpacity);
        painter.drawPixmap(QRectF(QPointF(railRect.left() + kMarkerInset / zoom, textTop + y), size),
                           m_scaledMarkerPixmap, source);
        painter.restore();
    }
}
