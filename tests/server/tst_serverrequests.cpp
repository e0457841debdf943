// Every REST request slot: method, target, header and body as the server
// receives them, and the signal that answers a plain successful reply.
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/cannedreplies.h"
#include "tests/support/fakeserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using Call = std::function<void(ServerApi &)>;
// Registers the std::function alias as a metatype so it can be a QTest data column and be read
// back with QFETCH; without it addColumn<Call> does not compile.
Q_DECLARE_METATYPE(Call)

namespace {

// Builds an expected body with QJsonDocument::toJson, whose default indented layout must match
// what the server receives byte for byte, so a compact encoding in the rows would fail the
// comparison.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

} // namespace

// Data-driven test: request_data lists one row per request slot, and request runs each row against
// a fresh fake server and api.
class TstServerRequests : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record signals whose argument types are registered, and
    // reqPostSetClientAutoComplete carries QVector<int> and QVector<QString>. The two platform
    // hooks make every row run as if the machine were online and any file open succeeded.
    void initTestCase();
    void cleanupTestCase();
    void request_data();
    void request();
};

void TstServerRequests::initTestCase()
{
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<QString>>();
    Platform::setOnlineCheck([] { return true; });
    Platform::setFileOpener([](const QString &) { return true; });
}

// Empty std::function values clear both hooks that initTestCase set.
void TstServerRequests::cleanupTestCase()
{
    Platform::setOnlineCheck({});
    Platform::setFileOpener({});
}

