#include "models/storedtime.h"

#include "models/timeutil.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
inline qint64 daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

qint64 StoredTimeReader::toUnix(const QString &text)
{
    // yyyy-MM-ddThh:mm:ss, optionally followed by a fraction.
    if (text.size() < 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')
        || (text.at(10) != QLatin1Char('T') && text.at(10) != QLatin1Char(' '))
        || text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return -1;
    if (text.size() > 19 && text.at(19) != QLatin1Char('.'))
        return -1;
    const QChar *c = text.constData();
    const int y = TimeUtil::digits(c, 4), mo = TimeUtil::digits(c + 5, 2), d = TimeUtil::digits(c + 8, 2);
    const int h = TimeUtil::digits(c + 11, 2), mi = TimeUtil::digits(c + 14, 2), s = TimeUtil::digits(c + 17, 2);
    if (y < 0 || h < 0 || mi < 0 || s < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return -1;
    const qint64 wall = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    const qint64 hour = wall / 3600;
    if (hour != cachedHour) {
        const QDate date(y, mo, d);
        if (!date.isValid())
            return -1;
        const QDateTime start(date, QTime(h, 0), Qt::LocalTime);
        if (!start.isValid())
            return -1;
        cachedHour = hour;
        cachedOffset = start.toSecsSinceEpoch() - hour * 3600;
    } else if (d > 28 && !QDate::isValid(y, mo, d)) {
        return -1;
    }
    return wall + cachedOffset;
}
