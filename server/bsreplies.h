#pragma once

#include "models/bsrecord.h"
#include "models/sensorrecord.h"

#include <QJsonDocument>
#include <QMap>
#include <QVector>

// Replies about base stations and cars. Each gives false, and changes
// nothing, for a reply that is not JSON or has the wrong shape.

// Station list: replaces list, one record per array element, no history.
bool parseBsArray(const QJsonDocument &doc, QVector<BsRecord> &list);
// One station with its sensors and settings history; an empty array changes nothing.
bool parseBs(const QJsonDocument &doc, BsRecord &station, QVector<SensorRecord> &stationSensors, int offset);
// Car directory: replaces cars, id -> number per array element.
bool parseAllCar(const QJsonDocument &doc, QMap<int, QString> &cars);
