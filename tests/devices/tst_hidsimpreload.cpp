// Linked against the system's hidapi like the program: with the simulated
// device preloaded in front of it, the link talks to the simulator instead.
#include "devices/usbmanager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    UsbManager manager;
    const QString type = manager.getIDN();
    QSignalSpy uid(&manager, &UsbManager::readyUID);
    manager.getThbConfig();
    const QString uidText = uid.isEmpty() ? QString() : uid.first().first().toString();
    std::printf("device \"%s\", UID %s\n", qPrintable(type), qPrintable(uidText));
    return type == QLatin1String("ZRX1B") && uidText == QLatin1String("00A1B2C3") ? 0 : 1;
}
