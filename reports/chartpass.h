#pragma once

#include "models/jobcontrol.h"
#include "reports/chartdata.h"
#include "reports/rowcounts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVector>

#include <vector>

class SensorRowReader;
class KeyRangeReader;
class StoreStatement;

struct SensorInfo {
    QString name;
    int type = 0;
};

// The columns a chart pass reads after TCON_TIME and ID_TCON.
QString chartPassColumns();

// How far a load has come, told to its control. Each phase of the load fills
// its own span of the percentage; a figure is told when it changes, and at
// least every second, so that a watchdog sees a slow job alive.
class LoadProgress
{
public:
    explicit LoadProgress(const JobControl &control);
    void phase(int fromPercent, int toPercent);
    // The share (0..1) of the current phase done; false once the load is no longer wanted.
    bool at(double share);
    bool stopped() const { return control.stopped(); }

private:
    const JobControl &control;
    int from = 0, to = 100, last = -1;
    QElapsedTimer sinceReport;
};

// Adds a row unless a row of the same time already holds the same limits.
void appendDistinct(TestCondLimits &limits, double time, double low, double high);

// The limit history of the only sensor with rows of one quantity, gathered
// while its rows are read; given up once a second sensor has rows of the
// quantity, since the chart then draws no limit lines.
struct LimitCollector {
    bool started = false;
    bool shared = false;
    TestCondLimits limits;

    void add(int sensorId, double time, double low, double high);
};

// How a pass over the rows ended. Miscounted: a sensor had other rows than
// counted before (the store changed meanwhile); its thinning is then wrong.
// OutOfOrder: a sensor's times ran backwards against the order read.
enum class PassEnd { Done, OutOfOrder, Failed, Stopped, Miscounted };

// One pass over the rows of the chosen sensors. Each sensor keeps its own
// series, excursions and ranges, so rows may come sensor by sensor (the
// index's order) or mixed (the table's order); what the pass hands on is the
// same either way: sensors in ascending id, each in time.
class ChartPass
{
public:
    // sensorIds: distinct and ascending. counts: the rows of each sensor, or
    // null when not counted (then every point is held and thinned at the end).
    ChartPass(const QVector<int> &sensorIds, const QHash<int, SensorInfo> &sensors, const RowCounts *counts,
              qint64 lower, qint64 upper);
    ~ChartPass();
    ChartPass(const ChartPass &) = delete;
    ChartPass &operator=(const ChartPass &) = delete;

    // Gathered in the pass only when one sensor is chosen; otherwise read
    // afterwards for a quantity that only one sensor has.
    bool collectLimits = false;
    LimitCollector limitsT, limitsH, limitsP;

    // Rows sensor by sensor; the reader was made for the same sensors in the same order.
    PassEnd readByIndex(SensorRowReader &r, LoadProgress &progress);
    // Rows in key order between two keys; out of order unless each sensor's rows
    // come as the index would give them.
    PassEnd readByKey(KeyRangeReader &r, qint64 firstKey, qint64 lastKey, const QByteArray &lowerText,
                      const QByteArray &upperText, LoadProgress &progress);

    // What the pass read; its excursions, named, into nodes.
    ChartData take(QVector<ThbNode> *nodes);

private:
    struct Sensor;
    void feed(Sensor &s, const StoreStatement &q, qint64 key, qint64 t);
    PassEnd ended(bool failed, const LoadProgress &progress) const;

    std::vector<Sensor> sensors;
    QHash<int, int> indexOf;
    qint64 lower, upper;
    quint32 start = 0, end = 0;
    bool anyRow = false;
};
