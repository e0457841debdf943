#include "devices/sysmaps.h"

SysMaps *SysMaps::instance()
{
    static SysMaps object;
    return &object;
}

SysMaps::SysMaps(QObject *parent)
    : QObject(parent)
{
}
