#pragma once

#include <QColor>
#include <QString>

// One story beat. Assigned beats sit on the beat rail, where their top and
// height are document y values through the pages' printable areas; the
// others live on the beat board only.
struct BeatData
{
    int id = -1;
    double manualTopY = -1.0;
    int height = 120;
    bool assigned = true;
    QString title;
    QString description;
    QColor color;       // invalid: no colour chosen
    QColor secondColor; // only stored and loaded
    bool extraFlag = false; // only stored and loaded
    bool isSetup = false;
    int payoffBeatId = -1; // -1: no payoff
    int timeAdjustmentSeconds = 0;
    int endsAct = 0; // the act this beat closes, 1..5; 0 none
};
