#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace DbSchema {

// The program's own three tables, created after every successful open.
QStringList ownTableStatements();
// Runs ownTableStatements(); returns the result of the last statement.
bool createSqliteTables(QSqlDatabase db = QSqlDatabase::database());

// Store tables that other tools used to create: the one SQLite definition of
// them (tables and their indexes, each "IF NOT EXISTS"), brought about by
// DbUpdater::check() and used by test fixtures. Append new tables and columns
// here; the updater adds them to existing files.
QStringList storeTableStatements();

// Schema version recorded in S_CORVANE.S_VER by the updater.
inline constexpr int targetVersion = 5;

} // namespace DbSchema
