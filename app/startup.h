#pragma once

#include <QString>

#include <functional>

class QQmlApplicationEngine;
class QQmlContext;
class DbUpdater;
class IniSettings;
class ServerApi;
class SysAdmin;
class ThbConfigAct;
class UsbManager;
class UserDataBase;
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

// Gives the database object the work of its two jobs: chart data and sensor list.
void installDatabaseJobs(UserDataBase *database);

// Sets the nineteen root-context properties in their fixed order, and gives
// the engine the program's icons.
void publishObjects(QQmlContext *context, const OwnedObjects &objects);

// Falls back to the software renderer where no OpenGL context can be made,
// or where OpenGL itself is drawn by the processor (a virtual display).
void useSoftwareSceneGraphWithoutOpenGL();

// An OpenGL renderer name of a rasterizer that runs on the processor.
bool isSoftwareRasterizer(const QString &renderer);

// Runs work once the root's window has drawn its first frame (at once when
// there is no window).
void afterFirstFrame(QQmlApplicationEngine &engine, const std::function<void()> &work);

// What a caller may add to the start-up: called once the root file is loaded.
struct StartupHooks {
    // The root file: the USB edition unless a caller (the full edition's launcher) says otherwise.
    QString root = QStringLiteral("qrc:/mainLite.qml");
    // Called with the objects published, before the root file is loaded.
    std::function<void(QQmlApplicationEngine &engine)> published;
    std::function<void(QQmlApplicationEngine &engine)> loaded;
};

// The root file the program's arguments ask for: the full edition's with
// "--full", the USB edition's otherwise.
QString rootFromArguments(int argc, char **argv);

// The whole life of the program: start-up, event loop, orderly exit.
int runCorvane(int &argc, char **argv, const StartupHooks &hooks = {});
