// Log download on the manager's thread, against the simulated sensor's ring.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;
using HidSim::LogSlot;

// Registers Fault so it can be a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(HidSim::Fault)

namespace {

constexpr quint32 t0 = 1767225600; // 01.01.2026 00:00 UTC

// Record i is stamped t0 + 300·i, and its values are derived from i so neighbouring records
// differ; at(i) gives the same time as text.
LogSlot slot(int i)
{
    return LogSlot{t0 + quint32(i) * 300, {int8_t(i % 50), int8_t(i % 100)}, {40, 5}, {99, 0}, uint8_t(100 + i % 50)};
}

// Consecutive records first to first+count-1, in write order.
std::vector<LogSlot> series(int first, int count)
{
    std::vector<LogSlot> out;
    for (int i = first; i < first + count; ++i)
        out.push_back(slot(i));
    return out;
}

// A sensor whose ring holds these records in write order.
void attachRing(const std::vector<LogSlot> &records, size_t ringSize = 64)
{
    HidSim::Device d = HidSim::makeSensor("ZRX2");
    // Every slot starts empty before writing, so slots past the written records hold default
    // records; with more records than slots the oldest are overwritten, which fullRingIsReadWhole
    // relies on.
    d.ring.assign(ringSize, LogSlot());
    HidSim::writeRing(d, records);
    HidSim::attach(d);
}

// The period text readLog takes for record i's time, in TimeUtil's period format.
QString at(int i)
{
    return TimeUtil::fromUnix(t0 + quint32(i) * 300, TimeUtil::periodFormat);
}

// Counts the log-block requests, command 20, that the simulator received.
int blocks()
{
    return int(SimRequests::commands().count(QStringLiteral("20")));
}

} // namespace

// Each slot drives a UsbManager against the simulated sensor and watches its signals through
// ManagerRecorder and its traffic through SimRequests.
class TestLogDownload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fullLog_data();
    void fullLog();
    void requests();
    void fullRingIsReadWhole();
    void wrappedRing();
    void ringContents_data();
    void ringContents();
    void endings_data();
    void endings();
    void cutReadsKeepWhatWasRead_data();
    void cutReadsKeepWhatWasRead();
    void onlyFromTheExpectedSensor_data();
    void onlyFromTheExpectedSensor();
    void everyExchangeInsideTheBusyBracket_data();
    void everyExchangeInsideTheBusyBracket();
    void badPeriodText();
    void withoutDevice();
    void interruptedAtExit();
};

void TestLogDownload::init()
{
    // Clears the simulated device, its faults and its request log so no test sees another's
    // traffic.
    HidSim::reset();
}

// Here progress follows every block before the last, as records read over records asked, cut to
// whole percent: 12 records at five per block give 5/12 = 41 and 10/12 = 83; five records fit one
// block and give none.
void TestLogDownload::fullLog_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QVector<int>>("progress");
    QTest::newRow("25 records") << 25 << QVector<int>({20, 40, 60, 80});
    QTest::newRow("12 records") << 12 << QVector<int>({41, 83});
    QTest::newRow("5 records") << 5 << QVector<int>();
}

void TestLogDownload::fullLog()
{
    QFETCH(int, records);
    QFETCH(QVector<int>, progress);
    attachRing(series(0, records));
    UsbManager m;
    ManagerRecorder rec(m);
    m.readLog(at(0), at(records - 1));
    // The job runs on the manager's thread; the check holds only if it ends within ten seconds.
    QVERIFY(m.wait(10000));

    QCOMPARE(rec.progress(), progress);
    // The flash flag read comes first, the verdict last.
    QCOMPARE(rec.results().first(), QByteArray("readyFlashFlag"));
    QCOMPARE(rec.results().last(), QByteArray("success"));
    QCOMPARE(rec.count("error") + rec.count("updateError"), 0);
    // The configuration read's bracket, then the job's.
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true, false, true}));
    QVERIFY(m.getCheckUsb());
    // Five records per block, rounded up: 25 records take 5 blocks, 12 take 3.
    QCOMPARE(blocks(), (records + 4) / 5);
    // The device is opened once for the whole job and closed at its end.
    QCOMPARE(HidSim::openCount(), 1);
    QCOMPARE(HidSim::openHandles(), 0);

    // Moves the downloaded records into Sensor's first measurement entry, which must then hold one
    // history point per record.
    m.transformHistoryToSens("S", "00A1B2C3", "ZRX2", 0, 0, 0, 0, 0, 0);
    QCOMPARE(Sensor::instance()->vSensMeas.value(0).history.size(), records);
}

