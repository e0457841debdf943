#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// One change of a station's settings.
struct BsHistoryEntry {
    QString attr;
    QString oldVal;
    QString newVal;
};

// One base station (station, receiver or bridge) as the server reports it.
struct BsRecord {
    qint32 Id_BS = 0;
    QString BS_MAC;
    quint32 car_id = 0;
    QString car_number;
    // Members a save sends back untouched, as the server gave them ("BS_rf_chan",
    // and "car_id": the car's id, null without a car).
    QVariantMap sent;
    qint32 BS_type = 0;
    QString BS_name;
    quint8 BS_gms_hw = 0;
    QString BS_gsm_opname;
    QString BS_gsm_num;
    bool BS_gsm_status = false;
    quint8 BS_gsm_signal = 0;
    quint8 batlevel = 0;
    bool BS_bat_chrg = false;
    quint8 BS_pwr_type = 0;
    quint8 BS_rf_qty = 0;
    quint8 BS_rf_status = 0;
    QString BS_rf_SSID;
    QString BS_rf_chan;
    QString BS_lat;
    QString BS_long;
    QString BS_datetime;
    QString BS_uptime;
    qint32 BS_trip_id = 0;
    bool BS_New_Sett_Apply = false;
    QMap<quint32, BsHistoryEntry> history;
};
