#pragma once

#include <QString>
#include <QtGlobal>

// One completed storage-conditions excursion.
struct ThbNode {
    int key = 0;        // row at which the value left its limits (ID_TCON, or Unix time for a device log)
    QString sensorName; // filled when the node is handed over
    QString parameter;  // "T", "H" or "P"
    QString exit;       // "dd.MM.yyyy hh:mm"
    QString entry;      // "dd.MM.yyyy hh:mm"
    qint64 sensorId = 0; // the store's ID_SENS, or a device's UID read as a hexadecimal number
};
