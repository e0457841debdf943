/*
 * Runs body inside a transaction, committing only when body and the commit succeed.
 */
#include "app/sqltransaction.h"

namespace Sql {

bool inTransaction(QSqlDatabase db, const std::function<bool()> &body)
{
    if (!db.transaction())
        return false;
    if (body() && db.commit())
        return true;
    db.rollback();
    return false;
}

} // namespace Sql
