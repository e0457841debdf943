#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Series line colours: random, yet readable on the chart's background and
// never to be taken for the red limit lines.

// WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// A saturated colour within 30 degrees of red's hue.
bool readsAsRed(const QColor &color);
// Contrast of at least 3:1 with the background and not red.
bool seriesColorReadable(const QColor &color, const QColor &background);
// Red, green and blue each next() % 255, drawn again until readable; an
// invalid background counts as white.
QColor pickSeriesColor(const QColor &background, const std::function<int()> &next);

// CIE76 colour difference in L*a*b*; about 2 is just noticeable, 20 and more
// reads as another colour at a glance.
double colorDistance(const QColor &a, const QColor &b);
// Two series lines, or a line and the limit red, farther apart than this are
// told apart at a glance.
constexpr double distinctSeriesDistance = 25.0;
// Readable, and at least distinctSeriesDistance from the limit red and from
// every colour of taken.
bool seriesColorDistinct(const QColor &color, const QColor &background, const QVector<QColor> &taken);
// A random readable colour that stands apart from taken: the best of several
// draws, so it stays random; when nothing stands apart enough (many series),
// the draw farthest from the others.
QColor pickDistinctSeriesColor(const QColor &background, const QVector<QColor> &taken,
                               const std::function<int()> &next);

// One colour per sensor on every chart: the same keys in the same order give
// the same colours, and a sensor keeps its colour while it stays distinct
// from the others drawn with it. Kept per background, as a colour chosen for
// a light background may not read on a dark one.
class SeriesPalette
{
public:
    explicit SeriesPalette(std::function<int()> next);
    // The colours of keys drawn together, in their order.
    QVector<QColor> colors(const QStringList &keys, const QColor &background);
    // The palette the chart items share.
    static SeriesPalette &shared();

    // The same answer as colors() a few keys at a time: for hundreds of new
    // keys the picks take longer than a frame may.
    class Request
    {
    public:
        Request(SeriesPalette &palette, const QStringList &keys, const QColor &background);
        // The colours of the first `count` keys (or of all, when fewer).
        QVector<QColor> first(int count);

    private:
        SeriesPalette &palette;
        QStringList keys;
        QColor back;
        QString asked;
        QVector<QColor> result;
        bool answered = false;
    };

private:
    std::function<int()> next;
    QHash<QRgb, QHash<QString, QColor>> byBackground;
    QHash<QRgb, QHash<QString, QVector<QColor>>> answers; // by background, then by the keys asked
};
