#include "reports/plotcanvas.h"

void PlotCanvas::drawLastReplot(QCPPainter *painter)
{
    if (mBackgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(mViewport, mBackgroundBrush);
    drawBackground(painter);
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
        buffer->draw(painter);
}

void SeriesGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    if (pen.widthF() <= 1.0 || pen.isCosmetic() || painter->modes().testFlag(QCPPainter::pmVectorized)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    QPen hairline = pen;
    hairline.setWidthF(1.0);
    hairline.setCosmetic(true);
    const double shift = (pen.widthF() - 1.0) / 2.0;
    painter->save();
    painter->setPen(hairline);
    painter->translate(-shift, -shift);
    QCPGraph::drawLinePlot(painter, lines);
    painter->translate(2 * shift, 2 * shift);
    QCPGraph::drawLinePlot(painter, lines);
    painter->restore();
}
