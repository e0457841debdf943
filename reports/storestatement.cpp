/*
 * Runs statements directly on the sqlite3 handle behind Qt's SQLite driver, reaching SQLite's
 * functions through a table loaded from the library by name. The constructor takes the handle from
 * the driver and prepares the statement. next steps and keeps the store's message on failure,
 * reset rewinds and clears the failure, and the column readers read the current row. errorText
 * picks its reason in order: the library not loaded, then no SQLite handle, then the store's
 * message.
 */
#include "reports/storestatement.h"

#include "app/storeerror.h"
#include "reports/lazylibrary.h"

#include <QObject>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <limits>

// Every SQLite function the statements call; CORVANE_LAZY_LIBRARY gets this list to load.
#define CORVANE_STATEMENT_FUNCTIONS(F) \
    F(sqlite3_prepare_v2) F(sqlite3_bind_text) F(sqlite3_bind_int) F(sqlite3_bind_int64) F(sqlite3_step) F(sqlite3_column_text) \
    F(sqlite3_column_bytes) F(sqlite3_column_int) F(sqlite3_column_int64) F(sqlite3_column_double) F(sqlite3_column_type) \
    F(sqlite3_finalize) F(sqlite3_reset) F(sqlite3_errmsg)

// The library behind Qt's SQLite driver, which is loaded by the time a store is read.
CORVANE_LAZY_LIBRARY(StatementApi, "sqlite3", 0, CORVANE_STATEMENT_FUNCTIONS)

namespace {

const StatementApi &api()
{
    // Loaded on first use and shared by every statement; a function-local static is initialised
    // once, even across threads.
    static const StatementApi loaded;
    return loaded;
}

sqlite3 *handleOf(QSqlDatabase db)
{
    // A closed connection gives no handle. The type name check turns away any other driver's
    // handle, so such a connection ends up with nullptr.
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the sqlite3 pointer itself, so its data is read as a pointer to that
    // pointer.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

StoreStatement::StoreStatement(QSqlDatabase db, const QByteArray &sql)
    : fns(&api())
{
    handle = handleOf(db);
    if (!handle || !fns->loaded)
        return;
    // Passing the byte size lets SQLite read the text without a terminating zero.
    if (fns->sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK) {
        message = QString::fromUtf8(fns->sqlite3_errmsg(handle));
        fns->sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

StoreStatement::~StoreStatement()
{
    if (stmt)
        fns->sqlite3_finalize(stmt);
}

void StoreStatement::bind(int index, const QByteArray &text)
{
    if (stmt)
        fns->sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
}

void StoreStatement::bind(int index, int value)
{
    if (stmt)
        fns->sqlite3_bind_int(stmt, index, value);
}

void StoreStatement::bind(int index, qint64 value)
{
    if (stmt)
        fns->sqlite3_bind_int64(stmt, index, value);
}

void StoreStatement::reset()
{
    if (stmt)
        fns->sqlite3_reset(stmt);
    // Clearing the flag lets next step again after a failure.
    error = false;
}

QString StoreStatement::errorText() const
{
    if (!fns->loaded)
        return fns->error;
    if (!handle)
        return StoreError::notConnected();
    return message;
}

bool StoreStatement::next()
{
    if (!stmt || error)
        return false;
    const int rc = fns->sqlite3_step(stmt);
    // Any code other than ROW or DONE marks the statement failed. Later next calls return false
    // until reset.
    error = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (error)
        message = QString::fromUtf8(fns->sqlite3_errmsg(handle));
    return rc == SQLITE_ROW;
}

int StoreStatement::integer(int column) const
{
    return fns->sqlite3_column_int(stmt, column);
}

qint64 StoreStatement::integer64(int column) const
{
    return fns->sqlite3_column_int64(stmt, column);
}

double StoreStatement::real(int column) const
{
    return fns->sqlite3_column_double(stmt, column);
}

double StoreStatement::measured(int column) const
{
    // NULL is checked first because sqlite3_column_double would read NULL as 0.0.
    return isNull(column) ? std::numeric_limits<double>::quiet_NaN() : real(column);
}

bool StoreStatement::isNull(int column) const
{
    return fns->sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

bool StoreStatement::isText(int column) const
{
    return fns->sqlite3_column_type(stmt, column) == SQLITE_TEXT;
}

const char *StoreStatement::text(int column, int *size) const
{
    const unsigned char *t = fns->sqlite3_column_text(stmt, column);
    *size = t ? fns->sqlite3_column_bytes(stmt, column) : 0;
    return t ? reinterpret_cast<const char *>(t) : "";
}
