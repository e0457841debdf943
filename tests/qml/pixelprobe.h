#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// Keeps the results of QQuickItem::grabToImage for the tests to read: they
// look at what an item draws, not at its properties. QML hands a result over
// inside the grab's callback (it is gone after) and reads it by number.
class PixelProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The number of the picture kept from a grab result.
    Q_INVOKABLE int keep(QObject *grab);
    // The number of the picture kept from a file; its size is 0 by 0 when it does not read.
    Q_INVOKABLE int load(const QString &file);
    Q_INVOKABLE QSize size(int picture) const;
    // "#rrggbb" of one pixel; empty outside the picture.
    Q_INVOKABLE QString at(int picture, int x, int y) const;
    // Pixels whose red, green and blue each lie within tolerance of color's.
    Q_INVOKABLE int count(int picture, const QString &color, int tolerance) const;
    // Pixels that differ between two pictures of one size, outside (or, with
    // inside true, within) the rectangle x, y, width, height; -1 when the sizes differ.
    Q_INVOKABLE int changed(int a, int b, const QRectF &rect, bool inside) const;
    // WCAG contrast ratio of two colours, 1 to 21.
    Q_INVOKABLE double contrast(const QString &a, const QString &b) const;
    // CIE76 difference of two colours.
    Q_INVOKABLE double distance(const QString &a, const QString &b) const;

private:
    QImage picture(int number) const;
    QVector<QImage> pictures;
};
