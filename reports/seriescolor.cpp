#include "reports/seriescolor.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// sRGB channel to linear light, looked up: a pick of many draws asks it often.
double linear(int channel)
{
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[channel & 0xff];
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

struct Lab {
    double l, a, b;
};

double labF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

Lab toLab(const QColor &c)
{
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    // sRGB to XYZ, white point D65.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double labDistanceSquared(const Lab &x, const Lab &y)
{
    return (x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b);
}

const QColor limitRed(255, 0, 0);

// The limit red and the colours taken, converted once: with a few hundred
// series a pick compares every draw with each of them.
QVector<Lab> takenLabs(const QVector<QColor> &taken)
{
    QVector<Lab> labs;
    labs.reserve(taken.size() + 1);
    labs.append(toLab(limitRed));
    for (const QColor &other : taken)
        labs.append(toLab(other));
    return labs;
}

// The distance to the nearest of taken and to the limit red. Given `enough`,
// it may stop at a nearer one found below both enough and distinctSeriesDistance:
// such a draw is neither distinct nor better, and with hundreds of series
// most draws are told so after a few comparisons.
double nearest(const QColor &color, const QVector<Lab> &taken, double enough = -1.0)
{
    const Lab lab = toLab(color);
    const double stop = enough < 0 ? -1.0 : enough * enough;
    const double distinct = distinctSeriesDistance * distinctSeriesDistance;
    double d = std::numeric_limits<double>::max();
    for (const Lab &other : taken) {
        d = std::min(d, labDistanceSquared(lab, other));
        if (d <= stop && d < distinct)
            break;
    }
    return std::sqrt(d);
}

} // namespace

double colorDistance(const QColor &a, const QColor &b)
{
    return std::sqrt(labDistanceSquared(toLab(a), toLab(b)));
}

bool seriesColorDistinct(const QColor &color, const QColor &background, const QVector<QColor> &taken)
{
    return seriesColorReadable(color, background) && nearest(color, takenLabs(taken)) >= distinctSeriesDistance;
}

QColor pickDistinctSeriesColor(const QColor &background, const QVector<QColor> &taken,
                               const std::function<int()> &next)
{
    // A few readable draws, the one farthest from the rest kept: random, yet spread out.
    const int draws = 16;
    const QVector<Lab> labs = takenLabs(taken);
    QColor best;
    double bestDistance = -1.0;
    int good = 0;
    for (int attempt = 0; attempt < 400 && good < draws; ++attempt) {
        const QColor c = pickSeriesColor(background, next);
        const double d = nearest(c, labs, bestDistance);
        if (d >= distinctSeriesDistance)
            ++good;
        if (d > bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

SeriesPalette::SeriesPalette(std::function<int()> next)
    : next(std::move(next))
{
}

SeriesPalette &SeriesPalette::shared()
{
    static SeriesPalette palette([] { return std::rand(); });
    return palette;
}

QVector<QColor> SeriesPalette::colors(const QStringList &keys, const QColor &background)
{
    return Request(*this, keys, background).first(keys.size());
}

SeriesPalette::Request::Request(SeriesPalette &palette, const QStringList &keys, const QColor &background)
    : palette(palette)
    , keys(keys)
    , back(background.isValid() ? background : QColor(Qt::white))
    , asked(keys.join(QChar(0x1f)))
{
    // Asked again for the same sensors, the answer stays: a colour picked as the
    // best of poor draws among many series would otherwise be drawn anew.
    QHash<QString, QVector<QColor>> &answers = palette.answers[back.rgb()];
    const auto again = answers.constFind(asked);
    if (again != answers.constEnd()) {
        result = *again;
        answered = true;
    }
}

QVector<QColor> SeriesPalette::Request::first(int count)
{
    const int wanted = qBound(0, count, keys.size());
    QHash<QString, QColor> &known = palette.byBackground[back.rgb()];
    for (int i = result.size(); i < wanted; ++i) {
        const QString &key = keys.at(i);
        const int earlier = keys.indexOf(key);
        if (earlier < i) {
            result.append(result.at(earlier));
            continue;
        }
        const auto it = known.constFind(key);
        if (it == known.constEnd()) {
            known.insert(key, pickDistinctSeriesColor(back, result, palette.next));
        } else if (!seriesColorDistinct(*it, back, result)) {
            // A sensor's colour changes: earlier answers no longer hold.
            known.insert(key, pickDistinctSeriesColor(back, result, palette.next));
            palette.answers[back.rgb()].clear();
        }
        result.append(known.value(key));
    }
    if (!answered && result.size() == keys.size()) {
        answered = true;
        QHash<QString, QVector<QColor>> &answers = palette.answers[back.rgb()];
        if (answers.size() >= 256)
            answers.clear();
        answers.insert(asked, result);
    }
    return result.mid(0, wanted);
}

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
