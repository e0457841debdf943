// Stored chart data: the load against a bare sqlite3_step loop over the same
// statement and columns, both in this run, for one sensor (its limit histories drawn too) and
// for five; thinning; replot and paint of one long series.
//
//   bench_reports [google benchmark flags]
#include "bench/barestep.h"
#include "bench/generatedstore.h"
#include "bench/plainreporter.h"
#include "bench/reports/storegen.h"
#include "reports/customplotitem.h"
#include "reports/testcond.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdio>
#include <string>

namespace {

// Set by openStore for each benchmark and cleared at the end of main.
QSqlDatabase store;
// One sensor (a model with all three quantities, so three limit histories), or all five.
const QVector<int> sensorSets[] = {{1}, {1, 2, 3, 4, 5}};
// Indexed by the benchmark's second argument, like sensorSets.
const char *const sensorSetNames[] = {"one sensor", "five sensors"};
const QString yearStart = QStringLiteral("01.01.2025 00:00");

// A named end of period; every period starts at yearStart.
struct Period {
    const char *name;
    QString to;
};
const Period periods[] = {{"month", QStringLiteral("31.01.2025 23:59")}, {"year", QStringLiteral("31.12.2025 23:59")}};

// Set in main before any benchmark runs.
GeneratedStore *generated = nullptr;

// When opening or filling the store fails, this returns false and the benchmark returns without a
// timed loop.
bool openStore(benchmark::State &state)
{
    if (!generated->open(state, StoreGen::fill))
        return false;
    store = generated->db;
    return true;
}

// Example: arguments (1, 0) give "one sensor, year".
std::string caseName(benchmark::State &state)
{
    return std::string(sensorSetNames[state.range(1)]) + ", " + periods[state.range(0)].name;
}

void BM_Load(benchmark::State &state)
{
    if (!openStore(state))
        return;
    const Period &p = periods[state.range(0)];
    const QVector<int> &sensors = sensorSets[state.range(1)];
    state.SetLabel(caseName(state));
    for (auto _ : state)
        testCond_LoadChartData(store, sensors, yearStart, p.to);
    // Read after the loop, from what the last load left, with 0 when it produced no series.
    state.counters["points T"] = testCond_SeriesT().isEmpty() ? 0 : testCond_SeriesT().first().times.size();
    state.counters["limit points T"] = testCond_LimitsT().times.size();
}

// The load's own statement stepped through SQLite alone.
void BM_BareStep(benchmark::State &state)
{
    if (!openStore(state))
        return;
    const QString path = store.databaseName();
    const QVector<int> &sensors = sensorSets[state.range(1)];
    const QString &to = periods[state.range(0)].to;
    state.SetLabel(caseName(state));
    qint64 rows = 0;
    for (auto _ : state)
        rows = bareStepLoop(path, sensors, yearStart, to);
    // A negative count from the bare loop means the store could not be read, so the benchmark is
    // skipped with an error.
    if (rows < 0)
        state.SkipWithError("the bare loop could not read the store");
    state.counters["rows"] = double(rows);
}

QVector<double> yearOfMinutes()
{
    // One Unix timestamp per minute for a year, starting from the same instant as the store.
    QVector<double> v(StoreGen::minutesPerYear);
    for (int i = 0; i < v.size(); ++i)
        v[i] = 1735689600.0 + i * 60.0;
    return v;
}

void BM_Thin(benchmark::State &state)
{
    const QVector<double> times = yearOfMinutes();
    QVector<double> values(times.size(), 5.0);
    for (auto _ : state) {
        // Copying sits outside the timing. detach() forces a deep copy of each implicitly shared
        // vector, so every iteration thins fresh buffers rather than the shared ones.
        state.PauseTiming();
        QVector<double> t = times, v = values;
        t.detach();
        v.detach();
        state.ResumeTiming();
        testCond_ThinSeries(t, v);
        benchmark::DoNotOptimize(t.data());
    }
}

// One series of a year of minutes, not thinned, in a 1200 x 400 item.
struct LongSeriesItem {
    CustomPlotItem item;
    LongSeriesItem()
    {
        ChartData data;
        data.seriesT = {TestCondSeries{1, QStringLiteral("Sensor 1"), 2, yearOfMinutes(), {}}};
        QVector<double> &values = data.seriesT[0].values;
        values.resize(StoreGen::minutesPerYear);
        for (int i = 0; i < values.size(); ++i)
            values[i] = 2.5 + 6.0 * std::abs((i % 1440) - 720) / 720.0;
        data.rangeT = {2.5, 8.5};
        data.periodStart = 1735689600;
        data.periodEnd = 1735689600 + (StoreGen::minutesPerYear - 1) * 60;
        testCond_Publish(data);
        item.setSize(QSizeF(1200, 400));
        item.setProperty("backgroundColor", "#ffffff");
        item.setProperty("axisColor", "#a0a0a0");
        item.setProperty("textColor", "#202020");
        item.initCustomPlot(QStringLiteral("TEMP"));
        item.updateCustomPlot(QStringLiteral("TEMP"));
    }
};

// A new image on each call, so its allocation counts in the time measured.
void paintInto(CustomPlotItem &item)
{
    QImage image(1200, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    item.paint(&painter);
}

void BM_ReplotAndPaint(benchmark::State &state)
{
    LongSeriesItem s;
    for (auto _ : state) {
        // Replots the graph that has already been built; BM_DrawReplotAndPaint instead rebuilds it
        // through updateCustomPlot on each iteration.
        s.item.customPlot()->replot();
        paintInto(s.item);
    }
}

void BM_DrawReplotAndPaint(benchmark::State &state)
{
    LongSeriesItem s;
    for (auto _ : state) {
        s.item.updateCustomPlot(QStringLiteral("TEMP"));
        paintInto(s.item);
    }
}

// Arguments: period (month, year), sensors (one, five). Each load right after its baseline.
BENCHMARK(BM_BareStep)->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Load)->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareStep)->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Load)->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BareStep)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Load)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BareStep)->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Thin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawReplotAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // An existing platform setting is kept; otherwise it falls back to offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Turns off that category's debug output for the benchmark run.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.testcond.debug=false"));
    benchmark::Initialize(&argc, argv);

    GeneratedStore generatedStore;
    generated = &generatedStore;
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int sensors : {0, 1}) {
        for (int period : {0, 1}) {
            // The key is "/period/sensors", such as "BM_Load/1/0", which matches the reporter's
            // "name/args" keys. A ratio is printed only when both benchmarks of a case ran,
            // because the time of one that did not run is 0.
            const std::string suffix = "/" + std::to_string(period) + "/" + std::to_string(sensors);
            const double load = reporter.time("BM_Load" + suffix), bare = reporter.time("BM_BareStep" + suffix);
            if (load > 0 && bare > 0)
                std::printf("chart data load / bare sqlite3_step loop, %s, %s: %.0f / %.0f ms, ratio %.2f (goal <= 1.5)\n",
                            sensorSetNames[sensors], periods[period].name, load, bare, load / bare);
        }
    }
    store = QSqlDatabase();
    return 0;
}
