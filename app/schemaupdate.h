#pragma once

#include <QSqlDatabase>
#include <QString>

namespace DbSchema {

// Brings a database file up to the schema definition in one transaction:
// creates the missing tables and indexes, adds the columns that tables made by
// another tool or an older version lack (their rows stay), and records
// targetVersion. changed tells whether the file was altered at all. On failure
// everything is rolled back and error says why.
bool updateSchema(QSqlDatabase db, bool *changed = nullptr, QString *error = nullptr);

// Adds to the excursion comments' table the columns that an older version's
// file lacks, so that both editions keep each quantity's comment apart at once.
bool completeCommentTable(QSqlDatabase db);

} // namespace DbSchema
