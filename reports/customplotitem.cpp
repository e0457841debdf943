#include "reports/customplotitem.h"

#include "models/sensor.h"
#include "models/sensorrules.h"
#include "models/timeutil.h"
#include "reports/drawsteps.h"
#include "reports/picturelegend.h"
#include "reports/plotcanvas.h"
#include "reports/plotlines.h"
#include "reports/plotticks.h"
#include "reports/seriescolor.h"
#include "reports/testcond.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

enum Quantity { None = -1, Temp, Hum, Press };

Quantity quantityOf(const QString &yTitle)
{
    if (yTitle == QLatin1String("TEMP"))
        return Temp;
    if (yTitle == QLatin1String("HUM"))
        return Hum;
    if (yTitle == QLatin1String("PRESS"))
        return Press;
    return None;
}

bool measures(const SensorRecord &sensor, Quantity quantity)
{
    switch (quantity) {
    case Hum: return SensorRules::hasHumidity(sensor.Sens_type);
    case Press: return SensorRules::hasPressure(sensor.Sens_type);
    default: return true;
    }
}

// Remembered limits are whole seconds, taken as unsigned 32-bit.
quint32 wholeSeconds(double v)
{
    if (!std::isfinite(v))
        return 0;
    return quint32(qint64(qBound(-4.0e18, v, 4.0e18)));
}

// Room the axes' labels and title take beside and below the axis rectangle.
const int plotMarginX = 70;
const int plotMarginY = 55;

QPen shapedPen(const QColor &color, double width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// The report shows a picture 580 by 160 wide; drawn at twice that for print.
const QSize pictureSize(580, 160);
const double pictureScale = 2.0;

// Above this many points, or more series than one step adds, a drawing takes
// more than a moment: its series are drawn a layer of this many graphs at a time.
const qint64 stagedPoints = 150000;
const int graphsPerLayer = 12;
// Series added to such a drawing in one step.
const int graphsPerStep = 24;

// A graph's sensor, for its colour from the shared palette.
const char *const sensorKeyProperty = "sensorKey";

QString localFile(const QString &path)
{
    return path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
}

// Pictures are packed and written on a thread of their own, one after another
// (a later picture of the same file lands last): packing a PNG takes tens of
// milliseconds, and a busy disk may take longer to take the file.
QThreadPool &pictureWriter()
{
    static struct Writer {
        Writer() { pool.setMaxThreadCount(1); }
        QThreadPool pool;
    } writer;
    return writer.pool;
}

using PicturePartDrawing = std::function<void(PlotCanvas::PicturePart, const QList<QCPGraph *> &)>;

// About how long one step of a picture's series may take here: a step draws as
// many series as the pace of the step before fits in it, whatever the machine,
// the pen or the density of the lines.
const double pictureStepMs = 8.0;

struct PictureSeriesDone {
    int count = 0;
    double msEach = 0;
};

// Posts a step that draws the next of the series into the picture; it posts the rest right after itself.
void postPictureSeries(QObject *owner, const QList<QCPGraph *> &series, const QSharedPointer<PictureSeriesDone> &done,
                       const PicturePartDrawing &drawPart, bool next)
{
    const auto step = [owner, series, done, drawPart] {
        const int count = done->msEach > 0 ? qBound(1, int(pictureStepMs / done->msEach), graphsPerLayer) : 2;
        const QList<QCPGraph *> shown = series.mid(done->count, count);
        QElapsedTimer clock;
        clock.start();
        drawPart(PlotCanvas::PicturePart::Series, shown);
        done->count += shown.size();
        done->msEach = clock.nsecsElapsed() / 1e6 / qMax(1, shown.size());
        if (done->count < series.size())
            postPictureSeries(owner, series, done, drawPart, true);
    };
    if (next)
        DrawSteps::instance()->postNext(owner, {step});
    else
        DrawSteps::instance()->post(owner, step);
}

} // namespace

