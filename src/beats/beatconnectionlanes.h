#pragma once

#include "beats/beatdata.h"

#include <QHash>
#include <QList>
#include <QRectF>

// One setup -> payoff arrow of the card board while every connection is
// shown, with the lane it takes among the arrows it would run over.
struct VisibleConnection
{
    const BeatData *setup = nullptr;  // points into the beat list
    const BeatData *payoff = nullptr;
    double left = 0.0;   // the smaller of the setup's right and the payoff's left edge
    double right = 0.0;  // the larger of the two
    double centerY = 0.0; // vertical centre of the setup card
    int lane = 0;
    int laneCount = 1;

    // The share of a card's height at which the arrow leaves and arrives.
    double heightFraction() const { return double(lane + 1) / double(laneCount + 1); }
};

// Arrows that leave cards of one row and run over the same stretch would
// lie on one line; each gets its own height on the cards instead.
class BeatConnectionLanes
{
public:
    // Every setup with a card whose payoff is a beat of the list with a
    // card, in list order.
    static QList<VisibleConnection> collect(const QList<BeatData> &beats,
                                            const QHash<int, QRectF> &cardRects);

    // Each connection's lane is its place among itself and the others of
    // its row whose spans overlap its own (touching does not count).
    static void assignLanes(QList<VisibleConnection> &connections);
};
