/*
 * Declares the Bs singleton: public fields that other code fills with stations, the chosen station
 * and cars, and read-only properties over the counts and map bounds that refrashStatistic sets.
 * Its slots each answer through one signal of parallel vectors.
 */
#pragma once

#include "models/bsrecord.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// Base stations and cars as the transport server reports them, handed to QML as parallel vectors.
class Bs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int size READ getSize)
    Q_PROPERTY(int cntTrip READ getCntTrip)
    Q_PROPERTY(int cntSignalOk READ getCntSignalOk)
    Q_PROPERTY(int cntSignalNo READ getCntSignalNo)
    Q_PROPERTY(int cntBatLow READ getCntBatLow)
    Q_PROPERTY(double latMin READ getLatMin)
    Q_PROPERTY(double latMax READ getLatMax)
    Q_PROPERTY(double longMin READ getLongMin)
    Q_PROPERTY(double longMax READ getLongMax)

public:
    static Bs *instance();

    // The properties have no change signal, so a view must read them again after refrashStatistic
    // to see new values.
    int getSize() const { return size; }
    int getCntTrip() const { return cntTrip; }
    int getCntSignalOk() const { return cntSignalOk; }
    int getCntSignalNo() const { return cntSignalNo; }
    int getCntBatLow() const { return cntBatLow; }
    double getLatMin() const { return latMin; }
    double getLatMax() const { return latMax; }
    double getLongMin() const { return longMin; }
    double getLongMax() const { return longMax; }

    static QString powerText(int pwrType);
    static QString kindText(int bsType);

    // Every station in the order given; showList filters it, while showBsNameList and the
    // statistics take all of it.
    QVector<BsRecord> stations;
    // The station showBs reports; a default record once clearStation has run.
    BsRecord currentStation;
    QMap<int, QString> cars; // car id -> car number
    // refrashStatistic sets these counts and the bounds below; editing stations does not update
    // them.
    int size = 0;
    int cntTrip = 0;
    int cntSignalOk = 0;
    int cntSignalNo = 0;
    int cntBatLow = 0;
    // Set to the default point by the constructor, then to padded bounds of located stations.
    double latMin;
    double latMax;
    double longMin;
    double longMax;

signals:
    // One entry per station with a position; stations without one are left off the map.
    void infoForMapComplete(QVector<QString> vName, QVector<QString> vMac, QVector<QString> vLat,
                            QVector<QString> vLong, QVector<bool> vTrip);
    void showListComplete(QVector<bool> vTrip, QVector<int> vBat, QVector<bool> vConfig, QVector<int> vGsmSignal,
                          QVector<bool> vChrg, QVector<int> vIdBs, QVector<QString> vName, QVector<QString> vMac,
                          QVector<QString> vOperator, QVector<QString> vSSID, QVector<QString> vPwrType,
                          QVector<QString> vLatitude, QVector<QString> vLongitude, QVector<QString> vDateTime,
                          QVector<QString> vCarName);
    // kept is the station's sent map, handed through unchanged.
    void showBsComplete(int _idBs, QString _name, QString _mac, QString _type, QString _pwrType,
                        QString _dateTime, QString _upTime, QString _radio, QString _phone, QString _ssid,
                        QString _latitude, QString _longitude, bool _trip, int _bat, bool _config,
                        int _gsmSignal, bool _chrg, int _idCar, QString _nameCar, QVector<QString> vAttr,
                        QVector<QString> vOldVal, QVector<QString> vNewVal, QVector<QString> vDateTime,
                        QVariantMap kept);
    void showBsNameListComplete(QVector<int> vId, QVector<QString> vMac, QVector<QString> vName);
    void showCarListComplete(QVector<int> vCarId, QVector<QString> vCarName);

public slots:
    void refrashStatistic();
    void showList(int type);
    void showBs();
    void showBsNameList();
    void showCarList();
    // Forgets the station last fetched, so that an answer without one shows none.
    void clearStation();

private:
    // Private so that instance() is the single way to obtain a Bs.
    explicit Bs(QObject *parent = nullptr);
};
