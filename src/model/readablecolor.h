#pragma once

#include <QColor>

// Text in a colour the user chose (a department's, a release's) must stay
// readable on the background it stands on: the colour keeps its hue and is
// made only as much darker (on a light background) or lighter (on a dark
// one) as it takes to reach the contrast asked for. Contrast is the ratio of
// relative luminances, (L1 + 0.05) / (L2 + 0.05), as the accessibility
// guidelines define it; 4.5 : 1 is their minimum for body text.
class ReadableColor
{
public:
    static constexpr double MinimumTextContrast = 4.5;

    // The contrast of two opaque colours, 1 to 21.
    static double contrast(const QColor &a, const QColor &b);
    // The colour as it shows over the background (its alpha applied).
    static QColor over(const QColor &color, const QColor &background);
    // `color` shown over `background`, made readable there; opaque.
    static QColor forText(const QColor &color, const QColor &background,
                          double minimum = MinimumTextContrast);

private:
    static double luminance(const QColor &color);
};
