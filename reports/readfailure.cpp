/*
 * Builds the translatable message for a report or chart load that could not read part of the
 * store: each function puts a fixed phrase naming what failed before the reason, after passing
 * that reason through StoreError::of.
 */
#include "reports/readfailure.h"

#include <QObject>

QString sensorsNotRead(const QString &why)
{
    return QObject::tr("не удалось прочитать датчики: %1").arg(StoreError::of(why));
}

QString rowsNotRead(const QString &why)
{
    return QObject::tr("не удалось прочитать измерения: %1").arg(StoreError::of(why));
}

QString commentsNotRead(const QString &why)
{
    return QObject::tr("не удалось прочитать комментарии к выходам за пределы: %1").arg(StoreError::of(why));
}

QString logNotRead(const QString &why)
{
    return QObject::tr("не удалось прочитать журнал событий: %1").arg(StoreError::of(why));
}

QString organisationNotRead(const QString &why)
{
    return QObject::tr("не удалось прочитать данные организации: %1").arg(StoreError::of(why));
}
