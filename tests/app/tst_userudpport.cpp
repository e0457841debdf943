/*
 * Tests UserUdpPort, which listens on a UDP port and emits sendUdpData with each datagram split
 * into a stamp and a text. A stamp is the bytes up to and including the first "]:" and is decoded
 * as Latin-1; the rest is decoded as Windows-1251, and everything from the first NUL byte on is
 * dropped. The split is also checked through splitUdpDatagram without a socket. Other tests cover
 * the order of a burst, rebinding to another port, refused ports that leave the old binding in
 * place, and releasing the port. Helpers find free ports by binding port 0 and send real datagrams
 * over loopback.
 */
#include "app/userudpport.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QUdpSocket>
#include <QtTest>

namespace {

QByteArray cp1251(const QString &text)
{
    // Encodes test text the way the expected senders would, so the listener's decoding can be
    // checked byte for byte.
    return QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
}

// A port nobody holds right now.
quint16 freePort()
{
    // Port 0 lets the system choose; the probe closes when it goes out of scope, so the returned
    // port is free again. Returns 0 if the bind fails.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

bool portIsFree(quint16 port)
{
    QUdpSocket probe;
    // With DontShareAddress the bind succeeds only when no other socket holds the port.
    return probe.bind(QHostAddress::Any, port, QUdpSocket::DontShareAddress);
}

void send(const QByteArray &datagram, quint16 port)
{
    QUdpSocket sender;
    // The whole datagram must go out in one write, or the test fails here.
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
}

} // namespace

class TestUserUdpPort : public QObject
{
    Q_OBJECT

private slots:
    void datagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("text");
        QTest::newRow("stamp and Cyrillic")
            << QByteArray("[12.12.2026 10:15:00]:") + cp1251(" Дверь открыта") << "[12.12.2026 10:15:00]:"
            << " Дверь открыта";
        // The stamp bytes are Windows-1251, but the expected stamp reads them as Latin-1, which
        // shows that only the text after the mark is decoded with the code page.
        QTest::newRow("Latin-1 stamp") << cp1251("[Пн]:") + cp1251("Да") << QString::fromLatin1(cp1251("[Пн]:"))
                                       << "Да";
        // Only the first "]:" ends the stamp; a second mark stays in the text.
        QTest::newRow("first mark counts") << QByteArray("[a]:[b]: c") << "[a]:" << "[b]: c";
        QTest::newRow("mark at the end") << QByteArray("[a]:") << "[a]:" << "";
        QTest::newRow("no stamp") << cp1251("Тревога") << "" << "Тревога";
        // A "[" alone is not enough: without "]:" the stamp is empty and the whole datagram is
        // text.
        QTest::newRow("bracket without colon") << QByteArray("[a] b") << "" << "[a] b";
        QTest::newRow("empty") << QByteArray() << "" << "";
        // The datagram is cut at its first NUL before splitting, so a leading NUL leaves nothing.
        QTest::newRow("NUL at once") << QByteArray("\0[a]: b", 7) << "" << "";
        QTest::newRow("bytes after NUL dropped") << QByteArray("[a]: b\0[c]: d", 13) << "[a]:" << " b";
        // Cutting at the NUL leaves "[a", which has no mark, so it all becomes text.
        QTest::newRow("NUL inside the stamp") << QByteArray("[a\0]: b", 7) << "" << "[a";
        // 0x98 has no letter in the code page; whatever the codec makes of it, its neighbours stay.
        QTest::newRow("byte missing from the code page")
            << QByteArray("[a]:x\x98y") << "[a]:"
            << QString("x" + QTextCodec::codecForName("Windows-1251")->toUnicode("\x98") + "y");
        // 65507 is the largest UDP payload over IPv4 (65535 minus the 20-byte IP header and the
        // 8-byte UDP header); after the 4-byte stamp, 65503 bytes of 0xFF remain and each is
        // expected to decode to one character.
        const QByteArray big = QByteArray("[t]:") + QByteArray(65507 - 4, '\xFF');
        QTest::newRow("largest datagram") << big << "[t]:" << QString(65507 - 4, QChar(0x044F));
    }

