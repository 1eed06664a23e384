#pragma once

#include "beats/beatdata.h"
#include "beats/beatrail.h"

#include <QList>
#include <QRectF>
#include <QString>

// The bars of the board's visual timeline: each beat with a runtime on the
// rail becomes a bar as wide as its duration, bars follow each other in
// board order, and each act starts with a label (on a row of its own when
// acts are separated). Pure arithmetic; x is in widget pixels (shifted by
// the horizontal scroll offset), y in content pixels.
struct BeatTimelineLayout
{
    struct Bar
    {
        int beatIndex = -1; // into the beat list
        BeatTimingData timing;
        QRectF rect;
        QString actLabel; // empty unless an act starts at this bar
        QRectF actLabelRect;
    };

    static constexpr double firstRowY = 90.0;
    static constexpr double rowPitch = 180.0;
    static constexpr double barHeight = 50.0;
    static constexpr double rowLeft = 20.0;
    static constexpr double minimumBarWidth = 6.0;
    static constexpr double labelHeight = 18.0; // every label below a bar

    QList<Bar> bars;
    double totalWidth = rowLeft; // the left margin and every bar of every row

    static BeatTimelineLayout calculate(const QList<BeatData> &beats,
                                        const QList<BeatTimingData> &timing,
                                        double pixelsPerSecond, int horizontalOffset,
                                        bool separateByAct);

    // Moves a label of labelHeight down a line at a time until it meets no
    // label placed before it, and adds it to them.
    static QRectF placeLabel(QRectF label, QList<QRectF> &placed);

    // "ACT ONE" to "ACT THREE", then "ACT 4" and on.
    static QString actLabel(int act);
    // Whole minutes and zero-filled seconds, such as 2:05 or 62:05.
    static QString minutesText(int seconds);
};
