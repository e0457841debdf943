#include "reports/customplotitem.h"

CustomPlotItem::CustomPlotItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void CustomPlotItem::paint(QPainter *painter)
{
    Q_UNUSED(painter)
}
