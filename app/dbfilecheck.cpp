/*
 * Tells whether an opened database file reads as SQLite, and turns the outcome into a message for
 * the user. This lets the caller stop before anything is written.
 */
#include "app/dbfilecheck.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>

namespace DbFileCheck {

Problem inspectOpened(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next())
        return Problem::None;
    // The SQLite result code comes back as text. Any other code, or none at all, counts as
    // Unreadable.
    const QString code = q.lastError().nativeErrorCode();
    if (code == QLatin1String("26")) // SQLITE_NOTADB
        return Problem::NotSqlite;
    if (code == QLatin1String("11")) // SQLITE_CORRUPT
        return Problem::Damaged;
    return Problem::Unreadable;
}

QString describe(Problem problem, const QString &path)
{
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::Unreadable:
        return QObject::tr("Не удалось открыть файл базы данных %1.").arg(path);
    case Problem::NotSqlite:
        return QObject::tr("Файл %1 не является базой данных SQLite. Файл оставлен без изменений.").arg(path);
    case Problem::Damaged:
        return QObject::tr("Файл базы данных %1 повреждён. Файл оставлен без изменений.").arg(path);
    }
    return QString();
}

} // namespace DbFileCheck
