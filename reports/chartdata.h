#pragma once

#include "models/storedtime.h"
#include "reports/thbnode.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cmath>

// The points of one sensor for one quantity.
struct TestCondSeries {
    int sensorId = 0;
    QString sensorName;
    int sensorType = 0;
    QVector<double> times; // Unix seconds, ascending
    QVector<double> values;
};

// The limits in force at each stored row of one sensor; sensorId 0 means none held.
struct TestCondLimits {
    int sensorId = 0;
    QVector<double> times;
    QVector<double> low;
    QVector<double> high;
};

using ValueRange = QPair<double, double>;

// Everything one load of stored series produces.
struct ChartData {
    static constexpr double rangeUnset = -127.0;

    QVector<TestCondSeries> seriesT, seriesH, seriesP;
    ValueRange rangeT{0, 0}, rangeH{0, 0}, rangeP{0, 0};
    quint32 periodStart = 0;
    quint32 periodEnd = 0;
    TestCondLimits limitsT, limitsH, limitsP;
    // Why the load could not read the store; empty after a good read. A load
    // that failed has nothing else to show.
    QString failure;
};

// Widens a range by v. While both ends still hold the -127 preset (anything
// below -100) the first value sets both; so a first reading below -100 never
// marks the range as set. A value that is not finite cannot be read and widens nothing.
inline void widenRange(ValueRange &range, double v)
{
    if (!std::isfinite(v))
        return;
    if (range.first < -100.0 && range.second < -100.0) {
        range = {v, v};
        return;
    }
    if (v < range.first)
        range.first = v;
    if (v > range.second)
        range.second = v;
}

// Thins a long series in one pass: below 10 000 points nothing changes, above
// that every 2nd to every 10th point is kept, counted back from the last one.
void testCond_ThinSeries(QVector<double> &times, QVector<double> &values);
int thinningStep(int n);
// The indices of the n points that thinning keeps, ascending.
QVector<int> thinnedIndices(int n);
