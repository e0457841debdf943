#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlQuery;

// Why a statement on the store failed, in words for the user; never empty, so
// that a failure is never told as nothing. A closed connection gives no error
// text of its own.
class StoreError
{
    Q_DECLARE_TR_FUNCTIONS(StoreError)

public:
    static QString of(const QSqlQuery &query);
    static QString of(const QString &said);
    static QString notConnected();
};
