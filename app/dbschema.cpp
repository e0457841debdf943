#include "app/dbschema.h"

#include <QSqlQuery>

namespace DbSchema {

QStringList ownTableStatements()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_COMMENTS_SENS_OUT ( ID_COMMENT     INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "ID_SENS_OUT    int, ID_SENS_IN     int, COMMENT_SENS   VARCHAR(200) NOT NULL, COMMENT_PARAM VARCHAR(1))"),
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
        // Rooms: the id is the creation time in Unix seconds, the picture PNG or JPEG bytes.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_MAP_ICO ("
                       " ROOM_ID INTEGER PRIMARY KEY, ROOM_NAME VARCHAR(100), ROOM_ICO BLOB)"),
        // Sensor markers on room pictures; a sensor lies on one room at most.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_MAP_THB ("
                       " THB_ID INTEGER PRIMARY KEY, MAP_ID INTEGER, COORD_X INTEGER, COORD_Y INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS S_CORVANE_MAP_THB_MAP ON S_CORVANE_MAP_THB (MAP_ID)"),
        // Local users; ID_USER 1 is never listed, so the program's accounts start at 2.
        QStringLiteral("CREATE TABLE IF NOT EXISTS SYS_USERS ("
                       " ID_USER INTEGER PRIMARY KEY,"
                       " ID_DEP INTEGER, ID_JOB INTEGER,"
                       " USER_FAM VARCHAR(100), USER_IMA VARCHAR(100), USER_OTH VARCHAR(100),"
                       " USER_LOGIN VARCHAR(100),"
                       " USER_MOBILE_PHONE VARCHAR(100),"
                       " USER_AROLE INTEGER,"
                       " USER_AFIRST_AUTH BOOLEAN,"
                       " USER_ADATE_PSWR TIMESTAMP)"),
        // Password hashes of the local accounts, keyed by the upper-cased login.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_CREDENTIALS ("
                       " CRED_LOGIN VARCHAR(100) PRIMARY KEY,"
                       " CRED_SALT BLOB NOT NULL,"
                       " CRED_HASH BLOB NOT NULL,"
                       " CRED_ITERATIONS INTEGER NOT NULL)"),
        // Every login ever created and the account id it was given: a deleted
        // login is never created again, nor its id given to another.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_ARCH_USER ("
                       " ARCH_USER_ID INTEGER NOT NULL,"
                       " ARCH_USER_LOGIN VARCHAR(100),"
                       " ARCH_USER_ACCOUNT INTEGER)"),
        // Sensors whose alerts reach a user.
        QStringLiteral("CREATE TABLE IF NOT EXISTS I_USER_COND_RESPONSIBLE ("
                       " ID_USER INTEGER, ID_SENS INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS SYS_APP_SETTINGS ("
                       " ID_USER INTEGER)"),
        // The event log, listed by user and period.
        QStringLiteral("CREATE TABLE IF NOT EXISTS S_CORVANE_LOG ("
                       " ID_LOG INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " LOG_TIME TIMESTAMP,"
                       " LOG_TEXT TEXT,"
                       " LOG_USER_LOGIN VARCHAR(100),"
                       " LOG_USER_FIO VARCHAR(100),"
                       " LOG_COMMENT VARCHAR(400))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS S_CORVANE_LOG_TIME ON S_CORVANE_LOG (LOG_TIME)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS S_CORVANE_LOG_USER_TIME"
                       " ON S_CORVANE_LOG (LOG_USER_LOGIN, LOG_TIME)"),
    };
}

} // namespace DbSchema
