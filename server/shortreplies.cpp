/*
 * Turns small server replies into values for the caller: the ping's first measurement date and
 * time-zone offset, the result code of a mailed report, the candidate delivery points and the
 * message on a saved choice, and whether a car was stored or deleted. Each function takes an
 * already parsed QJsonDocument and reads members through ReplyValue's key, toText and toInt. The
 * boolean parsers give false for a document that is not an object. The car parsers give a
 * ReplyStatus that separates an unreadable reply (Malformed) from one in which the server declined
 * (Refused).
 */
#include "server/shortreplies.h"

#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <climits>

using namespace ReplyValue;

namespace {
// 10800 seconds is 3 hours; parsePing falls back to it when the offset is absent, null or too
// large to fit an int.
constexpr int defaultOffset = 10800;
} // namespace

bool parsePing(const QJsonDocument &doc, QString &dateFirstMeas, int &offset)
{
    if (!doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    dateFirstMeas = toText(object.value(key("firstMeas")));
    const QJsonValue hours = object.value(key("timeZoneOffset"));
    if (hours.isUndefined() || hours.isNull()) {
        offset = defaultOffset;
    } else {
        // Hours whose seconds do not fit an int count as no usable value.
        const qint64 seconds = qint64(toInt(hours)) * 3600;
        // Hours are widened to 64 bits before multiplying, so the range test itself cannot
        // overflow. For example, 3 hours gives 10800, while 1,000,000 hours gives 3,600,000,000,
        // which is above INT_MAX, so the offset falls back to the default.
        offset = (seconds >= INT_MIN && seconds <= INT_MAX) ? int(seconds) : defaultOffset;
    }
    dateFirstMeas.replace(QLatin1Char(' '), QLatin1Char('T'));
    return true;
}

QString reportMailResult(const QByteArray &body)
{
    // A body that is not a whole number reads as 0 here, and so gets the generic failure text;
    // only codes 1 and 3 have messages of their own.
    switch (body.toInt()) {
    case 1:
        return QObject::tr("Отчёт отправлен на почту");
    case 3:
        return QObject::tr("Отсутствует eMail адрес получателя");
    default:
        return QObject::tr("Ошибка отправки");
    }
}

bool parseSetClientAuto(const QJsonDocument &doc, ClientChoiceRecord &choice)
{
    // The three lists are emptied before the shape check, so a reply that is not an object leaves
    // them empty, while err and hash keep whatever they held before.
    choice.cid.clear();
    choice.client.clear();
    choice.address.clear();
    if (!doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    const QJsonArray clients = object.value(key("client")).toArray();
    choice.err = toText(object.value(key("err")));
    choice.hash = toText(object.value(key("hash")));
    // Each element adds one entry to each of the three lists, so index i of cid, client and
    // address describes the same candidate. An element that is not an object still adds an entry,
    // read from an empty object.
    for (const QJsonValue &element : clients) {
        const QJsonObject c = element.toObject();
        choice.cid.append(toInt(c.value(key("cid"))));
        choice.client.append(toText(c.value(key("client"))));
        choice.address.append(toText(c.value(key("address"))));
    }
    return true;
}

bool parseSaveChoice(const QJsonDocument &doc, QString &message)
{
    if (!doc.isObject())
        return false;
    message = toText(doc.object().value(key("err")));
    return true;
}

ReplyStatus parseCarResult(const QJsonDocument &doc)
{
    if (!doc.isObject())
        return ReplyStatus::Malformed;
    if (ReplyShape::isErrorObject(doc))
        return ReplyStatus::Refused;
    // An object that names no error is Done only when its id is above 0; an id of 0 or below
    // counts as Refused.
    return toInt(doc.object().value(key("id"))) > 0 ? ReplyStatus::Done : ReplyStatus::Refused;
}

ReplyStatus parseCarDelete(const QJsonDocument &doc)
{
    // A bare array is taken as the whole answer: empty means deleted, and any content means the
    // server refused.
    if (doc.isArray())
        return doc.array().isEmpty() ? ReplyStatus::Done : ReplyStatus::Refused;
    if (!doc.isObject())
        return ReplyStatus::Malformed;
    return ReplyShape::isErrorObject(doc) ? ReplyStatus::Refused : ReplyStatus::Done;
}
