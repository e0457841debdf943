#pragma once

#include "reports/limittracker.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVector>

// One measurement row of a PDF report.
struct ReportMeasRecord {
    int sensorId = 0;
    int sensorType = 0;
    QString sensorName;
    QDateTime time;
    double temperature = 0;
    double humidity = 0;
    double tempLow = 0, tempHigh = 0;
    double humLow = 0, humHigh = 0;
    int rowKey = 0; // the row's ID_TCON, or its Unix time for a device log; set by addReportMeasRow
};

// Rows are filed one by one: growing the vector moves them instead of copying.
Q_DECLARE_TYPEINFO(ReportMeasRecord, Q_MOVABLE_TYPE);

// One excursion row of a PDF report section.
struct ReportLineRecord {
    QString sensorName;
    int sensorId = 0;
    int rowKey = 0;
    double statistic = 0; // mean kinetic temperature, or mean humidity
    QString exit;         // "dd.MM.yyyy hh:mm:ss"
    QString entry;        // same form; "-" while still open
    QString duration;     // "hh:mm:ss" or "dd hh:mm:ss"; "-" while still open
    qint64 exitSecs = 0;  // Unix seconds of exit and entry; entry -1 while still open
    qint64 entrySecs = -1;
};

// The summary row of one sensor. A value that is not finite cannot be read
// and is left out of the figures, which are NaN while no value could be read.
struct ReportSensorSummary {
    QString sensorName;
    int sensorId = 0;
    int sensorType = 0;
    double tempMin = 0, tempMax = 0, tempSum = 0;
    double humMin = 0, humMax = 0, humSum = 0;
    int count = 0;     // rows
    int tempCount = 0; // temperatures read; the mean is tempSum / tempCount
    int humCount = 0;  // humidities read
};

struct ReportSensorInfo {
    int sensorType = 0;
    QString sensorName;
};

struct ReportCommentLabel {
    QString label;
    QString comment;
};

// The mean kinetic temperature taken one value at a time, in the order given;
// values that are not finite are left out.
class MeanKineticSum
{
public:
    void add(double celsius);
    double value() const; // NaN for no values

private:
    double sum = 0;
    int count = 0;
};

// Mean kinetic temperature in degrees Celsius (activation energy over the gas
// constant 10 000 K, equal weights) of the finite values; NaN for none.
double meanKineticTemperature(const QVector<double> &temperatures);
// Arithmetic mean of the finite values; NaN for none.
double meanValue(const QVector<double> &values);
// "hh:mm:ss" under a day, otherwise whole days in at least two digits, a blank and "hh:mm:ss".
QString excursionDuration(qint64 seconds);

// Walks the rows of one sensor in time order and appends its excursion rows to lines.
class ExcursionWalk
{
public:
    explicit ExcursionWalk(QVector<ReportLineRecord> &lines)
        : lines(lines), first(lines.size())
    {
    }

    // time gives the row's QDateTime; it is asked only of the rows where an excursion begins or ends.
    template <typename Time>
    void add(double value, double low, double high, int sensorId, const QString &sensorName, int rowKey,
             const Time &time)
    {
        if (!open && valueOutOfLimits(value, low, high))
            leave(sensorId, sensorName, rowKey, time());
        else if (open && valueWithinLimits(value, low, high))
            enter(time());
    }
    // After the sensor's last row: its statistic on each of its rows, and an excursion still open appended.
    void finish(double statistic);

private:
    void leave(int sensorId, const QString &sensorName, int rowKey, const QDateTime &time);
    void enter(const QDateTime &time);

    QVector<ReportLineRecord> &lines;
    int first;
    bool open = false;
    qint64 exitSecs = 0; // from the row itself, not read back from its text
    ReportLineRecord line;
};

// Appends the temperature (or humidity) excursion rows of every sensor, in ascending sensor id.
void makeExcursionRows(const QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportLineRecord> &lines,
                       bool temperature);

// The heading of an excursion's comment: the sensor name and the time the excursion began.
QString commentLabelText(const QString &sensorName, const QDateTime &time);
// Adds a row's values to the last summary when it is sensorId's, or starts a new one from sensorInfo.
void addToSummary(QVector<ReportSensorSummary> &summaries, const QMap<int, ReportSensorInfo> &sensorInfo,
                  int sensorId, double temperature, double humidity);

// Files one measurement row; rows of one sensor are expected together and in time order.
void addReportMeasRow(const ReportMeasRecord &row, int sensorId, int rowKey, const QString &sensorName,
                      double temperature, double humidity, const QDateTime &time,
                      const QMap<int, ReportSensorInfo> &sensorInfo,
                      QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportSensorSummary> &summaries,
                      QMap<int, ReportCommentLabel> &commentLabels);
