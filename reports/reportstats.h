#pragma once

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

// A year of rows is filed one by one: growing the vector moves them instead of copying.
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
};

// The summary row of one sensor.
struct ReportSensorSummary {
    QString sensorName;
    int sensorId = 0;
    int sensorType = 0;
    double tempMin = 0, tempMax = 0, tempSum = 0;
    double humMin = 0, humMax = 0, humSum = 0;
    int count = 0;
};

struct ReportSensorInfo {
    int sensorType = 0;
    QString sensorName;
};

struct ReportCommentLabel {
    QString label;
    QString comment;
};

// Mean kinetic temperature in degrees Celsius (activation energy over the gas
// constant 10 000 K, equal weights); NaN for no values.
double meanKineticTemperature(const QVector<double> &temperatures);
// Arithmetic mean; NaN for no values.
double meanValue(const QVector<double> &values);
// "hh:mm:ss" under a day, otherwise whole days in at least two digits, a blank and "hh:mm:ss".
QString excursionDuration(qint64 seconds);

// Appends the temperature (or humidity) excursion rows of every sensor, in ascending sensor id.
void makeExcursionRows(const QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportLineRecord> &lines,
                       bool temperature);

// Files one measurement row; rows of one sensor are expected together and in time order.
void addReportMeasRow(const ReportMeasRecord &row, int sensorId, int rowKey, const QString &sensorName,
                      double temperature, double humidity, const QDateTime &time,
                      const QMap<int, ReportSensorInfo> &sensorInfo,
                      QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportSensorSummary> &summaries,
                      QMap<int, ReportCommentLabel> &commentLabels);