    void datagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, stamp);
        QFETCH(QString, text);
        // Each data row gets a new port and a new listener, so a datagram left over from an
        // earlier row cannot be counted.
        const quint16 port = freePort();
        UserUdpPort listener;
        QVERIFY(listener.connectUdpPort(QString::number(port), false));
        QSignalSpy spy(&listener, &UserUdpPort::sendUdpData);
        send(datagram, port);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), stamp);
        QCOMPARE(spy.at(0).at(1).toString(), text);
        // The same split without a socket.
        const UdpMessage message = splitUdpDatagram(datagram);
        QCOMPARE(message.stamp, stamp);
        QCOMPARE(message.text, text);
    }

    void burstArrivesOnceInOrder_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("back to back") << 1001;
        QTest::newRow("in chunks of 100") << 100;
    }

    void burstArrivesOnceInOrder()
    {
        QFETCH(int, chunk);
        // The row that sends back to back needs roughly 1 KiB of receive buffer per datagram, so
        // 1001 × 1024 bytes; if the kernel grants less, datagrams would be dropped, and the row is
        // skipped instead.
        if (chunk > 100) {
            // The kernel caps the buffer that the listener asks for (net.core.rmem_max).
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
            probe.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
            if (probe.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt() < chunk * 1024)
                QSKIP("net.core.rmem_max is too small to hold 1000 datagrams sent back to back");
        }
        const quint16 port = freePort();
        UserUdpPort listener;
        QVERIFY(listener.connectUdpPort(QString::number(port), true));
        QSignalSpy spy(&listener, &UserUdpPort::sendUdpData);
        QUdpSocket sender;
        const int count = 1000;
        // Sends 1001 datagrams numbered 0 to 1000. With chunk 100 the loop waits after 100, 200, …
        // 1000 of them. With chunk 1001 it never waits inside the loop, so everything is sent back
        // to back.
        for (int i = 0; i <= count; ++i) {
            const QByteArray datagram = QByteArray("[") + QByteArray::number(i) + "]:" + cp1251(" сообщение");
            QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
            if ((i + 1) % chunk == 0)
                QTRY_COMPARE_WITH_TIMEOUT(spy.count(), i + 1, 10000);
        }
        // The last one closes the burst: nothing before it may be missing or repeated.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), count + 1, 10000);
        for (int i = 0; i <= count; ++i) {
            // Checking by index shows each number arrived exactly once and in the order it was
            // sent.
            QCOMPARE(spy.at(i).at(0).toString(), QStringLiteral("[%1]:").arg(i));
            QCOMPARE(spy.at(i).at(1).toString(), QStringLiteral(" сообщение"));
        }
    }

    void portChange()
    {
        const quint16 first = freePort();
        const quint16 second = freePort();
        // Two calls to freePort could return the same port, since each probe releases its port;
        // the test needs them to differ.
        QVERIFY(first != second);
        UserUdpPort listener;
        QVERIFY(listener.connectUdpPort(QString::number(first), false));
        QVERIFY(listener.connectUdpPort(QString::number(second), false));
        QCOMPARE(listener.boundPort(), second);
        // Binding the second port must release the first.
        QVERIFY(portIsFree(first));
        // The same port again keeps its binding.
        QVERIFY(listener.connectUdpPort(QString::number(second), false));
        QSignalSpy spy(&listener, &UserUdpPort::sendUdpData);
        // The datagram to the old port must not reach the listener, so the only signal carries the
        // stamp "[2]:".
        send("[1]: old", first);
        send("[2]: new", second);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("[2]:"));
    }

    void refusedPortKeepsBinding_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("in use") << "";
        // 65536 and larger do not fit in a 16-bit port, and -1 is invalid, so each must be
        // refused.
        QTest::newRow("above range") << "65536";
        QTest::newRow("far above range") << "70000";
        QTest::newRow("negative") << "-1";
    }

    void refusedPortKeepsBinding()
    {
        QFETCH(QString, port);
        QUdpSocket holder;
        if (port.isEmpty()) {
            QVERIFY(holder.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
            port = QString::number(holder.localPort());
        }
        const quint16 kept = freePort();
        UserUdpPort listener;
        QVERIFY(listener.connectUdpPort(QString::number(kept), false));
        // A refused port must return false and leave the earlier binding working, as the datagram
        // below shows.
        QVERIFY(!listener.connectUdpPort(port, false));
        QCOMPARE(listener.boundPort(), kept);
        QSignalSpy spy(&listener, &UserUdpPort::sendUdpData);
        send("[k]: still here", kept);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(1).toString(), QString(" still here"));
    }

    void disconnectReleasesPort()
    {
        const quint16 port = freePort();
        UserUdpPort listener;
        // boundPort is 0 whenever no port is held.
        QCOMPARE(listener.boundPort(), quint16(0));
        QVERIFY(listener.connectUdpPort(QString::number(port), false));
        // While the listener holds the port, an exclusive bind elsewhere fails.
        QVERIFY(!portIsFree(port));
        listener.disconnectUdpPort();
        QCOMPARE(listener.boundPort(), quint16(0));
        QVERIFY(portIsFree(port));
        QVERIFY(listener.connectUdpPort(QString::number(port), false));
        QSignalSpy spy(&listener, &UserUdpPort::sendUdpData);
        send("[r]: again", port);
        QVERIFY(spy.wait(5000));
        // A text that is no number binds a port the system picks.
        QVERIFY(listener.connectUdpPort("port", false));
        // The new port must be nonzero and different from the previous one, which shows the old
        // binding was replaced.
        QVERIFY(listener.boundPort() != 0);
        QVERIFY(listener.boundPort() != port);
    }
};

// A QCoreApplication is enough here; the sockets and QSignalSpy only need its event loop.
QTEST_GUILESS_MAIN(TestUserUdpPort)
#include "tst_userudpport.moc"
