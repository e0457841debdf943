/*
 * Converts between date texts, stored column values and unsigned 32-bit Unix times. toUnix first
 * reads a text as a UTC wall-clock time and then applies the local zone through LocalZone.
 * storedToUnix tries the fast StoredTimeReader first and falls back to QVariant's date-time
 * conversion. nowSecs returns a clock that tests can replace through setClock.
 */
#include "models/timeutil.h"

#include "models/localzone.h"

namespace {
std::function<qint64()> &testClock()
{
    // Empty until setClock stores a function. Emptying it again makes nowSecs use the system
    // clock.
    static std::function<qint64()> c;
    return c;
}
} // namespace

namespace TimeUtil {

qint64 wallToUnix(qint64 wall, bool *skipped)
{
    return LocalZone::wallToUnix(wall, skipped);
}

quint32 toUnix(const QString &text, const QString &format)
{
    const QDateTime dt = QDateTime::fromString(text, format);
    qint64 wall = 0;
    if (dt.isValid()) {
        // The parsed date and time are given a UTC spec, so the result is the wall-clock reading
        // counted in seconds, with no zone applied yet.
        wall = QDateTime(dt.date(), dt.time(), Qt::UTC).toSecsSinceEpoch();
    } else {
        // Qt rejects a wall-clock time that a daylight-saving change skips; a period
        // picker offers such times, so it is read all the same.
        const QDateTime utc = QDateTime::fromString(text + QLatin1String(" UTC"), format + QLatin1String(" t"));
        if (!utc.isValid())
            return invalidTime;
        wall = utc.toSecsSinceEpoch();
    }
    const qint64 secs = wallToUnix(wall);
    // Times before the epoch, and those at or past 4294967295, become invalidTime, so a valid key
    // never equals invalidTime.
    if (secs < 0 || secs >= qint64(invalidTime))
        return invalidTime;
    return quint32(secs);
}

QString fromUnix(quint32 seconds, const QString &format)
{
    // Shown in local time. An invalidTime key formats as an ordinary late date rather than as an
    // empty text.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(format);
}

quint32 storedToUnix(const QVariant &value, StoredTimeReader *reader)
{
    // A NULL column value maps to invalidTime.
    if (value.isNull())
        return invalidTime;
    qint64 secs = -1;
    if (value.type() == QVariant::String) {
        StoredTimeReader own;
        // Without a given reader, a new one is built for each call and keeps no day between calls.
        // Callers converting many rows pass one reader.
        secs = (reader ? reader : &own)->toUnix(value.toString());
    }
    // Text the fast reader rejects, and non-text values, go through QVariant::toDateTime.
    if (secs < 0) {
        // Any other form Qt reads as a date-time.
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return invalidTime;
        secs = dt.toSecsSinceEpoch();
    }
    if (secs < 0 || secs >= qint64(invalidTime))
        return invalidTime;
    return quint32(secs);
}

int digits(const QChar *p, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ushort c = p[i].unicode();
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

qint64 nowSecs()
{
    // The test clock, once set, replaces the system clock for every caller.
    if (testClock())
        return testClock()();
    return QDateTime::currentSecsSinceEpoch();
}

void setClock(std::function<qint64()> c)
{
    testClock() = std::move(c);
}

} // namespace TimeUtil
