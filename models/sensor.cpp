#include "models/sensor.h"

Sensor *Sensor::instance()
{
    static Sensor object;
    return &object;
}

Sensor::Sensor(QObject *parent)
    : QObject(parent)
{
}

void Sensor::clearVSensMeas()
{
    vSensMeas.clear();
}
