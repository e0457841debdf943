#pragma once

#include <QQuickImageProvider>

// The program's PNG icons for QML as "image://icons/<path in the resources>".
// An Image with a plain file source has Qt probe every image format plugin
// (GIF, ICO, JPEG, SVG) on its first load, which costs the start-up several
// milliseconds; read as PNG alone, the same icons come out the same.
class IconProvider : public QQuickImageProvider
{
public:
    static constexpr const char *id = "icons";

    IconProvider();
    QImage requestImage(const QString &path, QSize *size, const QSize &requestedSize) override;
};
