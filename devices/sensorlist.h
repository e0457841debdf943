#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The store side's sensor list as parallel columns, one row per sensor.
struct SensorListRows {
    QVector<int> id;
    QVector<double> time; // Unix seconds of the last reading; 4294967295 when there is none
    QVector<double> temp, hum, pres;
    QVector<QString> uid;
    QVector<int> type;
    QVector<QString> name;
    QVector<double> bat; // percent
    QVector<double> tempHigh, tempLow, humHigh, humLow, presHigh, presLow;
    QVector<bool> applySettings;
    QVector<int> measInt, txInt, snr;

    void reserve(int rows);
};

// Reads the sensors that user idUser may see (all of them for a user without
// filter rows), in name order, keeping the enabled model lines: codes up to 6
// form the first line, codes above 7 the second. Read-only; runs on any thread
// with that thread's connection. expectedRows (the size of the previous list)
// only saves reallocations. A list or filter that could not be read gives no
// rows and says why in error: an unread filter must not show every sensor.
SensorListRows sensorList_Read(QSqlDatabase db, int idUser, bool firstLine, bool secondLine, int expectedRows = 0,
                               QString *error = nullptr);

bool sensorList_Admits(int type, bool firstLine, bool secondLine);

// Battery charge in percent from the stored voltage: 100 above 4.5 V, else (v - 3.0) / 0.015.
double sensorList_BatteryPercent(double volts);

// Check marks after a reload: the listed sensors keep their marks, sensors new
// to the list come in checked, and sensors no longer listed lose theirs.
void sensorList_MergeChecked(QVariantMap &checked, const QVector<int> &listed);

// The user's sensor filter: the THB_ID rows of user idUser in row order; false,
// with the store's reason, when they could not be read.
QVector<int> sensorList_UserFilter(QSqlDatabase db, int idUser, bool *ok = nullptr, QString *error = nullptr);
// "3,7,12" for an id list the program read itself.
QString sensorList_IdText(const QVector<int> &ids);
