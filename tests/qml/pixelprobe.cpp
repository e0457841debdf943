/*
 * Keeps grabbed or loaded images in a list addressed by index and answers questions about their
 * pixels. Every picture is converted to RGB32 when kept, which lets count and changed read scan
 * lines directly as QRgb words and compare whole pixels. An index out of range, an object that is
 * not a grab result or an unreadable file all give a null image of size 0 by 0, so queries then
 * find nothing instead of failing.
 */
#include "tests/qml/pixelprobe.h"

#include "reports/seriescolor.h"

#include <QQuickItemGrabResult>

#include <cstdlib>

int PixelProbe::keep(QObject *grab)
{
    const auto *result = qobject_cast<QQuickItemGrabResult *>(grab);
    // An object that is not a grab result still takes a number, holding a null image, so numbers
    // stay in step with the calls.
    pictures.append(result ? result->image().convertToFormat(QImage::Format_RGB32) : QImage());
    return pictures.size() - 1;
}

int PixelProbe::load(const QString &file)
{
    pictures.append(QImage(file).convertToFormat(QImage::Format_RGB32));
    return pictures.size() - 1;
}

QImage PixelProbe::picture(int number) const
{
    // Any number out of range, negative included, gives a null image.
    return number >= 0 && number < pictures.size() ? pictures.at(number) : QImage();
}

QSize PixelProbe::size(int number) const
{
    return picture(number).size();
}

QString PixelProbe::at(int number, int x, int y) const
{
    const QImage image = picture(number);
    if (!image.valid(x, y))
        return QString();
    // name() gives "#rrggbb", without alpha.
    return image.pixelColor(x, y).name();
}

int PixelProbe::count(int number, const QString &color, int tolerance) const
{
    const QImage image = picture(number);
    const QColor wanted(color);
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each channel is tested on its own: with tolerance 2, wanted #808080 matches #828080
            // but not #838080.
            if (std::abs(qRed(line[x]) - wanted.red()) <= tolerance
                && std::abs(qGreen(line[x]) - wanted.green()) <= tolerance
                && std::abs(qBlue(line[x]) - wanted.blue()) <= tolerance)
                ++found;
        }
    }
    return found;
}

int PixelProbe::changed(int a, int b, const QRectF &rect, bool inside) const
{
    const QImage first = picture(a);
    const QImage second = picture(b);
    // Two null pictures have equal sizes and give 0.
    if (first.size() != second.size())
        return -1;
    // Edge pixels that the rectangle covers in part count as inside.
    const QRect area = rect.toAlignedRect();
    int found = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb *one = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const QRgb *two = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            // Whole RGB32 words are compared; inside chooses whether changed pixels within or
            // outside the area are counted.
            if (one[x] != two[x] && area.contains(x, y) == inside)
                ++found;
        }
    }
    return found;
}

double PixelProbe::contrast(const QString &a, const QString &b) const
{
    return contrastRatio(QColor(a), QColor(b));
}

double PixelProbe::distance(const QString &a, const QString &b) const
{
    return colorDistance(QColor(a), QColor(b));
}
