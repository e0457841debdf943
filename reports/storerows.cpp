#include "reports/storerows.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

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
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = statement(ids).toUtf8();
    if (sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK)
        return false;
    const QByteArray from = storedForm(lower), to = storedForm(upper);
    sqlite3_bind_text(stmt, 1, from.constData(), from.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, to.constData(), to.size(), SQLITE_TRANSIENT);
    StoreRow row;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char *time = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        row.time = time ? time : "";
        row.timeSize = time ? sqlite3_column_bytes(stmt, 0) : 0;
        row.sensorId = sqlite3_column_int(stmt, 1);
        row.temp = sqlite3_column_double(stmt, 2);
        row.tempLow = sqlite3_column_double(stmt, 3);
        row.tempHigh = sqlite3_column_double(stmt, 4);
        row.hum = sqlite3_column_double(stmt, 5);
        row.humLow = sqlite3_column_double(stmt, 6);
        row.humHigh = sqlite3_column_double(stmt, 7);
        row.key = sqlite3_column_int(stmt, 8);
        each(row);
    }
    sqlite3_finalize(stmt);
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
