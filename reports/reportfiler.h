#pragma once

#include "reports/reportstats.h"

#include <QMap>
#include <QVector>

// What a storage-conditions report is made of.
struct StorageRows {
    QMap<int, ReportSensorInfo> sensorInfo;
    QMap<int, ReportCommentLabel> commentLabels;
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
    template <typename Time>
    void add(int sensorId, int rowKey, const Values &v, const Time &time)
    {
        if (!started || sensorId != sensor.id)
            startSensor(sensorId);
        if (!rows.commentLabels.isEmpty())
            label(rowKey, time);
        addToSummary(rows.summaries, rows.sensorInfo, sensorId, v.temperature, v.humidity);
        sensor.kinetic.add(v.temperature);
        sensor.humSum += v.humidity;
        ++sensor.count;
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
        int count = 0;
    };

    template <typename Time>
    void label(int rowKey, const Time &time)
    {
        const auto it = rows.commentLabels.find(rowKey);
        if (it != rows.commentLabels.end())
            it->label = commentLabelText(sensor.name, time());
    }
    void startSensor(int sensorId);
    void finishSensor();

    StorageRows &rows;
    ExcursionWalk tempWalk, humWalk;
    Sensor sensor;
    bool started = false;
};
