/*
 * Fixed JSON bodies for the transport-server endpoints, one function each, plus install, which
 * sets each body on its path of a FakeServer as a JSON reply through FakeReply::json. Each
 * function builds its body from a raw string literal on every call. Several bodies carry the edge
 * cases the parser tests check: numeric object keys that sort as text, the text "null" as a date,
 * an array where an object of groups usually stands, a sensor listed twice and a fractional trip
 * id. The user tests compare exact values from these bodies, so changing one here changes what
 * they expect.
 */
#include "tests/support/cannedreplies.h"

#include "tests/support/fakeserver.h"

namespace CannedReplies {

QByteArray ping()
{
    // firstMeas uses the same "yyyy-MM-dd hh:mm:ss"-shaped date text as the trip and reading dates
    // below.
    return R"({"firstMeas": "2023-01-02 03:04:05", "timeZoneOffset": 3})";
}

QByteArray identifiedUser()
{
    // blocked_at is JSON null and both editor roles are listed, so the log-in test expects
    // blocked_at false and role 3; the name and phone fields sit inside the nested profile object.
    return R"({"id": 12, "username": "ivan", "email": "ivan@x.by", "password_hash": "$2y$13$hash",
        "auth_key": "key-12", "blocked_at": null,
        "profile": {"first_name": "Ivan", "last_name": "Petrov", "name_by_father": "Ivanovich", "phone": "+375 29 1"},
        "roles": [{"item_name": "ClientEditor"}, {"item_name": "DeviceEditor"}]})";
}

QByteArray users()
{
    // The rsGroups keys "2" and "7" are read in that order, and the second group lists S1 again,
    // so the list test expects S1@B1, S2@B1, S3@B2 with the repeat dropped. User 12 has blocked_at
    // 0 and only DeviceEditor (role 1). User 15 has a time as blocked_at, which counts as blocked,
    // and rsGroups as an array, which gives no groups.
    return R"([
        {"id": 12, "username": "ivan", "email": "ivan@x.by", "password_hash": "$2y$13$hash", "auth_key": "key-12",
         "blocked_at": 0,
         "profile": {"first_name": "Ivan", "last_name": "Petrov", "name_by_father": "Ivanovich", "phone": "+375 29 1"},
         "roles": [{"item_name": "DeviceEditor"}],
         "rsGroups": {"2": {"bs": {"B1": {"bs_mac": "B1", "bs_name": "North",
                                          "sensors": [{"sens_mac": "S1", "sens_name": "Box 1"},
                                                      {"sens_mac": "S2", "sens_name": "Box 2"}]}}},
                      "7": {"bs": {"B2": {"bs_mac": "B2", "bs_name": "South",
                                          "sensors": [{"sens_mac": "S1", "sens_name": "Again"},
                                                      {"sens_mac": "S3", "sens_name": "Box 3"}]}}}}},
        {"id": 15, "username": "olga", "email": "olga@x.by", "blocked_at": 1700000000,
         "profile": {"first_name": "Olga", "last_name": "Sidorova", "name_by_father": "Petrovna", "phone": "+375 29 2"},
         "roles": [{"item_name": "ClientEditor"}], "rsGroups": []}
    ])";
}

QByteArray stations()
{
    // One station with its car nested as an object.
    return R"([{"Id_BS": 3, "BS_MAC": "B1", "BS_name": "North", "car": {"id": 4, "number": "1234 AB-7"}}])";
}

