// The store side's sensor list: reloading the list model for 10,000 sensors in
// a file holding 10 million measurements, against a bare query of the same
// rows in this run; painting the dial gauge at 300 x 300.
//
//   bench_store [google benchmark flags]
//   BENCH_STORE_MEASUREMENTS=n sets the number of stored measurements (default 10,000,000).
#include "app/dbschema.h"
#include "bench/generatedstore.h"
#include "bench/plainreporter.h"
#include "devices/listmodel.h"
#include "reports/dialitem.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The measurements are shared evenly among these sensors. The default 10,000,000 gives 1,000 each.
constexpr int sensorCount = 10000;
// The connection every function here works on. openStore and the generation callback set it, and
// main resets it before returning.
QSqlDatabase store;

// Runs one statement on store. On failure it writes the driver's error text into *error, so the
// caller must pass a non-null pointer.
bool run(const QString &sql, QString *error)
{
    QSqlQuery q(store);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

// Sensors of every model with a day-and-night temperature swing; each sensor's
// last reading is copied from its newest measurement, as the collector does.
bool generate(QString *error)
{
    // A value that is not a number reads as 0, and the clamp below then gives one measurement per
    // sensor.
    const qint64 measurements = qEnvironmentVariableIsSet("BENCH_STORE_MEASUREMENTS")
        ? qEnvironmentVariable("BENCH_STORE_MEASUREMENTS").toLongLong()
        : 10000000;
    // This is integer division. For example, 25,000 measurements give 2 per sensor, and anything
    // under 10,000 still gives 1.
    const qint64 perSensor = qMax<qint64>(1, measurements / sensorCount);
    if (!store.transaction())
        return false;
    for (const QString &sql : DbSchema::storeTableStatements())
        if (!run(sql, error))
            return false;
    // Sensors 1 to 10,000 come from a recursive CTE. Because 7919 shares no factor with 10,000,
    // the names are distinct; for example, i = 2 gives 'Sensor 5838'. The placeholder "(2, 4, 6,
    // 8, 12, 14)[0]" is replaced by a CASE on i % 6, so the types run 4, 6, 8, 12, 14, 2 from i =
    // 1. For the measurements, arg fills only %1, and strftime's %Y, %m and the like pass through
    // untouched. The rows are 600 s apart, stored sensor by sensor. The temperature follows a
    // 144-step triangle: 8.5 at m.i % 144 = 0 and 2.5 at 72. The UPDATE then copies each sensor's
    // newest row into its last-reading columns.
    const bool ok =
        run(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1)"
                           " INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID, SENS_TYPE,"
                           " SENS_MEAS_INTERVAL, SENS_TX_INTERVAL, SENS_TEMP_LOW, SENS_TEMP_HIGH, SENS_HUM_LOW,"
                           " SENS_HUM_HIGH, SENS_PRES_LOW, SENS_PRES_HIGH, SENS_APPLAY_SETTINGS, SENS_BATT_LEVEL,"
                           " SENS_LEVEL)"
                           " SELECT i, 'Sensor ' || ((i * 7919) % %1), printf('%08X', i * 2654435761 % 4294967296),"
                           " (2, 4, 6, 8, 12, 14)[0], 1, 10, 2, 8, 30, 60, 90, 110, i % 2, 3.0 + (i % 15) / 10.0, -60 - i % 30"
                           " FROM s")
                .arg(sensorCount)
                .replace(QStringLiteral("(2, 4, 6, 8, 12, 14)[0]"),
                         QStringLiteral("CASE i % 6 WHEN 0 THEN 2 WHEN 1 THEN 4 WHEN 2 THEN 6 WHEN 3 THEN 8"
                                        " WHEN 4 THEN 12 ELSE 14 END")),
            error)
        && run(QStringLiteral(
                   "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
                   " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
                   " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
                   " SELECT s.ID_SENS, strftime('%Y-%m-%dT%H:%M:%S.000', 1735689600 + m.i * 600, 'unixepoch', 'localtime'),"
                   " 2.5 + 6.0 * abs((m.i % 144) - 72) / 72.0, 2.0, 8.0, 40.0 + (m.i % 25), 30.0, 60.0,"
                   " 100.0 + (m.i % 50) / 10.0, 90.0, 110.0"
                   " FROM S_CONDITIONAL_SENSORS s CROSS JOIN m ORDER BY s.ID_SENS, m.i")
                   .arg(perSensor - 1),
               error)
        && run(QStringLiteral(
                   "UPDATE S_CONDITIONAL_SENSORS SET (SENS_COND_TIME_LAST, SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST) ="
                   " (SELECT TCON_TIME, TCON_TEMP, TCON_HUM, TCON_PRES FROM I_TEST_CONDITIONS t"
                   "  WHERE t.ID_SENS = S_CONDITIONAL_SENSORS.ID_SENS ORDER BY TCON_TIME DESC LIMIT 1)"),
               error);
    // A failed statement rolls the transaction back, so the sensors, measurements and last
    // readings are kept together or not at all.
    if (!ok) {
        store.rollback();
        return false;
    }
    // The caller's success is the commit's own result.
    return store.commit();
}

