// Reading and writing a sensor's configuration through the manager, against
// the simulated sensor of each model.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "models/timeutil.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;

// Lets Fault be a column type in readFailures_data and writeStepFailures_data.
Q_DECLARE_METATYPE(HidSim::Fault)

namespace {

constexpr quint32 base = 1767312000; // 2026-01-02 00:00 UTC
// Number of clock readings so far in the current test; init sets it back to 0, so the first
// reading is base, the second base + 1, and so on.
qint64 clockCalls = 0;

// What the settings screen passes to setThbConfig.
struct Fields {
    // The screen's defaults; humHigh uses a decimal comma, and writtenNameReadsBack reads it back
    // as 70.5, so both separators are accepted.
    QString uid = "00A1B2C3", name = "Склад";
    QString tempLow = "-5.25", tempHigh = "23.45", humLow = "30", humHigh = "70,5";
    QString presLow = "90", presHigh = "100.01";
    QString reg = "РБ", chan = "2", power = "высокая";
    // periodSend is sent as a multiplier of measInt: 17 / 5 truncates to 3, which reads back as 5
    // × 3 = 15.
    QString measInt = "5", periodSend = "17", ssid = "12345678";
    // flag ends up in the top byte of the configuration word: false gives 0x00030201, true gives
    // 0x01030201.
    bool flag = false;
};

// Passes the fields in setThbConfig's argument order; every write test goes through here.
void write(UsbManager &m, const Fields &f)
{
    m.setThbConfig(f.uid, f.name, f.tempLow, f.tempHigh, f.humLow, f.humHigh, f.presLow, f.presHigh, f.reg, f.chan,
                   f.power, f.measInt, f.periodSend, f.ssid, f.flag);
}

HidSim::Device sensor(const QString &type)
{
    return HidSim::makeSensor(type.toStdString());
}

QStringList writeCommands(const QString &type)
{
    // The requests of a whole write in order; only the ZRX2 models also send 10, the save to
    // flash, which writePerModel checks through flashSaves.
    QStringList c{"01.00", "02", "04", "0B", "0C", "0E", "06"};
    if (type.startsWith(QLatin1String("ZRX2")))
        c << "10";
    return c;
}

QString radioText(const QVariantList &readyRadio)
{
    // Joins the first three readyRadio arguments, e.g. "B", "1", "M" into "B1M"; value(3) and
    // value(4) are the interval and period, value(5) the network id.
    return readyRadio.value(0).toString() + readyRadio.value(1).toString() + readyRadio.value(2).toString();
}

// Every sensor model the per-model tests run over.
const QStringList models{"ZRX1", "ZRX1B", "ZRX1C", "ZRX2", "ZRX2B", "ZRX2C"};

} // namespace

class TestSensorConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void read_data();
    void read();
    void readRadioByModelLine_data();
    void readRadioByModelLine();
    void readFailures_data();
    void readFailures();
    void readWithoutDevice();

    void writePerModel_data();
    void writePerModel();
    void writeBytes();
    void writtenNameReadsBack();
    void writeKeepsHeldConfigWords();
    void wordsOfAnotherSensorAreNotWritten_data();
    void wordsOfAnotherSensorAreNotWritten();
    void writeStepFailures_data();
    void writeStepFailures();
    void writeRefusals_data();
    void writeRefusals();
    void writeWithoutDevice();
};

void TestSensorConfig::initTestCase()
{
    // Each reading of the clock is one second later, so every request shows
    // which reading it carries.
    TimeUtil::setClock([] { return qint64(base) + clockCalls++; });
}

void TestSensorConfig::cleanupTestCase()
{
    // An empty function gives TimeUtil back its own clock after the last test.
    TimeUtil::setClock({});
}

void TestSensorConfig::init()
{
    // A fresh simulator and counter per test keep request timestamps starting at base, which
    // writeBytes depends on.
    HidSim::reset();
    clockCalls = 0;
}

void TestSensorConfig::read_data()
{
    QTest::addColumn<QString>("type");
    for (const QString &t : models)
        QTest::newRow(qPrintable(t)) << t;
}

