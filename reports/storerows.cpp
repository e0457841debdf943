#include "reports/storerows.h"

#include "reports/lazylibrary.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

#define CORVANE_SQLITE_FUNCTIONS(F) \
    F(sqlite3_prepare_v2) F(sqlite3_bind_text) F(sqlite3_step) F(sqlite3_column_text) \
    F(sqlite3_column_bytes) F(sqlite3_column_int) F(sqlite3_column_double) F(sqlite3_finalize)

// The library behind Qt's SQLite driver, which is loaded by the time a store is read.
CORVANE_LAZY_LIBRARY(SqliteApi, "sqlite3", 0, CORVANE_SQLITE_FUNCTIONS)

QString statement(const QString &ids)
{
    return QStringLiteral("SELECT TCON_TIME, ID_SENS, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM,"
                          " TCON_HUM_LOW, TCON_HUM_HIGH, ID_TCON FROM I_TEST_CONDITIONS"
                          " WHERE ID_SENS in (%1) AND TCON_TIME >= ? AND TCON_TIME <= ?"
                          " ORDER BY ID_SENS, TCON_TIME, ID_TCON")
        .arg(ids);
}

// The bound as Qt binds a QDateTime, the form the times are stored in.
QByteArray storedForm(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(Qt::ISODateWithMs).toUtf8();
}

bool readWithSqlite(sqlite3 *handle, const QString &ids, qint64 lower, qint64 upper,
                    const std::function<void(const StoreRow &)> &each)
{
    static const SqliteApi api;
    if (!api.loaded)
        return false;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = statement(ids).toUtf8();
    if (api.sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK)
        return false;
    const QByteArray from = storedForm(lower), to = storedForm(upper);
    api.sqlite3_bind_text(stmt, 1, from.constData(), from.size(), SQLITE_TRANSIENT);
    api.sqlite3_bind_text(stmt, 2, to.constData(), to.size(), SQLITE_TRANSIENT);
    StoreRow row;
    int rc;
    while ((rc = api.sqlite3_step(stmt)) == SQLITE_ROW) {
        const char *time = reinterpret_cast<const char *>(api.sqlite3_column_text(stmt, 0));
        row.time = time ? time : "";
        row.timeSize = time ? api.sqlite3_column_bytes(stmt, 0) : 0;
        row.sensorId = api.sqlite3_column_int(stmt, 1);
        row.temp = api.sqlite3_column_double(stmt, 2);
        row.tempLow = api.sqlite3_column_double(stmt, 3);
        row.tempHigh = api.sqlite3_column_double(stmt, 4);
        row.hum = api.sqlite3_column_double(stmt, 5);
        row.humLow = api.sqlite3_column_double(stmt, 6);
        row.humHigh = api.sqlite3_column_double(stmt, 7);
        row.key = api.sqlite3_column_int(stmt, 8);
        each(row);
    }
    api.sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each)
{
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
        if (h)
            return readWithSqlite(h, ids, lower, upper, each);
    }
    return false; // the store is SQLite's; any other connection holds no rows of it
}
