/*
 * Turns measurement rows into excursion nodes. For each of T, H and P, a node runs from the row
 * where the value leaves its limits to the first row back within them. ExcursionTrackerState holds
 * the current sensor and, per quantity, whether it is out, its key and its start text.
 * testCond_CheckLimits advances this row by row. When a row of another sensor arrives, it hands
 * the finished nodes over with the previous sensor's name. testCond_TakeNodes hands over the rest
 * and returns everything collected.
 */
#include "reports/limittracker.h"

#include <QDateTime>

namespace {

// "dd.MM.yyyy hh:mm" in local time; the clock keeps the zone's offset per day.
QString timeText(LocalClock &clock, qint64 secs)
{
    return clock.text(secs).left(16);
}

// Binds one quantity's fields of the state by reference, so follow and open update the tracker in
// place.
struct Channel {
    LocalClock &clock;
    bool &out;
    int &key;
    QString &start;
    const char *name;
};

void follow(Channel c, QVector<ThbNode> &collector, const LimitRow &row, double v, double low, double high)
{
    if (c.out) {
        if (valueWithinLimits(v, low, high)) {
            // The node's end is the time of the first row back within limits.
            collector.append(
                {c.key, QString(), QString::fromLatin1(c.name), c.start, timeText(c.clock, row.time), row.sensorId});
            c.out = false;
        }
    } else if (valueOutOfLimits(v, low, high)) {
        c.out = true;
        c.key = row.key;
        c.start = timeText(c.clock, row.time);
    }
}

bool open(Channel c, const LimitRow &row, double v, double low, double high)
{
    if (!valueOutOfLimits(v, low, high))
        return false;
    c.out = true;
    c.key = row.key;
    c.start = timeText(c.clock, row.time);
    return true;
}

void handOver(ExcursionTrackerState &s)
{
    for (ThbNode &node : s.collector) {
        node.sensorName = s.sensorName;
        s.handedOver.append(node);
    }
    s.collector.clear();
}

} // namespace

void testCond_Reset(ExcursionTrackerState &s)
{
    s.currentSensor = -1;
    s.keyT = s.keyH = s.keyP = -1;
    s.sensorName.clear();
    s.outT = s.outH = s.outP = false;
    s.startT.clear();
    s.startH.clear();
    s.startP.clear();
}

void testCond_CheckLimits(ExcursionTrackerState &s, const LimitRow &row, const QString &sensorName)
{
    Channel cT{s.clock, s.outT, s.keyT, s.startT, "T"};
    Channel cH{s.clock, s.outH, s.keyH, s.startH, "H"};
    Channel cP{s.clock, s.outP, s.keyP, s.startP, "P"};
    const bool hum = modelHasHumidity(row.sensorType);
    const bool pres = modelHasPressure(row.sensorType);

    if (row.sensorId == s.currentSensor) {
        follow(cT, s.collector, row, row.t, row.tLow, row.tHigh);
        if (hum)
            follow(cH, s.collector, row, row.h, row.hLow, row.hHigh);
        if (pres)
            follow(cP, s.collector, row, row.p, row.pLow, row.pHigh);
        return;
    }

    // Only finished nodes are handed over; an excursion still open at this point is cleared by the
    // reset and yields no node.
    handOver(s);
    testCond_Reset(s);
    // The sensor becomes current only when one of its values is out.
    bool opened = open(cT, row, row.t, row.tLow, row.tHigh);
    if (hum)
        opened = open(cH, row, row.h, row.hLow, row.hHigh) || opened;
    if (pres)
        opened = open(cP, row, row.p, row.pLow, row.pHigh) || opened;
    if (opened) {
        s.currentSensor = row.sensorId;
        s.sensorName = sensorName;
    }
}

QVector<ThbNode> testCond_TakeNodes(ExcursionTrackerState &s)
{
    handOver(s);
    QVector<ThbNode> nodes;
    nodes.swap(s.handedOver);
    return nodes;
}
