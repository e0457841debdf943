#include "app/dbfilelock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>

namespace {

// A lock that names no program is left only by a start cut short between
// making the file and writing into it; a holder writes its name at once.
const qint64 nameWrittenWithinMs = 5000;

QString tr(const char *text)
{
    return QCoreApplication::translate("DbFileLock", text);
}

bool folderWritable(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.corvane-probe-XXXXXX"));
    return probe.open();
}

bool namesNoProgram(const QLockFile &lock, const QString &lockPath)
{
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;
    const QFileInfo info(lockPath);
    return info.exists()
           && qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > nameWrittenWithinMs;
}

// Whether the lock was written on this computer: by its machine id where the
// lock carries one (two computers may share a name), else by its name.
bool writtenHere(const QString &lockPath, const QString &host)
{
    QFile file(lockPath);
    QByteArray machine;
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = file.read(4096).split('\n');
        machine = lines.value(3).trimmed();
    }
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!machine.isEmpty() && !ours.isEmpty())
        return machine == ours;
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

} // namespace

DbFileLock::DbFileLock() = default;

DbFileLock::~DbFileLock() = default;

QString DbFileLock::lockPathFor(const QString &databasePath)
{
    QFileInfo file(databasePath);
    // A link that leads nowhere yet: SQLite makes the file where it points.
    if (file.isSymLink() && !file.exists())
        file.setFile(file.symLinkTarget());
    QString real = file.canonicalFilePath();
    if (real.isEmpty()) {
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        real = (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
    }
    return real + QStringLiteral(".lock");
}

bool DbFileLock::held() const
{
    return lock && lock->isLocked();
}

void DbFileLock::release()
{
    lock.reset();
    path.clear();
}

bool DbFileLock::take(const QString &databasePath)
{
    const QString lockPath = lockPathFor(databasePath);
    if (held() && path == lockPath)
        return true;
    lock.reset(new QLockFile(lockPath));
    path = lockPath;
    why.clear();
    // Only a holder that no longer runs (a crash) makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return true;
    // Removal takes the holder's own lock on the file first, so a start that is
    // writing its name just now keeps it.
    if (lock->error() == QLockFile::LockFailedError && namesNoProgram(*lock, lockPath)
        && lock->removeStaleLockFile() && lock->tryLock(0))
        return true;
    why = refusal(databasePath);
    lock.reset();
    return false;
}

QString DbFileLock::refusal(const QString &databasePath)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString lockFile = QDir::toNativeSeparators(path);
    const QString database = QDir::toNativeSeparators(databasePath);
    if (!folderWritable(QFileInfo(path).absolutePath()))
        return tr("Папка %1 закрыта для записи, поэтому программа не может отметить, что база данных %2 открыта."
                  " Разрешите запись в эту папку или перенесите базу данных в папку, открытую для записи,"
                  " и запустите программу снова.")
            .arg(folder, database);
    if (lock->error() != QLockFile::LockFailedError)
        return tr("Не удалось создать файл %1 рядом с базой данных %2. Проверьте, что на диске есть место,"
                  " и запустите программу снова.")
            .arg(lockFile, database);
    qint64 pid = 0;
    QString host, app;
    if (!lock->getLockInfo(&pid, &host, &app))
        return tr("Файл блокировки %1 пуст или повреждён. Если программа с базой данных %2 больше нигде не"
                  " запущена, удалите этот файл и запустите программу снова.")
            .arg(lockFile, database);
    if (writtenHere(path, host))
        return tr("База данных %1 уже открыта другой копией программы (процесс %2 на этом компьютере)."
                  " Закройте её и запустите программу снова.")
            .arg(database, QString::number(pid));
    return tr("База данных %1 уже открыта программой на компьютере «%2» (процесс %3). Закройте программу на"
              " том компьютере. Если она там не запущена (например, папка скопирована с того компьютера),"
              " удалите файл %4 и запустите программу снова.")
        .arg(database, host, QString::number(pid), lockFile);
}
