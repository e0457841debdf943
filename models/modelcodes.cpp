/*
 * Maps a sensor model code to what it measures and to its model text. Humidity holds for codes 2,
 * 4, 6 and 8 and pressure only for 2 and 4; any code not in the switch gives false and an empty
 * text.
 */
#include "models/modelcodes.h"

bool modelHasHumidity(int sensorType)
{
    return sensorType == 2 || sensorType == 4 || sensorType == 6 || sensorType == 8;
}

bool modelHasPressure(int sensorType)
{
    return sensorType == 2 || sensorType == 4;
}

QString modelText(int sensorType)
{
    switch (sensorType) {
    case 2: return QStringLiteral("ZRX1");
    case 4: return QStringLiteral("ZRX1B");
    case 6: return QStringLiteral("ZRX1C");
    case 8: return QStringLiteral("ZRX2");
    case 12: return QStringLiteral("ZRX2B");
    case 14: return QStringLiteral("ZRX2C");
    // Codes outside the six, including 0 from a default record, give an empty QString.
    default: return QString();
    }
}
