#include "reports/testcond.h"

#include "models/timeutil.h"
#include "reports/limittracker.h"
#include "reports/storedperiod.h"
#include "reports/storestatement.h"
#include "reports/sysreport.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTestCond, "corvane.testcond")

namespace {

QMutex publishedMutex;
ChartData published;

struct SensorInfo {
    QString name;
    int type = 0;
};

// The chosen sensors' rows between two bound times (lower included, upper not).
QByteArray rowStatement(const QString &ids, const QString &timeOrder)
{
    return QStringLiteral(
               "select id_sens, tcon_time, tcon_temp, tcon_hum, tcon_pres, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
               " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON from I_TEST_CONDITIONS"
               " where id_sens in (%1) and TCON_TIME >= ? and TCON_TIME < ? order by id_sens, %2")
        .arg(ids, timeOrder)
        .toUtf8();
}

QHash<int, SensorInfo> readSensors(QSqlDatabase db, const QVector<int> &sensorIds)
{
    QHash<int, SensorInfo> sensors;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select  id_sens, sens_type, sens_name from S_CONDITIONAL_SENSORS")))
        return sensors;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (sensorIds.contains(id))
            sensors.insert(id, {q.value(2).toString(), q.value(1).toInt()});
    }
    return sensors;
}

// Adds a row unless a row of the same time already holds the same limits.
void appendDistinct(TestCondLimits &limits, double time, double low, double high)
{
    for (int i = limits.times.size() - 1; i >= 0 && limits.times.at(i) == time; --i) {
        if (limits.low.at(i) == low && limits.high.at(i) == high)
            return;
    }
    limits.times.append(time);
    limits.low.append(low);
    limits.high.append(high);
}

// The limit history of the only sensor with rows of one quantity, gathered
// while its rows are read; given up once a second sensor has rows of the
// quantity, since the chart then draws no limit lines.
struct LimitCollector {
    bool started = false;
    bool shared = false;
    TestCondLimits limits;

    void add(int sensorId, double time, double low, double high)
    {
        if (shared)
            return;
        if (!started) {
            started = true;
            limits.sensorId = sensorId;
        } else if (sensorId != limits.sensorId) {
            shared = true;
            limits = TestCondLimits();
            return;
        }
        appendDistinct(limits, time, low, high);
    }
};

// Copies the points of v that thinning keeps into a vector of just their size.
QVector<double> keptPoints(const QVector<double> &v, const QVector<int> &kept)
{
    QVector<double> out;
    out.reserve(kept.size());
    for (int i : kept)
        out.append(v.at(i));
    return out;
}

// Leaves out the points whose value is not finite.
void dropUnreadable(TestCondSeries &series)
{
    int out = 0;
    for (int i = 0; i < series.values.size(); ++i) {
        if (!std::isfinite(series.values.at(i)))
            continue;
        series.times[out] = series.times.at(i);
        series.values[out] = series.values.at(i);
        ++out;
    }
    if (out == series.values.size())
        return;
    series.times.resize(out);
    series.values.resize(out);
    series.times.squeeze();
    series.values.squeeze();
}

// The points of the sensor being read, until its rows end. When the number of
// its rows is known beforehand, only the points that thinning keeps are held;
// otherwise all are, and thinned at the end. The vectors keep their room from
// sensor to sensor; what is handed on is sized to fit.
struct PendingSensor {
    int id = 0;
    SensorInfo info;
    QVector<double> times, temp, hum, pres;
    // Rows expected of this sensor (-1: not known), rows seen, and the indices kept.
    int expected = -1;
    int seen = 0;
    QVector<int> kept;
    int nextKept = 0;

    void begin(int rowCount)
    {
        expected = rowCount;
        seen = 0;
        nextKept = 0;
        kept = rowCount >= 0 && thinningStep(rowCount) > 1 ? thinnedIndices(rowCount) : QVector<int>();
        if (rowCount < 0)
            return;
        // What is held is handed on as it stands: room for just the points kept.
        const int points = kept.isEmpty() ? rowCount : kept.size();
        times.reserve(points);
        temp.reserve(points);
        if (modelHasHumidity(info.type))
            hum.reserve(points);
        if (modelHasPressure(info.type))
            pres.reserve(points);
    }

