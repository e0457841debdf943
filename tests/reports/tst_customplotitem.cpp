/*
 * Tests CustomPlotItem, the QCustomPlot chart item, fed in three ways: the Sensor singleton's
 * vSensMeas through printLines, its vSensBs through printLinesTrip, and data given to
 * testCond_Publish through updateCustomPlot, updateCustomPlotLater and savePicture. Each test gets
 * a fresh 600 × 300 item from init, and cleanup deletes it and clears both singleton vectors.
 * Tests that publish data publish an empty ChartData when done, so it cannot reach a later
 * drawing. Pixel helpers measure how much of a series colour a pixel holds, and TracedLine follows
 * a drawn line across an image to measure its stroke.
 */
#include "models/sensor.h"
#include "reports/customplotitem.h"
#include "reports/drawsteps.h"
#include "reports/pdfgenerator.h"
#include "reports/picturelegend.h"
#include "reports/seriescolor.h"
#include "reports/testcond.h"
#include "tests/reports/reportreaders.h"
#include "tests/support/testenv.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// 12:00 local time on 1 March 2024. The strings below name the same hour, t0 to t0 + 3600, in the
// form printLines reads.
const quint32 t0 = QDateTime(QDate(2024, 3, 1), QTime(12, 0)).toSecsSinceEpoch();
const QString from = "01.03.2024 12:00";
const QString to = "01.03.2024 13:00";
// A year of readings every 50 minutes, as a long period is drawn.
const int yearPoints = 365 * 24 * 60 / 50;

// One reading: seconds after t0, the value and its low and high limits.
struct P {
    quint32 offset;
    double value, low, high;
};

// Builds a record whose humidity is value + 40 and pressure value + 90, with limits shifted alike.
// For example, {600, 20, 2, 25} also gives humidity 60 within 42..65 and pressure 110 within
// 92..115, which the trip and pressure tests rely on.
SensorRecord rec(const QString &mac, const QString &name, std::initializer_list<P> points)
{
    SensorRecord r;
    r.Sens_MAC = mac;
    r.Sens_NAME = name;
    // Type 2 makes all three charts draw this record.
    r.Sens_type = 2; // a model that measures all three
    for (const P &p : points) {
        MeasRecord m;
        m.temp = p.value, m.temp_low = p.low, m.temp_high = p.high;
        m.hum = p.value + 40, m.hum_low = p.low + 40, m.hum_high = p.high + 40;
        m.pres = p.value + 90, m.pres_low = p.low + 90, m.pres_high = p.high + 90;
        r.history.insert(t0 + p.offset, m);
    }
    return r;
}

// Copies a graph's keys and values out in order, so whole series can be compared.
QVector<QPointF> points(QCPGraph *graph)
{
    QVector<QPointF> out;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        out << QPointF(it->key, it->value);
    return out;
}

QStringList names(QCustomPlot *plot)
{
    QStringList out;
    for (int i = 0; i < plot->graphCount(); ++i)
        out << plot->graph(i)->name();
    return out;
}

QPair<double, double> yRange(QCustomPlot *plot) { return {plot->yAxis->range().lower, plot->yAxis->range().upper}; }
bool about(QPair<double, double> r, double lower, double upper)
{
    // Equal within 1e-9, so range ends reached by arithmetic can be compared.
    return std::abs(r.first - lower) < 1e-9 && std::abs(r.second - upper) < 1e-9;
}

QPair<double, double> xRange(QCustomPlot *plot) { return {plot->xAxis->range().lower, plot->xAxis->range().upper}; }

