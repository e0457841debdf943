#pragma once

#include <QSqlDatabase>
#include <QString>

// A store file of per-minute measurements, generated inside SQLite.
namespace StoreGen {

inline constexpr int sensorCount = 5;
inline constexpr int minutesPerYear = 525600;
// Sensor ids 1..5 with the model codes 2, 4, 8, 12, 14.
inline constexpr int modelCodes[sensorCount] = {2, 4, 8, 12, 14};

// Creates the tables and fills one year of minutes from 01.01.2025 00:00 for
// every sensor; false when a statement fails.
bool fill(QSqlDatabase db, QString *error);

} // namespace StoreGen
