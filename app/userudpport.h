#pragma once

#include <QObject>
#include <QUdpSocket>

// Receives text messages as UDP datagrams on a chosen port.
class UserUdpPort : public QObject
{
    Q_OBJECT

public:
    explicit UserUdpPort(QObject *parent = nullptr);

private:
    QUdpSocket socket;
};
