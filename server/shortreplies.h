#pragma once

#include "models/triprecord.h"
#include "server/replyshape.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// Small replies: ping, the mailed report, the delivery-point choice and cars.

// Stores "firstMeas" (blanks made "T") and the time-zone offset in seconds
// (hours * 3600, 10800 when absent or null). A reply that is not a JSON
// object changes nothing and gives false; so do the other parsers here.
bool parsePing(const QJsonDocument &doc, QString &dateFirstMeas, int &offset);
// The user message for the server's result code of a mailed report.
QString reportMailResult(const QByteArray &body);
// The server's candidate delivery points; choice is emptied first.
bool parseSetClientAuto(const QJsonDocument &doc, ClientChoiceRecord &choice);
// The server's message on a saved choice.
bool parseSaveChoice(const QJsonDocument &doc, QString &message);
// Whether the server stored the car: Done for a car object with an id above 0.
ReplyStatus parseCarResult(const QJsonDocument &doc);
// Whether the server deleted the car: Done for an empty array or an object
// that names no error.
ReplyStatus parseCarDelete(const QJsonDocument &doc);
