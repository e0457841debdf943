#pragma once

#include <QQuickPaintedItem>

// Measurement chart drawn inside QML.
class CustomPlotItem : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit CustomPlotItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
