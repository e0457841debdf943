// The rule of the on-line check that every server request makes first.
#include "platform/platform.h"

#include <QtTest>

using Flags = QNetworkInterface::InterfaceFlags;
Q_DECLARE_METATYPE(QList<Flags>)

class TstOnlineCheck : public QObject
{
    Q_OBJECT

private slots:
    void ruleOverInterfaces_data();
    void ruleOverInterfaces();
};

void TstOnlineCheck::ruleOverInterfaces_data()
{
    QTest::addColumn<QList<Flags>>("interfaces");
    QTest::addColumn<bool>("online");
    const Flags loopback = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsLoopBack;
    const Flags wired = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast
                        | QNetworkInterface::CanMulticast;
    const Flags unplugged = QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast; // no carrier
    const Flags down = QNetworkInterface::CanBroadcast;
    const Flags tunnel = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsPointToPoint;

    QTest::newRow("no interface") << QList<Flags>{} << false;
    QTest::newRow("loopback alone") << QList<Flags>{loopback} << false;
    QTest::newRow("loopback and an unplugged cable") << QList<Flags>{loopback, unplugged} << false;
    QTest::newRow("loopback and an interface switched off") << QList<Flags>{loopback, down} << false;
    QTest::newRow("loopback and a connected cable") << QList<Flags>{loopback, wired} << true;
    QTest::newRow("connected interface listed first") << QList<Flags>{wired, loopback} << true;
    QTest::newRow("a tunnel") << QList<Flags>{loopback, tunnel} << true;
    QTest::newRow("running but not up") << QList<Flags>{loopback, Flags(QNetworkInterface::IsRunning)} << false;
}

void TstOnlineCheck::ruleOverInterfaces()
{
    QFETCH(QList<Flags>, interfaces);
    QFETCH(bool, online);
    QCOMPARE(Platform::isOnlineWith(interfaces), online);
}

QTEST_GUILESS_MAIN(TstOnlineCheck)
#include "tst_onlinecheck.moc"
