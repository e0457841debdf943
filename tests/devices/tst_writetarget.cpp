// A write reaches only the device that the screen shows: another device
// plugged before the write, or in its place between two exchanges, is left
// exactly as it was and is named in otherDevice().
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;

Q_DECLARE_METATYPE(HidSim::Fault)
Q_DECLARE_METATYPE(HidSim::Device)

namespace {

HidSim::Device otherSensor()
{
    HidSim::Device d = HidSim::makeSensor("ZRX1B");
    d.uid = d.devUid = 0x00BBBB01;
    return d;
}

HidSim::Device sensorShown()
{
    return HidSim::makeSensor("ZRX1B");
}

// What a write could have changed, as comparable text.
QString footprint(const HidSim::Device &d)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(d.uid, 8, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(reinterpret_cast<const char *>(d.name.data()), 6))
        .arg(d.clock)
        .arg(d.frequency)
        .arg(d.ssid)
        .arg(d.devUid)
        .arg(d.flashSaves + 10 * d.resetFwCount + 100 * d.fwStarts + 1000 * d.resets)
        .arg(int(d.tempHigh.whole))
        .arg(QString::fromStdString(d.apn));
}

void saveSensor(UsbManager &m)
{
    m.expectDevice("ZRX1B", "00A1B2C3");
    m.setThbConfig("00A1B2C3", "Цех-1", "2", "6", "30", "70", "86", "106", "РБ", "2", "высокая", "5", "15",
                   "0000BEEF", false);
}

void saveBridge(UsbManager &m)
{
    m.expectDevice("BRIDGE", "0BD20001");
    m.setBridgeConfig("0BD20001", "Мост", "РБ", "2", "высокая", "0000BEEF", "apn", "u", "p", "srv", "*1#", "*2#",
                      "", "", "", "");
}

enum Op { SaveSensor, SyncClock, SaveBridge, ResetFirmware, UploadFirmware, ReadLog };

// Runs the operation to its end; true when it ended as a failure.
bool runOp(Op op, UsbManager &m, ManagerRecorder &rec)
{
    switch (op) {
    case SaveSensor:
        saveSensor(m);
        return rec.count("success") == 0;
    case SyncClock:
        m.expectDevice("ZRX1B", "00A1B2C3");
        m.sync("00A1B2C3");
        return rec.count("syncCmplt") == 0;
    case SaveBridge:
        saveBridge(m);
        return rec.count("success") == 0;
    case ResetFirmware:
        m.expectDevice("BRIDGE", "0BD20001");
        m.resetFw("0BD20001");
        return rec.count("error") == 1;
    case UploadFirmware:
        m.expectDevice("BRIDGE", "0BD20001");
        m.loadFw(QByteArray(200, 'F'));
        m.wait(10000);
        return rec.count("updateOk") == 0;
    case ReadLog:
        m.expectDevice("ZRX1B", "00A1B2C3");
        m.readLog("01.01.2026 00:00", "02.01.2026 00:00");
        m.wait(10000);
        return rec.count("success") == 0;
    }
    return false;
}

} // namespace

class TestWriteTarget : public QObject
{
    Q_OBJECT

private slots:
    void init() { HidSim::reset(); }
    void otherDeviceIsLeftAlone_data();
    void otherDeviceIsLeftAlone();
    void shownDeviceIsWritten_data();
    void shownDeviceIsWritten();
    void uidArgumentAloneIsChecked();
    void deviceWithoutUidIsNotWritten();
};

