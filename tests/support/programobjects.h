#pragma once

#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/softwarestyle.h"
#include "app/startup.h"
#include "app/sysadmin.h"
#include "app/userudpport.h"
#include "devices/thbconfigact.h"
#include "devices/usbmanager.h"
#include "server/serverapi.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>

// The objects that the start-up owns, made in its order and published to an
// engine of their own (with the start-up's style replacement), for tests that
// load a root. The database is left to the test.
struct ProgramObjects {
    IniSettings settings;
    DbUpdater dbUpdater;
    QQmlApplicationEngine engine;
    ServerApi serverApi{settings.getTransportUrl()};
    UsbManager usbManager;
    UserUdpPort udpPort;
    SysAdmin sysAdmin{&engine};
    ThbConfigAct thbConfigAct;

    ProgramObjects()
    {
        SoftwareStyle::installIfNeeded(&engine);
        publishObjects(engine.rootContext(), {&usbManager, &thbConfigAct, &settings, &udpPort, &dbUpdater,
                                              &sysAdmin, &serverApi});
    }
};
