/*
 * Converts JSON reply values to integers, reals, texts and flags by their JSON type, giving 0, an
 * empty text or false for any other type, and reads point readings so that the server's "null"
 * text leaves a field unchanged.
 */
#include "server/replyvalue.h"

#include <QVariant>
#include <cmath>

namespace {

// Doubles beyond this cannot be rounded to a 64-bit integer.
constexpr double int64Limit = 9.2e18;

// Non-finite values and values at or beyond about ±9.2e18 give 0 instead of reaching qRound64 out
// of range; 2.5, for example, rounds to 3.
qint64 roundedNumber(double d)
{
    if (!std::isfinite(d) || d >= int64Limit || d <= -int64Limit)
        return 0;
    return qRound64(d);
}

} // namespace

namespace ReplyValue {

qint32 toInt(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Double:
        return qint32(roundedNumber(v.toDouble()));
    case QJsonValue::String: {
        bool ok = false;
        // A text is read as a base-10 integer, so "12.5" fails and gives 0.
        const qint64 n = v.toString().toLongLong(&ok, 10);
        return ok ? qint32(n) : 0;
    }
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

quint32 toUInt(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Double:
        return quint32(roundedNumber(v.toDouble()));
    case QJsonValue::String: {
        bool ok = false;
        const quint64 n = v.toString().toULongLong(&ok, 10);
        return ok ? quint32(n) : 0;
    }
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

double toReal(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Double:
        return v.toDouble();
    case QJsonValue::String: {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? d : 0;
    }
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

QString toText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        // Numbers and booleans take QVariant's text, for example true as "true".
        return v.toVariant().toString();
    default:
        return QString();
    }
}

bool toFlag(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0;
    case QJsonValue::String: {
        const QString s = v.toString();
        // Only the empty text, "0" and "false" in any letter case are false; "no" or "off" read as
        // true.
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    default:
        return false;
    }
}

bool isNullText(const QJsonValue &v)
{
    return v.isString() && v.toString() == QLatin1String("null");
}

void readReading(const QJsonObject &point, const char *name, double &field)
{
    readReading(point.value(key(name)), field);
}

void readReading(const QJsonValue &v, double &field)
{
    // A JSON number is taken as it is; any other value except the "null" text goes through toReal,
    // so an absent member sets the field to 0.
    if (v.isDouble())
        field = v.toDouble();
    else if (!isNullText(v))
        field = toReal(v);
}

} // namespace ReplyValue
