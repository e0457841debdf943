#include "models/client.h"

Client *Client::instance()
{
    static Client object;
    return &object;
}

Client::Client(QObject *parent)
    : QObject(parent)
{
}
