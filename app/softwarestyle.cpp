#include "app/softwarestyle.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QLatin1String styleFolder("/Controls.2/Material/");
const QString plainShadow = QStringLiteral(":/software/ElevationEffect.qml");

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The style's files copied once into a folder of their own (so that they still
// see each other), with our shadow and each ripple replaced by ours; empty when
// that cannot be done.
QString plainStyleFolder(const QString &styleDir)
{
    static QTemporaryDir copies;
    static QString made;
    static bool tried = false;
    if (tried)
        return made;
    tried = true;
    static const QRegularExpression ripple(QStringLiteral("\\bRipple\\s*\\{"));
    static const QRegularExpression implImport(QStringLiteral("^import QtQuick\\.Controls\\.Material\\.impl [0-9.]+$"),
                                               QRegularExpression::MultilineOption);
    const QFileInfoList files = QDir(styleDir).entryInfoList({QStringLiteral("*.qml")}, QDir::Files);
    if (!copies.isValid() || files.isEmpty())
        return made;
    for (const QFileInfo &info : files) {
        QString text = info.fileName() == QLatin1String("ElevationEffect.qml") ? readText(plainShadow)
                                                                               : readText(info.filePath());
        if (text.isEmpty())
            return made;
        if (text.contains(ripple)) {
            const QRegularExpressionMatch import = implImport.match(text);
            if (!import.hasMatch())
                return made;
            text.replace(ripple, QStringLiteral("Software.Ripple {"));
            text.insert(import.capturedEnd(), QStringLiteral("\nimport \"qrc:/software\" as Software"));
        }
        QFile out(copies.filePath(info.fileName()));
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return made;
    }
    made = copies.path();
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
