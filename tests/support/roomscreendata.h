#pragma once

#include <QDateTime>
#include <QSqlDatabase>

// Rooms and event-log entries for the full edition's screens, beside the
// sensors of StoreScreenData: two rooms with floor plans and the sensors
// placed on them, and a day of log entries up to `now`.
namespace RoomScreenData {

// Replaces the rooms, placements and log entries; false on a failed statement.
bool fill(QSqlDatabase db, const QDateTime &now = QDateTime::currentDateTime());

} // namespace RoomScreenData
