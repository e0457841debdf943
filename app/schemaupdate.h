#pragma once

#include <QSqlDatabase>
#include <QString>

namespace DbSchema {

// Brings a database file up to the schema definition in one transaction:
// creates the missing tables and indexes, adds the columns that tables made by
// another tool or an older version lack (their rows stay), and records
// targetVersion. On failure everything is rolled back and error says why.
bool updateSchema(QSqlDatabase db, QString *error = nullptr);

} // namespace DbSchema
