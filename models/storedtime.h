#pragma once

#include <QString>
#include <QtGlobal>

// Stored date-time text ("yyyy-MM-ddThh:mm:ss[.zzz]", local time, as Qt binds a
// QDateTime) to Unix seconds; -1 when it does not read. Caches the zone offset
// per day, or per hour on a day whose offset changes, which makes it many times
// faster than QDateTime on long loads (each local conversion asks the C library,
// which looks at the zone file every time).
class StoredTimeReader
{
public:
    qint64 toUnix(const QString &text);
    // The same from the text's bytes (UTF-8 or Latin-1), as SQLite hands them out.
    qint64 toUnix(const char *text, int size);

private:
    template <typename Char>
    qint64 read(const Char *c, int size);

    qint64 cachedDay = -1; // days from 1970-01-01 of the local date
    bool dayUniform = false; // the day begins and ends with one offset
    qint64 dayOffset = 0;
    qint64 cachedHour = -1; // local "wall" seconds / 3600
    qint64 cachedOffset = 0;
};
