#pragma once

#include <QLoggingCategory>

// Diagnostics of the sensor records, sensor list and rooms.
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
