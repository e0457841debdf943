// The REST request slots: what each sends, by request type.
#include "models/client.h"
#include "models/sensor.h"
#include "server/replyshape.h"
#include "server/requestargs.h"
#include "server/requesttable.h"
#include "server/serverapi.h"

using RequestArgs::arg;

namespace {

// Maps the form's fields onto the server's member names: the short name goes as "name" and the
// contact person as "contact_fio". Every member is always sent as text, so an empty field goes as
// an empty string rather than being left out.
QJsonObject clientBody(const QString &unp, const QString &fullName, const QString &shortName, const QString &email,
                       const QString &phone, const QString &fio)
{
    return QJsonObject{{"unp", unp},       {"full_name", fullName}, {"name", shortName},
                       {"emails", email}, {"phones", phone},       {"contact_fio", fio}};
}

QJsonObject stockBody(const QString &address, const QString &latitude, const QString &longitude, const QString &fio,
                      const QString &email, const QString &phone, bool fTable)
{
    return QJsonObject{{"address", address},
                       {"coords", latitude + QLatin1Char('@') + longitude},
                       {"fio", fio},
                       {"commet", QString()},
                       {"email", email},
                       {"phone", phone},
                       {"report_full", fTable ? 1 : 0},
                       {"report_link", 0}};
}

// Members the page did not edit go back as the server sent them (a null, a number
// other than 0 or 1, a text without the separator); only members the body has.
QJsonObject keep(QJsonObject body, const QVariantMap &kept)
{
    // Only members the body already holds are overwritten, and members of kept that the body lacks
    // are ignored. For example, kept {"report_full": 2, "x": 5} turns a report_full of 0 or 1 into
    // 2 and drops x.
    const QJsonObject sent = QJsonObject::fromVariantMap(kept);
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (body.contains(it.key()))
            body.insert(it.key(), it.value());
    }
    return body;
}

// Members of a create that another record would show by different values; empty ones say nothing.
QVariantMap givenTexts(std::initializer_list<std::pair<const char *, QString>> members)
{
    QVariantMap out;
    for (const auto &m : members) {
        // Blank texts are left out after trimming, so {"name", "  "} and {"unp", "123"} give just
        // {"unp": "123"}.
        if (!m.second.trimmed().isEmpty())
            out.insert(QLatin1String(m.first), m.second);
    }
    return out;
}

// The client whose stocks list this stock, 0 when none does.
int ownerOfStock(int idStock)
{
    // Linear search over every client's stock list in the Client singleton; the first client that
    // lists the stock wins.
    for (const ClientRecord &c : qAsConst(Client::instance()->vClient)) {
        for (const StockRecord &s : c.stocks) {
            if (s.stock_id == idStock)
                return c.client_id;
        }
    }
    return 0;
}

} // namespace

void ServerApi::reqGetPing()
{
    // Each slot in this file checks isNetworkOnline first and, when offline, returns without
    // sending and without emitting anything.
    if (isNetworkOnline())
        sendGet(RequestType::Ping, QString());
}

void ServerApi::reqPostIdentifyUser(QString login, QString password)
{
    if (isNetworkOnline())
        sendPost(RequestType::IdentifyUser, QJsonObject{{"username", login}, {"password", password}});
}

void ServerApi::reqGetUsersArray()
{
    if (isNetworkOnline())
        sendGet(RequestType::UsersArray, QString());
}

void ServerApi::reqGetBsArray()
{
    if (isNetworkOnline())
        sendGet(RequestType::BsArray, QString());
}

void ServerApi::reqGetBs(QString mac)
{
    if (isNetworkOnline())
        sendGet(RequestType::Bs, arg(mac));
}

void ServerApi::reqGetSensArray()
{
    if (isNetworkOnline())
        sendGet(RequestType::SensArray, QString());
}

void ServerApi::reqGetSens(QString mac)
{
    if (isNetworkOnline())
        sendGet(RequestType::Sens, arg(mac));
}

void ServerApi::reqGetSensMeas(QString mac, QString dateStart, QString dateStop)
{
    // Each date is passed through RequestArgs::measPeriod, and the parts are joined by the literal
    // "&to=" and "&mac=" into one text handed to sendGet.
    if (isNetworkOnline())
        sendGet(RequestType::SensMeas, RequestArgs::measPeriod(dateStart) + QStringLiteral("&to=")
                                           + RequestArgs::measPeriod(dateStop) + QStringLiteral("&mac=") + arg(mac));
}

void ServerApi::reqGetTripsBsArray()
{
    if (isNetworkOnline())
        sendGet(RequestType::TripsBsArray, QString());
}

void ServerApi::reqGetMeasFromTrip(double idTrip)
{
    if (isNetworkOnline())
        sendGet(RequestType::MeasFromTrip, RequestArgs::tripId(idTrip));
}

void ServerApi::reqGetClientArray()
{
    if (isNetworkOnline())
        sendGet(RequestType::ClientArray, QString());
}

