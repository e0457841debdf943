/*
 * Declares ImageItem, a QQuickPaintedItem whose picture is the QML property image; setImage, also
 * callable from QML, emits imageChanged on change.
 */
#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// A picture stretched to the item's size (room pictures).
class ImageItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit ImageItem(QQuickItem *parent = nullptr);
    ~ImageItem() override;

    QImage image() const { return m_image; }
    Q_INVOKABLE void setImage(QImage image);

    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
