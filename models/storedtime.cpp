#include "models/storedtime.h"

#include <QDate>

namespace {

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
    // Every day up to the 28th exists in every month of every year but 0.
    if (y == 0 || (d > 28 && !QDate::isValid(y, mo, d)))
        return -1;
    const qint64 day = LocalZone::daysFromCivil(y, mo, d);
    bool skipped = false;
    const qint64 secs = clock.toUnix(day * 86400 + h * 3600 + mi * 60 + s, &skipped);
    return skipped ? -1 : secs;
}

qint64 StoredTimeReader::toUnix(const QString &text)
{
    return read(text.constData(), text.size());
}

qint64 StoredTimeReader::toUnix(const char *text, int size)
{
    return read(text, size);
}
