#include "reports/reportfile.h"

#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ReportFile {

const char workFolderPrefix[] = "corvane-rows-";

QString targetPath(const QString &url, const QString &extension)
{
    const QString trimmed = url.trimmed();
    QString path = trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(trimmed).toLocalFile()
                                                                                     : trimmed;
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return QString();
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}

QString writtenPath(const QString &path)
{
    // A link to a file that is not there yet names the file to make; a loop names nothing better than itself.
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

QString partialPath(const QString &path)
{
    const QFileInfo info(path);
    const QString tail = QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QString name = info.fileName();
    // The leading "." and the tail within the longest name the folder takes.
    const int room = Platform::maxFileNameBytes(info.absolutePath()) - 1 - tail.size();
    if (name.toUtf8().size() > room) {
        const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        QByteArray stem = name.left(name.size() - extension.size()).toUtf8();
        int cut = qMax(0, room - int(extension.toUtf8().size()));
        while (cut > 0 && cut < stem.size() && (quint8(stem.at(cut)) & 0xC0) == 0x80)
            --cut;
        stem.truncate(cut);
        name = QString::fromUtf8(stem) + extension;
    }
    return info.absolutePath() + QStringLiteral("/.") + name + tail;
}

bool replace(const QString &from, const QString &to, QString *error)
{
    // rename() replaces the target in one step, so a reader never sees half a file.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

WorkLock::WorkLock(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    fd = create ? ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
}

WorkLock::~WorkLock()
{
    if (fd >= 0)
        ::close(fd);
}

namespace {

// Removes a file or folder that no save holds locked. One made in the last
// minute is left alone: its save may not have locked it yet.
void removeUnheld(const QString &path, bool folder)
{
    if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < 60)
        return;
    const WorkLock lock(path);
    if (!lock.held())
        return;
    if (folder)
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

void clearLeftovers(const QString &folder)
{
    static const QRegularExpression partial(QStringLiteral("^\\..+\\.xlsx\\.[0-9a-f]{8}\\.part$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir here(folder);
    for (const QString &name : here.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (partial.match(name).hasMatch())
            removeUnheld(here.filePath(name), false);
    // Earlier saves kept their row files beside the workbook, in a folder that
    // is empty once the save ends or stops: only an empty one goes.
    for (const QString &name : here.entryList({QStringLiteral(".rows-??????")}, QDir::Dirs | QDir::Hidden))
        here.rmdir(name);
    const QDir temporary(QDir::tempPath());
    for (const QString &name : temporary.entryList({QLatin1String(workFolderPrefix) + QStringLiteral("??????")},
                                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        removeUnheld(temporary.filePath(name), true);
}

} // namespace ReportFile
