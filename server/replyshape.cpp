/*
 * Judges the shape of a server reply: whether an object reports an error, how a posted body and
 * its reply merge into one record, and how two MAC texts compare.
 */
#include "server/replyshape.h"

#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Whether an error member holds anything: true, a non-zero number, or a non-empty text, array or
// object; null and absent give false.
bool carriesSomething(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0;
    case QJsonValue::String:
        return !v.toString().isEmpty();
    case QJsonValue::Array:
        return !v.toArray().isEmpty();
    case QJsonValue::Object:
        return !v.toObject().isEmpty();
    default:
        return false;
    }
}

} // namespace

namespace ReplyShape {

bool isErrorObject(const QJsonDocument &doc, bool withErr)
{
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    for (const char *name : {"error", "errors", "err"}) {
        // With withErr false the "err" name is skipped, so only "error" and "errors" count.
        if ((withErr || qstrcmp(name, "err") != 0) && carriesSomething(o.value(QLatin1String(name))))
            return true;
    }
    const QJsonValue status = o.value(QLatin1String("status"));
    if (status.isString()) {
        const QString text = status.toString().trimmed();
        if (text.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("failed"), Qt::CaseInsensitive) == 0)
            return true;
    }
    const QJsonValue success = o.value(QLatin1String("success"));
    if (success.isBool() && !success.toBool())
        return true;
    // A numeric or numeric-text status such as 404 counts only beside a "message" member; an
    // absent status reads as 0 and never counts.
    return o.contains(QLatin1String("message")) && ReplyValue::toInt(status) >= 400;
}

QJsonObject withPosted(const QJsonObject &posted, const QJsonObject &reply)
{
    QJsonObject merged = posted;
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        const QJsonValue sent = posted.value(it.key());
        // A null in the reply keeps the posted value of that member; a null for a member that was
        // never posted is stored as null.
        if (it.value().isNull() && !sent.isUndefined())
            continue;
        // Two objects merge member by member through the same function, so a reply's partial
        // "profile" keeps the posted members it leaves out.
        if (it.value().isObject() && sent.isObject())
            merged.insert(it.key(), withPosted(sent.toObject(), it.value().toObject()));
        else
            merged.insert(it.key(), it.value());
    }
    return merged;
}

bool sameMac(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace ReplyShape