void TestSensorConfig::read()
{
    QFETCH(QString, type);
    HidSim::attach(sensor(type));
    UsbManager m;
    ManagerRecorder rec(m);
    m.getThbConfig();

    // The ready signals come between two fCheckUsbChanged emissions, and busyChanges shows false
    // then true.
    QCOMPARE(rec.names(), QByteArrayList({"fCheckUsbChanged", "readyFlashFlag", "readyUID", "readyUTC", "readyBattery",
                                          "readyThbParam", "readyDevName", "readyRadio", "fCheckUsbChanged"}));
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(rec.args("readyFlashFlag"), QVariantList{true});
    QCOMPARE(rec.args("readyUID"), QVariantList{"00A1B2C3"});
    QCOMPARE(rec.args("readyUTC"), QVariantList{"00.00.00  01.01.26"});
    QCOMPARE(rec.args("readyBattery"), QVariantList{3.0});
    QCOMPARE(rec.args("readyThbParam"), QVariantList({21.5, 45.25, 99.1, 2.0, 8.0, 30.0, 70.0, 86.0, 106.0}));
    QCOMPARE(rec.args("readyDevName"), QVariantList{"Sens01"});
    // The radio values are "B", "1", "M", then interval 5, period 15 and the network id as eight
    // hex digits.
    QCOMPARE(rec.args("readyRadio"), QVariantList({"B", "1", "M", 5, 15, "0000BEEF"}));

    // Read requests carry their code and nothing else.
    QCOMPARE(SimRequests::commands(), QStringList({"01.00", "02", "05", "0D", "0B"}));
    // Every request is 62 bytes and, for a read, all bytes from index 2 on are zero.
    for (const QByteArray &r : SimRequests::all())
        QCOMPARE(r.mid(2), QByteArray(60, '\0'));
    // No handle stays open once the read has ended.
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestSensorConfig::readRadioByModelLine_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("radio");
    // The device's code bytes say R2 L, its frequency and parameters say B3 H.
    QTest::newRow("ZRX1 trusts the code bytes") << "ZRX1" << "R2L";
    QTest::newRow("ZRX1C trusts the code bytes") << "ZRX1C" << "R2L";
    QTest::newRow("ZRX2 decodes the frequency") << "ZRX2" << "B3H";
    QTest::newRow("ZRX2C decodes the frequency") << "ZRX2C" << "B3H";
}

void TestSensorConfig::readRadioByModelLine()
{
    QFETCH(QString, type);
    QFETCH(QString, radio);
    HidSim::Device d = sensor(type);
    // The two sources are set to disagree: radioCode and radioLetter say R2 L while frequency,
    // radioA and radioB say B3 H, so each row shows which source its model line reads.
    d.frequency = 869100000;
    d.radioA = 1;
    d.radioB = 12;
    d.radioCode = {'R', '2'};
    d.radioLetter = 'L';
    HidSim::attach(d);
    UsbManager m;
    ManagerRecorder rec(m);
    m.getThbConfig();
    QCOMPARE(radioText(rec.args("readyRadio")), radio);
}

void TestSensorConfig::readFailures_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("measInt");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<int>("whole"); // 1: answered whole, so it may fill a page; -1 not judged here
    // A radio part not read is reported as NUL characters, three of them in radioText.
    const QString none(3, QChar(0));
    HidSim::Device another = sensor("ZRX2");
    // A second ZRX2 with another uid and configuration word, swapped in by the last row.
    another.uid = another.devUid = 0x22222222;
    another.devConfig = 0x01BBBBBB;
    // Without a config answer the uid stays 00000000 and the interval 0, so both come from that
    // reply; the later parts still read.
    QTest::newRow("config not answered") << Fault::unanswered(GET_CFG) << "00000000" << 0
                                         << "B1M" << "0000BEEF" << true << 0;
    QTest::newRow("config read fails") << Fault::readFailsFor(GET_CFG) << "00000000" << 0 << "B1M"
                                       << "0000BEEF" << true << 0;
    // A reply cut to 5 bytes still yields the uid but not the interval; whether it counts as whole
    // is not judged (-1).
    QTest::newRow("config cut short") << Fault::shortReplyTo(GET_CFG, 5) << "00A1B2C3" << 0 << "B1M"
                                      << "0000BEEF" << true << -1;
    // measInt keeps 5 though the radio read fails, since it comes from the config reply; only the
    // radio letters are lost.
    QTest::newRow("radio read fails") << Fault::readFailsFor(GET_RADIO) << "00A1B2C3" << 5 << none
                                      << "0000BEEF" << true << 0;
    QTest::newRow("network id not answered") << Fault::unanswered(GET_SSID) << "00A1B2C3" << 5
                                             << "B1M" << "00000000" << true << 0;
    // A refused GET_SSID from a sensor still leaves the network id and counts as a whole read.
    QTest::newRow("0xFF counts as an answer from a sensor")
        << Fault::refused(GET_SSID) << "00A1B2C3" << 5 << "B1M" << "0000BEEF" << true << 1;
    // Only the flash flag depends on the configuration words, so it alone goes false.
    QTest::newRow("configuration words fail") << Fault::readFailsFor(GET_DEV_CFG) << "00A1B2C3" << 5
                                              << "B1M" << "0000BEEF" << false << 0;
    // From the unplug on, radio, network id and flash flag are all left at their defaults.
    QTest::newRow("unplugged after the config") << Fault::unplugAt(GET_RADIO) << "00A1B2C3" << 5
                                                << none << "00000000" << false << 0;
    // Nothing of the sensor that came in its place is taken for this one's.
    QTest::newRow("another sensor after the config") << Fault::swapAfter(GET_CFG, another) << "00A1B2C3" << 5
                                                     << none << "00000000" << false << 0;
}

