// A write reaches only the device that the screen shows: another device
// plugged before the write, or in its place between two exchanges, is left
// exactly as it was and is named in otherDevice().
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

#include <utility>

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


// Every device write against a device swapped in, or a silence, at each of its commands.
enum Write { SensorSave, SensorSaveToFlash, ClockSet, BridgeSave, FirmwareReset, FirmwareUpload };

const QByteArray firmwareImage = QByteArray("CORVANE-FW-").repeated(12).left(130); // three chunks

HidSim::Device sensorWithUid(const char *type, quint32 uid, quint32 words)
{
    HidSim::Device d = HidSim::makeSensor(type);
    d.uid = d.devUid = uid;
    d.devConfig = words;
    return d;
}

HidSim::Device bridgeWithUid(quint32 uid)
{
    HidSim::Device d = HidSim::makeBridge();
    d.uid = d.devUid = uid;
    return d;
}

// The device the write is meant for, and one of the same kind that may stand in its place.
std::pair<HidSim::Device, HidSim::Device> devicesFor(Write w)
{
    switch (w) {
    case SensorSave:
    case ClockSet:
        return {sensorWithUid("ZRX1B", 0x11111111, 0x01AAAAAA), sensorWithUid("ZRX1B", 0x22222222, 0x01BBBBBB)};
    case SensorSaveToFlash:
        return {sensorWithUid("ZRX2", 0x11111111, 0x01AAAAAA), sensorWithUid("ZRX2", 0x22222222, 0x01BBBBBB)};
    default:
        return {bridgeWithUid(0x0BD20001), bridgeWithUid(0x0BD20002)};
    }
}

QString uidOf(const HidSim::Device &d)
{
    return QString::number(d.uid, 16).toUpper().rightJustified(8, '0');
}

// Everything a write could change, as comparable text.
QString everything(const HidSim::Device &d)
{
    QStringList f;
    for (quint32 v : {d.uid, d.clock, d.frequency, d.ssid, d.devUid, d.devTime, d.devConfig})
        f << QString::number(v);
    for (const HidSim::Centi &c : {d.tempLow, d.tempHigh, d.humLow, d.humHigh, d.presLow, d.presHigh})
        f << QString("%1.%2").arg(c.whole).arg(c.hundredths);
    for (int v : {int(d.measInt), int(d.txMultiplier), int(d.radioA), int(d.radioB), int(d.radioC),
                  int(d.radioCode[0]), int(d.radioCode[1]), int(d.radioLetter), d.flashSaves, d.resetFwCount,
                  d.resets, d.fwStarts, int(d.fwImage.size())})
        f << QString::number(v);
    f << QString::fromLatin1(reinterpret_cast<const char *>(d.name.data()), 6);
    for (const std::string &t : {d.apn, d.user, d.pwd, d.server, d.ussdBal, d.ussdNum})
        f << QString::fromStdString(t);
    return f.join('|');
}

QString text(const std::string &field)
{
    return QString::fromLatin1(field.c_str());
}

// What the device holds when the write went through whole.
bool holdsTheWrite(Write w, const HidSim::Device &d, quint32 wordsBefore)
{
    const QString name = QString::fromLatin1(reinterpret_cast<const char *>(d.name.data()), 6);
    const bool radio = d.frequency == 868750000 && d.radioCode[0] == 'B' && d.radioCode[1] == '2' && d.radioLetter == 'H';
    switch (w) {
    case SensorSave:
    case SensorSaveToFlash:
        // The lower bytes of the configuration words are the sensor's own; the flash flag is cleared.
        return name == QLatin1String("Ceh-1\0", 6) && d.tempLow.whole == 2 && d.tempHigh.whole == 6
               && d.humLow.whole == 30 && d.humHigh.whole == 70 && d.measInt == 5 && d.txMultiplier == 3 && radio
               && d.ssid == 0x0000CAFE && d.devConfig == (wordsBefore & 0x00FFFFFF) && d.devUid == d.uid
               && (w == SensorSave || d.flashSaves > 0);
    case ClockSet:
        return qAbs(qint64(d.clock) - QDateTime::currentSecsSinceEpoch()) < 30;
    case BridgeSave:
        return name == QLatin1String("Truck7") && radio && d.ssid == 0x0000CAFE && text(d.apn) == "m2m"
               && text(d.user) == "u" && text(d.pwd) == "p" && text(d.server) == "srv" && text(d.ussdBal) == "*1#"
               && text(d.ussdNum) == "*2#" && d.flashSaves > 0;
    case FirmwareReset:
        return d.resetFwCount > 0;
    case FirmwareUpload:
        return d.fwStarts > 0 && d.resets > 0
               && QByteArray(reinterpret_cast<const char *>(d.fwImage.data()), firmwareImage.size()) == firmwareImage;
    }
    return false;
}

