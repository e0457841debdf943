/*
 * Draws the plot for the chart item in two ways. drawLastReplot paints the layer buffers as the
 * last replot left them. drawPicturePart draws a picture at a given size in parts, hiding graphs,
 * grid or axis pens for one draw and restoring them after; the parts are meant to go onto one
 * painter in the order Below, Series (in as many batches as wanted), then Above, each painting
 * over the last. SeriesGraph thins dense data to a few points per pixel column, and on raster
 * devices strokes wide pens as shifted hairlines.
 */
#include "reports/plotcanvas.h"

#include "reports/hairlines.h"
#include "reports/plotcolumns.h"

#include <cmath>

void PlotCanvas::drawLastReplot(QCPPainter *painter)
{
    // The background brush comes first, as in a full replot: the buffers hold only the layers.
    if (mBackgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(mViewport, mBackgroundBrush);
    drawBackground(painter);
    // Nothing is redrawn into the buffers here, so a change made since the last replot shows only
    // after the next one.
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
        buffer->draw(painter);
}

void PlotCanvas::drawPicturePart(QCPPainter *painter, const QSize &size, PicturePart part,
                                 const QList<QCPGraph *> &series, const QList<QCPGraph *> &shown)
{
    if (part == PicturePart::Series) {
        // Only the lines: drawing the whole plot around them for each part would cost more than they do.
        const QRect own = mViewport;
        // The layout is worked out for the picture's size so the lines land where the Below and
        // Above parts put the axes; only the graphs are drawn, each clipped as its layer would
        // clip it.
        setViewport(QRect(QPoint(0, 0), size));
        updateLayout();
        for (QCPGraph *graph : shown)
            if (auto *line = qobject_cast<SeriesGraph *>(graph))
                if (line->visible() && series.contains(graph))
                    line->drawAlone(painter);
        // Back to the item's own viewport; its layout is remade only when that viewport has an
        // area.
        setViewport(own);
        if (!own.isEmpty())
            updateLayout();
        return;
    }
    // Each graph's visibility is saved by index and put back after the draw; Below shows no graph,
    // and Above shows only graphs not in series, such as the limit lines.
    QVector<bool> graphShown;
    for (QCPGraph *graph : qAsConst(mGraphs)) {
        graphShown << graph->visible();
        const bool isSeries = series.contains(graph);
        graph->setVisible(graph->visible()
                          && (part == PicturePart::Series ? shown.contains(graph) : part == PicturePart::Above && !isSeries));
    }
    // A grid is drawn through its axis: below the series the axes draw in no colour.
    struct AxisLook {
        QCPAxis *axis;
        QPen base, tick, subTick;
        QColor labels, title;
        bool grid;
    };
    QVector<AxisLook> looks;
    for (QCPAxis *axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        looks.append({axis, axis->basePen(), axis->tickPen(), axis->subTickPen(), axis->tickLabelColor(),
                      axis->labelColor(), axis->grid()->visible()});
        // The grid is kept only for Below, where the axes also lose their pens and label colours
        // so only the grid shows; Above draws the axes fully without the grid.
        axis->grid()->setVisible(looks.last().grid && part == PicturePart::Below);
        if (part != PicturePart::Above) {
            axis->setBasePen(Qt::NoPen);
            axis->setTickPen(Qt::NoPen);
            axis->setSubTickPen(Qt::NoPen);
            axis->setTickLabelColor(Qt::transparent);
            axis->setLabelColor(Qt::transparent);
        }
    }
    const QRect own = mViewport;
    // The whole plot is drawn with only what was left visible, and every look changed above is
    // restored right after, so the item on screen keeps its state.
    setViewport(QRect(QPoint(0, 0), size));
    draw(painter);
    setViewport(own);
    for (int i = 0; i < mGraphs.size(); ++i)
        mGraphs.at(i)->setVisible(graphShown.at(i));
    for (const AxisLook &look : qAsConst(looks)) {
        look.axis->setBasePen(look.base);
        look.axis->setTickPen(look.tick);
        look.axis->setSubTickPen(look.subTick);
        look.axis->setTickLabelColor(look.labels);
        look.axis->setLabelColor(look.title);
        look.axis->grid()->setVisible(look.grid);
    }
    if (!own.isEmpty())
        updateLayout();
}

void SeriesGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    // Thin, cosmetic and vector pens take the usual path; only a wide pen on a raster device takes
    // the hairline path.
    if (pen.widthF() <= 1.0 || pen.isCosmetic() || painter->modes().testFlag(QCPPainter::pmVectorized)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    // A hairline is one device pixel wide at any scale: the pen's width is
    // counted in device pixels, so a picture drawn enlarged for print gets more.
    const qreal scale = std::sqrt(std::abs(painter->combinedTransform().determinant()))
                        * painter->device()->devicePixelRatioF();
    QPen hairline = pen;
    hairline.setWidthF(1.0);
    hairline.setCosmetic(true);
    // Segments are drawn apart: with caps each joint would be drawn twice, darker.
    hairline.setCapStyle(Qt::FlatCap);
    painter->save();
    painter->setPen(hairline);
    // Each bundle is drawn count times, shifted by step about the line's centre: count 3 gives
    // offsets of -1, 0 and +1 steps, and count 4 gives -1.5, -0.5, 0.5 and 1.5.
    for (const HairlineBundle &bundle : hairlineBundles(lines, pen.widthF(), 1 / scale)) {
        for (int k = 0; k < bundle.count; ++k) {
            painter->save();
            painter->translate(bundle.step * (k - (bundle.count - 1) / 2.0));
            painter->drawLines(bundle.lines);
            painter->restore();
        }
    }
    painter->restore();
}

void SeriesGraph::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                       const QCPGraphDataContainer::const_iterator &begin,
                                       const QCPGraphDataContainer::const_iterator &end) const
{
    const QCPAxis *keyAxis = mKeyAxis.data();
    const int count = int(end - begin);
    // Fewer than two points a column on average, or a key axis not linear: drawn as the plot draws them.
    if (!lineData || !keyAxis || !mAdaptiveSampling || keyAxis->scaleType() != QCPAxis::stLinear || count < 2) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    const double firstPixel = keyAxis->coordToPixel(begin->key);
    const double span = std::abs(keyAxis->coordToPixel((end - 1)->key) - firstPixel);
    const QCPRange range = keyAxis->range();
    // span is the pixel distance from the first key to the last, so a 500-pixel span needs at
    // least 1002 points before the column thinning is used.
    if (count < 2 * span + 2 || range.size() <= 0) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    // Pixels per key come from the whole visible range, so each point's column costs one multiply
    // and a floor instead of a coordToPixel call; columns are counted from the first point's
    // pixel.
    const double pixelsPerKey = (keyAxis->coordToPixel(range.upper) - keyAxis->coordToPixel(range.lower)) / range.size();
    const double firstKey = begin->key;
    lineData->clear();
    // A column keeps at most four points, so about 4 * span is enough room; count caps it when
    // there are fewer points.
    lineData->reserve(qMin(count, int(4 * span) + 8));
    appendColumnPoints(begin, end,
                       [&](double key) { return qint64(std::floor(firstPixel + (key - firstKey) * pixelsPerKey)); },
                       lineData);
}

void SeriesGraph::drawAlone(QCPPainter *painter)
{
    // As its layer draws it.
    painter->save();
    // Saving and restoring keeps this clip and antialiasing from reaching the next graph drawn
    // with the same painter.
    painter->setClipRect(clipRect().translated(0, -1));
    applyDefaultAntialiasingHint(painter);
    draw(painter);
    painter->restore();
}
