#include "models/localzone.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QReadWriteLock>

#include <algorithm>

namespace LocalZone {
namespace {

constexpr qint64 daySecs = 86400;

// The offset at an instant, from the local date and time that the instant
// shows: a plain look-up. QDateTime's own offsetFromUtc goes the reverse way,
// through the C library's guess, and guesses wrong where a zone changed its
// standard offset.
int askedOffset(qint64 secs)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secs);
    return int(QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch() - secs);
}

// A UTC day's offsets: the one it begins with and each change, found to the second.
// Zones change at most a few times a day; a change undone within the same day is not seen.
DayOffsets readDay(qint64 day)
{
    DayOffsets out;
    const qint64 last = (day + 1) * daySecs - 1;
    qint64 from = day * daySecs;
    out.offsets[0] = askedOffset(from);
    while (out.changes < DayOffsets::maxChanges) {
        const int current = out.offsets[out.changes];
        if (askedOffset(last) == current)
            break;
        qint64 same = from, changed = last;
        while (changed - same > 1) {
            const qint64 mid = same + (changed - same) / 2;
            (askedOffset(mid) == current ? same : changed) = mid;
        }
        out.at[out.changes] = changed;
        out.offsets[++out.changes] = askedOffset(changed);
        from = changed;
    }
    return out;
}

// The days read so far, for the zone TZ named when they were read (tests change it).
struct Store {
    QReadWriteLock lock;
    QByteArray zone;
    QHash<qint64, DayOffsets> days;
};

Store &store()
{
    static Store s;
    return s;
}

// Days first .. first + count - 1 into out.
void readDays(qint64 first, int count, DayOffsets *out)
{
    Store &s = store();
    const QByteArray zone = qgetenv("TZ");
    int found = 0;
    {
        QReadLocker read(&s.lock);
        if (s.zone == zone) {
            for (; found < count; ++found) {
                const auto it = s.days.constFind(first + found);
                if (it == s.days.cend())
                    break;
                out[found] = it.value();
            }
        }
    }
    if (found == count)
        return;
    for (int i = found; i < count; ++i)
        out[i] = readDay(first + i);
    QWriteLocker write(&s.lock);
    if (s.zone != zone || s.days.size() > 100000) {
        s.days.clear();
        s.zone = zone;
    }
    for (int i = found; i < count; ++i)
        s.days.insert(first + i, out[i]);
}

} // namespace

DayOffsets offsetsOfDay(qint64 day)
{
    DayOffsets out;
    readDays(day, 1, &out);
    return out;
}

int offsetAt(qint64 secs)
{
    return offsetsOfDay(dayOf(secs)).offsetAt(secs);
}

Span::Span(qint64 wallDay)
    : wallDay(wallDay)
{
    readDays(wallDay - 1, 3, days);
    uniform = std::all_of(std::begin(days), std::end(days), [this](const DayOffsets &d) {
        return d.changes == 0 && d.offsets[0] == days[0].offsets[0];
    });
}

int Span::offsetAt(qint64 secs) const
{
    const qint64 i = dayOf(secs) - (wallDay - 1);
    return i >= 0 && i < 3 ? days[i].offsetAt(secs) : LocalZone::offsetAt(secs);
}

qint64 Span::toUnix(qint64 wall, bool *skipped) const
{
    if (skipped)
        *skipped = false;
    if (uniform)
        return wall - days[0].offsets[0];
    // Zones change their offset at most once within a day or so.
    const int before = offsetAt(wall - daySecs);
    const int after = offsetAt(wall + daySecs);
    // The larger offset gives the earlier instant.
    for (const int offset : {std::max(before, after), std::min(before, after)}) {
        if (offsetAt(wall - offset) == offset)
            return wall - offset;
    }
    if (skipped)
        *skipped = true;
    return wall - before;
}

qint64 wallToUnix(qint64 wall, bool *skipped)
{
    return Span(dayOf(wall)).toUnix(wall, skipped);
}

} // namespace LocalZone
