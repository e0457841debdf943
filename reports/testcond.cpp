#include "reports/testcond.h"

#include "models/timeutil.h"
#include "reports/chartpass.h"
#include "reports/limittracker.h"
#include "reports/readfailure.h"
#include "reports/rowcounts.h"
#include "reports/slicedrows.h"
#include "reports/storedperiod.h"
#include "reports/storestatement.h"
#include "reports/sysreport.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcTestCond, "corvane.testcond")

namespace {

QMutex publishedMutex;
ChartData published;

// The share of a load's progress that the count of its rows takes.
constexpr int countPercent = 10;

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

bool readSensors(QSqlDatabase db, const QVector<int> &sensorIds, QHash<int, SensorInfo> *sensors, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select  id_sens, sens_type, sens_name from S_CONDITIONAL_SENSORS"))) {
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (sensorIds.contains(id))
                sensors->insert(id, {q.value(2).toString(), q.value(1).toInt()});
        }
        if (!q.lastError().isValid())
            return true;
    }
    *error = sensorsNotRead(StoreError::of(q));
    return false;
}

// A load that could not read the store: nothing of it is shown.
ChartData failedLoad(const QString &why)
{
    ChartData data = ChartPass({}, {}, nullptr, 0, 0).take(nullptr);
    data.failure = why;
    return data;
}