void TestWriteTarget::otherDeviceIsLeftAlone_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<HidSim::Device>("shown");    // plugged when the screen checked
    QTest::addColumn<HidSim::Device>("other");    // the device that must stay untouched
    QTest::addColumn<int>("swapAfter");           // -1: plugged before the call; else swapped after that reply
    QTest::addColumn<bool>("named");              // otherDevice() names it

    const HidSim::Device bridge = HidSim::makeBridge();
    const HidSim::Device zrx2 = HidSim::makeSensor("ZRX2");
    QTest::newRow("sensor save, bridge plugged") << int(SaveSensor) << sensorShown() << bridge << -1 << true;
    QTest::newRow("sensor save, another ZRX1B") << int(SaveSensor) << sensorShown() << otherSensor() << -1 << true;
    QTest::newRow("sensor save, swapped after the check")
        << int(SaveSensor) << sensorShown() << otherSensor() << int(GET_CFG) << true;
    QTest::newRow("sensor save, swapped after SET_CFG")
        << int(SaveSensor) << sensorShown() << bridge << int(SET_CFG) << true;
    QTest::newRow("clock, another ZRX1B") << int(SyncClock) << sensorShown() << otherSensor() << -1 << true;
    QTest::newRow("clock, swapped after the check")
        << int(SyncClock) << sensorShown() << otherSensor() << int(GET_CFG) << false;
    QTest::newRow("bridge save, sensor plugged") << int(SaveBridge) << bridge << zrx2 << -1 << true;
    QTest::newRow("bridge save, swapped after SET_RADIO")
        << int(SaveBridge) << bridge << zrx2 << int(SET_RADIO) << true;
    QTest::newRow("firmware reset, sensor plugged") << int(ResetFirmware) << bridge << zrx2 << -1 << true;
    QTest::newRow("firmware upload, sensor plugged") << int(UploadFirmware) << bridge << zrx2 << -1 << true;
    QTest::newRow("firmware upload, swapped after the check")
        << int(UploadFirmware) << bridge << zrx2 << int(GET_CFG) << false;
    QTest::newRow("log, another ZRX1B") << int(ReadLog) << sensorShown() << otherSensor() << -1 << true;
}

void TestWriteTarget::otherDeviceIsLeftAlone()
{
    QFETCH(int, op);
    QFETCH(HidSim::Device, shown);
    QFETCH(HidSim::Device, other);
    QFETCH(int, swapAfter);
    QFETCH(bool, named);
    if (swapAfter < 0) {
        HidSim::attach(other);
    } else {
        HidSim::attach(shown);
        HidSim::addFault(Fault::swapAfter(swapAfter, other));
    }
    const QString before = footprint(other);
    UsbManager m;
    m.hidPort()->setTimeouts(10, 200);
    ManagerRecorder rec(m);

    QVERIFY(runOp(Op(op), m, rec));
    QCOMPARE(footprint(HidSim::device()), before);
    if (named) {
        QCOMPARE(rec.args("otherDevice"),
                 QVariantList({QString::fromStdString(other.type),
                               QString::number(other.uid, 16).toUpper().rightJustified(8, '0')}));
    }
    QVERIFY(m.getCheckUsb());
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestWriteTarget::shownDeviceIsWritten_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<HidSim::Device>("shown");
    const HidSim::Device bridge = HidSim::makeBridge();
    QTest::newRow("sensor save") << int(SaveSensor) << sensorShown();
    QTest::newRow("clock") << int(SyncClock) << sensorShown();
    QTest::newRow("bridge save") << int(SaveBridge) << bridge;
    QTest::newRow("firmware upload") << int(UploadFirmware) << bridge;
    QTest::newRow("log") << int(ReadLog) << sensorShown();
}

void TestWriteTarget::shownDeviceIsWritten()
{
    QFETCH(int, op);
    QFETCH(HidSim::Device, shown);
    HidSim::attach(shown);
    UsbManager m;
    ManagerRecorder rec(m);
    QVERIFY(!runOp(Op(op), m, rec));
    QCOMPARE(rec.count("otherDevice"), 0);
}

void TestWriteTarget::uidArgumentAloneIsChecked()
{
    // A caller that names no device still writes only the UID it passes.
    HidSim::attach(otherSensor());
    UsbManager m;
    ManagerRecorder rec(m);
    m.setThbConfig("00A1B2C3", "Цех-1", "2", "6", "30", "70", "86", "106", "РБ", "2", "высокая", "5", "15",
                   "0000BEEF", false);
    QCOMPARE(rec.results(), QByteArrayList({"otherDevice", "error"}));
    QCOMPARE(HidSim::device().uid, 0x00BBBB01u);
    QCOMPARE(SimRequests::commands(), QStringList({"01.00", "02"}));
}

void TestWriteTarget::deviceWithoutUidIsNotWritten()
{
    // Its identity cannot be confirmed: it is asked again before each step and gets no write.
    HidSim::attach(sensorShown());
    HidSim::addFault(Fault::unanswered(GET_CFG).always());
    UsbManager m;
    ManagerRecorder rec(m);
    saveSensor(m);
    QCOMPARE(rec.results(), QByteArrayList{"error"});
    for (const QString &c : SimRequests::commands())
        QVERIFY2(c == "01.00" || c == "02", qPrintable(c));
    QCOMPARE(footprint(HidSim::device()), footprint(sensorShown()));
}

QTEST_GUILESS_MAIN(TestWriteTarget)
#include "tst_writetarget.moc"
