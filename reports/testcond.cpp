#include "reports/testcond.h"

#include "models/timeutil.h"
#include "reports/limittracker.h"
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

// Binds a time in the form Qt stores a QDateTime, so the comparison runs on the stored texts.
QVariant storedTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs);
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

} // namespace

ChartData testCond_ReadChartData(QSqlDatabase db, const QVector<int> &sensorIds, const QString &from,
                                 const QString &to, QVector<ThbNode> *nodes)
{
    ChartData data;
    data.rangeT = data.rangeH = data.rangeP = {ChartData::rangeUnset, ChartData::rangeUnset};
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
        return data;
    const qint64 lower = qMax<qint64>(0, qint64(fromSecs) - 60);
    const qint64 upper = qMin<qint64>(qint64(TimeUtil::invalidTime) - 1, qint64(toSecs) + 60);

    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select id_sens, tcon_time, tcon_temp, tcon_hum, tcon_pres, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON from I_TEST_CONDITIONS"
        " where id_sens in (%1) and TCON_TIME >= :lower and TCON_TIME < :upper"
        " order by id_sens, TCON_TIME").arg(ids));
    q.bindValue(QStringLiteral(":lower"), storedTime(lower));
    q.bindValue(QStringLiteral(":upper"), storedTime(upper + 1));
    if (!q.exec())
        return data;

    ExcursionTrackerState tracker;
    testCond_Reset(tracker);
    StoredTimeReader timeReader;
    PendingSensor pending;
    bool anyRow = false;
    bool anySensor = false;
    quint32 start = 0, end = 0;

    while (q.next()) {
        const int id = q.value(0).toInt();
        // Rows of an id the sensor table lacks keep that id, so they never join another sensor.
        if (!anySensor || id != pending.id) {
            pending.flush(data);
            pending.id = id;
            pending.info = sensors.value(id);
            anySensor = true;
        }
        const qint64 t = timeReader.toUnix(q.value(1).toString());
        if (t < lower || t > upper)
            continue;

        LimitRow row;
        row.key = q.value(11).toInt();
        row.sensorId = id;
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

        pending.times.append(double(t));
        pending.temp.append(row.t);
        widenRange(data.rangeT, row.t);
        if (modelHasHumidity(row.sensorType)) {
            pending.hum.append(row.h);
            widenRange(data.rangeH, row.h);
        }
        if (modelHasPressure(row.sensorType)) {
            pending.pres.append(row.p);
            widenRange(data.rangeP, row.p);
        }
    }
    pending.flush(data);
    data.periodStart = start;
    data.periodEnd = end;
    if (nodes)
        *nodes = testCond_TakeNodes(tracker);

    testCond_LoadAllLimits(db, data, quint32(upper));
    return data;
}

TestCondLimits testCond_LoadLimitHistory(QSqlDatabase db, const QString &lowColumn, const QString &highColumn,
                                         const TestCondSeries &series, quint32 periodStart, quint32 upperBound)
{
    TestCondLimits limits;
    limits.sensorId = series.sensorId;
    // From the first day of the period, so a limit set that morning is drawn.
    const QDateTime dayStart(QDateTime::fromSecsSinceEpoch(periodStart).date().startOfDay());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The column names are the program's own constants.
    q.prepare(QStringLiteral("SELECT DISTINCT TCON_TIME, %1, %2 FROM I_TEST_CONDITIONS"
                             " WHERE ID_SENS = :sensor AND TCON_TIME >= :lower AND TCON_TIME < :upper"
                             " ORDER BY TCON_TIME")
                  .arg(lowColumn, highColumn));
    q.bindValue(QStringLiteral(":sensor"), series.sensorId);
    q.bindValue(QStringLiteral(":lower"), dayStart);
    q.bindValue(QStringLiteral(":upper"), storedTime(qint64(upperBound) + 1));
    if (!q.exec())
        return limits;
    StoredTimeReader timeReader;
    while (q.next()) {
        const qint64 t = timeReader.toUnix(q.value(0).toString());
        if (t < 0)
            continue;
        limits.times.append(double(t));
        limits.low.append(q.value(1).toDouble());
        limits.high.append(q.value(2).toDouble());
    }
    return limits;
}

void testCond_LoadAllLimits(QSqlDatabase db, ChartData &data, quint32 upperBound)
{
    data.limitsT = data.limitsH = data.limitsP = TestCondLimits();
    const auto load = [&](const QVector<TestCondSeries> &series, const char *low, const char *high,
                          TestCondLimits &into) {
        if (series.size() == 1 && series.first().times.size() > 1)
            into = testCond_LoadLimitHistory(db, QLatin1String(low), QLatin1String(high), series.first(),
                                             data.periodStart, upperBound);
    };
    load(data.seriesT, "TCON_TEMP_LOW", "TCON_TEMP_HIGH", data.limitsT);
    load(data.seriesH, "TCON_HUM_LOW", "TCON_HUM_HIGH", data.limitsH);
    load(data.seriesP, "TCON_PRES_LOW", "TCON_PRES_HIGH", data.limitsP);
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
