// What onResult does with a good reply: each type's parser, then its signal.
// A reply that is not JSON, has the wrong shape, or answers a change with an
// error is reported through requestError() and leaves the data as it was.
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "models/users.h"
#include "platform/platform.h"
#include "server/bsreplies.h"
#include "server/clientreplies.h"
#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/reportpdf.h"
#include "server/requesttable.h"
#include "server/sensorreplies.h"
#include "server/serverapi.h"
#include "server/shortreplies.h"
#include "server/tripmapreplies.h"
#include "server/tripreplies.h"
#include "server/userreplies.h"

#include <QJsonArray>
#include <QNetworkReply>

namespace {

// A change whose reply the client does not read: done unless the reply names an error.
bool changeAccepted(const QByteArray &body, const QJsonDocument &doc)
{
    // An empty or whitespace-only body counts as done.
    if (body.trimmed().isEmpty())
        return true;
    // A body that does not parse as JSON gives a null document and is refused, as is an error
    // object.
    return !doc.isNull() && !ReplyShape::isErrorObject(doc);
}

} // namespace

QByteArray ServerApi::loggableBody(int type, const QByteArray &body)
{
    switch (type) {
    case RequestType::IdentifyUser:
    case RequestType::UsersArray:
    case RequestType::UpdateUser:
    case RequestType::GetUser:
        // Only the size of a user reply is logged, never its content.
        return "(user reply of " + QByteArray::number(body.size()) + " bytes not shown)";
    default:
        return body;
    }
}

void ServerApi::fail(int type, const QByteArray &body, const QString &label)
{
    // Like a network failure, requestType is reset; restFailure is always RestFailed here, since
    // the server did answer.
    requestType = RequestType::None;
    qCDebug(lcServer) << "reply of request type" << type << "not usable:" << loggableBody(type, body);
    restFailure = RestFailed;
    emitFailure(&ServerApi::requestError, label);
}

namespace {

// The record a reply carries: the object itself, or the first element of a list.
bool recordOf(const QJsonDocument &doc, QJsonObject &record)
{
    if (doc.isObject()) {
        record = doc.object();
        return true;
    }
    // An empty list, or a list whose first element is not an object, carries no record.
    if (doc.isArray() && !doc.array().isEmpty() && doc.array().first().isObject()) {
        record = doc.array().first().toObject();
        return true;
    }
    return false;
}

// Texts (MACs, names, hashes) as the MAC rule compares them; ids as whole numbers.
bool sameValue(const QJsonValue &value, const QVariant &wanted)
{
    // A wanted text is compared by ReplyShape::sameMac; any other wanted value is compared as an
    // int, so a wanted 12 matches a reply value of 12.
    if (wanted.type() == QVariant::String)
        return ReplyShape::sameMac(ReplyValue::toText(value), wanted.toString());
    return ReplyValue::toInt(value) == wanted.toInt();
}

} // namespace

bool ServerApi::answersRecord(const QJsonDocument &doc) const
{
    QJsonObject record;
    const bool carried = recordOf(doc, record);
    // Each required member must be present and match; with no record at all, any required member
    // fails the check.
    for (auto it = expected.required.cbegin(); it != expected.required.cend(); ++it) {
        if (!carried || !record.contains(it.key()) || !sameValue(record.value(it.key()), it.value()))
            return false;
    }
    for (auto it = expected.ifPresent.cbegin(); it != expected.ifPresent.cend(); ++it) {
        // An absent or null member passes; only a present value that differs fails.
        if (carried && record.contains(it.key()) && !record.value(it.key()).isNull()
            && !sameValue(record.value(it.key()), it.value()))
            return false;
    }
    // With no expectation set, any document passes, including one that did not parse.
    return true;
}

