#include "app/dbfilecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>

namespace DbFileCheck {

namespace {

constexpr int headerSize = 100;

quint32 bigEndian(const QByteArray &bytes, int at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

} // namespace

Problem inspectFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Problem::None;
    if (!info.isFile())
        return Problem::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem::Unreadable;
    const qint64 size = file.size();
    if (size == 0)
        return Problem::None;
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Problem::NotSqlite;

    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return Problem::Damaged;
    // A journal or write-ahead log next to the file may hold the rest of an
    // interrupted write: SQLite completes or undoes it on open.
    if (QFileInfo::exists(path + QLatin1String("-journal")) || QFileInfo::exists(path + QLatin1String("-wal")))
        return Problem::None;
    if (size % pageSize != 0)
        return Problem::Damaged;
    // The page count in the header holds when its change counter is current.
    const quint32 pageCount = bigEndian(header, 28, 4);
    if (pageCount > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4) && size < qint64(pageCount) * pageSize)
        return Problem::Damaged;
    return Problem::None;
}

Problem inspectOpened(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next())
        return Problem::None;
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
