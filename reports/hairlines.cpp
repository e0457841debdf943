#include "reports/hairlines.h"

#include <cmath>

namespace {

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

QVector<HairlineBundle> hairlineBundles(const QVector<QPointF> &points, double width, double pixel)
{
    QVector<HairlineBundle> bundles;
    const auto bundleOf = [&](bool steep, int count) {
        const QPointF step = steep ? QPointF(pixel / 2, 0) : QPointF(0, pixel / 2);
        for (int i = 0; i < bundles.size(); ++i)
            if (bundles.at(i).step == step && bundles.at(i).count == count)
                return i;
        bundles.append({step, count, {}});
        return bundles.size() - 1;
    };
    const double across = width / pixel;
    int previous = -1;
    QPointF previousDirection;
    double previousLength = 0;
    for (int i = 1; i < points.size(); ++i) {
        const QPointF a = points.at(i - 1), b = points.at(i);
        if (!finite(a) || !finite(b)) {
            previous = -1;
            continue;
        }
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        if (length == 0)
            continue;
        const bool steep = std::abs(d.y()) > std::abs(d.x());
        // A hairline is a pixel wide itself; the stack is wider than the line
        // by the slant at which the segment crosses it.
        const double cosine = (steep ? std::abs(d.y()) : std::abs(d.x())) / length;
        const int halfPixels = int(std::lround(2 * qMax(0.0, across / cosine - 1)));
        const int bundle = bundleOf(steep, halfPixels + 1);
        bundles[bundle].lines.append(QLineF(a, b));
        const QPointF direction = d / length;
        if (previous >= 0 && previous != bundle) {
            // Where the stack changes, each reaches a little way round the corner
            // into the other's segment, as a join does; else the corner is notched.
            bundles[previous].lines.append(QLineF(a, a + direction * qMin(length, width)));
            bundles[bundle].lines.append(QLineF(a - previousDirection * qMin(previousLength, width), a));
        }
        previous = bundle;
        previousDirection = direction;
        previousLength = length;
    }
    return bundles;
}
