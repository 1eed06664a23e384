#pragma once

#include <QRectF>

class QPainter;

// The yellow warning triangle with its "!" that the rail's and the board's
// cards show for a setup whose payoff is missing, off the rail or above it;
// drawn in the card's top right corner, given by its right edge and top.
void paintBeatWarningBadge(QPainter &painter, double cardRight, double cardTop);

// The square the triangle stands in, which card text keeps clear of.
QRectF beatWarningBadgeRect(double cardRight, double cardTop);
