#pragma once

#include <QSqlDatabase>
#include <QString>

// Checks that keep the program from writing into a database file that is not
// SQLite or is damaged: such a file is reported and left as it is.
namespace DbFileCheck {

enum class Problem { None, Unreadable, NotSqlite, Damaged };

// After the open, before anything is written: the schema must read. SQLite
// checks the file's header and its size against the page count on that read.
Problem inspectOpened(QSqlDatabase db);

// The message shown to the user.
QString describe(Problem problem, const QString &path);

} // namespace DbFileCheck
