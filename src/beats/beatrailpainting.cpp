// Painting of the beat rail beside one page: background, act bands, the
// cards of the beats that reach into the page, and the selected setup's link
// to its payoff. One painter unit is one document pixel, so card lengths
// scale with the zoom while the rail's width (given in railRect) does not.
#include "beats/beatrail.h"

#include "beats/beatcardtext.h"
#include "beats/beatwarningbadge.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>

namespace {

const QColor kLightRail(235, 235, 235);
const QColor kDarkRail(72, 72, 72);
const QColor kCardFill(235, 235, 235);
const QColor kOutline(110, 110, 110, 80);
const QColor kStrip(225, 225, 225);
const QColor kHandle(110, 110, 110);
const QColor kLinkWarning(220, 0, 0);

// Pixels of the text area's inset, the time band's height and place above
// the strip, and the strip's height.
constexpr double kInset = 6.0;
constexpr double kStripHeight = 24.0;
constexpr double kTimeBandOffset = 42.0;
constexpr double kTimeBandHeight = 18.0;
constexpr double kLinkX = 8.0;
constexpr double kAnchorOffset = 12.0;

QPen outlinePen()
{
    QPen pen(kOutline);
    pen.setWidth(0); // cosmetic: one device pixel at every zoom
    return pen;
}

QPen solidPen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QString displayTitle(const BeatData &beat)
{
    const QString title = beat.title.trimmed();
    return title.isEmpty() ? QStringLiteral("Untitled Beat") : title;
}

// The font one size step smaller, whichever unit it is set in.
QFont smallerFont(QFont font, double step)
{
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - step));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() - int(step + 0.5)));
    return font;
}

// The vertical link between two document y values, cut to the page.
void drawClippedLink(QPainter &painter, double x, double railTop, double from, double to,
                     double pageTopY, double pageBottomY)
{
    const double top = std::max(std::min(from, to), pageTopY);
    const double bottom = std::min(std::max(from, to), pageBottomY);
    if (top < bottom)
        painter.drawLine(QPointF(x, railTop + (top - pageTopY)),
                         QPointF(x, railTop + (bottom - pageTopY)));
}

bool onPage(double y, double pageTopY, double pageBottomY)
{
    return y >= pageTopY && y <= pageBottomY;
}

} // namespace

QRectF BeatRail::stretchButtonRect(const QRectF &box) const
{
    return QRectF(box.x(), box.bottom() - kStripHeight, 0.85 * box.width(), kStripHeight);
}

QRectF BeatRail::snapButtonRect(const QRectF &box) const
{
    return QRectF(box.right() - 0.15 * box.width(), box.bottom() - kStripHeight,
                  0.15 * box.width(), kStripHeight);
}

void BeatRail::paint(QPainter &painter, const QRectF &railRect, int, double pageTopY,
                     double pageBottomY, bool dark)
{
    painter.fillRect(railRect, dark ? kDarkRail : kLightRail);
    paintActBands(painter, railRect, pageTopY, pageBottomY);
    if (!m_beats)
        return;

    const double width = railRect.width();
    for (const BeatData &beat : std::as_const(*m_beats)) {
        if (!beat.assigned)
            continue;
        const double visibleTop = std::max(pageTopY, beat.manualTopY);
        const double visibleBottom = std::min(beat.manualTopY + beat.height, pageBottomY);
        if (!(visibleTop < visibleBottom))
            continue;
        const QRectF box(railRect.x() + 0.15 * width, railRect.y() + (visibleTop - pageTopY),
                         0.8 * width, visibleBottom - visibleTop);
        paintCard(painter, box, beat);
    }
    paintSelectedLink(painter, railRect, pageTopY, pageBottomY);
}

void BeatRail::paintActBands(QPainter &painter, const QRectF &railRect, double pageTopY,
                             double pageBottomY) const
{
    // Each band runs from the previous marker of the list down to its own.
    double previous = 0.0;
    for (const ActMarker &marker : m_actMarkers) {
        const double top = std::max(pageTopY, previous);
        const double bottom = std::min(marker.documentY, pageBottomY);
        if (top < bottom)
            painter.fillRect(QRectF(railRect.x(), railRect.y() + (top - pageTopY),
                                    railRect.width(), bottom - top),
                             marker.color);
        previous = marker.documentY;
    }
}

