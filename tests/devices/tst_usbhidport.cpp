// One exchange with the simulated device: bytes on the wire, faults, time-outs
// and serialisation.
#include "devices/usbhidport.h"
#include "devices/usbprotocol.h"
#include "tests/devices/usbtestutil.h"
#include "tests/support/hidsim/hidsim.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <cstring>

using HidSim::Fault;
using HidSim::anyRequest;
using namespace UsbProtocol;

// Lets HidSim::Fault be a column type in QTest data rows, so failures_data can add it and failures
// can take it back with QFETCH.
Q_DECLARE_METATYPE(HidSim::Fault)

class TestUsbHidPort : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void noDevice();
    void requestGoesOutAsOneReport();
    void refusalIsStillAReply();
    void emptyReadsAreWaitedFor();
    void failures_data();
    void failures();
    void silentDeviceEndsAtDeadline();
    void shortReplyLeavesTheRestZero();
    void unplugPartWay();
    void heldDeviceIsOpenedOnce();
    void exchangesFromTwoThreadsNeverOverlap();

private:
    // Sent by each transfer; init zeroes it before every test and sets only the command byte, so a
    // test fills in just the bytes it means to check.
    quint8 request[UsbProtocol::bufferSize] = {};
    // init fills this with 0xAA before every test, so any byte a test expects to be zero must have
    // been cleared by transfer itself.
    quint8 reply[UsbProtocol::bufferSize] = {};
};

// QtTest runs init before every test slot, so each test starts with an empty simulator, a GET_IDN
// request and a reply of 0xAA bytes.
void TestUsbHidPort::init()
{
    HidSim::reset();
    std::memset(request, 0, sizeof request);
    std::memset(reply, 0xAA, sizeof reply);
    request[0] = GET_IDN;
}

// With nothing attached, transfer fails at opening, sends nothing, leaves no handle open and still
// overwrites the first 64 reply bytes with zeros.
void TestUsbHidPort::noDevice()
{
    UsbHidPort port;
    QTest::ignoreMessage(QtDebugMsg, "open Device ERROR");
    QVERIFY(!port.transfer(request, reply));
    QVERIFY(HidSim::requests().empty());
    QCOMPARE(HidSim::openHandles(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(reply), 64), QByteArray(64, '\0'));
}

void TestUsbHidPort::requestGoesOutAsOneReport()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    UsbHidPort port;
    for (int i = 0; i < 62; ++i)
        request[i] = quint8(i + 1);
    request[62] = request[63] = 0xEE; // beyond the request: never sent
    QVERIFY(port.transfer(request, reply));

    const auto sent = HidSim::requests();
    QCOMPARE(int(sent.size()), 1);
    // The report is 63 bytes: report id 0 first, then request[0..61]. For example, sent[0][1] is
    // request[0] == 1 and sent[0][62] is request[61] == 62, so neither 0xEE byte appears.
    QCOMPARE(int(sent[0].size()), 63);
    QCOMPARE(int(sent[0][0]), 0); // report id
    for (int i = 0; i < 62; ++i)
        QCOMPARE(int(sent[0][size_t(i) + 1]), i + 1);
    QCOMPARE(HidSim::openHandles(), 0);
    QCOMPARE(int(reply[63]), 0);
}

// A refusal with code 9 still counts as a reply: transfer returns true, reply[0] is 0xFF and the
// code lands in reply[6].
void TestUsbHidPort::refusalIsStillAReply()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::refused(anyRequest, 9));
    UsbHidPort port;
    QVERIFY(port.transfer(request, reply));
    QCOMPARE(int(reply[0]), 0xFF);
    QCOMPARE(int(reply[6]), 9);
}

// The device gives five empty reads first. transfer keeps reading until real data arrives, so the
// identification string at offset 6 is intact.
void TestUsbHidPort::emptyReadsAreWaitedFor()
{
    HidSim::attach(HidSim::makeSensor("ZRX1B"));
    HidSim::addFault(Fault::emptyReadsBefore(anyRequest, 5));
    UsbHidPort port;
    QVERIFY(port.transfer(request, reply));
    QCOMPARE(QString::fromLatin1(reinterpret_cast<char *>(reply) + 6), QStringLiteral("ZRX1B"));
}

// received counts the requests the simulator recorded: 0 when the write itself fails, 1 when the
// write got through and only the read failed.
void TestUsbHidPort::failures_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("received");
    QTest::newRow("write fails") << Fault::writeFailsFor(anyRequest) << "write() ERROR" << 0;
    QTest::newRow("read fails") << Fault::readFailsFor(anyRequest) << "read() ERROR" << 1;
}

