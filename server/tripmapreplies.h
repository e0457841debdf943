#pragma once

#include "models/sensorrecord.h"
#include "models/triprecord.h"

#include <QJsonDocument>
#include <QMap>
#include <QVector>

// Replies for the trip map and the shipment statistics. Each replaces what it
// fills and gives true, or gives false and changes nothing for a reply that
// is not JSON or has the wrong shape.

// One trip: its sensors with their series, the GPS track and the map markers.
bool parseMeasFromTrip(const QJsonDocument &doc, QMap<quint32, TrackPoint> &track,
                       QVector<TripMarkerRecord> &markers, QVector<SensorRecord> &sensors, int offset);
// Shipments per day, keyed by local midnight.
bool parseDailyTrips(const QJsonDocument &doc, QMap<quint32, int> &days);
// The last cut-offs, keyed by their time (not shifted).
bool parseLastCutOff(const QJsonDocument &doc, QMap<quint32, CutOffRecord> &cutOffs);
