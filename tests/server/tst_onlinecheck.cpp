// The rule of the on-line check that every server request makes first.
#include "platform/platform.h"

#include <QtTest>
#include <algorithm>

using Flags = QNetworkInterface::InterfaceFlags;
// Registering the list of flag sets with the meta-type system lets QTest::addColumn and QFETCH
// carry it as a data column.
Q_DECLARE_METATYPE(QList<Flags>)

class TstOnlineCheck : public QObject
{
    Q_OBJECT

private slots:
    void ruleOverInterfaces_data();
    void ruleOverInterfaces();
    void machineIsRead();
    void standInsTakeOverAndGo();
};

// Every row pairs a list of interface flag sets with the answer expected from isOnlineWith. Across
// the rows, the answer is true only when some interface without IsLoopBack has both IsUp and
// IsRunning.
void TstOnlineCheck::ruleOverInterfaces_data()
{
    QTest::addColumn<QList<Flags>>("interfaces");
    QTest::addColumn<bool>("online");
    const Flags loopback = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsLoopBack;
    const Flags wired = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast
                        | QNetworkInterface::CanMulticast;
    // The missing IsRunning alone turns this cable into "not online" (row 35), even though it is
    // up.
    const Flags unplugged = QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast; // no carrier
    const Flags down = QNetworkInterface::CanBroadcast;
    const Flags tunnel = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsPointToPoint;

    // An empty list answers false, not an error.
    QTest::newRow("no interface") << QList<Flags>{} << false;
    QTest::newRow("loopback alone") << QList<Flags>{loopback} << false;
    QTest::newRow("loopback and an unplugged cable") << QList<Flags>{loopback, unplugged} << false;
    QTest::newRow("loopback and an interface switched off") << QList<Flags>{loopback, down} << false;
    QTest::newRow("loopback and a connected cable") << QList<Flags>{loopback, wired} << true;
    // This is the row above in the other order, so where the usable interface stands in the list
    // makes no difference.
    QTest::newRow("connected interface listed first") << QList<Flags>{wired, loopback} << true;
    // A point-to-point interface counts like a cable as long as it is up and running.
    QTest::newRow("a tunnel") << QList<Flags>{loopback, tunnel} << true;
    // IsRunning without IsUp is not enough; both flags are needed.
    QTest::newRow("running but not up") << QList<Flags>{loopback, Flags(QNetworkInterface::IsRunning)} << false;
}

void TstOnlineCheck::ruleOverInterfaces()
{
    QFETCH(QList<Flags>, interfaces);
    QFETCH(bool, online);
    // isOnlineWith takes the flags as given, so the rule is checked apart from whatever interfaces
    // this machine has.
    QCOMPARE(Platform::isOnlineWith(interfaces), online);
}

// With nothing stood in, the answer is the machine's: some interface other
// than loopback up and running, as the system lists them now.
void TstOnlineCheck::machineIsRead()
{
    // The expected answer is worked out here from the real interface list, so the check passes on
    // any machine whatever its network. It excludes loopback both by type and by flag.
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const bool expected = std::any_of(all.cbegin(), all.cend(), [](const QNetworkInterface &i) {
        return i.type() != QNetworkInterface::Loopback && (i.flags() & QNetworkInterface::IsUp)
               && (i.flags() & QNetworkInterface::IsRunning) && !(i.flags() & QNetworkInterface::IsLoopBack);
    });
    QCOMPARE(Platform::isOnline(), expected);
}

// The interfaces stood in are what the check reads; a whole check stood in
// overrides them; each emptied gives the machine back.
void TstOnlineCheck::standInsTakeOverAndGo()
{
    const bool machine = Platform::isOnline();
    const Flags loopback = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsLoopBack;
    const Flags wired = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    // With only loopback read, the answer is false however the machine is connected.
    Platform::setInterfaceReader([=] { return QList<Flags>{loopback}; });
    QVERIFY(!Platform::isOnline());
    Platform::setInterfaceReader([=] { return QList<Flags>{loopback, wired}; });
    QVERIFY(Platform::isOnline());
    // The stood-in check answers false although the reader still lists a running cable, so the
    // check takes precedence over the reader.
    Platform::setOnlineCheck([] { return false; });
    QVERIFY(!Platform::isOnline());
    // An empty function clears the check, so the reader set just above answers again and gives
    // true.
    Platform::setOnlineCheck({});
    QVERIFY(Platform::isOnline());
    Platform::setInterfaceReader({});
    QCOMPARE(Platform::isOnline(), machine);
}

QTEST_GUILESS_MAIN(TstOnlineCheck)
#include "tst_onlinecheck.moc"