void sendMouse(QWindow *window, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is mapped from the window, and sendEvent delivers the event at once, not
    // through the queue.
    QMouseEvent event(type, pos, pos, window->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// How much of a series colour a pixel shows: 1 where the colour is whole, less
// where it is blended with the white around the line, 0 for white or any other colour.
double inkOf(const QColor &c, const QColor &own)
{
    // Uses the channel in which the series colour is darkest, the one that moves furthest from
    // white. Take own = (0, 128, 255) and a pixel (128, 192, 255). Red gives a share of 127/255 ≈
    // 0.5. The expected blend, 0.5·own + 0.5·255 = (127.5, 191.5, 255), lies within 48 on each
    // channel, so the result is 0.5.
    const int v[3] = {c.red(), c.green(), c.blue()};
    const int o[3] = {own.red(), own.green(), own.blue()};
    int channel = 0;
    for (int k = 1; k < 3; ++k)
        if (o[k] < o[channel])
            channel = k;
    // Clamped, so pixels darker than the colour still count as 1.
    const double share = qBound(0.0, double(255 - v[channel]) / (255 - o[channel]), 1.0);
    // Any channel 48 or more off the blend means another colour, such as the grid, text or another
    // line.
    for (int k = 0; k < 3; ++k)
        if (std::abs(v[k] - (share * o[k] + (1 - share) * 255)) >= 48)
            return 0;
    return share;
}

// Cuts straight across a stretch of a line: how many, how many of them find
// paler pixels between inked ones, and how thick the line is across its course.
struct StrokeCross {
    // cuts counts the cuts made and gaps those failing; gapExample keeps the first failing
    // profile; thickness is the median across; degrees is the fitted course's angle.
    int cuts = 0, gaps = 0;
    QString gapExample;
    double thickness = 0, degrees = 0;
};

// A series line in a drawn chart, followed column by column from where it
// crosses the middle column as far as its ink goes either way.
struct TracedLine {
    // Filled by traceLine; left and right are the first and last traced columns, and right = −1
    // marks a line never found.
    QImage image;
    QColor own;
    bool byLightness = false; // a PDF's picture is stored lossy, its colours smudged at fine lines
    int left = 0, right = -1;
    QVector<double> centres; // the middle of the line's ink in each column from left
    // A profile spans the middle ± 12 pixels, 25 in all.
    static constexpr int reach = 12; // how far from the line's middle a column or cut looks for its ink

    // Found only when traced across more than a third of the image's width; an untraced line has
    // right − left = −1.
    bool found() const { return right - left > image.width() / 3; }
    // Pixels outside the image hold no ink.
    double ink(int x, int y) const
    {
        if (!image.rect().contains(x, y))
            return 0;
        const QColor c = image.pixelColor(x, y);
        if (!byLightness)
            return inkOf(c, own);
        // How dark, as long as it leans the line's way from grey (grid, axes and text do not).
        const double share = qBound(0.0, double(255 - qGray(c.rgb())) / (255 - qGray(own.rgb())), 1.0);
        // The pixel's departure from its own grey, projected on the series colour's departure from
        // grey.
        const double v[3] = {c.redF(), c.greenF(), c.blueF()}, o[3] = {own.redF(), own.greenF(), own.blueF()};
        const double vMean = (v[0] + v[1] + v[2]) / 3, oMean = (o[0] + o[1] + o[2]) / 3;
        double along = 0, norm = 0;
        for (int k = 0; k < 3; ++k) {
            along += (v[k] - vMean) * (o[k] - oMean);
            norm += (o[k] - oMean) * (o[k] - oMean);
        }
        // A pixel darker than 0.15 counts only if its tint leans the series colour's way at least
        // 0.3 of its share. Grey axes, grid and text are dropped, while faint edge pixels keep
        // their share.
        return share > 0.15 && along / norm < 0.3 * share ? 0 : share;
    }
    // Turns a share of the traced length into a column: with left 50 and right 550, a share of
    // 0.15 gives column 125.
    int columnAt(double share) const { return left + qRound(share * (right - left)); }

    // Where the line runs around a share of its length: the median of its columns' middles.
    double centreAround(double share) const
    {
        QVector<double> around;
        for (int x = columnAt(share - 0.05); x <= columnAt(share + 0.05); ++x)
            around << centres.at(x - left);
        std::sort(around.begin(), around.end());
        return around.at(around.size() / 2);
    }

    // Fits the course by least squares through the stretch's column middles, then cuts across it
    // every column or row. Each cut is a profile of ink along the cut.
    StrokeCross across(double from, double to) const
    {
        StrokeCross cross;
        // The course: a straight line fitted through the middles of the stretch's columns.
        const int x0 = columnAt(from), x1 = columnAt(to);
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int x = x0; x <= x1; ++x) {
            const double y = centres.at(x - left);
            n += 1, sx += x, sy += y, sxx += double(x) * x, sxy += x * y;
        }
        // The ordinary least-squares slope, in pixels of y per column.
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double base = (sy - slope * sx) / n;
        const double angle = std::atan(std::abs(slope));
        // The angle is taken from the slope's magnitude, so rising and falling lines read alike.
        cross.degrees = angle * 180 / M_PI;
        // A column cuts a line that is nearer level, a row a steep one, at a slant: the ink across
        // it is the line's thickness over the slant's cosine.
        const bool steep = std::abs(slope) > 1;
        // A vertical cut crosses a line at angle a over its width divided by cos a, and a
        // horizontal cut over its width divided by sin a. Multiplying the summed ink by that
        // factor gives the width again. A 2 px line at 45° sums to about 2.83, times 0.707 is 2.
        const double slant = steep ? std::sin(angle) : std::cos(angle);
        QVector<double> thickness;
        const auto cut = [&](const QVector<double> &profile) {
            ++cross.cuts;
            int first = -1, last = -1;
            double sum = 0;
            for (int i = 0; i < profile.size(); ++i) {
                sum += profile.at(i);
                // The first and last pixels of at least half ink bound the stroke within the
                // profile.
                if (profile.at(i) >= 0.5) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            // A cut with no pixel of half ink is a gap, and so is one with any pixel under 0.6
            // between first and last. That is a paler seam inside the stroke.
            bool gap = first < 0;
            for (int i = first + 1; i < last && !gap; ++i)
                gap = profile.at(i) < 0.6;
            if (gap) {
                // Only the first gap's profile is kept for the message, as ink values above 0.05
                // to two decimals.
                if (cross.gaps++ == 0)
                    for (double v : profile)
                        if (v > 0.05)
                            cross.gapExample += QString::number(v, 'f', 2) + " ";
                return;
            }
            // Only whole cuts give a thickness.
            thickness << sum * slant;
        };
        if (!steep) {
            for (int x = x0; x <= x1; ++x) {
                QVector<double> profile;
                // Each column's profile centres on the fitted course, not on the traced middle.
                const int middle = qRound(base + slope * x);
                for (int y = middle - reach; y <= middle + reach; ++y)
                    profile << ink(x, y);
                cut(profile);
            }
        } else {
            // Steep lines are cut by every row between the course's ends, each centred on the
            // column the fit gives for that row.
            const int y0 = qRound(base + slope * x0), y1 = qRound(base + slope * x1);
            for (int y = qMin(y0, y1); y <= qMax(y0, y1); ++y) {
                QVector<double> profile;
                const int middle = qRound((y - base) / slope);
                for (int x = middle - reach; x <= middle + reach; ++x)
                    profile << ink(x, y);
                cut(profile);
            }
        }
        std::sort(thickness.begin(), thickness.end());
        // The median thickness of the whole cuts, or 0 when every cut found a gap.
        cross.thickness = thickness.isEmpty() ? 0 : thickness.at(thickness.size() / 2);
        return cross;
    }
};

// Starts at the middle column, at the pixel with the most ink above 0.5. When none is found, it
// returns the line with right = −1, so found() is false.
TracedLine traceLine(const QImage &image, const QColor &own, bool byLightness)
{
    TracedLine line{image, own, byLightness, 0, -1, {}};
    // The middle of the ink near `around` in column x, and how much ink there is.
    const auto middleOf = [&](int x, double around, double *sum) {
        double weighted = 0;
        *sum = 0;
        for (int y = qRound(around) - TracedLine::reach; y <= qRound(around) + TracedLine::reach; ++y) {
            const double v = line.ink(x, y);
            *sum += v;
            weighted += v * y;
        }
        // Returning around keeps the walk going straight when a column is empty, though the caller
        // then stops on the zero sum.
        return *sum > 0 ? weighted / *sum : around;
    };
    const int start = image.width() / 2;
    int darkest = -1;
    double most = 0.5;
    for (int y = 0; y < image.height(); ++y)
        if (line.ink(start, y) > most) {
            most = line.ink(start, y);
            darkest = y;
        }
    if (darkest < 0)
        return line;
    QMap<int, double> middles;
    double sum = 0;
    middles[start] = middleOf(start, darkest, &sum);
    // Walks left, then right, each column centred on the last one's middle, so it follows a slope.
    // The walk stops at the first column holding less than half a pixel of ink.
    for (int step : {-1, 1}) {
        double middle = middles[start];
        for (int x = start + step; x >= 0 && x < image.width(); x += step) {
            middle = middleOf(x, middle, &sum);
            if (sum < 0.5)
                break;
            middles[x] = middle;
        }
    }
    // QMap keeps columns in order, and each walk stops at its first gap. So the traced columns run
    // unbroken from left to right, and centres[x − left] belongs to column x.
    line.left = middles.firstKey();
    line.right = middles.lastKey();
    for (double m : middles)
        line.centres << m;
    return line;
}

} // namespace

class TestCustomPlotItem : public QObject
{
    Q_OBJECT

    CustomPlotItem *item = nullptr;
    QCustomPlot *plot = nullptr;

    // Fills the Sensor singleton, which printLines reads, and draws the hour from..to; title
    // chooses the quantity.
    void drawLines(const QVector<SensorRecord> &records, const QVector<QString> &macs, const QString &title = "TEMP")
    {
        Sensor::instance()->vSensMeas = records;
        item->printLines(title, from, to, macs);
    }

    // Ink of the series' colour near (key, value) in the painted item: 1 is the colour itself.
    double inkNear(double key, double value)
    {
        // Painted over black, so any pixel the item leaves unpainted would not read as white. The
        // size matches the item's from init.
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            item->paint(&painter);
        }
        const QColor own = plot->graph(0)->pen().color();
        const int ownValue[3] = {own.red(), own.green(), own.blue()};
        int channel = 0;
        for (int c = 1; c < 3; ++c)
            if (ownValue[c] < ownValue[channel])
                channel = c;
        // A colour with every channel at 200 or more is too close to white to measure, so −1 is
        // returned.
        if (ownValue[channel] >= 200)
            return -1; // too pale to measure
        const int x = qRound(plot->xAxis->coordToPixel(key));
        const int y = qRound(plot->yAxis->coordToPixel(value));
        double best = 0;
        // The best ink within 2 pixels each way of the point, using only the darkest channel of
        // the series colour.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = image.pixelColor(x + dx, y + dy);
                const int v[3] = {c.red(), c.green(), c.blue()};
                best = qMax(best, double(255 - v[channel]) / (255 - ownValue[channel]));
            }
        }
        return best;
    }

    // The published data's picture saved into `file`: in steps, as the page
    // draws a large chart, or at once.
    void savePictureOfData(const QString &file, bool staged)
    {
        // In steps: a spy on pictureSaved is set before savePicture. Its second argument says
        // whether the file was written, and the series0 layer shows the layered drawing was used.
        if (staged) {
            QSignalSpy saved(item, &CustomPlotItem::pictureSaved);
            item->updateCustomPlotLater("TEMP");
            item->savePicture(file);
            // QVERIFY here returns from this helper only, so callers check
            // QTest::currentTestFailed afterwards.
            QVERIFY(saved.wait(20000));
            QVERIFY(saved.first().at(1).toBool());
            QVERIFY(plot->layer("series0") != nullptr);
        } else {
            // At once: a synchronous drawing and saveImage.
            item->updateCustomPlot("TEMP");
            QVERIFY(item->saveImage(file));
        }
    }

    // One series drawn level, then sloping from `from` to `to` (shares of the
    // period) between the values v0 and v1, then level: on screen, as a picture
    // at once or in steps, or on a PDF's page.
    void drawSlope(const QString &way, double from, double to, double v0, double v1, QImage *image, QColor *own)
    {
        ChartData data;
        TestCondSeries series{1, "Камера 1", 2, {}, {}};
        // Enough points to be drawn in steps when that is the way.
        const int count = way == "steps" ? 150001 : 601;
        for (int i = 0; i < count; ++i) {
            const double f = double(i) / (count - 1);
            series.times << double(t0) + f * 3600;
            // Level at v0 up to from, level at v1 from to on, and linear between. With from 0.4,
            // to 0.6, v0 −0.25 and v1 0.25, f = 0.5 gives 0.
            series.values << (f <= from ? v0 : f >= to ? v1 : v0 + (v1 - v0) * (f - from) / (to - from));
        }
        data.seriesT << series;
        // A fixed value range keeps the scale of both drawings of
        // seriesLineIsOneStrokeAtEverySlant the same.
        data.rangeT = {-1.0, 1.0};
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        testCond_Publish(data);
        if (way == "screen") {
            item->updateCustomPlot("TEMP");
            // Once updateCustomPlot has drawn, the published data is cleared before painting.
            testCond_Publish(ChartData());
            *own = plot->graph(0)->pen().color();
            *image = QImage(600, 300, QImage::Format_ARGB32_Premultiplied);
            image->fill(Qt::white);
            QPainter painter(image);
            item->paint(&painter);
            return;
        }
        // The temporary folder goes away when the helper returns, so the image is loaded from the
        // file before that.
        QTemporaryDir dir;
        const QString file = dir.filePath("chart.png");
        savePictureOfData(file, way == "steps");
        if (QTest::currentTestFailed())
            return;
        testCond_Publish(ChartData());
        *own = readPictureLegend(file).value(0).first;
        QVERIFY(own->isValid());
        QVERIFY(image->load(file));
        if (way != "pdf")
            return;
        const QString pdfFile = dir.filePath("chart.pdf");
        // The picture is placed on a PDF page and the page is rendered at 150 dpi by pdftoppm,
        // which replaces the image.
        PdfGenerator pdf(pdfFile);
        pdf.addChartImages({file}, true, false, false);
        QVERIFY(pdf.print());
        QByteArray page;
        QVERIFY(ReportReaders::run("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", "-singlefile", pdfFile},
                                   &page));
        QVERIFY(image->loadFromData(page, "PNG"));
    }

