/*
 * Turns Unix seconds into local-time bound texts: the lower in SQLite's stored form, the upper in
 * Qt's.
 */
#include "reports/storedperiod.h"

#include <QDateTime>

namespace StoredPeriod {

QString lowerBound(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString upperBound(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(Qt::ISODateWithMs);
}

} // namespace StoredPeriod
