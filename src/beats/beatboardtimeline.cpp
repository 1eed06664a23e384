// The visual timeline: each beat timed on the rail as a bar as wide as its
// duration, with its end time above and its title and duration inside or,
// when the bar is too narrow, on labels stacked below it.
#include "beats/beatboard.h"

#include "beats/beatrail.h"
#include "beats/beattimelinelayout.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

void BeatBoard::paintVisualTimeline(QPainter &painter, const QRectF &exposed)
{
    if (!m_beats || !m_beatRail)
        return;
    m_timelineBeatRects.clear();
    m_timelineLabelRects.clear();
    const QColor text = darkStyle() ? QColor(Qt::white) : QColor(Qt::black);
    painter.setPen(text);

    const BeatTimelineLayout layout =
        BeatTimelineLayout::calculate(*m_beats, m_beatRail->timingData(), m_pixelsPerSecond,
                                      m_horizontalOffset, m_separateBeatsByAct);
    for (const BeatTimelineLayout::Bar &bar : layout.bars) {
        const BeatData &beat = m_beats->at(bar.beatIndex);
        if (!bar.actLabel.isEmpty() && bar.actLabelRect.intersects(exposed)) {
            const QFont font = painter.font();
            QFont bold = font;
            bold.setWeight(QFont::Bold);
            painter.setFont(bold);
            painter.setPen(text);
            painter.drawText(bar.actLabelRect, Qt::AlignLeft | Qt::AlignVCenter, bar.actLabel);
            painter.setFont(font);
        }
        m_timelineBeatRects.insert(beat.id, bar.rect);
        paintTimelineBeat(painter, beat, bar.timing, bar.rect, {exposed, text});
    }
    m_horizontalScrollBar->setPageStep(width());
    m_horizontalScrollBar->setRange(0, std::max(0, int(layout.totalWidth - width())));
}

// Bars and labels outside the exposed area are placed but not drawn: the
// labels of bars off screen still push the ones that follow.
void BeatBoard::paintTimelineBeat(QPainter &painter, const BeatData &beat,
                                  const BeatTimingData &timing, const QRectF &bar,
                                  const TimelinePaint &paint)
{
    const QColor &text = paint.textColor;
    const QRectF &exposed = paint.exposed;
    const QFont font = painter.font();
    const QFontMetricsF metrics(font);
    const double centreX = bar.center().x();
    const double room = bar.width() - 8.0;
    const bool titleInside = room >= metrics.horizontalAdvance(beat.title);
    const QString duration = BeatTimelineLayout::minutesText(timing.durationSeconds);
    const bool durationInside = room >= metrics.horizontalAdvance(duration);
    const double labelHeight = BeatTimelineLayout::labelHeight;
    const QRectF titleLabel =
        titleInside ? QRectF()
                    : BeatTimelineLayout::placeLabel(
                          QRectF(centreX - 100.0, bar.bottom() + 12.0, 200.0, labelHeight),
                          m_timelineLabelRects);
    const QRectF durationLabel =
        durationInside ? QRectF()
                       : BeatTimelineLayout::placeLabel(
                             QRectF(centreX - 40.0, bar.bottom() + 30.0, 80.0, labelHeight),
                             m_timelineLabelRects);

    const QRectF endTime(bar.right() - 45.0, bar.y() - 22.0, 90.0, 20.0);
    if (bar.united(endTime).adjusted(0.0, 0.0, 0.0, 10.0).intersects(exposed)) {
        // A beat without a colour is filled like an uncoloured card, so its
        // black title stays readable.
        QColor fill = beat.color.isValid() ? beat.color : QColor(235, 235, 220);
        if (beat.id == m_hoveredTimelineBeatId)
            fill.setAlphaF(0.5);
        painter.fillRect(bar, fill);
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(text);
        painter.drawText(endTime, Qt::AlignHCenter | Qt::AlignTop,
                         BeatTimelineLayout::minutesText(timing.endSeconds));
        painter.setFont(font);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
        painter.setPen(Qt::black);
        if (titleInside)
            painter.drawText(QRectF(bar.x(), bar.y(), bar.width(), bar.height() / 2.0),
                             Qt::AlignCenter, beat.title);
        if (durationInside)
            painter.drawText(
                QRectF(bar.x(), bar.y() + bar.height() / 2.0, bar.width(), bar.height() / 2.0),
                Qt::AlignCenter, duration);
        if (!titleInside) {
            painter.setPen(text);
            painter.drawLine(QPointF(centreX, bar.bottom()), QPointF(centreX, bar.bottom() + 10.0));
        }
    }
    painter.setPen(text);
    if (!titleInside && titleLabel.intersects(exposed))
        painter.drawText(titleLabel, Qt::AlignHCenter | Qt::AlignTop, beat.title);
    if (!durationInside && durationLabel.intersects(exposed))
        painter.drawText(durationLabel, Qt::AlignHCenter | Qt::AlignTop, duration);
}