// main points this at a GeneratedStore that lives until main returns.
GeneratedStore *generated = nullptr;

// generate() runs on the global store, so the callback sets store before calling it. After a
// successful open, store is taken from generated->db.
bool openStore(benchmark::State &state)
{
    if (!generated->open(state, [](QSqlDatabase db, QString *error) {
            store = db;
            return generate(error);
        }))
        return false;
    store = generated->db;
    return true;
}

// The list's statement with every column of every row read once.
void BM_BareQuery(benchmark::State &state)
{
    if (!openStore(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(store);
        // The rows are read once, in order, so the query never needs to move back.
        q.setForwardOnly(true);
        q.exec(QStringLiteral(
            "SELECT ID_SENS, SENS_COND_TIME_LAST, SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST, SENS_UID, SENS_TYPE,"
            " SENS_NAME, SENS_BATT_LEVEL, SENS_TEMP_HIGH, SENS_TEMP_LOW, SENS_HUM_HIGH, SENS_HUM_LOW, SENS_PRES_HIGH,"
            " SENS_PRES_LOW, SENS_APPLAY_SETTINGS, SENS_MEAS_INTERVAL, SENS_TX_INTERVAL, SENS_LEVEL"
            " FROM S_CONDITIONAL_SENSORS ORDER BY SENS_NAME ASC"));
        // 19 is the column count of the SELECT above. The "rows" counter reports the last
        // iteration's count.
        rows = drainRows(q, 19);
    }
    state.counters["rows"] = rows;
}

void BM_Reload(benchmark::State &state)
{
    if (!openStore(state))
        return;
    // The same rows as BM_BareQuery, but loaded into the list model. main prints the ratio of the
    // two.
    for (auto _ : state)
        ListModel::instance()->updateModel(store, 0);
    state.counters["rows"] = ListModel::instance()->vSensId().size();
}

// The measuring views' scale: 300 degrees, alarm arcs at both ends.
void BM_PaintGauge(benchmark::State &state)
{
    // The dial runs 300 degrees from a start of 30 degrees over −40 to 60, with alarm arcs below 2
    // and above 8.
    DialItem dial;
    dial.setSize(QSizeF(300, 300));
    dial.setStartAngle(30);
    dial.setSpanAngle(300);
    dial.setMinValue(-40);
    dial.setMaxValue(60);
    dial.setMinLimFlag(true);
    dial.setMaxLimFlag(true);
    dial.setMinAlarm(2);
    dial.setMaxAlarm(8);
    dial.setAlarmColor(Qt::red);
    dial.setWarnColor(Qt::yellow);
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each paint starts on the same cleared image. The painter ends when it goes out of scope
        // at the end of each iteration, before the next fill.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        dial.paint(&painter);
    }
}

// Two seconds of minimum time gives the millisecond-scale queries several iterations.
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PaintGauge)->Unit(benchmark::kMillisecond);


// Debug and info messages are dropped so they do not mix with the report. Warnings and worse still
// go to stderr.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen unless the caller set one, so the painting and the model
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);

    // generatedStore lives until main returns, and openStore reaches it through `generated`.
    GeneratedStore generatedStore;
    generated = &generatedStore;
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio is printed only when both times are positive.
    const double reload = reporter.time("BM_Reload"), bare = reporter.time("BM_BareQuery");
    if (reload > 0 && bare > 0)
        std::printf("sensor list reload / bare query: %.0f / %.0f ms, ratio %.2f (goal <= 1.5)\n", reload, bare,
                    reload / bare);
    const double paint = reporter.time("BM_PaintGauge");
    if (paint > 0)
        std::printf("gauge paint 300x300: %.3f ms (goal < 2)\n", paint);
    // The global handle is released while generatedStore and the application still exist, not at
    // static destruction after main returns.
    store = QSqlDatabase();
    return 0;
}
