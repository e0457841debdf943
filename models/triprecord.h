#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The server's candidate clients for a delivery point; the vectors run in parallel.
struct ClientChoiceRecord {
    QString err;
    QString hash;
    QVector<qint32> cid;
    QVector<QString> client;
    QVector<QString> address;
};

// One row of the trip table or of the sub-trip table.
struct TripRecord {
    quint32 trip_id = 0;
    quint32 carId = 0;
    QString car;
    QString mac;
    QString name;
    QString chosenClient;
    QString hash;
    QString client_cid;
    ClientChoiceRecord choice;
    QString stDate;
    QString endDate;
    QString tempCell;
    QString humCell;
    QString presCell;
};

// One trip of one car.
struct CarTripRecord {
    qint32 trip_id = 0;
    qint32 carId = 0;
    QString car;
    QString mac;
    QString name;
    QString stDay;
    QString stDate;
    QString endDate;
};

// One marker of the trip map.
struct TripMarkerRecord {
    QString dateTime;
    QString mac;
    QString lat;
    QString lon; // "long" on the wire
    QString popup;
    qint32 type = 0;
};

// One GPS point of a trip's track.
struct TrackPoint {
    QString lat;
    QString lon; // "long" on the wire
};

// One cut-off (unloading) of the last shipments.
struct CutOffRecord {
    QString mac;
    QString name;
    QString stock;
    QString address;
};

// Texts and numbers only: the containers may move them as raw memory.
Q_DECLARE_TYPEINFO(TripMarkerRecord, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(TrackPoint, Q_MOVABLE_TYPE);
