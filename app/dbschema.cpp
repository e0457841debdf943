#include "app/dbschema.h"

#include <QSqlQuery>

namespace DbSchema {

QStringList ownTableStatements()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_COMMENTS_SENS_OUT ( ID_COMMENT     INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "ID_SENS_OUT    int, ID_SENS_IN     int, COMMENT_SENS   VARCHAR(200) NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE ( S_ID INTEGER PRIMARY KEY, S_INTERVAL_CHANGE_PSWR int, "
                       "S_WINDOW_AUTH boolean, S_MIN_PSWR int, S_MAIN_PERSON VARCHAR(100) NOT NULL, S_VER int)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_ORGANIZATION ( ID_ORG             INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "ORG_NAME_LONG      VARCHAR(200) NOT NULL, ORG_ADDRESS        VARCHAR(200) NOT NULL, "
                       "ORG_NOTES      VARCHAR(200) NOT NULL)"),
    };
}

bool createSqliteTables(QSqlDatabase db)
{
    bool ok = false;
    for (const QString &sql : ownTableStatements()) {
        QSqlQuery query(db);
        ok = query.exec(sql);
    }
    return ok;
}

QStringList storeTableStatements()
{
    return {
        // Known sensors with their configuration and last reading.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CONDITIONAL_SENSORS ("
                       " ID_SENS INTEGER PRIMARY KEY,"
                       " SENS_NAME VARCHAR(100),"
                       " SENS_UID VARCHAR(100),"
                       " SENS_TYPE INTEGER,"
                       " SENS_MEAS_INTERVAL INTEGER,"
                       " SENS_TX_INTERVAL INTEGER,"
                       " SENS_TEMP_LOW DOUBLE, SENS_TEMP_HIGH DOUBLE,"
                       " SENS_HUM_LOW DOUBLE, SENS_HUM_HIGH DOUBLE,"
                       " SENS_PRES_LOW DOUBLE, SENS_PRES_HIGH DOUBLE,"
                       " SENS_APPLAY_SETTINGS INTEGER,"
                       " SENS_BATT_LEVEL INTEGER,"
                       " SENS_COND_TIME_LAST TIMESTAMP,"
                       " SENS_TEMP_LAST DOUBLE, SENS_HUM_LAST DOUBLE, SENS_PRESS_LAST DOUBLE,"
                       " SENS_LEVEL INTEGER,"
                       " SENS_ALERT_TEMP_LOW DOUBLE, SENS_ALERT_TEMP_HIGH DOUBLE,"
                       " SENS_ALERT_HUM_LOW DOUBLE, SENS_ALERT_HUM_HIGH DOUBLE,"
                       " SENS_ALERT_PRES_LOW DOUBLE, SENS_ALERT_PRES_HIGH DOUBLE)"),
        // Stored measurement series with the limits in force at each point.
        QStringLiteral("CREATE TABLE IF NOT EXISTS I_TEST_CONDITIONS ("
                       " ID_TCON INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " ID_SENS INTEGER,"
                       " TCON_TIME TIMESTAMP,"
                       " TCON_TEMP DOUBLE, TCON_TEMP_LOW DOUBLE, TCON_TEMP_HIGH DOUBLE,"
                       " TCON_HUM DOUBLE, TCON_HUM_LOW DOUBLE, TCON_HUM_HIGH DOUBLE,"
                       " TCON_PRES DOUBLE, TCON_PRES_LOW DOUBLE, TCON_PRES_HIGH DOUBLE)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS I_TEST_CONDITIONS_SENS_TIME"
                       " ON I_TEST_CONDITIONS (ID_SENS, TCON_TIME)"),
        // Per-user sensor visibility: a user with rows sees only those sensors.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_THB_FILTER ("
                       " USER_ID INTEGER, THB_ID INTEGER)"),
    };
}

} // namespace DbSchema