CustomPlotItem::CustomPlotItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , plot(new PlotCanvas())
{
    setFlag(QQuickItem::ItemHasContents, true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // The legend is the page's own; the plot's hidden one would be laid out
    // again for every graph added or removed, which costs hundreds of graphs
    // a long stall.
    plot->setAutoAddPlottableToLegend(false);
    connect(this, &QQuickItem::widthChanged, this, &CustomPlotItem::updateCustomPlotSize);
    connect(this, &QQuickItem::heightChanged, this, &CustomPlotItem::updateCustomPlotSize);
    connect(plot, &QCustomPlot::afterReplot, this, &CustomPlotItem::onCustomReplot);
    connectXRange();
    connect(plot, &QCustomPlot::plottableClick, this, &CustomPlotItem::graphClicked);
}

QCustomPlot *CustomPlotItem::customPlot() const
{
    return plot;
}

bool CustomPlotItem::saveImage(QString path)
{
    if (!plot)
        return false;
    QVector<LegendLine> legend;
    const QImage picture = pictureWithLegend(&legend);
    return writePicture(picture, legend, localFile(path));
}

QImage CustomPlotItem::pictureWithLegend(QVector<LegendLine> *legend)
{
    const ChartLook screen = screenLook();
    applyLook(printLook());
    // Series whose layers the screen has not revealed yet belong in the picture all the same.
    QVector<QCPLayer *> hidden;
    for (QCPLayer *layer : qAsConst(seriesLayers))
        if (!layer->visible()) {
            layer->setVisible(true);
            hidden.append(layer);
        }
    QImage picture;
    overWholePeriod([&] { picture = pictureInOneGo().toImage(); });
    for (QCPLayer *layer : qAsConst(hidden))
        layer->setVisible(false);
    *legend = pictureLegend();
    applyLook(screen);
    return picture;
}

bool CustomPlotItem::writePicture(const QImage &picture, const QVector<LegendLine> &legend, const QString &file)
{
    QString error;
    const bool ok = writePictureWithLegend(picture, legend, file, &error);
    notePictureOutcome(file, ok, error);
    return ok;
}

void CustomPlotItem::notePictureOutcome(const QString &file, bool ok, const QString &error)
{
    lastPictureError = ok ? QString() : QDir::toNativeSeparators(file) + QStringLiteral(": ") + error;
}

void CustomPlotItem::overWholePeriod(const std::function<void()> &draw)
{
    const QCPRange shown = plot->xAxis->range();
    QCPRange whole = shown;
    if (xMin != xMax)
        whole = QCPRange(double(xMin), double(xMax));
    else if (xMin != 0)
        whole = QCPRange(double(xMin) - 60.0, double(xMax) + 60.0); // as finishDrawing shows one point in time
    if (whole == shown) {
        draw();
        return;
    }
    // The zoom on screen is the screen's: it is neither told to the other charts nor lost.
    disconnectXRange();
    plot->xAxis->setRange(whole);
    draw();
    plot->xAxis->setRange(shown);
    connectXRange();
}

void CustomPlotItem::writePictureLater(const QImage &picture, const QVector<LegendLine> &legend, const QString &file)
{
    // The outcome and, when it failed, the system's reason.
    using Outcome = QPair<bool, QString>;
    QFutureInterface<Outcome> outcome;
    outcome.reportStarted();
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, file] {
        const Outcome result = watcher->result();
        notePictureOutcome(file, result.first, result.second);
        emit pictureSaved(file, result.first);
        watcher->deleteLater();
    });
    watcher->setFuture(outcome.future());
    pictureWriter().start([outcome, picture, legend, file]() mutable {
        QString error;
        const bool ok = writePictureWithLegend(picture, legend, file, &error);
        outcome.reportResult(Outcome(ok, error));
        outcome.reportFinished();
    });
}

QPixmap CustomPlotItem::pictureInOneGo() const
{
    return plot->toPixmap(pictureSize.width(), pictureSize.height(), pictureScale);
}

QList<QCPGraph *> CustomPlotItem::seriesGraphs() const
{
    QList<QCPGraph *> graphs;
    for (int i = 0; i < plot->graphCount(); ++i)
        if (plot->graph(i)->property(sensorKeyProperty).isValid())
            graphs.append(plot->graph(i));
    return graphs;
}

int CustomPlotItem::renameSeries(int sensorId, const QString &name)
{
    const QString key = QStringLiteral("id:%1").arg(sensorId);
    const QList<QCPGraph *> series = seriesGraphs();
    for (int i = 0; i < series.size(); ++i) {
        if (series.at(i)->property(sensorKeyProperty).toString() != key)
            continue;
        series.at(i)->setName(name);
        return i;
    }
    return -1;
}

