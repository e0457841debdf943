#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// Reads the server's "yyyy-MM-dd hh:mm:ss" texts as local time of this
// machine, moved by the server's time-zone offset, as unsigned 32-bit Unix
// seconds (TimeUtil::invalidTime when a text does not parse or the result
// falls outside that range). One reader serves one reply: it remembers the
// local hours it has converted, since a reply keeps to a few days whatever
// order its points come in.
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
    QHash<qint64, qint64> hourStarts; // y, M, d, h packed -> seconds of its first second
};
