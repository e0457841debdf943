#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/startup.h"
#include "app/sysadmin.h"
#include "app/userdatabase.h"
#include "app/userudpport.h"
#include "devices/thbconfigact.h"
#include "devices/usbmanager.h"
#include "server/serverapi.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmora.local"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));

    QQmlApplicationEngine engine;

    IniSettings settings;
    DbUpdater dbUpdater;

    UserDataBase *database = UserDataBase::instance();
    database->setAlias(settings.getAliasStr());
    database->connectToDB();

    ServerApi serverApi(settings.getTransportUrl());

    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerQmlTypes();

    UsbManager usbManager;
    UserUdpPort udpPort;
    SysAdmin sysAdmin(&engine);
    ThbConfigAct thbConfigAct;

    publishObjects(engine.rootContext(), {&usbManager, &thbConfigAct, &settings, &udpPort, &dbUpdater,
                                          &sysAdmin, &serverApi});

    engine.load(QUrl(QStringLiteral("qrc:/mainLite.qml")));

    const int result = app.exec();

    // No thread object may be destroyed while its job runs.
    database->wait();
    usbManager.requestInterruption();
    usbManager.wait();
    return result;
}
