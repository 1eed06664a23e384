/*
 * Walks the beats once in board order and turns each timed one into a bar with its labels and tool
 * tip. calculate() keeps the running state (x, row top, act number) and hands each bar to
 * placeLabels(), which asks the LabelPlacer for room. The placer tests a label outside a bar
 * against the LabelShelf of the current row of bars and records it there, so labels placed earlier
 * win over later ones. startRow() must run before the first label of a row is placed, because
 * place() works on the newest shelf.
 */
#include "beats/beattimelinelayout.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// The labels placed so far on one row of bars, ordered by their left edge.
// Only a label starting less than the widest one's width before a new label
// can reach it, so a long timeline of narrow bars stays quick to lay out.
class LabelShelf
{
public:
    bool isFree(const QRectF &rect) const
    {
        // A placed label starting left of `from` ends before the new one begins. With a widest
        // label of 60 and a new one at x 100, the search starts at 40: a label at 39 reaches 99 at
        // most.
        const double from = rect.left() - m_widest;
        auto it = std::lower_bound(m_rects.cbegin(), m_rects.cend(), from,
                                   [](const QRectF &placed, double x) { return placed.left() < x; });
        // Labels on the shelf may share x ranges at different heights, so each candidate gets a
        // full rectangle test. Rectangles that merely touch do not count as meeting.
        for (; it != m_rects.cend() && it->left() < rect.right(); ++it) {
            if (it->intersects(rect))
                return false;
        }
        return true;
    }

    void add(const QRectF &rect)
    {
        // Keeps the list sorted by left edge, which both binary searches rely on. A label with an
        // equal left edge goes after those already there.
        auto it = std::upper_bound(m_rects.begin(), m_rects.end(), rect.left(),
                                   [](double x, const QRectF &placed) { return x < placed.left(); });
        m_rects.insert(it, rect);
        m_widest = std::max(m_widest, rect.width());
    }

private:
    QList<QRectF> m_rects;
    // Grows with each wider label and never shrinks; a value that is too small would make isFree()
    // skip labels that still reach the new one.
    double m_widest = 0.0;
};

// Lays out the labels of one bar after another, each on the first free
// row offered to it.
class LabelPlacer
{
public:
    explicit LabelPlacer(const QFont &font)
        : m_metrics(font)
        , m_boldMetrics(boldFont(font))
    {
    }

    static QFont boldFont(QFont font)
    {
        font.setWeight(QFont::Bold);
        return font;
    }

    // Labels of earlier rows stay on their own shelves and are no longer compared with new ones.
    void startRow() { m_shelves.emplace_back(); }

    // A label of `text` centred on x (kept right of the timeline's left
    // edge), on the first of the given tops where it meets no other label.
    bool place(BeatTimelineLayout::Bar &bar, BeatTimelineLayout::LabelKind kind,
               const QString &text, double centreX, const QList<double> &tops, double height)
    {
        // A bar that does not start an act passes an empty act text and must not take up shelf
        // room.
        if (text.isEmpty())
            return false;
        const QFontMetricsF &metrics = usesBold(kind) ? m_boldMetrics : m_metrics;
        // The advance has to come from the font the label is drawn in, so the kind picks the
        // metrics. The 4 extra pixels keep neighbouring texts apart.
        const double width = metrics.horizontalAdvance(text) + 4.0;
        // An act label starts at the given x instead of being centred on it. Other labels are
        // pushed right when they would cross the left edge: centre 20 and width 60 give -10, which
        // becomes 0.
        const double left = kind == BeatTimelineLayout::LabelKind::Act
                                ? centreX
                                : std::max(0.0, centreX - width / 2.0);
        for (const double top : tops) {
            const QRectF rect(left, top, width, height);
            if (m_shelves.back().isFree(rect)) {
                m_shelves.back().add(rect);
                bar.labels.append({kind, rect, text, false});
                return true;
            }
        }
        return false;
    }

