#pragma once

#include "beats/beatdata.h"

#include <QHash>
#include <QList>
#include <QRectF>

// Where the beat board puts its cards: the act of every beat, a grid of
// cards centred in the board, "GAP IN RAIL" slots where the rail leaves a
// long stretch between two beats, and the act and unassigned headers. Pure
// arithmetic on the beat list, in content coordinates (y from the top of
// the board's content); the board computes it afresh for every paint and
// hit test.
struct BeatBoardLayout
{
    // What the layout depends on besides the beats.
    struct Geometry
    {
        double widgetWidth = 0.0;
        double cardWidth = 160.0;
        double cardHeight = 220.0;
        int beatsPerRow = 5; // below 1 counts as 1
        bool separateByAct = false;
    };

    static constexpr double sideMargin = 20.0;
    static constexpr double firstRowTop = 40.0;
    static constexpr double columnGap = 20.0;
    static constexpr double rowGap = 34.0;
    static constexpr double sectionGap = 20.0;
    // A header's label (24) and, below it, room for the time labels above
    // the first row of cards, so neither runs into the other.
    static constexpr double headerBand = 46.0;
    static constexpr double bottomMargin = 20.0;
    // A rail stretch longer than this between two beats gets a gap slot.
    static constexpr double railGapThreshold = 300.0;

    QHash<int, QRectF> cardRects; // beat id -> card
    QList<QRectF> gapRects;       // in layout order
    QHash<int, int> beatAct;      // beat id -> act; 0 for unassigned beats
    QHash<int, double> actHeaderY; // act -> header top (only when separated)
    double unassignedHeaderY = -1.0; // -1: no header
    double contentHeight = 0.0;
    double gridLeft = sideMargin;    // x of the first column
    double contentWidth = 0.0;       // the grid and its margins; 0 when empty

    // No list, or an empty one, gives the empty layout.
    static BeatBoardLayout calculate(const QList<BeatData> *beats, const Geometry &geometry);

    // The height of the visual timeline: one row per act when separated.
    static double timelineContentHeight(const QList<BeatData> *beats, bool separateByAct);

    // Whether the assigned beat at `index` stands among the assigned cards
    // where its rank on the rail puts it; unassigned beats always do.
    static bool railOrderMatches(const QList<BeatData> &beats, int index);
};
