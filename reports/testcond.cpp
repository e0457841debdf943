#include "reports/testcond.h"

#include "models/timeutil.h"
#include "reports/limittracker.h"
#include "reports/storedperiod.h"
#include "reports/sysreport.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTestCond, "corvane.testcond")

namespace {

QMutex publishedMutex;
ChartData published;

struct SensorInfo {
    QString name;
    int type = 0;
};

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

// The points of the sensor being read, until its rows end.
struct PendingSensor {
    int id = 0;
    SensorInfo info;
    QVector<double> times, temp, hum, pres;

    void flush(ChartData &data)
    {
        if (times.isEmpty())
            return;
        const auto add = [&](QVector<TestCondSeries> &to, QVector<double> &values) {
            if (values.isEmpty())
                return;
            TestCondSeries series;
            series.sensorId = id;
            series.sensorName = info.name;
            series.times = times;
            series.values = std::move(values);
            testCond_ThinSeries(series.times, series.values);
            to.append(std::move(series));
        };
        add(data.seriesT, temp);
        add(data.seriesH, hum);
        add(data.seriesP, pres);
        times.clear();
        temp.clear();
        hum.clear();
        pres.clear();
    }
};

// One pass over the rows of the chosen sensors, grouped by sensor and in time.
struct RowPass {
    ChartData data;
    ExcursionTrackerState tracker;
    LimitCollector limitsT, limitsH, limitsP;
    quint32 start = 0, end = 0;
    bool anyRow = false;

    RowPass()
    {
        data.rangeT = data.rangeH = data.rangeP = {ChartData::rangeUnset, ChartData::rangeUnset};
        testCond_Reset(tracker);
    }

    // False when a sensor's times run backwards (a store that mixes both time
    // forms on one day); the pass is then of no use.
    bool read(QSqlQuery &q, const QHash<int, SensorInfo> &sensors, qint64 lower, qint64 upper)
    {
        StoredTimeReader timeReader;
        PendingSensor pending;
        bool anySensor = false;
        qint64 lastTime = -1;
        while (q.next()) {
            const int id = q.value(0).toInt();
            // Rows of an id the sensor table lacks keep that id, so they never join another sensor.
            if (!anySensor || id != pending.id) {
                pending.flush(data);
                pending.id = id;
                pending.info = sensors.value(id);
                anySensor = true;
                lastTime = -1;
            }
            const qint64 t = timeReader.toUnix(q.value(1).toString());
            if (t < lower || t > upper)
                continue;
            if (t < lastTime)
                return false;
            lastTime = t;
            addRow(q, pending, t);
        }
        pending.flush(data);
        data.periodStart = start;
        data.periodEnd = end;
        return true;
    }

    void addRow(const QSqlQuery &q, PendingSensor &pending, qint64 t)
    {
        LimitRow row;
        row.key = q.value(11).toInt();
        row.sensorId = pending.id;
        row.sensorType = pending.info.type;
        row.time = t;
        row.t = q.value(2).toDouble();
        row.h = q.value(3).toDouble();
        row.p = q.value(4).toDouble();
        row.tLow = q.value(5).toDouble();
        row.tHigh = q.value(6).toDouble();
        row.hLow = q.value(7).toDouble();
        row.hHigh = q.value(8).toDouble();
        row.pLow = q.value(9).toDouble();
        row.pHigh = q.value(10).toDouble();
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
        pending.times.append(time);
        pending.temp.append(row.t);
        widenRange(data.rangeT, row.t);
        limitsT.add(row.sensorId, time, row.tLow, row.tHigh);
        if (modelHasHumidity(row.sensorType)) {
            pending.hum.append(row.h);
            widenRange(data.rangeH, row.h);
            limitsH.add(row.sensorId, time, row.hLow, row.hHigh);
        }
        if (modelHasPressure(row.sensorType)) {
            pending.pres.append(row.p);
            widenRange(data.rangeP, row.p);
            limitsP.add(row.sensorId, time, row.pLow, row.pHigh);
        }
    }
};

bool execRows(QSqlQuery &q, const QString &ids, const QString &timeOrder, qint64 lower, qint64 upper)
{
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select id_sens, tcon_time, tcon_temp, tcon_hum, tcon_pres, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON from I_TEST_CONDITIONS"
        " where id_sens in (%1) and TCON_TIME >= :lower and TCON_TIME < :upper"
        " order by id_sens, %2").arg(ids, timeOrder));
    q.bindValue(QStringLiteral(":lower"), StoredPeriod::lowerBound(lower));
    q.bindValue(QStringLiteral(":upper"), StoredPeriod::upperBound(upper + 1));
    return q.exec();
}

