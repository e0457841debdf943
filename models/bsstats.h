#pragma once

#include "models/bsrecord.h"

#include <QString>
#include <QVector>

// Counts, map bounds and markers of the base-station dashboard, and the list filters.
namespace BsStats {

// Station list filter codes.
enum Filter { None = 0, All = 1, InTrip = 2, SignalGood = 3, SignalNone = 4, BatteryLow = 5 };

inline constexpr int goodSignal = 40; // above this the GSM signal counts as good
inline constexpr int lowBattery = 19; // this level and below counts as low
// Where the map looks when no station has a position.
inline constexpr double defaultLat = 53.91764;
inline constexpr double defaultLong = 27.47149;

struct Statistics {
    int size = 0;
    int cntTrip = 0;
    int cntSignalOk = 0;
    int cntSignalNo = 0;
    int cntBatLow = 0;
    double latMin = defaultLat;
    double latMax = defaultLat;
    double longMin = defaultLong;
    double longMax = defaultLong;
    // One marker per located station.
    QVector<QString> vName;
    QVector<QString> vMac;
    QVector<QString> vLat;
    QVector<QString> vLong;
    QVector<bool> vTrip;
};

// Coordinate texts carry one trailing character after the number.
QString coordinateText(const QString &text);
bool isLocated(const BsRecord &station);
bool passes(const BsRecord &station, int filter);
Statistics compute(const QVector<BsRecord> &stations);

} // namespace BsStats
