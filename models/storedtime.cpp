#include "models/storedtime.h"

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

inline int code(QChar c) { return c.unicode(); }
inline int code(char c) { return static_cast<unsigned char>(c); }

// The number that count decimal digits from p spell; -1 when one is not a digit.
template <typename Char>
int digits(const Char *p, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const int c = code(p[i]);
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

template <typename Char>
qint64 StoredTimeReader::read(const Char *c, int size)
{
    // yyyy-MM-ddThh:mm:ss, optionally followed by a fraction.
    if (size < 19 || code(c[4]) != '-' || code(c[7]) != '-' || (code(c[10]) != 'T' && code(c[10]) != ' ')
        || code(c[13]) != ':' || code(c[16]) != ':')
        return -1;
    if (size > 19 && code(c[19]) != '.')
        return -1;
    const int y = digits(c, 4), mo = digits(c + 5, 2), d = digits(c + 8, 2);
    const int h = digits(c + 11, 2), mi = digits(c + 14, 2), s = digits(c + 17, 2);
    if (y < 0 || h < 0 || mi < 0 || s < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return -1;
    const qint64 day = daysFromCivil(y, mo, d);
    const qint64 wall = day * 86400 + h * 3600 + mi * 60 + s;
    if (day != cachedDay) {
        const QDate date(y, mo, d);
        if (!date.isValid())
            return -1;
        // Zones change their offset at most once a day: the same offset at the
        // first and the last hour holds for every hour between.
        const QDateTime first(date, QTime(0, 0), Qt::LocalTime);
        const QDateTime last(date, QTime(23, 0), Qt::LocalTime);
        cachedDay = day;
        dayOffset = first.toSecsSinceEpoch() - day * 86400;
        dayUniform = first.isValid() && last.isValid()
                     && last.toSecsSinceEpoch() - 23 * 3600 - day * 86400 == dayOffset;
    } else if (d > 28 && !QDate::isValid(y, mo, d)) {
        return -1;
    }
    if (dayUniform)
        return wall + dayOffset;

    const qint64 hour = wall / 3600;
    if (hour != cachedHour) {
        const QDateTime start(QDate(y, mo, d), QTime(h, 0), Qt::LocalTime);
        if (!start.isValid()) {
            // An hour that begins in a gap of half an hour still has times of its own.
            const QDateTime exact(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
            return exact.isValid() ? exact.toSecsSinceEpoch() : -1;
        }
        cachedHour = hour;
        cachedOffset = start.toSecsSinceEpoch() - hour * 3600;
    }
    return wall + cachedOffset;
}

qint64 StoredTimeReader::toUnix(const QString &text)
{
    return read(text.constData(), text.size());
}

qint64 StoredTimeReader::toUnix(const char *text, int size)
{
    return read(text, size);
}
