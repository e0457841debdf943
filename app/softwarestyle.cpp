#include "app/softwarestyle.h"

#include <QQmlEngine>
#include <QQuickWindow>

QUrl SoftwareStyle::intercept(const QUrl &path, DataType type)
{
    if (type == QmlFile && path.path().endsWith(QLatin1String("/Controls.2/Material/ElevationEffect.qml")))
        return QUrl(QStringLiteral("qrc:/software/ElevationEffect.qml"));
    return path;
}

void SoftwareStyle::installIfNeeded(QQmlEngine *engine)
{
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        return;
    static SoftwareStyle style;
    engine->setUrlInterceptor(&style);
}
