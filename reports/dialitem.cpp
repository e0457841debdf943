#include "reports/dialitem.h"

DialItem::DialItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void DialItem::paint(QPainter *painter)
{
    Q_UNUSED(painter)
}