void TestLogDownload::requests()
{
    attachRing(series(0, 7));
    UsbManager m;
    m.readLog(at(1), at(5));
    QVERIFY(m.wait(10000));
    // The identification and configuration exchanges come first, then 21 with the UID, 1F with the
    // period, and one 20 for the five records.
    QCOMPARE(SimRequests::commands(), QStringList({"01.00", "02", "05", "0D", "0B", "21", "1F", "20"}));
    // Each request is the command byte, its little-endian payload and zero padding to 62 bytes;
    // the period is the UID followed by the times of records 1 and 5.
    const QByteArray uid = le32(0x00A1B2C3);
    const QByteArray period = uid + le32(t0 + 300) + le32(t0 + 1500);
    QCOMPARE(SimRequests::find(0x21), bytes({0x21}) + uid + QByteArray(57, '\0'));
    QCOMPARE(SimRequests::find(0x1F), bytes({0x1F}) + period + QByteArray(49, '\0'));
    QCOMPARE(SimRequests::find(0x20), bytes({0x20}) + period + QByteArray(49, '\0'));
}

void TestLogDownload::fullRingIsReadWhole()
{
    // 30 records in 20 slots, the whole log asked: the period's ends meet.
    attachRing(series(0, 30), 20);
    UsbManager m;
    ManagerRecorder rec(m);
    m.readLog(QStringLiteral("01.01.2000 00:00"), QStringLiteral("31.12.2099 23:59"));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), QByteArray("success"));
    m.transformHistoryToSens("S", "00A1B2C3", "ZRX2", 0, 0, 0, 0, 0, 0);
    const auto history = Sensor::instance()->vSensMeas.value(0).history;
    // Only the 20 records still in the ring come back, numbers 10 to 29.
    QCOMPARE(history.size(), 20);
    QCOMPARE(history.firstKey(), t0 + 10 * 300);
    QCOMPARE(history.lastKey(), t0 + 29 * 300);
}

void TestLogDownload::wrappedRing()
{
    // 30 records in 20 slots: the oldest ten are gone, the period's part
    // starts near the end of the ring and ends near its start.
    attachRing(series(0, 30), 20);
    UsbManager m;
    ManagerRecorder rec(m);
    // Records 12 to 27 are 16 records: progress 5/16 = 31, 10/16 = 62 and 15/16 = 93 before the
    // last block.
    m.readLog(at(12), at(27));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), QByteArray("success"));
    QCOMPARE(rec.progress(), QVector<int>({31, 62, 93})); // 16 records: 256 positions
    m.transformHistoryToSens("S", "00A1B2C3", "ZRX2", 0, 0, 0, 0, 0, 0);
    const auto history = Sensor::instance()->vSensMeas.value(0).history;
    QCOMPARE(history.size(), 16);
    QCOMPARE(history.firstKey(), t0 + 12 * 300);
    QCOMPARE(history.lastKey(), t0 + 27 * 300);
}

void TestLogDownload::ringContents_data()
{
    QTest::addColumn<QVector<quint32>>("times"); // offsets from t0 in write order; 0 is an empty slot
    QTest::addColumn<int>("history");
    // History is keyed by record time: empty slots are dropped, a time seen again adds no point,
    // and the order in the ring does not matter.
    QTest::newRow("empty slots") << QVector<quint32>({300, 0, 600, 0, 0, 900, 1200}) << 4;
    QTest::newRow("duplicates") << QVector<quint32>({300, 600, 600, 900, 600}) << 3;
    QTest::newRow("unordered") << QVector<quint32>({900, 300, 1200, 600}) << 4;
    QTest::newRow("a block of empty slots") << QVector<quint32>({300, 0, 0, 0, 0, 0, 600}) << 2;
}

