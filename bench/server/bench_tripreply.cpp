// Reading a trip reply (a 100,000-point track with 1,000 station and cut-off
// markers) into the trip model and thinning it for the map, as a ratio to
// QJsonDocument::fromJson alone on the same bytes.
#include "bench/plainreporter.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "server/tripmapreplies.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// Four sensors of 25,000 points make the 100,000-point track. 800 station markers and 200 cut-off
// markers make the 1,000 markers. The track size check after the timed loop is built from these
// four constants.
constexpr int sensors = 4;
constexpr int pointsPerSensor = 25000;
constexpr int stationMarkers = 800;
constexpr int cutOffMarkers = 200;

// Fixed-point text with `decimals` digits after the point. For example, number(4.3) gives "4.3"
// and number(53.00001, 6) gives "53.000010".
QByteArray number(double v, int decimals = 1)
{
    return QByteArray::number(v, 'f', decimals);
}

// The time `seconds` after start, in the reply's date form. For example, 75 s after midnight ends
// in "00:01:15".
QByteArray time(const QDateTime &start, qint64 seconds)
{
    return start.addSecs(seconds).toString("yyyy-MM-dd hh:mm:ss").toLatin1();
}

// Four sensors measuring every 15 s, each at its own second, so that every
// point is a track point; every hundredth temperature out of its limits.
const QByteArray &reply()
{
    // Built once, on the first call, and kept for the whole process. main calls reply() for its
    // printout before any benchmark runs, so building these bytes never falls inside a timed loop.
    static const QByteArray bytes = [] {
        const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
        QByteArray out = "{\"sensors\": {";
        for (int s = 0; s < sensors; ++s) {
            out += s ? ",\n" : "\n";
            out += "\"" + QByteArray::number(s) + "\": {\"name\": \"Box " + QByteArray::number(s) + "\", \"mac\": \"S"
                   + QByteArray::number(s) + "\", \"type\": 2, \"meas\": {";
            for (int i = 0; i < pointsPerSensor; ++i) {
                // Sensor s takes point i at i × 60 + s × 15 seconds. Sensor 1's point 2 lands at
                // 135 s, so no two sensors ever share a second.
                const qint64 at = qint64(i) * 60 + s * 15;
                // i = 0, 100, 200 and so on give 9.5, which is above temp_high 8.0. The other
                // points run from 4.0 to 7.9 in steps of 0.1; for example, i = 37 gives 4 + 37 /
                // 10 = 7.7.
                const double temp = (i % 100 == 0) ? 9.5 : 4 + (i % 40) / 10.0;
                // A comma goes before every point but the first, so the "meas" object stays valid
                // JSON.
                out += i ? "," : "";
                out += "\"" + QByteArray::number(i) + "\": {\"date\": \"" + time(start, at) + "\", \"temp\": "
                       + number(temp) + ", \"temp_low\": 2.0, \"temp_high\": 8.0, \"hum\": " + number(40 + i % 20)
                       + ", \"hum_low\": 10.0, \"hum_high\": 90.0, \"pres\": " + number(99 + (i % 3))
                       + ", \"pres_low\": 90.0, \"pres_high\": 110.0, \"lat\": \"" + number(53.0 + i * 1e-5, 6)
                       + "\", \"long\": \"" + number(27.0 + s * 0.01 + i * 1e-5, 6) + "\"}";
            }
            out += "}}";
        }
        out += "},\n\"bsCoords\": [";
        for (int i = 0; i < stationMarkers; ++i)
            out += QByteArray(i ? "," : "") + "{\"date\": \"" + time(start, qint64(i) * 1800 + 7) + "\", \"lat\": \""
                   + number(53.5 + i * 1e-4, 6) + "\", \"long\": \"" + number(27.5, 6) + "\"}";
        out += "],\n\"otsechki\": [";
        for (int i = 0; i < cutOffMarkers; ++i)
            out += QByteArray(i ? "," : "") + "{\"date\": \"" + time(start, qint64(i) * 7200 + 11) + "\", \"lat\": \""
                   + number(53.6, 6) + "\", \"long\": \"" + number(27.6 + i * 1e-4, 6) + "\", \"client\": \"Shop "
                   + QByteArray::number(i) + "\"}";
        // Unlike the generated points, the trip start is written as a fixed literal.
        out += "],\n\"tripStart\": {\"date\": \"2024-03-01 00:00:01\", \"lat\": \"53.0\", \"long\": \"27.0\"},\n";
        // The end lies at 25,000 × 60 = 1,500,000 s. That is past the last point, which sensor 3
        // takes at 24,999 × 60 + 45 = 1,499,985 s.
        out += "\"tripEnd\": {\"date\": \"" + time(start, qint64(pointsPerSensor) * 60) + "\", \"lat\": \"0\", "
               "\"long\": \"0\"}}";
        return out;
    }();
    return bytes;
}

