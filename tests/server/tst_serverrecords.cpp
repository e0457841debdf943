// Saves and record reads against the fake transport server: a reply that does
// not carry the record asked for is a failure that changes nothing, a failure
// names the change it ends, and members a page did not edit go back as sent.
#include "models/client.h"
#include "models/sensor.h"
#include "models/users.h"
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/fakeserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

using Call = std::function<void(ServerApi &)>;
// Checks that ServerApi accepts a save or read reply only when it carries the record that was
// asked for, and that such a failure leaves the model singletons as init seeded them. Call lets a
// data row hold which ServerApi request to make, so one test body runs many saves and reads. init
// seeds the current sensor, two clients (one owning stock 40) and the current user, giving each
// mismatch something to wrongly overwrite. The requestLabel and failedLabel properties are checked
// to pass one request's label to its failure signal only, and request bodies are compared as JSON
// objects to fix which members go out.
Q_DECLARE_METATYPE(Call)

class TstServerRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replyWithoutTheRecordAskedForChangesNothing_data();
    void replyWithoutTheRecordAskedForChangesNothing();
    void replyWithTheRecordAskedForCompletes_data();
    void replyWithTheRecordAskedForCompletes();
    void failureNamesTheChangeItEnds_data();
    void failureNamesTheChangeItEnds();
    void labelGoesWithOneRequestOnly();
    void keptMembersGoBackAsSent_data();
    void keptMembersGoBackAsSent();

private:
    FakeServer *server = nullptr;
    ServerApi *api = nullptr;
};

void TstServerRecords::init()
{
    Platform::setOnlineCheck([] { return true; });
    server = new FakeServer(this);
    QVERIFY(server->listen());
    api = new ServerApi(server->host());

    // Current sensor S1; a reply naming another MAC must not replace it.
    SensorRecord sensor;
    sensor.Sens_MAC = QStringLiteral("S1");
    sensor.Sens_NAME = QStringLiteral("Box 1");
    sensor.Sens_Temp_low = -5;
    Sensor::instance()->curSens = sensor;

    // Client 3 owns stock 40 and client 5 owns none, so a stock reply for the wrong stock or
    // client would show up as a changed list.
    StockRecord stock;
    stock.stock_id = 40;
    stock.address = QStringLiteral("Street 40");
    ClientRecord shop;
    shop.client_id = 3;
    shop.stocks = {stock};
    ClientRecord depot;
    depot.client_id = 5;
    Client::instance()->vClient = {shop, depot};

    // Current user 12, the id that the user saves and reads ask for.
    UserEntry me;
    me.id = 12;
    me.username = QStringLiteral("ivan");
    me.role = 3;
    Users::instance()->currentUser = me;
}

void TstServerRecords::cleanup()
{
    delete api;
    api = nullptr;
    delete server;
    server = nullptr;
    // This file sets only the on-line hook, so only that hook is emptied.
    Platform::setOnlineCheck({});
}

