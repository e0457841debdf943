#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

// Reads every row of an executed query, each of its first `columns` values, as
// a screen would; the bare query the benchmarks compare against. Returns the rows.
inline int drainRows(QSqlQuery &q, int columns)
{
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i) {
            QVariant v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
        ++rows;
    }
    return rows;
}

// A SQLite file in a temporary folder, filled once on first use, so that
// benchmarks that do not need it can run alone.
class GeneratedStore
{
public:
    ~GeneratedStore()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }

    // False, with the benchmark skipped and the reason, when it cannot be made.
    bool open(benchmark::State &state, const std::function<bool(QSqlDatabase, QString *)> &fill)
    {
        if (db.isOpen())
            return true;
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("store.db")));
        QString error;
        if (!db.open() || !fill(db, &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("store not generated: ") + error));
            db.close();
            return false;
        }
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM I_TEST_CONDITIONS"), db);
        count.next();
        std::printf("generated %lld measurements\n", count.value(0).toLongLong());
        return true;
    }

    QSqlDatabase db;

private:
    QTemporaryDir dir;
};
