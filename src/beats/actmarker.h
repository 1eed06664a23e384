#pragma once

#include <QColor>

// The end of one act band on the beat rail; the band starts at the previous
// marker's y, or at the top of the script for the first marker.
struct ActMarker
{
    double documentY = 0.0;
    QColor color;
};
