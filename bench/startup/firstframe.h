#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

// What both programs of the start-up benchmark print on their first frame:
// milliseconds since the driver spawned them (CLOCK_MONOTONIC is shared by
// all processes), then the process's own CPU milliseconds, which other load
// on the machine barely changes. Then they quit.
namespace FirstFrame {

inline qint64 nowNs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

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

} // namespace FirstFrame