void BeatRail::paintCard(QPainter &painter, const QRectF &box, const BeatData &beat) const
{
    painter.save();
    painter.fillRect(box, beat.color.isValid() ? beat.color : kCardFill);
    painter.setPen(outlinePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    // Title and description in whole lines above the time band (above the
    // strip when times are hidden), both shown as room allows.
    const bool warning = beatHasWarning(beat.id);
    BeatCardText::Request text;
    text.title = {displayTitle(beat), painter.font()};
    text.description = {beat.description.trimmed(), smallerFont(painter.font(), 1.0)};
    const double textBottom =
        box.bottom() - (m_showTimes ? kTimeBandOffset : kStripHeight) - kInset;
    text.area = QRectF(box.x() + kInset, box.y() + kInset, box.width() - 2 * kInset,
                       textBottom - box.y() - kInset);
    text.keepClear = warning ? beatWarningBadgeRect(box.right(), box.y()) : QRectF();
    text.device = painter.device();
    BeatCardText::draw(painter, BeatCardText::fit(text), text, Qt::black, QColor(0, 0, 0, 128));

    // Bottom strip with the stretch and snap handles.
    const QRectF strip(box.x(), box.bottom() - kStripHeight, box.width(), kStripHeight);
    painter.fillRect(strip, kStrip);
    painter.setPen(outlinePen());
    painter.drawLine(strip.topLeft(), strip.bottomLeft());
    painter.drawLine(strip.bottomLeft(), strip.bottomRight());
    painter.drawLine(strip.bottomRight(), strip.topRight());

    const double cy = box.bottom() - 12.0;
    const double cx = box.x() + 0.425 * box.width();
    const double sx = box.right() - 0.075 * box.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHandle);
    painter.drawPolygon(QPolygonF({{cx, cy - 6}, {cx - 4, cy - 2}, {cx + 4, cy - 2}}));
    painter.drawPolygon(QPolygonF({{cx, cy + 6}, {cx - 4, cy + 2}, {cx + 4, cy + 2}}));
    painter.drawPolygon(QPolygonF({{sx, cy + 3}, {sx - 4, cy - 1}, {sx + 4, cy - 1}}));
    painter.setPen(outlinePen());
    painter.drawLine(QPointF(sx - 6, cy + 6), QPointF(sx + 6, cy + 6));

    // A card too short for its time band above the strip shows none, rather
    // than printing it over the card above.
    if (m_showTimes && box.height() >= kTimeBandOffset)
        paintTimeBand(painter, box, beat);

    if (warning)
        paintBeatWarningBadge(painter, box.right(), box.y());
    painter.restore();
}

QString BeatRail::cardTimeText(int beatId) const
{
    const QString text = beatTimeText(beatId);
    return text.isEmpty() ? QStringLiteral("--:--:--") : text;
}

void BeatRail::paintTimeBand(QPainter &painter, const QRectF &box, const BeatData &beat) const
{
    const QRectF band(box.x(), box.bottom() - kTimeBandOffset, box.width(), kTimeBandHeight);
    const QString text = cardTimeText(beat.id);
    const QFont original = painter.font();
    QFont font = original;
    const double room = std::max(band.width() - 4.0, 1.0);
    // Shrink in half points until the text fits the band.
    while (font.pointSizeF() > 1.0
           && QFontMetricsF(font, painter.device()).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - 0.5));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter, text);
    painter.setFont(original);
}

void BeatRail::paintSelectedLink(QPainter &painter, const QRectF &railRect, double pageTopY,
                                 double pageBottomY) const
{
    if (m_selectedBeatId == -1)
        return;
    for (const BeatData &setup : std::as_const(*m_beats)) {
        if (!setup.assigned || setup.id != m_selectedBeatId || !setup.isSetup)
            continue;
        const BeatData *payoff = setup.payoffBeatId >= 0 ? findBeat(setup.payoffBeatId) : nullptr;
        if (!payoff || !payoff->assigned) {
            drawRelationshipStub(painter, railRect, setup, kLinkWarning, pageTopY, pageBottomY);
            continue;
        }
        const double from = setup.manualTopY + kAnchorOffset;
        const double to = payoff->manualTopY + kAnchorOffset;
        // Red when the payoff sits at or above its setup.
        const QColor color = payoff->manualTopY <= setup.manualTopY ? kLinkWarning : QColor(Qt::black);
        const double x = railRect.x() + kLinkX;
        painter.save();
        painter.setPen(solidPen(color, 2.0));
        drawClippedLink(painter, x, railRect.y(), from, to, pageTopY, pageBottomY);
        painter.setPen(solidPen(Qt::black, 1.0));
        painter.setBrush(Qt::white);
        for (const double anchor : {from, to}) {
            if (onPage(anchor, pageTopY, pageBottomY))
                painter.drawEllipse(QPointF(x, railRect.y() + (anchor - pageTopY)), 4.0, 4.0);
        }
        painter.restore();
    }
}

void BeatRail::drawRelationshipStub(QPainter &painter, const QRectF &railRect,
                                    const BeatData &setup, const QColor &color, double pageTopY,
                                    double pageBottomY) const
{
    const double anchor = setup.manualTopY + kAnchorOffset;
    const double end = setup.manualTopY + std::min(0.5 * setup.height, 140.0);
    const double x = railRect.x() + kLinkX;
    painter.save();
    QPen pen = solidPen(color, 2.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    drawClippedLink(painter, x, railRect.y(), anchor, end, pageTopY, pageBottomY);
    for (const double y : {anchor, end}) {
        if (onPage(y, pageTopY, pageBottomY))
            painter.drawEllipse(QPointF(x, railRect.y() + (y - pageTopY)), 4.0, 4.0);
    }
    painter.restore();
}
