// The manager's single-command slots and its busy flag, against the simulated device.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "models/timeutil.h"
#include "tests/devices/usbtestutil.h"
#include "tests/support/consolelines.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using HidSim::Fault;
using HidSim::anyRequest;
using namespace UsbProtocol;

// Lets HidSim::Fault be a column type in syncClock_data.
Q_DECLARE_METATYPE(HidSim::Fault)

namespace {
// initTestCase installs this as the TimeUtil clock, so syncClock can expect exactly le32(now) in
// the SET_UTC request.
constexpr quint32 now = 1767312000; // 2026-01-02 00:00 UTC
}

class TestUsbManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void initFailureIsReported();
    void busyFlagProperty();
    void identification_data();
    void identification();
    void identificationWithoutDevice();
    void versionLeavesTheBusyFlag();
    void resetFirmware_data();
    void resetFirmware();
    void resetDevice();
    void syncClock_data();
    void syncClock();
    void silentDeviceDoesNotHang();
    void consoleKeepsToOurCategories();
};

// Runs once before all tests, so every manager here reads the fixed time.
void TestUsbManager::initTestCase()
{
    TimeUtil::setClock([] { return qint64(now); });
}

void TestUsbManager::cleanupTestCase()
{
    // Runs once after the last test and passes setClock an empty value in place of the fixed
    // clock.
    TimeUtil::setClock({});
}

void TestUsbManager::init()
{
    HidSim::reset();
}

// Even when the hid_init call fails, the manager logs it once and reports itself not busy
// (getCheckUsb true). A device attached later is still identified.
void TestUsbManager::initFailureIsReported()
{
    HidSim::setInitFails(true);
    QTest::ignoreMessage(QtDebugMsg, "hid_init() ERROR");
    UsbManager m;
    QVERIFY(m.getCheckUsb());
    QCOMPARE(HidSim::initCount(), 1);
    // The link still tries the device later.
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    QCOMPARE(m.getIDN(), QStringLiteral("ZRX2"));
}

// fCheckUsb starts true. Writing true again still emits fCheckUsbChanged, so two writes give two
// signals, true and then false.
void TestUsbManager::busyFlagProperty()
{
    UsbManager m;
    QSignalSpy spy(&m, &UsbManager::fCheckUsbChanged);
    QVERIFY(m.property("fCheckUsb").toBool());
    QVERIFY(m.setProperty("fCheckUsb", true)); // the same value is still announced
    QVERIFY(m.setProperty("fCheckUsb", false));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!m.property("fCheckUsb").toBool());
}

void TestUsbManager::identification_data()
{
    QTest::addColumn<QString>("type");
    for (const char *t : {"ZRX1", "ZRX1B", "ZRX1C", "ZRX2", "ZRX2B", "ZRX2C", "BRIDGE"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

// One getIDN sends exactly one request: 0x01, 0x00 and 60 zero bytes. The busy flag goes false for
// the exchange and then true again.
void TestUsbManager::identification()
{
    QFETCH(QString, type);
    HidSim::attach(type == QLatin1String("BRIDGE") ? HidSim::makeBridge() : HidSim::makeSensor(type.toStdString()));
    UsbManager m;
    ManagerRecorder rec(m);
    QCOMPARE(m.getIDN(), type);
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::all(), QVector<QByteArray>{bytes({0x01, 0x00}) + QByteArray(60, '\0')});
}

void TestUsbManager::identificationWithoutDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    QTest::ignoreMessage(QtDebugMsg, "open Device ERROR");
    QCOMPARE(m.getIDN(), QString());
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QVERIFY(m.getCheckUsb());
}

// getVersion emits readyVersion alone, with no fCheckUsbChanged around it, and sends only command
// 01.02.
void TestUsbManager::versionLeavesTheBusyFlag()
{
    HidSim::attach(HidSim::makeBridge());
    UsbManager m;
    ManagerRecorder rec(m);
    m.getVersion();
    QCOMPARE(rec.names(), QByteArrayList{"readyVersion"});
    QCOMPARE(rec.args("readyVersion").value(0).toString(), QStringLiteral("BR fw 1.7"));
    QCOMPARE(SimRequests::commands(), QStringList{"01.02"});
}

// Columns are: whether a bridge is attached, the status that bridge answers, the value expected in
// readyResetFw, and the expected order of signals.
void TestUsbManager::resetFirmware_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QByteArrayList>("names");
    const QByteArray busy("fCheckUsbChanged");
    QTest::newRow("accepted") << true << 0 << 0 << QByteArrayList({busy, "readyResetFw", busy});
    QTest::newRow("status handed on") << true << 7 << 7 << QByteArrayList({busy, "readyResetFw", busy});
    QTest::newRow("no device") << false << 7 << 0 << QByteArrayList({busy, "readyResetFw", "error", busy});
}

