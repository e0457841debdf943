/*
 * Turns Unix seconds and stored date-time strings into the report's "dd.MM.yyyy hh:mm:ss" text,
 * writing the digits directly instead of going through QDateTime formatting. LocalClock adds the
 * offset that its offsets member gives for each instant, splits the result into a day count and
 * seconds of the day, and turns the day count into a civil date. Stored strings in the fixed ISO
 * layout are split field by field and checked before use; other forms are left to QDateTime.
 */
#include "reports/reporttime.h"

#include "models/timeutil.h"

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(qint64 z, int &y, int &m, int &d)
{
    // Days are shifted so that years start in March, which puts the leap day at the end of a year;
    // an era is a 400-year Gregorian cycle of 146097 days.
    z += 719468;
    // Dividing toward negative infinity keeps days before the epoch in the right era.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// Only the last two digits of v are written, so a four-digit year has to be passed in two halves.
void put2(QChar *p, int v)
{
    p[0] = QLatin1Char(char('0' + v / 10 % 10));
    p[1] = QLatin1Char(char('0' + v % 10));
}

QString screenText(int y, int mo, int d, int h, int mi, int s)
{
    QString out(19, Qt::Uninitialized);
    QChar *p = out.data();
    put2(p, d);
    p[2] = QLatin1Char('.');
    put2(p + 3, mo);
    p[5] = QLatin1Char('.');
    // The year goes in two halves: 2024 becomes put2(20) and put2(24).
    put2(p + 6, y / 100);
    put2(p + 8, y % 100);
    p[10] = QLatin1Char(' ');
    put2(p + 11, h);
    p[13] = QLatin1Char(':');
    put2(p + 14, mi);
    p[16] = QLatin1Char(':');
    put2(p + 17, s);
    return out;
}

} // namespace

QDateTime LocalClock::dateTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, offsets.at(secs));
}

QString LocalClock::text(qint64 secs)
{
    const qint64 wall = secs + offsets.at(secs);
    qint64 days = wall / 86400;
    qint64 rest = wall % 86400;
    // The remainder takes the dividend's sign, so a wall time of -1 gives days 0 and rest -1,
    // which turns into day -1 at 86399, i.e. 23:59:59 on the last day of 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int y, m, d;
    civilFromDays(days, y, m, d);
    // screenText writes exactly four year digits, so years outside 0..9999 go through QDateTime
    // instead.
    if (y < 0 || y > 9999)
        return QDateTime::fromSecsSinceEpoch(secs).toString(TimeUtil::screenFormat);
    return screenText(y, m, d, int(rest / 3600), int(rest % 3600 / 60), int(rest % 60));
}

QString storedTimeText(const QString &s)
{
    const QChar *c = s.constData();
    // Accepts "yyyy-MM-ddThh:mm:ss" or the same with a blank in place of 'T', 19 characters long,
    // or 23 with milliseconds, which are not shown.
    if ((s.size() == 19 || s.size() == 23) && c[4] == QLatin1Char('-') && c[7] == QLatin1Char('-')
        && (c[10] == QLatin1Char('T') || c[10] == QLatin1Char(' ')) && c[13] == QLatin1Char(':')
        && c[16] == QLatin1Char(':')) {
        const int y = TimeUtil::digits(c, 4), mo = TimeUtil::digits(c + 5, 2), d = TimeUtil::digits(c + 8, 2);
        const int h = TimeUtil::digits(c + 11, 2), mi = TimeUtil::digits(c + 14, 2), sec = TimeUtil::digits(c + 17, 2);
        if (QDate::isValid(y, mo, d) && QTime::isValid(h, mi, sec))
            return screenText(y, mo, d, h, mi, sec);
    }
    // Any other layout is read as ISO with milliseconds; an unreadable one gives an empty string.
    const QDateTime time = QDateTime::fromString(s, Qt::ISODateWithMs);
    return time.isValid() ? time.toString(TimeUtil::screenFormat) : QString();
}
