#include "server/requestargs.h"

#include <QDate>
#include <QTime>
#include <QUrl>
#include <cmath>

namespace RequestArgs {

QString arg(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString measPeriod(const QString &screenTime)
{
    // Only the layout changes, so the text is read as a plain date and time
    // and no clock change of this machine can reject it.
    if (screenTime.size() != 16 || screenTime.at(10) != QLatin1Char(' '))
        return QString();
    const QDate date = QDate::fromString(screenTime.left(10), QStringLiteral("dd.MM.yyyy"));
    const QTime time = QTime::fromString(screenTime.mid(11), QStringLiteral("hh:mm"));
    if (!date.isValid() || !time.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("%20") + time.toString(QStringLiteral("hh:mm"));
}

QString tripDay(const QString &screenDay)
{
    const QDate date = QDate::fromString(screenDay, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString tripId(double id)
{
    if (!std::isfinite(id))
        return QStringLiteral("0");
    const double whole = std::trunc(id);
    if (whole < 0 || whole > 4294967295.0)
        return QStringLiteral("0");
    return QString::number(quint32(whole));
}

} // namespace RequestArgs
