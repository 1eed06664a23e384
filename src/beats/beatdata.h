#pragma once

#include <QColor>
#include <QString>

// One story beat. The document keeps the list; the beat rail and the beat
// board edit it in place. The defaults are those of a beat read from a file
// before its fields are filled in.
struct BeatData
{
    int id = -1;
    double manualTopY = -1.0;     // top on the rail in document y; -1 when never placed
    int height = 120;             // height on the rail in document pixels
    bool assigned = true;         // on the rail; false: on the beat board only
    QString title;
    QString description;
    QColor color;                 // invalid: no colour
    QColor secondColor;           // only stored and loaded
    bool extraFlag = false;       // only stored and loaded
    bool isSetup = false;
    int payoffBeatId = -1;        // -1: no payoff beat
    int timeAdjustmentSeconds = 0;
    int endsAct = 0;              // act this beat closes: 0 none, 1..5
};