QStringList CustomPlotItem::seriesColors() const
{
    QStringList colors;
    for (QCPGraph *graph : seriesGraphs())
        colors << graph->pen().color().name();
    return colors;
}

QVector<LegendLine> CustomPlotItem::pictureLegend() const
{
    QVector<LegendLine> lines;
    for (QCPGraph *graph : seriesGraphs())
        lines.append({graph->pen().color(), graph->name()});
    if (limitsShown)
        lines.append({QColor(255, 0, 0), tr("Пределы")});
    return lines;
}

void CustomPlotItem::updateCustomPlotLater(QString yTitle)
{
    // The drawing to be replaced is drawn no more: a sibling drawn first moves
    // this axis too, and would have all these series drawn again in one go.
    if (!seriesLayers.isEmpty()) {
        ++drawingSerial;
        for (QCPLayer *layer : qAsConst(seriesLayers))
            layer->setVisible(false);
    }
    DrawSteps::instance()->post(this, [this, yTitle] {
        resizePlot();
        drawTestCondChart(yTitle, true);
    });
}

void CustomPlotItem::tellWhenDrawn()
{
    // The drawing posts the steps that reveal its layers as it ends: told after those too.
    DrawSteps::instance()->post(this, [this] { DrawSteps::instance()->post(this, [this] { emit drawn(); }); });
}

void CustomPlotItem::savePicture(QString path)
{
    const QString file = localFile(path);
    DrawSteps::instance()->post(this, [this, file] {
        if (seriesLayers.isEmpty()) {
            QVector<LegendLine> legend;
            const QImage picture = pictureWithLegend(&legend);
            writePictureLater(picture, legend, file);
            return;
        }
        // What toPixmap draws, in parts: below the series, a few series at a time, above them.
        auto picture = QSharedPointer<QPixmap>::create(pictureSize * pictureScale);
        picture->fill(Qt::white);
        const ChartLook print = printLook();
        const ChartLook screen = screenLook();
        applyLook(print);
        const QVector<LegendLine> legend = pictureLegend();
        applyLook(screen);
        const QSize chartSize = pictureSize;
        QList<QCPGraph *> series;
        for (int i = 0; i < plot->graphCount(); ++i)
            if (seriesLayers.contains(plot->graph(i)->layer()))
                series.append(plot->graph(i));
        const PicturePartDrawing drawPart = [this, picture, series, chartSize, print](PlotCanvas::PicturePart which,
                                                                                     const QList<QCPGraph *> &shown) {
            QCPPainter painter(picture.data());
            painter.setMode(QCPPainter::pmNoCaching);
            painter.setMode(QCPPainter::pmNonCosmetic);
            painter.scale(pictureScale, pictureScale);
            // Graphs of a drawing that has been replaced since are gone from the plot.
            QList<QCPGraph *> present;
            for (QCPGraph *graph : shown)
                if (plot->hasPlottable(graph))
                    present.append(graph);
            const ChartLook screen = screenLook();
            applyLook(print);
            overWholePeriod([&] { plot->drawPicturePart(&painter, chartSize, which, series, present); });
            applyLook(screen);
        };
        const auto part = [this, drawPart](PlotCanvas::PicturePart which) {
            DrawSteps::instance()->post(this, [drawPart, which] { drawPart(which, {}); });
        };
        part(PlotCanvas::PicturePart::Below);
        postPictureSeries(this, series, QSharedPointer<PictureSeriesDone>::create(), drawPart, false);
        part(PlotCanvas::PicturePart::Above);
        DrawSteps::instance()->post(this, [this, picture, legend, file] {
            writePictureLater(picture->toImage(), legend, file);
        });
    });
}

CustomPlotItem::~CustomPlotItem()
{
    delete plot;
    plot = nullptr;
}

void CustomPlotItem::connectXRange()
{
    connect(plot->xAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), this,
            &CustomPlotItem::slot_xAxisRangeChanged);
}

void CustomPlotItem::disconnectXRange()
{
    disconnect(plot->xAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), this,
               &CustomPlotItem::slot_xAxisRangeChanged);
}

