// Firmware upload on the manager's thread, against the simulated bridge.
#include "devices/usbhidport.h"
#include "devices/usbmanager.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::Fault;
using namespace UsbProtocol;

// Lets Fault serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HidSim::Fault)

namespace {

QByteArray image(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 3) % 251 + 1);
    return b;
}

} // namespace

class TestFirmwareUpload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sizes_data();
    void sizes();
    void emptyImageIsRefused();
    void refusedStart();
    void failures_data();
    void failures();
    void writtenOnlyIntoTheVersionChosenFor_data();
    void writtenOnlyIntoTheVersionChosenFor();
    void startThatReachedNoBridge_data();
    void startThatReachedNoBridge();
    void interruptedAtExit();
    void newUploadReplacesRunningOne();
};

void TestFirmwareUpload::init()
{
    HidSim::reset();
    // Each test starts with a fresh simulated bridge attached, with no faults or recorded
    // requests.
    HidSim::attach(HidSim::makeBridge());
}

void TestFirmwareUpload::sizes_data()
{
    QTest::addColumn<int>("size");
    // empty: only checked for its shape. 0 comes once the bridge has accepted the start.
    QTest::addColumn<QVector<int>>("progress");
    QTest::newRow("1") << 1 << QVector<int>{0, 100};
    QTest::newRow("60") << 60 << QVector<int>{0, 100};
    // Each 60-byte chunk but the last reports sent bytes * 100 / size, truncated, and the end
    // reports 100; 61 bytes: 60 * 100 / 61 = 98.
    QTest::newRow("61") << 61 << QVector<int>{0, 98, 100};
    QTest::newRow("120") << 120 << QVector<int>{0, 50, 100};
    // 121 bytes, three chunks: 6000 / 121 = 49 and 12000 / 121 = 99, then 100.
    QTest::newRow("121") << 121 << QVector<int>{0, 49, 99, 100};
    // 240017 bytes make 4001 chunks; each percent from 0 to 100 is then expected once, so repeated
    // values are not emitted.
    QTest::newRow("large") << 60 * 4000 + 17 << QVector<int>();
}

void TestFirmwareUpload::sizes()
{
    QFETCH(int, size);
    QFETCH(QVector<int>, progress);
    UsbManager m;
    ManagerRecorder rec(m);
    const QByteArray img = image(size);
    m.loadFw(img);
    QVERIFY(m.wait(60000));

    // Rounds up to whole chunks: 61 gives 2, 120 gives 2, 121 gives 3.
    const int chunks = (size + 59) / 60;
    const QVector<int> got = rec.progress();
    if (!progress.isEmpty()) {
        QCOMPARE(got, progress);
    } else {
        QCOMPARE(got.size(), 101);
        for (int i = 0; i < got.size(); ++i)
            QCOMPARE(got[i], i);
    }
    // Only the last result must be updateOk; earlier results are not checked.
    QCOMPARE(rec.results().mid(rec.results().size() - 1), QByteArrayList{"updateOk"});
    QCOMPARE(rec.count("updateError"), 0);
    // The job's bracket around the restart's own one.
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, false, true, true}));
    QVERIFY(m.getCheckUsb());

    const HidSim::Device d = HidSim::device();
    QCOMPARE(d.fwStarts, 1);
    QCOMPARE(d.resets, 1);
    QCOMPARE(int(d.fwFlags.size()), chunks);
    QCOMPARE(int(d.fwFlags[0]), 0);
    for (int k = 1; k < chunks; ++k)
        QCOMPARE(int(d.fwFlags[size_t(k)]), (k < chunks - 1 || size % 60 == 0) ? 1 : 2);
    const QByteArray received(reinterpret_cast<const char *>(d.fwImage.data()), int(d.fwImage.size()));
    // The bridge receives whole chunks, so the tail of the last one is zero padding.
    QCOMPARE(received.size(), chunks * 60);
    QCOMPARE(received.left(size), img);
    QCOMPARE(received.mid(size), QByteArray(chunks * 60 - size, '\0'));

    const QStringList commands = SimRequests::commands();
    QCOMPARE(commands.first(), QStringLiteral("1D.03"));
    QCOMPARE(commands.last(), QStringLiteral("1E"));
    // One start request, one request per chunk and a closing 1E.
    QCOMPARE(commands.size(), chunks + 2);
    // The start request carries only its sub-code and zero bytes, no image data.
    QCOMPARE(SimRequests::find(0x1D, 0), bytes({0x1D, 0x03}) + QByteArray(60, '\0'));
    // The whole job, the restart included, used a single open handle.
    QCOMPARE(HidSim::openCount(), 1);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestFirmwareUpload::emptyImageIsRefused()
{
    UsbManager m;
    ManagerRecorder rec(m);
    m.loadFw(QByteArray());
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results(), QByteArrayList{"updateError"});
    QCOMPARE(rec.args("updateError"), QVariantList{1});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QVERIFY(HidSim::requests().empty());
}

