#include "server/servertime.h"

#include "models/timeutil.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

constexpr qint64 unparsed = -1;

// Seconds of a text that TimeUtil reads, or unparsed.
qint64 slowLocal(const QString &text)
{
    const quint32 t = TimeUtil::toUnix(text, TimeUtil::serverFormat);
    return t == TimeUtil::invalidTime ? unparsed : qint64(t);
}

// Seconds of a local wall-clock time that the clock shows; unparsed otherwise.
// No text is built or parsed: reading one costs allocations that a long
// reply cannot afford once an hour.
qint64 plainLocal(const QDate &date, int h, int mi, int s)
{
    bool skipped = false;
    const qint64 secs = TimeUtil::wallToUnix(QDateTime(date, QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch(), &skipped);
    return skipped || secs < 0 || secs >= qint64(TimeUtil::invalidTime) ? unparsed : secs;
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

    const qint64 hour = ((qint64(y) * 100 + mo) * 100 + d) * 100 + h;
    auto cached = hourStarts.constFind(hour);
    if (cached == hourStarts.cend()) {
        // An hour is cached only when no clock change falls inside it.
        const QDate date(y, mo, d);
        const qint64 first = plainLocal(date, h, 0, 0);
        const qint64 last = plainLocal(date, h, 59, 59);
        if (first == unparsed || last - first != 3599)
            return slowLocal(text);
        cached = hourStarts.insert(hour, first);
    }
    return cached.value() + mi * 60 + s;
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
    return TimeUtil::fromUnix(key(text), TimeUtil::serverFormat);
}
