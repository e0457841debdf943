/*
 * Fills a test database with three sensors, two days of readings for each, and an operator account
 * for screen tests. fill first runs the store schema statements. It then replaces each sensor row
 * and its series inside one transaction. Only after the commit does it look up the operator login;
 * if it is absent, it creates the user through SysUser and marks the first log-in as done.
 */
#include "tests/support/storescreendata.h"

#include "app/dbschema.h"
#include "app/sysuser.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtMath>

namespace StoreScreenData {

namespace {

// One sensor; base is the centre of its temperature series.
struct SensorRow {
    int id;
    int type;
    const char *name;
    const char *uid;
    // For sensor 3, base 5 with a swing of ±4 gives 1 to 9 against limits of 2 and 8.
    double tLow, tHigh, hLow, hHigh, pLow, pHigh;
    double battery;
    double base; // temperature the series swings around
};

// Names sort as listed; the cold room's series leaves its limits.
const SensorRow sensors[] = {
    {3, 2, "Камера 1", "0A1B2C3D", 2, 8, 30, 70, 90, 110, 3.9, 5},
    {5, 8, "Камера 2", "4E5F6A7B", -20, -10, 30, 80, 0, 0, 4.6, -14},
    {9, 12, "Склад", "8C9DAEBF", 15, 25, 0, 0, 0, 0, 3.3, 21},
};

bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qWarning("StoreScreenData: %s", qPrintable(q.lastError().text()));
    return false;
}

bool addSensor(QSqlDatabase db, const SensorRow &s, const QDateTime &now)
{
    QSqlQuery q(db);
    // OR REPLACE makes a row that clashes with an existing key replace it. Intervals 10 and 6, the
    // apply flag 0 and level 70 are fixed in the statement.
    q.prepare("INSERT OR REPLACE INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID, SENS_TYPE,"
              " SENS_MEAS_INTERVAL, SENS_TX_INTERVAL, SENS_TEMP_LOW, SENS_TEMP_HIGH, SENS_HUM_LOW, SENS_HUM_HIGH,"
              " SENS_PRES_LOW, SENS_PRES_HIGH, SENS_APPLAY_SETTINGS, SENS_BATT_LEVEL, SENS_COND_TIME_LAST,"
              " SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST, SENS_LEVEL)"
              " VALUES (?, ?, ?, ?, 10, 6, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 70)");
    // The latest values are base + 1.5 degrees, humidity 45 and pressure 100, timed at now.
    for (const QVariant &v : {QVariant(s.id), QVariant(QString::fromUtf8(s.name)), QVariant(QString::fromUtf8(s.uid)),
                              QVariant(s.type), QVariant(s.tLow), QVariant(s.tHigh), QVariant(s.hLow),
                              QVariant(s.hHigh), QVariant(s.pLow), QVariant(s.pHigh), QVariant(s.battery),
                              QVariant(now), QVariant(s.base + 1.5), QVariant(45.0), QVariant(100.0)})
        q.addBindValue(v);
    return exec(q);
}

bool addSeries(QSqlDatabase db, const SensorRow &s, const QDateTime &now)
{
    // The sensor's old readings are deleted first, so a rerun does not duplicate the series.
    QSqlQuery clear(db);
    clear.prepare("DELETE FROM I_TEST_CONDITIONS WHERE ID_SENS = ?");
    clear.addBindValue(s.id);
    if (!exec(clear))
        return false;
    QSqlQuery q(db);
    q.prepare("INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
              " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Every 20 minutes over two days: a daily swing of four degrees.
    const int points = 2 * 24 * 3;
    // Runs from i 144 down to 0, oldest first: 145 readings 20 minutes apart, ending at now. A
    // full phase takes 72 readings (24 hours); at i 18 the phase is π/2, giving temperature base +
    // 4 and humidity 50. Pressure, 100 ± 2, takes two days per cycle.
    for (int i = points; i >= 0; --i) {
        const double phase = 2 * M_PI * i / (24 * 3);
        for (const QVariant &v : {QVariant(s.id), QVariant(now.addSecs(-i * 20 * 60)),
                                  QVariant(s.base + 4 * qSin(phase)), QVariant(s.tLow), QVariant(s.tHigh),
                                  QVariant(50 + 15 * qCos(phase)), QVariant(s.hLow), QVariant(s.hHigh),
                                  QVariant(100 + 2 * qSin(phase / 2)), QVariant(s.pLow), QVariant(s.pHigh)})
            q.addBindValue(v);
        if (!exec(q))
            return false;
    }
    return true;
}

} // namespace

bool fill(QSqlDatabase db, const QDateTime &now)
{
    // The schema statements run outside the transaction, and a failure returns false without a
    // warning.
    for (const QString &sql : DbSchema::storeTableStatements()) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return false;
    }
    if (!db.transaction())
        return false;
    bool ok = true;
    // After the first failure ok stays false, later sensors are skipped, and the whole transaction
    // rolls back.
    for (const SensorRow &s : sensors)
        ok = ok && addSensor(db, s, now) && addSeries(db, s, now);
    if (!(ok ? db.commit() : (db.rollback(), false)))
        return false;
    // The account step runs only after the sensor data is committed.
    QSqlQuery known(db);
    known.prepare("SELECT 1 FROM SYS_USERS WHERE USER_LOGIN = ?");
    known.addBindValue(QString::fromLatin1(operatorLogin()));
    if (!exec(known))
        return false;
    // An existing account is left unchanged.
    if (known.next())
        return true;
    // Frees the lookup's result before createUser writes to the same table.
    known.finish();
    // The account goes through the program's own path, so its password is hashed as in use.
    if (!SysUser::instance()->createUser(QStringLiteral("Иванов"), QStringLiteral("Иван"),
                                         QStringLiteral("Иванович"), QStringLiteral("+70000000000"), 1,
                                         QString::fromLatin1(operatorLogin()),
                                         QString::fromLatin1(operatorPassword())))
        return false;
    // Its first log-in is behind it: the main page opens without asking for a new password.
    QSqlQuery done(db);
    done.prepare("UPDATE SYS_USERS SET USER_AFIRST_AUTH = 1, USER_ADATE_PSWR = ? WHERE USER_LOGIN = ?");
    // Sets the password date to now.
    done.addBindValue(now);
    done.addBindValue(QString::fromLatin1(operatorLogin()));
    return exec(done);
}

} // namespace StoreScreenData