void TestFirmwareUpload::refusedStart()
{
    // The bridge refuses the start with code 5; updateError must carry that code, and no chunk
    // follows.
    HidSim::edit([](HidSim::Device &d) { d.fwStartError = 5; });
    UsbManager m;
    ManagerRecorder rec(m);
    m.loadFw(image(500));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results(), QByteArrayList{"updateError"});
    QCOMPARE(rec.args("updateError"), QVariantList{5});
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    QCOMPARE(SimRequests::commands(), QStringList{"1D.03"});
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestFirmwareUpload::failures_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QVector<int>>("progress");
    QTest::addColumn<int>("sent");        // FW requests the device received
    // writeCut(): the start went out and its answer did not come, so the
    // bridge may have begun (progress tells that once it did answer).
    QTest::addColumn<bool>("startMayBeTaken");
    // The start reached no bridge: error(2), not a refusal with a code.
    QTest::addColumn<bool>("notStarted");
    // The first FW request starts the upload; chunks follow.
    QTest::newRow("no device") << false << Fault::readFailsFor(FW) << QVector<int>() << 0 << false << true;
    QTest::newRow("start not written") << true << Fault::writeFailsFor(FW) << QVector<int>() << 0 << false << true;
    // The start went out but its answer was lost: one request sent and writeCut reported.
    QTest::newRow("start read fails") << true << Fault::readFailsFor(FW) << QVector<int>() << 1 << true << false;
    QTest::newRow("start silent") << true << Fault::noReplyTo(FW) << QVector<int>() << 1 << true << false;
    // With 300 bytes the progress after chunk k is 20k; the start and three chunks reached the
    // device when the third read fails.
    QTest::newRow("third chunk fails") << true << Fault::readFailsFor(FW).after(3) << QVector<int>({0, 20, 40}) << 4
                                       << false << false;
    // A failed write means the third chunk never arrived, so only three requests count.
    QTest::newRow("third chunk not written") << true << Fault::writeFailsFor(FW).after(3)
                                             << QVector<int>({0, 20, 40}) << 3 << false << false;
    QTest::newRow("unplugged at the second chunk") << true << Fault::unplugAt(FW).after(2) << QVector<int>{0, 20}
                                                   << 3 << false << false;
}

void TestFirmwareUpload::failures()
{
    QFETCH(bool, present);
    QFETCH(Fault, fault);
    QFETCH(QVector<int>, progress);
    QFETCH(int, sent);
    QFETCH(bool, startMayBeTaken);
    QFETCH(bool, notStarted);
    if (!present)
        HidSim::detach();
    HidSim::addFault(fault);
    UsbManager m;
    ManagerRecorder rec(m);
    m.loadFw(image(300)); // five chunks
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().mid(rec.results().size() - 1),
             QByteArrayList{notStarted ? "error" : "updateError"});
    // A job that never reached the bridge reports error 2; one that did reports updateError 1.
    QCOMPARE(rec.args(notStarted ? "error" : "updateError"), QVariantList{notStarted ? 2 : 1});
    QCOMPARE(rec.count("updateOk"), 0);
    QCOMPARE(rec.count("writeCut"), startMayBeTaken ? 1 : 0);
    QCOMPARE(rec.progress(), progress);
    QCOMPARE(rec.busyChanges(), QVector<bool>({false, true}));
    // No failed upload ever sends the closing 1E request.
    QCOMPARE(SimRequests::commands().count(QStringLiteral("1E")), 0);
    int fw = 0;
    for (const QString &c : SimRequests::commands())
        fw += c.startsWith(QLatin1String("1D"));
    QCOMPARE(fw, sent);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestFirmwareUpload::writtenOnlyIntoTheVersionChosenFor_data()
{
    QTest::addColumn<QString>("chosenFor");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("ending"); // the signal that ends the job
    QTest::addColumn<int>("code");
    Fault silent = Fault::noReplyTo(0x01);
    silent.sub = subVersion;
    // The same version uploads; another version ends with FwOtherVersion before any start; a
    // silent version ends with error 2.
    QTest::newRow("same version") << "BR fw 1.7" << Fault::none() << true << QByteArray("updateOk") << 0;
    QTest::newRow("another version") << "5.3" << Fault::none() << false << QByteArray("error")
                                     << int(UsbManager::FwOtherVersion);
    // Which image the bridge takes is unknown: nothing is started.
    QTest::newRow("version not answered") << "BR fw 1.7" << silent << false << QByteArray("error") << 2;
}

