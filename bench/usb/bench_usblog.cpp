// Download of a sensor log through the simulated device, each report taking a
// 1 ms frame of the bus. Reported: the job's time against the floor (reports
// × 1 ms) and against bare hidapi exchanges on one open handle measured in the
// same run, the host CPU time per exchange and the device opens per job.
//
//   bench_usblog [google benchmark flags]; USB_BENCH_RECORDS sets the log size
#include "bench/plainreporter.h"
#include "devices/usbmanager.h"
#include "models/timeutil.h"
#include "tests/support/hidsim/hidsim.h"

#include <benchmark/benchmark.h>
#include <hidapi.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using namespace std::chrono_literals;

constexpr quint32 t0 = 1767225600; // 01.01.2026 00:00 UTC
constexpr auto frame = 1000us;
double bareSeconds = 0, bareCpuPerExchange = 0;
double jobSeconds = 0, jobCpuPerExchange = 0;

double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A sensor whose ring holds `records` measurements, five minutes apart.
void attachSensor(int records)
{
    HidSim::reset();
    HidSim::Device d = HidSim::makeSensor("ZRX2");
    d.ring.assign(size_t(records), HidSim::LogSlot());
    std::vector<HidSim::LogSlot> measurements(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        measurements[size_t(i)] = {t0 + quint32(i) * 300, {int8_t(i % 40), int8_t(i % 100)}, {50, 0}, {99, 0}, 150};
    HidSim::writeRing(d, measurements);
    HidSim::attach(d);
    HidSim::setFrame(frame);
}

void setCounters(benchmark::State &state, double wall, double cpu, long long reports, size_t exchanges, int opens)
{
    const double floor = double(reports) * std::chrono::duration<double>(frame).count();
    state.counters["reports"] = double(reports);
    state.counters["exchanges"] = double(exchanges);
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor"] = wall / floor;
    state.counters["cpu_us_per_exchange"] = cpu / double(exchanges) * 1e6;
    state.counters["opens_per_job"] = opens;
}

void logDownload(benchmark::State &state)
{
    const int records = int(state.range(0));
    for (auto _ : state) {
        attachSensor(records);
        UsbManager manager;
        int successes = 0;
        QObject::connect(&manager, &UsbManager::success, [&] { ++successes; });
        const QString from = TimeUtil::fromUnix(t0, TimeUtil::periodFormat);
        const QString to = TimeUtil::fromUnix(t0 + quint32(records) * 300, TimeUtil::periodFormat);

        const double cpu0 = cpuSeconds();
        const double wall0 = wallSeconds();
        manager.readLog(from, to);
        manager.wait();
        const double wall = wallSeconds() - wall0;
        const double cpu = cpuSeconds() - cpu0;
        state.SetIterationTime(wall);
        jobSeconds = wall;
        jobCpuPerExchange = cpu / double(HidSim::requests().size());
        if (successes != 1)
            state.SkipWithError("the log job did not succeed");
        setCounters(state, wall, cpu, HidSim::reportCount(), HidSim::requests().size(), HidSim::openCount());
    }
}

// The same number of exchanges as bare hidapi calls on one handle: what the
// bus allows a program that does nothing else.
void bareExchanges(benchmark::State &state)
{
    const int records = int(state.range(0));
    const int exchanges = (records + 4) / 5 + 7; // blocks, the configuration read, size and period
    for (auto _ : state) {
        attachSensor(records);
        unsigned char report[63] = {0, 0x0D};
        unsigned char reply[64];
        const double cpu0 = cpuSeconds();
        const double wall0 = wallSeconds();
        hid_device *dev = hid_open(0x0483, 0x5750, nullptr);
        for (int i = 0; i < exchanges; ++i) {
            hid_write(dev, report, sizeof report);
            while (hid_read_timeout(dev, reply, 63, 50) == 0) {
            }
        }
        hid_close(dev);
        const double wall = wallSeconds() - wall0;
        const double cpu = cpuSeconds() - cpu0;
        state.SetIterationTime(wall);
        bareSeconds = wall;
        bareCpuPerExchange = cpu / double(exchanges);
        setCounters(state, wall, cpu, HidSim::reportCount(), size_t(exchanges), 1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The link's fixed debug lines would interleave with the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QCoreApplication app(argc, argv);
    const char *env = std::getenv("USB_BENCH_RECORDS");
    const int records = env ? std::atoi(env) : 100000;
    benchmark::RegisterBenchmark("bare_exchanges", bareExchanges)
        ->Arg(records)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("log_download", logDownload)
        ->Arg(records)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (bareSeconds > 0 && jobSeconds > 0) {
        std::printf("log download / bare hidapi exchanges, wall time: %.2f / %.2f s, ratio %.3f\n", jobSeconds,
                    bareSeconds, jobSeconds / bareSeconds);
        std::printf("log download / bare hidapi exchanges, host CPU per exchange: %.1f / %.1f us, ratio %.2f"
                    " (goal <= 1.2)\n", jobCpuPerExchange * 1e6, bareCpuPerExchange * 1e6,
                    jobCpuPerExchange / bareCpuPerExchange);
    }
    benchmark::Shutdown();
    return 0;
}
