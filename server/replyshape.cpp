#include "server/replyshape.h"

#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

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

bool isErrorObject(const QJsonDocument &doc)
{
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    for (const char *name : {"error", "errors", "err"}) {
        if (carriesSomething(o.value(QLatin1String(name))))
            return true;
    }
    return o.contains(QLatin1String("message")) && ReplyValue::toInt(o.value(QLatin1String("status"))) >= 400;
}

} // namespace ReplyShape
