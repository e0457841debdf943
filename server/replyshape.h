#pragma once

#include <QJsonDocument>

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
// "error", "errors" or "err" with something in it, or a "message" with an
// HTTP-like "status" of 400 or above.
bool isErrorObject(const QJsonDocument &doc);

} // namespace ReplyShape
