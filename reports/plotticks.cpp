/*
 * Thins tick vectors so their labels fit, drops ticks too near the axis' start, and builds a
 * zero-filled sample of the widest number label for measuring.
 */
#include "reports/plotticks.h"

#include <cmath>

QVector<double> spacedTicks(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                            double labelPixels)
{
    if (ticks.size() < 2 || !(range.size() > 0) || !(axisPixels > 0))
        return ticks;
    // The ticks are evenly spaced, so the first two give the pixel gap for all.
    const double gap = std::abs(ticks.at(1) - ticks.at(0)) / range.size() * axisPixels;
    if (gap >= labelPixels)
        return ticks;
    // Ticks 10 apart on a 0..100 range over 200 pixels are 20 pixels apart, so 45-pixel labels
    // give every = 3; a zero gap keeps only one tick.
    const int every = gap > 0 ? int(std::ceil(labelPixels / gap)) : ticks.size();
    // Counted from the first tick on the axis: ticks beyond the range are dropped later.
    int first = 0;
    while (first < ticks.size() && ticks.at(first) < range.lower)
        ++first;
    QVector<double> kept;
    // Starting at first % every keeps the first tick on the axis: for ticks -10, 0, 10 and on with
    // every = 3, this keeps 0, 30, 60 and 90.
    for (int i = first % every; i < ticks.size(); i += every)
        kept.append(ticks.at(i));
    return kept;
}

QVector<double> ticksClearOfStart(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                                  double clearance)
{
    if (!(range.size() > 0) || !(axisPixels > 0))
        return ticks;
    QVector<double> kept;
    for (double tick : ticks) {
        if ((tick - range.lower) / range.size() * axisPixels >= clearance)
            kept.append(tick);
    }
    return kept;
}

QString numberLabelSample(double tickStep, const QCPRange &range)
{
    const double largest = std::max(std::abs(range.lower), std::abs(range.upper));
    int whole = 1;
    // Whole digits, capped at 12: 980 gives 3.
    while (whole < 12 && largest >= std::pow(10.0, whole))
        ++whole;
    int decimals = 0;
    // Decimals are added until the step reaches a whole digit, at most 6; 0.25 gives 1 here and 2
    // after the check below, and a step of zero or less gives none.
    while (decimals < 6 && tickStep > 0 && tickStep * std::pow(10.0, decimals) < 0.999)
        ++decimals;
    // A step such as 2.5 has a digit more than its size tells.
    if (tickStep > 0 && std::abs(tickStep * std::pow(10.0, decimals) - std::round(tickStep * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    QString sample = QString(whole, QLatin1Char('0'));
    if (range.lower < 0)
        sample.prepend(QLatin1Char('-'));
    if (decimals > 0)
        sample += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return sample;
}
