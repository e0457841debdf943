#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// One stored measurement row as the storage-conditions report reads it.
struct StoreRow {
    const char *time = ""; // as stored (UTF-8), valid during the call only
    int timeSize = 0;
    int sensorId = 0;
    double temp = 0, tempLow = 0, tempHigh = 0;
    double hum = 0, humLow = 0, humHigh = 0;
    int key = 0; // ID_TCON
};

// Hands each stored row of the sensors (ids: numbers the program formatted,
// joined by commas) between the two bounds, both included, to each, in sensor
// and time order; false when the statement fails or the connection is not
// SQLite's. A year of rows is read through SQLite itself: Qt's driver makes a
// QVariant of every column of every row, which cost more than the report's own work.
bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each);
