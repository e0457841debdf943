#include "bench/reports/storegen.h"

#include "app/dbschema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace StoreGen {

bool fill(QSqlDatabase db, QString *error)
{
    QStringList statements = DbSchema::storeTableStatements();
    for (int i = 0; i < sensorCount; ++i)
        statements << QStringLiteral("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME)"
                                     " VALUES (%1, %2, 'Sensor %1')").arg(i + 1).arg(modelCodes[i]);
    // Time-major like a live store; a daily swing that crosses the upper limit
    // around midnight gives about one excursion per sensor and day. Times are
    // local, in the text form Qt binds a QDateTime in.
    statements << QStringLiteral(
        "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
        " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
        " SELECT s.ID_SENS,"
        " strftime('%Y-%m-%dT%H:%M:%S.000', 1735689600 + m.i * 60, 'unixepoch', 'localtime'),"
        " 2.5 + 6.0 * abs((m.i % 1440) - 720) / 720.0 + ((m.i * 37 + s.ID_SENS) % 10) / 100.0, 2.0, 8.0,"
        " 40.0 + 25.0 * abs(((m.i + 360) % 1440) - 720) / 720.0, 30.0, 60.0,"
        " 100.0 + ((m.i * 13) % 50) / 10.0, 90.0, 110.0"
        " FROM m CROSS JOIN S_CONDITIONAL_SENSORS s ORDER BY m.i, s.ID_SENS").arg(minutesPerYear - 1);

    if (!db.transaction())
        return false;
    for (const QString &sql : qAsConst(statements)) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace StoreGen
