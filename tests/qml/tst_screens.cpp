// Qt Quick tests of the USB edition's screens against the simulated device.
#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/softwarestyle.h"
#include "app/startup.h"
#include "app/sysadmin.h"
#include "app/userdatabase.h"
#include "app/userudpport.h"
#include "devices/thbconfigact.h"
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "server/serverapi.h"
#include "tests/qml/chartjobfixture.h"
#include "tests/qml/pixelprobe.h"
#include "tests/qml/roomsfixture.h"
#include "tests/qml/servercontrol.h"
#include "tests/qml/settingsfixture.h"
#include "tests/qml/simcontrol.h"
#include "tests/support/hidsim/hidsim.h"
#include "tests/support/storescreendata.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

namespace {

QtMessageHandler previousHandler = nullptr;

// Warnings from QML code (binding loops, type errors, missing handlers) fail the tests.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SimControl::recordIfQmlWarning(type, message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class ScreensSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerQmlTypes();
        HidSim::reset();
        installDatabaseJobs(UserDataBase::instance());
        UserDataBase::instance()->connectToDB();
        // The store pages' sensors, series and operator account.
        StoreScreenData::fill(UserDataBase::instance()->database());
    }

    // Each test file gets its own engine and its own set of the objects main owns.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The test logger has its own handler by now; ours goes in front of it.
        QtMessageHandler current = qInstallMessageHandler(messageHandler);
        if (current != messageHandler)
            previousHandler = current;
        SoftwareStyle::installIfNeeded(engine);
        auto *settings = new IniSettings(engine);
        auto *dbUpdater = new DbUpdater(engine);
        // The transport pages talk to the fake server, and a silent one costs half a second.
        auto *fakeServer = new ServerControl(engine);
        auto *serverApi = new ServerApi(fakeServer->host(), engine);
        serverApi->setReplyTimeout(500);
        // A stalled download is given up within the test that stalls it.
        serverApi->setFtpStallTimeout(2000);
        fakeServer->watch(serverApi);
        auto *usbManager = new UsbManager(engine);
        // A silent device costs the tests a fraction of a second, not the program's patience.
        usbManager->hidPort()->setTimeouts(10, 200);
        auto *udpPort = new UserUdpPort(engine);
        auto *sysAdmin = new SysAdmin(engine, engine);
        auto *thbConfigAct = new ThbConfigAct(engine);
        publishObjects(engine->rootContext(),
                       {usbManager, thbConfigAct, settings, udpPort, dbUpdater, sysAdmin, serverApi});
        engine->rootContext()->setContextProperty(QStringLiteral("sim"), new SimControl(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("roomsFixture"), new RoomsFixture(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("fakeServer"), fakeServer);
        // The maps ask a local host for their tiles, which stay empty.
        engine->rootContext()->setContextProperty(QStringLiteral("mapTileHost"), fakeServer->tileHost());
        engine->rootContext()->setContextProperty(QStringLiteral("settingsFixture"), new SettingsFixture(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("pixels"), new PixelProbe(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("chartJobs"), new ChartJobFixture(engine));
    }
};

// QUICK_TEST_MAIN_WITH_SETUP, but with a QApplication: the chart item draws through QCustomPlot's widgets.
int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    ScreensSetup setup;
    return quick_test_main_with_setup(argc, argv, "tst_screens", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_screens.moc"