private slots:
    void init()
    {
        // A new item for each test, in a light look, set up for temperature; plot belongs to the
        // item and goes with it.
        item = new CustomPlotItem;
        item->setSize(QSizeF(600, 300));
        item->setProperty("textColor", "#202020");
        item->setProperty("axisColor", "gray");
        item->setProperty("backgroundColor", "#ffffff");
        item->initCustomPlot("TEMP");
        plot = item->customPlot();
    }

    void cleanup()
    {
        delete item;
        item = nullptr;
        // Both singleton vectors are cleared, so one test's records cannot feed the next.
        Sensor::instance()->vSensMeas.clear();
        Sensor::instance()->vSensBs.clear();
    }

    void setUp()
    {
        QCOMPARE(plot->yAxis->label(), QString("Температура, °C"));
        // Only horizontal drag and zoom are allowed, and the colours given before initCustomPlot
        // are applied.
        QVERIFY(plot->interactions().testFlag(QCP::iRangeDrag));
        QCOMPARE(plot->axisRect()->rangeDrag(), Qt::Horizontal);
        QCOMPARE(plot->axisRect()->rangeZoom(), Qt::Horizontal);
        QCOMPARE(plot->xAxis->tickLabelColor(), QColor("#202020"));
        QCOMPARE(plot->yAxis->grid()->pen().color(), QColor("gray"));
        QCOMPARE(plot->xAxis->grid()->pen().style(), Qt::NoPen);
        // A second set-up still leaves one item on the plot.
        item->initCustomPlot("HUM"); // a second set-up keeps one tracer
        QCOMPARE(plot->itemCount(), 1);
        QCOMPARE(plot->yAxis->label(), QString("Влажность, %"));
        // A title it does not know becomes the axis label as it stands.
        item->initCustomPlot("Anything");
        QCOMPARE(plot->yAxis->label(), QString("Anything"));

        item->setProperty("textColor", "red");
        // Changing a colour property has no effect until updateColors.
        QCOMPARE(plot->xAxis->tickLabelColor(), QColor("#202020")); // not before updateColors
        item->updateColors();
        QCOMPARE(plot->xAxis->tickLabelColor(), QColor("red"));
    }

    void sameLimitsDrawLimitLinesAcrossThePeriod()
    {
        QSignalSpy info(item, &CustomPlotItem::setLineInfo);
        QSignalSpy xRangeSpy(item, &CustomPlotItem::setXRange);
        QSignalSpy have(item, &CustomPlotItem::signalHaveData);
        // Both sensors share the limits 2..25, so after the two series come a lower and an upper
        // limit line.
        drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}, {1200, 30, 2, 25}}),
                   rec("B2", "Beta", {{900, 22, 2, 25}})},
                  {"A1", "B2"});
        QCOMPARE(names(plot), QStringList({"Alpha", "Beta", "Нижний предел", "Верхний предел"}));
        // setLineInfo is emitted once per series, with the colour name in #rrggbb form and then
        // the series name.
        QCOMPARE(info.count(), 2);
        QCOMPARE(info[0][1].toString(), QString("Alpha"));
        QVERIFY(QRegularExpression("^#[0-9a-f]{6}$").match(info[0][0].toString()).hasMatch());
        QCOMPARE(info[0][0].toString(), plot->graph(0)->pen().color().name());
        // The lower limit line has a point at the period's start, at each reading of the first
        // sensor and at the period's end.
        QCOMPARE(points(plot->graph(2)), QVector<QPointF>({{double(t0), 2}, {t0 + 600.0, 2}, {t0 + 1200.0, 2},
                                                          {t0 + 3600.0, 2}}));
        QCOMPARE(points(plot->graph(3)).last(), QPointF(t0 + 3600.0, 25));
        QCOMPARE(plot->graph(2)->pen().color(), QColor(255, 0, 0));
        QCOMPARE(xRangeSpy.count(), 1);
        QCOMPARE(xRangeSpy[0][0].toDouble(), double(t0));
        QCOMPARE(xRangeSpy[0][1].toDouble(), double(t0 + 3600));
        QCOMPARE(have.count(), 1);
        QCOMPARE(xRange(plot), qMakePair(double(t0), double(t0 + 3600)));
        // The values 20..30 and the limits 2..25 give a span of 2..30, widened by a tenth of it,
        // 2.8, at each end.
        QVERIFY(about(yRange(plot), 2 - 2.8, 30 + 2.8)); // values 20..30 widened to the limits 2..25
    }

    void seriesColoursSuitTheBackground_data()
    {
        QTest::addColumn<QString>("background");
        QTest::newRow("light") << "#ffffff";
        QTest::newRow("dark") << "#3A3A3A";
    }

    void seriesColoursSuitTheBackground()
    {
        QFETCH(QString, background);
        // On each background, 40 series must all be readable and mostly differ: more than 30
        // distinct colours.
        item->setProperty("backgroundColor", background);
        QSignalSpy info(item, &CustomPlotItem::setLineInfo);
        QVector<SensorRecord> records;
        QVector<QString> macs;
        for (int i = 0; i < 40; ++i) {
            records << rec(QString("M%1").arg(i), QString("S%1").arg(i), {{600, 20, 2, 25}});
            macs << records.last().Sens_MAC;
        }
        drawLines(records, macs);
        QCOMPARE(info.count(), 40);
        QSet<QString> distinct;
        for (const QList<QVariant> &line : qAsConst(info)) {
            const QColor c(line[0].toString());
            QVERIFY2(seriesColorReadable(c, QColor(background)), qPrintable(c.name()));
            distinct.insert(c.name());
        }
        QVERIFY(distinct.size() > 30);
    }

    // The three charts of a screen: a sensor's line has one colour on each, also
    // where a chart lacks some of the sensors, and the lines stand apart.
    void eachSensorHasOneColourOnEveryChart()
    {
        ChartData data;
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        const auto series = [](int id, const QString &name) {
            // Each series runs across the whole hour, from 20 to 30.
            return TestCondSeries{id, name, 2, {double(t0), t0 + 3600.0}, {20, 30}};
        };
        // Sensors 11 to 14 appear on one, two or three of the charts, so a sensor's colour cannot
        // depend on its place in a chart's list.
        data.seriesT = {series(11, "Камера 1"), series(12, "Камера 2"), series(13, "Склад"), series(14, "Цех")};
        data.seriesH = {series(11, "Камера 1"), series(13, "Склад"), series(14, "Цех")};
        data.seriesP = {series(14, "Цех")};
        data.rangeT = data.rangeH = data.rangeP = {20, 30};
        testCond_Publish(data);
        QMap<QString, QString> colourOf;
        QStringList titles{"TEMP", "HUM", "PRESS"};
        for (const QString &title : titles) {
            // A separate item for each chart, all reading the same published data.
            CustomPlotItem chart;
            chart.setSize(QSizeF(600, 300));
            chart.setProperty("backgroundColor", "#ffffff");
            chart.initCustomPlot(title);
            QSignalSpy info(&chart, &CustomPlotItem::setLineInfo);
            chart.updateCustomPlot(title);
            QVERIFY(info.count() > 0);
            QStringList shown;
            for (const QList<QVariant> &line : qAsConst(info)) {
                const QString name = line[1].toString();
                if (colourOf.contains(name))
                    QCOMPARE(line[0].toString(), colourOf.value(name));
                colourOf.insert(name, line[0].toString());
                shown << line[0].toString();
            }
            // seriesColors lists the colours in the order setLineInfo reported them.
            QCOMPARE(chart.seriesColors(), shown);
        }
        QCOMPARE(colourOf.size(), 4);
        const QStringList colours = colourOf.values();
        for (int i = 0; i < colours.size(); ++i) {
            // Every colour must stand out from white, and any two must be at least
            // distinctSeriesDistance apart.
            QVERIFY(seriesColorDistinct(QColor(colours[i]), Qt::white, {}));
            for (int j = 0; j < i; ++j)
                QVERIFY2(colorDistance(QColor(colours[i]), QColor(colours[j])) >= distinctSeriesDistance,
                         qPrintable(colours[i] + " " + colours[j]));
        }
        testCond_Publish(ChartData());
    }

    void linesTakeColoursOfANewBackground()
    {
        QVector<SensorRecord> records;
        QVector<QString> macs;
        for (int i = 0; i < 6; ++i) {
            records << rec(QString("R%1").arg(i), QString("S%1").arg(i), {{600, 20.0 + i, 2, 25}});
            macs << records.last().Sens_MAC;
        }
        drawLines(records, macs);
        const QStringList light = item->seriesColors();
        QCOMPARE(light.size(), 6);
        const QColor dark("#3A3A3A");
        item->setProperty("backgroundColor", dark.name());
        // updateColors recolours the drawn series for the new background without drawing them
        // anew.
        item->updateColors();
        const QStringList onDark = item->seriesColors();
        QCOMPARE(onDark.size(), 6);
        for (int i = 0; i < onDark.size(); ++i) {
            QCOMPARE(plot->graph(i)->pen().color().name(), onDark[i]);
            QVERIFY2(seriesColorDistinct(QColor(onDark[i]), dark, {}), qPrintable(onDark[i]));
            for (int j = 0; j < i; ++j)
                QVERIFY(colorDistance(QColor(onDark[i]), QColor(onDark[j])) >= distinctSeriesDistance);
        }
        // The limit lines stay red.
        QCOMPARE(plot->graph(6)->pen().color(), QColor(255, 0, 0));
        // Back on the light background each sensor has its colour of before.
        item->setProperty("backgroundColor", "#ffffff");
        item->updateColors();
        // Back on white, each sensor gets the same colour it had before, so a colour depends on
        // the sensor and the background.
        QCOMPARE(item->seriesColors(), light);
    }

    void limitLinesShownOnlyWhenDrawn_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sensors with the same limits") << "same" << true;
        QTest::newRow("sensors with differing limits") << "differing" << false;
        QTest::newRow("stored series of one sensor") << "stored one" << true;
        QTest::newRow("stored series of two sensors") << "stored two" << false;
        QTest::newRow("stored series without limit history") << "stored no limits" << false;
    }

    void limitLinesShownOnlyWhenDrawn()
    {
        QFETCH(QString, drawing);
        QFETCH(bool, shown);
        // Drawn with lines first, so that a drawing without them has to say so.
        drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}})}, {"A1"});
        QVERIFY(item->limitLinesShown());
        QSignalSpy changed(item, &CustomPlotItem::limitLinesShownChanged);
        ChartData data;
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        TestCondSeries a{1, "Камера", 2, {double(t0), t0 + 3600.0}, {20, 30}};
        data.rangeT = {20, 30};
        // A limit history of a single step at t0, from 2 to 25.
        data.limitsT = {1, {double(t0)}, {2}, {25}};
        if (drawing == "same") {
            drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}}), rec("B2", "Beta", {{900, 22, 2, 25}})}, {"A1", "B2"});
        } else if (drawing == "differing") {
            drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}}), rec("B2", "Beta", {{900, 22, 2, 26}})}, {"A1", "B2"});
        } else {
            data.seriesT = {a};
            if (drawing == "stored two")
                data.seriesT << TestCondSeries{2, "Склад", 2, {double(t0)}, {21}};
            if (drawing == "stored no limits")
                data.limitsT = TestCondLimits();
            // Stored series are drawn from published data, which is cleared once drawn.
            testCond_Publish(data);
            item->updateCustomPlot("TEMP");
            testCond_Publish(ChartData());
        }
        QCOMPARE(item->limitLinesShown(), shown);
        QCOMPARE(changed.count(), shown ? 0 : 1);
    }

    // Paper has no clicks: the picture for the reports names each line in its
    // colour, at any number of sensors, in a legend the report prints beside it.
    void pictureNamesEveryLine_data()
    {
        QTest::addColumn<int>("sensors");
        QTest::newRow("two") << 2;
        QTest::newRow("fifty") << 50;
        QTest::newRow("two hundred") << 200;
    }

    void pictureNamesEveryLine()
    {
        QFETCH(int, sensors);
        item->setProperty("backgroundColor", "#ffffff");
        item->updateColors();
        QVector<SensorRecord> records;
        QVector<QString> macs;
        QStringList names;
        for (int i = 0; i < sensors; ++i) {
            macs << QString("M%1").arg(i);
            // Every seventh name, starting at the first, is long, so the legend must hold long
            // names.
            names << (i % 7 ? QString("Камера %1").arg(i) : QString("Холодильная камера хранения № %1").arg(i));
            records << rec(macs.last(), names.last(), {{600, 20.0 + i % 5, 2, 25}, {1200, 23, 2, 25}});
        }
        drawLines(records, macs);
        QTemporaryDir dir;
        const QString file = dir.filePath("chart.png");
        // The picture is 1160 × 320 whatever the item's size, and its legend is read back from the
        // saved file.
        QVERIFY(item->saveImage(file));
        const QImage picture(file);
        QCOMPARE(picture.size(), QSize(1160, 320));
        const QVector<LegendLine> legend = readPictureLegend(file);
        QStringList shown, colours;
        for (const LegendLine &line : legend) {
            shown << line.second;
            colours << line.first.name();
        }
        // One legend line per series, in drawing order and in its colour, then "Пределы" in red
        // for the limits.
        QCOMPARE(shown, names + QStringList{"Пределы"});
        QCOMPARE(colours, item->seriesColors() + QStringList{"#ff0000"});

        // Without lines there is nothing to name.
        drawLines({}, {});
        QVERIFY(item->saveImage(file));
        QVERIFY(readPictureLegend(file).isEmpty());
    }

    // Neighbouring tick labels of both axes leave room between them at any size.
    void tickLabelsNeverRunTogether_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("key");
        QTest::newRow("short and wide") << QSizeF(740, 150) << "PRESS";
        QTest::newRow("smallest chart of the log screen") << QSizeF(600, 220) << "PRESS";
        QTest::newRow("large") << QSizeF(1100, 420) << "PRESS";
        QTest::newRow("narrow") << QSizeF(320, 300) << "TEMP";
        QTest::newRow("narrow and short") << QSizeF(240, 160) << "TEMP";
    }

    void tickLabelsNeverRunTogether()
    {
        QFETCH(QSizeF, size);
        QFETCH(QString, key);
        item->setSize(size);
        // A day of pressures with long labels, and a month of temperatures.
        SensorRecord r = rec("A1", "Alpha", {});
        // 144 steps of 600 s make a day of pressures; steps of 6 hours make 36 days of
        // temperatures.
        const int step = key == "PRESS" ? 600 : 3600 * 6;
        for (int i = 0; i <= 144; ++i) {
            MeasRecord m;
            m.temp = -20.25 + (i % 17) * 3.1, m.temp_low = -25, m.temp_high = 35;
            m.pres = 990.5 + (i % 11) * 1.75, m.pres_low = 985.5, m.pres_high = 1012.25;
            r.history.insert(t0 + quint32(i * step), m);
        }
        Sensor::instance()->vSensMeas = {r};
        const QString end = QDateTime::fromSecsSinceEpoch(t0 + 144 * step).toString("dd.MM.yyyy hh:mm");
        // The period runs to the last reading, so no reading falls outside it.
        item->printLines(key, from, end, {"A1"});
        QCOMPARE(plot->graphCount(), 3); // the series and its two limit lines

        for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
            const QVector<double> ticks = axis->tickVector();
            const QVector<QString> labels = axis->tickVectorLabels();
            QVERIFY2(ticks.size() >= 2, qPrintable(QString("%1 ticks").arg(ticks.size())));
            const QFontMetrics metrics(axis->tickLabelFont());
            // x labels stand upright; y labels are turned, so their width lies along the axis.
            const auto extent = [&](const QString &label) {
                // The plain width of the label text; y labels are turned, so their width lies
                // along the axis too.
                return double(metrics.boundingRect(QRect(), Qt::AlignCenter, label).width());
            };
            for (int i = 1; i < ticks.size(); ++i) {
                const double gap = std::abs(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]));
                // Neighbouring labels are centred on their ticks, so each needs half its width on
                // its side of the gap, plus 6 px between them.
                const double needed = (extent(labels[i]) + extent(labels[i - 1])) / 2 + 6;
                QVERIFY2(gap >= needed, qPrintable(QString("%1 axis: '%2' and '%3' are %4 px apart, need %5")
                                                       .arg(axis == plot->xAxis ? "x" : "y", labels[i - 1],
                                                            labels[i])
                                                       .arg(gap)
                                                       .arg(needed)));
            }
        }
    }

    // The turned value labels stay above the axis' foot, clear of the time labels under it.
    void valueLabelsStayAboveTheTimeLabels_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("the log screen's chart") << QSizeF(900, 200) << 22.0 << 20.0 << 80.0;
        QTest::newRow("the log screen's smallest chart") << QSizeF(600, 150) << 22.0 << 20.0 << 100.0;
        QTest::newRow("a picture of the report") << QSizeF(1000, 300) << 21.0 << 20.0 << 60.0;
        QTest::newRow("a short chart") << QSizeF(600, 120) << 40.0 << 20.0 << 95.0;
        QTest::newRow("near zero") << QSizeF(600, 200) << 0.5 << 0.0 << 100.0;
    }

    void valueLabelsStayAboveTheTimeLabels()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, lowest);
        QFETCH(double, low);
        QFETCH(double, high);
        item->initCustomPlot("HUM");
        item->setSize(size);
        SensorRecord r = rec("A1", "Alpha", {});
        for (int i = 0; i <= 48; ++i) {
            MeasRecord m;
            m.hum = lowest + (i % 7) * 2.5, m.hum_low = low, m.hum_high = high;
            r.history.insert(t0 + quint32(i * 1800), m);
        }
        Sensor::instance()->vSensMeas = {r};
        item->printLines("HUM", from, QDateTime::fromSecsSinceEpoch(t0 + 48 * 1800).toString("dd.MM.yyyy hh:mm"),
                         {"A1"});
        // Ticks and their labels are computed for the new size only on a replot.
        plot->replot();
        const QVector<double> ticks = plot->yAxis->tickVector();
        const QVector<QString> labels = plot->yAxis->tickVectorLabels();
        QVERIFY(ticks.size() >= 2);
        const QFontMetrics metrics(plot->yAxis->tickLabelFont());
        const int foot = plot->axisRect()->bottom();
        for (int i = 0; i < ticks.size(); ++i) {
            // A turned label centred on its tick reaches half its length below it, and must end
            // above the axis rect's bottom.
            const double end = plot->yAxis->coordToPixel(ticks[i]) + metrics.horizontalAdvance(labels[i]) / 2.0;
            QVERIFY2(end <= foot, qPrintable(QString("'%1' reaches %2 px below the axis").arg(labels[i]).arg(end - foot)));
        }
    }

    void differingLimitsDropTheLimitLines()
    {
        drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}, {1200, 30, 2, 25}}),
                   rec("B2", "Beta", {{900, 22, 2, 26}})},
                  {"A1", "B2"});
        // Differing limits leave only the series, and the range is the values' 20..30 plus a
        // tenth, 19..31.
        QCOMPARE(names(plot), QStringList({"Alpha", "Beta"}));
        QVERIFY(about(yRange(plot), 19.0, 31.0));
    }

    void limitStepsWithTheFirstSensor()
    {
        drawLines({rec("A1", "Alpha", {{600, 20, 2, 25}, {1200, 21, 4, 27}})}, {"A1"});
        // Each point of the limit line takes the limit of the reading at that time. The line
        // starts at the period's start with the first reading's limits and ends at its end with
        // the last reading's.
        QCOMPARE(points(plot->graph(1)), QVector<QPointF>({{double(t0), 2}, {t0 + 600.0, 2}, {t0 + 1200.0, 4},
                                                          {t0 + 3600.0, 4}}));
        QCOMPARE(points(plot->graph(2)).at(2), QPointF(t0 + 1200.0, 27));
    }

    void whichRecordsAreDrawn_data()
    {
        QTest::addColumn<QVector<QString>>("macs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("graphs");
        // A MAC with no record draws nothing. Duplicate MACs draw only the first record. A reading
        // outside the hour leaves its sensor out. The title is case-sensitive, so "temp" draws
        // nothing.
        QTest::newRow("absent MAC only") << QVector<QString>{"ZZ"} << "TEMP" << QStringList{};
        QTest::newRow("absent MAC skipped") << QVector<QString>{"ZZ", "B2"} << "TEMP"
                                            << QStringList{"Beta", "Нижний предел", "Верхний предел"};
        QTest::newRow("same MAC: first record") << QVector<QString>{"A1"} << "HUM"
                                                << QStringList{"Alpha", "Нижний предел", "Верхний предел"};
        QTest::newRow("first sensor outside the period") << QVector<QString>{"C3", "B2"} << "PRESS"
                                                         << QStringList{"Beta", "Нижний предел", "Верхний предел"};
        QTest::newRow("unknown title") << QVector<QString>{"A1", "B2"} << "temp" << QStringList{};
    }

    void whichRecordsAreDrawn()
    {
        QFETCH(QVector<QString>, macs);
        QFETCH(QString, title);
        QFETCH(QStringList, graphs);
        QSignalSpy none(item, &CustomPlotItem::signalNotData);
        QSignalSpy have(item, &CustomPlotItem::signalHaveData);
        drawLines({rec("A1", "Alpha", {{60, 20, 2, 25}}), rec("A1", "Alpha again", {{60, 20, 2, 25}}),
                   rec("B2", "Beta", {{120, 22, 3, 26}}), rec("C3", "Gamma", {{7200, 1, 0, 1}})},
                  macs, title);
        QCOMPARE(names(plot), graphs);
        QCOMPARE(none.count(), graphs.isEmpty() ? 1 : 0);
        QCOMPARE(have.count(), graphs.isEmpty() ? 0 : 1);
        // Beta's upper limit is 26, 116 as a pressure. Gamma, left out, would have given its own
        // limits.
        if (graphs.size() == 3 && title != "HUM") // Beta's limits, not Gamma's
            QCOMPARE(points(plot->graph(2)).first().y(), title == "PRESS" ? 116.0 : 26.0);
    }

    void periodEndsAreIncludedAndUnreadableEndTakesAll()
    {
        // Readings at the hour's start, at its end, one second after it, and a day later.
        Sensor::instance()->vSensMeas = {rec("A1", "Alpha", {{0, 1, 0, 9}, {3600, 2, 0, 9}, {3601, 3, 0, 9},
                                                              {90000, 4, 0, 9}})};
        item->printLines("TEMP", from, to, {"A1"});
        // Both ends of the period are included, and 3601 s is not.
        QCOMPARE(points(plot->graph(0)).size(), 2);
        // An end that cannot be read takes every reading from the start on.
        item->printLines("TEMP", from, "garbage", {"A1"});
        QCOMPARE(points(plot->graph(0)).size(), 4);
        QSignalSpy none(item, &CustomPlotItem::signalNotData);
        // A start that cannot be read draws nothing and emits signalNotData.
        item->printLines("TEMP", "garbage", to, {"A1"});
        QCOMPARE(plot->graphCount(), 0);
        QCOMPARE(none.count(), 1);
    }

    void tripLinesSpanAllPoints()
    {
        // Trips have no period: the x range runs from the earliest to the latest reading over all
        // sensors, here Beta's 100 and 4000.
        Sensor::instance()->vSensBs = {rec("A1", "Alpha", {{500, 20, 2, 25}, {900, 21, 2, 25}}),
                                       rec("B2", "Beta", {{100, 22, 2, 25}, {4000, 23, 2, 25}})};
        item->printLinesTrip("PRESS", {"A1", "B2"});
        QCOMPARE(names(plot), QStringList({"Alpha", "Beta", "Нижний предел", "Верхний предел"}));
        QCOMPARE(item->rememberedXMin(), t0 + 100);
        QCOMPARE(item->rememberedXMax(), t0 + 4000);
        const QVector<QPointF> low = points(plot->graph(2));
        // The lower limit 2 as a pressure is 92, drawn across that whole span.
        QCOMPARE(low.first(), QPointF(t0 + 100.0, 92));
        QCOMPARE(low.last(), QPointF(t0 + 4000.0, 92));
    }

    // A temperature-only sensor's humidity and pressure read as 0: they draw
    // nothing, so the other sensor's values keep the axis and its limits.
    void tripQuantityTheModelLacks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("graphs");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        const QStringList both{"Alpha", "Body", "Нижний предел", "Верхний предел"};
        const QStringList alone{"Alpha", "Нижний предел", "Верхний предел"};
        QTest::newRow("temperature") << "TEMP" << both << -2.0 << 25.0;
        QTest::newRow("humidity") << "HUM" << alone << 40.0 << 60.0;
        QTest::newRow("pressure") << "PRESS" << alone << 85.0 << 110.0;
    }

    void tripQuantityTheModelLacks()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, graphs);
        QFETCH(double, lower);
        QFETCH(double, upper);
        // Type 12 with zero humidity and pressure: its zeros must neither be drawn nor pull the
        // axis down to 0.
        SensorRecord body = rec("B2", "Body", {{100, 4, 5, 15}, {400, 5, 5, 15}});
        body.Sens_type = 12;
        for (MeasRecord &m : body.history)
            m.hum = m.hum_low = m.hum_high = m.pres = m.pres_low = m.pres_high = 0;
        Sensor::instance()->vSensBs = {rec("A1", "Alpha", {{100, 9.3, 5, 15}, {400, 9.5, 5, 15}}), body};
        item->printLinesTrip(title, {"A1", "B2"});
        QCOMPARE(names(plot), graphs);
        const QPair<double, double> range = yRange(plot);
        // The range need only lie within generous bounds around Alpha's values and limits.
        QVERIFY2(range.first >= lower && range.second <= upper,
                 qPrintable(QString("%1..%2").arg(range.first).arg(range.second)));
    }

    // One reading of a trip is a point at its own time, drawn where it is.
    void singleTripReadingIsDrawn()
    {
        Sensor::instance()->vSensBs = {rec("A1", "Alpha", {{500, 3.9, 2, 8}})};
        QSignalSpy have(item, &CustomPlotItem::signalHaveData);
        item->printLinesTrip("TEMP", {"A1"});
        QCOMPARE(have.count(), 1);
        QVERIFY(plot->xAxis->range().contains(t0 + 500.0));
        QVERIFY(plot->yAxis->range().contains(3.9));
        // One reading must leave well-inked pixels at its own place, and hardly any 30 s away.
        const double ink = inkNear(t0 + 500.0, 3.9);
        QVERIFY2(ink > 0.8, qPrintable(QString::number(ink)));
        // Away from it, none.
        QVERIFY(inkNear(t0 + 500.0 + 30, 3.9) < 0.2);
    }

    // A short trip's time axis names each minute once: no label stands twice.
    void shortTripTimeLabelsStandOnce_data()
    {
        QTest::addColumn<QVector<quint32>>("offsets");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("one reading") << QVector<quint32>{500} << QSizeF(600, 300);
        QTest::newRow("one reading on the minute, wide") << QVector<quint32>{480} << QSizeF(1100, 300);
        QTest::newRow("two readings 90 s apart") << QVector<quint32>{500, 590} << QSizeF(600, 300);
        QTest::newRow("three minutes, wide") << QVector<quint32>{0, 60, 120, 180} << QSizeF(1100, 300);
    }

    void shortTripTimeLabelsStandOnce()
    {
        QFETCH(QVector<quint32>, offsets);
        QFETCH(QSizeF, size);
        item->setSize(size);
        SensorRecord r = rec("A1", "Alpha", {});
        for (quint32 offset : offsets) {
            MeasRecord m;
            m.temp = 3.9, m.temp_low = 2, m.temp_high = 8;
            r.history.insert(t0 + offset, m);
        }
        Sensor::instance()->vSensBs = {r};
        item->printLinesTrip("TEMP", {"A1"});
        plot->replot();
        const QVector<QString> labels = plot->xAxis->tickVectorLabels();
        QVERIFY2(!labels.isEmpty(), "no time label");
        // removeDuplicates works on a copy and returns how many labels it dropped, so 0 means each
        // label stands once.
        const QStringList all = QStringList(labels.toList());
        QVERIFY2(QStringList(all).removeDuplicates() == 0, qPrintable(all.join(" | ").replace('\n', ' ')));
        // Each label names the minute its tick stands at.
        const QVector<double> ticks = plot->xAxis->tickVector();
        // Ticks fall on whole minutes; t0 is itself on a whole minute.
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(int(std::fmod(ticks[i], 60.0)), 0);
    }

    // A chart whose quantity no chosen sensor measures keeps the trip's period, not 1970.
    void emptyTripChartKeepsTheTripPeriod()
    {
        // The type 12 sensor measures no humidity, so the humidity chart has no data.
        SensorRecord body = rec("B2", "Body", {{100, 4, 2, 8}, {4000, 5, 2, 8}});
        body.Sens_type = 12;
        Sensor::instance()->vSensBs = {body};
        QSignalSpy none(item, &CustomPlotItem::signalNotData);
        item->printLinesTrip("HUM", {"B2"});
        QCOMPARE(none.count(), 1);
        QCOMPARE(item->rememberedXMin(), t0 + 100);
        QCOMPARE(item->rememberedXMax(), t0 + 4000);
        // The x axis still spans the trip's first to last reading, not a range near zero.
        QCOMPARE(xRange(plot), qMakePair(t0 + 100.0, t0 + 4000.0));
    }

    void storedSeries()
    {
        ChartData data;
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        TestCondSeries a{1, "Камера", 2, {double(t0), t0 + 3600.0}, {20, 30}};
        // Two temperature series and no temperature limit history: no limit lines.
        data.seriesT = {a, a};
        data.seriesT[1].sensorName = "Second";
        data.rangeT = {20, 30};
        data.seriesH = {a};
        data.rangeH = {20, 30};
        // A humidity limit history of two steps; its lines have only those points and are not
        // carried to the period's end.
        data.limitsH = {1, {double(t0), t0 + 1800.0}, {10, 12}, {40, 35}};
        data.seriesP = {a};
        data.rangeP = {20, 30};
        testCond_Publish(data);

        QSignalSpy info(item, &CustomPlotItem::setLineInfo);
        item->updateCustomPlot("TEMP");
        QCOMPARE(names(plot), QStringList({"Камера", "Second"}));
        QCOMPARE(info.count(), 2);
        QVERIFY(about(yRange(plot), 19.0, 31.0));
        QCOMPARE(xRange(plot), qMakePair(double(t0), t0 + 3600.0));

        item->updateCustomPlot("HUM");
        QCOMPARE(names(plot), QStringList({"Камера", "Нижний предел", "Верхний предел"}));
        QCOMPARE(points(plot->graph(1)), QVector<QPointF>({{double(t0), 10}, {t0 + 1800.0, 12}}));
        // The limits 10..40 widen the range past the values 20..30, with a tenth, 3, at each end.
        QVERIFY(about(yRange(plot), 10 - 3.0, 40 + 3.0));

        // One pressure series without a limit history still gets two limit graphs, left empty.
        item->updateCustomPlot("PRESS"); // one series without a limit history
        QCOMPARE(plot->graphCount(), 3);
        QVERIFY(plot->graph(1)->data()->isEmpty());
        QVERIFY(plot->graph(2)->data()->isEmpty());

        QSignalSpy none(item, &CustomPlotItem::signalNotData);
        // A title with no series here draws nothing and emits signalNotData.
        item->updateCustomPlot("CUTOFF");
        QCOMPARE(plot->graphCount(), 0);
        QCOMPARE(none.count(), 1);
        testCond_Publish(ChartData());
    }

    void flatAndSinglePointSeriesKeepUsableAxes()
    {
        drawLines({rec("A1", "Alpha", {{60, 5, 5, 5}, {120, 5, 5, 5}})}, {"A1"});
        // A flat series has no span, so the range is its value ± 1.
        QVERIFY(about(yRange(plot), 4.0, 6.0));

        ChartData one;
        // A period that starts and ends at the same instant.
        one.periodStart = one.periodEnd = t0;
        one.seriesT = {TestCondSeries{1, "A", 2, {double(t0)}, {5}}};
        one.rangeT = {5, 5};
        testCond_Publish(one);
        item->setXRangeZero();
        item->updateCustomPlot("TEMP");
        // The x axis still gets a non-zero width around that instant.
        QVERIFY(plot->xAxis->range().size() > 0);
        QVERIFY(plot->xAxis->range().contains(t0));
        // A period of no length leaves nothing to clamp the axis to.
        plot->xAxis->setRange(t0 + 100, t0 + 200); // nothing to clamp to
        QCOMPARE(xRange(plot), qMakePair(t0 + 100.0, t0 + 200.0));
        testCond_Publish(ChartData());
    }

    void xRangeMemory()
    {
        QSignalSpy zoom(item, &CustomPlotItem::setZoomXRange);
        item->setXRangeZero();
        plot->xAxis->setRange(10, 20);
        // The limits remembered are the union of every checkXRange call. The first call leaves the
        // axis where it was.
        item->checkXRange(100, 200);
        QCOMPARE(item->rememberedXMin(), 100u);
        QCOMPARE(item->rememberedXMax(), 200u);
        QCOMPARE(xRange(plot), qMakePair(10.0, 20.0)); // the first limits leave the axis alone
        zoom.clear();
        plot->xAxis->setRange(120, 150);
        QSignalSpy replots(plot, &QCustomPlot::afterReplot);
        // Widening the limits also moves the axis to the new call's range, redraws, and reports
        // the lower end through setZoomXRange.
        item->checkXRange(50, 150);
        QVERIFY(replots.wait()); // the moved axis gets drawn
        QCOMPARE(item->rememberedXMin(), 50u);
        QCOMPARE(item->rememberedXMax(), 200u);
        QCOMPARE(xRange(plot), qMakePair(50.0, 150.0));
        QCOMPARE(zoom.last()[0].toDouble(), 50.0);

        // Beyond the limits the axis stops at them and reports the clamped range.
        zoom.clear();
        // Moving the axis past the remembered limits clamps only the offending end, 0 to 50 here,
        // and emits one setZoomXRange with the clamped range.
        plot->xAxis->setRange(0, 180);
        QCOMPARE(xRange(plot), qMakePair(50.0, 180.0));
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom[0][0].toDouble(), 50.0);
        QCOMPARE(zoom[0][1].toDouble(), 180.0);

        // A sibling's zoom is taken as it is and not echoed.
        zoom.clear();
        // A range from a sibling chart is applied as it stands, even beyond the limits, and is not
        // sent back.
        item->checkZoomXRange(10, 400);
        QCOMPARE(xRange(plot), qMakePair(10.0, 400.0));
        QCOMPARE(zoom.count(), 0);
        // A local change past both ends clamps to the limits 50..200.
        plot->xAxis->setRange(10, 400.5);
        QCOMPARE(xRange(plot), qMakePair(50.0, 200.0));
    }

    void dragAndWheelStayWithinThePeriod()
    {
        QQuickWindow window;
        window.resize(600, 300);
        item->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The series covers the whole hour, so the clamp limits are t0 and t0 + 3600.
        drawLines({rec("A1", "Alpha", {{0, 20, 2, 25}, {3600, 30, 2, 25}})}, {"A1"});
        item->checkZoomXRange(t0 + 600, t0 + 1800);
        QSignalSpy zoom(item, &CustomPlotItem::setZoomXRange);

        const QPoint start(300, 40);
        // Dragging 300 px to the right moves the view earlier, and it stops at t0.
        sendMouse(&window, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(&window, QEvent::MouseMove, start + QPoint(300, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(&window, QEvent::MouseButtonRelease, start + QPoint(300, 0), Qt::LeftButton, Qt::NoButton);
        QTRY_VERIFY(zoom.count() > 0);
        QCOMPARE(plot->xAxis->range().lower, double(t0));
        QCOMPARE(zoom.last()[0].toDouble(), double(t0));
        QVERIFY(zoom.last()[1].toDouble() < t0 + 1800);

        zoom.clear();
        const double dragged = plot->xAxis->range().size();
        // A wheel turn of −1200 zooms out around the middle; the range grows but stays within the
        // hour.
        QWheelEvent wheel(QPointF(300, 150), QPointF(window.mapToGlobal(QPoint(300, 150))), QPoint(), QPoint(0, -1200),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
        QTRY_VERIFY(zoom.count() > 0);
        QCOMPARE(plot->xAxis->range().lower, double(t0));
        QVERIFY(plot->xAxis->range().upper <= t0 + 3600.0);
        QVERIFY(plot->xAxis->range().size() > dragged);
        // The item is taken off the window before the window goes, since cleanup deletes it.
        item->setParentItem(nullptr);
    }

    void clickReadOut()
    {
        QQuickWindow window;
        window.resize(600, 300);
        item->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A flat line at 21.456 from 12:30 to 12:31.
        Sensor::instance()->vSensMeas = {rec(" A1", " Alpha ", {{1800, 21.456, 0, 50}, {1860, 21.456, 0, 50}})};
        item->printLines("TEMP", "01.03.2024 12:30", "01.03.2024 12:31", {" A1"});
        // 1815.5 s after t0, on the line between its readings at 12:30 and 12:31.
        const int x = qRound(plot->xAxis->coordToPixel(t0 + 1815.5));
        const int y = qRound(plot->yAxis->coordToPixel(21.456));
        QSignalSpy click(item, &CustomPlotItem::setLineClick);

        // The right click must report nothing; only the left click that follows gives one
        // setLineClick.
        sendMouse(&window, QEvent::MouseButtonPress, {x, y}, Qt::RightButton, Qt::RightButton);
        sendMouse(&window, QEvent::MouseButtonRelease, {x, y}, Qt::RightButton, Qt::NoButton);
        sendMouse(&window, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(&window, QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(click.count(), 1);
        QCOMPARE(click[0][0].toString(), QString("Alpha"));
        // The value to two decimals, and the time to the second, 12:30:15 from 12:30:15.5, in the
        // form shown.
        QCOMPARE(click[0][1].toString(), QString("21.46"));
        QCOMPARE(click[0][2].toString(), QString("12:30:15  01.03.24"));
        item->setParentItem(nullptr);
    }

    void harmlessCases()
    {
        // A click before set-up, and on a plottable that is no longer drawn.
        TestEnv::WarningCatcher catcher;
        CustomPlotItem bare;
        QSignalSpy click(&bare, &CustomPlotItem::setLineClick);
        QMouseEvent left(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // A graph added behind the item's back, clicked before initCustomPlot: no setLineClick.
        QCPGraph *stray = bare.customPlot()->addGraph();
        QVERIFY(QMetaObject::invokeMethod(&bare, [&] {
            emit bare.customPlot()->plottableClick(stray, 0, &left);
        }));
        QCOMPARE(click.count(), 0);

        // A zero-size item draws and paints nothing, without complaint.
        bare.initCustomPlot("TEMP");
        Sensor::instance()->vSensMeas = {rec("A1", "Alpha", {{60, 20, 2, 25}})};
        bare.printLines("TEMP", from, to, {"A1"});
        // A zero-size item still builds its series and two limit lines, and paints into a 1 × 1
        // image.
        QCOMPARE(bare.customPlot()->graphCount(), 3);
        QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&none);
        bare.paint(&painter);
        QCOMPARE(catcher.warnings(), QStringList());
    }

    // A line of many points to a pixel column is drawn from a few points of each
    // column: every column keeps the reach of the line through all points, and
    // a single reading far off the rest stays in sight.
    void denseLinesKeepEveryColumnsReach_data()
    {
        // An index of −1 means no single reading stands off.
        QTest::addColumn<int>("spikeAt"); // -1: none
        QTest::addColumn<double>("spike");
        QTest::addColumn<bool>("noise");
        const int last = yearPoints - 1;
        QTest::newRow("one reading far above, mid-year") << yearPoints / 2 + 7 << 30.0 << false;
        // Near the ends, a few columns in: the axis line covers the first.
        QTest::newRow("one reading far below, near the start") << 60 << -20.0 << false;
        QTest::newRow("one reading far above, near the end") << last - 60 << 30.0 << false;
        QTest::newRow("noise throughout") << -1 << 0.0 << true;
    }

    void denseLinesKeepEveryColumnsReach()
    {
        QFETCH(int, spikeAt);
        QFETCH(double, spike);
        QFETCH(bool, noise);
        // A year of readings every 50 minutes: some twenty to a pixel column.
        TestCondSeries series{1, "Камера", 2, {}, {}};
        quint32 seed = 7;
        for (int i = 0; i < yearPoints; ++i) {
            // A fixed linear congruential sequence, so the noise is the same every run.
            seed = seed * 1103515245u + 12345u;
            series.times << double(t0) + i * 3000.0;
            // Noise from 2 to 8.99, or a sine around 5 with a period of 29 readings.
            series.values << (noise ? 2 + (seed >> 16) % 700 / 100.0 : 5 + 3 * std::sin(i * 2 * M_PI / 29));
        }
        if (spikeAt >= 0)
            series.values[spikeAt] = spike;
        ChartData data;
        data.seriesT = {series};
        // The value range also covers the spike, so it lies inside the axis.
        data.rangeT = {std::min(spike, 2.0), std::max(spike, 9.0)};
        data.periodStart = t0;
        data.periodEnd = quint32(series.times.last());
        testCond_Publish(data);
        item->updateCustomPlot("TEMP");
        testCond_Publish(ChartData());
        QCPGraph *line = plot->graph(0);
        // The series is drawn with adaptive sampling, a few points per pixel column.
        QVERIFY(line->adaptiveSampling());

        // Paints with adaptive sampling off, every point drawn, or on, as the item draws.
        const auto ink = [this, line](bool everyPoint) {
            line->setAdaptiveSampling(!everyPoint);
            plot->replot();
            QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            item->paint(&painter);
            return image;
        };
        const QImage all = ink(true), drawn = ink(false);
        // Each pixel column: the highest and lowest pixel of the line's own colour.
        const QColor own = line->pen().color();
        // The topmost and lowest pixels within a colour distance of 30 of the series colour in a
        // column, or −1 when none.
        const auto reach = [&own](const QImage &image, int x) {
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                if (colorDistance(image.pixelColor(x, y), own) < 30) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            return qMakePair(top, bottom);
        };
        // A line's edge may move to the next column (a point near a column's
        // edge), never farther, and never up or down by more than a pixel.
        const QRect area = plot->axisRect()->rect();
        // A column's reach widened by its two neighbours, since a point near a column's edge may
        // fall in the next one.
        const auto nearby = [&](const QImage &image, int x) {
            QPair<int, int> r = reach(image, x);
            for (int dx : {-1, 1}) {
                const QPair<int, int> side = reach(image, x + dx);
                if (side.first >= 0 && (r.first < 0 || side.first < r.first))
                    r.first = side.first;
                r.second = std::max(r.second, side.second);
            }
            return r;
        };
        int columnsWithLine = 0;
        for (int x = area.left() + 1; x < area.right(); ++x) {
            const QPair<int, int> expected = reach(all, x), got = reach(drawn, x);
            const QPair<int, int> expectedNearby = nearby(all, x), gotNearby = nearby(drawn, x);
            columnsWithLine += expected.first >= 0;
            // A column without the line passes. Otherwise, the other drawing's nearby reach must
            // begin no more than 1 px lower and end no more than 1 px higher.
            const auto within = [](QPair<int, int> column, QPair<int, int> around) {
                return column.first < 0
                    || (around.first >= 0 && around.first <= column.first + 1 && around.second >= column.second - 1);
            };
            // Checked both ways, so the sampled drawing neither loses reach nor draws beyond the
            // full one.
            QVERIFY2(within(expected, gotNearby) && within(got, expectedNearby),
                     qPrintable(QString("column %1: %2..%3, drawing every point %4..%5")
                                    .arg(x).arg(got.first).arg(got.second).arg(expected.first).arg(expected.second)));
        }
        // More than nine columns in ten must show the line, so the test cannot pass on an empty
        // drawing.
        QVERIFY(columnsWithLine > area.width() * 9 / 10);
        if (spikeAt < 0)
            return;
        const int x = qRound(plot->xAxis->coordToPixel(series.times.at(spikeAt)));
        const int y = qRound(plot->yAxis->coordToPixel(spike));
        bool reached = false;
        // The spike must leave the series colour within a pixel across and two down or up of its
        // place.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                reached = reached || colorDistance(drawn.pixelColor(x + dx, y + dy), own) < 30;
        QVERIFY2(reached, "the single reading is not drawn");
    }

    // A step of the drawing gives way to what fell due meanwhile (the window's
    // next frame, input) before the next step runs.
    void stepsLetWhatFellDueRunBetweenThem()
    {
        QObject owner;
        QStringList order;
        QTimer due;
        // The timer, started within the first step, falls due during the 20 ms busy wait.
        due.setSingleShot(true);
        due.setInterval(1);
        connect(&due, &QTimer::timeout, this, [&] { order << "due"; });
        // Steps posted for owner run one at a time from the event loop, in the order posted.
        DrawSteps::instance()->post(&owner, [&] {
            due.start();
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 20) {
            }
            order << "first";
        });
        DrawSteps::instance()->post(&owner, [&] { order << "second"; });
        QTRY_COMPARE(order.size(), 3);
        // The timer runs between the two steps, so waiting events run before the next step.
        QCOMPARE(order, QStringList({"first", "due", "second"}));
    }

    // A chart of many series about to be drawn anew is not drawn again before
    // that: a sibling drawn first moves its axis, which would draw every old
    // series in one go.
    void aDrawingAboutToBeReplacedIsNotDrawnAgain()
    {
        ChartData data;
        for (int s = 0; s < 40; ++s) {
            TestCondSeries series{s + 1, QString("Датчик %1").arg(s + 1), 2, {}, {}};
            for (int i = 0; i < 100; ++i) {
                // 40 series of 100 points each: enough series for a drawing in steps.
                series.times << double(t0) + i * 36.0;
                series.values << 5 + s * 0.1 + (i % 10) * 0.2;
            }
            data.seriesT << series;
        }
        data.rangeT = {5, 11};
        data.periodStart = t0;
        data.periodEnd = t0 + 3564;
        testCond_Publish(data);
        const auto inked = [this] {
            QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            item->paint(&painter);
            const QColor own = plot->graph(0)->pen().color();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += colorDistance(image.pixelColor(x, y), own) < 30;
            return count;
        };
        // The first drawing in steps, left to finish before its ink is counted.
        item->updateCustomPlotLater("TEMP");
        QTRY_VERIFY(DrawSteps::instance()->idle());
        QVERIFY(plot->layer("series0"));
        QVERIFY(inked() > 100);

        item->updateCustomPlotLater("TEMP");
        // A sibling's zoom while a new drawing is pending moves the axis; the old series must not
        // be painted meanwhile.
        item->checkZoomXRange(t0 + 600, t0 + 1800); // as a sibling drawn first does
        QCOMPARE(inked(), 0);
        QTRY_VERIFY(DrawSteps::instance()->idle());
        testCond_Publish(ChartData());
        // Once the steps finish, the series show again.
        QVERIFY(inked() > 100);
    }

    // A picture that cannot be written is told so, whether saved at once or in steps.
    void aPictureNotWrittenIsToldSo_data()
    {
        QTest::addColumn<int>("sensors");
        QTest::newRow("at once") << 3;
        QTest::newRow("in steps") << 30;
    }

    void aPictureNotWrittenIsToldSo()
    {
        QFETCH(int, sensors);
        ChartData data;
        for (int s = 0; s < sensors; ++s)
            data.seriesT << TestCondSeries{s + 1, QString("Датчик %1").arg(s + 1), 2, {double(t0), t0 + 600.0}, {5, 6}};
        data.rangeT = {5, 6};
        data.periodStart = t0;
        data.periodEnd = t0 + 600;
        testCond_Publish(data);
        QTemporaryDir dir;
        // The folder does not exist, so the picture cannot be written.
        const QString file = dir.filePath("no such folder/temp.png");
        QSignalSpy saved(item, &CustomPlotItem::pictureSaved);
        item->updateCustomPlotLater("TEMP");
        item->savePicture(file);
        QVERIFY(saved.wait(10000));
        testCond_Publish(ChartData());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().at(0).toString(), file);
        // pictureSaved comes once, with the path and false.
        QCOMPARE(saved.first().at(1).toBool(), false);
        // The layered drawing is expected above 24 series: 30 here, not 3.
        QCOMPARE(plot->layer("series0") != nullptr, sensors > 24);
    }

    // Stored series of many points are drawn a layer at a time, in steps of the
    // event loop; what the item shows at the end, and the picture it saves, are
    // what one drawing in a single go gives.
    // A picture for a report spans the period the chart was drawn for, at once
    // or in steps: a zoom on screen stays on screen and is told to no other chart.
    void picturesSpanTheDrawnPeriodWhateverTheZoom_data()
    {
        QTest::addColumn<bool>("staged");
        QTest::newRow("at once") << false;
        QTest::newRow("in steps") << true;
    }

    void picturesSpanTheDrawnPeriodWhateverTheZoom()
    {
        QFETCH(bool, staged);
        ChartData data;
        // More series than one step adds are drawn in steps.
        for (int s = 0; s < (staged ? 25 : 2); ++s) {
            TestCondSeries series{s + 1, QString("Датчик %1").arg(s + 1), 2, {}, {}};
            for (int i = 0; i <= 60; ++i) {
                series.times << double(t0 + i * 60);
                series.values << 5 + s * 0.2 + std::sin(i / 6.0 + s) * 3;
            }
            data.seriesT << series;
        }
        data.rangeT = {1.0, 14.0};
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        testCond_Publish(data);
        QTemporaryDir dir;
        QVector<QImage> pictures;
        const QStringList names{"drawn.png", "zoomed.png"};
        QSignalSpy told(item, &CustomPlotItem::setZoomXRange);
        for (const QString &name : names) {
            const QString file = dir.filePath(name);
            if (staged) {
                QSignalSpy saved(item, &CustomPlotItem::pictureSaved);
                // Only the first picture draws anew; the second is saved from the same drawing
                // after the zoom.
                if (pictures.isEmpty())
                    item->updateCustomPlotLater("TEMP");
                item->savePicture(file);
                QVERIFY(saved.wait(10000));
                QVERIFY(saved.first().at(1).toBool());
                QVERIFY(plot->layer("series0") != nullptr);
            } else {
                if (pictures.isEmpty())
                    item->updateCustomPlot("TEMP");
                QVERIFY(item->saveImage(file));
            }
            pictures << QImage(file);
            QVERIFY(!pictures.last().isNull());
            if (pictures.size() == 1) {
                // The wheel's zoom on the chart.
                told.clear();
                // Moving the axis like the wheel tells siblings once through setZoomXRange.
                plot->xAxis->setRange(t0 + 1200, t0 + 1800);
                QCOMPARE(told.count(), 1);
            }
        }
        // The zoomed picture must equal the first, covering the drawn hour.
        QVERIFY2(pictures[1] == pictures[0], "the picture saved while zoomed shows another span");
        QCOMPARE(plot->xAxis->range().lower, double(t0 + 1200));
        QCOMPARE(plot->xAxis->range().upper, double(t0 + 1800));
        // Saving while zoomed neither moves the screen's axis nor tells siblings again.
        QCOMPARE(told.count(), 1);
        testCond_Publish(ChartData());
    }

    void manyPointsAreDrawnInStepsAsInOneGo_data()
    {
        QTest::addColumn<int>("sensors");
        QTest::addColumn<bool>("staged");
        QTest::newRow("few points, at once") << 3 << false;
        QTest::newRow("many points, a layer at a time") << 30 << true;
        QTest::newRow("many series, a layer at a time") << 60 << true;
    }

    void manyPointsAreDrawnInStepsAsInOneGo()
    {
        QFETCH(int, sensors);
        QFETCH(bool, staged);
        // Many series are short: a day of each sensor, together fewer points than a long series.
        const int points = sensors > 30 ? 288 : 9000;
        ChartData data;
        for (int s = 0; s < sensors; ++s) {
            TestCondSeries series{s + 1, QString("Датчик %1").arg(s + 1), 2, {}, {}};
            for (int i = 0; i < points; ++i) {
                series.times << double(t0 + i * 60);
                series.values << 5 + s * 0.3 + std::sin(i / 40.0 + s) * 3;
            }
            data.seriesT << series;
        }
        data.rangeT = {2 - 0.0, 5 + sensors * 0.3 + 3};
        data.periodStart = t0;
        data.periodEnd = t0 + (points - 1) * 60;
        testCond_Publish(data);
        QTemporaryDir dir;
        const QString inSteps = dir.filePath("steps.png"), inOneGo = dir.filePath("one.png");
        QSignalSpy saved(item, &CustomPlotItem::pictureSaved);

        item->updateCustomPlotLater("TEMP");
        item->savePicture(inSteps);
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.first().at(0).toString(), inSteps);
        QVERIFY(saved.first().at(1).toBool());
        // One graph per series, with no limit lines, as no limits are published.
        QCOMPARE(plot->graphCount(), sensors);
        const auto drawn = [this] {
            QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            item->paint(&painter);
            return image;
        };
        const QImage shown = drawn();
        QCOMPARE(plot->layer("series0") != nullptr, staged);

        // The same once more, all in one go.
        QVERIFY(item->saveImage(inOneGo));
        plot->replot();
        QCOMPARE(drawn(), shown);
        QCOMPARE(QImage(inSteps), QImage(inOneGo));
        if (!staged)
            return;
        // Right after a staged drawing its series are not drawn yet: the steps draw them.
        item->updateCustomPlot("TEMP");
        const QImage first = drawn();
        QTRY_VERIFY(DrawSteps::instance()->idle());
        const QImage stepped = drawn();
        QVERIFY(first != stepped);
        plot->replot();
        QCOMPARE(drawn(), stepped);
    }

    // A series line is one solid stroke of its width at every slant, rising or
    // falling, level or steep: on screen, in the picture (drawn at twice the
    // size, at once or in steps) and on the PDF's page.
    void seriesLineIsOneStrokeAtEverySlant_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<double>("degrees");
        const QPair<QString, QString> ways[] = {{"on screen", "screen"},
                                                {"picture at once", "once"},
                                                {"picture in steps", "steps"},
                                                {"PDF at 150 dpi", "pdf"}};
        for (const auto &way : ways)
            for (double degrees : {0.0, 15.0, -15.0, 45.0, -45.0, 70.0, -70.0})
                QTest::addRow("%s, %+g°", qPrintable(way.first), degrees) << way.second << degrees;
    }

    void seriesLineIsOneStrokeAtEverySlant()
    {
        QFETCH(QString, way);
        QFETCH(double, degrees);
        // The PDF rows need pdftoppm at /usr/bin and are skipped without it.
        if (way == "pdf" && !QFile::exists("/usr/bin/pdftoppm"))
            QSKIP("needs pdftoppm (poppler-utils) to render the page");
        // Level, then a slope over the middle of the period, then level again,
        // the levels halfway between grid lines. A first drawing shows how many
        // pixels a unit of value and the period take, so that the second slopes
        // at the angle asked for.
        const double low = -0.25, rise = std::abs(degrees) < 30 ? 0.5 : 1.0;
        QImage image;
        QColor own;
        // The first drawing only measures the scale, so "steps" uses the faster drawing at once.
        drawSlope(way == "steps" ? "once" : way, 0.4, 0.6, low, low + rise, &image, &own);
        if (QTest::currentTestFailed())
            return;
        const TracedLine first = traceLine(image, own, way == "pdf");
        QVERIFY2(first.found(), "the line was not found in the first drawing");
        // Pixels per unit of value, from the two level parts at 15 % and 85 % of the traced
        // length.
        const double pixelsPerValue = std::abs(first.centreAround(0.85) - first.centreAround(0.15)) / rise;
        // The share of the period the slope must span for the angle asked: tan θ = rise · pixels
        // per value / (run · traced width). With 200 px per value, a rise of 1 and 500 px traced,
        // 45° needs a run of 0.4.
        const double run = degrees == 0 ? 0.2
                                        : rise * pixelsPerValue
                                              / (std::tan(std::abs(degrees) * M_PI / 180) * (first.right - first.left));
        // A run under 0.6 leaves level line from 5 % to 20 % for the flat cut.
        QVERIFY2(run < 0.6, qPrintable(QString::number(run)));
        // A level line sits halfway up the rise; a rising one goes from low to low + rise and a
        // falling one the other way.
        const double v0 = degrees == 0 ? low + rise / 2 : degrees > 0 ? low : low + rise;
        const double v1 = degrees == 0 ? v0 : degrees > 0 ? low + rise : low;
        drawSlope(way, 0.5 - run / 2, 0.5 + run / 2, v0, v1, &image, &own);
        if (QTest::currentTestFailed())
            return;
        const TracedLine line = traceLine(image, own, way == "pdf");
        QVERIFY2(line.found(), "the line was not found");

        // Cut across the middle of the slope, and across the level line before it.
        const StrokeCross slope = line.across(0.5 - run * 0.3, 0.5 + run * 0.3);
        const StrokeCross flat = line.across(0.05, 0.2);
        const QString seen = QString("at %1°: %2 of %3 cuts across it find a gap (%4); %5 px thick, level %6 px")
                                 .arg(slope.degrees, 0, 'f', 1)
                                 .arg(slope.gaps)
                                 .arg(slope.cuts)
                                 .arg(slope.gapExample.trimmed())
                                 .arg(slope.thickness, 0, 'f', 2)
                                 .arg(flat.thickness, 0, 'f', 2);
        // At least ten cuts, and the measured slant within 3° of the asked one.
        QVERIFY2(slope.cuts >= 10 && std::abs(slope.degrees - std::abs(degrees)) < 3, qPrintable(seen));
        QVERIFY2(slope.gaps == 0 && flat.gaps == 0, qPrintable(seen));
        // Two pixels wide, drawn at twice that for print; the page shows the
        // picture smaller again (its pixels at 192 to the inch).
        const double intended = way == "screen" ? 2 : way == "pdf" ? 4 * 150 / 192.0 : 4;
        for (double thickness : {flat.thickness, slope.thickness})
            QVERIFY2(thickness > 0.8 * intended && thickness < 1.25 * intended, qPrintable(seen));
    }

    // Paper is white whatever the theme: a picture saved from a chart in the
    // dark look has a white background, dark labels and the series colours a
    // light chart gives the same sensors; the chart on screen keeps its look.
    void picturesArePrintedOnWhite_data()
    {
        QTest::addColumn<bool>("staged");
        QTest::newRow("at once") << false;
        QTest::newRow("a layer at a time") << true;
    }

    void picturesArePrintedOnWhite()
    {
        QFETCH(bool, staged);
        const QColor dark("#3A3A3A");
        item->setProperty("textColor", "#E0E0E0");
        item->setProperty("axisColor", "#616161");
        item->setProperty("backgroundColor", dark.name());
        item->updateColors();
        ChartData data;
        // 4 000 points per series makes the drawing go a layer at a time; 20 points are drawn at
        // once.
        const int sensors = 40, count = staged ? 4000 : 20;
        for (int s = 0; s < sensors; ++s) {
            TestCondSeries series{s + 1, QString("Датчик %1").arg(s + 1, 3, 10, QChar('0')), 2, {}, {}};
            for (int i = 0; i < count; ++i) {
                series.times << double(t0) + i * 3600.0 / count;
                series.values << s * 4 + std::sin(i * 6.0 / count + s);
            }
            data.seriesT << series;
        }
        data.rangeT = {-1, sensors * 4 + 1};
        data.periodStart = t0;
        data.periodEnd = t0 + 3600;
        testCond_Publish(data);
        QTemporaryDir dir;
        const QString file = dir.filePath("chart.png");
        const auto drawn = [this] {
            plot->replot();
            QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            item->paint(&painter);
            return image;
        };
        savePictureOfData(file, staged);
        if (QTest::currentTestFailed())
            return;
        // The chart on screen is as it was: dark, its lines in colours for the dark.
        const QStringList onScreen = item->seriesColors();
        QCOMPARE(onScreen.size(), sensors);
        for (const QString &c : onScreen)
            QVERIFY2(seriesColorReadable(QColor(c), dark), qPrintable(c));
        const QImage screen = drawn();
        // The screen chart still paints its own dark background.
        QCOMPARE(screen.pixelColor(2, 2), dark);
        QVERIFY(item->saveImage(dir.filePath("again.png")));
        // Saving another picture leaves the screen painting as it was.
        QCOMPARE(drawn(), screen);

        // A light item drawn from the same published data gives the colours a picture must have.
        CustomPlotItem light;
        light.setSize(QSizeF(600, 300));
        light.setProperty("backgroundColor", "#ffffff");
        light.initCustomPlot("TEMP");
        light.updateCustomPlot("TEMP");
        testCond_Publish(ChartData());
        const QVector<LegendLine> legend = readPictureLegend(file);
        QStringList printed;
        for (const LegendLine &line : legend)
            if (line.second != "Пределы") {
                printed << line.first.name();
                QVERIFY2(seriesColorReadable(line.first, Qt::white), qPrintable(line.first.name()));
            }
        QCOMPARE(printed, light.seriesColors());

        const QImage picture(file);
        QCOMPARE(picture.size(), QSize(1160, 320));
        // The picture's four corners are white, whatever the screen's background.
        for (const QPoint &corner : {QPoint(1, 1), QPoint(1158, 1), QPoint(1, 318), QPoint(1158, 318)})
            QCOMPARE(picture.pixelColor(corner), QColor(Qt::white));
        // Labels in the light look's dark grey, the lines in their printed colours; nothing of the screen's look.
        QSet<QRgb> colours;
        int darkInk = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                colours.insert(c.rgb());
                // #37474F is the light look's label grey; at least 100 pixels near it show the
                // labels were drawn in it.
                if (colorDistance(c, QColor(0x37, 0x47, 0x4F)) < 8)
                    ++darkInk;
            }
        QVERIFY2(darkInk > 100, qPrintable(QString::number(darkInk)));
        QVERIFY(!colours.contains(dark.rgb()));
        // Each line drawn in its printed colour (a dense line is smoothed into the white throughout).
        if (staged)
            return;
        int drawnLines = 0;
        for (const QString &c : qAsConst(printed))
            drawnLines += colours.contains(QColor(c).rgb());
        // At least 36 of the 40 printed colours appear unchanged as pixels.
        QVERIFY2(drawnLines >= sensors - 4, qPrintable(QString::number(drawnLines)));
    }

    void paintsThePlot()
    {
        drawLines({rec("A1", "Alpha", {{0, 20, 2, 25}, {3600, 30, 2, 25}})}, {"A1"});
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            item->paint(&painter);
        }
        // The item paints its own background over the black fill.
        QCOMPARE(image.pixelColor(2, 2), QColor("#ffffff"));
        // The upper limit line runs across the plot in red.
        const int y = qRound(plot->yAxis->coordToPixel(25));
        const int x = qRound(plot->xAxis->coordToPixel(t0 + 1800));
        bool red = false;
        for (int dy = -1; dy <= 1 && !red; ++dy)
            red = image.pixelColor(x, y + dy).red() > 200 && image.pixelColor(x, y + dy).green() < 100;
        QVERIFY(red);
        // So does the series, in its own colour: well over half a pixel of ink near its course.
        const QColor own = plot->graph(0)->pen().color();
        int channel = 0; // the colour channel that stands out most from the white background
        const int ownValue[3] = {own.red(), own.green(), own.blue()};
        for (int c = 1; c < 3; ++c)
            if (ownValue[c] < ownValue[channel])
                channel = c;
        QVERIFY2(ownValue[channel] < 200, "series colour too pale to measure");
        const int sx = qRound(plot->xAxis->coordToPixel(t0 + 900));
        // The series runs 20 to 30 over the hour, so a quarter in it stands at 22.5.
        const int sy = qRound(plot->yAxis->coordToPixel(22.5));
        double best = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            const QColor c = image.pixelColor(sx, sy + dy);
            const int value[3] = {c.red(), c.green(), c.blue()};
            best = qMax(best, double(255 - value[channel]) / (255 - ownValue[channel]));
        }
        // More than half of the series colour within 3 px above or below.
        QVERIFY2(best > 0.5, qPrintable(QString::number(best)));
    }
};

// A full application, as the tests open QQuickWindow windows.
QTEST_MAIN(TestCustomPlotItem)
#include "tst_customplotitem.moc"