// Either failure leaves the handle closed and the reply zeroed. The port holds no broken state, as
// the second transfer shows.
void TestUsbHidPort::failures()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(int, received);
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(fault);
    UsbHidPort port;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QVERIFY(!port.transfer(request, reply));
    QCOMPARE(int(HidSim::requests().size()), received);
    QCOMPARE(HidSim::openHandles(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(reply), 64), QByteArray(64, '\0'));

    // The next exchange opens the device afresh and works.
    QVERIFY(port.transfer(request, reply));
}

// A silent device ends the exchange at defaultDeadlineMs. The check allows it to end 10 ms early
// and up to 1000 ms late.
void TestUsbHidPort::silentDeviceEndsAtDeadline()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::noReplyTo(anyRequest));
    UsbHidPort port;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!port.transfer(request, reply));
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= UsbHidPort::defaultDeadlineMs - 10, qPrintable(QString::number(took)));
    QVERIFY2(took < UsbHidPort::defaultDeadlineMs + 1000, qPrintable(QString::number(took)));
    QCOMPARE(HidSim::openHandles(), 0);

    // A late reply cannot be taken for the answer to the next request.
    request[0] = GET_VERSION;
    // The second request asks for the version rather than the identification, so a stale answer to
    // the first request would show up as the wrong string.
    request[1] = UsbProtocol::subVersion;
    QVERIFY(port.transfer(request, reply));
    QCOMPARE(QString::fromLatin1(reinterpret_cast<char *>(reply) + 6), QStringLiteral("ZRX fw 2.4.1"));
}

// Only 8 bytes come back: reply[0] is 0x01, bytes 6 and 7 are "ZR", and bytes 8 to 63 end zero
// rather than keeping the 0xAA fill.
void TestUsbHidPort::shortReplyLeavesTheRestZero()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::shortReplyTo(anyRequest, 8));
    UsbHidPort port;
    QVERIFY(port.transfer(request, reply));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(reply), 10), QByteArray("\x01\0\0\0\0\0ZR\0\0", 10));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(reply) + 8, 56), QByteArray(56, '\0'));
}

// The unplug takes effect after one request. The first exchange succeeds, the second fails at its
// read and the third fails at open.
void TestUsbHidPort::unplugPartWay()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    HidSim::addFault(Fault::unplugAt(anyRequest).after(1));
    UsbHidPort port;
    QVERIFY(port.transfer(request, reply));
    QTest::ignoreMessage(QtDebugMsg, "read() ERROR");
    QVERIFY(!port.transfer(request, reply));
    QTest::ignoreMessage(QtDebugMsg, "open Device ERROR");
    QVERIFY(!port.transfer(request, reply));
    QCOMPARE(HidSim::openHandles(), 0);
}

// Between hold and release, five transfers share one handle (openCount 1). After release, each
// transfer opens and closes the device again, which raises openCount to 2 with no handle left
// open.
void TestUsbHidPort::heldDeviceIsOpenedOnce()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    UsbHidPort port;
    port.hold();
    for (int i = 0; i < 5; ++i)
        QVERIFY(port.transfer(request, reply));
    QCOMPARE(HidSim::openCount(), 1);
    QCOMPARE(HidSim::openHandles(), 1);
    port.release();
    QCOMPARE(HidSim::openHandles(), 0);
    QVERIFY(port.transfer(request, reply));
    QCOMPARE(HidSim::openCount(), 2);
    QCOMPARE(HidSim::openHandles(), 0);
}

// Two threads each run 300 GET_CFG exchanges on one port, and every reply must echo GET_CFG. The
// simulator must never see two exchanges interleave or more than one handle open at a time.
void TestUsbHidPort::exchangesFromTwoThreadsNeverOverlap()
{
    HidSim::attach(HidSim::makeSensor("ZRX2"));
    // Every reply needs a few reads, which widens the window for overlap.
    HidSim::addFault(Fault::emptyReadsBefore(anyRequest, 3).always());
    UsbHidPort port;
    auto work = [&port] {
        quint8 req[UsbProtocol::bufferSize] = {GET_CFG};
        quint8 rep[UsbProtocol::bufferSize];
        for (int i = 0; i < 300; ++i)
            if (!port.transfer(req, rep) || rep[0] != GET_CFG)
                return false;
        return true;
    };
    bool otherOk = false;
    QThread *other = QThread::create([&] { otherOk = work(); });
    other->start();
    const bool ok = work();
    QVERIFY(other->wait(60000));
    delete other;
    QVERIFY(ok);
    QVERIFY(otherOk);
    QVERIFY(!HidSim::overlapped());
    QCOMPARE(HidSim::maxOpenHandles(), 1);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUsbHidPort)
#include "tst_usbhidport.moc"
