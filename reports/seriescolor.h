#pragma once

#include <QColor>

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