void TestSensorConfig::readFailures()
{
    QFETCH(Fault, fault);
    QFETCH(QString, uid);
    QFETCH(int, measInt);
    QFETCH(QString, radio);
    QFETCH(QString, ssid);
    QFETCH(bool, flash);
    QFETCH(int, whole);
    HidSim::attach(sensor("ZRX2"));
    HidSim::addFault(fault);
    UsbManager m;
    ManagerRecorder rec(m);
    m.getThbConfig();
    QCOMPARE(rec.args("readyUID").value(0).toString(), uid);
    QCOMPARE(rec.args("readyRadio").value(3).toInt(), measInt);
    QCOMPARE(radioText(rec.args("readyRadio")), radio);
    QCOMPARE(rec.args("readyRadio").value(5).toString(), ssid);
    QCOMPARE(rec.args("readyFlashFlag").value(0).toBool(), flash);
    if (whole >= 0)
        QCOMPARE(rec.count("readIncomplete"), 1 - whole);
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(HidSim::openHandles(), 0);

    // The configuration words of an earlier read are kept when the device
    // does not answer for them.
    if (fault.code == 0x0B) {
        // A clean read first, so the manager holds the words; the recorder is cleared after the
        // faulted read is armed, leaving only that read's signals.
        HidSim::clearFaults();
        m.getThbConfig();
        HidSim::addFault(fault);
        rec.clear();
        m.getThbConfig();
        QCOMPARE(rec.args("readyFlashFlag"), QVariantList{true});
    }
}

