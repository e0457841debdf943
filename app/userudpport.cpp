/*
 * Receives UDP datagrams on one bound port and emits each one as a stamp and a text.
 * connectUdpPort binds a fresh socket before swapping it in for the current one, so a failed bind
 * leaves the old binding working; the old socket is detached, closed and deleted later.
 * readUdpPortDataCallback drains every pending datagram of the current socket, splits each with
 * splitUdpDatagram and emits sendUdpData, and it stops once the socket has been replaced.
 */
#include "app/userudpport.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTextCodec>
#include <QUdpSocket>

Q_LOGGING_CATEGORY(lcUdp, "corvane.udp")

namespace {

// Room for a burst of messages while the event loop is busy elsewhere.
constexpr int receiveBufferBytes = 4 * 1024 * 1024;

QString fromCp1251(const QByteArray &bytes)
{
    // Looked up on the first call and kept for all later calls.
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    return codec->toUnicode(bytes);
}

} // namespace

UdpMessage splitUdpDatagram(const QByteArray &datagram)
{
    const int nul = datagram.indexOf('\0');
    const QByteArray text = nul < 0 ? datagram : datagram.left(nul);
    const int mark = text.indexOf("]:");
    if (mark < 0)
        return {QString(), fromCp1251(text)};
    // The stamp keeps its "]:": for "[12:00]:hi" mark is 6, so left(8) gives "[12:00]:" and mid(8)
    // gives "hi".
    return {QString::fromLatin1(text.left(mark + 2)), fromCp1251(text.mid(mark + 2))};
}

UserUdpPort::UserUdpPort(QObject *parent)
    : QObject(parent)
    , socket(new QUdpSocket(this))
{
    connect(socket, &QUdpSocket::readyRead, this, &UserUdpPort::readUdpPortDataCallback);
}

UserUdpPort::~UserUdpPort() = default;

quint16 UserUdpPort::boundPort() const
{
    return socket->state() == QAbstractSocket::BoundState ? socket->localPort() : 0;
}

bool UserUdpPort::connectUdpPort(QString port, bool broadcastFlag)
{
    qCDebug(lcUdp) << "connectUdpPort" << port << (broadcastFlag ? "true" : "false");
    bool isNumber = false;
    // Trimmed text read in base 10; a text that is no number leaves isNumber false and binds port
    // 0, which asks for any free port.
    const qlonglong number = port.trimmed().toLongLong(&isNumber, 10);
    // Only the low 16 bits used to count, so 65536 meant 0; refuse such ports instead.
    if (isNumber && (number < 0 || number > 65535)) {
        qCWarning(lcUdp) << "port out of range:" << port;
        return false;
    }
    const quint16 wanted = isNumber ? quint16(number) : 0;
    // Asking again for the port already held is a no-op, while port 0 always binds anew.
    if (wanted != 0 && wanted == boundPort())
        return true;

    auto *fresh = new QUdpSocket(this);
    if (!fresh->bind(QHostAddress::Any, wanted, QAbstractSocket::ShareAddress)) {
        qCWarning(lcUdp) << "cannot bind port" << port << fresh->errorString();
        delete fresh;
        return false;
    }
    fresh->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBufferBytes);
    connect(fresh, &QUdpSocket::readyRead, this, &UserUdpPort::readUdpPortDataCallback);
    QUdpSocket *old = socket;
    socket = fresh;
    old->disconnect(this);
    old->close();
    // It may be the sender of the signal being handled.
    old->deleteLater();
    return true;
}

void UserUdpPort::disconnectUdpPort()
{
    socket->disconnectFromHost();
}

void UserUdpPort::readUdpPortDataCallback()
{
    // Everything waiting is read now, so a burst cannot overflow the socket's buffer.
    const QPointer<QUdpSocket> current = socket;
    // The loop ends as soon as a receiver of sendUdpData rebinds, because socket then no longer
    // equals current.
    while (current == socket && current->state() == QAbstractSocket::BoundState
           && current->hasPendingDatagrams()) {
        const qint64 size = current->pendingDatagramSize();
        QByteArray datagram(int(qMax<qint64>(size, 0)), '\0');
        const qint64 read = current->readDatagram(datagram.data(), datagram.size());
        // A failed read ends the loop, so the handler cannot spin on a datagram it cannot read.
        if (read < 0)
            break;
        datagram.truncate(int(read));
        const UdpMessage message = splitUdpDatagram(datagram);
        emit sendUdpData(message.stamp, message.text);
    }
}
