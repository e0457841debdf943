/*
 * Works out a sensor's map-marker state and builds its tooltip text. state() gives Stale when
 * there is no last time or the next report is overdue. Otherwise it gives OutOfLimits when any
 * reading the model has lies outside its limits. tip() lists the name, UID, time and each reading
 * with its limits.
 */
#include "devices/roommarker.h"

#include "models/modelcodes.h"
#include "models/timeutil.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

bool outside(double value, double low, double high)
{
    // NaN fails both comparisons, so a missing reading never counts as out of limits.
    return value > high || value < low; // false for a value that is not a number
}

QString valueLine(const QString &label, double value, const QString &unit, double low, double high)
{
    // Value with 2 decimals, limits with 1, as in "X: 21.50 °C (18.0...25.0)".
    return label + QLatin1String(": ") + QString::number(value, 'f', 2) + unit + QLatin1String(" (")
        + QString::number(low, 'f', 1) + QLatin1String("...") + QString::number(high, 'f', 1)
        + QLatin1Char(')');
}

} // namespace

namespace RoomMarker {

int line(int type)
{
    // Types 2, 4 and 6 give 1; every other type gives 2.
    return type == 2 || type == 4 || type == 6 ? 1 : 2;
}

int state(const MarkerSensor &s, qint64 now)
{
    if (s.lastTime == TimeUtil::invalidTime)
        return Stale;
    // In 64 bits: a late last time or a long period must not wrap into the past.
    const qint64 due = qint64(s.lastTime) + qint64(s.measInt) * s.txInt * 60 + 30;
    // A due time equal to now already counts as stale.
    if (due <= now)
        return Stale;
    // Temperature is always checked. Humidity and pressure are checked only for models that have
    // them.
    bool out = outside(s.temp, s.tempLow, s.tempHigh);
    if (modelHasHumidity(s.type))
        out = out || outside(s.hum, s.humLow, s.humHigh);
    if (modelHasPressure(s.type))
        out = out || outside(s.pres, s.presLow, s.presHigh);
    return out ? OutOfLimits : Normal;
}

QString tip(const MarkerSensor &s)
{
    QStringList lines;
    lines << QCoreApplication::translate("SysMaps", "Имя:") + s.name;
    lines << QLatin1String("UID: ") + s.uid;
    // An invalid time leaves the label with an empty value.
    const QString time = s.lastTime == TimeUtil::invalidTime
        ? QString()
        : TimeUtil::fromUnix(s.lastTime, QStringLiteral("hh:mm:ss  dd.MM.yy"));
    lines << QCoreApplication::translate("SysMaps", "Время") + QLatin1String(": ") + time;
    lines << valueLine(QCoreApplication::translate("SysMaps", "Tемпература"), s.temp, QStringLiteral(" °C"),
                       s.tempLow, s.tempHigh);
    if (modelHasHumidity(s.type))
        lines << valueLine(QCoreApplication::translate("SysMaps", "Влажность"), s.hum, QStringLiteral(" %"),
                           s.humLow, s.humHigh);
    if (modelHasPressure(s.type))
        lines << valueLine(QCoreApplication::translate("SysMaps", "Давление"), s.pres,
                           QLatin1Char(' ') + QCoreApplication::translate("SysMaps", "кПа"), s.presLow, s.presHigh);
    return lines.join(QLatin1Char('\n'));
}

} // namespace RoomMarker
