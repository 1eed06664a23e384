#pragma once

#include "beats/beatdata.h"
#include "beats/beatrail.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

// The bars of the board's visual timeline and every text around them: each
// beat with a runtime on the rail becomes a bar as wide as its duration,
// bars follow each other in board order, and each act starts with a label
// (on a row of its own when acts are separated). Above a bar stands its end
// time; its title and duration go inside it when they fit, else on labels
// below it. A label that would overprint another one goes down a row, and
// one that finds no free row is left out: the bar's tool tip still says it.
// Pure arithmetic in content coordinates (x from the timeline's left edge,
// not shifted by scrolling; y from the top of the board's content).
struct BeatTimelineLayout
{
    enum class LabelKind { Act, EndTime, Title, Duration };

    struct Label
    {
        LabelKind kind = LabelKind::Title;
        QRectF rect;     // where the text is drawn
        QString text;    // as drawn: a long title is shortened with "…"
        bool insideBar = false;
    };

    struct Bar
    {
        int beatIndex = -1; // into the beat list
        int beatId = -1;
        BeatTimingData timing;
        QRectF rect;
        QList<Label> labels; // the ones shown, in drawing order
        QString toolTip;     // plain text: title, times and length
    };

    static constexpr double firstRowY = 90.0;
    static constexpr double rowPitch = 180.0;
    static constexpr double barHeight = 50.0;
    static constexpr double rowLeft = 20.0;
    static constexpr double minimumBarWidth = 6.0;
    static constexpr double labelHeight = 18.0; // every label below a bar
    static constexpr double labelGap = 12.0;    // between a bar and its first label row
    // Rows of labels below a row of bars: they end before the next row's
    // act labels begin.
    static constexpr int labelRows = 3;
    static constexpr double actLabelRise = 58.0;
    static constexpr double actLabelHeight = 24.0;
    static constexpr double endTimeRise = 22.0;
    static constexpr double endTimeHeight = 20.0;
    static constexpr double maximumLabelWidth = 200.0;
    // Below the last row: its bars, its label rows and a margin.
    static constexpr double lastRowRoom = barHeight + labelGap + labelRows * labelHeight + 20.0;

    QList<Bar> bars;
    // The widest row with a margin on either side, grown to hold every label.
    double contentWidth = 2 * rowLeft;

    // `font` is the board's font: titles and durations in it, act labels and
    // end times in its bold form.
    static BeatTimelineLayout calculate(const QList<BeatData> &beats,
                                        const QList<BeatTimingData> &timing,
                                        double pixelsPerSecond, bool separateByAct,
                                        const QFont &font);

    // Every label of every bar, in drawing order.
    QList<Label> allLabels() const;
    // The bar of the beat with this id, or null.
    const Bar *barOf(int beatId) const;

    // "ACT ONE" to "ACT THREE", then "ACT 4" and on.
    static QString actLabel(int act);
    // Whole minutes and zero-filled seconds, such as 2:05 or 62:05.
    static QString minutesText(int seconds);
};
