#include "app/sysuser.h"

const char *const SysUser::defaultUser = "CORVANE";

SysUser *SysUser::instance()
{
    static SysUser object;
    return &object;
}

SysUser::SysUser(QObject *parent)
    : QObject(parent)
    , m_login(QString::fromLatin1(defaultUser))
    , m_name(QString::fromLatin1(defaultUser))
{
}
