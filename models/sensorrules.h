#pragma once

#include "models/sensorrecord.h"

#include <QtGlobal>

// The rules by which the sensor list is counted and filtered.
namespace SensorRules {

// Sensor list filter codes.
enum Filter { None = 0, All = 1, SettingsApplied = 2, Online = 3, Offline = 4, BatteryLow = 5 };

inline constexpr int lowBattery = 19; // this level and below counts as low

// Meas_time as Unix seconds; TimeUtil::invalidTime when it does not parse.
quint32 recordTime(const SensorRecord &sensor);

// Seconds between two transmissions of the sensor; 0 for nonsensical intervals.
double transmissionPeriod(const SensorRecord &sensor);

// On line when the last measurement is later than now minus one and a half
// transmission periods; a measurement time that does not parse is off line.
bool isOnline(const SensorRecord &sensor, qint64 now);

bool isBatteryLow(const SensorRecord &sensor);

// The quantities a sensor model code measures besides temperature.
inline bool hasHumidity(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
inline bool hasPressure(int type) { return type == 2 || type == 4; }

// Whether the list filter code keeps the sensor; unknown codes keep nothing.
bool passes(const SensorRecord &sensor, int filter, qint64 now);

} // namespace SensorRules
