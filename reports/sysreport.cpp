#include "reports/sysreport.h"

SysReport *SysReport::instance()
{
    static SysReport object;
    return &object;
}

SysReport::SysReport(QObject *parent)
    : QObject(parent)
{
}
