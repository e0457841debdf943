#include "devices/usbhidport.h"

#include <hidapi.h>

UsbHidPort::UsbHidPort(QObject *parent)
    : QObject(parent)
{
}

bool UsbHidPort::init()
{
    return hid_init() == 0;
}