void ServerApi::reqGetTripBsTable(QString date)
{
    // The day is converted even when offline. For day D the text becomes
    // "D%2000:00:00&to=D%2023:59:59", with the blank before each time already percent-encoded as
    // %20.
    const QString day = RequestArgs::tripDay(date);
    if (isNetworkOnline())
        sendGet(RequestType::TripBsTable, day + QStringLiteral("%2000:00:00&to=") + day + QStringLiteral("%2023:59:59"));
}

void ServerApi::reqGetSupTripBsTable(QString idTrip)
{
    if (isNetworkOnline())
        sendGet(RequestType::SupTripBsTable, arg(idTrip));
}

void ServerApi::reqGetReportPdf(QString hash)
{
    if (isNetworkOnline())
        sendGet(RequestType::ReportPdf, arg(hash));
}

void ServerApi::reqGetReportMail(QString hash)
{
    if (isNetworkOnline())
        sendGet(RequestType::ReportMail, arg(hash));
}

void ServerApi::reqPostSetClientAuto(QString latitude, QString longitude, QString dateTime, QString trip)
{
    if (isNetworkOnline())
        sendPost(RequestType::SetClientAuto,
                 QJsonObject{{"lat", latitude}, {"long", longitude}, {"date", dateTime}, {"trip", trip}});
}

void ServerApi::reqPostClientSaveChoice(QString hash, int cid)
{
    if (!isNetworkOnline())
        return;
    // The same hash that goes in the body is handed to expectRecord in its second map before the
    // request is sent.
    expectRecord({}, {{QStringLiteral("hash"), hash}});
    sendPost(RequestType::ClientSaveChoice, QJsonObject{{"hash", hash}, {"cid", cid}});
}

void ServerApi::reqPostDeleteClient(int id)
{
    if (!isNetworkOnline())
        return;
    expectRecord({}, {{QStringLiteral("client_id"), id}});
    // A delete sends an empty body; the record is named only by its id in the suffix.
    sendPostWithSuffix(RequestType::DeleteClient, QJsonObject(), QString::number(id));
}

void ServerApi::reqPostCreateClient(QString unp, QString full_name, QString short_name, QString email, QString phone,
                                    QString fio)
{
    if (!isNetworkOnline())
        return;
    // A create has no id yet, so only a non-blank short name and UNP are passed, through
    // givenTexts.
    expectRecord({}, givenTexts({{"name", short_name}, {"unp", unp}}));
    sendPost(RequestType::CreateClient, clientBody(unp, full_name, short_name, email, phone, fio));
}

void ServerApi::reqPostUpdateClient(int id, QString unp, QString full_name, QString short_name, QString email,
                                    QString phone, QString fio)
{
    if (!isNetworkOnline())
        return;
    expectRecord({}, {{QStringLiteral("client_id"), id}});
    sendPostWithSuffix(RequestType::UpdateClient, clientBody(unp, full_name, short_name, email, phone, fio),
                       QString::number(id));
}

void ServerApi::reqPostDeleteStock(int idStock)
{
    if (!isNetworkOnline())
        return;
    expectRecord({}, {{QStringLiteral("stock_id"), idStock}});
    sendPostWithSuffix(RequestType::DeleteStock, QJsonObject(), QString::number(idStock));
}

void ServerApi::reqPostCreateStock(int idClient, QString address, QString latitude, QString longitude, QString fio,
                                   QString email, QString phone, bool fTable, QVariantMap kept)
{
    if (!isNetworkOnline())
        return;
    // keep runs before client_id is inserted, and stockBody has no client_id, so a kept client_id
    // is never carried over; the id always comes from idClient.
    QJsonObject body = keep(stockBody(address, latitude, longitude, fio, email, phone, fTable), kept);
    body.insert(QStringLiteral("client_id"), idClient);
    expectRecord({{QStringLiteral("client_id"), idClient}});
    sendPost(RequestType::CreateStock, body);
}

void ServerApi::reqPostUpdateStock(int idStock, QString address, QString latitude, QString longitude, QString fio,
                                   QString email, QString phone, bool fTable, QVariantMap kept)
{
    if (!isNetworkOnline())
        return;
    // The stock stays with the client it is listed under: a reply that moves it is another record.
    QVariantMap owner;
    // ownerOfStock gives 0 for a stock that no client lists, and then the second map stays empty.
    if (const int idClient = ownerOfStock(idStock))
        owner.insert(QStringLiteral("client_id"), idClient);
    expectRecord({{QStringLiteral("stock_id"), idStock}}, owner);
    sendPostWithSuffix(RequestType::UpdateStock,
                       keep(stockBody(address, latitude, longitude, fio, email, phone, fTable), kept),
                       QString::number(idStock));
}

void ServerApi::reqPostUpdateBS(QString mac, QString name, QString ssid, QString channel, int idCar,
                                QVariantMap kept)
{
    if (!isNetworkOnline())
        return;
    expectRecord({}, {{QStringLiteral("BS_MAC"), mac}});
    // Name, SSID, channel and car id may each be replaced by the value the server sent, when kept
    // holds it.
    sendPostWithSuffix(
        RequestType::UpdateBs,
        keep(QJsonObject{{"BS_name", name}, {"BS_rf_SSID", ssid}, {"BS_rf_chan", channel}, {"car_id", idCar}}, kept),
        arg(mac));
}

