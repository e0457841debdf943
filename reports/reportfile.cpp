#include "reports/reportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ReportFile {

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

QString partialPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName()
           + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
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

} // namespace ReportFile
