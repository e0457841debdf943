#include "app/storereason.h"

#include <QObject>
#include <QSqlDriver>
#include <QSqlError>

QString storeReason(const QString &said)
{
    const QString why = said.trimmed();
    return why.isEmpty() ? QObject::tr("ошибка чтения базы данных") : why;
}

QString storeReason(const QSqlQuery &query)
{
    // A connection that never opened says only that its driver is missing.
    if (!query.driver() || !query.driver()->isOpen())
        return QObject::tr("нет соединения с базой данных");
    // The store's own words; the driver's add only that a statement failed.
    const QSqlError error = query.lastError();
    return storeReason(error.databaseText().isEmpty() ? error.text() : error.databaseText());
}
