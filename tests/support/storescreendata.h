#pragma once

#include <QDateTime>
#include <QSqlDatabase>

// Store data for the full edition's screens: a few sensors of both model lines
// with two days of measurements up to `now`, and one operator account.
namespace StoreScreenData {

// The operator account the fixture creates (role 1).
inline const char *operatorLogin() { return "ivanov"; }
inline const char *operatorPassword() { return "secret1"; }

// Creates the store tables when missing and fills them (again: the sensors'
// rows are replaced); false on a failed statement. Runs on the program's connection.
bool fill(QSqlDatabase db, const QDateTime &now = QDateTime::currentDateTime());

} // namespace StoreScreenData
