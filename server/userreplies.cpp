/*
 * Reads the transport server's user replies into UserEntry records. readUser fills the plain
 * fields and the role level from a user object, either completely or, for a save's reply, only
 * where a member is present. readGroups flattens the tree of groups, stations and sensors into one
 * list. The three parsers combine these helpers, and parseUsersArray and parseUser also keep the
 * caller's current user in step with what the server sent.
 */
#include "server/userreplies.h"

#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

using namespace ReplyValue;

namespace {

// Device editor adds 1 and client editor adds 2, so both give 3 and neither gives 0. A name
// repeated in the list counts once.
int roleLevel(const QJsonArray &roles)
{
    bool device = false;
    bool client = false;
    for (const QJsonValue &r : roles) {
        const QString name = toText(r.toObject().value(key("item_name")));
        if (name == QLatin1String("DeviceEditor"))
            device = true;
        else if (name == QLatin1String("ClientEditor"))
            client = true;
    }
    return (device ? 1 : 0) + (client ? 2 : 0);
}

// Fields of a user object except the groups. onlyCarried: a member left out
// (or null) keeps its field.
void readUser(const QJsonObject &object, UserEntry &user, bool onlyCarried = false)
{
    // Generic over field and converter. Without onlyCarried every field is overwritten, and a
    // missing member is passed through convert as an undefined value.
    const auto read = [onlyCarried](const QJsonObject &from, const char *name, auto &field, auto convert) {
        const QJsonValue v = from.value(key(name));
        if (!onlyCarried || !(v.isUndefined() || v.isNull()))
            field = convert(v);
    };
    const QJsonObject profile = object.value(key("profile")).toObject();
    read(object, "id", user.id, toInt);
    read(object, "username", user.username, toText);
    read(object, "email", user.email, toText);
    read(object, "password_hash", user.password_hash, toText);
    read(object, "auth_key", user.auth_key, toText);
    read(object, "blocked_at", user.blocked_at, toFlag);
    read(profile, "first_name", user.first_name, toText);
    read(profile, "last_name", user.last_name, toText);
    read(profile, "name_by_father", user.name_by_father, toText);
    read(profile, "phone", user.phone, toText);
    // With onlyCarried the role changes only when roles is an array. An empty array still sets the
    // level to 0.
    if (!onlyCarried || object.value(key("roles")).isArray())
        user.role = roleLevel(object.value(key("roles")).toArray());
}

// Groups -> stations -> sensors, in ascending key order; each sensor MAC once.
QVector<UserGroupEntry> readGroups(const QJsonValue &rsGroups)
{
    QVector<UserGroupEntry> entries;
    // A sensor MAC is kept the first time it appears. Later copies are dropped even when they sit
    // under another group or station.
    QSet<QString> seen;
    const QJsonObject groups = rsGroups.toObject();
    for (const QJsonValue &group : groups) {
        const QJsonObject stations = group.toObject().value(key("bs")).toObject();
        for (const QJsonValue &s : stations) {
            const QJsonObject station = s.toObject();
            const QString bsMac = toText(station.value(key("bs_mac")));
            const QString bsName = toText(station.value(key("bs_name")));
            const QJsonArray sensors = station.value(key("sensors")).toArray();
            for (const QJsonValue &e : sensors) {
                const QJsonObject sensor = e.toObject();
                UserGroupEntry entry{toText(sensor.value(key("sens_mac"))), toText(sensor.value(key("sens_name"))),
                                     bsMac, bsName};
                if (seen.contains(entry.sens_mac))
                    continue;
                seen.insert(entry.sens_mac);
                entries.append(entry);
            }
        }
    }
    return entries;
}

} // namespace

ReplyStatus parseIdentifyUser(const QJsonDocument &doc, UserEntry &user)
{
    if (!doc.isObject())
        return ReplyStatus::Malformed;
    const QJsonObject object = doc.object();
    // A missing or non-positive id is refused before anything is read, so user keeps its old
    // values.
    if (toInt(object.value(key("id"))) <= 0)
        return ReplyStatus::Refused;
    // A new log-in is a new identity: nothing of the previous user stays.
    UserEntry fresh;
    // Reading into a fresh entry first means members the reply lacks end up as defaults, not as
    // leftovers from the previous user.
    readUser(object, fresh);
    user = fresh;
    return ReplyStatus::Done;
}

bool parseUsersArray(const QJsonDocument &doc, QVector<UserEntry> &list, UserEntry &user)
{
    return ReplyShape::readList(doc, list, [&user](const QJsonObject &object, UserEntry &entry) {
        readUser(object, entry);
        entry.rsGroups = readGroups(object.value(key("rsGroups")));
        // Only a logged-in user (id above 0) is refreshed. The listed entry is copied over it, but
        // the id stays and linkIco is emptied.
        if (user.id > 0 && entry.id == user.id) {
            const qint32 id = user.id;
            user = entry;
            user.id = id;
            user.linkIco.clear();
        }
    });
}

bool parseUser(const QJsonDocument &doc, UserEntry &user, UserReply kind, const QJsonObject &posted)
{
    if (!ReplyShape::isList(doc))
        return false;
    const bool saved = kind == UserReply::Saved;
    const QJsonArray array = doc.array();
    // An empty reply to a save is rejected and user stays as it was. An empty reply to a read
    // clears id and groups, then returns true with the other fields unchanged.
    if (saved && array.isEmpty())
        return false;
    QJsonObject object = array.isEmpty() ? QJsonObject() : array.first().toObject();
    if (saved)
        object = ReplyShape::withPosted(posted, object);
    if (!saved) {
        user.id = 0;
        user.rsGroups.clear();
        if (array.isEmpty())
            return true;
    }
    readUser(object, user, saved);
    // For a save, groups are replaced only when rsGroups is an object. A read always rebuilds
    // them.
    if (!saved || object.value(key("rsGroups")).isObject())
        user.rsGroups = readGroups(object.value(key("rsGroups")));
    return true;
}
