#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// A timer on the GUI thread that notes the longest time between two of its
// beats: how long the thread was kept from its events.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this] { beat(); });
        clock.start();
    }

    void start()
    {
        longest = 0;
        started = last = clock.nsecsElapsed();
        timer.start();
    }

    // When the longest gap ended, in seconds after start.
    double longestEnd() const { return (longestAt - started) / 1e9; }

    // Seconds; the gap still open counts too.
    double longestGap() const { return std::max(longest, clock.nsecsElapsed() - last) / 1e9; }

private:
    void beat()
    {
        const qint64 now = clock.nsecsElapsed();
        if (now - last > longest) {
            longest = now - last;
            longestAt = now;
        }
        last = now;
    }

    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 longestAt = 0;
    qint64 started = 0;
};
