/*
 * Builds, and keeps between runs, a SQLite file of generated sensor readings. ensure names the
 * file from the sensor and day counts and reuses it only when a read-only check finds exactly one
 * row in the BENCH_COMPLETE marker table; otherwise it deletes the file and fills it again. fill
 * writes the schema, one row per sensor and all readings in a single recursive-CTE insert, inside
 * one transaction with journaling and syncing off. The marker is written last in that same
 * transaction, so a fill that stops early leaves no marker and the file is rebuilt next time.
 */
#include "bench/storescale/scalestore.h"

#include "app/dbschema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace ScaleStore {

int modelCode(int sensorId)
{
    static const int codes[] = {2, 4, 6, 8, 12, 14};
    // Ids start at 1 and cycle through six codes: id 1 gives 2, id 6 gives 14, id 7 gives 2 again.
    return codes[(sensorId - 1) % 6];
}

namespace {

bool exec(QSqlDatabase db, const QString &sql, QString *error)
{
    // On failure the driver's error text is handed back through `error`.
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

bool fill(QSqlDatabase db, int sensors, int days, QString *error)
{
    if (!exec(db, QStringLiteral("PRAGMA journal_mode = OFF"), error)
        || !exec(db, QStringLiteral("PRAGMA synchronous = OFF"), error) || !db.transaction())
        return false;
    for (const QString &sql : DbSchema::storeTableStatements())
        if (!exec(db, sql, error))
            return false;
    for (int id = 1; id <= sensors; ++id) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(modelCode(id));
        // Zero-padded to three digits, e.g. id 7 gives "Датчик 007"; ids above 999 come out wider.
        q.addBindValue(QStringLiteral("Датчик %1").arg(id, 3, 10, QLatin1Char('0')));
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    // The time text is made once per five minutes; a daily swing crosses the
    // upper limit around midnight (about one excursion per sensor and day), and
    // the limits are raised on the first of each month.
    const QString rows = QStringLiteral(
        "WITH RECURSIVE m(i, t) AS (SELECT 0, strftime('%Y-%m-%dT%H:%M:%S.000', %1, 'unixepoch', 'localtime')"
        " UNION ALL SELECT i + 1, strftime('%Y-%m-%dT%H:%M:%S.000', %1 + (i + 1) * 300, 'unixepoch', 'localtime')"
        " FROM m WHERE i < %2)"
        " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
        " SELECT s.ID_SENS, m.t,"
        " 2.5 + 6.0 * abs((m.i % 288) - 144) / 144.0 + ((m.i * 37 + s.ID_SENS) % 10) / 100.0,"
        " 2.0, 8.0 + (substr(m.t, 9, 2) = '01') * 0.5,"
        " 40.0 + 25.0 * abs(((m.i + 72) % 288) - 144) / 144.0, 30.0, 60.0,"
        " 100.0 + ((m.i * 13 + s.ID_SENS) % 50) / 10.0, 90.0, 110.0"
        " FROM m CROSS JOIN S_CONDITIONAL_SENSORS s ORDER BY m.i, s.ID_SENS")
                             .arg(firstSecond)
                             .arg(qint64(days) * rowsPerDay - 1);
    // With 2 days the CTE runs i from 0 to 575, so each sensor gets 576 rows in time order; at i %
    // 288 = 0 the temperature is 8.5 plus at most 0.09, above the 8.0 limit, and at 144 it drops
    // to 2.5. The marker then stores 576 per sensor.
    if (!exec(db, rows, error)
        || !exec(db, QStringLiteral("CREATE TABLE BENCH_COMPLETE (ROWS_PER_SENSOR int)"), error)
        || !exec(db, QStringLiteral("INSERT INTO BENCH_COMPLETE VALUES (%1)").arg(qint64(days) * rowsPerDay), error))
        return false;
    // Commit makes the readings and the marker appear together; its failure is returned as false.
    return db.commit();
}

bool complete(const QString &path)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scale-check"));
        db.setDatabaseName(path);
        // Read-only, so the check never alters the file; a file without the marker table fails the
        // query and counts as incomplete.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM BENCH_COMPLETE"), db);
            ok = q.next() && q.value(0).toInt() == 1;
        }
        // The connection object goes out of scope before removeDatabase, which Qt requires to drop
        // a named connection cleanly.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scale-check"));
    return ok;
}

} // namespace

QString ensure(const QString &folder, int sensors, int days, QString *error)
{
    // E.g. 50 sensors over 365 days gives "store-50x365.db" inside the folder.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("store-%1x%2.db").arg(sensors).arg(days));
    if (QFile::exists(path) && complete(path))
        return path;
    // Any incomplete file is removed so the fill starts from an empty database.
    QFile::remove(path);
    std::printf("generating %d sensors x %d days into %s ...\n", sensors, days, qPrintable(path));
    std::fflush(stdout);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scale-fill"));
        db.setDatabaseName(path);
        ok = db.open() && fill(db, sensors, days, error);
        // When open fails, fill never runs and leaves `error` empty, so the driver's reason is
        // used instead.
        if (!ok && error->isEmpty())
            *error = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scale-fill"));
    if (!ok) {
        // A partly filled file is deleted, so a later run never sees it; the empty path tells the
        // caller it failed.
        QFile::remove(path);
        return QString();
    }
    return path;
}

} // namespace ScaleStore
