#pragma once

#include <QString>
#include <QtGlobal>

// What a room marker shows of one placed sensor.
struct MarkerSensor {
    int id = 0;
    QString name, uid;
    int type = 0;
    quint32 lastTime = 4294967295u; // Unix seconds; 4294967295 when it never reported
    double temp = 0, hum = 0, pres = 0;
    double tempLow = 0, tempHigh = 0, humLow = 0, humHigh = 0, presLow = 0, presHigh = 0;
    int measInt = 0, txInt = 0;
};

namespace RoomMarker {

enum State { Normal = 0, Stale = 1, OutOfLimits = 2 };

// 1 for the first model line (codes 2, 4, 6), 2 for every other code.
int line(int type);

// Stale when no reading arrived within the reporting period plus 30 s (or
// never); otherwise out of limits when a measured value lies outside them.
int state(const MarkerSensor &sensor, qint64 now);

// The marker's tooltip, one line per item.
QString tip(const MarkerSensor &sensor);

} // namespace RoomMarker
