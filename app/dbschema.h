#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace DbSchema {

// The program's own three tables, created after every successful open.
// Returns the result of the last statement.
bool createSqliteTables(QSqlDatabase db = QSqlDatabase::database());

// Store tables that other tools used to create: the one SQLite definition of
// them, run by DbUpdater::check() and by test fixtures.
QStringList storeTableStatements();
bool createStoreTables(QSqlDatabase db, QString *error = nullptr);

// Schema version recorded in S_CORVANE.S_VER by the updater.
inline constexpr int targetVersion = 5;

} // namespace DbSchema
