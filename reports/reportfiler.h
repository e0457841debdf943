#pragma once

#include "reports/excursioncomments.h"
#include "reports/reportstats.h"

#include <QMap>
#include <QtNumeric>
#include <QVector>

#include <cmath>

// What a storage-conditions report is made of.
struct StorageRows {
    QMap<int, ReportSensorInfo> sensorInfo;
    ExcursionComments comments;                // the saved comments, when they are printed
    QMap<int, ReportCommentLabel> commentLabels; // those of the report's rows, labelled
    QVector<ReportSensorSummary> summaries; // sums until the report divides them
    QVector<ReportLineRecord> tempLines, humLines;
};

// Files measurement rows into a storage-conditions report one at a time, rows
// of one sensor together and in time order. Only running sums and the rows
// where an excursion begins or ends are kept: a sensor-year has half a million
// rows, and none of the others is printed.
class StorageRowFiler
{
public:
    explicit StorageRowFiler(StorageRows &rows)
        : rows(rows), tempWalk(rows.tempLines), humWalk(rows.humLines)
    {
    }
    StorageRowFiler(const StorageRowFiler &) = delete;
    StorageRowFiler &operator=(const StorageRowFiler &) = delete;

    struct Values {
        double temperature = 0, tempLow = 0, tempHigh = 0;
        double humidity = 0, humLow = 0, humHigh = 0;
    };

    // time gives the row's local QDateTime; it is asked only of the rows that are printed.
    // commentSensor: the sensor the row's comments belong to (see ExcursionComments).
    template <typename Time>
    void add(int sensorId, qint64 commentSensor, int rowKey, const Values &v, const Time &time)
    {
        if (!started || sensorId != sensor.id)
            startSensor(sensorId);
        if (!rows.comments.isEmpty())
            label(rowKey, commentSensor, time);
        addToSummary(rows.summaries, rows.sensorInfo, sensorId, v.temperature, v.humidity);
        sensor.kinetic.add(v.temperature);
        if (std::isfinite(v.humidity)) {
            sensor.humSum += v.humidity;
            ++sensor.humCount;
        }
        tempWalk.add(v.temperature, v.tempLow, v.tempHigh, sensorId, sensor.name, rowKey, time);
        if (sensor.humidity)
            humWalk.add(v.humidity, v.humLow, v.humHigh, sensorId, sensor.name, rowKey, time);
    }

    // After the last row: the statistics of the last sensor onto its excursion rows.
    void finish() { finishSensor(); }

private:
    struct Sensor {
        int id = 0;
        QString name;
        bool humidity = false;
        MeanKineticSum kinetic;
        double humSum = 0;
        int humCount = 0; // humidities read
    };

    template <typename Time>
    void label(int rowKey, qint64 commentSensor, const Time &time)
    {
        bool found = false;
        const QString comment = rows.comments.printed(rowKey, commentSensor, &found);
        if (found)
            rows.commentLabels.insert(rowKey, {commentLabelText(sensor.name, time()), comment});
    }
    void startSensor(int sensorId);
    void finishSensor();

    StorageRows &rows;
    ExcursionWalk tempWalk, humWalk;
    Sensor sensor;
    bool started = false;
};