void TstServerRequests::request_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");   // empty for GET
    // The column holds normalized signatures separated by single spaces, in the form
    // QMetaMethod::methodSignature gives, because request compares them against those names.
    QTest::addColumn<QByteArray>("signal"); // the answer to a plain 200 reply; empty: none yet

    const QByteArray get = "GET", post = "POST";
    const QByteArray none;
    // The exact text toJson produces for an empty object. It is the body expected from the delete
    // requests, which carry their id in the query instead.
    const QByteArray emptyObject = "{\n}\n";

    QTest::newRow("0 ping") << Call([](ServerApi &a) { a.reqGetPing(); }) << get << QByteArray("/web") << none
                            << QByteArray("pingOk()");
    // The password holds '&' and a space. It must reach the body as plain JSON text, not
    // percent-encoded, and two signals answer this one reply.
    QTest::newRow("1 identify") << Call([](ServerApi &a) { a.reqPostIdentifyUser("ivan", "p&w d"); }) << post
                                << QByteArray("/adm/user/ident?expand=roles,profile")
                                << json({{"username", "ivan"}, {"password", "p&w d"}}) << QByteArray("reqPostIdentifyUserComplete(bool) updateUserIdentify()");
    QTest::newRow("2 users") << Call([](ServerApi &a) { a.reqGetUsersArray(); }) << get
                             << QByteArray("/adm/user?expand=roles,profile,rsGroups") << none << QByteArray("reqGetUsersArrayComplete() updateUserIdentify()");
    QTest::newRow("3 stations") << Call([](ServerApi &a) { a.reqGetBsArray(); }) << get << QByteArray("/web/bs")
                                << none << QByteArray("reqGetBsArrayComplete()");
    QTest::newRow("4 station") << Call([](ServerApi &a) { a.reqGetBs("AB12"); }) << get
                               << QByteArray("/web/bs?expand=sensors,sensors.lastsensmeas,history&mac=AB12") << none
                               << QByteArray("reqGetBsComplete()");
    // Each delimiter in the mac must be percent-encoded ('&' to %26, '=' to %3D, '#' to %23, ' '
    // to %20), so the value cannot add a query parameter or cut the query with a fragment.
    QTest::newRow("4 station, delimiters in the mac")
        << Call([](ServerApi &a) { a.reqGetBs("AB&mac=CD#x y"); }) << get
        << QByteArray("/web/bs?expand=sensors,sensors.lastsensmeas,history&mac=AB%26mac%3DCD%23x%20y") << none
        << QByteArray("reqGetBsComplete()");
    QTest::newRow("5 sensors") << Call([](ServerApi &a) { a.reqGetSensArray(); }) << get
                               << QByteArray("/web/sensors?expand=bs,lastsensmeas") << none
                               << QByteArray("reqGetSensArrayComplete()");
    QTest::newRow("6 sensor") << Call([](ServerApi &a) { a.reqGetSens("S1"); }) << get
                              << QByteArray("/web/sensors?expand=bs,lastsensmeas&mac=S1") << none
                              << QByteArray("reqGetSensComplete()");
    // Colons in a mac are encoded as %3A inside the query value.
    QTest::newRow("6 sensor, colons in the mac") << Call([](ServerApi &a) { a.reqGetSens("AB:12:CD"); }) << get
                                                 << QByteArray("/web/sensors?expand=bs,lastsensmeas&mac=AB%3A12%3ACD")
                                                 << none << QByteArray("reqGetSensComplete()");
    // Dates come in as dd.MM.yyyy HH:mm and go out as yyyy-MM-dd HH:mm with only the space
    // encoded. For example, "01.02.2024 10:30" becomes "2024-02-01%2010:30".
    QTest::newRow("7 series") << Call([](ServerApi &a) { a.reqGetSensMeas("AB12", "01.02.2024 10:30", "01.02.2024 12:00"); })
                              << get << QByteArray("/web/meas?from=2024-02-01%2010:30&to=2024-02-01%2012:00&mac=AB12")
                              << none << QByteArray("reqGetSensMeasComplete()");
    // A date in any other layout, even a valid ISO one, leaves both from and to empty here. The
    // mac is still sent.
    QTest::newRow("7 series, bad dates") << Call([](ServerApi &a) { a.reqGetSensMeas("AB12", "2024-02-01 10:30", "x"); })
                                         << get << QByteArray("/web/meas?from=&to=&mac=AB12") << none
                                         << QByteArray("reqGetSensMeasComplete()");
    QTest::newRow("8 car trips") << Call([](ServerApi &a) { a.reqGetTripsBsArray(); }) << get
                                 << QByteArray("/web/trip?from=&to=&mac=") << none << QByteArray("reqGetTripsBsArrayComplete()");
    // The trip number is truncated toward zero, so 1234.9 is sent as 1234.
    QTest::newRow("9 trip points") << Call([](ServerApi &a) { a.reqGetMeasFromTrip(1234.9); }) << get
                                   << QByteArray("/web/trip/meas?trip=1234") << none << QByteArray("reqGetMeasFromTripComplete()");
    // NaN, infinity, negative values and values beyond 32 bits all fall back to 0. The accepted
    // range is 0 to 4294967295.
    QTest::newRow("9 trip points, not a number")
        << Call([](ServerApi &a) { a.reqGetMeasFromTrip(std::numeric_limits<double>::quiet_NaN()); }) << get
        << QByteArray("/web/trip/meas?trip=0") << none << QByteArray("reqGetMeasFromTripComplete()");
    QTest::newRow("9 trip points, infinite")
        << Call([](ServerApi &a) { a.reqGetMeasFromTrip(std::numeric_limits<double>::infinity()); }) << get
        << QByteArray("/web/trip/meas?trip=0") << none << QByteArray("reqGetMeasFromTripComplete()");
    QTest::newRow("9 trip points, negative") << Call([](ServerApi &a) { a.reqGetMeasFromTrip(-1); }) << get
                                             << QByteArray("/web/trip/meas?trip=0") << none << QByteArray("reqGetMeasFromTripComplete()");
    QTest::newRow("9 trip points, beyond 32 bits") << Call([](ServerApi &a) { a.reqGetMeasFromTrip(5e9); }) << get
                                                   << QByteArray("/web/trip/meas?trip=0") << none << QByteArray("reqGetMeasFromTripComplete()");
    // 4294967295.5 truncates to 4294967295, the largest unsigned 32-bit value, so it stays in
    // range instead of falling back to 0.
    QTest::newRow("9 trip points, largest") << Call([](ServerApi &a) { a.reqGetMeasFromTrip(4294967295.5); }) << get
                                            << QByteArray("/web/trip/meas?trip=4294967295") << none << QByteArray("reqGetMeasFromTripComplete()");
    QTest::newRow("10 clients") << Call([](ServerApi &a) { a.reqGetClientArray(); }) << get
                                << QByteArray("/web/clients?unp=&expand=stocks") << none << QByteArray("reqGetClientArrayComplete()");
    // One dd.MM.yyyy day widens to the whole day, from 00:00:00 to 23:59:59, with the space sent
    // as %20.
    QTest::newRow("11 trip table") << Call([](ServerApi &a) { a.reqGetTripBsTable("05.03.2024"); }) << get
                                   << QByteArray("/web/trip/table?from=2024-03-05%2000:00:00&to=2024-03-05%2023:59:59")
                                   << none << QByteArray("reqGetTripBsTableComplete()");
    // In any other layout the date part comes out empty, but the time parts and their encoded
    // space are still sent.
    QTest::newRow("11 trip table, other layout") << Call([](ServerApi &a) { a.reqGetTripBsTable("2024-03-05"); }) << get
                                                 << QByteArray("/web/trip/table?from=%2000:00:00&to=%2023:59:59") << none
                                                 << QByteArray("reqGetTripBsTableComplete()");
    QTest::newRow("12 sub-trips") << Call([](ServerApi &a) { a.reqGetSupTripBsTable("77"); }) << get
                                  << QByteArray("/web/trip/sub-table?trip=77") << none << QByteArray("reqGetSupTripBsTableComplete()");
    // The hash is percent-encoded ('#' to %23, '&' to %26). The pdf and mail requests are answered
    // by the same signal.
    QTest::newRow("13 pdf") << Call([](ServerApi &a) { a.reqGetReportPdf("h#1&x"); }) << get
                            << QByteArray("/web/report/pdf?hash=h%231%26x") << none
                            << QByteArray("reqGetReportComplete(QString)");
    QTest::newRow("14 mail") << Call([](ServerApi &a) { a.reqGetReportMail("abc"); }) << get
                             << QByteArray("/web/report/mail?hash=abc") << none
                             << QByteArray("reqGetReportComplete(QString)");
    // All four arguments go into the body as JSON strings. The answering signal is the
    // five-argument one that needs the metatypes registered in initTestCase.
    QTest::newRow("15 set auto") << Call([](ServerApi &a) { a.reqPostSetClientAuto("53.9", "27.5", "2024-03-01 10:00:00", "12"); })
                                 << post << QByteArray("/web/clients/set-auto")
                                 << json({{"lat", "53.9"}, {"long", "27.5"}, {"date", "2024-03-01 10:00:00"}, {"trip", "12"}})
                                 << QByteArray("reqPostSetClientAutoComplete(QString,QString,QVector<int>,QVector<QString>,QVector<QString>)");
    // The client id goes into the body as a JSON number, not a string.
    QTest::newRow("16 save choice") << Call([](ServerApi &a) { a.reqPostClientSaveChoice("h1", 5); }) << post
                                    << QByteArray("/web/clients/save-choice") << json({{"hash", "h1"}, {"cid", 5}})
                                    << QByteArray("reqPostClientSaveChoiceComplete(QString)");
    QTest::newRow("17 delete client") << Call([](ServerApi &a) { a.reqPostDeleteClient(7); }) << post
                                      << QByteArray("/web/clients/delete?id=7") << emptyObject
                                      << QByteArray("reqPostDeleteClientComplete()");
    // The base client body is shared by the create and update rows. The create row differs only in
    // unp and name.
    const QJsonObject client{{"unp", "190"},    {"full_name", "Full"}, {"name", "Short"},
                             {"emails", "a@b"}, {"phones", "+375"},   {"contact_fio", "Fio"}};
    QJsonObject newClient = client;
    newClient.insert("unp", "190000031");
    newClient.insert("name", "New");
    // The arguments map in order to unp, full_name, name, emails, phones and contact_fio.
    QTest::newRow("18 create client") << Call([](ServerApi &a) { a.reqPostCreateClient("190000031", "Full", "New", "a@b", "+375", "Fio"); })
                                      << post << QByteArray("/web/clients/create") << json(newClient) << QByteArray("reqPostCreateClientComplete(int)");
    // A negative id is passed into the query unchanged.
    QTest::newRow("19 update client") << Call([](ServerApi &a) { a.reqPostUpdateClient(-7, "190", "Full", "Short", "a@b", "+375", "Fio"); })
                                      << post << QByteArray("/web/clients/update?id=-7") << json(client)
                                      << QByteArray("reqPostUpdateClientComplete()");
    QTest::newRow("20 delete stock") << Call([](ServerApi &a) { a.reqPostDeleteStock(9); }) << post
                                     << QByteArray("/web/stocks/delete?id=9") << emptyObject
                                     << QByteArray("reqPostDeleteStockComplete()");
    QJsonObject stock{{"address", "Street 1"}, {"coords", "53.9@27.5"}, {"fio", "Fio"},    {"commet", ""},
                      {"email", "a@b"},        {"phone", "+375"},       {"report_full", 1}, {"report_link", 0}};
    QJsonObject newStock = stock;
    // Only the create body carries client_id, taken from the first argument. The update row sends
    // its id in the query instead.
    newStock.insert("client_id", 3);
    QTest::newRow("21 create stock") << Call([](ServerApi &a) { a.reqPostCreateStock(3, "Street 1", "53.9", "27.5", "Fio", "a@b", "+375", true); })
                                     << post << QByteArray("/web/stocks/create") << json(newStock) << QByteArray("reqPostCreateStockComplete()");
    // The update row passes false, so the shared body is changed to expect report_full 0.
    stock.insert("report_full", 0);
    QTest::newRow("22 update stock") << Call([](ServerApi &a) { a.reqPostUpdateStock(40, "Street 1", "53.9", "27.5", "Fio", "a@b", "+375", false); })
                                     << post << QByteArray("/web/stocks/update?id=40") << json(stock) << QByteArray("reqPostUpdateStockComplete()");
    QTest::newRow("23 update station") << Call([](ServerApi &a) { a.reqPostUpdateBS("AB12", "Van", "net", "5", 4); })
                                       << post << QByteArray("/web/bs/update?mac=AB12")
                                       << json({{"BS_name", "Van"}, {"BS_rf_SSID", "net"}, {"BS_rf_chan", "5"}, {"car_id", 4}})
                                       << QByteArray("reqPostUpdateBsComplete()");
    // The two trailing flags decide whether humidity and pressure limits are sent. With both false
    // the body holds only the name, calibration interval, temperature limits and the two
    // intervals.
    QTest::newRow("24 update sensor, temperature only")
        << Call([](ServerApi &a) { a.reqPostUpdateSensor("S1", "Box", -20.5, 8, 0.5, 10, 90, 1, 950, 1050, 2, 5, 3, false, false); })
        << post << QByteArray("/web/sensors/update?mac=S1")
        << json({{"Sens_NAME", "Box"}, {"Sens_calibr_interval", 8}, {"Sens_Temp_low", -20.5}, {"Sens_Temp_high", 8.0},
                 {"Sens_Meas_interval", 5}, {"Sens_TX_Interval", 3}})
        << QByteArray("reqPostUpdateSensComplete()");
    // With both flags true the humidity and pressure limits are added as doubles. This includes
    // 10.5, which shows the humidity limit is not rounded.
    QTest::newRow("24 update sensor, all limits")
        << Call([](ServerApi &a) { a.reqPostUpdateSensor("S1", "Box", -20.5, 8, 0.5, 10.5, 90, 1, 950, 1050, 2, 5, 3, true, true); })
        << post << QByteArray("/web/sensors/update?mac=S1")
        << json({{"Sens_NAME", "Box"}, {"Sens_calibr_interval", 8}, {"Sens_Temp_low", -20.5}, {"Sens_Temp_high", 8.0},
                 {"Sens_Hum_low", 10.5}, {"Sens_Hum_high", 90.0}, {"Sens_Pres_low", 950.0}, {"Sens_Pres_high", 1050.0},
                 {"Sens_Meas_interval", 5}, {"Sens_TX_Interval", 3}})
        << QByteArray("reqPostUpdateSensComplete()");
    // The phone and the three name parts are nested in a profile object, while username and email
    // stay at the top level.
    QTest::newRow("25 update user")
        << Call([](ServerApi &a) { a.reqPostUpdateUser(12, "ivan", "i@x", "+375", "Ivan", "Petrov", "Ivanovich"); })
        << post << QByteArray("/adm/user/update?id=12&expand=profile,roles,rsGroups")
        << json({{"username", "ivan"},
                 {"email", "i@x"},
                 {"profile", QJsonObject{{"phone", "+375"}, {"first_name", "Ivan"}, {"last_name", "Petrov"},
                                         {"name_by_father", "Ivanovich"}}}})
        << QByteArray("reqPostUpdateUserComplete() updateUserIdentify()");
    QTest::newRow("26 user") << Call([](ServerApi &a) { a.reqGetUser(12); }) << get
                             << QByteArray("/adm/user?id=12&expand=roles,profile,rsGroups") << none << QByteArray("reqGetUserComplete() updateUserIdentify()");
    QTest::newRow("27 daily trips") << Call([](ServerApi &a) { a.reqGetDailyTrips(30); }) << get
                                    << QByteArray("/web/report/stat-daily-trips?daysBeforNow=30") << none << QByteArray("reqGetDailyTripsComplete()");
    QTest::newRow("28 last cut-offs") << Call([](ServerApi &a) { a.reqGetLastCutOff(10); }) << get
                                      << QByteArray("/web/report/stat-last-shipments?number=10") << none << QByteArray("reqGetLastCutOffComplete()");
    // The slot name and its answering signal are spelled differently, and both are used as the api
    // declares them.
    QTest::newRow("29 organisation card") << Call([](ServerApi &a) { a.regGetOrgCard(); }) << get
                                          << QByteArray("/web/settings/ocard") << none << QByteArray("reqGetOrgCardComplete()");
    QTest::newRow("30 cars") << Call([](ServerApi &a) { a.reqGetAllCar(); }) << get << QByteArray("/web/cars") << none
                             << QByteArray("reqGetAllCarComplete()");
    QTest::newRow("31 car update") << Call([](ServerApi &a) { a.reqPostCarUpdate(4, "A1"); }) << post
                                   << QByteArray("/web/cars/update?id=4") << json({{"number", "A1"}})
                                   << QByteArray("reqPostCarUpdateComplete(bool)");
    QTest::newRow("32 car delete") << Call([](ServerApi &a) { a.reqPostCarDelete(5); }) << post
                                   << QByteArray("/web/cars/delete?id=5") << emptyObject
                                   << QByteArray("reqPostCarDeleteComplete(bool)");
    QTest::newRow("33 car create") << Call([](ServerApi &a) { a.reqPostCarCreate("A1"); }) << post
                                   << QByteArray("/web/cars/create") << json({{"number", "A1"}})
                                   << QByteArray("reqPostCarCreateComplete(bool)");
}

