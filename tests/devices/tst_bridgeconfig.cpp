// Reading and writing a bridge's configuration through the manager, against
// the simulated bridge.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;

// Lets Fault serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HidSim::Fault)

namespace {

// The defaults are what write() sends; a test changes single members and keeps the rest.
struct Fields {
    QString uid = "0BD20001", name = "Мост", reg = "РФ", chan = "3", power = "низкая", ssid = "00C0FFEE";
    QString apn = "apn.velmora", user = "u1", pwd = "p@ss", server = "10.0.0.1:7000";
    QString ussdBal = "*101#", ussdNum = "*102#";
};

void write(UsbManager &m, const Fields &f)
{
    m.setBridgeConfig(f.uid, f.name, f.reg, f.chan, f.power, f.ssid, f.apn, f.user, f.pwd, f.server, f.ussdBal,
                      f.ussdNum, "Company", "+1", "123", "Address");
}

// Expected request codes in the order the manager sends them, as SimRequests::commands reports
// them: code, then the sub-code after a dot where one is sent.
const QStringList readCommands{"01.00", "02", "05", "0D", "11", "13", "15", "17", "19", "01.02"};
const QStringList writeCommands{"04", "06", "0E", "12", "14", "1A", "10"};
// Who is plugged, asked before the first write and after a lost handle.
const QStringList identity{"01.00", "02"};

// Pads t with zero bytes to a fixed field length; e.g. text("u1", 10) is 'u', '1' and eight zero
// bytes.
QByteArray text(const char *t, int length)
{
    QByteArray b(t);
    return b + QByteArray(length - b.size(), '\0');
}

} // namespace

class TestBridgeConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void read();
    void readJudgesEachReply_data();
    void readJudgesEachReply();
    void readWithoutVersionIsNotWhole_data();
    void readWithoutVersionIsNotWhole();
    void readTextFields();
    void readUnpluggedPartWay();
    void writeBytes();
    void writeReadsBack();
    void writeStepFailures_data();
    void writeStepFailures();
    void writeRefusesUnknownRadio();
    void writeWithoutDevice();
};

// Each test starts from an empty simulator, with nothing attached and no faults or recorded
// requests.
void TestBridgeConfig::init()
{
    HidSim::reset();
}

