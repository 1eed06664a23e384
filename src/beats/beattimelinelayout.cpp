#include "beats/beattimelinelayout.h"

#include <QHash>

#include <algorithm>

BeatTimelineLayout BeatTimelineLayout::calculate(const QList<BeatData> &beats,
                                                 const QList<BeatTimingData> &timing,
                                                 double pixelsPerSecond, int horizontalOffset,
                                                 bool separateByAct)
{
    QHash<int, BeatTimingData> timingById;
    timingById.reserve(timing.size());
    for (const BeatTimingData &entry : timing) {
        if (!timingById.contains(entry.beatId))
            timingById.insert(entry.beatId, entry);
    }

    BeatTimelineLayout layout;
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
        const double width = std::max(minimumBarWidth, entry->durationSeconds * pixelsPerSecond);
        layout.totalWidth += width;
        Bar bar;
        bar.beatIndex = i;
        bar.timing = *entry;
        bar.rect = QRectF(x - horizontalOffset, rowY, width, barHeight);
        if (newAct) {
            bar.actLabel = actLabel(act);
            bar.actLabelRect = QRectF(x - horizontalOffset, rowY - 58.0, 100.0, 24.0);
        }
        layout.bars.append(bar);
        newAct = false;
        x += width;
        if (beat.endsAct > 0) {
            act = beat.endsAct + 1;
            newAct = true;
            if (separateByAct) {
                rowY += rowPitch;
                x = rowLeft;
            }
        }
    }
    return layout;
}

// Every label is one line high, so only those beside it in x can stop it,
// and taken by their tops, one pass finds where it comes to rest: the same
// place as trying each line against all of them, without the cost of that
// on a long timeline of narrow bars.
QRectF BeatTimelineLayout::placeLabel(QRectF label, QList<QRectF> &placed)
{
    QList<double> tops;
    for (const QRectF &other : std::as_const(placed)) {
        if (other.left() < label.right() && label.left() < other.right())
            tops.append(other.top());
    }
    std::sort(tops.begin(), tops.end());
    double top = label.top();
    for (const double other : std::as_const(tops)) {
        if (other >= top + labelHeight)
            break;
        while (other < top + labelHeight && other + labelHeight > top)
            top += labelHeight;
    }
    label.moveTop(top);
    placed.append(label);
    return label;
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
