#include "server/servertime.h"

#include "models/timeutil.h"

#include <QDate>

namespace {

constexpr qint64 unparsed = -1;

// Seconds of a text that TimeUtil reads, or unparsed.
qint64 slowLocal(const QString &text)
{
    const quint32 t = TimeUtil::toUnix(text, TimeUtil::serverFormat);
    return t == TimeUtil::invalidTime ? unparsed : qint64(t);
}

} // namespace

ServerTime::ServerTime(int offsetSeconds)
    : offset(offsetSeconds)
{
}

qint64 ServerTime::localToUtc(const QString &text)
{
    // The strict layout takes the fast road; anything else is left to the
    // general reader so that both give the same answer.
    if (text.size() != 19)
        return slowLocal(text);
    const QChar *p = text.constData();
    if (p[4] != QLatin1Char('-') || p[7] != QLatin1Char('-') || p[10] != QLatin1Char(' ')
        || p[13] != QLatin1Char(':') || p[16] != QLatin1Char(':'))
        return slowLocal(text);
    const int y = TimeUtil::digits(p, 4), mo = TimeUtil::digits(p + 5, 2), d = TimeUtil::digits(p + 8, 2);
    const int h = TimeUtil::digits(p + 11, 2), mi = TimeUtil::digits(p + 14, 2), s = TimeUtil::digits(p + 17, 2);
    if (y < 1 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59
        || !QDate::isValid(y, mo, d))
        return slowLocal(text);

    // A time a clock change skips reads with the offset before it, as the general reader does.
    const qint64 wall = LocalZone::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    const qint64 secs = clock.toUnix(wall);
    return secs < 0 || secs >= qint64(TimeUtil::invalidTime) ? unparsed : secs;
}

quint32 ServerTime::key(const QString &text)
{
    const qint64 local = localToUtc(text);
    if (local == unparsed)
        return TimeUtil::invalidTime;
    const qint64 shifted = local + offset;
    if (shifted < 0 || shifted >= qint64(TimeUtil::invalidTime))
        return TimeUtil::invalidTime;
    return quint32(shifted);
}

QString ServerTime::display(const QString &text)
{
    const quint32 t = key(text);
    return t == TimeUtil::invalidTime ? QString() : TimeUtil::fromUnix(t, TimeUtil::serverFormat);
}
