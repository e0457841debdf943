#pragma once

#include <QLoggingCategory>

// Diagnostics of the USB link beyond its fixed debug lines.
Q_DECLARE_LOGGING_CATEGORY(lcUsb)
