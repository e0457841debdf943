#include "models/numbertext.h"

#include <cmath>

namespace {

// Powers of ten that a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

namespace NumberText {

double toDouble(const QString &text)
{
    // "[-]digits[.digits]" with at most 15 digits: the whole digits and the
    // power of ten are exact doubles, so one division gives the correctly
    // rounded value, as Qt's reader does. Anything else is left to Qt.
    const QChar *p = text.constData();
    const int n = text.size();
    int i = 0;
    const bool negative = n > 0 && p[0] == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; i < n; ++i) {
        const ushort c = p[i].unicode();
        if (c >= '0' && c <= '9') {
            // Past 15 digits the sum is no longer exact, and past 18 it overflows.
            if (++count > 15)
                return text.toDouble();
            digits = digits * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return text.toDouble();
        }
    }
    if (count == 0 || decimals == 0)
        return text.toDouble();
    const double value = decimals > 0 ? double(digits) / exactPowers[decimals] : double(digits);
    return negative ? -value : value;
}

void appendTwoDecimals(QString &out, double v)
{
    // Whole hundredths are written directly; values near a rounding tie, very
    // large ones and negative values that round to zero are left to Qt.
    const double scaled = v * 100.0;
    if (!(std::fabs(scaled) < 1e15)) {
        out += QString::number(v, 'f', 2);
        return;
    }
    const double floorValue = std::floor(scaled);
    const double fraction = scaled - floorValue;
    qint64 hundredths = qint64(fraction > 0.5 ? floorValue + 1 : floorValue);
    if (std::fabs(fraction - 0.5) < 1e-6 || (v < 0 && hundredths == 0)) {
        out += QString::number(v, 'f', 2);
        return;
    }
    const bool negative = hundredths < 0;
    if (negative)
        hundredths = -hundredths;
    QChar buffer[24];
    int pos = 24;
    for (int i = 0; i < 2; ++i) {
        buffer[--pos] = QLatin1Char(char('0' + hundredths % 10));
        hundredths /= 10;
    }
    buffer[--pos] = QLatin1Char('.');
    do {
        buffer[--pos] = QLatin1Char(char('0' + hundredths % 10));
        hundredths /= 10;
    } while (hundredths > 0);
    if (negative)
        buffer[--pos] = QLatin1Char('-');
    out.append(buffer + pos, 24 - pos);
}

QString twoDecimals(double v)
{
    QString out;
    appendTwoDecimals(out, v);
    return out;
}

} // namespace NumberText
