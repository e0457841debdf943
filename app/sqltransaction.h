#pragma once

#include <QSqlDatabase>
#include <functional>

namespace Sql {

// Runs body in one transaction: committed when body returns true, rolled
// back when it returns false or the commit fails. Queries made by body must
// be gone when it returns.
bool inTransaction(QSqlDatabase db, const std::function<bool()> &body);

} // namespace Sql