QByteArray sensors()
{
    // The last reading sits inside lastsensmeas, under the same Meas_time key the untimed-member
    // test uses.
    return R"([{"Id_sens": 5, "Sens_MAC": "S1", "Sens_NAME": "Box 1", "bs": {"BS_MAC": "B1", "BS_name": "North"},
        "lastsensmeas": {"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4.5}}])";
}

QByteArray series()
{
    return R"([{"mac": "S1", "name": "Box 1", "type": 8,
        "meas": [{"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4.5, "Meas_Hum": 55}]}])";
}

QByteArray carTrips()
{
    // QJsonObject keeps keys sorted as text, so "10" comes before "9". trip_id 77.9 is fractional,
    // and the last trip's endDate is the text "null", not JSON null.
    return R"({
        "10": {"car": {"car": "1234 AB-7", "carId": 4},
               "bss": {"B1": {"bs": {"mac": "B1", "name": "North"},
                              "trips": [{"trip_id": 77.9, "stDate": "2024-03-05 08:00:00", "endDate": "2024-03-05 17:30:00"},
                                        {"trip_id": 78, "stDate": "2024-03-05 22:00:00", "endDate": "2024-03-06 02:00:00"}]}}},
        "9": {"car": {"car": "5678 CE-1", "carId": 6},
              "bss": {"B2": {"bs": {"mac": "B2", "name": "South"},
                             "trips": [{"trip_id": 80, "stDate": "2024-03-04 09:00:00", "endDate": "null"}]}}}
    })";
}

QByteArray tripPoints()
{
    // Two readings of one sensor five minutes apart; the second has temp 9.25, above its temp_high
    // of 8. The station position, cut-off, start and end each have their own time between 09:55
    // and 10:20, so every timed member of a trip gives a distinct time.
    return R"({
        "sensors": {"1": {"name": "Box 1", "mac": "S1", "type": 2, "meas": {
            "a": {"date": "2024-03-01 10:00:00", "temp": 4.5, "temp_low": 2, "temp_high": 8, "hum": 50, "hum_low": 10,
                  "hum_high": 90, "pres": 100, "pres_low": 90, "pres_high": 110, "lat": "53.9", "long": "27.5"},
            "b": {"date": "2024-03-01 10:05:00", "temp": 9.25, "temp_low": 2, "temp_high": 8, "hum": 50, "hum_low": 10,
                  "hum_high": 90, "pres": 100, "pres_low": 90, "pres_high": 110, "lat": "53.91", "long": "27.51"}}}},
        "bsCoords": [{"date": "2024-03-01 10:10:00", "lat": "53.92", "long": "27.52"}],
        "otsechki": [{"date": "2024-03-01 10:15:00", "lat": "53.93", "long": "27.53", "client": "Shop <1>"}],
        "tripStart": {"date": "2024-03-01 09:55:00", "lat": "53.89", "long": "27.49"},
        "tripEnd": {"date": "2024-03-01 10:20:00", "lat": "53.94", "long": "27.54"}
    })";
}

QByteArray clients()
{
    // The second client has an empty contact and empty emails and no stocks, so readers of the
    // list meet an empty array and empty strings.
    return R"([
        {"client_id": 3, "unp": "190000003", "contact_fio": "Contact 3", "name": "Shop", "full_name": "Shop Ltd",
         "emails": "a@shop.by;b@shop.by", "phones": "+375 17 3",
         "stocks": [{"stock_id": 40, "address": "Street 40", "coords": "53.9@27.5", "fio": "Keeper 40",
                     "email": "s40@shop.by", "phone": "+375 17 40", "commet": "back door", "report_full": 1}]},
        {"client_id": 5, "unp": "190000005", "contact_fio": "", "name": "Depot", "full_name": "Depot JSC",
         "emails": "", "phones": "+375 17 5", "stocks": []}
    ])";
}

QByteArray tripTable()
{
    // One table row with every statistic filled with a distinct value.
    return R"([{"trip_id": 77, "carId": 4, "car": "1234 AB-7", "mac": "B1", "name": "North", "hash": "h77",
        "stDate": "2024-03-05 08:00:00", "endDate": "2024-03-05 17:30:00",
        "t_min": 2.1, "t_max": 7.9, "t_avg": 4.5, "mkt": 4.8, "t_out": 35,
        "h_min": 40, "h_max": 60, "h_avg": 50, "h_out": 0, "p_min": 99, "p_max": 101, "p_avg": 100, "p_out": 1}])";
}

QByteArray subTrips()
{
    // endDate is the text "null", as in carTrips. client_cid is the text "7", which matches the
    // cid of the second entry in data.
    return R"([{"trip_id": 77, "mac": "B1", "name": "North", "stDate": "2024-03-05 08:00:00", "endDate": "null",
        "t_min": 2.1, "t_max": 7.9, "t_avg": 4.5, "mkt": 4.8, "t_out": 35,
        "h_min": 40, "h_max": 60, "h_avg": 50, "h_out": 0, "p_min": 99, "p_max": 101, "p_avg": 100, "p_out": 1,
        "client": {"hash": "s77", "client_cid": "7",
                   "data": [{"cid": 3, "client": "Shop", "address": "Street 40"},
                            {"cid": 7, "client": "Depot", "address": "Road 7"}]}}])";
}