// The limit history of the only series of a quantity: from the first day of
// the period, so a limit set that morning is drawn, to the period's end. The
// part inside the period was gathered in the pass when one sensor was chosen.
void finishLimits(QSqlDatabase db, const QVector<TestCondSeries> &series, const LimitCollector &collected,
                  const char *lowColumn, const char *highColumn, quint32 periodStart, qint64 lower, qint64 upper,
                  TestCondLimits &into, QString *error)
{
    into = TestCondLimits();
    if (series.size() != 1 || series.first().times.size() < 2)
        return;
    const TestCondSeries &only = series.first();
    const qint64 dayStart = QDateTime::fromSecsSinceEpoch(periodStart).date().startOfDay().toSecsSinceEpoch();
    const QLatin1String low(lowColumn), high(highColumn);
    if (!collected.started) {
        into = testCond_LoadLimitHistory(db, low, high, only, qMin(dayStart, lower), upper + 1, error);
    } else if (collected.shared || collected.limits.sensorId != only.sensorId) {
        return;
    } else if (dayStart < lower) {
        into = testCond_LoadLimitHistory(db, low, high, only, dayStart, lower, error);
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

// Sensors counted on each further connection, at the least: fewer are not worth its opening.
constexpr int sensorsPerCounter = 8;

// The count of each sensor's rows. Many sensors are shared out among a few
// connections of their own that count at once: the count is a walk through
// the index, most of a long load's time beyond its one pass over the rows.
bool countRows(QSqlDatabase db, const QVector<int> &ids, qint64 lower, qint64 upper, qint64 newestKey,
               LoadProgress &progress, RowCounts *counts)
{
    const QString path = db.databaseName();
    const int counters = qBound(1, QThread::idealThreadCount() / 2, 4);
    const int used = qMin(counters, int(ids.size() / sensorsPerCounter));
    if (used < 2 || path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:")))
        return countStoredRows(db, ids, lower, upper, newestKey, [&](double share) { return progress.at(share); },
                               counts);

    struct Counter {
        QVector<int> ids;
        RowCounts counts;
        bool ok = false;
        std::atomic<int> permille{0};
    };
    std::vector<Counter> parts(static_cast<size_t>(used));
    for (int i = 0; i < ids.size(); ++i)
        parts[size_t(i % used)].ids << ids.at(i);
    std::atomic<bool> stop{false};
    QSemaphore finished;
    std::vector<std::thread> threads;
    const QString options = db.connectOptions();
    for (size_t i = 0; i < parts.size(); ++i) {
        threads.emplace_back([&, i] {
            Counter &part = parts[i];
            const QString name =
                QStringLiteral("corvane-count-%1-%2").arg(quintptr(QThread::currentThreadId())).arg(i);
            {
                QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                own.setDatabaseName(path);
                own.setConnectOptions(options);
                part.ok = own.open()
                          && countStoredRows(own, part.ids, lower, upper, newestKey,
                                             [&](double share) {
                                                 part.permille = int(share * 1000);
                                                 return !stop.load();
                                             },
                                             &part.counts);
                own.close();
            }
            QSqlDatabase::removeDatabase(name);
            finished.release();
        });
    }
    // Progress is told, and a stop heard, from the job's own thread.
    while (!finished.tryAcquire(used, 20)) {
        int permille = 0;
        for (const Counter &part : parts)
            permille += part.permille;
        if (!progress.at(permille / 1000.0 / used))
            stop = true;
    }
    for (std::thread &t : threads)
        t.join();
    *counts = RowCounts();
    bool ok = !stop;
    for (const Counter &part : parts) {
        ok = ok && part.ok;
        for (auto it = part.counts.sensors.constBegin(); it != part.counts.sensors.constEnd(); ++it)
            counts->sensors.insert(it.key(), it.value());
        counts->rows += part.counts.rows;
        if (part.counts.firstKey >= 0)
            counts->firstKey = counts->firstKey < 0 ? part.counts.firstKey : qMin(counts->firstKey, part.counts.firstKey);
        counts->lastKey = qMax(counts->lastKey, part.counts.lastKey);
    }
    return ok;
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
                                 const QString &to, QVector<ThbNode> *nodes, const JobControl &control,
                                 ChartReadPlan plan, ChartReadPlan *used)
{
    if (nodes)
        nodes->clear();
    if (used)
        *used = ChartReadPlan::ByIndex;

    const QString ids = idList(sensorIds);
    qCDebug(lcTestCond) << "LISTSENS" << ids;
    qint64 lower = 0, upper = 0;
    // No sensor, or a period that does not read, takes no rows.
    if (ids.isEmpty() || !loadBounds(from, to, &lower, &upper))
        return ChartPass({}, {}, nullptr, 0, 0).take(nullptr);
    QHash<int, SensorInfo> sensors;
    QString why;
    if (!readSensors(db, sensorIds, &sensors, &why))
        return failedLoad(why);

    QVector<int> distinct = sensorIds;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const QByteArray lowerText = StoredPeriod::lowerBound(lower).toUtf8();
    const QByteArray upperText = StoredPeriod::upperBound(upper + 1).toUtf8();
    const qint64 newestKey = newestStoredKey(db, &why);
    if (newestKey < 0)
        return failedLoad(rowsNotRead(why));
    LoadProgress progress(control);
    progress.at(0); // the job has begun: a watchdog hears it before the first row

    // Counted first, a long series is thinned while it is read instead of held whole.
    RowCounts counts;
    progress.phase(0, countPercent);
    const bool counted = countRows(db, distinct, lower, upper, newestKey, progress, &counts);
    progress.phase(countPercent, 100);
    if (control.stopped())
        return ChartPass({}, {}, nullptr, 0, 0).take(nullptr);

    std::unique_ptr<ChartPass> pass;
    PassEnd end = PassEnd::Failed;
    bool useCounts = counted;
    // Where the chosen sensors' rows are most of the rows between their first
    // and last key, one pass in the table's order reads them at the disk's pace.
    const bool byKeyPays = counts.rows * 2 >= counts.lastKey - counts.firstKey + 1;
    if (counted && counts.rows > 0 && plan != ChartReadPlan::ByIndex && (byKeyPays || plan == ChartReadPlan::ByKey)) {
        KeyRangeReader r(db, chartPassColumns(), counts.firstKey, counts.lastKey);
        pass.reset(new ChartPass(distinct, sensors, &counts, lower, upper));
        pass->collectLimits = distinct.size() == 1;
        end = r.prepared() ? pass->readByKey(r, counts.firstKey, counts.lastKey, lowerText, upperText, progress)
                           : PassEnd::Failed;
        if (end == PassEnd::Failed)
            why = r.errorText();
        // Miscounted here also when rows lie outside the key range (stored out of time order).
        if (used && end == PassEnd::Done)
            *used = ChartReadPlan::ByKey;
    }
    // The index order is the time order only where a sensor's texts share one form.
    const SensorRowReader::Order orders[] = {SensorRowReader::Order::Text, SensorRowReader::Order::MixedForms};
    for (int o = 0; o < 2 && end != PassEnd::Done && end != PassEnd::Stopped;) {
        SensorRowReader r(db, chartPassColumns(), distinct, lowerText, upperText, newestKey, orders[o]);
        pass.reset(new ChartPass(distinct, sensors, useCounts ? &counts : nullptr, lower, upper));
        pass->collectLimits = distinct.size() == 1;
        end = r.prepared() ? pass->readByIndex(r, progress) : PassEnd::Failed;
        if (end == PassEnd::Failed)
            why = r.errorText();
        if (end == PassEnd::Miscounted && useCounts) {
            useCounts = false; // read again, holding every point
            continue;
        }
        if (end != PassEnd::OutOfOrder)
            break;
        ++o;
    }
    // A row query that fails, even half-way, leaves nothing loaded.
    if (end == PassEnd::Failed)
        return failedLoad(rowsNotRead(why));
    if (end != PassEnd::Done)
        return ChartPass({}, {}, nullptr, 0, 0).take(nullptr);
    control.report(100);
    ChartData data = pass->take(nodes);
    why.clear(); // a pass that gave way to another may have failed
    finishLimits(db, data.seriesT, pass->limitsT, "TCON_TEMP_LOW", "TCON_TEMP_HIGH", data.periodStart, lower, upper,
                 data.limitsT, &why);
    finishLimits(db, data.seriesH, pass->limitsH, "TCON_HUM_LOW", "TCON_HUM_HIGH", data.periodStart, lower, upper,
                 data.limitsH, &why);
    finishLimits(db, data.seriesP, pass->limitsP, "TCON_PRES_LOW", "TCON_PRES_HIGH", data.periodStart, lower, upper,
                 data.limitsP, &why);
    if (!why.isEmpty()) {
        if (nodes)
            nodes->clear();
        return failedLoad(rowsNotRead(why));
    }
    return data;
}

TestCondLimits testCond_LoadLimitHistory(QSqlDatabase db, const QString &lowColumn, const QString &highColumn,
                                         const TestCondSeries &series, qint64 from, qint64 to, QString *error)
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
    if ((!q.prepared() || q.failed()) && error)
        *error = StoreError::of(q.errorText());
    return limits;
}

void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to,
                            const JobControl &control)
{
    QVector<ThbNode> nodes;
    ChartData data = testCond_ReadChartData(db, sensorIds, from, to, &nodes, control);
    if (control.stopped())
        return;
    // The charts and excursions shown stay those of the last good read.
    if (!data.failure.isEmpty()) {
        control.fail(data.failure);
        return;
    }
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
