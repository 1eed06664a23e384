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
