#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// Stored measurement times come in Qt's form ("yyyy-MM-ddThh:mm:ss.zzz") or,
// from other tools, in SQLite's own ("yyyy-MM-dd hh:mm:ss"). On any one day
// every text of SQLite's form sorts before every text of Qt's form, so rows
// compared with a lower bound in SQLite's form and an upper bound in Qt's form
// include every row of both forms between the two instants, plus a few rows of
// the two end days that the reader drops once their times are read.
namespace StoredPeriod {

// TCON_TIME >= lowerBound(secs) keeps every row at or after secs.
QString lowerBound(qint64 secs);
// TCON_TIME < upperBound(secs) keeps every row before secs.
QString upperBound(qint64 secs);

// Orders TCON_TIME by time where a store mixes both forms on one day; the
// index's plain text order is the time order only where a day keeps one form.
inline QLatin1String mixedFormsOrder() { return QLatin1String("replace(TCON_TIME, ' ', 'T')"); }

// Tells whether each sensor's times keep rising, rows grouped by sensor.
class TimeOrder
{
public:
    bool follows(qint64 sensor, qint64 secs)
    {
        if (started && sensor == lastSensor && secs < lastSecs)
            return false;
        started = true;
        lastSensor = sensor;
        lastSecs = secs;
        return true;
    }

private:
    bool started = false;
    qint64 lastSensor = 0;
    qint64 lastSecs = 0;
};

} // namespace StoredPeriod
