#include "models/trip.h"

Trip *Trip::instance()
{
    static Trip object;
    return &object;
}

Trip::Trip(QObject *parent)
    : QObject(parent)
{
}
