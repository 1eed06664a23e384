#include "beats/beatconnectionroute.h"

#include "beats/beatboardlayout.h"

#include <cmath>

namespace {

// How far into a gap a lane runs: 4 pixels from its near side at the
// lowest lane up to 16 at the highest, inside the 20 between two columns
// and the 16 free below a row.
double laneInset(double fraction)
{
    return 4.0 + 12.0 * fraction;
}

void addPoint(QPolygonF &path, const QPointF &point)
{
    if (path.isEmpty() || path.last() != point)
        path.append(point);
}

} // namespace

QPolygonF BeatConnectionRoute::route(const QRectF &setupCard, const QRectF &payoffCard,
                                     double gridLeft, double fraction)
{
    const QPointF start(setupCard.right(), setupCard.y() + setupCard.height() * fraction);
    const QPointF end(payoffCard.x(), payoffCard.y() + payoffCard.height() * fraction);
    const bool sameRow = std::abs(setupCard.y() - payoffCard.y()) < 0.5;
    const double gap = payoffCard.left() - setupCard.right();
    // The payoff right beside its setup: straight across the gap.
    if (sameRow && gap >= 0.0 && gap <= BeatBoardLayout::columnGap + 0.5)
        return QPolygonF({start, end});

    const double inset = laneInset(fraction);
    const double out = setupCard.right() + inset;
    const double in = payoffCard.left() - inset;
    const double belowSetup = setupCard.bottom() + inset - 2.0;
    const double belowPayoff = payoffCard.bottom() + inset - 2.0;
    QPolygonF path;
    addPoint(path, start);
    addPoint(path, {out, start.y()});
    addPoint(path, {out, belowSetup});
    if (!sameRow) {
        // From one row to another along the margin left of the grid, where
        // no card, label or header text stands.
        const double left = gridLeft - inset;
        addPoint(path, {left, belowSetup});
        addPoint(path, {left, belowPayoff});
    }
    addPoint(path, {in, sameRow ? belowSetup : belowPayoff});
    addPoint(path, {in, end.y()});
    addPoint(path, end);
    return path;
}
