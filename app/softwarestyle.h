#pragma once

#include <QQmlAbstractUrlInterceptor>

class QQmlEngine;

// Qt Quick's software renderer cannot run the shaders of the controls'
// elevation shadows, and the controls drawn through them vanish; it also draws
// the press and hover ripple away from its control and leaves it behind. Where
// it is in use, the style's files are read from a copy in which both are
// replaced by plain ones of ours (qml/software/).
class SoftwareStyle : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &path, DataType type) override;

    // Installs the replacement on the engine when the software renderer draws.
    static void installIfNeeded(QQmlEngine *engine);
};
