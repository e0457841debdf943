/*
 * Paints a QImage stretched to the item's bounds, starting with a picture from the resources.
 * setImage signals and repaints only on a change. paint scales the image to the truncated box size
 * and centres it.
 */
#include "reports/imageitem.h"

#include <QPainter>

#include <cmath>

ImageItem::ImageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImage(QImage(QStringLiteral(":/icon/building.jpg")));
}

ImageItem::~ImageItem() = default;

void ImageItem::setImage(QImage image)
{
    if (image == m_image)
        return;
    m_image = image;
    // Screens that place things on the picture scale from its own size.
    setImplicitSize(image.width(), image.height());
    emit imageChanged();
    update();
}

void ImageItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF box = boundingRect();
    const double w = box.width(), h = box.height();
    // Written as a negation so that NaN sizes are rejected too.
    if (!(w >= 1 && h >= 1))
        return;
    const QImage scaled = m_image.scaled(int(std::trunc(w)), int(std::trunc(h)), Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
    if (scaled.isNull())
        return;
    // A 100.6 × 50.4 box at 0,0 scales to 100 × 50, whose rect centre is (49, 24), so the image is
    // drawn at x = 50.3 - 49 = 1.3.
    const QPoint c = scaled.rect().center();
    const double x = qMax(0.0, box.x() + w / 2 - c.x());
    const double y = qMax(0.0, box.y() + h / 2 - c.y());
    painter->drawImage(QPointF(x, y), scaled);
}