void CustomPlotItem::initCustomPlot(QString yTitle)
{
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectItems);
    plot->axisRect()->setRangeDrag(Qt::Horizontal);
    plot->axisRect()->setRangeZoom(Qt::Horizontal);

    const QString format = yTitle == QLatin1String("CUTOFF") ? QStringLiteral("dd.MM.yy")
                                                              : QStringLiteral("hh:mm\ndd.MM.yy");
    QSharedPointer<SpacedTicker<QCPAxisTickerDateTime>> ticker(new SpacedTicker<QCPAxisTickerDateTime>);
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(format);
    ticker->minimumStep = yTitle == QLatin1String("CUTOFF") ? 0.0 : 60.0;
    QSharedPointer<SpacedTicker<QCPAxisTicker>> valueTicker(new SpacedTicker<QCPAxisTicker>);

    const QFont font(QStringLiteral("Arial"), 10);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
        axis->setSubTicks(false);
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    // Room one label needs along its axis; the y labels stand turned.
    const QFontMetrics metrics(font);
    const QDateTime sample(QDate(2000, 10, 28), QTime(20, 48));
    const double xLabel = metrics.boundingRect(QRect(), Qt::AlignCenter, sample.toString(format)).width() + 12;
    ticker->axisPixels = [this] { return double(plot->viewport().width() - plotMarginX); };
    ticker->labelPixels = [xLabel](double, const QCPRange &) { return xLabel; };
    valueTicker->axisPixels = [this] { return double(plot->viewport().height() - plotMarginY); };
    valueTicker->labelPixels = [metrics](double step, const QCPRange &range) {
        return double(metrics.horizontalAdvance(numberLabelSample(step, range)) + 10);
    };
    // The turned labels of the value axis would otherwise run into the time labels at its foot.
    valueTicker->clearOfStart = true;
    plot->xAxis->setTicker(ticker);
    plot->yAxis->setTicker(valueTicker);
    plot->yAxis->setTickLabelRotation(-90);

    QString title;
    if (yTitle == QLatin1String("TEMP"))
        title = tr("Температура") + QStringLiteral(", °C");
    else if (yTitle == QLatin1String("HUM"))
        title = tr("Влажность") + QStringLiteral(", %");
    else if (yTitle == QLatin1String("PRESS"))
        title = tr("Давление, кПа");
    else if (yTitle != QLatin1String("CUTOFF"))
        title = yTitle;
    plot->yAxis->setLabel(title);

    // A second set-up must not leave a second tracer behind.
    if (!tracer) {
        tracer = new QCPItemTracer(plot);
        tracer->setInterpolating(true);
        tracer->setStyle(QCPItemTracer::tsCircle);
        tracer->setSize(1.0);
        tracer->setPen(QPen(Qt::transparent));
        tracer->setBrush(QBrush(Qt::transparent));
        // Hidden, so a click on its last spot reaches the line beneath; positioned by hand.
        tracer->setVisible(false);
    }
    updateColors();
}

void CustomPlotItem::updateColors()
{
    ChartLook look;
    look.text = QColor(textColor);
    look.axis = QColor(axisColor);
    look.back = QColor(backgroundColor);
    // Lines chosen for the other background may not read on this one.
    look.series = SeriesPalette::shared().colors(seriesKeys(), look.back);
    applyLook(look);
    replotIfSized();
}

QStringList CustomPlotItem::seriesKeys() const
{
    QStringList keys;
    for (QCPGraph *graph : seriesGraphs())
        keys << graph->property(sensorKeyProperty).toString();
    return keys;
}

CustomPlotItem::ChartLook CustomPlotItem::screenLook() const
{
    ChartLook look;
    look.text = QColor(textColor);
    look.axis = QColor(axisColor);
    look.back = QColor(backgroundColor);
    for (QCPGraph *graph : seriesGraphs())
        look.series << graph->pen().color();
    return look;
}

// Paper is white whatever the theme: pictures for the reports are drawn in the
// light chart colours, with the series colours a light chart gives its sensors.
CustomPlotItem::ChartLook CustomPlotItem::printLook() const
{
    ChartLook look;
    look.text = QColor(0x37, 0x47, 0x4F);
    look.axis = QColor(0xCF, 0xD8, 0xDC);
    look.back = QColor(Qt::white);
    // A chart already on white prints its lines as shown.
    if (QColor(backgroundColor) == look.back) {
        for (QCPGraph *graph : seriesGraphs())
            look.series << graph->pen().color();
    } else {
        look.series = SeriesPalette::shared().colors(seriesKeys(), look.back);
    }
    return look;
}

