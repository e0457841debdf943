#include "server/userreplies.h"

#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

using namespace ReplyValue;

namespace {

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

// Fields of a user object except the groups.
void readUser(const QJsonObject &object, UserEntry &user)
{
    const QJsonObject profile = object.value(key("profile")).toObject();
    user.id = toInt(object.value(key("id")));
    user.username = toText(object.value(key("username")));
    user.email = toText(object.value(key("email")));
    user.password_hash = toText(object.value(key("password_hash")));
    user.auth_key = toText(object.value(key("auth_key")));
    user.blocked_at = toFlag(object.value(key("blocked_at")));
    user.first_name = toText(profile.value(key("first_name")));
    user.last_name = toText(profile.value(key("last_name")));
    user.name_by_father = toText(profile.value(key("name_by_father")));
    user.phone = toText(profile.value(key("phone")));
    user.role = roleLevel(object.value(key("roles")).toArray());
}

// Groups -> stations -> sensors, in ascending key order; each sensor MAC once.
QVector<UserGroupEntry> readGroups(const QJsonValue &rsGroups)
{
    QVector<UserGroupEntry> entries;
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
    if (toInt(object.value(key("id"))) <= 0)
        return ReplyStatus::Refused;
    // A new log-in is a new identity: nothing of the previous user stays.
    UserEntry fresh;
    readUser(object, fresh);
    user = fresh;
    return ReplyStatus::Done;
}

bool parseUsersArray(const QJsonDocument &doc, QVector<UserEntry> &list, UserEntry &user)
{
    return ReplyShape::readList(doc, list, [&user](const QJsonObject &object, UserEntry &entry) {
        readUser(object, entry);
        entry.rsGroups = readGroups(object.value(key("rsGroups")));
        if (user.id > 0 && entry.id == user.id) {
            const qint32 id = user.id;
            user = entry;
            user.id = id;
            user.linkIco.clear();
        }
    });
}

bool parseUser(const QJsonDocument &doc, UserEntry &user)
{
    if (!ReplyShape::isList(doc))
        return false;
    user.id = 0;
    user.rsGroups.clear();
    const QJsonArray array = doc.array();
    if (array.isEmpty())
        return true;
    const QJsonObject object = array.first().toObject();
    readUser(object, user);
    user.rsGroups = readGroups(object.value(key("rsGroups")));
    return true;
}
