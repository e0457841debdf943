#pragma once

#include "models/clientrecord.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

// Replies about clients, their stocks and the organisation card. Each gives
// false, and changes nothing, for a reply that is not JSON, has the wrong
// shape or (for a create or update) names an error.

// Client list: replaces list, each client with its stocks.
bool parseClientArray(const QJsonDocument &doc, QVector<ClientRecord> &list);
// New client: appended unless its id is listed already; id is the client's.
// A client whose id is not above 0 is not created: false. Members the reply
// leaves out are taken from posted, the body that created it.
bool parseCreateClient(const QJsonDocument &doc, QVector<ClientRecord> &list, int &id,
                       const QJsonObject &posted = QJsonObject());
// New stock: appended to its client, which moves to the end of the list.
// A stock whose id is not above 0 is not created: false. Members the reply
// leaves out are taken from posted.
bool parseCreateStock(const QJsonDocument &doc, QVector<ClientRecord> &list,
                      const QJsonObject &posted = QJsonObject());
// Updated stock: overwrites the stock of that id (found under its client, or
// anywhere when the reply names none) with what the reply carries, then what
// was posted; a member neither gives keeps the value last read. Its client
// moves to the end.
bool parseUpdateStock(const QJsonDocument &doc, QVector<ClientRecord> &list,
                      const QJsonObject &posted = QJsonObject());
// Organisation card: the first element, with its address as the one stock.
bool parseOrgCard(const QJsonDocument &doc, ClientRecord &card);
