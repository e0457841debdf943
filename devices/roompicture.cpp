/*
 * Turns values handed over from QML into what the store needs: a room id checked against the
 * unsigned 32-bit range, a local path taken from a "file:" URL, and picture bytes decoded and then
 * saved again as PNG or JPEG.
 */
#include "devices/roompicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <cmath>

namespace RoomPicture {

bool roomId(double id, quint32 *out)
{
    if (!std::isfinite(id))
        return false;
    // Truncation comes first, so 4294967295.7 still fits as 4294967295, and -0.5 becomes -0, which
    // is not below 0 and so passes as 0.
    const double whole = std::trunc(id);
    if (whole < 0 || whole > 4294967295.0)
        return false;
    *out = quint32(whole);
    return true;
}

QString localPath(const QString &pathOrUrl)
{
    if (pathOrUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(pathOrUrl).toLocalFile();
    return pathOrUrl;
}

QByteArray encode(const QString &pathOrUrl)
{
    const QString path = localPath(pathOrUrl);
    if (path.isEmpty())
        return {};
    const char *format = path.right(3).toUpper() == QLatin1String("PNG") ? "PNG" : "JPG";
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

} // namespace RoomPicture
