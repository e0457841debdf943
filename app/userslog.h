#pragma once

#include <QLoggingCategory>

// Diagnostics of the local accounts and user lists.
Q_DECLARE_LOGGING_CATEGORY(lcUsers)
