#pragma once

#include <QtGlobal>

// The local zone's offsets, asked of the C library once per day and kept for
// the whole process, shared by all threads. Converting a local wall-clock time
// through QDateTime rests on the C library's guess of the offset, which all
// threads share and change; here a wall time is resolved from offsets at
// instants alone, so every thread gets the same answer.
namespace LocalZone {

// Days from 1970-01-01 of a proleptic Gregorian date.
inline qint64 daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline qint64 dayOf(qint64 secs)
{
    return secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
}

// The offsets of one UTC day: the one it begins with and each change.
struct DayOffsets {
    static constexpr int maxChanges = 3;
    int changes = 0;
    qint64 at[maxChanges] = {}; // first instant of each new offset
    int offsets[maxChanges + 1] = {};

    // The offset at an instant of this day.
    int offsetAt(qint64 secs) const
    {
        int i = changes;
        while (i > 0 && secs < at[i - 1])
            --i;
        return offsets[i];
    }
};

// The offsets of the UTC day that many days from 1970-01-01.
DayOffsets offsetsOfDay(qint64 day);

// Offset of local time from UTC at a Unix instant, in seconds.
int offsetAt(qint64 secs);

// The offsets around one local day: the UTC days before, of and after it.
class Span
{
public:
    Span() = default;
    explicit Span(qint64 wallDay);

    qint64 day() const { return wallDay; }
    // A wall time of this day (given as the seconds it would have in UTC) to Unix
    // seconds. A time shown twice reads as its first pass (the larger offset); a
    // time a change skips reads with the offset in force before it, and *skipped
    // says so.
    qint64 toUnix(qint64 wall, bool *skipped) const;

private:
    int offsetAt(qint64 secs) const;

    qint64 wallDay = 0;
    bool uniform = false;
    DayOffsets days[3];
};

// The same as Span::toUnix for any wall time.
qint64 wallToUnix(qint64 wall, bool *skipped = nullptr);

} // namespace LocalZone

// One thread's converter of wall times: keeps the day it read last, so a run
// of times of one day asks the shared store once.
class LocalWallClock
{
public:
    qint64 toUnix(qint64 wall, bool *skipped = nullptr)
    {
        const qint64 day = LocalZone::dayOf(wall);
        if (!valid || day != span.day()) {
            span = LocalZone::Span(day);
            valid = true;
        }
        return span.toUnix(wall, skipped);
    }

private:
    LocalZone::Span span;
    bool valid = false;
};

// One thread's look-up of offsets at instants: keeps the UTC day it read last.
class LocalOffsets
{
public:
    int at(qint64 secs)
    {
        const qint64 d = LocalZone::dayOf(secs);
        if (!valid || d != day) {
            offsets = LocalZone::offsetsOfDay(d);
            day = d;
            valid = true;
        }
        return offsets.offsetAt(secs);
    }

private:
    LocalZone::DayOffsets offsets;
    qint64 day = 0;
    bool valid = false;
};
