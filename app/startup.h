#pragma once

class QQmlContext;
class DbUpdater;
class IniSettings;
class ServerApi;
class SysAdmin;
class ThbConfigAct;
class UsbManager;
class UserUdpPort;

// The objects that main owns, as QML sees them.
struct OwnedObjects {
    UsbManager *usbManager;
    ThbConfigAct *thbConfAct;
    IniSettings *iniSettings;
    UserUdpPort *udpPort;
    DbUpdater *dbUpdater;
    SysAdmin *sysSettings;
    ServerApi *serverApi;
};

// Registers DialItem, CustomPlotItem and ImageItem in "CorvaneControls" 1.0.
void registerQmlTypes();

// Sets the nineteen root-context properties in their fixed order.
void publishObjects(QQmlContext *context, const OwnedObjects &objects);