void ServerApi::dispatch(int type, QNetworkReply *reply)
{
    // Reports skip JSON parsing, the error check and the expectation check; their result text goes
    // straight to the signal.
    if (type == RequestType::ReportPdf) {
        emit reqGetReportComplete(
            saveReportPdf(reply->readAll(), reply->rawHeader("Content-Disposition"), Platform::downloadDir()));
        return;
    }
    if (type == RequestType::ReportMail) {
        emit reqGetReportComplete(reportMailResult(reply->readAll()));
        return;
    }

    const QByteArray body = reply->readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QString label = reply->property(labelProperty).toString();
    // A change answered with an error, or a save or record read answered with another record
    // or none, changed nothing the program can show: it is a failure, and the models keep what
    // they held. The unloading-point replies carry their own message in "err".
    const bool ownErr = type == RequestType::SetClientAuto || type == RequestType::ClientSaveChoice;
    // The error check applies only to changes; for the two unloading-point types it is called with
    // false, as those carry their own message in "err".
    if ((isChange(type) && ReplyShape::isErrorObject(doc, !ownErr)) || !answersRecord(doc)) {
        fail(type, body, label);
        return;
    }
    // Each case sets usable from its parser and emits its signal only on success; a failed parse
    // falls through to fail() below.
    bool usable = true;
    switch (type) {
    case RequestType::Ping:
        if ((usable = parsePing(doc, Sensor::instance()->dateFirstMeas, zoneOffset)))
            emit pingOk();
        break;
    case RequestType::BsArray:
        if ((usable = parseBsArray(doc, Bs::instance()->stations)))
            emit reqGetBsArrayComplete();
        break;
    case RequestType::Bs:
        if ((usable = parseBs(doc, Bs::instance()->currentStation, Sensor::instance()->vSensBs, zoneOffset)))
            emit reqGetBsComplete();
        break;
    case RequestType::SensArray:
        if ((usable = parseSensArray(doc, Sensor::instance()->vSens, zoneOffset)))
            emit reqGetSensArrayComplete();
        break;
    case RequestType::Sens:
        if ((usable = parseSens(doc, Sensor::instance()->curSens, zoneOffset)))
            emit reqGetSensComplete();
        break;
    case RequestType::SensMeas:
        if ((usable = parseSensMeas(doc, Sensor::instance()->vSensMeas, zoneOffset)))
            emit reqGetSensMeasComplete();
        break;
    case RequestType::SetClientAuto: {
        ClientChoiceRecord choice;
        if ((usable = parseSetClientAuto(doc, choice)))
            emit reqPostSetClientAutoComplete(choice.err, choice.hash, choice.cid, choice.client, choice.address);
        break;
    }
    case RequestType::ClientSaveChoice: {
        QString message;
        if ((usable = parseSaveChoice(doc, message)))
            emit reqPostClientSaveChoiceComplete(message);
        break;
    }
    case RequestType::DeleteClient:
        if ((usable = changeAccepted(body, doc)))
            emit reqPostDeleteClientComplete();
        break;
    case RequestType::UpdateClient:
        if ((usable = changeAccepted(body, doc)))
            emit reqPostUpdateClientComplete();
        break;
    case RequestType::DeleteStock:
        if ((usable = changeAccepted(body, doc)))
            emit reqPostDeleteStockComplete();
        break;
    case RequestType::UpdateBs:
        if ((usable = changeAccepted(body, doc)))
            emit reqPostUpdateBsComplete();
        break;
    case RequestType::UpdateSensor:
        if ((usable = parseUpdateSensor(doc, Sensor::instance()->curSens, expected.posted)))
            emit reqPostUpdateSensComplete();
        break;
    case RequestType::AllCar:
        if ((usable = parseAllCar(doc, Bs::instance()->cars)))
            emit reqGetAllCarComplete();
        break;
    case RequestType::CarUpdate:
    case RequestType::CarDelete:
    case RequestType::CarCreate: {
        // Only a malformed reply is a failure; any other status is passed on as the signal's flag,
        // true only for Done.
        const ReplyStatus status = type == RequestType::CarDelete ? parseCarDelete(doc) : parseCarResult(doc);
        if ((usable = status != ReplyStatus::Malformed)) {
            const bool done = status == ReplyStatus::Done;
            if (type == RequestType::CarUpdate)
                emit reqPostCarUpdateComplete(done);
            else if (type == RequestType::CarDelete)
                emit reqPostCarDeleteComplete(done);
            else
                emit reqPostCarCreateComplete(done);
        }
        break;
    }
    default:
        // Each family returns true for a type it does not own, and && stops at the first family
        // that fails. A type owned by none passes all three and emits nothing.
        usable = dispatchUsers(type, doc) && dispatchClients(type, doc) && dispatchTrips(type, doc);
        break;
    }
    if (!usable)
        fail(type, body, label);
}

