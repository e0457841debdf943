#include "app/iconprovider.h"

#include <QFile>
#include <QImageReader>

IconProvider::IconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage IconProvider::requestImage(const QString &path, QSize *size, const QSize &requestedSize)
{
    if (size)
        *size = QSize();
    const QString file = QStringLiteral(":/") + path;
    if (!QFile::exists(file))
        return QImage();
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    // As an Image's sourceSize: a picture larger than the given sides shrinks
    // to fit them, keeping its aspect ratio; a smaller one stays as it is.
    if (original.isValid() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
        QSize box = requestedSize;
        if (box.width() <= 0)
            box.setWidth(original.width());
        if (box.height() <= 0)
            box.setHeight(original.height());
        if (original.width() > box.width() || original.height() > box.height())
            reader.setScaledSize(original.scaled(box, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (size)
        *size = image.size();
    return image;
}
