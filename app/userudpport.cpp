#include "app/userudpport.h"

UserUdpPort::UserUdpPort(QObject *parent)
    : QObject(parent)
{
}