    // Whether the next row's point is held.
    bool take()
    {
        const int index = seen++;
        if (expected < 0 || kept.isEmpty())
            return true;
        if (nextKept < kept.size() && kept.at(nextKept) == index) {
            ++nextKept;
            return true;
        }
        return false;
    }

    // The rows came as counted (always so when they were not counted).
    bool asCounted() const { return expected < 0 || seen == expected; }

    void flush(ChartData &data)
    {
        if (times.isEmpty())
            return;
        const QVector<int> kept = expected < 0 ? thinnedIndices(times.size()) : QVector<int>();
        const QVector<double> keptTimes = expected < 0 ? keptPoints(times, kept) : times;
        const auto add = [&](QVector<TestCondSeries> &to, const QVector<double> &values) {
            if (values.isEmpty())
                return;
            TestCondSeries series;
            series.sensorId = id;
            series.sensorName = info.name;
            series.times = keptTimes;
            series.values = expected < 0 ? keptPoints(values, kept) : values;
            // Thinned by rows, so that the quantities of one row stay together; the
            // values that cannot be read (none stored, not finite) are left out after.
            dropUnreadable(series);
            if (series.values.isEmpty())
                return;
            to.append(std::move(series));
        };
        add(data.seriesT, temp);
        add(data.seriesH, hum);
        add(data.seriesP, pres);
        times.resize(0);
        temp.resize(0);
        hum.resize(0);
        pres.resize(0);
    }
};

// How a pass over the rows ended. Miscounted: a sensor had other rows than
// counted before (the store changed meanwhile); its thinning is then wrong.
enum class PassEnd { Done, OutOfOrder, Failed, Stopped, Miscounted };

// One pass over the rows of the chosen sensors, grouped by sensor and in time.
struct RowPass {
    ChartData data;
    ExcursionTrackerState tracker;
    // Gathered in the pass only when one sensor is chosen; otherwise read
    // afterwards for a quantity that only one sensor has.
    bool collectLimits = false;
    LimitCollector limitsT, limitsH, limitsP;
    quint32 start = 0, end = 0;
    bool anyRow = false;

    RowPass()
    {
        data.rangeT = data.rangeH = data.rangeP = {ChartData::rangeUnset, ChartData::rangeUnset};
        testCond_Reset(tracker);
    }

    // Out of order when a sensor's times run backwards (a store that mixes both
    // time forms on one day); the pass is then of no use.
    // counts: the rows of each sensor inside the bounds, or null when not counted.
    PassEnd read(StoreStatement &q, const QHash<int, SensorInfo> &sensors, const QHash<int, int> *counts,
                 int sensorCount, qint64 lower, qint64 upper, const JobControl &control)
    {
        StoredTimeReader timeReader;
        PendingSensor pending;
        bool anySensor = false;
        qint64 lastTime = -1;
        int sensorsSeen = 0;
        int percent = -1;
        quint32 rows = 0;
        while (q.next()) {
            // Checked every few thousand rows: a year of a warehouse takes a minute.
            if ((++rows & 4095) == 0) {
                if (control.stopped())
                    return PassEnd::Stopped;
                const double within = double(lastTime - lower) / double(upper - lower + 1);
                const int now = int(100.0 * (qMax(0, sensorsSeen - 1) + qBound(0.0, within, 1.0))
                                    / qMax(sensorCount, sensorsSeen));
                if (now != percent || (rows & 0xfffff) == 0) {
                    percent = now;
                    control.report(percent);
                }
            }
            const int id = q.integer(0);
            // Rows of an id the sensor table lacks keep that id, so they never join another sensor.
            if (!anySensor || id != pending.id) {
                if (!pending.asCounted())
                    return PassEnd::Miscounted;
                pending.flush(data);
                pending.id = id;
                pending.info = sensors.value(id);
                pending.begin(counts ? counts->value(id, 0) : -1);
                anySensor = true;
                lastTime = -1;
                ++sensorsSeen;
            }
            int size = 0;
            const char *text = q.text(1, &size);
            const qint64 t = timeReader.toUnix(text, size);
            if (t < lower || t > upper)
                continue;
            if (t < lastTime)
                return PassEnd::OutOfOrder;
            lastTime = t;
            addRow(q, pending, t);
        }
        if (q.failed())
            return PassEnd::Failed;
        if (!pending.asCounted())
            return PassEnd::Miscounted;
        pending.flush(data);
        data.periodStart = start;
        data.periodEnd = end;
        control.report(100);
        return PassEnd::Done;
    }

