#include "server/reportpdf.h"

#include "platform/platform.h"

#include <QDir>
#include <QObject>
#include <QSaveFile>

namespace {

QString namedFile(const QString &header)
{
    const QString quoted = QStringLiteral("filename=\"");
    int at = header.indexOf(quoted);
    if (at >= 0) {
        at += quoted.size();
        const int end = header.indexOf(QLatin1Char('"'), at);
        return header.mid(at, end < 0 ? -1 : end - at);
    }
    const QString plain = QStringLiteral("filename=");
    at = header.indexOf(plain);
    if (at < 0)
        return QString();
    at += plain.size();
    const int end = header.indexOf(QLatin1Char(';'), at);
    return header.mid(at, end < 0 ? -1 : end - at).trimmed();
}

} // namespace

QString reportFileName(const QByteArray &contentDisposition)
{
    QString name = namedFile(QString::fromUtf8(contentDisposition));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops trailing dots and blanks, which could turn the name into "..".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("report.pdf");
    // The file is handed to the desktop's default handler: it must open as a PDF.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    return name;
}

QString saveReportPdf(const QByteArray &body, const QByteArray &contentDisposition, const QString &folder)
{
    const QString damaged = QObject::tr("Файл повреждён");
    if (body.isEmpty())
        return damaged;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(reportFileName(contentDisposition));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return damaged;
    if (file.write(body) != body.size() || !file.commit())
        return damaged;
    Platform::openFile(path);
    return QObject::tr("Файл сохранён: ") + path;
}