void ServerApi::reqPostUpdateSensor(QString mac, QString name, double tLow, double tHigh, double /*tStep*/,
                                    double hLow, double hHigh, double /*hStep*/, double pLow, double pHigh,
                                    double /*pStep*/, int measInterval, int txInterval, bool fHum, bool fPress)
{
    if (!isNetworkOnline())
        return;
    // The steps are not sent. The calibration interval, which the page does not show, goes
    // back as the server gave it for this sensor, and is 8 when it gave none.
    QJsonValue calibration(8);
    // The calibration value is reused only when the sensor currently shown has the same MAC, by
    // ReplyShape::sameMac, and its sent members include the interval; otherwise 8 is sent.
    const SensorRecord &shown = Sensor::instance()->curSens;
    const QString calibrationName = QStringLiteral("Sens_calibr_interval");
    if (ReplyShape::sameMac(shown.Sens_MAC, mac) && shown.sent.contains(calibrationName))
        calibration = QJsonValue::fromVariant(shown.sent.value(calibrationName));
    QJsonObject body{{"Sens_NAME", name},
                     {"Sens_calibr_interval", calibration},
                     {"Sens_Temp_low", tLow},
                     {"Sens_Temp_high", tHigh},
                     {"Sens_Meas_interval", measInterval},
                     {"Sens_TX_Interval", txInterval}};
    // Humidity and pressure limits are sent only when the flags say the sensor measures them;
    // otherwise those members are left out of the body entirely.
    if (fHum) {
        body.insert(QStringLiteral("Sens_Hum_low"), hLow);
        body.insert(QStringLiteral("Sens_Hum_high"), hHigh);
    }
    if (fPress) {
        body.insert(QStringLiteral("Sens_Pres_low"), pLow);
        body.insert(QStringLiteral("Sens_Pres_high"), pHigh);
    }
    expectRecord({{QStringLiteral("Sens_MAC"), mac}});
    sendPostWithSuffix(RequestType::UpdateSensor, body, arg(mac));
}

void ServerApi::reqPostUpdateUser(int id, QString login, QString email, QString tel, QString firstName,
                                  QString lastName, QString fatherName)
{
    if (!isNetworkOnline())
        return;
    // Phone and name parts go nested under "profile", while username and email stay at the top
    // level.
    const QJsonObject profile{
        {"phone", tel}, {"first_name", firstName}, {"last_name", lastName}, {"name_by_father", fatherName}};
    expectRecord({{QStringLiteral("id"), id}});
    // The expand list rides on the id suffix; for id 7 the suffix is
    // "7&expand=profile,roles,rsGroups".
    sendPostWithSuffix(RequestType::UpdateUser, QJsonObject{{"username", login}, {"email", email}, {"profile", profile}},
                       QString::number(id) + QStringLiteral("&expand=profile,roles,rsGroups"));
}

void ServerApi::reqGetUser(int id)
{
    if (!isNetworkOnline())
        return;
    expectRecord({{QStringLiteral("id"), id}});
    sendGet(RequestType::GetUser, QString::number(id) + QStringLiteral("&expand=roles,profile,rsGroups"));
}

void ServerApi::reqGetDailyTrips(int cnt)
{
    if (isNetworkOnline())
        sendGet(RequestType::DailyTrips, QString::number(cnt));
}

void ServerApi::reqGetLastCutOff(int cnt)
{
    if (isNetworkOnline())
        sendGet(RequestType::LastCutOff, QString::number(cnt));
}

void ServerApi::regGetOrgCard()
{
    if (isNetworkOnline())
        sendGet(RequestType::OrgCard, QString());
}

void ServerApi::reqGetAllCar()
{
    if (isNetworkOnline())
        sendGet(RequestType::AllCar, QString());
}

void ServerApi::reqPostCarUpdate(int carId, QString carName)
{
    if (!isNetworkOnline())
        return;
    // Update and delete of a car are both matched by the car id alone.
    expectRecord({}, {{QStringLiteral("id"), carId}});
    sendPostWithSuffix(RequestType::CarUpdate, QJsonObject{{"number", carName}}, QString::number(carId));
}

void ServerApi::reqPostCarDelete(int carId)
{
    if (!isNetworkOnline())
        return;
    expectRecord({}, {{QStringLiteral("id"), carId}});
    sendPostWithSuffix(RequestType::CarDelete, QJsonObject(), QString::number(carId));
}

void ServerApi::reqPostCarCreate(QString carName)
{
    if (!isNetworkOnline())
        return;
    // A create is matched by its number text, and only when that text is not blank.
    expectRecord({}, givenTexts({{"number", carName}}));
    sendPost(RequestType::CarCreate, QJsonObject{{"number", carName}});
}
