#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// One stored measurement row as the reports read it.
struct StoreRow {
    const char *time = ""; // as stored (UTF-8), valid during the call only
    int timeSize = 0;
    qint64 secs = 0; // the time read, Unix seconds
    int sensorId = 0;
    double temp = 0, tempLow = 0, tempHigh = 0;
    double hum = 0, humLow = 0, humHigh = 0;
    double pres = 0, presLow = 0, presHigh = 0;
    int key = 0; // ID_TCON
};

// Hands each stored row of the sensors (ids: numbers the program formatted,
// joined by commas) whose time lies between the two bounds, both included, to
// each, in sensor and time order. Stored times of both forms are read (see
// StoredPeriod). In a store that mixes both forms on one day the index's order
// is not the time order: then restart is called and every row is handed again,
// in time order. False, with the store's reason in error, when a statement
// fails or the connection is not SQLite's. A year of rows is read through SQLite itself: Qt's driver makes a
// QVariant of every column of every row, which cost more than the report's own
// work; and in short read transactions, so that writers are never held out.
bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each, const std::function<void()> &restart,
                   QString *error = nullptr);
