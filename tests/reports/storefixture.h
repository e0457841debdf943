#pragma once

#include "app/dbschema.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtTest>

// Sensor and measurement rows in a real SQLite file, written the way the store writes them.
namespace StoreFixture {

struct Limits {
    double tLow = 2, tHigh = 8, hLow = 30, hHigh = 60, pLow = 90, pHigh = 110;
};

inline bool createTables(QSqlDatabase db)
{
    for (const QString &sql : DbSchema::storeTableStatements()) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            qWarning() << q.lastError().text();
            return false;
        }
    }
    return true;
}

inline bool addSensor(QSqlDatabase db, int id, int type, const QString &name)
{
    QSqlQuery q(db);
    q.prepare("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (?, ?, ?)");
    q.addBindValue(id);
    q.addBindValue(type);
    q.addBindValue(name);
    return q.exec();
}

// Inserts `count` rows of 5 °C, `step` seconds apart from `first` (Unix seconds), in
// one statement; `sensor` is the SQL of each row's sensor, where m.i counts the rows
// from 0. Times are written as local or as UTC wall time.
inline bool addRowSeries(QSqlDatabase db, int count, qint64 first, int step, const QString &sensor, bool local)
{
    QSqlQuery q(db);
    return q.exec(QString("WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
                          " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP)"
                          " SELECT %2, strftime('%Y-%m-%dT%H:%M:%S.000', %3 + m.i * %4, 'unixepoch'%5), 5 FROM m")
                      .arg(count - 1)
                      .arg(sensor)
                      .arg(first)
                      .arg(step)
                      .arg(local ? ", 'localtime'" : ""));
}

// Returns the row's ID_TCON, or -1. A QDateTime is stored as the program
// stores it; a text as it stands, as another tool may have written it.
inline int addRow(QSqlDatabase db, int sensorId, const QVariant &time, double t, double h = 45, double p = 100,
                  const Limits &l = Limits())
{
    QSqlQuery q(db);
    q.prepare("INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
              " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariant &v : {QVariant(sensorId), time, QVariant(t), QVariant(l.tLow), QVariant(l.tHigh),
                              QVariant(h), QVariant(l.hLow), QVariant(l.hHigh), QVariant(p), QVariant(l.pLow),
                              QVariant(l.pHigh)})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

// A data table of the forms stored times come in, as a column "formats" of the
// formats used in turn row by row: Qt's (the program's own) and SQLite's.
inline void timeFormRows()
{
    QTest::addColumn<QStringList>("formats");
    QTest::newRow("Qt's form") << QStringList{"yyyy-MM-ddThh:mm:ss.zzz"};
    QTest::newRow("Qt's form, whole seconds") << QStringList{"yyyy-MM-ddThh:mm:ss"};
    QTest::newRow("SQLite's form") << QStringList{"yyyy-MM-dd hh:mm:ss"};
    QTest::newRow("SQLite's form, milliseconds") << QStringList{"yyyy-MM-dd hh:mm:ss.zzz"};
    QTest::newRow("both forms on one day") << QStringList{"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss.zzz"};
}

} // namespace StoreFixture
