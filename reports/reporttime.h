#pragma once

#include "models/localzone.h"

#include <QDateTime>
#include <QString>

// Report rows need the local time of every measurement; QDateTime's local-time
// conversion costs more than writing the row, so the zone's offsets are taken
// once per day from the shared store (which sees a change at any minute) and
// the texts are written directly.
class LocalClock
{
public:
    // The measurement time as a date-time carrying its local offset.
    QDateTime dateTime(qint64 secs);
    // "dd.MM.yyyy hh:mm:ss" in local time.
    QString text(qint64 secs);

private:
    LocalOffsets offsets;
};

// A stored date-time ("yyyy-MM-ddThh:mm:ss[.zzz]", already local) as
// "dd.MM.yyyy hh:mm:ss"; other forms are read as a date-time. Empty when unreadable.
QString storedTimeText(const QString &stored);
