#pragma once

#include <qcustomplot.h>

#include <QString>
#include <QVector>

#include <algorithm>
#include <functional>

// Every k-th tick of a regular tick vector, counted from the first one within
// the range: the smallest k that leaves each label labelPixels along an axis
// axisPixels long.
QVector<double> spacedTicks(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                            double labelPixels);

// The ticks at least `clearance` pixels from the range's lower end: a label
// centred on a tick nearer to it would reach past the axis' end.
QVector<double> ticksClearOfStart(const QVector<double> &ticks, const QCPRange &range, double axisPixels,
                                  double clearance);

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
    // No label reaches below the axis' lower end (into the labels of the axis across).
    bool clearOfStart = false;
    // The finest step its labels tell apart (a minute for "hh:mm"): a finer one repeats them.
    double minimumStep = 0;

protected:
    double getTickStep(const QCPRange &range) override
    {
        return std::max(Base::getTickStep(range), minimumStep);
    }

    QVector<double> createTickVector(double tickStep, const QCPRange &range) override
    {
        const QVector<double> ticks = Base::createTickVector(tickStep, range);
        if (!axisPixels || !labelPixels)
            return ticks;
        const double pixels = axisPixels();
        const double label = labelPixels(tickStep, range);
        // Spaced from the first tick that is clear, so that the next one up takes its place.
        return spacedTicks(clearOfStart ? ticksClearOfStart(ticks, range, pixels, label / 2) : ticks, range, pixels,
                           label);
    }
};
