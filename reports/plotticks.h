#pragma once

#include <qcustomplot.h>

#include <QVector>

#include <functional>

// Every k-th tick of a regular tick vector, counted from the first one within
// the range: the smallest k that leaves each label labelPixels along an axis
// axisPixels long.
QVector<double> spacedTicks(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                            double labelPixels);

// A ticker whose labels never run together, however short its axis: `room`
// tells the axis length in pixels and the pixels one label needs along it.
template <class Base>
class SpacedTicker : public Base
{
public:
    std::function<QPair<double, double>()> room;

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override
    {
        const QVector<double> ticks = Base::createTickVector(tickStep, range);
        if (!room)
            return ticks;
        const QPair<double, double> r = room();
        return spacedTicks(ticks, range, r.first, r.second);
    }
};
