#pragma once

#include "models/bsrecord.h"
#include "models/sensorrecord.h"

#include <QJsonDocument>
#include <QMap>
#include <QVector>

// Replies about base stations and cars.

// Station list: empties list, then one record per array element, no history.
void parseBsArray(const QJsonDocument &doc, QVector<BsRecord> &list);
// One station with its sensors and settings history; an empty reply changes nothing.
void parseBs(const QJsonDocument &doc, BsRecord &station, QVector<SensorRecord> &stationSensors, int offset);
// Car directory: empties cars, then id -> number per array element.
void parseAllCar(const QJsonDocument &doc, QMap<int, QString> &cars);