void TestBridgeConfig::read()
{
    HidSim::attach(HidSim::makeBridge());
    UsbManager m;
    ManagerRecorder rec(m);
    m.getBridgeConfig();
    QCOMPARE(rec.names(),
             QByteArrayList({"fCheckUsbChanged", "readyVersion", "readyUID", "readyBattery", "readyDevName", "readyRadio",
                             "readyGPRSConfig", "readyUSSDReq", "readyCompanyInfo", "fCheckUsbChanged"}));
    // Exactly one bracket: the recorded flag goes false when the read starts and true when it
    // ends.
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(rec.args("readyVersion"), QVariantList{"BR fw 1.7"});
    QCOMPARE(rec.args("readyUID"), QVariantList{"0BD20001"});
    QCOMPARE(rec.args("readyBattery"), QVariantList{3.0});
    QCOMPARE(rec.args("readyDevName"), QVariantList{"Bridge"});
    // A bridge reports its transmit multiplier alone.
    QCOMPARE(rec.args("readyRadio"), QVariantList({"B", "1", "M", 5, 3, "0000BEEF"}));
    QCOMPARE(rec.args("readyGPRSConfig"), QVariantList({"internet.example", "gprs", "secret", "collector.example:5050"}));
    QCOMPARE(rec.args("readyUSSDReq"), QVariantList({"*100#", "*111#"}));
    QCOMPARE(rec.args("readyCompanyInfo"), QVariantList({"Velmora", "+375170000000", "190000001", "Minsk, Main st. 1"}));
    QCOMPARE(SimRequests::commands(), readCommands);
    // Every read request carries only zero bytes after its first two.
    for (const QByteArray &r : SimRequests::all())
        QCOMPARE(r.mid(2), QByteArray(60, '\0'));
    // All handles the read opened are closed again by the time it returns.
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestBridgeConfig::readJudgesEachReply_data()
{
    // Each row names a request code, the signal its answer fills, the argument index in that
    // signal and the value that argument takes when the request gets no answer.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("arg");
    QTest::addColumn<QVariant>("unanswered");
    QTest::newRow("config") << 0x02 << QByteArray("readyUID") << 0 << QVariant("00000000");
    QTest::newRow("radio") << 0x05 << QByteArray("readyRadio") << 0 << QVariant(QString(1, QChar(0)));
    QTest::newRow("network id") << 0x0D << QByteArray("readyRadio") << 5 << QVariant("00000000");
    QTest::newRow("gprs") << 0x11 << QByteArray("readyGPRSConfig") << 0 << QVariant("");
    QTest::newRow("ussd") << 0x13 << QByteArray("readyUSSDReq") << 1 << QVariant("");
    QTest::newRow("company") << 0x15 << QByteArray("readyCompanyInfo") << 2 << QVariant("");
    QTest::newRow("address") << 0x17 << QByteArray("readyCompanyInfo") << 3 << QVariant("");
    QTest::newRow("server") << 0x19 << QByteArray("readyGPRSConfig") << 3 << QVariant("");
}

void TestBridgeConfig::readJudgesEachReply()
{
    QFETCH(int, code);
    QFETCH(QByteArray, signal);
    QFETCH(int, arg);
    QFETCH(QVariant, unanswered);
    // What a save sends back must all be read for the page to be filled; the company data need not.
    const bool needed = code != 0x15 && code != 0x17;
    // For a bridge both 0x00 and 0xFF in byte 0 mean no answer, and so does a failed exchange.
    for (const Fault &f : {Fault::refused(code),
                           Fault::unanswered(code),
                           Fault::readFailsFor(code)}) {
        // Every fault case starts from a fresh bridge, so the three runs of one row do not affect
        // each other.
        HidSim::reset();
        HidSim::attach(HidSim::makeBridge());
        HidSim::addFault(f);
        UsbManager m;
        ManagerRecorder rec(m);
        m.getBridgeConfig();
        // E.g. the "network id" row expects argument 5 of readyRadio to be "00000000" once the
        // 0x0D request fails.
        QCOMPARE(rec.args(signal).value(arg), unanswered);
        QCOMPARE(rec.args("readyVersion"), QVariantList{"BR fw 1.7"});
        QStringList commands = readCommands;
        // A lost handle is opened again only after the bridge proves to be the same one.
        if (f.action == HidSim::Action::FailRead && code != 0x02) {
            // Builds the list form of the code, e.g. 0x0D gives "d", then "D", then "0D", at index
            // 3, so after is 4; inserting identity[1] first and then identity[0] at the same index
            // puts "01.00", "02" in order right after "0D".
            const int after = commands.indexOf(QString::number(code, 16).toUpper().rightJustified(2, '0')) + 1;
            commands.insert(after, identity[1]);
            commands.insert(after, identity[0]);
        }
        QCOMPARE(SimRequests::commands(), commands);
        // Only the rows other than 0x15 and 0x17 end the read with exactly one readIncomplete.
        QCOMPARE(rec.count("readIncomplete"), needed ? 1 : 0);
        // The parts a page shows as unknown are named.
        const QVariantList unread = rec.args("partNotRead");
        QCOMPARE(unread, code == 0x15 ? QVariantList{"companyInfo"}
                         : code == 0x17 ? QVariantList{"companyAddr"} : QVariantList());
        QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    }
}

void TestBridgeConfig::readWithoutVersionIsNotWhole_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("emptyText");
    // The fault is limited to the 0x01 request that carries subVersion, so the other 0x01 requests
    // still get their answers.
    Fault silent = Fault::noReplyTo(0x01);
    silent.sub = subVersion;
    Fault failed = Fault::readFailsFor(0x01);
    failed.sub = subVersion;
    QTest::newRow("silent") << silent << false;
    QTest::newRow("read fails") << failed << false;
    QTest::newRow("empty text") << Fault::none() << true;
}

