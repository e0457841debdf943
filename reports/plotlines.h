#pragma once

#include <QPair>
#include <QVector>

// What one drawing of device or server series gathers: the points of the
// sensor being drawn, the y extremes and the limit lines of the first sensor.
class LineDrawing
{
public:
    // Starts the next sensor's points (the limit state carries over).
    void beginSensor();
    // One point with the limits in force at it.
    void appendPoint(double key, double value, double low, double high);
    // After a sensor's points: true when it gave any (it then stops being the first sensor).
    bool endSensor();

    const QVector<double> &keys() const { return sensorKeys; }
    const QVector<double> &values() const { return sensorValues; }

    // The limit lines are drawn only when every later sensor had the first one's limits.
    bool limitLinesShown() const { return sameLimits && !limitKeys.isEmpty(); }
    // Widens the y extremes to the limits and runs the lines from xMin to xMax.
    void closeLimitLines(double xMin, double xMax);
    const QVector<double> &limitKeyVector() const { return limitKeys; }
    const QVector<double> &limitLows() const { return lows; }
    const QVector<double> &limitHighs() const { return highs; }

    bool hasY() const { return haveY; }
    double yMin() const { return minY; }
    double yMax() const { return maxY; }

private:
    QVector<double> sensorKeys, sensorValues;
    QVector<double> limitKeys, lows, highs;
    bool firstSensor = true;
    bool haveRef = false;
    double refLow = 0, refHigh = 0;
    bool sameLimits = true;
    bool haveY = false;
    double minY = 0, maxY = 0;
};

// The y axis range for data between min and max: a tenth of the span added on
// both sides; a flat or empty span is opened by one unit so the axis stays usable.
QPair<double, double> paddedYRange(double min, double max);

// The x range after a drag or zoom, kept within the remembered limits. Limits
// that span no time bound nothing, since they would collapse the axis.
QPair<double, double> clampedXRange(double lower, double upper, double xMin, double xMax);
