#pragma once

#include <QString>

// One completed storage-conditions excursion.
struct ThbNode {
    int key = 0;        // row at which the value left its limits (ID_TCON, or Unix time for a device log)
    QString sensorName; // filled when the node is handed over
    QString parameter;  // "T", "H" or "P"
    QString exit;       // "dd.MM.yyyy hh:mm"
    QString entry;      // "dd.MM.yyyy hh:mm"
};
