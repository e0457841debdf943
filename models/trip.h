#pragma once

#include "models/triprecord.h"

#include <QMap>
#include <QObject>
#include <QVector>

// Trips of the cars, their tracks, markers, tables and shipment statistics.
class Trip : public QObject
{
    Q_OBJECT

public:
    static Trip *instance();

    QVector<CarTripRecord> vCarTrip;
    QMap<quint32, TrackPoint> mapTrack;
    QVector<TripMarkerRecord> vTripMarker;
    QVector<TripRecord> vTrip;
    QVector<TripRecord> vSupTrip;
    QMap<quint32, int> mapDailyTrips;
    QMap<quint32, CutOffRecord> mapLastCutOff;

private:
    explicit Trip(QObject *parent = nullptr);
};
