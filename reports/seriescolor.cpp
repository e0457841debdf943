#include "reports/seriescolor.h"

#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool readsAsRed(const QColor &color)
{
    const QColor hsv = color.toHsv();
    const int hue = hsv.hsvHue(); // -1 for greys
    return hue >= 0 && (hue <= 30 || hue >= 330) && hsv.hsvSaturationF() >= 0.3 && hsv.valueF() >= 0.25;
}

bool seriesColorReadable(const QColor &color, const QColor &background)
{
    return contrastRatio(color, background) >= 3.0 && !readsAsRed(color);
}

QColor pickSeriesColor(const QColor &background, const std::function<int()> &next)
{
    const QColor back = background.isValid() ? background : QColor(Qt::white);
    // Over a third of all colours pass on any background, so this ends at once in practice.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int r = next() % 255;
        const int g = next() % 255;
        const int b = next() % 255;
        const QColor color(r, g, b);
        if (seriesColorReadable(color, back))
            return color;
    }
    return luminance(back) > 0.18 ? QColor(21, 101, 192) : QColor(144, 202, 249);
}
