#pragma once

#include "models/sensorrecord.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

// Replies about sensors: the sensor list with last readings, one sensor, the
// sensor as stored after an update, and measurement series. Each gives false,
// and changes nothing, for a reply that is not JSON or has the wrong shape
// (for the update also one that names an error).

// Sensor list: replaces list, one record per array element.
bool parseSensArray(const QJsonDocument &doc, QVector<SensorRecord> &list, int offset);
// One sensor: the first array element overwrites record; an empty array leaves it.
bool parseSens(const QJsonDocument &doc, SensorRecord &record, int offset);
// The sensor as stored: its own fields of record that the reply carries, then
// those that were posted; a field neither gives keeps the value last read.
bool parseUpdateSensor(const QJsonDocument &doc, SensorRecord &record, const QJsonObject &posted = QJsonObject());
// Series: appends one record with its history per sensor of the reply.
bool parseSensMeas(const QJsonDocument &doc, QVector<SensorRecord> &series, int offset);

// The fields that a sensor object carries itself (not those of "bs" and
// "lastsensmeas"); shared with the station reply. onlyCarried: a member that is
// absent or null leaves its field as it is.
void readSensorFields(const QJsonObject &sensor, SensorRecord &record, bool onlyCarried = false);
// A sensor object with its "bs" and "lastsensmeas"; measTime is the text for Meas_time.
void readSensorWithLast(const QJsonObject &sensor, SensorRecord &record, const QString &measTime);

// The names of a point's nine readings in one reply family.
struct ReadingNames {
    const char *temp, *tempLow, *tempHigh, *hum, *humLow, *humHigh, *pres, *presLow, *presHigh;
};
// The nine readings of point; one the server marks "null" keeps its value in m.
void readReadings(const QJsonObject &point, const ReadingNames &names, MeasRecord &m);
