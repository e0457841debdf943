#include "app/startup.h"

#include "app/dbupdater.h"
#include "app/iconprovider.h"
#include "app/inisettings.h"
#include "app/sysadmin.h"
#include "app/syslog.h"
#include "app/sysupdate.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "app/userudpport.h"
#include "devices/thbconfigact.h"
#include "devices/usbmanager.h"
#include "server/serverapi.h"
#include "devices/listmodel.h"
#include "devices/sysmaps.h"
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "models/users.h"
#include "reports/customplotitem.h"
#include "reports/dialitem.h"
#include "reports/imageitem.h"
#include "reports/sysreport.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QOpenGLContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml>

void registerQmlTypes()
{
    qmlRegisterType<DialItem>("CorvaneControls", 1, 0, "DialItem");
    qmlRegisterType<CustomPlotItem>("CorvaneControls", 1, 0, "CustomPlotItem");
    qmlRegisterType<ImageItem>("CorvaneControls", 1, 0, "ImageItem");
}

void publishObjects(QQmlContext *context, const OwnedObjects &o)
{
    context->engine()->addImageProvider(QString::fromLatin1(IconProvider::id), new IconProvider);
    // Singletons are first created here, in this order.
    context->setContextProperty("usbManager", o.usbManager);
    context->setContextProperty("thbConfAct", o.thbConfAct);
    context->setContextProperty("iniASettings", o.iniSettings);
    context->setContextProperty("udpPort", o.udpPort);
    context->setContextProperty("database", UserDataBase::instance());
    context->setContextProperty("dbUpdater", o.dbUpdater);
    context->setContextProperty("report", SysReport::instance());
    context->setContextProperty("syslog", SysLog::instance());
    context->setContextProperty("sysUser", SysUser::instance());
    context->setContextProperty("sysMaps", SysMaps::instance());
    context->setContextProperty("sysUpdate", SysUpdate::instance());
    context->setContextProperty("sysSettings", o.sysSettings);
    context->setContextProperty("thbCardModel", ListModel::instance());
    context->setContextProperty("serverApi", o.serverApi);
    context->setContextProperty("bs", Bs::instance());
    context->setContextProperty("sensor", Sensor::instance());
    context->setContextProperty("user", Users::instance());
    context->setContextProperty("trip", Trip::instance());
    context->setContextProperty("client", Client::instance());
}

void useSoftwareSceneGraphWithoutOpenGL()
{
    // Virtual machines and remote desktops often lack OpenGL; Qt Quick would abort.
    if (QQuickWindow::sceneGraphBackend() != QString())
        return;
    QOpenGLContext probe;
    if (!probe.create())
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

int runCorvane(int &argc, char **argv, const StartupHooks &hooks)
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
    useSoftwareSceneGraphWithoutOpenGL();

    UsbManager usbManager;
    UserUdpPort udpPort;
    SysAdmin sysAdmin(&engine);
    ThbConfigAct thbConfigAct;

    publishObjects(engine.rootContext(), {&usbManager, &thbConfigAct, &settings, &udpPort, &dbUpdater,
                                          &sysAdmin, &serverApi});

    engine.load(QUrl(QStringLiteral("qrc:/mainLite.qml")));
    if (hooks.loaded)
        hooks.loaded(engine);

    const int result = app.exec();

    // No thread object may be destroyed while its job runs.
    database->wait();
    usbManager.requestInterruption();
    usbManager.wait();
    return result;
}
