// The visual timeline: each beat timed on the rail as a bar as wide as its
// duration, with its end time above and its title and duration inside or,
// when the bar is too narrow, on labels stacked below it.
#include "beats/beatboard.h"

#include "beats/beatrail.h"
#include "beats/beattimelinelayout.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Moves a label down, a line at a time, until it meets none placed before.
QRectF placeLabel(QRectF label, QList<QRectF> &placed)
{
    const auto meetsAny = [&placed](const QRectF &rect) {
        return std::any_of(placed.cbegin(), placed.cend(),
                           [&rect](const QRectF &other) { return other.intersects(rect); });
    };
    while (meetsAny(label))
        label.translate(0.0, 18.0);
    placed.append(label);
    return label;
}

} // namespace

QColor BeatBoard::timelineTextColor() const
{
    return darkStyle() ? QColor(Qt::white) : QColor(Qt::black);
}

void BeatBoard::paintVisualTimeline(QPainter &painter)
{
    if (!m_beats || !m_beatRail)
        return;
    m_timelineBeatRects.clear();
    m_timelineLabelRects.clear();
    painter.setPen(timelineTextColor());

    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(*m_beats, m_beatRail->timingData(), m_pixelsPerSecond,
                                      m_horizontalOffset, m_separateBeatsByAct);
    for (const BeatTimelineLayout::Bar &bar : layout.bars) {
        const BeatData &beat = m_beats->at(bar.beatIndex);
        if (!bar.actLabel.isEmpty()) {
            const QFont font = painter.font();
            QFont bold = font;
            bold.setWeight(QFont::Bold);
            painter.setFont(bold);
            painter.setPen(timelineTextColor());
            painter.drawText(bar.actLabelRect, Qt::AlignLeft | Qt::AlignVCenter, bar.actLabel);
            painter.setFont(font);
        }
        m_timelineBeatRects.insert(beat.id, bar.rect);
        paintTimelineBeat(painter, beat, bar.timing, bar.rect);
    }
    m_horizontalScrollBar->setPageStep(width());
    m_horizontalScrollBar->setRange(0, std::max(0, int(layout.totalWidth - width())));
}

void BeatBoard::paintTimelineBeat(QPainter &painter, const BeatData &beat,
                                  const BeatTimingData &timing, const QRectF &bar)
{
    const QColor text = timelineTextColor();
    // A beat without a colour is filled like an uncoloured card, so its
    // black title stays readable.
    QColor fill = beat.color.isValid() ? beat.color : QColor(235, 235, 220);
    if (beat.id == m_hoveredTimelineBeatId)
        fill.setAlphaF(0.5);
    painter.fillRect(bar, fill);

    const QFont font = painter.font();
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(QRectF(bar.right() - 45.0, bar.y() - 22.0, 90.0, 20.0),
                     Qt::AlignHCenter | Qt::AlignTop,
                     BeatTimelineLayout::minutesText(timing.endSeconds));
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);

    const double centreX = bar.center().x();
    const double room = bar.width() - 8.0;
    const QFontMetricsF metrics(font);
    if (room >= metrics.horizontalAdvance(beat.title)) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(bar.x(), bar.y(), bar.width(), bar.height() / 2.0),
                         Qt::AlignCenter, beat.title);
    } else {
        painter.setPen(text);
        painter.drawLine(QPointF(centreX, bar.bottom()), QPointF(centreX, bar.bottom() + 10.0));
        const QRectF label = placeLabel(
            QRectF(centreX - 100.0, bar.bottom() + 12.0, 200.0, 18.0), m_timelineLabelRects);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, beat.title);
    }

    const QString duration = BeatTimelineLayout::minutesText(timing.durationSeconds);
    if (room >= metrics.horizontalAdvance(duration)) {
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(bar.x(), bar.y() + bar.height() / 2.0, bar.width(), bar.height() / 2.0),
            Qt::AlignCenter, duration);
    } else {
        painter.setPen(text);
        const QRectF label = placeLabel(
            QRectF(centreX - 40.0, bar.bottom() + 30.0, 80.0, 18.0), m_timelineLabelRects);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, duration);
    }
}
