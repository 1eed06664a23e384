#include "beats/beatlistorder.h"

bool BeatListOrder::moveToRailPlace(QList<BeatData> &beats, int beatId)
{
    int index = -1;
    for (int i = 0; i < beats.size(); ++i) {
        if (beats.at(i).id == beatId) {
            index = i;
            break;
        }
    }
    if (index < 0 || !beats.at(index).assigned)
        return false;
    const BeatData beat = beats.takeAt(index);
    int place = 0;
    for (int i = 0; i < beats.size(); ++i) {
        if (beats.at(i).assigned && beats.at(i).manualTopY < beat.manualTopY)
            place = i + 1;
    }
    beats.insert(place, beat);
    return place != index;
}