void CustomPlotItem::applyLook(const ChartLook &look)
{
    for (QCPAxis *a : {plot->xAxis, plot->yAxis}) {
        a->setLabelColor(look.text);
        a->setTickLabelColor(look.text);
        a->setBasePen(shapedPen(look.axis, 3.0, Qt::SolidLine));
        a->setTickPen(shapedPen(look.axis, 3.0, Qt::NoPen));
        a->grid()->setSubGridPen(shapedPen(look.axis, 1.0, Qt::NoPen));
    }
    plot->setBackground(QBrush(look.back));
    const QList<QCPGraph *> series = seriesGraphs();
    for (int i = 0; i < series.size() && i < look.series.size(); ++i)
        series.at(i)->setPen(shapedPen(look.series.at(i), 2.0, Qt::SolidLine));
    plot->yAxis->setSubTickPen(shapedPen(look.axis, 3.0, Qt::SolidLine));
    plot->xAxis->grid()->setPen(shapedPen(look.axis, 1.0, Qt::NoPen));
    plot->yAxis->grid()->setPen(shapedPen(look.axis, 1.0, Qt::SolidLine));
}

void CustomPlotItem::printLines(QString yTitle, QString dateTimeMin, QString dateTimeMax, QVector<QString> vShowMac)
{
    clearDrawing();
    resizePlot();
    xMin = TimeUtil::toUnix(dateTimeMin, TimeUtil::periodFormat);
    xMax = TimeUtil::toUnix(dateTimeMax, TimeUtil::periodFormat);
    drawSensorLines(yTitle, Sensor::instance()->vSensMeas, vShowMac, false);
}

void CustomPlotItem::printLinesTrip(QString yTitle, QVector<QString> vShowMac)
{
    clearDrawing();
    resizePlot();
    xMin = xMax = 0;
    drawSensorLines(yTitle, Sensor::instance()->vSensBs, vShowMac, true);
}

void CustomPlotItem::drawSensorLines(const QString &yTitle, const QVector<SensorRecord> &records,
                                     const QVector<QString> &macs, bool wholeHistory)
{
    const Quantity quantity = quantityOf(yTitle);
    LineDrawing drawing;
    // Colours for every sensor asked for, so that the charts of a screen agree whichever of them has points.
    QStringList sensorKeys;
    for (const QString &mac : macs)
        sensorKeys << QStringLiteral("mac:") + mac;
    const QVector<QColor> colors = SeriesPalette::shared().colors(sensorKeys, QColor(backgroundColor));
    for (int m = 0; m < macs.size(); ++m) {
        const QString &mac = macs.at(m);
        const auto record = std::find_if(records.cbegin(), records.cend(),
                                         [&](const SensorRecord &r) { return r.Sens_MAC == mac; });
        if (record == records.cend())
            continue;
        // A quantity the sensor's model does not measure reads as 0: it gets no line, range or limit,
        // but its trip's period still holds, so an empty chart shows that period and not 1970.
        if (!measures(*record, quantity)) {
            if (wholeHistory && !record->history.isEmpty())
                widenPeriod(record->history.firstKey(), record->history.lastKey());
            continue;
        }
        drawing.beginSensor();
        const QMap<quint32, MeasRecord> &history = record->history;
        auto it = wholeHistory ? history.cbegin() : history.lowerBound(xMin);
        for (; it != history.cend(); ++it) {
            const quint32 key = it.key();
            if (wholeHistory) {
                widenPeriod(key, key);
            } else if (key > xMax) {
                break;
            }
            const MeasRecord &m = it.value();
            switch (quantity) {
            case Temp: drawing.appendPoint(key, m.temp, m.temp_low, m.temp_high); break;
            case Hum: drawing.appendPoint(key, m.hum, m.hum_low, m.hum_high); break;
            case Press: drawing.appendPoint(key, m.pres, m.pres_low, m.pres_high); break;
            case None: break;
            }
        }
        if (drawing.endSensor())
            addSeriesGraph(drawing.keys(), drawing.values(), record->Sens_NAME, sensorKeys.at(m), colors.at(m));
    }
    if (drawing.limitLinesShown()) {
        drawing.closeLimitLines(xMin, xMax);
        addLimitGraphs(drawing.limitKeyVector(), drawing.limitLows(), drawing.limitHighs());
    }
    const double nan = std::nan("");
    finishDrawing(drawing.hasY() ? drawing.yMin() : nan, drawing.hasY() ? drawing.yMax() : nan);
    replotIfSized();
    update();
}

