#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlQuery;

// Why a statement on the store failed, in words for the user: a closed
// connection gives no error text of its own.
class StoreError
{
    Q_DECLARE_TR_FUNCTIONS(StoreError)

public:
    static QString of(const QSqlQuery &query);
};