bool ServerApi::dispatchUsers(int type, const QJsonDocument &doc)
{
    Users *users = Users::instance();
    switch (type) {
    case RequestType::IdentifyUser: {
        // Only a malformed reply fails; any other status emits the result, true only for Done.
        const ReplyStatus status = parseIdentifyUser(doc, users->currentUser);
        if (status == ReplyStatus::Malformed)
            return false;
        emit reqPostIdentifyUserComplete(status == ReplyStatus::Done);
        break;
    }
    case RequestType::UsersArray:
        if (!parseUsersArray(doc, users->vUsers, users->currentUser))
            return false;
        emit reqGetUsersArrayComplete();
        break;
    case RequestType::UpdateUser:
        // The posted body lets the parser keep members that the saved-user reply omits.
        if (!parseUser(doc, users->currentUser, UserReply::Saved, expected.posted))
            return false;
        emit reqPostUpdateUserComplete();
        break;
    case RequestType::GetUser:
        if (!parseUser(doc, users->currentUser))
            return false;
        emit reqGetUserComplete();
        break;
    default:
        return true;
    }
    // Reached only after one of the four user types succeeds, including a failed login reported
    // with false.
    emit updateUserIdentify();
    return true;
}

bool ServerApi::dispatchClients(int type, const QJsonDocument &doc)
{
    Client *client = Client::instance();
    switch (type) {
    case RequestType::ClientArray:
        if (!parseClientArray(doc, client->vClient))
            return false;
        emit reqGetClientArrayComplete();
        return true;
    case RequestType::CreateClient: {
        int id = 0;
        // The parser hands back the new client's id, which goes out with the signal; it starts at
        // 0.
        if (!parseCreateClient(doc, client->vClient, id, expected.posted))
            return false;
        emit reqPostCreateClientComplete(id);
        return true;
    }
    case RequestType::CreateStock:
        if (!parseCreateStock(doc, client->vClient, expected.posted))
            return false;
        emit reqPostCreateStockComplete();
        return true;
    case RequestType::UpdateStock:
        if (!parseUpdateStock(doc, client->vClient, expected.posted))
            return false;
        emit reqPostUpdateStockComplete();
        return true;
    case RequestType::OrgCard:
        if (!parseOrgCard(doc, client->orgCard))
            return false;
        emit reqGetOrgCardComplete();
        return true;
    default:
        return true;
    }
}

bool ServerApi::dispatchTrips(int type, const QJsonDocument &doc)
{
    Trip *trip = Trip::instance();
    switch (type) {
    case RequestType::TripsBsArray:
        // Trip times are converted with the offset from the last ping reply, or with 0 if none has
        // come yet.
        if (!parseTripsBsArray(doc, trip->vCarTrip, zoneOffset))
            return false;
        emit reqGetTripsBsArrayComplete();
        return true;
    case RequestType::MeasFromTrip:
        if (!parseMeasFromTrip(doc, trip->mapTrack, trip->vTripMarker, Sensor::instance()->vSensBs, zoneOffset))
            return false;
        emit reqGetMeasFromTripComplete();
        return true;
    case RequestType::TripBsTable:
        if (!parseTripBsTable(doc, trip->vTrip, zoneOffset))
            return false;
        emit reqGetTripBsTableComplete();
        return true;
    case RequestType::SupTripBsTable:
        if (!parseSupTripBsTable(doc, trip->vSupTrip, zoneOffset))
            return false;
        emit reqGetSupTripBsTableComplete();
        return true;
    case RequestType::DailyTrips:
        if (!parseDailyTrips(doc, trip->mapDailyTrips))
            return false;
        emit reqGetDailyTripsComplete();
        return true;
    case RequestType::LastCutOff:
        if (!parseLastCutOff(doc, trip->mapLastCutOff))
            return false;
        emit reqGetLastCutOffComplete();
        return true;
    default:
        return true;
    }
}
