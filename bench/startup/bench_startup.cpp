// Time from process start to the first frame of the USB edition's window, as a
// ratio to a separately built Qt-only program showing a Material
// ApplicationWindow with one line of text, measured alternately in the same run.
//
//   bench_startup [runs]            drives the measurement
//   bench_startup child SPAWN_NS    one start of the program, prints milliseconds to the first frame
#include "app/startup.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void quitOnFirstFrame(QQmlApplicationEngine &engine, qint64 spawnNs)
{
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "no window\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
        return;
    }
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [spawnNs] {
        std::printf("%.3f\n", double(monotonicNs() - spawnNs) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
}

int child(int argc, char **argv, qint64 spawnNs)
{
    StartupHooks hooks;
    hooks.loaded = [spawnNs](QQmlApplicationEngine &engine) { quitOnFirstFrame(engine, spawnNs); };
    return runCorvane(argc, argv, hooks);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts one program, which prints its time to the first frame; -1 when it fails.
double runChild(const QString &program, QStringList args)
{
    QProcess p;
    const qint64 spawn = monotonicNs();
    args << QString::number(spawn);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s start failed:\n%s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv, QByteArray(argv[2]).toLongLong());

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("CORVANE_PUBLIC_DOCUMENTS", (home.path() + "/public").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    std::vector<double> lite, bare;
    const QString self = app.applicationFilePath();
    const QString bareWindow = QStringLiteral(BARE_WINDOW_PATH);
    // The first runs create the settings and the database, and warm the file cache.
    runChild(self, {"child"});
    runChild(bareWindow, {});
    for (int i = 0; i < runs; ++i) {
        const double b = runChild(bareWindow, {});
        const double l = runChild(self, {"child"});
        if (b < 0 || l < 0)
            return 1;
        bare.push_back(b);
        lite.push_back(l);
    }
    const double mb = median(bare), ml = median(lite);
    std::printf("start-up to first frame, median of %d starts: Qt-only Material window %.1f ms,"
                " Corvane Lite %.1f ms, ratio %.2f (goal <= 1.5)\n", runs, mb, ml, ml / mb);
    return 0;
}
