#pragma once

#include <qcustomplot.h>

#include <QString>
#include <QVector>

#include <functional>

// Every k-th tick of a regular tick vector, counted from the first one within
// the range: the smallest k that leaves each label labelPixels along an axis
// axisPixels long.
QVector<double> spacedTicks(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                            double labelPixels);

// The widest text a number label of a value axis over range takes with ticks
// tickStep apart, in zeros: "-000.0" for -120..980 with steps of 0.5.
QString numberLabelSample(double tickStep, const QCPRange &range);

// A ticker whose labels never run together, however short its axis:
// `axisPixels` tells the axis length, `labelPixels` the room one label needs
// along it for ticks tickStep apart.
template <class Base>
class SpacedTicker : public Base
{
public:
    std::function<double()> axisPixels;
    std::function<double(double tickStep, const QCPRange &range)> labelPixels;

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override
    {
        const QVector<double> ticks = Base::createTickVector(tickStep, range);
        if (!axisPixels || !labelPixels)
            return ticks;
        return spacedTicks(ticks, range, axisPixels(), labelPixels(tickStep, range));
    }
};
