#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// One measurement point with the limits in force at that time.
struct MeasRecord {
    double temp = 0;
    double temp_low = 0;
    double temp_high = 0;
    double hum = 0;
    double hum_low = 0;
    double hum_high = 0;
    double pres = 0;
    double pres_low = 0;
    double pres_high = 0;
    QString lat;
    QString lon; // "long" on the wire
};

// One THB sensor: settings, last reading and, where loaded, its history.
struct SensorRecord {
    qint32 Id_sens = 0;
    QString Sens_MAC;
    QString Sens_NAME;
    qint32 Id_BS = 0;
    QString BS_MAC;
    QString BS_name;
    qint32 Sens_type = 0;
    qint8 Sens_calibr_interval = 0;
    double Meas_temp = 0;
    double Sens_Temp_low = 0;
    double Sens_Temp_high = 0;
    double Sens_Temp_step = 0;
    double Meas_Hum = 0;
    double Sens_Hum_low = 0;
    double Sens_Hum_high = 0;
    double Sens_Hum_step = 0;
    double Meas_Pres = 0;
    double Sens_Pres_low = 0;
    double Sens_Pres_high = 0;
    double Sens_Pres_step = 0;
    quint8 batlevel = 0;
    QString Meas_time;
    qint32 Sens_Meas_interval = 0;
    qint32 Sens_TX_Interval = 0;
    bool Sens_New_Sett_Apply = false;
    qint16 Sens_x = 0;
    qint16 Sens_y = 0;
    QMap<quint32, MeasRecord> history;
    // Members a save sends back untouched, as the server gave them
    // ("Sens_calibr_interval", which the 8-bit field above cuts).
    QVariantMap sent;
};