void TestFirmwareUpload::writtenOnlyIntoTheVersionChosenFor()
{
    QFETCH(QString, chosenFor);
    QFETCH(Fault, fault);
    QFETCH(bool, written);
    QFETCH(QByteArray, ending);
    QFETCH(int, code);
    HidSim::addFault(fault);
    UsbManager m;
    m.hidPort()->setTimeouts(5, 150);
    ManagerRecorder rec(m);
    // Binds the job to this bridge type and uid; a different one found later is reported through
    // otherDevice.
    m.expectDevice("BRIDGE", "0BD20001");
    m.loadFwFor(chosenFor, image(130));
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.results().last(), ending);
    if (ending == "error")
        QCOMPARE(rec.args("error"), QVariantList{code});
    QCOMPARE(rec.count("writeCut"), 0);
    QCOMPARE(HidSim::device().fwStarts, written ? 1 : 0);
    // In each row the third request is 01.02, sent before any start.
    QCOMPARE(SimRequests::commands().mid(2, 1), QStringList{"01.02"});
    QCOMPARE(rec.busyChanges().last(), true);
    QCOMPARE(HidSim::openHandles(), 0);
}

// The bridge gone or another in its place just before the start: nothing reached a bridge,
// and that is not told as a refusal.
void TestFirmwareUpload::startThatReachedNoBridge_data()
{
    QTest::addColumn<QString>("chosenFor"); // empty: any version
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("swap");
    HidSim::Device other = HidSim::makeBridge();
    other.uid = other.devUid = 0x0BD20002;
    Fault afterVersion = Fault::swapAfter(0x01, other);
    afterVersion.sub = subVersion;
    QTest::newRow("unplugged") << QString() << Fault::writeFailsFor(FW) << false;
    QTest::newRow("another bridge after the check") << QString() << Fault::swapAfter(GET_CFG, other).after(0) << true;
    QTest::newRow("another bridge after its version") << "BR fw 1.7" << afterVersion << true;
}

void TestFirmwareUpload::startThatReachedNoBridge()
{
    QFETCH(QString, chosenFor);
    QFETCH(Fault, fault);
    QFETCH(bool, swap);
    HidSim::addFault(fault);
    UsbManager m;
    m.hidPort()->setTimeouts(5, 150);
    ManagerRecorder rec(m);
    m.expectDevice("BRIDGE", "0BD20001");
    if (chosenFor.isEmpty())
        m.loadFw(image(130));
    else
        m.loadFwFor(chosenFor, image(130));
    QVERIFY(m.wait(10000));
    if (swap) {
        // A swapped bridge is reported with its type and uid, and the job then ends with
        // updateError.
        QCOMPARE(rec.results(), QByteArrayList({"otherDevice", "updateError"}));
        QCOMPARE(rec.args("otherDevice"), QVariantList({"BRIDGE", "0BD20002"}));
    } else {
        QCOMPARE(rec.results(), QByteArrayList{"error"});
        QCOMPARE(rec.args("error"), QVariantList{2});
    }
    QCOMPARE(HidSim::device().fwStarts, 0);
    // Neither the bridge now attached nor any swapped-out one received a start.
    for (const HidSim::Device &d : HidSim::swappedOut())
        QCOMPARE(d.fwStarts, 0);
    QCOMPARE(rec.busyChanges().last(), true);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestFirmwareUpload::interruptedAtExit()
{
    // A one-millisecond frame slows the simulated bus so the job can be caught mid-way.
    HidSim::setFrame(std::chrono::microseconds(1000));
    auto *m = new UsbManager;
    ManagerRecorder rec(*m);
    m->loadFw(image(60 * 2000)); // about 4 s on the simulated bus
    // value(1) is 0 until a second progress report exists, so this waits until at least one chunk
    // is acknowledged.
    QTRY_VERIFY(rec.progress().value(1) > 0);
    delete m; // interrupts the job and waits for it
    QCOMPARE(rec.count("updateOk"), 0);
    QCOMPARE(rec.count("updateError"), 0);
    QCOMPARE(rec.busyChanges().last(), true);
    // Fewer than all 2000 chunks arrived, and no restart followed the interruption.
    QVERIFY(int(HidSim::device().fwFlags.size()) < 2000);
    QCOMPARE(HidSim::device().resets, 0);
    QCOMPARE(HidSim::openHandles(), 0);
}

void TestFirmwareUpload::newUploadReplacesRunningOne()
{
    HidSim::setFrame(std::chrono::microseconds(1000));
    UsbManager m;
    ManagerRecorder rec(m);
    m.loadFw(image(60 * 2000));
    // Waits until the first upload is under way before replacing it.
    QTRY_VERIFY(rec.progress().value(1) > 0);
    const QByteArray second = image(130);
    m.loadFw(second);
    QVERIFY(m.wait(10000));
    QCOMPARE(rec.count("updateOk"), 1);
    QCOMPARE(rec.count("updateError"), 0);
    const HidSim::Device d = HidSim::device();
    // Both jobs started, but only the second finished and restarted the bridge, and the bridge now
    // holds the second image.
    QCOMPARE(d.fwStarts, 2);
    QCOMPARE(d.resets, 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(d.fwImage.data()), 130), second);
    QVERIFY(m.getCheckUsb());
}

QTEST_GUILESS_MAIN(TestFirmwareUpload)
#include "tst_firmwareupload.moc"