void TestLogDownload::ringContents()
{
    QFETCH(QVector<quint32>, times);
    QFETCH(int, history);
    std::vector<LogSlot> records;
    for (quint32 t : times) {
        // The values come from the record's index; only the time is replaced, and 0 leaves the
        // slot empty.
        LogSlot s = slot(int(records.size()));
        s.time = t == 0 ? 0 : t0 + t;
        records.push_back(s);
    }
    attachRing(records);
    UsbManager m;
    ManagerRecorder rec(m);
    // The period covers offsets up to 3000 s, every time used in the rows.
    m.readLog(at(0), at(10));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), QByteArray("success"));

    m.transformHistoryToSens("S", "U", "ZRX2", 0, 0, 0, 0, 0, 0);
    QCOMPARE(Sensor::instance()->vSensMeas.value(0).history.size(), history);
}

// markAt is the block the device marks as last, counted from 0, so 1 stops after two blocks;
// noMark keeps the device from ever marking one. code is the verdict's argument, checked only when
// not 0, and blocks is the number of 20 requests sent.
void TestLogDownload::endings_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("markAt");       // -1: at the end
    QTest::addColumn<bool>("noMark");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<int>>("progress");
    QTest::addColumn<int>("blocks");
    const Fault none = Fault::none();
    QTest::newRow("early mark") << 25 << 1 << false << none << QByteArray("success") << 0 << QVector<int>{20} << 2;
    // Without a mark the reader asks one block past the 25 records, then ends with error 4.
    QTest::newRow("no mark") << 25 << -1 << true << none << QByteArray("error") << 4
                             << QVector<int>({20, 40, 60, 80, 100}) << 6;
    // Records 100 to 200 lie past the 40 written, so one block answers and the job succeeds.
    QTest::newRow("nothing in the period") << 0 << -1 << false << none << QByteArray("success") << 0 << QVector<int>()
                                           << 1;
    // Equal positions may be a full ring: it is read to the ring's end.
    QTest::newRow("nothing in the period, no mark") << 0 << -1 << true << none << QByteArray("error") << 4
                                                    << QVector<int>({7, 15, 23, 31, 39, 46, 54, 62, 70, 78, 85, 93, 100})
                                                    << 13;
    // A refusal of the size or period request ends with updateError carrying the device's own
    // code, 7 or 3, before any block.
    QTest::newRow("size refused") << 25 << -1 << false << Fault::refused(LOG_SIZE, 7)
                                  << QByteArray("updateError") << 7 << QVector<int>() << 0;
    QTest::newRow("period refused") << 25 << -1 << false
                                    << Fault::refused(LOG_PERIOD, 3)
                                    << QByteArray("updateError") << 3 << QVector<int>() << 0;
    // A failed exchange, a refused or failed block and an unplug all end with error 2.
    QTest::newRow("size exchange fails") << 25 << -1 << false << Fault::readFailsFor(LOG_SIZE)
                                         << QByteArray("error") << 2 << QVector<int>() << 0;
    // Silent before any record: nothing was read (8), unlike a silence part way (3).
    QTest::newRow("period silent") << 25 << -1 << false << Fault::noReplyTo(LOG_PERIOD)
                                   << QByteArray("error") << 8 << QVector<int>() << 0;
    QTest::newRow("first block silent") << 25 << -1 << false << Fault::noReplyTo(LOG_BLOCK)
                                        << QByteArray("error") << 8 << QVector<int>() << 1;
    // Silence after two blocks ends with 3 and keeps their progress.
    QTest::newRow("third block silent") << 25 << -1 << false << Fault::noReplyTo(LOG_BLOCK).after(2)
                                        << QByteArray("error") << 3 << QVector<int>({20, 40}) << 3;
    // A block whose patched bytes name another device ends with 6 after one good block.
    QTest::newRow("block of another device") << 25 << -1 << false
                                             << Fault::patchedReplyTo(LOG_BLOCK, {{1, 0x01}, {2, 0xBB}, {3, 0xBB}})
                                                    .after(1)
                                             << QByteArray("error") << 6 << QVector<int>{20} << 2;
    QTest::newRow("block refused") << 25 << -1 << false << Fault::refused(LOG_BLOCK).after(1)
                                   << QByteArray("error") << 2 << QVector<int>{20} << 2;
    QTest::newRow("third block fails") << 25 << -1 << false << Fault::readFailsFor(LOG_BLOCK).after(2)
                                       << QByteArray("error") << 2 << QVector<int>({20, 40}) << 3;
    QTest::newRow("unplugged at a block") << 25 << -1 << false << Fault::unplugAt(LOG_BLOCK).after(1)
                                          << QByteArray("error") << 2 << QVector<int>{20} << 2;
    // The patched period reply puts the start outside the ring; the job ends with error 2 before
    // any block.
    QTest::newRow("start beyond the ring") << 25 << -1 << false
                                           << Fault::patchedReplyTo(LOG_PERIOD, {{5, 0x10}, {6, 0x04}})
                                           << QByteArray("error") << 2 << QVector<int>() << 0;
}

