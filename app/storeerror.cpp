/*
 * Turns a failed store statement into words for the user: no connection when the driver is
 * missing, closed or failed to open, otherwise the store's own text.
 */
#include "app/storeerror.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

QString StoreError::notConnected()
{
    return tr("нет подключения к базе данных");
}

QString StoreError::of(const QString &said)
{
    const QString why = said.trimmed();
    return why.isEmpty() ? tr("причина неизвестна") : why;
}

QString StoreError::of(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    // A closed connection has no error text of its own, so it is told before the error is read.
    if (!driver || !driver->isOpen() || driver->isOpenError())
        return notConnected();
    // The store's own words; the driver's add only that a statement failed.
    const QSqlError error = query.lastError();
    return of(error.databaseText().isEmpty() ? error.text() : error.databaseText());
}
