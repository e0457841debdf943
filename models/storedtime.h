#pragma once

#include "models/localzone.h"

#include <QString>
#include <QtGlobal>

// Stored date-time text ("yyyy-MM-ddThh:mm:ss[.zzz]", local time, as Qt binds a
// QDateTime) to Unix seconds; -1 when it does not read or names a time that a
// clock change skips. A time shown twice reads as its first pass, on every
// thread. The zone's offsets come from the process's shared store, the day read
// last from the reader itself, which makes it many times faster than QDateTime
// on long loads.
class StoredTimeReader
{
public:
    qint64 toUnix(const QString &text);
    // The same from the text's bytes (UTF-8 or Latin-1), as SQLite hands them out.
    qint64 toUnix(const char *text, int size);

private:
    template <typename Char>
    qint64 read(const Char *c, int size);

    LocalWallClock clock;
};
