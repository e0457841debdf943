/*
 * Checks program start-up. The singletons must exist once with no parent, a renderer string must
 * be classed as software or not, command-line arguments must choose the QML root, and each root
 * must load with all context properties published. rootLoads builds the program's objects through
 * ProgramObjects, prepares the database file and an outside lock before connecting, then loads the
 * root under a warning catcher. Startup messages must match a missing, non-SQLite or locked
 * database, and no QML warning may appear.
 */
#include "app/dbupdater.h"
#include "app/inisettings.h"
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
#include "tests/support/programobjects.h"
#include "tests/support/testenv.h"

#include <QLockFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The context property names the QML roots use; each must hold a non-null object before a root
// loads.
const char *const propertyNames[] = {"usbManager", "thbConfAct", "iniASettings", "udpPort", "database",
                                     "dbUpdater", "report", "syslog", "sysUser", "sysMaps",
                                     "sysUpdate", "sysSettings", "thbCardModel", "serverApi", "bs",
                                     "sensor", "user", "trip", "client"};

// Every call must return the same pointer, and with no parent no QObject tree will delete it.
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
        // The style is chosen before any engine exists, since Qt Quick Controls read it when QML
        // first loads.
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
        // With nobody logged in, the user object carries id 4 and role 4, the value granting all
        // three rights.
        QCOMPARE(SysUser::instance()->id(), 4);
        QCOMPARE(SysUser::instance()->role(), 4);
    }

    void softwareRasterizersAreKnown_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        // Mesa's software renderers are recognised by name, while hardware and virtual-machine
        // names that also contain LLVM are not, so a match on LLVM alone would not pass.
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

    void argumentsChooseTheEdition_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("root");
        // Only the exact --full argument selects the full root, also after Qt's own options; a
        // longer option sharing its start does not.
        QTest::newRow("none") << QStringList{} << "qrc:/mainLite.qml";
        QTest::newRow("full edition") << QStringList{"--full"} << "qrc:/main.qml";
        QTest::newRow("full edition after Qt's own") << QStringList{"-style", "Fusion", "--full"} << "qrc:/main.qml";
        QTest::newRow("another option") << QStringList{"--fullscreen"} << "qrc:/mainLite.qml";
    }

    void argumentsChooseTheEdition()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, root);
        // argv[0] is the program name; bytes must outlive argv, which holds pointers into its
        // arrays.
        QList<QByteArray> bytes{"corvane"};
        for (const QString &a : arguments)
            bytes << a.toUtf8();
        QVector<char *> argv;
        for (QByteArray &b : bytes)
            argv << b.data();
        QCOMPARE(rootFromArguments(argv.size(), argv.data()), root);
    }

    void rootLoads_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("databaseFile");
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<bool>("held"); // another program has the database open
        // A text file in place of the database, which SQLite refuses to open.
        const QByteArray notSqlite("DBAlias=VelmoraDB\n");
        const QString why = "не является базой данных SQLite";
        const QString open = "уже открыта другой копией программы";
        QTest::newRow("USB edition") << "qrc:/mainLite.qml" << "Corvane Lite" << QByteArray() << QStringList()
                                     << false;
        QTest::newRow("full edition") << "qrc:/main.qml" << "Corvane Viewer" << QByteArray()
                                      << QStringList{"База данных обновлена."} << false;
        QTest::newRow("USB edition, database not SQLite")
            << "qrc:/mainLite.qml" << "Corvane Lite" << notSqlite << QStringList{why} << false;
        QTest::newRow("full edition, database not SQLite")
            << "qrc:/main.qml" << "Corvane Viewer" << notSqlite
            << QStringList{"Ошибка подключения к базе данных. Проверьте DSN.", why} << false;
        QTest::newRow("USB edition, database open elsewhere")
            << "qrc:/mainLite.qml" << "Corvane Lite" << QByteArray() << QStringList{open} << true;
        // What holds the file and how to go on, with no word of a connection setting to check.
        QTest::newRow("full edition, database open elsewhere")
            << "qrc:/main.qml" << "Corvane Viewer" << QByteArray() << QStringList{open} << true;
    }

    void rootLoads()
    {
        QFETCH(QString, root);
        QFETCH(QString, title);
        QFETCH(QByteArray, databaseFile);
        QFETCH(QStringList, message);
        QFETCH(bool, held);

        ProgramObjects program;
        QQmlApplicationEngine &engine = program.engine;
        // The tests draw with the software renderer: the style's shadows are replaced.
        QVERIFY(engine.urlInterceptor());
        // Closed and removed first, so connectToDB sees only the row's file, or none.
        UserDataBase::instance()->closeDataBase();
        QFile::remove(TestEnv::databasePath());
        if (!databaseFile.isEmpty()) {
            QFile file(TestEnv::databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(databaseFile) == databaseFile.size());
        }
        // Holding this lock plays another program that has the file open; it is released when the
        // object leaves scope at the end of the row.
        QLockFile otherProgram(TestEnv::databasePath() + ".lock");
        if (held)
            QVERIFY(otherProgram.tryLock(0));
        UserDataBase::instance()->connectToDB();
        // The connection succeeds only when no file was written beforehand and nobody holds the
        // lock.
        QCOMPARE(UserDataBase::instance()->getConnectFlag(), databaseFile.isEmpty() && !held);
        for (const char *name : propertyNames)
            QVERIFY2(engine.rootContext()->contextProperty(name).value<QObject *>() != nullptr, name);

        TestEnv::WarningCatcher catcher;
        engine.load(QUrl(root));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), title);
        // Waits for the window to be shown and drawn before checking names and messages.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->isVisible());
        QCoreApplication::processEvents();

        // Every published name resolves in an expression evaluated inside the root.
        QQmlExpression names(engine.rootContext(), window,
                             "[usbManager, thbConfAct, iniASettings, udpPort, database, dbUpdater, report,"
                             " syslog, sysUser, sysMaps, sysUpdate, sysSettings, thbCardModel, serverApi,"
                             " bs, sensor, user, trip, client].every(function(o) { return o !== null && o !== undefined })");
        QCOMPARE(names.evaluate().toBool(), true);

        // A database that cannot be used is said so at once, in words; the full
        // edition also reports its update.
        QObject *loader = window->findChild<QObject *>("message");
        QVERIFY(loader);
        // The Loader named message is active exactly when a message is expected; its item is the
        // popup whose text must contain each expected part.
        QCOMPARE(loader->property("active").toBool(), !message.isEmpty());
        if (!message.isEmpty()) {
            auto *popup = loader->property("item").value<QObject *>();
            QTRY_VERIFY(popup->property("visible").toBool());
            for (const QString &part : message)
                QVERIFY2(popup->property("text").toString().contains(part), qPrintable(popup->property("text").toString()));
        }
        // Any warning while loading or drawing the root fails the row, and all caught warnings are
        // printed.
        QVERIFY2(catcher.warnings().isEmpty(), qPrintable(catcher.warnings().join('\n')));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
