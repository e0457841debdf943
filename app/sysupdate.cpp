#include "app/sysupdate.h"

SysUpdate *SysUpdate::instance()
{
    static SysUpdate object;
    return &object;
}

SysUpdate::SysUpdate(QObject *parent)
    : QObject(parent)
{
}
