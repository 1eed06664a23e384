/*
 * Collects the arrows between setup and payoff cards and gives those that would overlap separate
 * lanes. assignLanes() works on the list from collect() and sets the values heightFraction()
 * reads. The connections point into the beat list, which must outlive them and not be changed
 * meanwhile.
 */
#include "beats/beatconnectionlanes.h"

#include <algorithm>
#include <cmath>

QList<VisibleConnection> BeatConnectionLanes::collect(const QList<BeatData> &beats,
                                                      const QHash<int, QRectF> &cardRects)
{
    // The first beat of each id, as every lookup of a payoff takes it.
    QHash<int, const BeatData *> firstById;
    firstById.reserve(beats.size());
    for (const BeatData &beat : beats) {
        if (!firstById.contains(beat.id))
            firstById.insert(beat.id, &beat);
    }

    QList<VisibleConnection> connections;
    for (const BeatData &beat : beats) {
        if (!beat.isSetup)
            continue;
        const auto setupCard = cardRects.constFind(beat.id);
        const auto payoffCard = cardRects.constFind(beat.payoffBeatId);
        const BeatData *payoff = firstById.value(beat.payoffBeatId, nullptr);
        if (setupCard == cardRects.cend() || payoffCard == cardRects.cend() || !payoff)
            continue;
        VisibleConnection connection;
        connection.setup = &beat;
        connection.payoff = payoff;
        // A payoff may lie left of its setup: a setup ending at 300 and a payoff starting at 120
        // give the span 120 to 300.
        connection.left = std::min(setupCard->right(), payoffCard->left());
        connection.right = std::max(setupCard->right(), payoffCard->left());
        connection.centerY = setupCard->center().y();
        connections.append(connection);
    }
    return connections;
}

void BeatConnectionLanes::assignLanes(QList<VisibleConnection> &connections)
{
    const auto overlaps = [](const VisibleConnection &a, const VisibleConnection &b) {
        return std::abs(a.centerY - b.centerY) <= 1.0 && b.right > a.left && a.right > b.left;
    };
    // Each group is built on its own (the relation need not be transitive);
    // its members sorted by index, a connection's lane is its place there.
    for (int i = 0; i < connections.size(); ++i) {
        int before = 0;
        int size = 1;
        for (int j = 0; j < connections.size(); ++j) {
            if (j == i || !overlaps(connections.at(i), connections.at(j)))
                continue;
            ++size;
            if (j < i)
                ++before;
        }
        // Spans 0–100, 50–150 and 120–200 in one row get lanes 0 of 2, 1 of 3 and 1 of 2, so
        // heights of 1/3, 1/2 and 2/3.
        connections[i].lane = before;
        connections[i].laneCount = size;
    }
}