void TstServerRecords::replyWithoutTheRecordAskedForChangesNothing_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("reply");

    const Call sensorSave = [](ServerApi &a) {
        a.reqPostUpdateSensor("S1", "Typed", -3, 8, 0, 0, 0, 0, 0, 0, 0, 5, 3, false, false);
    };
    // Another MAC, an empty object and JSON null all lack sensor S1 and must fail.
    QTest::newRow("sensor saved, another sensor answers")
        << sensorSave << QByteArray("/web/sensors/update") << QByteArray(R"({"Id_sens": 6, "Sens_MAC": "S2"})");
    QTest::newRow("sensor saved, no record") << sensorSave << QByteArray("/web/sensors/update") << QByteArray("{}");
    QTest::newRow("sensor saved, null") << sensorSave << QByteArray("/web/sensors/update") << QByteArray("null");

    const Call stockSave = [](ServerApi &a) { a.reqPostUpdateStock(40, "Typed", "1", "2", "", "", "", true); };
    // Stock 41 for a save of 40, or an empty object, is not the saved stock.
    QTest::newRow("stock saved, another stock answers")
        << stockSave << QByteArray("/web/stocks/update")
        << QByteArray(R"({"stock_id": 41, "client_id": 3, "address": "Other"})");
    QTest::newRow("stock saved, no record") << stockSave << QByteArray("/web/stocks/update") << QByteArray("{}");
    // The create asked for client 3, so a record for client 5 must not be added to either client.
    QTest::newRow("stock created, another client's answers")
        << Call([](ServerApi &a) { a.reqPostCreateStock(3, "Typed", "", "", "", "", "", false); })
        << QByteArray("/web/stocks/create") << QByteArray(R"({"stock_id": 42, "client_id": 5, "address": "Other"})");

    const Call userSave = [](ServerApi &a) { a.reqPostUpdateUser(12, "", "", "", "", "", ""); };
    // User replies are arrays: a save or read of id 12 answered by id 15, by an empty array or by
    // null is a failure.
    QTest::newRow("user saved, another user answers")
        << userSave << QByteArray("/adm/user/update") << QByteArray(R"([{"id": 15, "username": "olga"}])");
    QTest::newRow("user saved, no record") << userSave << QByteArray("/adm/user/update") << QByteArray("[]");
    const Call userRead = [](ServerApi &a) { a.reqGetUser(12); };
    QTest::newRow("user read, another user answers")
        << userRead << QByteArray("/adm/user") << QByteArray(R"([{"id": 15, "username": "olga"}])");
    QTest::newRow("user read, no record") << userRead << QByteArray("/adm/user") << QByteArray("[]");
    QTest::newRow("user read, null") << userRead << QByteArray("/adm/user") << QByteArray("null");
}

void TstServerRecords::replyWithoutTheRecordAskedForChangesNothing()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, reply);
    server->setReply(route, FakeReply::json(reply));
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy identified(api, &ServerApi::updateUserIdentify);
    // QSignalSpy can't be copied, so the spies are held by pointer and deleted after the checks.
    const QList<QSignalSpy *> completions{new QSignalSpy(api, &ServerApi::reqPostUpdateSensComplete),
                                          new QSignalSpy(api, &ServerApi::reqPostUpdateStockComplete),
                                          new QSignalSpy(api, &ServerApi::reqPostCreateStockComplete),
                                          new QSignalSpy(api, &ServerApi::reqPostUpdateUserComplete),
                                          new QSignalSpy(api, &ServerApi::reqGetUserComplete)};

    call(*api);
    QVERIFY(error.wait(5000));
    // Exactly one request reached the server: a failed match is not sent again.
    QCOMPARE(server->requests().size(), 1);
    for (QSignalSpy *spy : completions)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(completions);
    // updateUserIdentify must stay silent as well when a user reply fails the match.
    QCOMPARE(identified.count(), 0);
    QVERIFY(!api->isBusy());

    // Every seeded value is checked for every row, so a failing reply of any kind alters no model,
    // not just its own.
    const SensorRecord &sensor = Sensor::instance()->curSens;
    QCOMPARE(sensor.Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(sensor.Sens_NAME, QStringLiteral("Box 1"));
    QCOMPARE(sensor.Sens_Temp_low, -5.0);
    const QVector<ClientRecord> &clients = Client::instance()->vClient;
    QCOMPARE(clients.size(), 2);
    QCOMPARE(clients.at(0).client_id, 3);
    QCOMPARE(clients.at(0).stocks.size(), 1);
    QCOMPARE(clients.at(0).stocks.at(0).address, QStringLiteral("Street 40"));
    // Client 5 still owns no stock after the wrong-client create row.
    QCOMPARE(clients.at(1).stocks.size(), 0);
    const UserEntry &me = Users::instance()->currentUser;
    QCOMPARE(me.id, 12);
    QCOMPARE(me.username, QStringLiteral("ivan"));
    QCOMPARE(me.role, 3);
}