void CustomPlotItem::widenPeriod(quint32 first, quint32 last)
{
    if (xMin == 0 && xMax == 0) {
        xMin = first;
        xMax = last;
        return;
    }
    xMin = std::min(xMin, first);
    xMax = std::max(xMax, last);
}

void CustomPlotItem::updateCustomPlot(QString yTitle)
{
    resizePlot();
    drawTestCondChart(yTitle, false);
}

void CustomPlotItem::spreadSeriesOverLayers(int graphs)
{
    QCPLayer *main = plot->layer(QStringLiteral("main"));
    for (int i = 0; i * graphsPerLayer < graphs; ++i) {
        const QString name = QStringLiteral("series%1").arg(i);
        if (!plot->addLayer(name, main, QCustomPlot::limBelow))
            break;
        QCPLayer *layer = plot->layer(name);
        layer->setVisible(false);
        seriesLayers.append(layer);
    }
    // Buffered once all are there: each layer added to buffered ones clears every buffer again.
    for (QCPLayer *layer : qAsConst(seriesLayers))
        layer->setMode(QCPLayer::lmBuffered);
}

void CustomPlotItem::removeSeriesLayers()
{
    ++drawingSerial;
    for (QCPLayer *layer : qAsConst(seriesLayers))
        plot->removeLayer(layer);
    seriesLayers.clear();
}

void CustomPlotItem::revealSeriesLayers()
{
    for (QCPLayer *layer : qAsConst(seriesLayers)) {
        DrawSteps::instance()->post(this, [this, serial = drawingSerial, shown = QPointer<QCPLayer>(layer)] {
            if (serial != drawingSerial || !shown)
                return;
            // Asked first: the frame is then due once this step is over, before the next step.
            update();
            shown->setVisible(true);
            if (plot->viewport().width() > 0 && plot->viewport().height() > 0)
                shown->replot();
            update();
        });
    }
}

void CustomPlotItem::drawTestCondChart(const QString &yTitle, bool inSteps)
{
    xMin = testCond_PeriodStart();
    xMax = testCond_PeriodEnd();
    QVector<TestCondSeries> series;
    ValueRange range{std::nan(""), std::nan("")};
    TestCondLimits limits;
    switch (quantityOf(yTitle)) {
    case Temp: series = testCond_SeriesT(); range = testCond_RangeT(); limits = testCond_LimitsT(); break;
    case Hum: series = testCond_SeriesH(); range = testCond_RangeH(); limits = testCond_LimitsH(); break;
    case Press: series = testCond_SeriesP(); range = testCond_RangeP(); limits = testCond_LimitsP(); break;
    case None: break;
    }

    clearDrawing();
    qint64 points = 0;
    for (const TestCondSeries &s : qAsConst(series))
        points += s.times.size();
    if (points > stagedPoints || series.size() > graphsPerStep)
        spreadSeriesOverLayers(series.size());
    QStringList sensorKeys;
    for (const TestCondSeries &s : qAsConst(series))
        sensorKeys << (s.sensorId != 0 ? QStringLiteral("id:%1").arg(s.sensorId) : QStringLiteral("name:") + s.sensorName);
    // Colours picked along with the graphs that take them, a step's worth at a time.
    const auto palette =
        QSharedPointer<SeriesPalette::Request>::create(SeriesPalette::shared(), sensorKeys, QColor(backgroundColor));
    const auto addGraphs = [this, series, sensorKeys, palette](int from, int to) {
        const QVector<QColor> colors = palette->first(to);
        for (int i = from; i < to; ++i)
            addSeriesGraph(series.at(i).times, series.at(i).values, series.at(i).sensorName, sensorKeys.at(i),
                           colors.at(i));
    };
    const auto finish = [this, series, range, limits] {
        double yMin = range.first, yMax = range.second;
        if (series.size() == 1) {
            if (limits.sensorId != 0) {
                for (int i = 0; i < limits.times.size() && i < limits.low.size() && i < limits.high.size(); ++i) {
                    yMin = std::min(yMin, limits.low.at(i));
                    yMax = std::max(yMax, limits.high.at(i));
                }
                addLimitGraphs(limits.times, limits.low, limits.high);
            } else {
                addLimitGraphs({}, {}, {});
            }
        }
        finishDrawing(yMin, yMax);
        // Series on layers of their own are hidden yet: this replot draws the rest, the steps draw them.
        replotIfSized();
        update();
        revealSeriesLayers();
    };
    if (!inSteps || seriesLayers.isEmpty()) {
        addGraphs(0, series.size());
        finish();
        return;
    }
    // A drawing replaced meanwhile drops the steps left of this one.
    QVector<std::function<void()>> parts;
    for (int i = 0; i < series.size(); i += graphsPerStep) {
        parts << [this, addGraphs, i, n = series.size(), serial = drawingSerial] {
            if (serial == drawingSerial)
                addGraphs(i, qMin(n, i + graphsPerStep));
        };
    }
    parts << [this, finish, serial = drawingSerial] {
        if (serial == drawingSerial)
            finish();
    };
    DrawSteps::instance()->postNext(this, parts);
}

