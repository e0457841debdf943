#include "reports/plotticks.h"

#include <cmath>

QVector<double> spacedTicks(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                            double labelPixels)
{
    if (ticks.size() < 2 || !(range.size() > 0) || !(axisPixels > 0))
        return ticks;
    const double gap = std::abs(ticks.at(1) - ticks.at(0)) / range.size() * axisPixels;
    if (gap >= labelPixels)
        return ticks;
    const int every = gap > 0 ? int(std::ceil(labelPixels / gap)) : ticks.size();
    // Counted from the first tick on the axis: ticks beyond the range are dropped later.
    int first = 0;
    while (first < ticks.size() && ticks.at(first) < range.lower)
        ++first;
    QVector<double> kept;
    for (int i = first % every; i < ticks.size(); i += every)
        kept.append(ticks.at(i));
    return kept;
}
