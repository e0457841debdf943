/*
 * Declares a singleton QObject that keeps the sensor list, station sensors, measurement series and
 * the current sensor as public vectors and records, which callers write directly. QML reads the
 * counters, the check map and vAllMac through properties that have no change signal, so it sees
 * new values only when it reads them again after refrashStatistic, the mapCheckedChange slots or
 * updateAllMac. The slots answer through the signals below, each of which carries parallel vectors
 * of equal length. Index i across all of a signal's vectors describes one sensor or one
 * measurement point.
 */
#pragma once

#include "models/sensorrecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

// Sensors, their last readings and their measurement series, handed to QML as parallel vectors.
class Sensor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int size READ getSize)
    Q_PROPERTY(int cntConfig READ getCntConfig)
    Q_PROPERTY(int cntSignalOk READ getCntSignalOk)
    Q_PROPERTY(int cntSignalNo READ getCntSignalNo)
    Q_PROPERTY(int cntBatLow READ getCntBatLow)
    Q_PROPERTY(QVariantMap mapChecked READ getMapChecked)
    Q_PROPERTY(QVector<QString> vAllMac READ getVAllMac)
    Q_PROPERTY(QString dateFirstMeas READ getDateFirstMeas CONSTANT)

public:
    // The constructor is private, so this is the only way to reach the object.
    static Sensor *instance();

    int getSize() const { return size; }
    int getCntConfig() const { return cntConfig; }
    int getCntSignalOk() const { return cntSignalOk; }
    int getCntSignalNo() const { return cntSignalNo; }
    int getCntBatLow() const { return cntBatLow; }
    QVariantMap getMapChecked() const { return mapChecked; }
    QVector<QString> getVAllMac() const { return vAllMac; }
    QString getDateFirstMeas() const { return dateFirstMeas; }

    // Empties the measurement series before a new device log is stored.
    Q_INVOKABLE void clearVSensMeas();

    // The current sensor list. Statistics, list filters and id lookups read it.
    QVector<SensorRecord> vSens;
    // Each record's history is the series that showSensMeas cuts to a period.
    QVector<SensorRecord> vSensMeas;
    // Station sensors. Both showSensBs and showSensBsMeas read them.
    QVector<SensorRecord> vSensBs;
    // The record that showSensor emits.
    SensorRecord curSens;
    QString dateFirstMeas;
    // Set by refrashStatistic to the number of entries in vSens. The counters below change only in
    // that slot as well.
    int size = 0;
    int cntConfig = 0;
    int cntSignalOk = 0;
    int cntSignalNo = 0;
    int cntBatLow = 0;
    // Only showList with the All filter adds keys here, and each key appears once.
    QVariantMap mapChecked; // Id_sens as decimal text -> checked
    // MACs of every sensor with a check entry, checked or not, in key text order.
    QVector<QString> vAllMac;

signals:
    // 21 vectors of equal length, built by SensorRows::append in vSens order. vTxSnr is always 0.
    void showListComplete(QVector<int> vId, QVector<double> vTime, QVector<double> vTemp, QVector<double> vHum,
                          QVector<double> vPress, QVector<QString> vUID, QVector<int> vType,
                          QVector<QString> vName, QVector<int> vBat, QVector<double> vTempH,
                          QVector<double> vTempL, QVector<double> vHumH, QVector<double> vHumL,
                          QVector<double> vPressH, QVector<double> vPressL, QVector<bool> vSettings,
                          QVector<int> vMeasInt, QVector<int> vTxInt, QVector<int> vTxSnr,
                          QVector<QString> vBsName, QVector<QString> vBsMac);
    void showSensBsComplete(QVector<int> vId, QVector<double> vTime, QVector<double> vTemp, QVector<double> vHum,
                            QVector<double> vPress, QVector<QString> vUID, QVector<int> vType,
                            QVector<QString> vName, QVector<int> vBat, QVector<double> vTempH,
                            QVector<double> vTempL, QVector<double> vHumH, QVector<double> vHumL,
                            QVector<double> vPressH, QVector<double> vPressL, QVector<bool> vSettings,
                            QVector<int> vMeasInt, QVector<int> vTxInt, QVector<int> vTxSnr,
                            QVector<QString> vBsName, QVector<QString> vBsMac);
    // 13 vectors of equal length, one entry per history point, grouped by MAC in request order and
    // then sorted by time.
    void showSensMeasComplete(QVector<double> vTime, QVector<double> vTemp, QVector<double> vHum,
                              QVector<double> vPress, QVector<int> vType, QVector<QString> vName,
                              QVector<QString> vUID, QVector<double> vTempH, QVector<double> vTempL,
                              QVector<double> vHumH, QVector<double> vHumL, QVector<double> vPressH,
                              QVector<double> vPressL);
    void showSensorComplete(int idSens, double time, double temp, double hum, double pres, QString mac, int type,
                            QString name, int bat, double tempH, double tempL, double tempStep, double humH,
                            double humL, double humStep, double presH, double presL, double presStep,
                            bool fSettings, int measInt, int txInt, QString bsName, QString bsMac);

public slots:
    void refrashStatistic();
    void showList(int type);
    void showSensBs();
    // Reads the whole history of each station sensor whose MAC is listed, with no period limit.
    void showSensBsMeas(QList<QString> macList);
    // Period texts are "dd.MM.yyyy hh:mm", both ends included.
    void showSensMeas(QString dateTimeMin, QString dateTimeMax, QVector<QString> vShowMac);
    void showSensor();
    // Forgets the sensor last fetched, so that an answer without one shows none.
    void clearSensor();
    void mapCheckedChange(QString id, bool state);
    void mapCheckedChange(bool state);
    // True when at least one sensor is checked.
    bool mapCheckedState();
    QVector<QString> getShowMac();
    void updateAllMac();

private:
    // Private, so instance() is the only way to create the object.
    explicit Sensor(QObject *parent = nullptr);
    const SensorRecord *findById(int id) const;
};
