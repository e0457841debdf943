#pragma once

#include "models/modelcodes.h"
#include "reports/reporttime.h"
#include "reports/thbnode.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cmath>

// A value that is not finite (or was never stored, read as NaN) cannot be read:
// it neither opens nor closes an excursion, in the charts or in any report.
inline bool valueOutOfLimits(double v, double low, double high) { return std::isfinite(v) && (v < low || v > high); }
inline bool valueWithinLimits(double v, double low, double high) { return std::isfinite(v) && low <= v && v <= high; }

// One measurement row fed to the tracker.
struct LimitRow {
    int key = 0;
    qint64 sensorId = 0;
    int sensorType = 0;
    qint64 time = 0; // Unix seconds, shown in local time
    double t = 0, tLow = 0, tHigh = 0;
    double h = 0, hLow = 0, hHigh = 0;
    double p = 0, pLow = 0, pHigh = 0;
};

// State of one pass over rows grouped by sensor and ascending in time. Each
// feeder owns its own, so a pass on the database thread and one on the GUI
// thread never share anything.
struct ExcursionTrackerState {
    qint64 currentSensor = 0;
    int keyT = 0, keyH = 0, keyP = 0;
    QString sensorName;
    bool outT = false, outH = false, outP = false;
    QString startT, startH, startP;

    QVector<ThbNode> collector; // completed excursions of currentSensor
    QVector<ThbNode> handedOver; // completed excursions of earlier sensors, named
    LocalClock clock; // the times of excursions as local text
};

// Forgets the open excursions and the current sensor; keeps the nodes.
void testCond_Reset(ExcursionTrackerState &state);

// Feeds one row. On a change of sensor the finished sensor's nodes are handed
// over under its own name and its open excursions are dropped.
void testCond_CheckLimits(ExcursionTrackerState &state, const LimitRow &row, const QString &sensorName);

// Ends the pass: every completed excursion, named, in the order they ended.
QVector<ThbNode> testCond_TakeNodes(ExcursionTrackerState &state);
