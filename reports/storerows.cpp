#include "reports/storerows.h"

#include "models/storedtime.h"
#include "reports/lazylibrary.h"
#include "reports/storedperiod.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <limits>

namespace {

#define CORVANE_SQLITE_FUNCTIONS(F) \
    F(sqlite3_prepare_v2) F(sqlite3_bind_text) F(sqlite3_step) F(sqlite3_column_text) \
    F(sqlite3_column_bytes) F(sqlite3_column_int) F(sqlite3_column_double) F(sqlite3_column_type) \
    F(sqlite3_finalize)

// The library behind Qt's SQLite driver, which is loaded by the time a store is read.
CORVANE_LAZY_LIBRARY(SqliteApi, "sqlite3", 0, CORVANE_SQLITE_FUNCTIONS)

QString statement(const QString &ids, const QString &timeOrder)
{
    return QStringLiteral("SELECT TCON_TIME, ID_SENS, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM,"
                          " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON"
                          " FROM I_TEST_CONDITIONS WHERE ID_SENS in (%1) AND TCON_TIME >= ? AND TCON_TIME < ?"
                          " ORDER BY ID_SENS, %2, ID_TCON")
        .arg(ids, timeOrder);
}

enum class Pass { Done, Failed, OutOfOrder };

// A measured value that was never stored (NULL, which is also what SQLite makes
// of NaN) cannot be read; taken as 0 it would count as a reading of zero.
double measured(const SqliteApi &api, sqlite3_stmt *stmt, int column)
{
    return api.sqlite3_column_type(stmt, column) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                : api.sqlite3_column_double(stmt, column);
}

Pass readWithSqlite(const SqliteApi &api, sqlite3 *handle, const QString &sql, qint64 lower, qint64 upper,
                    const std::function<void(const StoreRow &)> &each)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (api.sqlite3_prepare_v2(handle, text.constData(), text.size(), &stmt, nullptr) != SQLITE_OK)
        return Pass::Failed;
    const QByteArray from = StoredPeriod::lowerBound(lower).toUtf8();
    const QByteArray to = StoredPeriod::upperBound(upper + 1).toUtf8();
    api.sqlite3_bind_text(stmt, 1, from.constData(), from.size(), SQLITE_TRANSIENT);
    api.sqlite3_bind_text(stmt, 2, to.constData(), to.size(), SQLITE_TRANSIENT);
    StoredTimeReader reader;
    StoredPeriod::TimeOrder order;
    StoreRow row;
    int rc;
    while ((rc = api.sqlite3_step(stmt)) == SQLITE_ROW) {
        const char *time = reinterpret_cast<const char *>(api.sqlite3_column_text(stmt, 0));
        row.time = time ? time : "";
        row.timeSize = time ? api.sqlite3_column_bytes(stmt, 0) : 0;
        row.secs = reader.toUnix(row.time, row.timeSize);
        // The bounds also let through rows of the end days in the other form.
        if (row.secs < lower || row.secs > upper)
            continue;
        row.sensorId = api.sqlite3_column_int(stmt, 1);
        if (!order.follows(row.sensorId, row.secs)) {
            api.sqlite3_finalize(stmt);
            return Pass::OutOfOrder;
        }
        row.temp = measured(api, stmt, 2);
        row.tempLow = api.sqlite3_column_double(stmt, 3);
        row.tempHigh = api.sqlite3_column_double(stmt, 4);
        row.hum = measured(api, stmt, 5);
        row.humLow = api.sqlite3_column_double(stmt, 6);
        row.humHigh = api.sqlite3_column_double(stmt, 7);
        row.pres = measured(api, stmt, 8);
        row.presLow = api.sqlite3_column_double(stmt, 9);
        row.presHigh = api.sqlite3_column_double(stmt, 10);
        row.key = api.sqlite3_column_int(stmt, 11);
        each(row);
    }
    api.sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? Pass::Done : Pass::Failed;
}

} // namespace

bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each, const std::function<void()> &restart)
{
    static const SqliteApi api;
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    // The store is SQLite's; any other connection holds no rows of it.
    if (!api.loaded || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        return false;
    const Pass pass = readWithSqlite(api, h, statement(ids, QStringLiteral("TCON_TIME")), lower, upper, each);
    if (pass != Pass::OutOfOrder)
        return pass == Pass::Done;
    restart();
    return readWithSqlite(api, h, statement(ids, StoredPeriod::mixedFormsOrder()), lower, upper, each) == Pass::Done;
}