    // The title or duration inside the bar when it fits there (the room of
    // the bar less 4 pixels on either side); `upper` picks the bar's half.
    bool placeInside(BeatTimelineLayout::Bar &bar, BeatTimelineLayout::LabelKind kind,
                     const QString &text, bool upper) const
    {
        const double advance = m_metrics.horizontalAdvance(text);
        // On failure nothing has been added, so the caller can go on to the rows below the bar.
        if (bar.rect.width() - 8.0 < advance)
            return false;
        // An empty text counts as placed, which spares the caller a search below the bar.
        if (text.isEmpty())
            return true;
        const QRectF half(bar.rect.x(), bar.rect.y() + (upper ? 0.0 : bar.rect.height() / 2.0),
                          bar.rect.width(), bar.rect.height() / 2.0);
        // A font taller than half the bar, 25 pixels, gets a rectangle cut to that half, so title
        // and duration rectangles stay apart.
        const double height = std::min(half.height(), m_metrics.height());
        const QRectF rect(half.center().x() - advance / 2.0, half.center().y() - height / 2.0,
                          advance, height);
        // Labels inside a bar are not put on the shelf: the labels tested there lie above or below
        // the bars.
        bar.labels.append({kind, rect, text, true});
        return true;
    }

    QString shortened(const QString &text) const
    {
        // Leaves out the 4 pixels that place() adds again, so a shortened title takes at most 200
        // pixels.
        return m_metrics.elidedText(text, Qt::ElideRight,
                                    BeatTimelineLayout::maximumLabelWidth - 4.0);
    }

private:
    static bool usesBold(BeatTimelineLayout::LabelKind kind)
    {
        return kind == BeatTimelineLayout::LabelKind::Act
               || kind == BeatTimelineLayout::LabelKind::EndTime;
    }

    QFontMetricsF m_metrics;
    QFontMetricsF m_boldMetrics;
    std::vector<LabelShelf> m_shelves;
};

// The rows below a bar, from the n-th on.
QList<double> rowsBelow(const QRectF &bar, int first)
{
    QList<double> tops;
    // For a bar from y 90 to 140 the tops are 152, 170 and 188. The last row ends at 206, above
    // the next row's act labels, which begin at 270 - 58 = 212.
    for (int row = first; row < BeatTimelineLayout::labelRows; ++row)
        tops.append(bar.bottom() + BeatTimelineLayout::labelGap
                    + row * BeatTimelineLayout::labelHeight);
    return tops;
}

// Everything the bar's labels say, whether or not they found room.
QString toolTipOf(const BeatData &beat, const BeatTimingData &timing, const QString &actText)
{
    // Trimming only decides whether the title is blank; a title with text is shown with its
    // spaces.
    const QString title = beat.title.trimmed().isEmpty() ? QStringLiteral("Untitled Beat")
                                                        : beat.title;
    const int start = timing.endSeconds - timing.durationSeconds;
    return (actText.isEmpty() ? QString() : actText + QLatin1Char('\n')) + title
           + QLatin1Char('\n') + BeatTimelineLayout::minutesText(start)
           + QStringLiteral(" - ") + BeatTimelineLayout::minutesText(timing.endSeconds)
           + QStringLiteral(" (") + BeatTimelineLayout::minutesText(timing.durationSeconds)
           + QLatin1Char(')');
}

// Needs the bar's rect and timing filled in. Act labels, end times and the rows below occupy
// separate height bands, so an act label can only be crowded out by another act label, and an end
// time by another end time.
void placeLabels(BeatTimelineLayout::Bar &bar, const BeatData &beat, const QString &actText,
                 LabelPlacer &placer)
{
    using Kind = BeatTimelineLayout::LabelKind;
    const QRectF &rect = bar.rect;
    placer.place(bar, Kind::Act, actText, rect.x(),
                 {rect.y() - BeatTimelineLayout::actLabelRise}, BeatTimelineLayout::actLabelHeight);
    placer.place(bar, Kind::EndTime, BeatTimelineLayout::minutesText(bar.timing.endSeconds),
                 rect.right(), {rect.y() - BeatTimelineLayout::endTimeRise},
                 BeatTimelineLayout::endTimeHeight);
    const double centre = rect.center().x();
    if (!placer.placeInside(bar, Kind::Title, beat.title, true))
        placer.place(bar, Kind::Title, placer.shortened(beat.title), centre, rowsBelow(rect, 0),
                     BeatTimelineLayout::labelHeight);
    const QString duration = BeatTimelineLayout::minutesText(bar.timing.durationSeconds);
    // Searches from the second row down, leaving the first one to titles. A duration that finds
    // both remaining rows taken is left out.
    if (!placer.placeInside(bar, Kind::Duration, duration, false))
        placer.place(bar, Kind::Duration, duration, centre, rowsBelow(rect, 1),
                     BeatTimelineLayout::labelHeight);
}

} // namespace

