#pragma once

#include "models/storedtime.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>

// Conversions between the fixed-format date texts of the screens and the
// server and the unsigned 32-bit Unix times used as keys.
namespace TimeUtil {

// What a text that does not parse converts to.
inline constexpr quint32 invalidTime = 4294967295u;

inline const QString serverFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
inline const QString screenFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
inline const QString periodFormat = QStringLiteral("dd.MM.yyyy hh:mm");
inline const QString dayFormat = QStringLiteral("dd.MM.yyyy");

// Reads text with format as local time; invalidTime when it does not parse
// or lies outside the unsigned 32-bit range.
quint32 toUnix(const QString &text, const QString &format);
// A local wall-clock time, given as the seconds it would have in UTC, to Unix
// seconds. The hour an autumn change repeats reads as its first pass, and a
// time a spring change skips with the offset in force before it; *skipped
// tells the latter. The same answer on every thread and every call.
qint64 wallToUnix(qint64 wall, bool *skipped = nullptr);
// A key back to its display text, in local time.
QString fromUnix(quint32 seconds, const QString &format);

// A date-time column value (a QDateTime, or its ISO text without offset,
// read as local time) to Unix seconds; invalidTime for NULL, text that does
// not read, or a time outside the unsigned 32-bit range. A reader makes long
// runs of stored texts fast.
quint32 storedToUnix(const QVariant &value, StoredTimeReader *reader = nullptr);

// The number that count decimal digits from p spell; -1 when one is not a digit.
// Fast readers of fixed-layout date texts use it.
int digits(const QChar *p, int count);

// The current time in Unix seconds; tests can set it.
qint64 nowSecs();
void setClock(std::function<qint64()> clock); // an empty function restores the system clock

} // namespace TimeUtil
