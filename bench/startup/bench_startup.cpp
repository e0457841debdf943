// Time from process start to the first frame of the USB edition's window, as a
// ratio to a separately built Qt-only program showing a Material
// ApplicationWindow with one line of text, measured alternately in the same run.
//
//   bench_startup [runs]            drives the measurement
//   bench_startup child SPAWN_NS    one start of the program, prints its times to the first frame
#include "app/startup.h"
#include "bench/startup/startbench.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

struct Times {
    double wall = -1; // ms from spawn to the first frame
    double cpu = -1;  // the process's CPU ms until then
};

int child(int argc, char **argv, qint64 spawnNs)
{
    StartupHooks hooks;
    hooks.loaded = [spawnNs](QQmlApplicationEngine &engine) {
        if (engine.rootObjects().isEmpty() || !StartBench::quitOnFirstFrame(engine.rootObjects().first(), spawnNs)) {
            std::fprintf(stderr, "no window\n");
            QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
        }
    };
    return runCorvane(argc, argv, hooks);
}

// Starts one program, which prints its times to the first frame; -1 when it fails.
Times runChild(const QString &program, QStringList args)
{
    QProcess p;
    const qint64 spawn = StartBench::nowNs(CLOCK_MONOTONIC);
    args << QString::number(spawn);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s start failed:\n%s\n", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    return {fields[0].toDouble(), fields[1].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv, QByteArray(argv[2]).toLongLong());

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    QTemporaryDir home;
    StartBench::isolate(home);

    std::vector<double> liteWall, bareWall, liteCpu, bareCpu;
    const QString self = app.applicationFilePath();
    const QString bareWindow = QStringLiteral(BARE_WINDOW_PATH);
    // The first runs create the settings and the database, and warm the file cache.
    runChild(self, {"child"});
    runChild(bareWindow, {});
    for (int i = 0; i < runs; ++i) {
        const Times b = runChild(bareWindow, {});
        const Times l = runChild(self, {"child"});
        if (b.wall < 0 || l.wall < 0)
            return 1;
        bareWall.push_back(b.wall);
        liteWall.push_back(l.wall);
        bareCpu.push_back(b.cpu);
        liteCpu.push_back(l.cpu);
    }
    using StartBench::median;
    const double bw = median(bareWall), lw = median(liteWall), bc = median(bareCpu), lc = median(liteCpu);
    std::printf("start-up to first frame, median of %d starts: Qt-only Material window %.1f ms,"
                " Corvane Lite %.1f ms, ratio %.2f (goal <= 1.5)\n", runs, bw, lw, lw / bw);
    std::printf("process CPU time to first frame, same starts: Qt-only Material window %.1f ms,"
                " Corvane Lite %.1f ms, ratio %.2f\n", bc, lc, lc / bc);
    return 0;
}
