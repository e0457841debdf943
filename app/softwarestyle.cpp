#include "app/softwarestyle.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QLatin1String styleFolder("/Controls.2/Material/");
const QString plainShadow = QStringLiteral(":/software/ElevationEffect.qml");

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The style's files with our shadow and each ripple replaced by ours, written
// into folder; false when that cannot be done.
bool writePlainStyle(const QString &styleDir, const QString &shadow, const QString &folder)
{
    static const QRegularExpression ripple(QStringLiteral("\\bRipple\\s*\\{"));
    static const QRegularExpression implImport(QStringLiteral("^import QtQuick\\.Controls\\.Material\\.impl [0-9.]+$"),
                                               QRegularExpression::MultilineOption);
    const QFileInfoList files = QDir(styleDir).entryInfoList({QStringLiteral("*.qml")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (const QFileInfo &info : files) {
        QString text = info.fileName() == QLatin1String("ElevationEffect.qml") ? shadow : readText(info.filePath());
        if (text.isEmpty())
            return false;
        if (text.contains(ripple)) {
            const QRegularExpressionMatch import = implImport.match(text);
            if (!import.hasMatch())
                return false;
            text.replace(ripple, QStringLiteral("Software.Ripple {"));
            text.insert(import.capturedEnd(), QStringLiteral("\nimport \"qrc:/software\" as Software"));
        }
        QFile out(folder + QLatin1Char('/') + info.fileName());
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.flush())
            return false;
    }
    return QFile(folder + QLatin1String("/.complete")).open(QIODevice::WriteOnly);
}

// A folder of the copies (so that they still see each other); empty when it cannot
// be made. The copies are kept in the cache between starts, under a name that
// changes with the style's files and our shadow: the QML engine then finds them
// compiled in its own cache instead of compiling them at every start.
QString makePlainStyleFolder(const QString &styleDir)
{
    const QString shadow = readText(plainShadow);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (shadow.isEmpty() || cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(QByteArray(qVersion()));
    key.addData(styleDir.toUtf8());
    key.addData(QByteArray::number(QFileInfo(styleDir).lastModified().toMSecsSinceEpoch()));
    key.addData(shadow.toUtf8());
    const QString folder = cache + QStringLiteral("/softwarestyle-") + QString::fromLatin1(key.result().toHex().left(16));
    if (QFileInfo::exists(folder + QLatin1String("/.complete")))
        return folder;
    // Written aside and renamed into place, so that no start sees a half-written folder.
    QTemporaryDir building(cache + QStringLiteral("/softwarestyle-XXXXXX"));
    if (!building.isValid() || !writePlainStyle(styleDir, shadow, building.path()))
        return QString();
    if (QDir().rename(building.path(), folder))
        building.setAutoRemove(false);
    return QFileInfo::exists(folder + QLatin1String("/.complete")) ? folder : QString();
}

// Made once per process, whichever thread asks first; where the cache cannot
// hold it, a folder of this process's own.
QString plainStyleFolder(const QString &styleDir)
{
    static const QString made = [&styleDir] {
        const QString kept = makePlainStyleFolder(styleDir);
        if (!kept.isEmpty())
            return kept;
        static QTemporaryDir own;
        return own.isValid() && writePlainStyle(styleDir, readText(plainShadow), own.path()) ? own.path() : QString();
    }();
    return made;
}

} // namespace

QUrl SoftwareStyle::intercept(const QUrl &path, DataType type)
{
    if (type != QmlFile)
        return path;
    const QString file = path.isLocalFile() ? path.toLocalFile() : path.path();
    const int at = file.lastIndexOf(styleFolder);
    if (at < 0 || file.indexOf(QLatin1Char('/'), at + styleFolder.size()) >= 0)
        return path;
    const QString name = file.mid(at + styleFolder.size());
    const QString folder = path.isLocalFile() ? plainStyleFolder(file.left(at + styleFolder.size())) : QString();
    if (!folder.isEmpty())
        return QUrl::fromLocalFile(folder + QLatin1Char('/') + name);
    // Without the copies the shadow at least is ours.
    if (name == QLatin1String("ElevationEffect.qml"))
        return QUrl(QStringLiteral("qrc:/software/ElevationEffect.qml"));
    return path;
}

void SoftwareStyle::installIfNeeded(QQmlEngine *engine)
{
    // Until a window exists, a choice made in the environment is not reported yet.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")
        && qEnvironmentVariable("QT_QUICK_BACKEND") != QLatin1String("software"))
        return;
    static SoftwareStyle style;
    engine->setUrlInterceptor(&style);
}
