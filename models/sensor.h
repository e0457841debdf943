#pragma once

#include "models/sensorrecord.h"

#include <QObject>
#include <QVector>

// Sensors, their last readings and their measurement series.
class Sensor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dateFirstMeas READ getDateFirstMeas CONSTANT)

public:
    static Sensor *instance();

    QString getDateFirstMeas() const { return dateFirstMeas; }

    // Empties the measurement series before a new device log is stored.
    Q_INVOKABLE void clearVSensMeas();

    QVector<SensorRecord> vSens;
    SensorRecord curSens;
    QVector<SensorRecord> vSensBs;
    QVector<SensorRecord> vSensMeas;
    QString dateFirstMeas;

private:
    explicit Sensor(QObject *parent = nullptr);
};
