#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QUdpSocket;

// One text message as it arrives: the stamp up to and including its "]:"
// (Latin-1) and the message after it (Windows-1251).
struct UdpMessage {
    QString stamp;
    QString text;
};

// Splits a datagram; the text ends at the first NUL byte. A datagram without
// "]:" has no stamp: all of it is the message.
UdpMessage splitUdpDatagram(const QByteArray &datagram);

// Receives text messages as UDP datagrams on a chosen port.
class UserUdpPort : public QObject
{
    Q_OBJECT

public:
    explicit UserUdpPort(QObject *parent = nullptr);
    ~UserUdpPort() override;

    // The bound port, 0 when unbound.
    quint16 boundPort() const;

public slots:
    // Binds every local address (shared); a port already bound is kept until
    // the new one is bound. False, with the old binding kept, when the port is
    // out of range or cannot be bound. A text that is no number binds a free port.
    bool connectUdpPort(QString port, bool broadcastFlag);
    void disconnectUdpPort();
    void readUdpPortDataCallback();

signals:
    void sendUdpData(QString dateTime, QString data);

private:
    QUdpSocket *socket; // owned; replaced when another port is bound
};
