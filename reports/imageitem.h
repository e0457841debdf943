#pragma once

#include <QQuickPaintedItem>

// Picture drawn inside QML.
class ImageItem : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit ImageItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
