#pragma once

#include <functional>

class QQmlApplicationEngine;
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

// Sets the nineteen root-context properties in their fixed order, and gives
// the engine the program's icons.
void publishObjects(QQmlContext *context, const OwnedObjects &objects);

// Falls back to the software renderer where no OpenGL context can be made.
void useSoftwareSceneGraphWithoutOpenGL();

// What a caller may add to the start-up: called once the root file is loaded.
struct StartupHooks {
    std::function<void(QQmlApplicationEngine &engine)> loaded;
};

// The whole life of the program: start-up, event loop, orderly exit.
int runCorvane(int &argc, char **argv, const StartupHooks &hooks = {});
