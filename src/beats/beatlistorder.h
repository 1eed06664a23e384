#pragma once

#include "beats/beatdata.h"

#include <QList>

// Where a beat that has just come onto the rail stands in the beat list, the
// board's order: right after the last assigned beat whose top is above its
// own, or first when there is none. So a new card joins the act it stands in
// on the rail, and a board in rail order stays in rail order.
class BeatListOrder
{
public:
    // The index of the beat with this id; -1 when there is none.
    static int indexOf(const QList<BeatData> &beats, int beatId);

    // Moves the assigned beat with this id to its rail place; answers
    // whether it moved. Beats off the rail, and unknown ids, stay where
    // they are.
    static bool moveToRailPlace(QList<BeatData> &beats, int beatId);
};