void TstServerRecords::replyWithTheRecordAskedForCompletes_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("completion");

    // A changed name is accepted: the reply only has to name the same sensor MAC, stock 40 of
    // client 3, or user 12.
    QTest::newRow("sensor saved")
        << Call([](ServerApi &a) { a.reqPostUpdateSensor("S1", "New", -3, 8, 0, 0, 0, 0, 0, 0, 0, 5, 3, false, false); })
        << QByteArray("/web/sensors/update") << QByteArray(R"({"Sens_MAC": "S1", "Sens_NAME": "New"})")
        << QByteArray(SIGNAL(reqPostUpdateSensComplete()));
    QTest::newRow("stock saved")
        << Call([](ServerApi &a) { a.reqPostUpdateStock(40, "New", "", "", "", "", "", true); })
        << QByteArray("/web/stocks/update") << QByteArray(R"({"stock_id": 40, "client_id": 3, "address": "New"})")
        << QByteArray(SIGNAL(reqPostUpdateStockComplete()));
    QTest::newRow("user read") << Call([](ServerApi &a) { a.reqGetUser(12); }) << QByteArray("/adm/user")
                               << QByteArray(R"([{"id": 12, "username": "ivan2"}])")
                               << QByteArray(SIGNAL(reqGetUserComplete()));
}

void TstServerRecords::replyWithTheRecordAskedForCompletes()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, completion);
    server->setReply(route, FakeReply::json(reply));
    QSignalSpy error(api, &ServerApi::requestError);
    // SIGNAL() gives the string form, which QSignalSpy accepts, so a data row can name the
    // completion.
    QSignalSpy done(api, completion.constData());
    call(*api);
    QVERIFY(done.wait(5000));
    QCOMPARE(error.count(), 0);
}

void TstServerRecords::failureNamesTheChangeItEnds_data()
{
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<QByteArray>("signal");
    // Four ways a save can end: an error status, a reply for sensor S2, no reply within the
    // time-out, and off line.
    QTest::newRow("error status") << QByteArray("500") << QByteArray(SIGNAL(requestError()));
    QTest::newRow("unusable reply") << QByteArray("other") << QByteArray(SIGNAL(requestError()));
    QTest::newRow("no answer") << QByteArray("silent") << QByteArray(SIGNAL(notAnswer()));
    QTest::newRow("off line") << QByteArray("offline") << QByteArray(SIGNAL(notNetworkConnection()));
}

void TstServerRecords::failureNamesTheChangeItEnds()
{
    QFETCH(QByteArray, how);
    QFETCH(QByteArray, signal);
    const QByteArray route("/web/sensors/update");
    if (how == "500")
        server->setReply(route, FakeReply::withStatus(500));
    else if (how == "other")
        server->setReply(route, FakeReply::json(R"({"Sens_MAC": "S2"})"));
    else if (how == "silent")
    {
        FakeReply never;
        never.silent = true;
        server->setReply(route, never);
    }
    else
        Platform::setOnlineCheck([] { return false; });
    // 100 ms so the silent row times out quickly; the other rows don't rely on it.
    api->setReplyTimeout(100);

    QStringList heard;
    QSignalSpy failed(api, signal.constData());
    QMetaObject::Connection c;
    // The label is read inside the failure signal's handler, the only moment it is set.
    const auto note = [&] { heard << api->property("failedLabel").toString(); };
    // Only the connection for this row's signal is made, so heard gets one entry per failure.
    if (how == "offline")
        c = connect(api, &ServerApi::notNetworkConnection, this, note);
    else if (how == "silent")
        c = connect(api, &ServerApi::notAnswer, this, note);
    else
        c = connect(api, &ServerApi::requestError, this, note);

    // Set just before the save, the label belongs to that request and comes back as failedLabel.
    api->setProperty("requestLabel", QStringLiteral("Настройки датчика S1 не сохранены."));
    api->reqPostUpdateSensor("S1", "Box", -3, 8, 0, 0, 0, 0, 0, 0, 0, 5, 3, false, false);
    QTRY_COMPARE(failed.count(), 1);
    // note holds heard by reference, so the connection is removed before the local goes away.
    disconnect(c);
    QCOMPARE(heard, QStringList{QStringLiteral("Настройки датчика S1 не сохранены.")});
    // Only while its failure is signalled.
    QCOMPARE(api->property("failedLabel").toString(), QString());
    // The request label is used up as well, so it can't attach to a later request.
    QCOMPARE(api->property("requestLabel").toString(), QString());
}