QByteArray choice()
{
    // err is empty here and "saved" in savedChoice, so the two bodies differ in that field.
    return R"({"err": "", "hash": "c1", "client": [{"cid": 3, "client": "Shop", "address": "Street 40"}]})";
}

QByteArray savedChoice()
{
    return R"({"err": "saved"})";
}

QByteArray createdClient()
{
    return R"({"client_id": 31, "unp": "190000031", "contact_fio": "Contact 31", "name": "New",
        "full_name": "New Ltd", "emails": "n@new.by", "phones": "+375 17 31"})";
}

QByteArray createdStock()
{
    return R"({"stock_id": 41, "client_id": 3, "address": "Street 41", "coords": "53.8@27.4", "fio": "Keeper 41",
        "email": "s41@shop.by", "phone": "+375 17 41", "commet": "", "report_full": 0, "report_link": 0})";
}

QByteArray updatedStock()
{
    return R"({"stock_id": 40, "client_id": 3, "address": "Street 40a", "coords": "53.7@27.3", "fio": "Keeper 40a",
        "email": "s40a@shop.by", "phone": "+375 17 40a", "commet": "ignored", "report_full": 0})";
}

QByteArray updatedSensor()
{
    return R"({"Id_sens": 5, "Sens_MAC": "S1", "Sens_NAME": "Box 1"})";
}

QByteArray dailyTrips()
{
    // Three consecutive days; the last has zero shipments.
    return R"([{"day": "2024-03-01", "shipments": 4}, {"day": "2024-03-02", "shipments": 10},
        {"day": "2024-03-03", "shipments": 0}])";
}

QByteArray lastCutOffs()
{
    // A single cut-off whose date has a time of day, unlike the day keys of dailyTrips.
    return R"([{"date": "2024-03-01 14:05:00", "bs": {"mac": "B1", "name": "North"}, "stock": "Shop",
        "address": "Street 40"}])";
}

QByteArray orgCard()
{
    return R"([{"full_name": "Carrier Ltd", "name": "Carrier", "unp": "100000001", "emails": "office@carrier.by",
        "phones": "+375 17 1", "contact": "Director", "address": "Main 1"}])";
}

QByteArray cars()
{
    return R"([{"id": 4, "number": "1234 AB-7"}])";
}

QByteArray car()
{
    return R"({"id": 4, "number": "1234 AB-7"})";
}

QByteArray createdCar()
{
    // The created car's reply holds only its new id.
    return R"({"id": 9})";
}

void install(FakeServer &server)
{
    // The deletes and two of the updates answer with an empty JSON array.
    const QByteArray changeDone = "[]";
    // One entry per path. /adm/user/update answers with the whole user list, the same body as
    // /adm/user.
    const struct {
        const char *path;
        QByteArray body;
    } routes[] = {
        {"/web", ping()},
        {"/adm/user/ident", identifiedUser()},
        {"/adm/user", users()},
        {"/web/bs", stations()},
        {"/web/sensors", sensors()},
        {"/web/meas", series()},
        {"/web/trip", carTrips()},
        {"/web/trip/meas", tripPoints()},
        {"/web/clients", clients()},
        {"/web/trip/table", tripTable()},
        {"/web/trip/sub-table", subTrips()},
        {"/web/clients/set-auto", choice()},
        {"/web/clients/save-choice", savedChoice()},
        {"/web/clients/delete", changeDone},
        {"/web/clients/create", createdClient()},
        {"/web/clients/update", changeDone},
        {"/web/stocks/delete", changeDone},
        {"/web/stocks/create", createdStock()},
        {"/web/stocks/update", updatedStock()},
        {"/web/bs/update", changeDone},
        {"/web/sensors/update", updatedSensor()},
        {"/adm/user/update", users()},
        {"/web/report/stat-daily-trips", dailyTrips()},
        {"/web/report/stat-last-shipments", lastCutOffs()},
        {"/web/settings/ocard", orgCard()},
        {"/web/cars", cars()},
        {"/web/cars/update", car()},
        {"/web/cars/delete", changeDone},
        {"/web/cars/create", createdCar()},
    };
    // Each path in the table is distinct, so no entry replaces another during install.
    for (const auto &r : routes)
        server.setReply(r.path, FakeReply::json(r.body));
}

} // namespace CannedReplies