// With no device every value is reported at its empty default: zero uid, the 01.01.70 date of time
// 0, zero readings, NUL radio letters.
void TestSensorConfig::readWithoutDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    m.getThbConfig();
    const QString nul(1, QChar(0));
    QCOMPARE(rec.args("readyFlashFlag"), QVariantList{false});
    QCOMPARE(rec.args("readyUID"), QVariantList{"00000000"});
    QCOMPARE(rec.args("readyUTC"), QVariantList{"00.00.00  01.01.70"});
    QCOMPARE(rec.args("readyBattery"), QVariantList{0.0});
    QCOMPARE(rec.args("readyThbParam"), QVariantList({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
    QCOMPARE(rec.args("readyDevName"), QVariantList{""});
    QCOMPARE(rec.args("readyRadio"), QVariantList({nul, nul, nul, 0, 0, "00000000"}));
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    // The check is set again after a read that found no device.
    QVERIFY(m.getCheckUsb());
}

void TestSensorConfig::writePerModel_data()
{
    QTest::addColumn<QString>("type");
    for (const QString &t : models)
        QTest::newRow(qPrintable(t)) << t;
}

void TestSensorConfig::writePerModel()
{
    QFETCH(QString, type);
    HidSim::attach(sensor(type));
    UsbManager m;
    ManagerRecorder rec(m);
    Fields f;
    // flag true puts 0x01 in the top byte of the configuration word, giving the 0x01030201 checked
    // below.
    f.flag = true;
    write(m, f);

    QCOMPARE(rec.results(), QByteArrayList{"success"});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), writeCommands(type));
    const HidSim::Device d = HidSim::device();
    // Only ZRX2 models save to flash, once per write.
    QCOMPARE(d.flashSaves, type.startsWith(QLatin1String("ZRX2")) ? 1 : 0);
    // ZRX1C keeps its fixed pressure band whatever the screen sends.
    const bool fixedBand = type == QLatin1String("ZRX1C");
    QCOMPARE(int(d.presLow.whole), fixedBand ? 86 : 90);
    QCOMPARE(int(d.presLow.hundredths), 0);
    QCOMPARE(int(d.presHigh.whole), fixedBand ? 106 : 100);
    QCOMPARE(int(d.presHigh.hundredths), fixedBand ? 0 : 1);
    QCOMPARE(d.devConfig, 0x01030201u);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestSensorConfig::writeBytes()
{
    HidSim::attach(sensor("ZRX2B"));
    UsbManager m;
    write(m, Fields());
    // Each write request is its code, the uid in little-endian order, then a clock reading; the
    // readings base, base + 1, base + 2, base + 3 show one reading per step, in order.
    const QByteArray uid = le32(0x00A1B2C3);
    const QByteArray cfg = bytes({0x04}) + uid + le32(base) + QByteArray("\xD1\xEA\xEB\xE0\xE4\0", 6)
                           + bytes({0xFB, 0xE7, 23, 45, 30, 0, 70, 50, 90, 0, 100, 1, 5, 3});
    // The configuration words sit at bytes 9 to 12 (1 code + 4 uid + 4 time); with flag false the
    // last byte is 0x00.
    const QByteArray devCfg = bytes({0x0C}) + uid + le32(base + 1) + bytes({0x01, 0x02, 0x03, 0x00});
    const QByteArray ssid = bytes({0x0E}) + uid + le32(base + 2) + le32(0x12345678);
    // Region РБ, channel 2 and power высокая go out as 'B', '2', 'H', the same letters
    // writtenNameReadsBack reads back.
    const QByteArray radio = bytes({0x06}) + uid + le32(base + 3) + le32(868750000)
                             + bytes({1, 12, 0x88, 0x13, 'B', '2', 'H', 0});
    // The save carries base, the same reading as the config request, not a fifth one.
    const QByteArray save = bytes({0x10}) + uid + le32(base);
    // Pads each expected request to the 62 bytes every request has.
    auto padded = [](const QByteArray &b) { return b + QByteArray(62 - b.size(), '\0'); };
    QCOMPARE(SimRequests::all(), QVector<QByteArray>({padded(bytes({0x01, 0x00})), padded(bytes({0x02})), padded(cfg),
                                                      padded(bytes({0x0B})), padded(devCfg), padded(ssid),
                                                      padded(radio), padded(save)}));
}

void TestSensorConfig::writtenNameReadsBack()
{
    HidSim::attach(sensor("ZRX2"));
    UsbManager m;
    Fields f;
    // A seven-character name reads back as its first six characters.
    f.name = "Камера7";
    write(m, f);
    ManagerRecorder rec(m);
    m.getThbConfig();
    QCOMPARE(rec.args("readyDevName"), QVariantList{"Камера"});
    // The write's thresholds replace the sensor's own and come back with 70,5 as 70.5; the
    // measured values 21.5, 45.25, 99.1 are untouched.
    QCOMPARE(rec.args("readyThbParam"), QVariantList({21.5, 45.25, 99.1, -5.25, 23.45, 30.0, 70.5, 90.0, 100.01}));
    QCOMPARE(rec.args("readyRadio"), QVariantList({"B", "2", "H", 5, 15, "12345678"}));
}

void TestSensorConfig::writeKeepsHeldConfigWords()
{
    HidSim::attach(sensor("ZRX2"));
    UsbManager m;
    m.getThbConfig(); // holds 0x01030201
    // The device's words change and GET_DEV_CFG goes unanswered, so the write can only use the
    // words held from the read.
    HidSim::edit([](HidSim::Device &d) { d.devConfig = 0x000C0B0A; });
    HidSim::addFault(Fault::unanswered(GET_DEV_CFG));
    HidSim::clearRequests();
    Fields f;
    f.flag = true;
    write(m, f);
    // Bytes 9 to 12 of the 0C request hold 0x01030201 in little-endian order: the held words with
    // the flag byte set from f.flag, not the device's new 0x000C0B0A.
    QCOMPARE(SimRequests::find(0x0C).mid(9, 4), bytes({0x01, 0x02, 0x03, 0x01}));
}

void TestSensorConfig::wordsOfAnotherSensorAreNotWritten_data()
{
    QTest::addColumn<int>("silences");
    QTest::newRow("asked again") << 1;
    QTest::newRow("never answered: left out") << -1;
}

// Read last: sensor B. Written: sensor A, which does not answer for its words at first.
void TestSensorConfig::wordsOfAnotherSensorAreNotWritten()
{
    // silences 1: the first GET_DEV_CFG is unanswered and the repeat is answered; -1: it is never
    // answered.
    QFETCH(int, silences);
    HidSim::Device b = sensor("ZRX1B");
    b.uid = b.devUid = 0x22222222;
    b.devConfig = 0x01BBBBBB;
    HidSim::Device a = sensor("ZRX1B");
    a.uid = a.devUid = 0x11111111;
    a.devConfig = 0x01AAAAAA;
    HidSim::attach(b);
    UsbManager m;
    m.getThbConfig();
    HidSim::attach(a);
    // The words held from the read belong to sensor B (uid 22222222), so they must not be written
    // to A.
    HidSim::addFault(Fault::unanswered(GET_DEV_CFG).repeated(silences));
    HidSim::clearRequests();
    ManagerRecorder rec(m);
    Fields f;
    f.uid = "11111111";
    write(m, f);
    if (silences > 0) {
        QCOMPARE(rec.results(), QByteArrayList{"success"});
        // A's 0x01AAAAAA is sent with its top byte replaced by the flag, false by default: AA AA
        // AA 00.
        QCOMPARE(SimRequests::find(0x0C).mid(9, 4), bytes({0xAA, 0xAA, 0xAA, 0x00}));
    } else {
        // With no words for A the flash setting is left out: no 0C request, A keeps 0x01AAAAAA,
        // the other steps are still confirmed, yet the write ends in error.
        QCOMPARE(rec.results(), QByteArrayList({"settingLeftOut", "error"}));
        QCOMPARE(rec.args("settingLeftOut"), QVariantList{"flash"});
        QCOMPARE(rec.confirmed(), QStringList({"SET_CFG", "SET_SSID", "SET_RADIO"}));
        QVERIFY(SimRequests::find(0x0C).isEmpty());
        QCOMPARE(HidSim::device().devConfig, 0x01AAAAAAu);
        // The rest is written.
        QCOMPARE(HidSim::device().ssid, 0x12345678u);
    }
}

void TestSensorConfig::writeStepFailures_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("commands");
    // The write commands the device confirmed: what the save did, told without a read-back.
    QTest::addColumn<QStringList>("confirmed");
    // ZRX2B sends the full sequence, the save to flash included.
    const QStringList all = writeCommands("ZRX2B");
    // The confirmation names in the order the steps are sent.
    const QStringList written{"SET_CFG", "SET_DEV_CFG", "SET_SSID", "SET_RADIO", "SET_SAVE_TO_FLASH"};
    auto without = [&written](const QString &name) {
        QStringList l = written;
        l.removeAll(name);
        return l;
    };
    QTest::newRow("SET_CFG status") << Fault::writeStatus(SET_CFG, 3) << all << without("SET_CFG");
    QTest::newRow("SET_CFG refused") << Fault::refused(SET_CFG) << all << without("SET_CFG");
    // A lost handle is opened again only after the device proves to be the same one.
    QTest::newRow("SET_CFG read fails") << Fault::readFailsFor(SET_CFG)
                                        << QStringList{"01.00", "02", "04", "01.00", "02", "0B", "0C", "0E", "06", "10"}
                                        << without("SET_CFG");
    // A failed write of 0C also costs a reopen (01.00, 02) before 0E; every other step is still
    // confirmed.
    QTest::newRow("SET_DEV_CFG write fails") << Fault::writeFailsFor(SET_DEV_CFG)
                                             << QStringList{"01.00", "02", "04", "0B", "01.00", "02", "0E", "06", "10"}
                                             << without("SET_DEV_CFG");
    QTest::newRow("SET_SSID status") << Fault::writeStatus(SET_SSID, 1) << all << without("SET_SSID");
    // A silent 06 likewise reopens before the save, 10.
    QTest::newRow("SET_RADIO silent") << Fault::noReplyTo(SET_RADIO)
                                      << QStringList{"01.00", "02", "04", "0B", "0C", "0E", "06", "01.00", "02", "10"}
                                      << without("SET_RADIO");
    // An unplug stops the write at 0E, so only SET_CFG and SET_DEV_CFG are confirmed.
    QTest::newRow("unplugged at SET_SSID") << Fault::unplugAt(SET_SSID)
                                           << QStringList{"01.00", "02", "04", "0B", "0C", "0E"}
                                           << QStringList(written.mid(0, 2));
    QTest::newRow("SET_SAVE_TO_FLASH status") << Fault::writeStatus(SET_SAVE_TO_FLASH, 2) << all
                                              << without("SET_SAVE_TO_FLASH");
}

