#pragma once

#include "models/triprecord.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// Small replies: ping, the mailed report, the delivery-point choice and cars.

// Stores "firstMeas" (blanks made "T") and the time-zone offset in seconds
// (hours * 3600, 10800 when absent or null); a reply that is not JSON changes nothing.
void parsePing(const QJsonDocument &doc, QString &dateFirstMeas, int &offset);
// The user message for the server's result code of a mailed report.
QString reportMailResult(const QByteArray &body);
// The server's candidate delivery points; choice is emptied first.
void parseSetClientAuto(const QJsonDocument &doc, ClientChoiceRecord &choice);
// The server's message on a saved choice; "Error" when the reply is not JSON.
QString parseSaveChoice(const QJsonDocument &doc);
// Whether the server stored the car (an id above 0).
bool parseCarResult(const QJsonDocument &doc);
// Whether the server deleted the car (an empty array).
bool parseCarDelete(const QJsonDocument &doc);