void TestLogDownload::endings()
{
    QFETCH(int, records);
    QFETCH(int, markAt);
    QFETCH(bool, noMark);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, result);
    QFETCH(int, code);
    QFETCH(QVector<int>, progress);
    QFETCH(int, blocks);
    // The ring always holds 40 records; the row's record count only sets the period asked.
    attachRing(series(0, 40));
    HidSim::edit([&](HidSim::Device &d) {
        d.logMarkAtBlock = markAt;
        d.logNoMark = noMark;
    });
    HidSim::addFault(fault);
    UsbManager m;
    // Shorter port timeouts, so rows where the device stays silent end well within the wait.
    m.hidPort()->setTimeouts(10, 200);
    ManagerRecorder rec(m);
    if (records > 0)
        m.readLog(at(0), at(records - 1));
    else
        m.readLog(at(100), at(200));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), result);
    // Exactly one verdict per job.
    QCOMPARE(rec.count("success") + rec.count("error") + rec.count("updateError"), 1);
    if (code)
        QCOMPARE(rec.args(result), QVariantList{code});
    QCOMPARE(rec.progress(), progress);
    // Qualified because the fetched blocks variable hides the helper.
    QCOMPARE(::blocks(), blocks);
    // The configuration read's bracket and the job's, whatever the ending.
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true, false, true}));
    QVERIFY(m.getCheckUsb());
    // The handle is closed on every ending.
    QCOMPARE(HidSim::openHandles(), 0);
}

// kept is the history left after the failure: silence or a lost link at the third block keeps the
// ten records of two blocks, a missing mark keeps all 25, and a block of another device keeps
// none.
void TestLogDownload::cutReadsKeepWhatWasRead_data()
{
    QTest::addColumn<bool>("noMark");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kept");
    QTest::newRow("silent at the third block") << false << Fault::noReplyTo(LOG_BLOCK).after(2) << 3 << 10;
    QTest::newRow("no last-block mark") << true << Fault::none() << 4 << 25;
    QTest::newRow("a block of another device") << false
                                               << Fault::patchedReplyTo(LOG_BLOCK, {{1, 0x01}, {4, 0x00}}).after(2)
                                               << 6 << 0;
    QTest::newRow("link lost") << false << Fault::readFailsFor(LOG_BLOCK).after(2) << 2 << 10;
}

void TestLogDownload::cutReadsKeepWhatWasRead()
{
    QFETCH(bool, noMark);
    QFETCH(Fault, fault);
    QFETCH(int, code);
    QFETCH(int, kept);
    attachRing(series(0, 40));
    HidSim::edit([&](HidSim::Device &d) { d.logNoMark = noMark; });
    HidSim::addFault(fault);
    UsbManager m;
    m.hidPort()->setTimeouts(10, 200);
    ManagerRecorder rec(m);
    m.readLog(at(0), at(24));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.args("error"), QVariantList{code});
    m.transformHistoryToSens("S", "00A1B2C3", "ZRX2", 0, 0, 0, 0, 0, 0);
    QCOMPARE(Sensor::instance()->vSensMeas.value(0).history.size(), kept);
}

// readLogOf names the sensor by line and UID; any mismatch ends with error 5 before any log
// command.
void TestLogDownload::onlyFromTheExpectedSensor_data()
{
    QTest::addColumn<QString>("plugged"); // "" a sensor, else another device's line
    QTest::addColumn<quint32>("pluggedUid");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("the expected sensor") << "" << 0x00A1B2C3u << "ZRX2" << "00A1B2C3" << QByteArray("success");
    QTest::newRow("same line, another UID") << "" << 0x00BBBB01u << "ZRX2" << "00A1B2C3" << QByteArray("error");
    QTest::newRow("another line") << "ZRX1" << 0x00A1B2C3u << "ZRX2" << "00A1B2C3" << QByteArray("error");
    QTest::newRow("a bridge") << "BRIDGE" << 0x00A1B2C3u << "ZRX2" << "00A1B2C3" << QByteArray("error");
}

