#include "app/syslog.h"

SysLog *SysLog::instance()
{
    static SysLog object;
    return &object;
}

SysLog::SysLog(QObject *parent)
    : QObject(parent)
{
}
