#pragma once

class QPainter;

// The yellow warning triangle with its "!" that the rail's and the board's
// cards show for a setup whose payoff is missing, off the rail or above it;
// drawn in the card's top right corner, given by its right edge and top.
void paintBeatWarningBadge(QPainter &painter, double cardRight, double cardTop);