    void addRow(const StoreStatement &q, PendingSensor &pending, qint64 t)
    {
        LimitRow row;
        row.key = q.integer(11);
        row.sensorId = pending.id;
        row.sensorType = pending.info.type;
        row.time = t;
        row.t = q.measured(2);
        row.h = q.measured(3);
        row.p = q.measured(4);
        row.tLow = q.real(5);
        row.tHigh = q.real(6);
        row.hLow = q.real(7);
        row.hHigh = q.real(8);
        row.pLow = q.real(9);
        row.pHigh = q.real(10);
        testCond_CheckLimits(tracker, row, pending.info.name);

        const quint32 ut = quint32(t);
        if (!anyRow) {
            start = end = ut;
            anyRow = true;
        } else {
            start = qMin(start, ut);
            end = qMax(end, ut);
        }

        const double time = double(t);
        const bool held = pending.take();
        if (held) {
            pending.times.append(time);
            pending.temp.append(row.t);
        }
        widenRange(data.rangeT, row.t);
        if (collectLimits)
            limitsT.add(row.sensorId, time, row.tLow, row.tHigh);
        if (modelHasHumidity(row.sensorType)) {
            if (held)
                pending.hum.append(row.h);
            widenRange(data.rangeH, row.h);
            if (collectLimits)
                limitsH.add(row.sensorId, time, row.hLow, row.hHigh);
        }
        if (modelHasPressure(row.sensorType)) {
            if (held)
                pending.pres.append(row.p);
            widenRange(data.rangeP, row.p);
            if (collectLimits)
                limitsP.add(row.sensorId, time, row.pLow, row.pHigh);
        }
    }
};

// The limit history of the only series of a quantity: from the first day of
// the period, so a limit set that morning is drawn, to the period's end. The
// part inside the period was gathered in the pass when one sensor was chosen.
void finishLimits(QSqlDatabase db, const QVector<TestCondSeries> &series, const LimitCollector &collected,
                  const char *lowColumn, const char *highColumn, quint32 periodStart, qint64 lower, qint64 upper,
                  TestCondLimits &into)
{
    into = TestCondLimits();
    if (series.size() != 1 || series.first().times.size() < 2)
        return;
    const TestCondSeries &only = series.first();
    const qint64 dayStart = QDateTime::fromSecsSinceEpoch(periodStart).date().startOfDay().toSecsSinceEpoch();
    const QLatin1String low(lowColumn), high(highColumn);
    if (!collected.started) {
        into = testCond_LoadLimitHistory(db, low, high, only, qMin(dayStart, lower), upper + 1);
    } else if (collected.shared || collected.limits.sensorId != only.sensorId) {
        return;
    } else if (dayStart < lower) {
        into = testCond_LoadLimitHistory(db, low, high, only, dayStart, lower);
        into.times += collected.limits.times;
        into.low += collected.limits.low;
        into.high += collected.limits.high;
    } else {
        into = collected.limits;
    }
    into.sensorId = only.sensorId;
}

QString idList(const QVector<int> &sensorIds)
{
    QStringList idTexts;
    for (int id : sensorIds)
        idTexts << QString::number(id);
    return idTexts.join(QLatin1Char(','));
}

