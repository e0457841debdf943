#pragma once

#include <QQmlAbstractUrlInterceptor>

class QQmlEngine;

// Qt Quick's software renderer cannot run the shaders of the controls'
// elevation shadows, and the controls drawn through them vanish: where it is
// in use, the style's shadow file is replaced by a plain one of ours.
class SoftwareStyle : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &path, DataType type) override;

    // Installs the replacement on the engine when the software renderer draws.
    static void installIfNeeded(QQmlEngine *engine);
};