const QList<QString> &allSensors()
{
    // These are the MACs reply() gives its sensors ("S" plus the index), so showTripMarker is
    // asked for all four.
    static const QList<QString> macs{"S0", "S1", "S2", "S3"};
    return macs;
}

void fromJsonAlone(benchmark::State &state)
{
    // Each iteration parses the whole reply afresh. DoNotOptimize keeps the finished document from
    // being dropped as unused.
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(doc);
    }
    // Throughput is the reply's byte size times the number of iterations run.
    state.SetBytesProcessed(int64_t(state.iterations()) * reply().size());
}

// fromJson, the parser into the models, then the track outline and the markers for the map.
void replyIntoTripMap(benchmark::State &state)
{
    Trip *trip = Trip::instance();
    int drawn = 0;
    int shown = 0;
    // The handler keeps the size of the latitude list in the last line sent; it is reported below
    // as the "drawn" counter.
    QObject::connect(trip, &Trip::showTripLineComplete,
                     [&](QString, QString, QString, QString, QVector<QString> vLat, QVector<QString>) {
                         drawn = vLat.size();
                     });
    // The handler keeps the size of the second list in the last marker emission; it is reported as
    // the "shown" counter.
    QObject::connect(trip, &Trip::showTripMarkerComplete,
                     [&](QList<QString>, QList<QString> vData, QList<QString>, QList<QString>, QList<QString>,
                         QList<int>) { shown = vData.size(); });
    for (auto _ : state) {
        // Each iteration parses the reply into the shared Trip's mapTrack and vTripMarker, then
        // asks for the track line and the markers, as a reply arriving would.
        parseMeasFromTrip(QJsonDocument::fromJson(reply()), trip->mapTrack, trip->vTripMarker,
                          Sensor::instance()->vSensBs, 10800);
        trip->showTripLine();
        trip->showTripMarker(allSensors(), true, true, true, true);
    }
    // The expected size is 100,000 + 800 + 200 + 2 = 101,002. Only the state after the final
    // iteration is checked, and any other size marks the benchmark as failed.
    if (trip->mapTrack.size() != sensors * pointsPerSensor + stationMarkers + cutOffMarkers + 2)
        state.SkipWithError("wrong number of track points");
    state.counters["track"] = trip->mapTrack.size();
    state.counters["markers"] = trip->vTripMarker.size();
    state.counters["drawn"] = drawn;
    state.counters["shown"] = shown;
}


} // namespace

// The sensors of a trip are read on several cores: processor time counts every thread of the process.
BENCHMARK(fromJsonAlone)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime()->UseRealTime();
// Its settings match fromJsonAlone's, so the two sides of the printed ratios are measured alike.
BENCHMARK(replyIntoTripMap)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Repetitions of the two alternate in random order, so that a change of
    // the machine's load during the run weighs on both sides of the ratio.
    std::vector<char *> args(argv, argv + argc);
    // This is a writable array because benchmark::Initialize takes char *, not const char *.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // The flag goes right after the program name, which Initialize treats as argv[0].
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    std::printf("trip reply: %d points, %d station and cut-off markers, %d bytes\n", sensors * pointsPerSensor,
                stationMarkers + cutOffMarkers, int(reply().size()));
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // When the baseline's time is not positive, no ratio is printed, so there is no division by
    // zero.
    const double base = reporter.time("fromJsonAlone");
    const double whole = reporter.time("replyIntoTripMap");
    if (base > 0)
        std::printf("trip reply: fromJson + parser + map / fromJson alone: %.0f / %.0f ms, ratio %.2f (goal <= 2; "
                    "medians of the time waited)\n",
                    whole, base, whole / base);
    // The same ratio, taken from processor time. Under MeasureProcessCPUTime, this adds up every
    // thread of the process.
    const double baseCpu = reporter.cpuTime("fromJsonAlone");
    const double wholeCpu = reporter.cpuTime("replyIntoTripMap");
    if (baseCpu > 0)
        std::printf("trip reply: processor time of all threads: %.0f / %.0f ms, ratio %.2f\n", wholeCpu, baseCpu,
                    wholeCpu / baseCpu);
    return 0;
}
