#pragma once

#include "models/clientrecord.h"

#include <QJsonDocument>
#include <QVector>

// Replies about clients, their stocks and the organisation card. Each gives
// false, and changes nothing, for a reply that is not JSON, has the wrong
// shape or (for a create or update) names an error.

// Client list: replaces list, each client with its stocks.
bool parseClientArray(const QJsonDocument &doc, QVector<ClientRecord> &list);
// New client: appended unless its id is listed already; id is the client's.
// A client whose id is not above 0 is not created: false.
bool parseCreateClient(const QJsonDocument &doc, QVector<ClientRecord> &list, int &id);
// New stock: appended to its client, which moves to the end of the list.
// A stock whose id is not above 0 is not created: false.
bool parseCreateStock(const QJsonDocument &doc, QVector<ClientRecord> &list);
// Updated stock: overwrites the stock of that id, its client moves to the end.
bool parseUpdateStock(const QJsonDocument &doc, QVector<ClientRecord> &list);
// Organisation card: the first element, with its address as the one stock.
bool parseOrgCard(const QJsonDocument &doc, ClientRecord &card);
