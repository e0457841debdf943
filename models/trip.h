/*
 * Holds the trip data in one program-wide object and turns it into flat, parallel vectors for
 * display. Each public slot reads the public containers and answers by emitting its matching
 * ...Complete signal instead of returning a value. The map slots read mapTrack and vTripMarker,
 * which removeTripData empties. The shipment statistic slots read mapDailyTrips and mapLastCutOff.
 * The map and statistic slots only read what is already held, so the containers must be filled
 * before a view is asked for.
 */
#pragma once

#include "models/triprecord.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// Trips of the cars, their tracks, markers, tables and shipment statistics.
class Trip : public QObject
{
    Q_OBJECT

public:
    // The only way to reach a Trip, since the constructor is private, so every caller shares one
    // object and its containers.
    static Trip *instance();

    QVector<CarTripRecord> vCarTrip;
    // QMap iterates in ascending key order, which is the order in which showTripLine draws the
    // track.
    QMap<quint32, TrackPoint> mapTrack;
    // The type field picks the marker's kind; showTripMarker draws only kinds 0 to 4.
    QVector<TripMarkerRecord> vTripMarker;
    QVector<TripRecord> vTrip;
    QVector<TripRecord> vSupTrip;
    // The key is a day in Unix seconds and the value is that day's count of trips.
    QMap<quint32, int> mapDailyTrips;
    // The key is the cut-off's Unix time, shown as hh:mm dd.MM.yyyy by showShipmentPlaceStatistic.
    QMap<quint32, CutOffRecord> mapLastCutOff;

    // Beyond this many points only every third point of a track is drawn.
    static constexpr int trackPointsDrawnAll = 500;
    // Beyond this many markers of one kind only every n-th is shown.
    static constexpr int markersShownAll = 200;

signals:
    void showDateOfTripsComplete(QVector<double> vId, QVector<QString> vDate, QVector<QString> vData);
    void showBsByDateComplete(QVector<double> vId, QVector<QString> vMac, QVector<QString> vData,
                              QVector<QString> vGroup);
    void showTripFromBsComplete(QVector<double> vId, QVector<QString> vDate, QVector<QString> vData);
    void showTripTableComplete(QVector<double> vIdTrip, QVector<QString> vHash, QVector<QString> vTrip,
                               QVector<QString> vCarName, QVector<QString> vBsName, QVector<QString> vTemp,
                               QVector<QString> vHum, QVector<QString> vPress);
    void showSupTripTableComplete(QVector<double> vIdTrip, QVector<QString> vPoint, QVector<QString> vHash,
                                  QVector<QString> vEndTrip, QVector<QString> vTemp, QVector<QString> vHum,
                                  QVector<QString> vPress);
    void showClientSupTripTableComplete(QString hash, QVector<int> vCid, QVector<QString> vClient,
                                        QVector<QString> vAdr);
    // The bounds are text with five decimals, widened by 0.01 degree on each side; vLat and vLong
    // run in parallel.
    void showTripLineComplete(QString latMin, QString latMax, QString longMin, QString longMax,
                              QVector<QString> vLat, QVector<QString> vLong);
    void showTripMarkerComplete(QList<QString> vDateTime, QList<QString> vData, QList<QString> vLat,
                                QList<QString> vLong, QList<QString> vClr, QList<int> vType);
    // vVal[i] is vData[i] divided by the largest daily count, so the busiest day gives 1.0; the
    // newest day comes first.
    void showShipmentStatisticComplete(QVector<QString> vDate, QVector<double> vVal, QVector<int> vData);
    void showShipmentPlaceStatisticComplete(QVector<QString> vDate, QVector<QString> vBs, QVector<QString> vStock,
                                            QVector<QString> vAddress);

public slots:
    void showDateOfTrips();
    void showBsByDate(QString date);
    void showTripFromBs(QString mac, QString date);
    void showTripTable();
    void showSupTripTable();
    void showClientSupTripTable(QString hash);

    void showTripLine();
    // listMac limits only kinds 1 and 2; each flag switches one kind on.
    void showTripMarker(QList<QString> listMac, bool fMeas, bool fMeasLim, bool fCutOff, bool fAddCutOff);
    void removeTripData();
    void showShipmentStatistic();
    void showShipmentPlaceStatistic();

private:
    explicit Trip(QObject *parent = nullptr);
};