void TestLogDownload::onlyFromTheExpectedSensor()
{
    QFETCH(QString, plugged);
    QFETCH(quint32, pluggedUid);
    QFETCH(QString, model);
    QFETCH(QString, uid);
    QFETCH(QByteArray, result);
    attachRing(series(0, 10));
    HidSim::edit([&](HidSim::Device &d) {
        if (!plugged.isEmpty())
            d.type = plugged.toStdString();
        // Both UID fields get the plugged value.
        d.uid = d.devUid = pluggedUid;
    });
    UsbManager m;
    ManagerRecorder rec(m);
    m.readLogOf(model, uid, at(0), at(9));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), result);
    const QStringList sent = SimRequests::commands();
    if (result == "error") {
        QCOMPARE(rec.args("error"), QVariantList{5});
        // None of 21, 1F or 20 goes out on a mismatch.
        QVERIFY2(!sent.contains("21") && !sent.contains("1F") && !sent.contains("20"), qPrintable(sent.join(' ')));
        // Nothing but the identification goes to a device of another line.
        if (!plugged.isEmpty())
            QCOMPARE(sent, QStringList{"01.00"});
    } else {
        // Ten records at five per block.
        QCOMPARE(sent.count("20"), 2);
    }
    QVERIFY(m.getCheckUsb());
}

// named tells whether otherDevice fires: only when the caller set the sensor with expectDevice and
// something else is plugged.
void TestLogDownload::everyExchangeInsideTheBusyBracket_data()
{
    QTest::addColumn<QString>("plugged");  // the line plugged; "" none
    QTest::addColumn<quint32>("pluggedUid");
    QTest::addColumn<bool>("expect");      // the caller names the device with expectDevice, else readLogOf
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("named");       // otherDevice() names the plugged device
    QTest::newRow("the expected sensor") << "ZRX2" << 0x00A1B2C3u << true << QByteArray("success") << false;
    QTest::newRow("expected, another UID") << "ZRX2" << 0x00BBBB01u << true << QByteArray("error") << true;
    QTest::newRow("expected, a bridge") << "BRIDGE" << 0x00A1B2C3u << true << QByteArray("error") << true;
    QTest::newRow("by line and UID, another UID") << "ZRX2" << 0x00BBBB01u << false << QByteArray("error")
                                                  << false;
    QTest::newRow("by line and UID, another line") << "ZRX1" << 0x00A1B2C3u << false << QByteArray("error")
                                                   << false;
    QTest::newRow("by line and UID, nothing plugged") << "" << 0u << false << QByteArray("error") << false;
}