void CustomPlotItem::clearDrawing()
{
    plot->clearGraphs();
    plot->clearPlottables();
    removeSeriesLayers();
    // Told once the drawing is done, not on the way.
    limitsShownBefore = limitsShown;
    limitsShown = false;
}

void CustomPlotItem::addSeriesGraph(const QVector<double> &keys, const QVector<double> &values, const QString &name,
                                    const QString &sensorKey, const QColor &color)
{
    QCPGraph *graph = new SeriesGraph(plot->xAxis, plot->yAxis);
    graph->setProperty(sensorKeyProperty, sensorKey);
    graph->setPen(shapedPen(color, 2.0, Qt::SolidLine));
    graph->setAntialiased(true);
    graph->setLineStyle(QCPGraph::lsLine);
    // A line needs two points: a single reading is drawn as a dot.
    if (keys.size() == 1)
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 9));
    graph->setData(keys, values, std::is_sorted(keys.cbegin(), keys.cend()));
    graph->setName(name);
    if (!seriesLayers.isEmpty())
        graph->setLayer(seriesLayers.at(qMin((plot->graphCount() - 1) / graphsPerLayer, seriesLayers.size() - 1)));
    emit setLineInfo(color.name(), name);
}

void CustomPlotItem::addLimitGraphs(const QVector<double> &keys, const QVector<double> &lows,
                                    const QVector<double> &highs)
{
    const QPen pen = shapedPen(QColor(255, 0, 0), 1.0, Qt::SolidLine);
    const auto add = [&](const QString &name, const QVector<double> &values) {
        QCPGraph *graph = plot->addGraph();
        graph->setPen(pen);
        graph->setAntialiased(true);
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setName(name);
        graph->setData(keys, values);
    };
    add(tr("Нижний предел"), lows);
    add(tr("Верхний предел"), highs);
    limitsShown = !keys.isEmpty();
}

void CustomPlotItem::finishDrawing(double yMin, double yMax)
{
    // One point in time would make an empty axis; show a minute on either side.
    if (xMin == xMax)
        plot->xAxis->setRange(double(xMin) - 60.0, double(xMax) + 60.0);
    else
        plot->xAxis->setRange(double(xMin), double(xMax));
    const QPair<double, double> y = paddedYRange(yMin, yMax);
    plot->yAxis->setRange(y.first, y.second);
    if (limitsShown != limitsShownBefore) {
        limitsShownBefore = limitsShown;
        emit limitLinesShownChanged();
    }
    if (plot->graphCount() == 0) {
        emit signalNotData();
    } else {
        emit setXRange(double(xMin), double(xMax));
        emit signalHaveData();
    }
}

void CustomPlotItem::checkXRange(double min, double max)
{
    if (xMin == xMax) {
        xMin = wholeSeconds(min);
        xMax = wholeSeconds(max);
        return;
    }
    if (min < xMin) {
        xMin = wholeSeconds(min);
        plot->xAxis->setRangeLower(min);
    }
    if (max > xMax) {
        xMax = wholeSeconds(max);
        plot->xAxis->setRangeUpper(max);
    }
}