void TestSensorConfig::writeStepFailures()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, confirmed);
    HidSim::attach(sensor("ZRX2B"));
    HidSim::addFault(fault);
    UsbManager m;
    m.hidPort()->setTimeouts(10, 200);
    ManagerRecorder rec(m);
    write(m, Fields());
    // Any failed step makes the single result error with argument 1, even when all other steps
    // went through.
    QCOMPARE(rec.results(), QByteArrayList{"error"});
    QCOMPARE(rec.confirmed(), confirmed);
    QCOMPARE(rec.args("error"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), commands);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestSensorConfig::writeRefusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("commands"); // empty: refused before anything is sent
    // These rows are refused before anything is sent; 0 and 256 lie outside what the interval row
    // with 255 shows is accepted.
    QTest::newRow("interval 0") << "ZRX2" << "measInt" << "0" << QStringList();
    QTest::newRow("interval 256") << "ZRX2" << "measInt" << "256" << QStringList();
    QTest::newRow("interval negative") << "ZRX2" << "measInt" << "-5" << QStringList();
    QTest::newRow("interval unparsable") << "ZRX2" << "measInt" << "five" << QStringList();
    // 1280 / 5 = 256 does not fit the one-byte multiplier; 65025 with interval 255 gives exactly
    // 255 and is accepted.
    QTest::newRow("multiplier 256") << "ZRX2" << "periodSend" << "1280" << QStringList();
    QTest::newRow("multiplier negative") << "ZRX2" << "periodSend" << "-10" << QStringList();
    // 128 and -129.5 lie just past the range a signed whole byte holds.
    QTest::newRow("temperature 128") << "ZRX2" << "tempHigh" << "128" << QStringList();
    QTest::newRow("temperature -129.5") << "ZRX2" << "tempLow" << "-129.5" << QStringList();
    QTest::newRow("humidity 1e6") << "ZRX2" << "humHigh" << "1e6" << QStringList();
    // Channel 4 is refused for region РФ.
    QTest::newRow("region РФ channel 4") << "ZRX2" << "chan" << "4" << QStringList();
    QTest::newRow("unknown power") << "ZRX2" << "power" << "" << QStringList();
    // Pressure is refused only after 01.00 and 02 are sent, while ZRX1C replaces 300 with its
    // fixed band and writes.
    QTest::newRow("pressure 300") << "ZRX1" << "presHigh" << "300" << QStringList{"01.00", "02"};
    QTest::newRow("pressure 300 on ZRX1C is replaced") << "ZRX1C" << "presHigh" << "300" << writeCommands("ZRX1C");
    QTest::newRow("interval 255, multiplier 255") << "ZRX2" << "periodSend" << "65025" << writeCommands("ZRX2");
}