// The load's bounds: a minute beyond each end of the period; false when a period text does not read.
bool loadBounds(const QString &from, const QString &to, qint64 *lower, qint64 *upper)
{
    const quint32 fromSecs = TimeUtil::toUnix(from, TimeUtil::periodFormat);
    const quint32 toSecs = TimeUtil::toUnix(to, TimeUtil::periodFormat);
    if (fromSecs == TimeUtil::invalidTime || toSecs == TimeUtil::invalidTime)
        return false;
    *lower = qMax<qint64>(0, qint64(fromSecs) - 60);
    *upper = qMin<qint64>(qint64(TimeUtil::invalidTime) - 1, qint64(toSecs) + 60);
    return true;
}

// The rows of each sensor that a pass takes (inside the bounds), read from the
// index alone; false when stopped or when the count failed.
bool countRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper, const JobControl &control,
               QHash<int, int> *counts)
{
    StoreStatement q(db, QStringLiteral("select id_sens, tcon_time from I_TEST_CONDITIONS"
                                        " where id_sens in (%1) and TCON_TIME >= ? and TCON_TIME < ?")
                             .arg(ids)
                             .toUtf8());
    q.bind(1, StoredPeriod::lowerBound(lower).toUtf8());
    q.bind(2, StoredPeriod::upperBound(upper + 1).toUtf8());
    StoredTimeReader timeReader;
    quint32 rows = 0;
    while (q.next()) {
        if ((++rows & 4095) == 0 && control.stopped())
            return false;
        int size = 0;
        const char *text = q.text(1, &size);
        const qint64 t = timeReader.toUnix(text, size);
        if (t >= lower && t <= upper)
            ++(*counts)[q.integer(0)];
    }
    return q.prepared() && !q.failed();
}

} // namespace

TestCondRowQuery testCond_RowQuery(const QVector<int> &sensorIds, const QString &from, const QString &to)
{
    TestCondRowQuery query;
    qint64 lower = 0, upper = 0;
    if (!loadBounds(from, to, &lower, &upper))
        return query;
    query.sql = rowStatement(idList(sensorIds), QStringLiteral("TCON_TIME"));
    query.lower = StoredPeriod::lowerBound(lower).toUtf8();
    query.upper = StoredPeriod::upperBound(upper + 1).toUtf8();
    return query;
}

ChartData testCond_ReadChartData(QSqlDatabase db, const QVector<int> &sensorIds, const QString &from,
                                 const QString &to, QVector<ThbNode> *nodes, const JobControl &control)
{
    if (nodes)
        nodes->clear();

    const QString ids = idList(sensorIds);
    qCDebug(lcTestCond) << "LISTSENS" << ids;
    const QHash<int, SensorInfo> sensors = readSensors(db, sensorIds);

    qint64 lower = 0, upper = 0;
    // A period that does not read takes no rows.
    if (ids.isEmpty() || !loadBounds(from, to, &lower, &upper))
        return RowPass().data;

    QSet<int> distinct;
    for (int id : sensorIds)
        distinct.insert(id);
    // Counted first, a long series is thinned while it is read instead of held whole.
    QHash<int, int> counts;
    const bool counted = countRows(db, ids, lower, upper, control, &counts);
    if (control.stopped())
        return RowPass().data;
    RowPass pass;
    PassEnd end = PassEnd::Failed;
    // The index order is the time order only where a sensor's texts share one form.
    const QString orders[] = {QStringLiteral("TCON_TIME"), QString(StoredPeriod::mixedFormsOrder())};
    bool useCounts = counted;
    for (int o = 0; o < 2;) {
        StoreStatement q(db, rowStatement(ids, orders[o]));
        q.bind(1, StoredPeriod::lowerBound(lower).toUtf8());
        q.bind(2, StoredPeriod::upperBound(upper + 1).toUtf8());
        pass = RowPass();
        pass.collectLimits = distinct.size() == 1;
        end = q.prepared() ? pass.read(q, sensors, useCounts ? &counts : nullptr, distinct.size(), lower, upper,
                                       control)
                           : PassEnd::Failed;
        if (end == PassEnd::Miscounted && useCounts) {
            useCounts = false; // read again, holding every point
            continue;
        }
        if (end != PassEnd::OutOfOrder)
            break;
        ++o;
    }
    // A row query that fails, even half-way, leaves nothing loaded.
    if (end != PassEnd::Done)
        return RowPass().data;
    if (nodes)
        *nodes = testCond_TakeNodes(pass.tracker);
    ChartData &data = pass.data;
    finishLimits(db, data.seriesT, pass.limitsT, "TCON_TEMP_LOW", "TCON_TEMP_HIGH", data.periodStart, lower, upper,
                 data.limitsT);
    finishLimits(db, data.seriesH, pass.limitsH, "TCON_HUM_LOW", "TCON_HUM_HIGH", data.periodStart, lower, upper,
                 data.limitsH);
    finishLimits(db, data.seriesP, pass.limitsP, "TCON_PRES_LOW", "TCON_PRES_HIGH", data.periodStart, lower, upper,
                 data.limitsP);
    return std::move(pass.data);
}

