#pragma once

#include <QString>
#include <QtGlobal>

// Texts that request slots append to the URL. Arguments from the screens are
// percent-encoded so that "&", "#" or blanks in them cannot change the query.
namespace RequestArgs {

// One query value, percent-encoded.
QString arg(const QString &value);
// "dd.MM.yyyy hh:mm" as "yyyy-MM-dd%20hh:mm"; empty when it does not match.
QString measPeriod(const QString &screenTime);
// "dd.MM.yyyy" as "yyyy-MM-dd"; empty when it does not match.
QString tripDay(const QString &screenDay);
// A trip id from QML as an unsigned decimal: truncated toward zero, 0 when
// it is not finite or does not fit 32 bits.
QString tripId(double id);

} // namespace RequestArgs
