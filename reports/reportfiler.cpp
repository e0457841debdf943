/*
 * Opens and closes the per-sensor state of StorageRowFiler: a new sensor first closes the previous
 * one, whose excursion lines then get its mean kinetic temperature and mean humidity.
 */
#include "reports/reportfiler.h"

namespace {
bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
} // namespace

void StorageRowFiler::startSensor(int sensorId)
{
    finishSensor();
    started = true;
    const ReportSensorInfo info = rows.sensorInfo.value(sensorId);
    sensor = Sensor();
    sensor.id = sensorId;
    sensor.name = info.sensorName;
    sensor.humidity = humidityModel(info.sensorType);
}

void StorageRowFiler::finishSensor()
{
    if (!started)
        return;
    tempWalk.finish(sensor.kinetic.value());
    // NaN when the sensor gave no finite humidity.
    humWalk.finish(sensor.humCount ? sensor.humSum / sensor.humCount : qQNaN());
    started = false;
}