TestCondLimits testCond_LoadLimitHistory(QSqlDatabase db, const QString &lowColumn, const QString &highColumn,
                                         const TestCondSeries &series, qint64 from, qint64 to)
{
    TestCondLimits limits;
    limits.sensorId = series.sensorId;
    // The column names are the program's own constants.
    StoreStatement q(db, QStringLiteral("SELECT DISTINCT TCON_TIME, %1, %2 FROM I_TEST_CONDITIONS"
                                        " WHERE ID_SENS = ? AND TCON_TIME >= ? AND TCON_TIME < ? ORDER BY %3")
                             .arg(lowColumn, highColumn, StoredPeriod::mixedFormsOrder())
                             .toUtf8());
    q.bind(1, series.sensorId);
    q.bind(2, StoredPeriod::lowerBound(from).toUtf8());
    q.bind(3, StoredPeriod::upperBound(to).toUtf8());
    StoredTimeReader timeReader;
    while (q.next()) {
        int size = 0;
        const char *text = q.text(0, &size);
        const qint64 t = timeReader.toUnix(text, size);
        if (t < from || t >= to)
            continue;
        appendDistinct(limits, double(t), q.real(1), q.real(2));
    }
    return limits;
}

void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to,
                            const JobControl &control)
{
    QVector<ThbNode> nodes;
    ChartData data = testCond_ReadChartData(db, sensorIds, from, to, &nodes, control);
    if (control.stopped())
        return;
    // Readers see either the previous load or this one, never a half-built one.
    control.handOver([&] {
        testCond_Publish(std::move(data));
        SysReport::instance()->setThbNodes(std::move(nodes));
    });
}

void testCond_Publish(ChartData data)
{
    QMutexLocker lock(&publishedMutex);
    std::swap(published, data);
}

namespace {
template <typename T>
T readPublished(T ChartData::*member)
{
    QMutexLocker lock(&publishedMutex);
    return published.*member;
}
} // namespace

QVector<TestCondSeries> testCond_SeriesT() { return readPublished(&ChartData::seriesT); }
QVector<TestCondSeries> testCond_SeriesH() { return readPublished(&ChartData::seriesH); }
QVector<TestCondSeries> testCond_SeriesP() { return readPublished(&ChartData::seriesP); }
TestCondLimits testCond_LimitsT() { return readPublished(&ChartData::limitsT); }
TestCondLimits testCond_LimitsH() { return readPublished(&ChartData::limitsH); }
TestCondLimits testCond_LimitsP() { return readPublished(&ChartData::limitsP); }
ValueRange testCond_RangeT() { return readPublished(&ChartData::rangeT); }
ValueRange testCond_RangeH() { return readPublished(&ChartData::rangeH); }
ValueRange testCond_RangeP() { return readPublished(&ChartData::rangeP); }
quint32 testCond_PeriodStart() { return readPublished(&ChartData::periodStart); }
quint32 testCond_PeriodEnd() { return readPublished(&ChartData::periodEnd); }
