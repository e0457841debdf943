#pragma once

#include "models/sensorrecord.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// The 21 parallel columns of a sensor list, index i of each describing one sensor.
struct SensorRows {
    QVector<int> vId;
    QVector<double> vTime;
    QVector<double> vTemp;
    QVector<double> vHum;
    QVector<double> vPress;
    QVector<QString> vUID;
    QVector<int> vType;
    QVector<QString> vName;
    QVector<int> vBat;
    QVector<double> vTempH;
    QVector<double> vTempL;
    QVector<double> vHumH;
    QVector<double> vHumL;
    QVector<double> vPressH;
    QVector<double> vPressL;
    QVector<bool> vSettings;
    QVector<int> vMeasInt;
    QVector<int> vTxInt;
    QVector<int> vTxSnr;
    QVector<QString> vBsName;
    QVector<QString> vBsMac;

    // emptyBsName stands in for a station name that is empty.
    void append(const SensorRecord &sensor, const QString &emptyBsName = QString());
};

// The 13 parallel columns of a measurement table, index i of each describing one point.
struct MeasRows {
    QVector<double> vTime;
    QVector<double> vTemp;
    QVector<double> vHum;
    QVector<double> vPress;
    QVector<int> vType;
    QVector<QString> vName;
    QVector<QString> vUID;
    QVector<double> vTempH;
    QVector<double> vTempL;
    QVector<double> vHumH;
    QVector<double> vHumL;
    QVector<double> vPressH;
    QVector<double> vPressL;

    void append(const SensorRecord &sensor, quint32 time, const MeasRecord &point);
};

// Points of the first sensor with each MAC, in the order of macs and then by time,
// whose time lies within [min, max].
MeasRows packSeries(const QVector<SensorRecord> &sensors, const QVector<QString> &macs,
                    quint32 min = 0, quint32 max = 4294967295u);
