#pragma once

#include "reports/picturelegend.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVector>

#include <functional>

class QCustomPlot;
class QCPLayer;
class QCPGraph;
class QPainter;
class QImage;
class QPixmap;
class PlotCanvas;
class QCPItemTracer;
class QCPAbstractPlottable;
class QCPRange;
class QMouseEvent;
struct SensorRecord;

// Measurement chart drawn inside QML: an off-screen QCustomPlot sized to the
// item, fed the item's mouse input and painted into it.
class CustomPlotItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString textColor MEMBER textColor)
    Q_PROPERTY(QString axisColor MEMBER axisColor)
    Q_PROPERTY(QString backgroundColor MEMBER backgroundColor)
    // The red limit lines are drawn (with points) in the last drawing.
    Q_PROPERTY(bool limitLinesShown READ limitLinesShown NOTIFY limitLinesShownChanged)

public:
    explicit CustomPlotItem(QQuickItem *parent = nullptr);
    ~CustomPlotItem() override;

    Q_INVOKABLE void initCustomPlot(QString yTitle);
    Q_INVOKABLE void updateColors();
    Q_INVOKABLE void printLines(QString yTitle, QString dateTimeMin, QString dateTimeMax, QVector<QString> vShowMac);
    Q_INVOKABLE void printLinesTrip(QString yTitle, QVector<QString> vShowMac);
    Q_INVOKABLE void updateCustomPlot(QString yTitle);
    Q_INVOKABLE void checkXRange(double min, double max);
    Q_INVOKABLE void checkZoomXRange(double min, double max);
    Q_INVOKABLE void setXRangeZero();
    // The series' colours (#rrggbb) in the order setLineInfo told them; they
    // change with the background at updateColors.
    Q_INVOKABLE QStringList seriesColors() const;
    // A stored sensor renamed since the drawing: its series takes the new name.
    // Returns its place in the order setLineInfo told the series, or -1.
    Q_INVOKABLE int renameSeries(int sensorId, const QString &name);
    // Saves the plot as a PNG picture for the reports (the file whole or not at
    // all), over the whole period drawn, whatever part of it is zoomed on screen.
    Q_INVOKABLE bool saveImage(QString path);
    // The same, a step at a time after the steps posted before (see DrawSteps);
    // pictureSaved tells the outcome.
    Q_INVOKABLE void savePicture(QString path);
    // Why the last picture was not saved: the file and the system's reason.
    Q_INVOKABLE QString pictureError() const { return lastPictureError; }
    // updateCustomPlot as a step after those posted before; a drawing of many
    // series that it replaces is drawn no more from now on.
    Q_INVOKABLE void updateCustomPlotLater(QString yTitle);
    // drawn() comes once the steps posted before, and those of the drawing's own, have run:
    // the chart shows every series by then.
    Q_INVOKABLE void tellWhenDrawn();

    // The plot this item draws; the reports save the same picture.
    QCustomPlot *customPlot() const;
    quint32 rememberedXMin() const { return xMin; }
    quint32 rememberedXMax() const { return xMax; }
    bool limitLinesShown() const { return limitsShown; }

    void paint(QPainter *painter) override;

signals:
    void setXRange(double min, double max);
    void signalNotData();
    void signalHaveData();
    void setZoomXRange(double min, double max);
    void setLineInfo(QString color, QString name);
    void setLineClick(QString name, QString value, QString time);
    void pictureSaved(QString path, bool ok);
    void drawn();
    void limitLinesShownChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void onCustomReplot();
    void updateCustomPlotSize();
    void slot_xAxisRangeChanged(const QCPRange &range);
    void graphClicked(QCPAbstractPlottable *plottable, int dataIndex, QMouseEvent *event);

    void routeMouseEvent(QMouseEvent *event);
    // Takes [first, last] into the remembered period of a trip.
    void widenPeriod(quint32 first, quint32 last);
    // The colours of axes, background and series lines (in the order of seriesGraphs).
    struct ChartLook {
        QColor text, axis, back;
        QVector<QColor> series;
    };
    ChartLook screenLook() const; // as the chart is now
    ChartLook printLook() const;
    void applyLook(const ChartLook &look); // without a replot
    QStringList seriesKeys() const;
    void drawSensorLines(const QString &yTitle, const QVector<SensorRecord> &records, const QVector<QString> &macs,
                         bool wholeHistory);
    // inSteps: a drawing of many points adds its series a few at a time, as steps that run next.
    void drawTestCondChart(const QString &yTitle, bool inSteps);
    bool writePicture(const QImage &picture, const QVector<LegendLine> &legend, const QString &file);
    // Keeps what pictureError() tells of the picture just written.
    void notePictureOutcome(const QString &file, bool ok, const QString &error);
    void clearDrawing();
    void addSeriesGraph(const QVector<double> &keys, const QVector<double> &values, const QString &name,
                        const QString &sensorKey, const QColor &color);
    QList<QCPGraph *> seriesGraphs() const;
    // A picture for the reports: the plot alone; its legend goes into the file as a text.
    QPixmap pictureInOneGo() const;
    // Runs draw with the x axis over the whole period drawn: a report's picture
    // spans the report's period, whatever part of it is zoomed on screen.
    void overWholePeriod(const std::function<void()> &draw);
    // The picture as saveImage writes it, in the light look, every series on it.
    QImage pictureWithLegend(QVector<LegendLine> *legend);
    // Writes the picture off the GUI thread; pictureSaved tells the outcome.
    void writePictureLater(const QImage &picture, const QVector<LegendLine> &legend, const QString &file);
    QVector<LegendLine> pictureLegend() const;
    void addLimitGraphs(const QVector<double> &keys, const QVector<double> &lows, const QVector<double> &highs);
    void finishDrawing(double yMin, double yMax);
    void spreadSeriesOverLayers(int graphs);
    void removeSeriesLayers();
    void revealSeriesLayers();
    void resizePlot();
    void replotIfSized();
    void connectXRange();
    void disconnectXRange();

    PlotCanvas *plot = nullptr;
    quint32 xMax = 0;
    quint32 xMin = 0;
    QCPItemTracer *tracer = nullptr;
    QString textColor;
    QString axisColor;
    QString backgroundColor;
    bool clamping = false;
    bool limitsShown = false;
    bool limitsShownBefore = false;
    QString lastPictureError;
    // A drawing of many points keeps its series on layers of their own, each
    // drawn in a step of its own (on screen and into the picture).
    QList<QCPLayer *> seriesLayers;
    int drawingSerial = 0;
};
