#pragma once

#include <QPolygonF>
#include <QRectF>

// The path of one setup -> payoff arrow on the card board. It leaves the
// setup card's right edge and enters the payoff card's left edge, each at
// the same share of the card's height, and in between keeps to the gaps of
// the grid: the gap beside a card, the strip below a row of cards (above the
// next row's time labels) and the margin left of the first column. So it
// never crosses a card, its text or the label above it.
class BeatConnectionRoute
{
public:
    // `gridLeft` is the first column's left edge; `fraction` (0..1) the
    // arrow's lane, which also sets how far into each gap it runs.
    static QPolygonF route(const QRectF &setupCard, const QRectF &payoffCard, double gridLeft,
                           double fraction);
};