void TstServerRequests::request()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, signal);

    // Each row gets its own server, so the request list holds only this row's traffic. The default
    // "{}" reply is the plain successful answer that the signal column describes. The api is built
    // last, on the server's host.
    FakeServer server;
    QVERIFY(server.listen());
    server.setDefaultReply(FakeReply::json("{}"));
    CannedReplies::install(server);
    ServerApi api(server.host());

    // One spy per signal, to see that exactly the expected one answers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QByteArray> names;
    const QMetaObject *meta = api.metaObject();
    // Starting at methodOffset skips QObject's own signals, such as destroyed, and keeps only
    // those ServerApi declares.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // The busy marks tell of the state, not of a reply.
        if (m.methodType() != QMetaMethod::Signal || m.name().endsWith("usyChanged"))
            continue;
        names << m.methodSignature();
        // The leading "2" is the marker the SIGNAL() macro adds. QSignalSpy's string constructor
        // needs it to recognise a signal signature.
        spies.push_back(std::make_unique<QSignalSpy>(&api, QByteArray("2" + m.methodSignature()).constData()));
    }

    // The busy spy is created after the loop and separately from the others, because busyChanged
    // was excluded from them.
    QSignalSpy busy(&api, &ServerApi::busyChanged);
    call(api);
    // Busy must already be set when the slot returns, before any event loop runs. QTRY_VERIFY then
    // spins the event loop until the reply clears it, or fails at its timeout.
    QVERIFY(api.isBusy());
    QTRY_VERIFY(!api.isBusy());
    // Set, then cleared: a waiting page learns of both.
    QCOMPARE(busy.count(), 2);

    // Exactly one request per call, so any retry or extra request fails the row.
    QCOMPARE(server.requests().size(), 1);
    const FakeRequest seen = server.requests().first();
    QCOMPARE(seen.method, method);
    QCOMPARE(seen.target, target);
    // Every request, GET included, must carry a JSON Content-Type.
    QCOMPARE(seen.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(seen.body, body);

    // With an empty signal column, split yields a single empty element that matches no signature,
    // so every spy must then stay at zero.
    const QList<QByteArray> expected = signal.split(' ');
    for (size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->count() == (expected.contains(names.at(int(i))) ? 1 : 0), names.at(int(i)).constData());
}

QTEST_MAIN(TstServerRequests)
#include "tst_serverrequests.moc"
