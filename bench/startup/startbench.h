#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Shared by the benchmarks that start the program (and its baseline) as processes.
namespace StartBench {

inline qint64 nowNs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// On its first frame a started program prints milliseconds since the driver
// spawned it (CLOCK_MONOTONIC is shared by all processes), then its own CPU
// milliseconds, which other load on the machine barely changes; then it quits.
// False when there is no window to watch.
inline bool quitOnFirstFrame(QObject *root, qint64 spawnNs)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
        return false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [spawnNs] {
        std::printf("%.3f %.3f\n", double(nowNs(CLOCK_MONOTONIC) - spawnNs) / 1e6,
                    double(nowNs(CLOCK_PROCESS_CPUTIME_ID)) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    return true;
}

// The environment the started programs inherit: settings, database and
// caches in `home`, no display needed.
inline void isolate(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("CORVANE_PUBLIC_DOCUMENTS", (home.path() + "/public").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace StartBench