// With a device, the command order is 01.00, 02, 1C. The 1C request carries the UID string
// 0bd20001 as little-endian 0x0BD20001 followed by 57 zeros. Without a device, readyResetFw
// reports 0 and error follows with code 2.
void TestUsbManager::resetFirmware()
{
    QFETCH(bool, present);
    QFETCH(int, status);
    QFETCH(int, reported);
    QFETCH(QByteArrayList, names);
    if (present) {
        HidSim::Device d = HidSim::makeBridge();
        d.resetFwStatus = quint8(status);
        HidSim::attach(d);
    } else {
        QTest::ignoreMessage(QtDebugMsg, "open Device ERROR");
    }
    UsbManager m;
    ManagerRecorder rec(m);
    m.resetFw(QStringLiteral("0bd20001"));
    QCOMPARE(rec.names(), names);
    QCOMPARE(rec.args("readyResetFw").value(0).toInt(), reported);
    if (names.contains("error"))
        QCOMPARE(rec.args("error").value(0).toInt(), 2);
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    if (present) {
        QCOMPARE(SimRequests::commands(), QStringList({"01.00", "02", "1C"}));
        QCOMPARE(SimRequests::find(0x1C), bytes({0x1C}) + le32(0x0BD20001) + QByteArray(57, '\0'));
    }
}

// Each resetDev call toggles the busy flag false and then true, even when it fails. That gives
// four changes in total, one device reset and a single 0x1E request.
void TestUsbManager::resetDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    QTest::ignoreMessage(QtDebugMsg, "open Device ERROR");
    QVERIFY(!m.resetDev());
    HidSim::attach(HidSim::makeBridge());
    QVERIFY(m.resetDev());
    QCOMPARE(HidSim::device().resets, 1);
    QCOMPARE(SimRequests::all(), QVector<QByteArray>{bytes({0x1E}) + QByteArray(61, '\0')});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true, false, true}));
}

// Each row names the one result signal expected. Every fault targets only SET_UTC, so the requests
// before it still go through.
void TestUsbManager::syncClock_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("set") << Fault::none() << QByteArray("syncCmplt");
    QTest::newRow("status byte set") << Fault::writeStatus(SET_UTC, 1) << QByteArray("error");
    QTest::newRow("refused") << Fault::refused(SET_UTC) << QByteArray("error");
    QTest::newRow("read fails") << Fault::readFailsFor(SET_UTC) << QByteArray("error");
    QTest::newRow("unplugged") << Fault::unplugAt(SET_UTC) << QByteArray("error");
}

// The 0x22 request is 1 + 4 + 4 + 53 = 62 bytes: the command, the UID 0x00A1B2C3, the fixed time
// now, then zeros. The same three commands go out in every row.
void TestUsbManager::syncClock()
{
    QFETCH(Fault, fault);
    QFETCH(QByteArray, result);
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(fault);
    UsbManager m;
    ManagerRecorder rec(m);
    m.sync(QStringLiteral("00A1B2C3"));
    QCOMPARE(rec.results(), QByteArrayList{result});
    if (result == "error")
        QCOMPARE(rec.args("error").value(0).toInt(), 2);
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), QStringList({"01.00", "02", "22"}));
    QCOMPARE(SimRequests::find(0x22), bytes({0x22}) + le32(0x00A1B2C3) + le32(now) + QByteArray(53, '\0'));
}

// With every request unanswered, getIDN gives an empty string within the deadline plus one second.
// After setTimeouts(10, 100), getThbConfig reports UID 00000000, clears the busy flag, and leaves
// no handle open.
void TestUsbManager::silentDeviceDoesNotHang()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::noReplyTo(anyRequest).always());
    UsbManager m;
    ManagerRecorder rec(m);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m.getIDN(), QString());
    QVERIFY(clock.elapsed() < UsbHidPort::defaultDeadlineMs + 1000);

    m.hidPort()->setTimeouts(10, 100);
    rec.clear();
    m.getThbConfig();
    QCOMPARE(rec.args("readyUID").value(0).toString(), QStringLiteral("00000000"));
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QVERIFY(m.getCheckUsb());
    QCOMPARE(HidSim::openHandles(), 0);
}

// Slow replies, failed writes and a bridge's settings print nothing outside the
// program's own categories.
void TestUsbManager::consoleKeepsToOurCategories()
{
    // Covers a bridge read and write, a sensor read and a sensor write whose SET_CFG status byte
    // is set, and a sync after the device is gone. More than 20 requests must be recorded, so the
    // run really exchanged data while nothing was printed outside the categories.
    UncategorisedLines console;
    HidSim::attach(HidSim::makeBridge());
    HidSim::addFault(Fault::emptyReadsBefore(anyRequest, 3).always());
    UsbManager m;
    m.hidPort()->setTimeouts(5, 1500);
    m.getBridgeConfig();
    m.setBridgeConfig("0BD20001", "Bridge", "РФ", "3", "низкая", "0000BEEF", "apn", "u", "p", "host", "*1#", "*2#",
                      "", "", "", "");
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::writeStatus(SET_CFG, 1));
    m.getThbConfig();
    m.setThbConfig("00A1B2C3", "S", "2", "8", "30", "70", "90", "110", "РБ", "2", "высокая", "5", "15", "0000BEEF",
                   false);
    // With no device attached, this sync fails at open, which adds one more failure path to the
    // console check.
    HidSim::detach();
    m.sync("00A1B2C3");
    QCOMPARE(console.seen(), QStringList());
    QVERIFY(HidSim::requests().size() > 20);
}

QTEST_GUILESS_MAIN(TestUsbManager)
#include "tst_usbmanager.moc"
