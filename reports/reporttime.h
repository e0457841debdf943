#pragma once

#include <QDateTime>
#include <QString>

// Report rows need the local time of every measurement; QDateTime's local-time
// conversion costs more than writing the row, so the zone offset is looked up
// once per quarter hour and the texts are written directly.
class LocalClock
{
public:
    // The measurement time as a date-time carrying its local offset.
    QDateTime dateTime(qint64 secs);
    // "dd.MM.yyyy hh:mm:ss" in local time.
    QString text(qint64 secs);

private:
    int offsetAt(qint64 secs);

    // The offset of a whole UTC day when it keeps one; else looked up per quarter hour.
    qint64 cachedDay = -1;
    bool dayUniform = false;
    int dayOffset = 0;
    qint64 cachedQuarter = -1;
    int cachedOffset = 0;
};

// A stored date-time ("yyyy-MM-ddThh:mm:ss[.zzz]", already local) as
// "dd.MM.yyyy hh:mm:ss"; other forms are read as a date-time. Empty when unreadable.
QString storedTimeText(const QString &stored);