void TestSensorConfig::writeRefusals()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, commands);
    HidSim::attach(sensor(type));
    UsbManager m;
    ManagerRecorder rec(m);
    Fields f;
    if (field == "measInt")
        f.measInt = value;
    else if (field == "periodSend")
        (f.measInt = value == "65025" ? "255" : "5"), f.periodSend = value;
    else if (field == "tempHigh")
        f.tempHigh = value;
    else if (field == "tempLow")
        f.tempLow = value;
    else if (field == "humHigh")
        f.humHigh = value;
    else if (field == "chan")
        (f.reg = "РФ"), f.chan = value;
    else if (field == "power")
        f.power = value;
    else if (field == "presHigh")
        f.presHigh = value;
    write(m, f);
    // Refused rows send at most the two opening requests, so more than two means the write went
    // through.
    const bool accepted = commands.size() > 2;
    QCOMPARE(rec.results(), QByteArrayList{accepted ? "success" : "error"});
    if (!accepted)
        QCOMPARE(rec.args("error"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), commands);
    if (value == "65025")
        QCOMPARE(SimRequests::find(0x04).mid(27, 2), bytes({255, 255}));
}

void TestSensorConfig::writeWithoutDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    // Each of the four write steps must log its error line; QTest fails if an expected message
    // never appears.
    for (const char *line : {"SET_CFG ERROR", "SET_DEV_CFG ERROR", "SET_SSID ERROR", "SET_RADIO ERROR"})
        QTest::ignoreMessage(QtDebugMsg, line);
    write(m, Fields());
    // No device gives the same single error, 1, as a failed step.
    QCOMPARE(rec.results(), QByteArrayList{"error"});
    QCOMPARE(rec.args("error"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QVERIFY(m.getCheckUsb());
}

QTEST_GUILESS_MAIN(TestSensorConfig)
#include "tst_sensorconfig.moc"
