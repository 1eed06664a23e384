#pragma once

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace QuillaneTest {

// The contrast of two colours as the web's accessibility guidelines measure
// it, from 1 (the same) to 21 (black on white); text reads at 4.5 and up.
inline double contrast(const QColor &a, const QColor &b)
{
    static const std::array<double, 256> channel = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            table[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    const auto luminance = [](const QColor &c) {
        return 0.2126 * channel[c.red()] + 0.7152 * channel[c.green()] + 0.0722 * channel[c.blue()];
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace QuillaneTest
