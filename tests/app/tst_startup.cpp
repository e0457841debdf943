#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/softwarestyle.h"
#include "app/startup.h"
#include "app/sysadmin.h"
#include "app/syslog.h"
#include "app/sysupdate.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "app/userudpport.h"
#include "devices/listmodel.h"
#include "devices/sysmaps.h"
#include "devices/thbconfigact.h"
#include "devices/usbmanager.h"
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "models/users.h"
#include "reports/sysreport.h"
#include "server/serverapi.h"
#include "tests/support/testenv.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtTest>

namespace {

const char *const propertyNames[] = {"usbManager", "thbConfAct", "iniASettings", "udpPort", "database",
                                     "dbUpdater", "report", "syslog", "sysUser", "sysMaps",
                                     "sysUpdate", "sysSettings", "thbCardModel", "serverApi", "bs",
                                     "sensor", "user", "trip", "client"};

template <typename T>
void checkSingleton()
{
    QVERIFY(T::instance() != nullptr);
    QCOMPARE(T::instance(), T::instance());
    QCOMPARE(T::instance()->parent(), nullptr);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle("Material");
        registerQmlTypes();
    }

    void singletonsAreParentlessAndUnique()
    {
        checkSingleton<UserDataBase>();
        checkSingleton<SysReport>();
        checkSingleton<SysLog>();
        checkSingleton<SysUser>();
        checkSingleton<SysMaps>();
        checkSingleton<SysUpdate>();
        checkSingleton<ListModel>();
        checkSingleton<Bs>();
        checkSingleton<Sensor>();
        checkSingleton<Users>();
        checkSingleton<Trip>();
        checkSingleton<Client>();
    }

    void defaultUserHasFullRights()
    {
        QCOMPARE(SysUser::instance()->id(), 4);
        QCOMPARE(SysUser::instance()->role(), 4);
    }

    void softwareRasterizersAreKnown_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("Mesa's llvmpipe (Xvfb)") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("Mesa's softpipe") << "softpipe" << true;
        QTest::newRow("classic Mesa") << "Software Rasterizer" << true;
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("AMD") << "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)" << false;
        QTest::newRow("virtual machine's 3D") << "SVGA3D; build: RELEASE;  LLVM;" << false;
        QTest::newRow("nothing read") << "" << false;
    }

    void softwareRasterizersAreKnown()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRasterizer(renderer), software);
    }

    void rootLoads_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("title");
        QTest::newRow("USB edition") << "qrc:/mainLite.qml" << "Corvane Lite";
        QTest::newRow("full edition") << "qrc:/main.qml" << "Corvane Viewer";
    }

    void rootLoads()
    {
        QFETCH(QString, root);
        QFETCH(QString, title);

        IniSettings settings;
        DbUpdater dbUpdater;
        UserDataBase::instance()->connectToDB();
        QQmlApplicationEngine engine;
        // The tests draw with the software renderer: the style's shadows are replaced.
        SoftwareStyle::installIfNeeded(&engine);
        QVERIFY(engine.urlInterceptor());
        ServerApi serverApi(settings.getTransportUrl());
        UsbManager usbManager;
        UserUdpPort udpPort;
        SysAdmin sysAdmin(&engine);
        ThbConfigAct thbConfigAct;
        publishObjects(engine.rootContext(), {&usbManager, &thbConfigAct, &settings, &udpPort, &dbUpdater,
                                              &sysAdmin, &serverApi});
        for (const char *name : propertyNames)
            QVERIFY2(engine.rootContext()->contextProperty(name).value<QObject *>() != nullptr, name);

        TestEnv::WarningCatcher catcher;
        engine.load(QUrl(root));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), title);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->isVisible());
        QCoreApplication::processEvents();

        // Every published name resolves in an expression evaluated inside the root.
        QQmlExpression names(engine.rootContext(), window,
                             "[usbManager, thbConfAct, iniASettings, udpPort, database, dbUpdater, report,"
                             " syslog, sysUser, sysMaps, sysUpdate, sysSettings, thbCardModel, serverApi,"
                             " bs, sensor, user, trip, client].every(function(o) { return o !== null && o !== undefined })");
        QCOMPARE(names.evaluate().toBool(), true);
        QVERIFY2(catcher.warnings().isEmpty(), qPrintable(catcher.warnings().join('\n')));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
