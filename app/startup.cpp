#include "app/startup.h"

#include "app/dbupdater.h"
#include "app/iconprovider.h"
#include "app/inisettings.h"
#include "app/softwarestyle.h"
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
#include "reports/readfailure.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"

#include <QApplication>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml>

#include <cstring>
#include <memory>

void registerQmlTypes()
{
    qmlRegisterType<DialItem>("CorvaneControls", 1, 0, "DialItem");
    qmlRegisterType<CustomPlotItem>("CorvaneControls", 1, 0, "CustomPlotItem");
    qmlRegisterType<ImageItem>("CorvaneControls", 1, 0, "ImageItem");
}

void installDatabaseJobs(UserDataBase *database)
{
    database->setJobWork(UserDataBase::ChartData, [](QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
        testCond_LoadChartData(db, args.sensorIds, args.minDate, args.maxDate, control);
    });
    database->setJobWork(UserDataBase::SensorList, [](QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
        QString why;
        if (!ListModel::instance()->updateModel(db, args.userId, &why))
            control.fail(sensorsNotRead(why));
    });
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

bool isSoftwareRasterizer(const QString &renderer)
{
    const QString r = renderer.toLower();
    return r.contains(QLatin1String("llvmpipe")) || r.contains(QLatin1String("softpipe"))
        || r.contains(QLatin1String("software rasterizer")) || r.contains(QLatin1String("swrast"));
}

void useSoftwareSceneGraphWithoutOpenGL()
{
    if (QQuickWindow::sceneGraphBackend() != QString())
        return;
    // Virtual machines and remote desktops often lack OpenGL; Qt Quick would abort.
    QOpenGLContext probe;
    if (!probe.create()) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        return;
    }
    // A virtual display (Xvfb) draws OpenGL on the processor: Qt Quick's own
    // software renderer costs a fraction of that for the same screens.
    QOffscreenSurface surface;
    surface.setFormat(probe.format());
    surface.create();
    if (!probe.makeCurrent(&surface))
        return;
    const auto *name = reinterpret_cast<const char *>(probe.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name ? name : "");
    probe.doneCurrent();
    if (isSoftwareRasterizer(renderer))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void afterFirstFrame(QQmlApplicationEngine &engine, const std::function<void()> &work)
{
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        work();
        return;
    }
    // Queued: the signal may come from the render thread, and a timer would
    // fire before the frame is drawn.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto done = std::make_shared<bool>(false);
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, done, work] {
        QObject::disconnect(*connection);
        if (*done)
            return;
        *done = true;
        work();
    }, Qt::QueuedConnection);
}

QString rootFromArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            return QStringLiteral("qrc:/main.qml");
    }
    return StartupHooks().root;
}

int runCorvane(int &argc, char **argv, const StartupHooks &hooks)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmora.local"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));

    QQmlApplicationEngine engine;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerQmlTypes();
    // The root file compiles on the loader thread while settings and database open.
    const QUrl root(hooks.root);
    QQmlComponent precompiled(&engine, root, QQmlComponent::Asynchronous);
    // The font set-up (fontconfig reading its configuration and the font list)
    // is needed for the first frame; begun here, it overlaps the loader
    // thread's loading of the QML modules.
    const QFontDatabase fonts;

    IniSettings settings;
    DbUpdater dbUpdater;

    UserDataBase *database = UserDataBase::instance();
    installDatabaseJobs(database);
    database->setAlias(settings.getAliasStr());

    ServerApi serverApi(settings.getTransportUrl());

    useSoftwareSceneGraphWithoutOpenGL();
    SoftwareStyle::installIfNeeded(&engine);

    UsbManager usbManager;
    UserUdpPort udpPort;
    SysAdmin sysAdmin(&engine);
    ThbConfigAct thbConfigAct;

    publishObjects(engine.rootContext(), {&usbManager, &thbConfigAct, &settings, &udpPort, &dbUpdater,
                                          &sysAdmin, &serverApi});

    if (hooks.published)
        hooks.published(engine);
    engine.load(root);
    if (hooks.loaded)
        hooks.loaded(engine);
    // The first screen needs no database: it opens once that screen is drawn
    // (a launcher that filled it before the root loaded has opened it already).
    afterFirstFrame(engine, [database, &sysAdmin, &engine] {
        if (!database->getConnectChecked())
            database->connectToDB();
        // Qt's own dialogs speak the interface's language; the root has set it
        // when it is not the interface's own Russian.
        const QString language = engine.uiLanguage();
        sysAdmin.loadQtTranslation(language.isEmpty() ? QStringLiteral("ru") : language);
    });

    const int result = app.exec();

    // No thread object may be destroyed while its job runs; a chart load is not waited for.
    database->stopJobs();
    SysReport::instance()->waitForReport();
    usbManager.requestInterruption();
    usbManager.wait();
    return result;
}
