#include "app/sysadmin.h"

SysAdmin::SysAdmin(QQmlEngine *e, QObject *parent)
    : QObject(parent)
    , engine(e)
{
}
