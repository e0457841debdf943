#pragma once

#include "models/userentry.h"
#include "server/replyshape.h"

#include <QJsonDocument>
#include <QVector>

// Replies about the transport server's users. A reply of the wrong shape
// changes nothing and gives false (or Malformed).

// Log-in: accepted only for a user object with an id above 0; user is then
// replaced as a whole (no groups), otherwise left as it was.
ReplyStatus parseIdentifyUser(const QJsonDocument &doc, UserEntry &user);
// User list: replaces list; the listed entry with user's id refreshes user.
bool parseUsersArray(const QJsonDocument &doc, QVector<UserEntry> &list, UserEntry &user);
// What a one-user reply answers: a read gives the whole record; a save's reply
// may leave members out, which then take what was posted or keep the values
// last read.
enum class UserReply { Read, Saved };
// One user (fetched or updated), the first element of an array.
bool parseUser(const QJsonDocument &doc, UserEntry &user, UserReply kind = UserReply::Read,
               const QJsonObject &posted = QJsonObject());
