#include "app/storeerror.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

QString StoreError::of(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    if (!driver || !driver->isOpen() || driver->isOpenError())
        return tr("нет подключения к базе данных");
    const QSqlError error = query.lastError();
    const QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    return text.isEmpty() ? tr("причина неизвестна") : text;
}