// While the link is shown idle a page may start a command of its own: no log
// job may talk to the device, or give its verdict, outside its busy marks.
void TestLogDownload::everyExchangeInsideTheBusyBracket()
{
    QFETCH(QString, plugged);
    QFETCH(quint32, pluggedUid);
    QFETCH(bool, expect);
    QFETCH(QByteArray, result);
    QFETCH(bool, named);
    if (plugged.isEmpty()) {
        HidSim::detach();
    } else {
        attachRing(series(0, 10));
        HidSim::edit([&](HidSim::Device &d) {
            d.type = plugged.toStdString();
            d.uid = d.devUid = pluggedUid;
        });
    }
    UsbManager m;
    // One emitted signal, with the simulator's request count at that moment.
    struct Event {
        QByteArray name;
        bool busy; // the flag's new value for its changes
        size_t sent; // requests the device had received when it was emitted
    };
    // The direct connections run on the emitting thread, so the list is guarded.
    QMutex mutex;
    QVector<Event> events;
    const auto note = [&](const char *name, bool busy) {
        const size_t sent = HidSim::requests().size();
        QMutexLocker lock(&mutex);
        events.append({name, busy, sent});
    };
    // The signal carries the idle flag; busy is its inverse.
    connect(&m, &UsbManager::fCheckUsbChanged, &m, [&](bool idle) { note("busy", !idle); }, Qt::DirectConnection);
    connect(&m, &UsbManager::otherDevice, &m, [&] { note("otherDevice", false); }, Qt::DirectConnection);
    connect(&m, &UsbManager::success, &m, [&] { note("success", false); }, Qt::DirectConnection);
    connect(&m, &UsbManager::error, &m, [&] { note("error", false); }, Qt::DirectConnection);
    connect(&m, &UsbManager::updateError, &m, [&] { note("updateError", false); }, Qt::DirectConnection);
    if (expect) {
        m.expectDevice("ZRX2", "00A1B2C3");
        m.readLog(at(0), at(9));
    } else {
        m.readLogOf("ZRX2", "00A1B2C3", at(0), at(9));
    }
    QVERIFY(m.wait(10000));

    QByteArrayList names;
    bool busy = false;
    size_t sentWhenIdle = 0;
    // Replays the signals in order: a bracket must open with no request sent since the last close,
    // and every other signal must fall inside a bracket.
    for (const Event &e : qAsConst(events)) {
        names << e.name;
        if (e.name == "busy") {
            if (e.busy)
                QVERIFY2(e.sent == sentWhenIdle, qPrintable(names.join(' ') + ": sent while idle"));
            else
                sentWhenIdle = e.sent;
            busy = e.busy;
        } else {
            QVERIFY2(busy, qPrintable(names.join(' ') + ": said while idle"));
        }
    }
    QVERIFY2(!busy, qPrintable(names.join(' ') + ": the bracket stays open"));
    // No request comes after the final close.
    QCOMPARE(HidSim::requests().size(), sentWhenIdle);
    QVERIFY(m.getCheckUsb());
    QCOMPARE(names.count("otherDevice"), named ? 1 : 0);
    QCOMPARE(names.count("success") + names.count("error") + names.count("updateError"), 1);
    QVERIFY(names.contains(result));
    // With nothing plugged, nothing is sent at all.
    if (plugged.isEmpty())
        QCOMPARE(HidSim::requests().size(), size_t(0));
    else
        QVERIFY(HidSim::requests().size() > 0);
}

void TestLogDownload::badPeriodText()
{
    attachRing(series(0, 5));
    UsbManager m;
    ManagerRecorder rec(m);
    // An invalid day is refused before any request, with error 2 as the only signal.
    m.readLog(QStringLiteral("32.01.2026 00:00"), at(3));
    QVERIFY(m.wait(1000));
    QCOMPARE(rec.names(), QByteArrayList{"error"});
    QCOMPARE(rec.args("error"), QVariantList{2});
    QVERIFY(HidSim::requests().empty());
}

void TestLogDownload::withoutDevice()
{
    UsbManager m;
    ManagerRecorder rec(m);
    m.readLog(at(0), at(5));
    QVERIFY(m.wait(10000));
    // With no device the UID reads as zeros and the job ends with error 2, still inside its
    // bracket.
    QCOMPARE(rec.args("readyUID"), QVariantList{"00000000"});
    QCOMPARE(rec.results().last(), QByteArray("error"));
    QCOMPARE(rec.args("error"), QVariantList{2});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true, false, true}));
}

void TestLogDownload::interruptedAtExit()
{
    // 5000 records in 5000 slots with a slow frame give a long job to cut short.
    attachRing(series(0, 5000), 5000);
    HidSim::setFrame(std::chrono::microseconds(1000));
    auto *m = new UsbManager;
    ManagerRecorder rec(*m);
    m->readLog(at(0), at(4999)); // 1000 blocks: about 2 s on the simulated bus
    // Waits until the first block is reported, so the job is surely running.
    QTRY_VERIFY(rec.progress().value(0) > 0);
    delete m; // interrupts the job and waits for it
    // An interrupted job gives no verdict, leaves blocks unread, ends shown idle and releases the
    // handle.
    QCOMPARE(rec.count("success") + rec.count("error") + rec.count("updateError"), 0);
    QVERIFY(blocks() < 1000);
    QCOMPARE(rec.busyChanges().last(), true);
    QCOMPARE(HidSim::openHandles(), 0);
}

QTEST_GUILESS_MAIN(TestLogDownload)
#include "tst_logdownload.moc"
