#pragma once

#include <QString>

// A warehouse-sized store: `sensors` loggers writing every five minutes for
// `days` days from 01.01.2025 00:00, in the program's stored form, rows in
// time order as a live store receives them. Kept between runs in `folder`.
namespace ScaleStore {

inline constexpr int rowsPerDay = 24 * 12;
inline constexpr qint64 firstSecond = 1735689600; // 01.01.2025 00:00 UTC

// Model codes in turn: all three quantities, temperature and humidity, temperature alone.
int modelCode(int sensorId);

// The file for that size, made when missing; empty (and the reason in error) when it cannot be made.
QString ensure(const QString &folder, int sensors, int days, QString *error);

} // namespace ScaleStore