// A history gathered in the pass, preceded by the rows of the period's first
// day that lie before the loaded rows.
void finishLimits(QSqlDatabase db, const QVector<TestCondSeries> &series, const LimitCollector &collected,
                  const char *lowColumn, const char *highColumn, quint32 periodStart, qint64 lower,
                  TestCondLimits &into)
{
    into = TestCondLimits();
    if (series.size() != 1 || series.first().times.size() < 2 || !collected.started || collected.shared
        || collected.limits.sensorId != series.first().sensorId)
        return;
    // From the first day of the period, so a limit set that morning is drawn.
    const qint64 dayStart = QDateTime::fromSecsSinceEpoch(periodStart).date().startOfDay().toSecsSinceEpoch();
    if (dayStart < lower) {
        into = testCond_LoadLimitHistory(db, QLatin1String(lowColumn), QLatin1String(highColumn), series.first(),
                                         dayStart, lower);
        into.times += collected.limits.times;
        into.low += collected.limits.low;
        into.high += collected.limits.high;
    } else {
        into = collected.limits;
    }
    into.sensorId = series.first().sensorId;
}

} // namespace

ChartData testCond_ReadChartData(QSqlDatabase db, const QVector<int> &sensorIds, const QString &from,
                                 const QString &to, QVector<ThbNode> *nodes)
{
    if (nodes)
        nodes->clear();

    QStringList idTexts;
    for (int id : sensorIds)
        idTexts << QString::number(id);
    const QString ids = idTexts.join(QLatin1Char(','));
    qCDebug(lcTestCond) << "LISTSENS" << ids;
    const QHash<int, SensorInfo> sensors = readSensors(db, sensorIds);

    const quint32 fromSecs = TimeUtil::toUnix(from, TimeUtil::periodFormat);
    const quint32 toSecs = TimeUtil::toUnix(to, TimeUtil::periodFormat);
    // A period that does not read takes no rows.
    if (ids.isEmpty() || fromSecs == TimeUtil::invalidTime || toSecs == TimeUtil::invalidTime)
        return RowPass().data;
    const qint64 lower = qMax<qint64>(0, qint64(fromSecs) - 60);
    const qint64 upper = qMin<qint64>(qint64(TimeUtil::invalidTime) - 1, qint64(toSecs) + 60);

    QSqlQuery q(db);
    if (!execRows(q, ids, QStringLiteral("TCON_TIME"), lower, upper))
        return RowPass().data;
    RowPass pass;
    if (!pass.read(q, sensors, lower, upper)) {
        // The index order is the time order only where a sensor's texts share one form.
        QSqlQuery mixed(db);
        pass = RowPass();
        if (!execRows(mixed, ids, StoredPeriod::mixedFormsOrder(), lower, upper)
            || !pass.read(mixed, sensors, lower, upper))
            return RowPass().data;
    }
    if (nodes)
        *nodes = testCond_TakeNodes(pass.tracker);
    ChartData &data = pass.data;
    finishLimits(db, data.seriesT, pass.limitsT, "TCON_TEMP_LOW", "TCON_TEMP_HIGH", data.periodStart, lower,
                 data.limitsT);
    finishLimits(db, data.seriesH, pass.limitsH, "TCON_HUM_LOW", "TCON_HUM_HIGH", data.periodStart, lower,
                 data.limitsH);
    finishLimits(db, data.seriesP, pass.limitsP, "TCON_PRES_LOW", "TCON_PRES_HIGH", data.periodStart, lower,
                 data.limitsP);
    return std::move(pass.data);
}

TestCondLimits testCond_LoadLimitHistory(QSqlDatabase db, const QString &lowColumn, const QString &highColumn,
                                         const TestCondSeries &series, qint64 from, qint64 to)
{
    TestCondLimits limits;
    limits.sensorId = series.sensorId;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The column names are the program's own constants.
    q.prepare(QStringLiteral("SELECT DISTINCT TCON_TIME, %1, %2 FROM I_TEST_CONDITIONS"
                             " WHERE ID_SENS = :sensor AND TCON_TIME >= :lower AND TCON_TIME < :upper"
                             " ORDER BY %3")
                  .arg(lowColumn, highColumn, StoredPeriod::mixedFormsOrder()));
    q.bindValue(QStringLiteral(":sensor"), series.sensorId);
    q.bindValue(QStringLiteral(":lower"), StoredPeriod::lowerBound(from));
    q.bindValue(QStringLiteral(":upper"), StoredPeriod::upperBound(to));
    if (!q.exec())
        return limits;
    StoredTimeReader timeReader;
    while (q.next()) {
        const qint64 t = timeReader.toUnix(q.value(0).toString());
        if (t < from || t >= to)
            continue;
        appendDistinct(limits, double(t), q.value(1).toDouble(), q.value(2).toDouble());
    }
    return limits;
}

void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to)
{
    QVector<ThbNode> nodes;
    ChartData data = testCond_ReadChartData(db, sensorIds, from, to, &nodes);
    // Readers see either the previous load or this one, never a half-built one.
    testCond_Publish(std::move(data));
    SysReport::instance()->setThbNodes(std::move(nodes));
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
