#pragma once

#include <QLineF>
#include <QVector>

// A wide line as one-pixel hairlines, which Qt draws far faster than a wide
// pen. Each segment is covered by hairlines stacked across its run, down a
// nearly level segment and sideways along a steep one, half a device pixel
// apart: a pixel apart, two smoothed hairlines leave a paler seam between
// them where they share a pixel; shifted along the segment, they part. The
// stack spans as much as the segment's slant needs to be `width` across it.
struct HairlineBundle {
    QPointF step; // from one hairline of the bundle to the next
    int count = 0;
    QVector<QLineF> lines; // drawn count times, each shifted by step from the one before
};

// The bundles for a polyline; `pixel` is a device pixel in the units of the
// points and of `width`. A point that is not finite breaks the line.
QVector<HairlineBundle> hairlineBundles(const QVector<QPointF> &points, double width, double pixel);