void CustomPlotItem::checkZoomXRange(double min, double max)
{
    disconnectXRange();
    plot->xAxis->setRange(min, max);
    replotIfSized();
    update();
    connectXRange();
}

void CustomPlotItem::setXRangeZero()
{
    xMin = xMax = 0;
}

void CustomPlotItem::slot_xAxisRangeChanged(const QCPRange &range)
{
    if (clamping)
        return;
    const QPair<double, double> r = clampedXRange(range.lower, range.upper, double(xMin), double(xMax));
    if (r.first != range.lower || r.second != range.upper) {
        clamping = true;
        plot->xAxis->setRange(r.first, r.second);
        clamping = false;
    }
    emit setZoomXRange(plot->xAxis->range().lower, plot->xAxis->range().upper);
    // A sibling's checkXRange moves the axis without drawing; one replot covers a burst of changes.
    plot->replot(QCustomPlot::rpQueuedReplot);
}

void CustomPlotItem::graphClicked(QCPAbstractPlottable *plottable, int dataIndex, QMouseEvent *event)
{
    Q_UNUSED(dataIndex)
    if (!tracer || !plottable || !event || event->button() != Qt::LeftButton)
        return;
    QCPGraph *graph = nullptr;
    for (int i = 0; i < plot->graphCount() && !graph; ++i) {
        if (plot->graph(i)->name() == plottable->name())
            graph = plot->graph(i);
    }
    if (!graph)
        return;
    tracer->setGraph(graph);
    const double key = plot->xAxis->pixelToCoord(event->pos().x());
    tracer->setGraphKey(key);
    replotIfSized();
    tracer->updatePosition();
    const double value = tracer->position->value();
    const QString time = QDateTime::fromSecsSinceEpoch(qint64(key)).toString(QStringLiteral("hh:mm:ss  dd.MM.yy"));
    emit setLineClick(plottable->name().trimmed(), QString::number(value, 'f', 2), time);
    tracer->setGraph(nullptr);
}

void CustomPlotItem::onCustomReplot()
{
    update();
}

void CustomPlotItem::updateCustomPlotSize()
{
    resizePlot();
    replotIfSized();
}

void CustomPlotItem::resizePlot()
{
    if (!plot)
        return;
    const int w = qMax(0, int(width()));
    const int h = qMax(0, int(height()));
    plot->setGeometry(0, 0, w, h);
    // The plot is never shown, so it gets no resize event: set its viewport too.
    plot->setViewport(QRect(0, 0, w, h));
}

void CustomPlotItem::replotIfSized()
{
    // A plot of no size has nothing to draw into.
    if (plot->viewport().width() > 0 && plot->viewport().height() > 0)
        plot->replot();
}

void CustomPlotItem::routeMouseEvent(QMouseEvent *event)
{
    if (!plot)
        return;
    QCoreApplication::postEvent(plot, new QMouseEvent(event->type(), event->localPos(), event->button(),
                                                      event->buttons(), event->modifiers()));
}

void CustomPlotItem::mousePressEvent(QMouseEvent *event) { routeMouseEvent(event); }
void CustomPlotItem::mouseMoveEvent(QMouseEvent *event) { routeMouseEvent(event); }
void CustomPlotItem::mouseReleaseEvent(QMouseEvent *event) { routeMouseEvent(event); }

void CustomPlotItem::wheelEvent(QWheelEvent *event)
{
    if (!plot)
        return;
    QCoreApplication::postEvent(plot, new QWheelEvent(QPointF(event->position().toPoint()), event->globalPosition(),
                                                      event->pixelDelta(), event->angleDelta(), event->buttons(),
                                                      event->modifiers(), event->phase(), event->inverted()));
}

void CustomPlotItem::paint(QPainter *painter)
{
    const QSize size = boundingRect().size().toSize();
    if (!plot || size.isEmpty())
        return;
    // An image, not a pixmap: the scene graph may call paint on its render thread.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QCPPainter plotPainter(&picture);
        plot->drawLastReplot(&plotPainter);
    }
    painter->drawImage(QPoint(0, 0), picture);
}
