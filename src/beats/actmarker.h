#pragma once

#include <QColor>

// The end of one act band on the beat rail; the band starts at the previous
// marker (or at the top of the script).
struct ActMarker
{
    double documentY = 0.0;
    QColor color;
};
