// The visual timeline: each beat timed on the rail as a bar as wide as its
// duration, with its end time above and its title and duration inside or,
// when the bar is too narrow, on labels below it. Where everything goes is
// worked out when the timeline changes (BeatTimelineLayout); painting only
// draws it.
#include "beats/beatboard.h"

#include "beats/beatrail.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

QFont boldOf(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

// Tool tips read rich text; a title is shown as it was typed.
QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>")
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>")));
}

} // namespace

void BeatBoard::layoutTimeline()
{
    m_timeline = BeatTimelineLayout();
    if (m_mode == BeatBoardMode::VisualTimeline && m_beats && m_beatRail)
        m_timeline = BeatTimelineLayout::calculate(*m_beats, m_beatRail->timingData(),
                                                   m_pixelsPerSecond, m_separateBeatsByAct, font());
}

QHash<int, QRectF> BeatBoard::timelineBeatRects() const
{
    QHash<int, QRectF> rects;
    for (const BeatTimelineLayout::Bar &bar : m_timeline.bars)
        rects.insert(bar.beatId, bar.rect.translated(-m_horizontalOffset, 0.0));
    return rects;
}

QList<QRectF> BeatBoard::timelineLabelRects() const
{
    QList<QRectF> rects;
    for (const BeatTimelineLayout::Label &label : m_timeline.allLabels())
        rects.append(label.rect.translated(-m_horizontalOffset, 0.0));
    return rects;
}

int BeatBoard::timelineBeatAt(const QPointF &position) const
{
    const QPointF content(position.x() + m_horizontalOffset, position.y() + m_scrollY);
    for (const BeatTimelineLayout::Bar &bar : m_timeline.bars) {
        if (bar.rect.contains(content))
            return bar.beatId;
    }
    return -1;
}

bool BeatBoard::showTimelineToolTip(QHelpEvent *event)
{
    const BeatTimelineLayout::Bar *bar = m_mode == BeatBoardMode::VisualTimeline
                                             ? m_timeline.barOf(timelineBeatAt(event->pos()))
                                             : nullptr;
    if (!bar) {
        QToolTip::hideText();
        return false;
    }
    const QRect area = bar->rect.translated(-m_horizontalOffset, -m_scrollY).toAlignedRect();
    QToolTip::showText(event->globalPos(), plainToolTip(bar->toolTip), this, area);
    return true;
}

void BeatBoard::paintVisualTimeline(QPainter &painter, const QRectF &exposed)
{
    if (!m_beats || !m_beatRail)
        return;
    const QColor text = darkStyle() ? QColor(Qt::white) : QColor(Qt::black);
    painter.translate(-m_horizontalOffset, 0.0);
    const QRectF visible = exposed.translated(m_horizontalOffset, 0.0);
    for (const BeatTimelineLayout::Bar &bar : m_timeline.bars) {
        // The list may have changed since the timeline was laid out; a bar
        // whose beat is gone is not drawn.
        if (bar.beatIndex >= m_beats->size() || m_beats->at(bar.beatIndex).id != bar.beatId)
            continue;
        paintTimelineBeat(painter, m_beats->at(bar.beatIndex), bar, {visible, text});
    }
}

void BeatBoard::paintTimelineBeat(QPainter &painter, const BeatData &beat,
                                  const BeatTimelineLayout::Bar &bar, const TimelinePaint &paint)
{
    const QFont font = painter.font();
    if (bar.rect.adjusted(0.0, 0.0, 0.0, BeatTimelineLayout::labelGap).intersects(paint.exposed)) {
        // A beat without a colour is filled like an uncoloured card, so its
        // black title stays readable.
        QColor fill = beat.color.isValid() ? beat.color : QColor(235, 235, 220);
        if (beat.id == m_hoveredTimelineBeatId)
            fill.setAlphaF(0.5);
        painter.fillRect(bar.rect, fill);
        painter.setPen(paint.textColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar.rect);
    }
    using Kind = BeatTimelineLayout::LabelKind;
    for (const BeatTimelineLayout::Label &label : bar.labels) {
        if (!label.rect.adjusted(0.0, -BeatTimelineLayout::labelGap, 0.0, 0.0)
                 .intersects(paint.exposed))
            continue;
        const bool bold = label.kind == Kind::Act || label.kind == Kind::EndTime;
        painter.setFont(bold ? boldOf(font) : font);
        painter.setPen(label.insideBar ? QColor(Qt::black) : paint.textColor);
        if (label.kind == Kind::Title && !label.insideBar) {
            const double centre = bar.rect.center().x();
            painter.drawLine(QPointF(centre, bar.rect.bottom()),
                             QPointF(centre, bar.rect.bottom() + 10.0));
        }
        const int alignment = label.insideBar ? Qt::AlignCenter
                              : label.kind == Kind::Act ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignHCenter | Qt::AlignTop;
        painter.drawText(label.rect, alignment, label.text);
    }
    painter.setFont(font);
}
