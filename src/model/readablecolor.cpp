#include "model/readablecolor.h"

#include <cmath>

double ReadableColor::luminance(const QColor &color)
{
    auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

double ReadableColor::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColor::over(const QColor &color, const QColor &background)
{
    const double alpha = color.alphaF();
    auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1.0 - alpha); };
    return QColor::fromRgbF(float(mix(color.redF(), background.redF())),
                            float(mix(color.greenF(), background.greenF())),
                            float(mix(color.blueF(), background.blueF())));
}

QColor ReadableColor::forText(const QColor &color, const QColor &background, double minimum)
{
    const QColor shown = over(color.isValid() ? color : QColor(Qt::black), background);
    if (contrast(shown, background) >= minimum)
        return shown;
    // Towards black on a light background, towards white on a dark one; the
    // lightness nearest the colour's own that reads is found by halving.
    const bool darken = luminance(background) > 0.18;
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    shown.getHslF(&hue, &saturation, &lightness, &alpha);
    // The colour is stored in whole steps of 1/255: it is tried as stored.
    auto reads = [&](float candidate) {
        const QColor stored = QColor::fromHslF(hue, saturation, candidate).toRgb();
        return contrast(QColor(stored.red(), stored.green(), stored.blue()), background) >= minimum;
    };
    float readable = darken ? 0.0f : 1.0f;
    float unreadable = lightness;
    for (int step = 0; step < 24; ++step) {
        const float middle = (readable + unreadable) / 2;
        if (reads(middle))
            readable = middle;
        else
            unreadable = middle;
    }
    const QColor stored = QColor::fromHslF(hue, saturation, readable).toRgb();
    const QColor result(stored.red(), stored.green(), stored.blue());
    // A background in the middle greys may allow no such colour either way.
    if (contrast(result, background) >= minimum)
        return result;
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}