// Firmware is chosen by the version: a read without it fills no page.
void TestBridgeConfig::readWithoutVersionIsNotWhole()
{
    QFETCH(Fault, fault);
    QFETCH(bool, emptyText);
    HidSim::Device d = HidSim::makeBridge();
    // The third row keeps the reply but leaves the version text empty, which must count the same
    // as no reply.
    if (emptyText)
        d.version.clear();
    HidSim::attach(d);
    HidSim::addFault(fault);
    UsbManager m;
    // Shorter port timeouts keep the silent case from waiting out the defaults.
    m.hidPort()->setTimeouts(5, 150);
    ManagerRecorder rec(m);
    m.getBridgeConfig();
    QCOMPARE(rec.args("readyVersion"), QVariantList{""});
    QCOMPARE(rec.args("readyUID"), QVariantList{"0BD20001"});
    // Even with the UID read, the last result is readIncomplete.
    QCOMPARE(rec.results().last(), QByteArray("readIncomplete"));
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestBridgeConfig::readTextFields()
{
    HidSim::Device d = HidSim::makeBridge();
    d.apn = std::string(30, 'a') + "bbbb"; // fills its field: no terminator
    d.user = "name\nrest";
    d.pwd = "\nhidden";
    d.server = "Сервер\n";
    HidSim::attach(d);
    UsbManager m;
    ManagerRecorder rec(m);
    m.getBridgeConfig();
    // The expected values show how text is cut: a full 30-byte field yields 30 characters, text
    // ends at the first newline, so "\nhidden" gives "" and the trailing newline of the server is
    // dropped.
    QCOMPARE(rec.args("readyGPRSConfig"), QVariantList({QString(30, 'a'), "name", "", "Сервер"}));
}

void TestBridgeConfig::readUnpluggedPartWay()
{
    HidSim::attach(HidSim::makeBridge());
    // Answers before the unplug are kept; the server address, USSD codes, company data and
    // version, all of which are requested after it, come back empty.
    HidSim::addFault(Fault::unplugAt(GET_USSD_REQUESTS));
    UsbManager m;
    ManagerRecorder rec(m);
    m.getBridgeConfig();
    QCOMPARE(rec.args("readyUID"), QVariantList{"0BD20001"});
    QCOMPARE(rec.args("readyGPRSConfig"), QVariantList({"internet.example", "gprs", "secret", ""}));
    QCOMPARE(rec.args("readyUSSDReq"), QVariantList({"", ""}));
    QCOMPARE(rec.args("readyCompanyInfo"), QVariantList({"", "", "", ""}));
    QCOMPARE(rec.args("readyVersion"), QVariantList{""});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestBridgeConfig::writeBytes()
{
    HidSim::attach(HidSim::makeBridge());
    UsbManager m;
    ManagerRecorder rec(m);
    write(m, Fields());
    QCOMPARE(rec.results(), QByteArrayList{"success"});
    QCOMPARE(SimRequests::commands(), identity + writeCommands);
    // Skips the identity pair so r[0] is the first write request.
    const QVector<QByteArray> r = SimRequests::all().mid(identity.size());
    const QByteArray uid = le32(0x0BD20001);
    const QByteArray name("\xCC\xEE\xF1\xF2\0\0", 6);
    // R3 low: 868950000 Hz, a 3, b 7, c 60
    const QByteArray radio = le32(868950000) + bytes({3, 7, 60, 0, 'R', '3', 'L', 0});

    // Each request is 62 bytes: code, little-endian uid, four zero bytes, payload, zero padding;
    // here 1 + 4 + 4 + 6 + 47 = 62.
    QCOMPARE(r[0], bytes({0x04}) + uid + QByteArray(4, '\0') + name + QByteArray(47, '\0'));
    QCOMPARE(r[1], bytes({0x06}) + uid + QByteArray(4, '\0') + radio + QByteArray(41, '\0'));
    // Bytes the network id does not cover keep what the radio request left.
    QCOMPARE(r[2], bytes({0x0E}) + uid + QByteArray(4, '\0') + le32(0x00C0FFEE) + radio.mid(4) + QByteArray(41, '\0'));
    // Fields sit at fixed offsets: 1 + 4 + 30 + 1 + 10 + 2 + 10 + 4 = 62, with the APN at byte 5,
    // the user at 36 and the password at 48.
    const QByteArray gprs = bytes({0x12}) + uid + text("apn.velmora", 30) + bytes({0}) + text("u1", 10)
                            + bytes({0, 0}) + text("p@ss", 10) + QByteArray(4, '\0');
    QCOMPARE(r[3], gprs);
    // The USSD request copies byte 20 and bytes 36 onward from the GPRS request, so it writes only
    // its own fields over the previous request's buffer: 1 + 4 + 15 + 1 + 15 + 26 = 62.
    QCOMPARE(r[4], bytes({0x14}) + uid + text("*101#", 15) + gprs.mid(20, 1) + text("*102#", 15) + gprs.mid(36));
    // The server text covers bytes 5 to 59; the last two bytes are still those of the GPRS
    // request.
    const QByteArray server = bytes({0x1A}) + uid + text("10.0.0.1:7000", 55) + gprs.mid(60);
    QCOMPARE(r[5], server);
    // Keeping the settings changes only the code.
    QCOMPARE(r[6], bytes({0x10}) + server.mid(1));
}

void TestBridgeConfig::writeReadsBack()
{
    HidSim::attach(HidSim::makeBridge());
    UsbManager m;
    Fields f;
    f.apn = QString(16, QChar(0x0416)); // 32 bytes of UTF-8 for a 30-byte field
    f.server = "Сервер:1";
    write(m, f);
    // One full write ends with exactly one save to flash.
    QCOMPARE(HidSim::device().flashSaves, 1);
    ManagerRecorder rec(m);
    m.getBridgeConfig();
    QCOMPARE(rec.args("readyDevName"), QVariantList{"Мост"});
    QCOMPARE(rec.args("readyRadio"), QVariantList({"R", "3", "L", 5, 3, "00C0FFEE"}));
    // 16 two-byte characters make 32 bytes, so only 15 whole characters fit the 30-byte field and
    // the cut falls on a character boundary.
    QCOMPARE(rec.args("readyGPRSConfig"), QVariantList({QString(15, QChar(0x0416)), "u1", "p@ss", "Сервер:1"}));
    QCOMPARE(rec.args("readyUSSDReq"), QVariantList({"*101#", "*102#"}));
    // The company data has no write command and stays as it was.
    QCOMPARE(rec.args("readyCompanyInfo"), QVariantList({"Velmora", "+375170000000", "190000001", "Minsk, Main st. 1"}));
}

void TestBridgeConfig::writeStepFailures_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QStringList>("commands");
    // The write commands the bridge confirmed, by name.
    QTest::addColumn<QStringList>("confirmed");
    const QStringList names{"SET_CFG", "SET_RADIO", "SET_SSID", "SET_GPRS_SETTINGS", "SET_USSD_REQUESTS",
                            "SET_SERVER_ADDR", "SET_SAVE_TO_FLASH"};
    // Two rows per write command; in both, every other command is still confirmed, so the writes
    // go on past a failed step.
    for (int i = 0; i < writeCommands.size(); ++i) {
        const QString &c = writeCommands.at(i);
        const int code = c.toInt(nullptr, 16);
        QStringList others = names;
        // names and writeCommands line up by index, e.g. i = 2 is "0E" and removes "SET_SSID".
        others.removeAt(i);
        QTest::addRow("%s refused", qPrintable(c))
            << Fault::refused(code) << QByteArray("error") << identity + writeCommands << others;
        // The lost handle: the device is asked who it is before the next write, and after the
        // last one, so that a swap is told from a silence.
        QTest::addRow("%s read fails", qPrintable(c))
            << Fault::readFailsFor(code) << QByteArray("error")
            << identity + writeCommands.mid(0, i + 1) + identity + writeCommands.mid(i + 1) << others;
    }
    // A bridge's status byte is not judged.
    QTest::newRow("status byte is not a failure") << Fault::writeStatus(SET_CFG, 9).always()
                                                  << QByteArray("success") << identity + writeCommands << names;
    // SET_GPRS_SETTINGS is the fourth write ("12"): the requests stop there, and only the first
    // three names are confirmed.
    QTest::newRow("unplugged at SET_GPRS_SETTINGS") << Fault::unplugAt(SET_GPRS_SETTINGS) << QByteArray("error")
                                                    << identity + writeCommands.mid(0, 4) << QStringList(names.mid(0, 3));
}

void TestBridgeConfig::writeStepFailures()
{
    QFETCH(Fault, fault);
    QFETCH(QByteArray, result);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, confirmed);
    HidSim::attach(HidSim::makeBridge());
    HidSim::addFault(fault);
    UsbManager m;
    ManagerRecorder rec(m);
    write(m, Fields());
    QCOMPARE(rec.results(), QByteArrayList{result});
    QCOMPARE(rec.confirmed(), confirmed);
    // Every failing step ends with error code 1.
    if (result == "error")
        QCOMPARE(rec.args("error"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), commands);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestBridgeConfig::writeRefusesUnknownRadio()
{
    HidSim::attach(HidSim::makeBridge());
    UsbManager m;
    ManagerRecorder rec(m);
    Fields f;
    // A channel value with no known radio setting is refused before any request, not even the
    // identity pair, reaches the device.
    f.chan = "4";
    write(m, f);
    QCOMPARE(rec.results(), QByteArrayList{"error"});
    QCOMPARE(rec.args("error"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QVERIFY(HidSim::requests().empty());
}

void TestBridgeConfig::writeWithoutDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    write(m, Fields());
    QCOMPARE(rec.results(), QByteArrayList{"error"});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    // With no device the manager is left with its USB check on.
    QVERIFY(m.getCheckUsb());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBridgeConfig)
#include "tst_bridgeconfig.moc"
