#pragma once

#include <qcustomplot.h>

// The chart item's off-screen plot: the item shows what the last replot drew
// instead of drawing the whole plot a second time for every paint.
class PlotCanvas : public QCustomPlot
{
    Q_OBJECT

public:
    using QCustomPlot::QCustomPlot;

    // The layers as the last replot left them, at the viewport's size.
    void drawLastReplot(QCPPainter *painter);

    // One part of what toPixmap draws at `size`, so a picture of many series
    // can be drawn in steps: what lies below the series (background, grid),
    // some of the series, or what lies above them (limit lines, axes). The
    // plot keeps its own layout and look.
    enum class PicturePart { Below, Series, Above };
    void drawPicturePart(QCPPainter *painter, const QSize &size, PicturePart part, const QList<QCPGraph *> &series,
                         const QList<QCPGraph *> &shown);
    QBrush backgroundFill() const { return mBackgroundBrush; }
};

// A measurement line. Qt strokes wide pens slowly, and a dense series zig-zags
// through every pixel column; the line is drawn as stacks of hairlines (see
// hairlineBundles), which look the same and take a fraction of the time.
// Vector output (PDF) keeps the real pen.
class SeriesGraph : public QCPGraph
{
    Q_OBJECT

public:
    using QCPGraph::QCPGraph;

    // The line alone, as its layer draws it, into painter.
    void drawAlone(QCPPainter *painter);

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
    // Many points to a pixel column: see appendColumnPoints.
    void getOptimizedLineData(QVector<QCPGraphData> *lineData, const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;
};
