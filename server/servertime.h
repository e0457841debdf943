#pragma once

#include "models/localzone.h"

#include <QString>
#include <QtGlobal>

// Reads the server's "yyyy-MM-dd hh:mm:ss" texts as local time of this
// machine, moved by the server's time-zone offset, as unsigned 32-bit Unix
// seconds (TimeUtil::invalidTime when a text does not parse or the result
// falls outside that range). One reader serves one reply on one thread: it
// keeps the local day it read last.
class ServerTime
{
public:
    explicit ServerTime(int offsetSeconds);

    quint32 key(const QString &text);
    // The key written back as local time in the server's form; empty for a
    // text without a time, so that no made-up date stands for it.
    QString display(const QString &text);

private:
    qint64 localToUtc(const QString &text);

    int offset;
    LocalWallClock clock;
};
