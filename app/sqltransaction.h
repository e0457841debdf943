#pragma once

#include <QSqlDatabase>

// Runs change() in one transaction on db: commits when it returns true,
// otherwise rolls back so the previous rows stay. Returns whether it was committed.
template<typename Change>
bool runInTransaction(QSqlDatabase db, Change change)
{
    if (!db.transaction())
        return false;
    if (change() && db.commit())
        return true;
    db.rollback();
    return false;
}
