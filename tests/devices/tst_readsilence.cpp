// Every device read against a silence at each of its commands: a read not
// answered whole fills nothing (readIncomplete), a whole one carries only the
// device's own values, and a log read keeps what a silence cut short apart
// from one that read nothing.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;

namespace {

enum Read { SensorRead, BridgeRead, LogRead, SensorReadAfterSave, BridgeReadAfterSave };

constexpr quint32 t0 = 1767225600; // 01.01.2026 00:00 UTC

const char *readName(Read r)
{
    static const char *names[] = {"sensor read", "bridge read", "log read", "sensor read after a save",
                                  "bridge read after a save"};
    return names[r];
}

QString at(int i)
{
    return TimeUtil::fromUnix(t0 + quint32(i) * 300, TimeUtil::periodFormat);
}

HidSim::Device deviceFor(Read r)
{
    if (r == BridgeRead || r == BridgeReadAfterSave)
        return HidSim::makeBridge();
    HidSim::Device d = HidSim::makeSensor("ZRX2");
    d.ring.assign(64, HidSim::LogSlot());
    std::vector<HidSim::LogSlot> records;
    for (int i = 0; i < 30; ++i)
        records.push_back({t0 + quint32(i) * 300, {5, 25}, {50, 0}, {99, 0}, 150});
    HidSim::writeRing(d, records);
    return d;
}

// A save as the page makes it before it reads the device back.
void save(Read r, UsbManager &m)
{
    if (r == SensorReadAfterSave) {
        m.expectDevice("ZRX2", "00A1B2C3");
        m.setThbConfig("00A1B2C3", "Ceh-1", "2", "6", "30", "70", "86", "106", "РБ", "2", "высокая", "5", "15",
                       "0000CAFE", true);
    } else if (r == BridgeReadAfterSave) {
        m.expectDevice("BRIDGE", "0BD20001");
        m.setBridgeConfig("0BD20001", "Truck7", "РБ", "2", "высокая", "0000CAFE", "m2m", "u", "p", "srv", "*1#",
                          "*2#", "", "", "", "");
    }
}

void runRead(Read r, UsbManager &m)
{
    switch (r) {
    case SensorRead:
    case SensorReadAfterSave:
        m.getThbConfig();
        break;
    case BridgeRead:
    case BridgeReadAfterSave:
        m.getBridgeConfig();
        break;
    case LogRead:
        m.readLogOf("ZRX2", "00A1B2C3", at(0), at(40));
        QVERIFY(m.wait(10000));
        break;
    }
}

// The values a read reported, as comparable text; the company data apart, a save needs none of it.
QString values(const ManagerRecorder &rec, bool company)
{
    QStringList out;
    for (const ManagerRecorder::Emitted &e : rec.all()) {
        if (!e.name.startsWith("ready") || (e.name == "readyCompanyInfo") != company)
            continue;
        QStringList args;
        for (const QVariant &v : e.args)
            args << v.toString();
        out << QString::fromLatin1(e.name) + "(" + args.join(',') + ")";
    }
    return out.join(' ');
}

// The manager as the page has it when it reads: after a save, for the reads after one.
void prepare(Read r, UsbManager &m)
{
    m.hidPort()->setTimeouts(5, 100);
    HidSim::attach(deviceFor(r));
    save(r, m);
    HidSim::clearRequests();
}

int recordsRead()
{
    const QVector<SensorRecord> &series = Sensor::instance()->vSensMeas;
    return series.isEmpty() ? 0 : series.first().history.size();
}

} // namespace

class TestReadSilence : public QObject
{
    Q_OBJECT

private slots:
    void init() { HidSim::reset(); }
    void everyReadAgainstASilence_data();
    void everyReadAgainstASilence();
};

void TestReadSilence::everyReadAgainstASilence_data()
{
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("at");             // index of the silent command, from the read's first
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("whole");      // the clean read's values
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("firstBlock");     // index of the first LOG_BLOCK; -1 for no log
    for (Read r : {SensorRead, BridgeRead, LogRead, SensorReadAfterSave, BridgeReadAfterSave}) {
        HidSim::reset();
        QStringList commands;
        QString whole, company;
        {
            UsbManager m;
            prepare(r, m);
            ManagerRecorder rec(m);
            runRead(r, m);
            QVERIFY2(rec.count("readIncomplete") == 0 && rec.count("partNotRead") == 0, readName(r));
            QVERIFY2(r != LogRead || rec.results().last() == "success", readName(r));
            commands = SimRequests::commands();
            whole = values(rec, false);
            company = values(rec, true);
        }
        HidSim::reset();
        const int firstBlock = int(commands.indexOf(QStringLiteral("20")));
        for (int i = 0; i < commands.size(); ++i) {
            // Of a log, the first blocks and the last one stand for the rest.
            if (r == LogRead && i > firstBlock + 1 && i < commands.size() - 1)
                continue;
            QTest::addRow("%s: no answer to %s (#%d)", readName(r), qPrintable(commands[i]), i)
                << int(r) << i << commands[i] << whole << company << firstBlock;
        }
    }
}

void TestReadSilence::everyReadAgainstASilence()
{
    QFETCH(int, read);
    QFETCH(int, at);
    QFETCH(QString, command);
    QFETCH(QString, whole);
    QFETCH(QString, company);
    QFETCH(int, firstBlock);
    const Read r = Read(read);
    UsbManager m;
    prepare(r, m);
    ManagerRecorder rec(m);
    HidSim::addFault(Fault::noReplyTo(HidSim::anyRequest).after(at));

    runRead(r, m);

    QCOMPARE(SimRequests::commands().value(at), command);
    QVERIFY(m.getCheckUsb());
    QCOMPARE(HidSim::openHandles(), 0);
    // A silence is never taken for another device.
    QCOMPARE(rec.count("otherDevice"), 0);
    if (r == LogRead) {
        const QByteArrayList results = rec.results();
        QCOMPARE(results.last(), QByteArray("error"));
        QCOMPARE(rec.count("success"), 0);
        const int code = rec.args("error").value(0).toInt();
        m.transformHistoryToSens("Sens01", "00A1B2C3", "ZRX2", 2, 8, 30, 70, 86, 106);
        if (at <= firstBlock) {
            // Nothing of the log came: nothing is there to show in place of an earlier read.
            QCOMPARE(code, at == 0 ? int(UsbManager::LogLinkLost) : int(UsbManager::LogNothingRead));
            QCOMPARE(recordsRead(), 0);
        } else {
            // What came before the silence is kept, and said to be cut short.
            QCOMPARE(code, int(UsbManager::LogDeviceSilent));
            QCOMPARE(recordsRead(), (at - firstBlock) * logRecordsPerBlock);
        }
        return;
    }
    // The company data is shown as unknown when not answered; everything else a page fills
    // from must be answered, or nothing is filled.
    const bool companyPart = command == QLatin1String("15") || command == QLatin1String("17");
    if (companyPart) {
        QCOMPARE(rec.count("readIncomplete"), 0);
        QCOMPARE(rec.args("partNotRead"),
                 QVariantList{command == QLatin1String("15") ? "companyInfo" : "companyAddr"});
        QCOMPARE(values(rec, false), whole);
        QVERIFY(values(rec, true) != company);
    } else {
        QCOMPARE(rec.count("readIncomplete"), 1);
        QCOMPARE(rec.count("partNotRead"), 0);
    }
}

QTEST_GUILESS_MAIN(TestReadSilence)
#include "tst_readsilence.moc"
