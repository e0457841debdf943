#pragma once

#include <QString>

// Sensor model codes: ZRX1 2, ZRX1B 4, ZRX1C 6, ZRX2 8, ZRX2B 12, ZRX2C 14.

// Temperature counts for every code; humidity and pressure only for these.
bool modelHasHumidity(int sensorType);
bool modelHasPressure(int sensorType);

// The model text of a code; empty for a code outside the six.
QString modelText(int sensorType);
