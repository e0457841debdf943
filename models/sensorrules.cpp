/*
 * Derives a sensor's measurement time, transmission period, online state, battery state and
 * list-filter membership from its record. Online checks compare the caller's now with the parsed
 * Meas_time.
 */
#include "models/sensorrules.h"

#include "models/timeutil.h"

namespace SensorRules {

quint32 recordTime(const SensorRecord &sensor)
{
    // Meas_time is read in serverFormat as local time.
    return TimeUtil::toUnix(sensor.Meas_time, TimeUtil::serverFormat);
}

double transmissionPeriod(const SensorRecord &sensor)
{
    // In floating point: minutes x 60 x count overflows 32 and even 64 bits for large intervals.
    const double period = double(sensor.Sens_Meas_interval) * 60.0 * double(sensor.Sens_TX_Interval);
    // A 5-minute interval with 3 measurements per transmission gives 900 seconds. A zero or
    // negative product gives 0.
    return period > 0 ? period : 0.0;
}

bool isOnline(const SensorRecord &sensor, qint64 now)
{
    const quint32 t = recordTime(sensor);
    if (t == TimeUtil::invalidTime)
        return false;
    // With now 10000 and a period of 900, the limit is 8650, so a measurement at 8651 is online
    // and one at 8650 is not. With a period of 0, only a time later than now counts.
    const double limit = double(now) - 1.5 * transmissionPeriod(sensor);
    return double(t) > limit;
}

bool isBatteryLow(const SensorRecord &sensor)
{
    // A level of 19 is low, and 20 is not.
    return sensor.batlevel <= lowBattery;
}

bool passes(const SensorRecord &sensor, int filter, qint64 now)
{
    switch (filter) {
    case All:
        return true;
    case SettingsApplied:
        return sensor.Sens_New_Sett_Apply;
    case Online:
        return isOnline(sensor, now);
    case Offline:
        return !isOnline(sensor, now);
    case BatteryLow:
        return isBatteryLow(sensor);
    default:
        return false;
    }
}

} // namespace SensorRules