BeatTimelineLayout BeatTimelineLayout::calculate(const QList<BeatData> &beats,
                                                 const QList<BeatTimingData> &timing,
                                                 double pixelsPerSecond, bool separateByAct,
                                                 const QFont &font)
{
    QHash<int, BeatTimingData> timingById;
    timingById.reserve(timing.size());
    for (const BeatTimingData &entry : timing) {
        // The first entry for a beat id wins; later duplicates are ignored.
        if (!timingById.contains(entry.beatId))
            timingById.insert(entry.beatId, entry);
    }

    BeatTimelineLayout layout;
    LabelPlacer placer(font);
    placer.startRow();
    double x = rowLeft;
    double rowY = firstRowY;
    int act = 1;
    bool newAct = true;
    for (int i = 0; i < beats.size(); ++i) {
        const BeatData &beat = beats.at(i);
        // Unassigned beats, and beats made since the rail last timed them,
        // have no entry and take no room.
        const auto entry = timingById.constFind(beat.id);
        if (entry == timingById.cend())
            continue;
        // A very short beat still gets a visible bar: 30 seconds at 0.1 pixels per second would be
        // 3 pixels and becomes 6. x later advances by this widened width, so bars never overlap.
        const double width = std::max(minimumBarWidth, entry->durationSeconds * pixelsPerSecond);
        Bar bar;
        bar.beatIndex = i;
        bar.beatId = beat.id;
        bar.timing = *entry;
        bar.rect = QRectF(x, rowY, width, barHeight);
        // newAct stays set while beats without timing are skipped, so the act label lands on the
        // first bar that is really laid out.
        const QString actText = newAct ? actLabel(act) : QString();
        bar.toolTip = toolTipOf(beat, *entry, actText);
        placeLabels(bar, beat, actText, placer);
        // A bar gets a margin to its right, while a label only has to fit up to its own right
        // edge.
        layout.contentWidth = std::max(layout.contentWidth, bar.rect.right() + rowLeft);
        for (const Label &label : std::as_const(bar.labels))
            layout.contentWidth = std::max(layout.contentWidth, label.rect.right());
        layout.bars.append(bar);
        newAct = false;
        x += width;
        if (beat.endsAct > 0) {
            // The act number follows from the act that the beat ends, not from a count of the
            // labels so far: a beat ending act 2 makes the next bar start act 3.
            act = beat.endsAct + 1;
            newAct = true;
            if (separateByAct) {
                // The next act begins at the left margin one row further down, with an empty
                // shelf. Without separation x simply runs on and the shelf is kept, so labels of
                // neighbouring acts still avoid each other.
                rowY += rowPitch;
                x = rowLeft;
                placer.startRow();
            }
        }
    }
    return layout;
}

QList<BeatTimelineLayout::Label> BeatTimelineLayout::allLabels() const
{
    QList<Label> labels;
    for (const Bar &bar : bars)
        labels.append(bar.labels);
    return labels;
}

// The pointer leads into `bars` and is valid only while this layout and its list stay unchanged.
const BeatTimelineLayout::Bar *BeatTimelineLayout::barOf(int beatId) const
{
    for (const Bar &bar : bars) {
        if (bar.beatId == beatId)
            return &bar;
    }
    return nullptr;
}

QString BeatTimelineLayout::actLabel(int act)
{
    switch (act) {
    case 1:
        return QStringLiteral("ACT ONE");
    case 2:
        return QStringLiteral("ACT TWO");
    case 3:
        return QStringLiteral("ACT THREE");
    default:
        return QStringLiteral("ACT %1").arg(act);
    }
}

QString BeatTimelineLayout::minutesText(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
