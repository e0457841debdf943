#pragma once

#include <QQuickPaintedItem>

// Dial gauge drawn inside QML.
class DialItem : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit DialItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
