#pragma once

#include "reports/testcond.h"

#include <QString>
#include <QVector>

#include <sqlite3.h>

#include <cstdio>

// Steps through every row, every column read once: the sensor, the time text, nine values, the key.
inline qint64 stepEveryRow(sqlite3_stmt *stmt)
{
    double sink = 0;
    qint64 rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sink += sqlite3_column_int(stmt, 0);
        sink += sqlite3_column_bytes(stmt, 1) + *sqlite3_column_text(stmt, 1);
        for (int c = 2; c < 11; ++c)
            sink += sqlite3_column_double(stmt, c);
        sink += sqlite3_column_int(stmt, 11);
        ++rows;
    }
    if (sink == 0.5)
        std::printf(" ");
    return rows;
}

// The baseline of the chart loads: SQLite's own sqlite3_step over the load's
// statement on a connection of its own, every column read once per row.
// Returns the rows, or -1 when the file or the statement does not open.
inline qint64 bareStepLoop(const QString &path, const QVector<int> &ids, const QString &from, const QString &to)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    const TestCondRowQuery query = testCond_RowQuery(ids, from, to);
    sqlite3_stmt *stmt = nullptr;
    qint64 rows = -1;
    if (sqlite3_prepare_v2(db, query.sql.constData(), query.sql.size(), &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, query.lower.constData(), query.lower.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, query.upper.constData(), query.upper.size(), SQLITE_TRANSIENT);
        rows = stepEveryRow(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}
