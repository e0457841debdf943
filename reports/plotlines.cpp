/*
 * Gathers one drawing's points sensor by sensor through beginSensor, appendPoint and endSensor,
 * keeping the y extremes over all sensors and the first sensor's limit lines. closeLimitLines is
 * called once after the last sensor. The two free functions choose the axis ranges.
 */
#include "reports/plotlines.h"

#include <algorithm>
#include <cmath>

void LineDrawing::beginSensor()
{
    sensorKeys.clear();
    sensorValues.clear();
}

void LineDrawing::appendPoint(double key, double value, double low, double high)
{
    sensorKeys.append(key);
    sensorValues.append(value);

    // The very first point sets the reference limits. The first sensor's points also build the
    // limit lines, and any later point whose limits differ from that first point's hides them.
    if (!haveRef) {
        haveRef = true;
        refLow = low;
        refHigh = high;
        limitKeys.append(key);
        lows.append(low);
        highs.append(high);
    } else if (firstSensor) {
        limitKeys.append(key);
        lows.append(low);
        highs.append(high);
    } else if (low != refLow || high != refHigh) {
        sameLimits = false;
    }

    // NaN values leave the y extremes unchanged.
    if (std::isnan(value))
        return;
    if (!haveY) {
        haveY = true;
        minY = maxY = value;
    } else if (value < minY) {
        minY = value;
    } else if (value > maxY) {
        maxY = value;
    }
}

bool LineDrawing::endSensor()
{
    // A sensor with no points stays the first, so the next sensor builds the limit lines.
    if (sensorKeys.isEmpty())
        return false;
    firstSensor = false;
    return true;
}

void LineDrawing::closeLimitLines(double xMin, double xMax)
{
    if (limitKeys.isEmpty())
        return;
    const auto lowest = std::min_element(lows.cbegin(), lows.cend());
    const auto highest = std::max_element(highs.cbegin(), highs.cend());
    // With no values, the limits alone give the y range.
    if (!haveY) {
        haveY = true;
        minY = *lowest;
        maxY = *highest;
    }
    minY = std::min(minY, *lowest);
    maxY = std::max(maxY, *highest);
    // The last limits are held level out to xMax, and the first limits are carried back to xMin.
    const double firstLow = lows.first(), firstHigh = highs.first();
    limitKeys.append(xMax);
    lows.append(lows.last());
    highs.append(highs.last());
    limitKeys.append(xMin);
    lows.append(firstLow);
    highs.append(firstHigh);
}

QPair<double, double> paddedYRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return {0.0, 1.0};
    if (max < min)
        std::swap(min, max);
    // A tenth of the span goes on each side: 20..70 gives 15..75, and a flat 5..5 gives 4..6.
    const double d = (max - min) * 0.1;
    if (d <= 0)
        return {min - 1.0, max + 1.0};
    return {min - d, max + d};
}

QPair<double, double> clampedXRange(double lower, double upper, double xMin, double xMax)
{
    // Equal, reversed or NaN limits leave the range as given.
    if (!(xMin < xMax))
        return {lower, upper};
    // With limits 0..100, a range of -20..50 becomes 0..50.
    if (lower < xMin)
        lower = xMin;
    if (upper > xMax)
        upper = xMax;
    // A range wholly outside the limits would turn inside out: show the limits.
    if (!(lower < upper))
        return {xMin, xMax};
    return {lower, upper};
}
