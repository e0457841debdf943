#pragma once

#include <QString>
#include <QtGlobal>

// Reads the server's "yyyy-MM-dd hh:mm:ss" texts as local time of this
// machine, moved by the server's time-zone offset, as unsigned 32-bit Unix
// seconds (TimeUtil::invalidTime when a text does not parse or the result
// falls outside that range). One reader serves one reply: it remembers the
// local hour it converted last, since a series keeps to a few hours.
class ServerTime
{
public:
    explicit ServerTime(int offsetSeconds);

    quint32 key(const QString &text);
    // The key written back as local time in the server's form.
    QString display(const QString &text);

private:
    qint64 localToUtc(const QString &text);

    int offset;
    qint64 cachedHour = -1; // y, M, d, h packed; -1 when nothing is cached
    qint64 cachedHourUtc = 0;
};