void TstServerRecords::labelGoesWithOneRequestOnly()
{
    // The save succeeds, then a station read fails with status 500.
    server->setReply("/web/sensors/update", FakeReply::json(R"({"Sens_MAC": "S1"})"));
    server->setReply("/web/bs", FakeReply::withStatus(500));
    QSignalSpy saved(api, &ServerApi::reqPostUpdateSensComplete);
    QStringList heard;
    connect(api, &ServerApi::requestError, this, [&] { heard << api->property("failedLabel").toString(); });

    // The label travels with the save, and its success must use it up.
    api->setProperty("requestLabel", QStringLiteral("lost"));
    api->reqPostUpdateSensor("S1", "Box", -3, 8, 0, 0, 0, 0, 0, 0, 0, 5, 3, false, false);
    QVERIFY(saved.wait(5000));
    api->reqGetBsArray();
    // The failing read still reaches the handler once, with an empty label.
    QTRY_COMPARE(heard.size(), 1);
    // A read that fails is nobody's lost change.
    QCOMPARE(heard, QStringList{QString()});
}

void TstServerRecords::keptMembersGoBackAsSent_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("expected");

    // not_a_member is no stock field and must not reach the body; the other four go back as given.
    const QVariantMap stockKept{{"coords", "53.9"},
                                {"commet", "back door"},
                                {"report_full", 2},
                                {"report_link", 1},
                                {"not_a_member", "x"}};
    // Both coordinates are empty, so coords comes from the kept value 53.9; commet, report_full
    // and report_link come from the map.
    QTest::newRow("stock updated")
        << Call([stockKept](ServerApi &a) { a.reqPostUpdateStock(40, "Street 40", "", "", "F", "e", "p", true, stockKept); })
        << QByteArray("/web/stocks/update")
        << QByteArray(R"({"address": "Street 40", "coords": "53.9", "fio": "F", "commet": "back door", "email": "e",
                          "phone": "p", "report_full": 2, "report_link": 1})");
    // Coordinates 1 and 2 are joined as 1@2; members neither given nor kept go as empty text or 0,
    // and report_link 1 comes from the map.
    QTest::newRow("stock created")
        << Call([](ServerApi &a) { a.reqPostCreateStock(3, "Street 41", "1", "2", "F", "e", "p", false, {{"report_link", 1}}); })
        << QByteArray("/web/stocks/create")
        << QByteArray(R"({"client_id": 3, "address": "Street 41", "coords": "1@2", "fio": "F", "commet": "", "email": "e",
                          "phone": "p", "report_full": 0, "report_link": 1})");
    // Null kept values go out as JSON null, in place of the empty channel and car 0.
    QTest::newRow("station without radio text or car")
        << Call([](ServerApi &a) {
               a.reqPostUpdateBS("B1", "North", "net", "", 0,
                                 {{"BS_rf_chan", QVariant::fromValue(nullptr)}, {"car_id", QVariant::fromValue(nullptr)}});
           })
        << QByteArray("/web/bs/update")
        << QByteArray(R"({"BS_name": "North", "BS_rf_SSID": "net", "BS_rf_chan": null, "car_id": null})");
    // Without a kept map, the channel goes as the text 175 and car_id as the number 6.
    QTest::newRow("station edited, nothing kept")
        << Call([](ServerApi &a) { a.reqPostUpdateBS("B1", "North", "net", "175", 6); }) << QByteArray("/web/bs/update")
        << QByteArray(R"({"BS_name": "North", "BS_rf_SSID": "net", "BS_rf_chan": "175", "car_id": 6})");
}

void TstServerRecords::keptMembersGoBackAsSent()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, expected);
    // Waits for the request, not a completion, because the server has no reply set for these
    // routes.
    QSignalSpy received(server, &FakeServer::requestReceived);
    call(*api);
    QVERIFY(received.wait(5000));
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().path, route);
    // Compared as objects, so member order and spacing in the expected text don't matter.
    QCOMPARE(QJsonDocument::fromJson(server->requests().first().body).object(),
             QJsonDocument::fromJson(expected).object());
}

QTEST_GUILESS_MAIN(TstServerRecords)
#include "tst_serverrecords.moc"
