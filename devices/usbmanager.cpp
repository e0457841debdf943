#include "devices/usbmanager.h"

#include "devices/usbhidport.h"

#include <QDebug>

UsbManager::UsbManager(QObject *parent)
    : QThread(parent)
    , port(new UsbHidPort(this))
{
    if (!port->init())
        qDebug() << "hid_init() ERROR";
    waitTimer.setSingleShot(true);
    connect(&waitTimer, &QTimer::timeout, &waitLoop, &QEventLoop::quit);
}

UsbManager::~UsbManager()
{
    // Never destroy the thread object under a running job.
    requestInterruption();
    wait();
}
