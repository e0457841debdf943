#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

// What a reply turned out to be, for the replies whose completion signal
// carries a result of its own (log-in, cars).
enum class ReplyStatus {
    Done,      // well formed and accepted
    Refused,   // well formed, but the server did not do what was asked
    Malformed, // not JSON or not the expected shape; nothing was changed
};

namespace ReplyShape {

// A JSON array: what a list answers (an element that is not an object reads
// as an empty record, as it always has).
inline bool isList(const QJsonDocument &doc) { return doc.isArray(); }
// A JSON object: what a create or update answers.
inline bool isObject(const QJsonDocument &doc) { return doc.isObject(); }
// An object in which the server names an error instead of the record:
// "error", "errors" or "err" with something in it, a "status" of "error" or
// "fail", "success" false, or a "message" with an HTTP-like "status" of 400 or
// above. withErr false: "err" is the reply's own message (the unloading-point
// replies), not an error.
bool isErrorObject(const QJsonDocument &doc, bool withErr = true);

// The record a save's or create's reply stands for: what was posted, with
// what the reply carries over it (one level into member objects such as a
// user's "profile"). A member the reply leaves out, or gives as null, is what
// the server was asked to hold; one neither posted nor carried is not there.
QJsonObject withPosted(const QJsonObject &posted, const QJsonObject &reply);

// One rule for MACs, whoever wrote them: letter case and surrounding blanks do not count.
bool sameMac(const QString &a, const QString &b);

// A list reply into list: one record per element, each read by
// read(object, record) from a fresh record. Any other reply gives false and
// leaves list as it was.
template<typename Record, typename Read>
bool readList(const QJsonDocument &doc, QVector<Record> &list, Read read)
{
    if (!isList(doc))
        return false;
    const QJsonArray array = doc.array();
    list.clear();
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        Record record;
        read(element.toObject(), record);
        list.append(record);
    }
    return true;
}

} // namespace ReplyShape
