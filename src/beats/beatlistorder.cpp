/*
 * Looks beats up by id and puts a beat newly on the rail in its list place.
 */
#include "beats/beatlistorder.h"

int BeatListOrder::indexOf(const QList<BeatData> &beats, int beatId)
{
    for (int i = 0; i < beats.size(); ++i) {
        if (beats.at(i).id == beatId)
            return i;
    }
    return -1;
}

bool BeatListOrder::moveToRailPlace(QList<BeatData> &beats, int beatId)
{
    const int index = indexOf(beats, beatId);
    if (index < 0 || !beats.at(index).assigned)
        return false;
    const BeatData beat = beats.takeAt(index);
    // With tops 100 and 300 left, a beat at 200 gets place 1, between them.
    int place = 0;
    for (int i = 0; i < beats.size(); ++i) {
        if (beats.at(i).assigned && beats.at(i).manualTopY < beat.manualTopY)
            place = i + 1;
    }
    beats.insert(place, beat);
    return place != index;
}
