#include "reports/imageitem.h"

ImageItem::ImageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void ImageItem::paint(QPainter *painter)
{
    Q_UNUSED(painter)
}
