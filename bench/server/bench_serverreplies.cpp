// Reading a measurement reply of 100,000 points into the series model, as a
// ratio to QJsonDocument::fromJson alone on the same bytes.
#include "bench/plainreporter.h"
#include "server/sensorreplies.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Four sensors of 25,000 points each make the 100,000 points.
constexpr int sensors = 4;
constexpr int pointsPerSensor = 25000;

QByteArray number(double v)
{
    return QByteArray::number(v, 'f', 1);
}

// One point a minute per sensor, every fiftieth reading missing ("null").
const QByteArray &reply()
{
    // Built once, on the first call. main calls reply() before running the benchmarks, so building
    // the reply is never timed.
    static const QByteArray bytes = [] {
        QByteArray out = "[";
        const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
        for (int s = 0; s < sensors; ++s) {
            out += s ? ",\n" : "\n";
            out += "{\"mac\": \"S" + QByteArray::number(s) + "\", \"name\": \"Sensor " + QByteArray::number(s)
                   + "\", \"type\": 2, \"meas\": [";
            for (int i = 0; i < pointsPerSensor; ++i) {
                const QByteArray time = start.addSecs(qint64(i) * 60).toString("yyyy-MM-dd hh:mm:ss").toLatin1();
                // At i = 0, 50, 100 and so on, humidity is the quoted string "null", not a JSON
                // null.
                const QByteArray hum = (i % 50 == 0) ? QByteArray("\"null\"") : number(40 + (i % 200) / 10.0);
                out += i ? "," : "";
                out += "{\"Meas_time\": \"" + time + "\", \"Meas_temp\": " + number(4 + (i % 80) / 10.0)
                       + ", \"Meas_temp_low\": 2.0, \"Meas_temp_high\": 8.0, \"Meas_Hum\": " + hum
                       + ", \"Meas_Hum_low\": 10.0, \"Meas_Hum_high\": 90.0, \"Meas_Pres\": " + number(990 + i % 30)
                       + ", \"Meas_Pres_low\": 950.0, \"Meas_Pres_high\": 1050.0}";
            }
            out += "]}";
        }
        out += "\n]";
        return out;
    }();
    return bytes;
}

void fromJsonAlone(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(doc);
    }
    // Reports throughput as the reply's size times the number of iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * reply().size());
}

void parserAlone(benchmark::State &state)
{
    // Parsed once, outside the loop, so only parseSensMeas is timed.
    const QJsonDocument doc = QJsonDocument::fromJson(reply());
    QVector<SensorRecord> series;
    for (auto _ : state) {
        parseSensMeas(doc, series, 10800);
        state.PauseTiming();
        // The check and the clearing run with timing paused. Clearing makes every iteration start
        // from an empty series.
        if (series.size() != sensors || series.first().history.size() != pointsPerSensor)
            state.SkipWithError("wrong number of points");
        series.clear();
        state.ResumeTiming();
    }
}

void replyIntoModel(benchmark::State &state)
{
    QVector<SensorRecord> series;
    for (auto _ : state) {
        // The JSON parse and the model fill are timed together.
        parseSensMeas(QJsonDocument::fromJson(reply()), series, 10800);
        state.PauseTiming();
        series.clear();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(fromJsonAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(parserAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(replyIntoModel)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("reply: %d points, %d bytes\n", sensors * pointsPerSensor, int(reply().size()));
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.time("fromJsonAlone");
    // No ratios are printed when fromJsonAlone did not run, because its time is then 0.
    if (base > 0) {
        std::printf("measurement reply: parser alone / fromJson: %.2f\n", reporter.time("parserAlone") / base);
        std::printf("measurement reply: fromJson + parser / fromJson alone: %.0f / %.0f ms, ratio %.2f (goal <= 2)\n",
                    reporter.time("replyIntoModel"), base, reporter.time("replyIntoModel") / base);
    }
    return 0;
}