// Runs the write as its page does, to its end; true when it was reported done.
bool runWrite(Write w, UsbManager &m, ManagerRecorder &rec, const HidSim::Device &shown)
{
    const QString idn = QString::fromStdString(shown.type);
    const QString uid = uidOf(shown);
    m.expectDevice(idn, uid);
    switch (w) {
    case SensorSave:
    case SensorSaveToFlash:
        m.setThbConfig(uid, "Ceh-1", "2", "6", "30", "70", "86", "106", "РБ", "2", "высокая", "5", "15", "0000CAFE",
                       false);
        return rec.count("success") == 1 && rec.count("error") == 0;
    case ClockSet:
        m.sync(uid);
        return rec.count("syncCmplt") == 1 && rec.count("error") == 0;
    case BridgeSave:
        m.setBridgeConfig(uid, "Truck7", "РБ", "2", "высокая", "0000CAFE", "m2m", "u", "p", "srv", "*1#", "*2#", "",
                          "", "", "");
        return rec.count("success") == 1 && rec.count("error") == 0;
    case FirmwareReset:
        m.resetFw(uid);
        return rec.args("readyResetFw") == QVariantList{0} && rec.count("error") == 0;
    case FirmwareUpload:
        m.loadFw(firmwareImage);
        m.wait(10000);
        return rec.count("updateOk") == 1 && rec.count("error") == 0 && rec.count("updateError") == 0;
    }
    return false;
}

// The manager as the page leaves it: for a sensor, the last read was of another sensor, whose
// configuration words it still holds.
void prepare(Write w, UsbManager &m, const HidSim::Device &shown, const HidSim::Device &other)
{
    m.hidPort()->setTimeouts(5, 150);
    if (w == SensorSave || w == SensorSaveToFlash) {
        HidSim::attach(other);
        m.getThbConfig();
    }
    HidSim::attach(shown);
    HidSim::clearRequests();
}

const char *writeName(Write w)
{
    static const char *names[] = {"sensor save", "sensor save to flash", "clock", "bridge save", "firmware reset",
                                  "firmware upload"};
    return names[w];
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
    void everyWriteAgainstASwapOrASilence_data();
    void everyWriteAgainstASwapOrASilence();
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

void TestWriteTarget::everyWriteAgainstASwapOrASilence_data()
{
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("at");      // index of the command, from the write's first
    QTest::addColumn<bool>("swap");   // another device after its reply; else the device leaves it unanswered
    for (Write w : {SensorSave, SensorSaveToFlash, ClockSet, BridgeSave, FirmwareReset, FirmwareUpload}) {
        // The commands of the write where nothing goes wrong.
        HidSim::reset();
        const auto [shown, other] = devicesFor(w);
        QStringList commands;
        {
            UsbManager m;
            ManagerRecorder rec(m);
            prepare(w, m, shown, other);
            QVERIFY2(runWrite(w, m, rec, shown), writeName(w));
            commands = SimRequests::commands();
        }
        HidSim::reset();
        for (int at = 0; at < commands.size(); ++at) {
            for (bool swap : {true, false}) {
                QTest::addRow("%s: %s %s (#%d)", writeName(w), swap ? "another one after" : "no answer to",
                              qPrintable(commands[at]), at)
                    << int(w) << at << swap;
            }
        }
    }
}

// Nothing reaches the device that came in the shown one's place, and nothing is called done that
// the shown device does not hold whole; a write stopped part way by a swap says so.
void TestWriteTarget::everyWriteAgainstASwapOrASilence()
{
    QFETCH(int, write);
    QFETCH(int, at);
    QFETCH(bool, swap);
    const Write w = Write(write);
    const auto [shown, other] = devicesFor(w);
    UsbManager m;
    ManagerRecorder rec(m);
    prepare(w, m, shown, other);
    HidSim::addFault(swap ? Fault::swapAfter(HidSim::anyRequest, other).after(at)
                          : Fault::noReplyTo(HidSim::anyRequest).after(at));
    const QString otherBefore = everything(other);

    const bool done = runWrite(w, m, rec, shown);

    const std::vector<HidSim::Device> out = HidSim::swappedOut();
    const HidSim::Device shownAfter = out.empty() ? HidSim::device() : out.front();
    if (swap) {
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(everything(HidSim::device()), otherBefore);
    }
    if (done)
        QVERIFY2(holdsTheWrite(w, shownAfter, shown.devConfig), qPrintable(everything(shownAfter)));
    // A write command the device left unanswered is not confirmed, whatever it did with it; only a
    // read may be asked again.
    const QByteArray silent = SimRequests::all().value(at);
    const bool readSilent = silent.startsWith(char(0x01)) || silent.startsWith(char(GET_CFG))
                            || silent.startsWith(char(GET_DEV_CFG));
    if (!swap && !readSilent)
        QVERIFY2(!done, silent.toHex().left(4).constData());
    // Changed and not done: the page must not be told that the shown device holds nothing new.
    if (!done && swap && (w == SensorSave || w == SensorSaveToFlash || w == BridgeSave)
        && everything(shownAfter) != everything(shown))
        QCOMPARE(rec.count("writeCut"), 1);
    QVERIFY(m.getCheckUsb());
    QCOMPARE(HidSim::openHandles(), 0);
}

QTEST_GUILESS_MAIN(TestWriteTarget)
#include "tst_writetarget.moc"
