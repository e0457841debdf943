#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

// Conversions of reply values with the rules of QVariant (what the server's
// peers have always relied on), without building a QVariant for numbers and
// texts: integers are rounded, texts are read as decimals or give 0, and an
// absent or null value gives 0, the empty text or false.
namespace ReplyValue {

qint32 toInt(const QJsonValue &v);
quint32 toUInt(const QJsonValue &v);
double toReal(const QJsonValue &v);
QString toText(const QJsonValue &v);
bool toFlag(const QJsonValue &v);

// The integer cut to the width of the record field that holds it.
inline quint8 toUInt8(const QJsonValue &v) { return quint8(toInt(v)); }
inline qint8 toInt8(const QJsonValue &v) { return qint8(toInt(v)); }
inline qint16 toInt16(const QJsonValue &v) { return qint16(toInt(v)); }

// Whether the value is the text the server writes for a missing reading.
bool isNullText(const QJsonValue &v);

// A member name of a reply object.
inline QLatin1String key(const char *name) { return QLatin1String(name); }
// A reading of a point: the server's "null" text keeps field as it was.
void readReading(const QJsonObject &point, const char *name, double &field);
void readReading(const QJsonValue &v, double &field);

} // namespace ReplyValue
