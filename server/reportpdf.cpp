#include "server/reportpdf.h"

#include "platform/platform.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QObject>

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

// Windows drops trailing dots and blanks, which could turn the name into "..".
void chopTrailingDots(QString &name)
{
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
}

// Cuts name to maxBytes of UTF-8 on a character boundary.
QString cutToBytes(const QString &name, int maxBytes)
{
    QByteArray raw = name.toUtf8();
    int cut = qMax(maxBytes, 0);
    while (cut > 0 && (quint8(raw.at(cut)) & 0xC0) == 0x80)
        --cut;
    raw.truncate(cut);
    return QString::fromUtf8(raw);
}

// QSaveFile writes beside the target under its name plus ".XXXXXX".
constexpr int saveFileSuffix = 7;

} // namespace

QString reportFileName(const QByteArray &contentDisposition, int maxBytes)
{
    QString name = namedFile(QString::fromUtf8(contentDisposition));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c))
            c = QLatin1Char('_');
    }
    chopTrailingDots(name);
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("report.pdf");
    // The file is handed to the desktop's default handler: it must open as a PDF.
    QString suffix = QStringLiteral(".pdf");
    if (name.endsWith(suffix, Qt::CaseInsensitive)) {
        suffix = name.right(suffix.size());
        name.chop(suffix.size());
    }
    // A name the file system cannot hold is shortened, not refused.
    const int maxStem = maxBytes - suffix.size();
    if (name.toUtf8().size() > maxStem) {
        name = cutToBytes(name, maxStem);
        chopTrailingDots(name);
        if (name.trimmed().isEmpty())
            name = QStringLiteral("report");
    }
    return name + suffix;
}

QString saveReportPdf(const QByteArray &body, const QByteArray &contentDisposition, const QString &folder)
{
    const QString damaged = QObject::tr("Файл повреждён");
    if (body.isEmpty())
        return damaged;
    QDir().mkpath(folder);
    const int maxBytes = Platform::maxFileNameBytes(folder) - saveFileSuffix;
    const QString path = QDir(folder).filePath(reportFileName(contentDisposition, maxBytes));
    // Nothing was damaged when the file could not be written: the system says why.
    QString error;
    if (!Platform::writeWholeFile(path, body, &error))
        return QObject::tr("Не удалось сохранить файл %1: %2").arg(path, error);
    Platform::openFile(path);
    return QObject::tr("Файл сохранён: ") + path;
}
