#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;
struct StatementApi;

// One statement over the store, stepped through SQLite itself: for reads of
// many rows, where Qt's driver would make a QVariant of every value. Runs on
// the thread of the connection it is given.
class StoreStatement
{
public:
    // Prepared on the connection's own handle; not prepared when the
    // connection is not SQLite's or the statement is refused.
    StoreStatement(QSqlDatabase db, const QByteArray &sql);
    ~StoreStatement();
    StoreStatement(const StoreStatement &) = delete;
    StoreStatement &operator=(const StoreStatement &) = delete;

    bool prepared() const { return stmt != nullptr; }
    // Binds text to the index-th "?", counted from 1.
    void bind(int index, const QByteArray &text);
    void bind(int index, int value);
    void bind(int index, qint64 value);
    // Back to before the first row, the bound values kept. With no other
    // statement of the connection under way this ends its read transaction,
    // so that writers on other connections get their turn.
    void reset();
    // Steps to the next row; false at the end or on an error.
    bool next();
    // The last step failed (rather than ran out of rows).
    bool failed() const { return error; }
    // Why the statement could not be prepared or its last step failed, as the store says it.
    QString errorText() const;

    int integer(int column) const;
    qint64 integer64(int column) const;
    double real(int column) const;
    bool isNull(int column) const;
    bool isText(int column) const;
    // The column's text, valid until the next step; an empty text for NULL.
    const char *text(int column, int *size) const;

    // A measured value; NaN when none was stored (NULL, which is also what SQLite makes of NaN).
    double measured(int column) const;

private:
    const StatementApi *fns;
    sqlite3 *handle = nullptr;
    sqlite3_stmt *stmt = nullptr;
    bool error = false;
    QString message; // of the failed preparation or step
};
