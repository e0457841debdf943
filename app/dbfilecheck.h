#pragma once

#include <QSqlDatabase>
#include <QString>

// Checks that keep the program from writing into a database file that is not
// SQLite or is damaged: such a file is reported and left as it is.
namespace DbFileCheck {

enum class Problem { None, Unreadable, NotSqlite, Damaged };

// Before SQLite opens the file: its header and its size. A missing or empty
// file is fine (SQLite makes a new database of it).
Problem inspectFile(const QString &path);

// After the open, before anything is written: the schema must read.
Problem inspectOpened(QSqlDatabase db);

// The message shown to the user.
QString describe(Problem problem, const QString &path);

} // namespace DbFileCheck
