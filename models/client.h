#pragma once

#include "models/clientrecord.h"

#include <QObject>
#include <QVector>

// Clients with their stocks, and the organisation card.
class Client : public QObject
{
    Q_OBJECT

public:
    static Client *instance();

    QVector<ClientRecord> vClient;
    ClientRecord orgCard;

private:
    explicit Client(QObject *parent = nullptr);
};
