#pragma once

#include "models/triprecord.h"

#include <QJsonDocument>
#include <QVector>

// Replies about car trips and the trip tables. Each replaces its list and
// gives true, or gives false and changes nothing for a reply that is not
// JSON or has the wrong shape. offset is the server's time-zone offset.

// Trips of every car by station; trips that start later than now are left out.
bool parseTripsBsArray(const QJsonDocument &doc, QVector<CarTripRecord> &list, int offset);
// The trip table of a day, with the excursion figures marked in its cells.
bool parseTripBsTable(const QJsonDocument &doc, QVector<TripRecord> &list, int offset);
// The sub-trips of one trip, with their candidate delivery points.
bool parseSupTripBsTable(const QJsonDocument &doc, QVector<TripRecord> &list, int offset);

// A trip id from the server as the tables keep it: whole numbers rounded
// (truncated for car trips); 0 when not finite or outside 0..4294967295.
quint32 tripIdRounded(const QJsonValue &v);
quint32 tripIdTruncated(const QJsonValue &v);
