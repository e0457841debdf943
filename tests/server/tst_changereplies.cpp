// Every change the server client sends (saves, creates, deletes, the
// unloading-point choice) against every kind of bad answer: another record,
// an error object, null, a record that leaves members out, a connection
// dropped after the body, an answer that does not come in time, and {}, [] or
// an empty body. A failure changes no model and names its change; a dropped or
// unanswered change was sent once and its outcome is unknown; a short record
// keeps what it left out.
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
using Check = std::function<void()>;
// Registering the std::function types lets whole calls and checks be carried in QTest data
// columns.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Check)

namespace {

// How the server ends the exchange.
enum Cut {
    Answered,
    Dropped,  // reads the body, then closes the connection
    Silent,   // reads the body and never answers
};

enum Outcome {
    Fails,     // requestError, labelled with the change, nothing changed
    Unknown,   // requestError (dropped) or notAnswer (no answer in time) of unknown outcome, the body received once
    Done,      // the completion, true where it carries a flag
    DoneFalse, // the completion with false: the server did not make the change
};

// What the models hold that a change's reply could touch.
QString snapshot()
{
    // Streams selected members of the sensor, every client with its stocks, and the current user
    // into one string; comparing it before and after a change shows whether any of them moved.
    QString out;
    QDebug d(&out);
    const SensorRecord &s = Sensor::instance()->curSens;
    d << s.Sens_MAC << s.Sens_NAME << s.Sens_Temp_low << s.Sens_Temp_high << s.Sens_Pres_low << s.Sens_Hum_high
      << s.sent;
    for (const ClientRecord &c : qAsConst(Client::instance()->vClient)) {
        d << c.client_id << c.name << c.unp;
        for (const StockRecord &st : c.stocks)
            d << st.stock_id << st.address << st.latitude << st.longitude << st.fio << st.commet << st.sent;
    }
    const UserEntry &u = Users::instance()->currentUser;
    d << u.id << u.username << u.first_name << u.phone << u.role << u.rsGroups.size();
    return out;
}

// Searches every client's stocks and returns a pointer into Client's vector, good only until that
// vector changes; nullptr when no stock has the id.
const StockRecord *stock(int id)
{
    for (const ClientRecord &c : qAsConst(Client::instance()->vClient)) {
        for (const StockRecord &s : c.stocks) {
            if (s.stock_id == id)
                return &s;
        }
    }
    return nullptr;
}

} // namespace

class TstChangeReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyChangeAgainstEveryBadAnswer_data();
    void everyChangeAgainstEveryBadAnswer();
    void calibrationGoesBackAsRead_data();
    void calibrationGoesBackAsRead();

private:
    // Both are made fresh in init and deleted in cleanup, so no reply setting or pending request
    // carries over from one row to the next.
    FakeServer *server = nullptr;
    ServerApi *api = nullptr;
};

void TstChangeReplies::init()
{
    // The online check answers true for each row and is cleared again in cleanup.
    Platform::setOnlineCheck([] { return true; });
    server = new FakeServer(this);
    QVERIFY(server->listen());
    api = new ServerApi(server->host());

    // The sensor as read before a save; its sent map holds the interval 264, which a save must
    // post back as it was read.
    SensorRecord sensor;
    sensor.Sens_MAC = QStringLiteral("5A3C0F77");
    sensor.Sens_NAME = QStringLiteral("Box 1");
    sensor.Sens_Temp_low = -5;
    sensor.Sens_Temp_step = 0.5;
    sensor.Sens_Hum_high = 90;
    sensor.Sens_Pres_low = 84.4;
    sensor.sent.insert(QStringLiteral("Sens_calibr_interval"), 264);
    Sensor::instance()->curSens = sensor;

    StockRecord s201;
    s201.stock_id = 201;
    s201.address = QStringLiteral("Street 201");
    s201.latitude = QStringLiteral("53.9");
    s201.longitude = QStringLiteral("27.5");
    s201.fio = QStringLiteral("Keeper");
    s201.commet = QStringLiteral("back door");
    // sent keeps the stock's members as read, coordinates joined with @, for a later save to post.
    s201.sent = {{"coords", "53.9@27.5"}, {"commet", "back door"}, {"report_full", 2}, {"report_link", 1}};
    ClientRecord shop;
    shop.client_id = 3;
    shop.name = QStringLiteral("Shop");
    shop.stocks = {s201};
    ClientRecord depot;
    depot.client_id = 5;
    depot.name = QStringLiteral("Depot");
    // Client 3 owns stock 201 and client 5 owns none; "another record" answers name client 5 or
    // stock 202.
    Client::instance()->vClient = {shop, depot};

    UserEntry me;
    me.id = 12;
    me.username = QStringLiteral("ivan");
    me.first_name = QStringLiteral("Ivan");
    me.phone = QStringLiteral("+375 29 1");
    me.role = 3;
    me.rsGroups = {UserGroupEntry{"S1", "Box 1", "B1", "North"}};
    // The signed-in user, with one group, whose own profile save is tested.
    Users::instance()->currentUser = me;
}

void TstChangeReplies::cleanup()
{
    // The API goes first, while the server it was pointed at still exists.
    delete api;
    api = nullptr;
    delete server;
    server = nullptr;
    Platform::setOnlineCheck({});
}

void TstChangeReplies::everyChangeAgainstEveryBadAnswer_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("body");
    // The cut and outcome enums go in as plain ints, so these columns need no registered type.
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("completion");
    QTest::addColumn<Check>("check");

    // A change, its answer of another record, its answer that leaves members out
    // (and what that must keep: what was posted, else what was read), and how
    // it takes {}, [] and an empty body.
    struct Change {
        // Per change: the row name, the route the server answers on, the call, the completion
        // signal's signature, an answer naming another record (empty where none applies), a
        // partial answer with the check of what it keeps, and the outcome for {}, [] and an empty
        // body.
        const char *name;
        const char *route;
        Call call;
        const char *completion;
        QByteArray other;
        QByteArray partial;
        Check partialCheck;
        Outcome emptyObject, emptyList, emptyBody;
    };
    // The check for rows with nothing to verify beyond the signals and the snapshot.
    const Check nothing = [] {};
    // The outcomes for {}, [] and an empty body differ by change: the sensor save fails on all
    // three, the station save completes on all three, car deletion completes on {} and [] but
    // fails on an empty body, and car renaming gets false on {}.
    const Change changes[] = {
        {"sensor saved", "/web/sensors/update",
         [](ServerApi &a) {
             // The call posts the MAC in upper case while the partial answer gives it in lower
             // case, and that answer still counts as the same sensor.
             a.reqPostUpdateSensor("5A3C0F77", "Typed", -3, 8, 0, 10, 90, 0, 84.4, 101.6, 0, 5, 3, true, false);
         },
         "reqPostUpdateSensComplete()", R"({"Id_sens": 6, "Sens_MAC": "5A3C0F78", "Sens_NAME": "Box 2"})",
         R"({"Sens_MAC": "5a3c0f77", "Sens_NAME": "Typed", "Sens_Hum_high": null})",
         [] {
             const SensorRecord &s = Sensor::instance()->curSens;
             QCOMPARE(s.Sens_NAME, QStringLiteral("Typed"));
             // The answer leaves the temperatures out, so they keep what was posted.
             QCOMPARE(s.Sens_Temp_low, -3.0);
             QCOMPARE(s.Sens_Temp_high, 8.0);
             // The answer's null for humidity does not clear it; 90 stays.
             QCOMPARE(s.Sens_Hum_high, 90.0);
             // Neither posted nor answered: as read.
             QCOMPARE(s.Sens_Pres_low, 84.4);
             QCOMPARE(s.Sens_Temp_step, 0.5);
             QCOMPARE(s.sent.value("Sens_calibr_interval").toInt(), 264);
         },
         Fails, Fails, Fails},
        {"station saved", "/web/bs/update", [](ServerApi &a) { a.reqPostUpdateBS("B1", "Typed", "net", "175", 6); },
         "reqPostUpdateBsComplete()", R"({"BS_MAC": "B2", "BS_name": "South"})", R"({"BS_MAC": "b1"})", nothing, Done,
         Done, Done},
        {"client saved", "/web/clients/update",
         [](ServerApi &a) { a.reqPostUpdateClient(3, "190", "Shop Ltd", "Shop", "", "", ""); },
         "reqPostUpdateClientComplete()", R"({"client_id": 5, "name": "Depot"})", R"({"client_id": 3})", nothing, Done,
         Done, Done},
        {"client deleted", "/web/clients/delete", [](ServerApi &a) { a.reqPostDeleteClient(3); },
         "reqPostDeleteClientComplete()", R"({"client_id": 5})", R"({"client_id": 3})", nothing, Done, Done, Done},
        {"client created", "/web/clients/create",
         [](ServerApi &a) { a.reqPostCreateClient("190000009", "New Ltd", "New", "n@new.by", "+375", "Fio"); },
         "reqPostCreateClientComplete(int)", R"({"client_id": 5, "unp": "190000005", "name": "Depot"})",
         R"({"client_id": 9})",
         [] {
             const ClientRecord &c = Client::instance()->vClient.last();
             QCOMPARE(c.client_id, 9);
             QCOMPARE(c.name, QStringLiteral("New"));
             QCOMPARE(c.unp, QStringLiteral("190000009"));
             QCOMPARE(c.emails, QStringLiteral("n@new.by"));
         },
         Fails, Fails, Fails},
        {"stock deleted", "/web/stocks/delete", [](ServerApi &a) { a.reqPostDeleteStock(201); },
         "reqPostDeleteStockComplete()", R"({"stock_id": 202})", R"({"stock_id": 201})", nothing, Done, Done, Done},
        {"stock created", "/web/stocks/create",
         [](ServerApi &a) { a.reqPostCreateStock(3, "Street 202", "53.8", "27.4", "F", "e", "p", false); },
         "reqPostCreateStockComplete()", R"({"stock_id": 202, "client_id": 5, "address": "Street 202"})",
         R"({"stock_id": 202, "client_id": 3})",
         [] {
             // The created stock appears under the answer's id 202 with the posted address and
             // coordinates; no comment was posted, so sent holds an empty one.
             const StockRecord *s = stock(202);
             QVERIFY(s);
             QCOMPARE(s->address, QStringLiteral("Street 202"));
             QCOMPARE(s->latitude, QStringLiteral("53.8"));
             QCOMPARE(s->sent.value("coords").toString(), QStringLiteral("53.8@27.4"));
             QCOMPARE(s->sent.value("commet").toString(), QString());
         },
         Fails, Fails, Fails},
        // Saved as the page sends an unchanged card: coordinates and comment as the server gave them.
        {"stock saved", "/web/stocks/update",
         [](ServerApi &a) {
             // The last argument repeats the stock's sent map exactly as init stored it.
             a.reqPostUpdateStock(201, "Street 201", "53.9", "27.5", "Typed", "", "", true,
                                  {{"coords", "53.9@27.5"}, {"commet", "back door"}, {"report_full", 2}, {"report_link", 1}});
         },
         "reqPostUpdateStockComplete()", R"({"stock_id": 201, "client_id": 5, "address": "Street 201"})",
         R"({"stock_id": 201, "client_id": 3, "fio": "Typed"})",
         [] {
             // The answer names only fio; every other member stays as posted, which here equals
             // what was read.
             const StockRecord *s = stock(201);
             QVERIFY(s);
             QCOMPARE(s->fio, QStringLiteral("Typed"));
             QCOMPARE(s->address, QStringLiteral("Street 201"));
             QCOMPARE(s->latitude, QStringLiteral("53.9"));
             QCOMPARE(s->commet, QStringLiteral("back door"));
             QCOMPARE(s->sent.value("coords").toString(), QStringLiteral("53.9@27.5"));
             QCOMPARE(s->sent.value("commet").toString(), QStringLiteral("back door"));
             QCOMPARE(s->sent.value("report_full").toInt(), 2);
         },
         Fails, Fails, Fails},
        {"own profile saved", "/adm/user/update",
         [](ServerApi &a) { a.reqPostUpdateUser(12, "ivan", "i@x", "+375 29 1", "Ivan", "Petrov", ""); },
         "reqPostUpdateUserComplete()", R"([{"id": 15, "username": "olga"}])",
         R"([{"id": 12, "email": "i@x", "profile": {"phone": "+375 29 1"}}])",
         [] {
             // The answer is an array with one user that leaves name, role and groups out; these
             // keep what was posted or read.
             const UserEntry &u = Users::instance()->currentUser;
             QCOMPARE(u.id, 12);
             QCOMPARE(u.username, QStringLiteral("ivan"));
             QCOMPARE(u.first_name, QStringLiteral("Ivan"));
             QCOMPARE(u.last_name, QStringLiteral("Petrov"));
             QCOMPARE(u.role, 3);
             QCOMPARE(u.rsGroups.size(), 1);
         },
         Fails, Fails, Fails},
        {"car renamed", "/web/cars/update", [](ServerApi &a) { a.reqPostCarUpdate(12, "TEST-2"); },
         "reqPostCarUpdateComplete(bool)", R"({"id": 3})", R"({"id": 12})", nothing, DoneFalse, Fails, Fails},
        {"car deleted", "/web/cars/delete", [](ServerApi &a) { a.reqPostCarDelete(12); },
         "reqPostCarDeleteComplete(bool)", R"({"id": 3})", R"({"id": 12})", nothing, Done, Done, Fails},
        {"car created", "/web/cars/create", [](ServerApi &a) { a.reqPostCarCreate("TEST-1"); },
         "reqPostCarCreateComplete(bool)", R"({"id": 9, "number": "OTHER-9"})", R"({"id": 9})", nothing, DoneFalse,
         Fails, Fails},
        {"unloading point chosen", "/web/clients/save-choice", [](ServerApi &a) { a.reqPostClientSaveChoice("h1", 3); },
         "reqPostClientSaveChoiceComplete(QString)", R"({"hash": "h2", "err": ""})", R"({"hash": "h1"})", nothing,
         Done, Fails, Fails},
        // The server's proposal names no record of the point: "another record" has no meaning here.
        {"unloading point proposed", "/web/clients/set-auto",
         [](ServerApi &a) { a.reqPostSetClientAuto("53.9", "27.5", "2024-03-01 10:10:00", "77"); },
         "reqPostSetClientAutoComplete(QString,QString,QVector<int>,QVector<QString>,QVector<QString>)", QByteArray(),
         R"({"hash": "c1"})", nothing, Done, Fails, Fails},
    };
    // Each change gets ten rows, or nine when it has no "another record" answer; the fourteen
    // changes give 13 × 10 + 9 = 139 rows.
    for (const Change &c : changes) {
        // Names each row "change, answer" and fills the columns in the order they were declared.
        const auto row = [&](const char *answer, const QByteArray &body, Cut cut, Outcome outcome, Check check) {
            QTest::addRow("%s, %s", c.name, answer)
                << c.call << QByteArray(c.route) << body << int(cut) << int(outcome) << QByteArray(c.completion) << check;
        };
        if (!c.other.isEmpty())
            row("another record", c.other, Answered, Fails, nothing);
        row("error status", R"({"status": "error", "message": "Client not found"})", Answered, Fails, nothing);
        row("error named", R"({"error": "Hash not found"})", Answered, Fails, nothing);
        row("null", "null", Answered, Fails, nothing);
        row("record leaving members out", c.partial, Answered, Done, c.partialCheck);
        // Dropped and silent rows carry no body; the server reads the request, then closes the
        // connection or stays quiet.
        row("connection dropped after the body", QByteArray(), Dropped, Unknown, nothing);
        row("no answer in time", QByteArray(), Silent, Unknown, nothing);
        row("{}", "{}", Answered, c.emptyObject, nothing);
        row("[]", "[]", Answered, c.emptyList, nothing);
        row("empty body", "", Answered, c.emptyBody, nothing);
    }
}

void TstChangeReplies::everyChangeAgainstEveryBadAnswer()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, body);
    QFETCH(int, cut);
    QFETCH(int, outcome);
    QFETCH(QByteArray, completion);
    QFETCH(Check, check);
    // A dropped reply ends the connection after the body; any other reply answers with the body
    // unless it is marked silent.
    FakeReply reply = cut == Dropped ? FakeReply::dropped() : FakeReply::json(body);
    reply.silent = cut == Silent;
    server->setReply(route, reply);
    // This timeout is what turns a silent row into notAnswer within the wait below.
    api->setReplyTimeout(300);
    const QString before = snapshot();

    QStringList labels;
    // Each failure signal records the label the API gave the failed change; a failing row must end
    // with exactly one.
    const auto label = [&] { labels << api->property("failedLabel").toString(); };
    connect(api, &ServerApi::requestError, this, label);
    connect(api, &ServerApi::notAnswer, this, label);
    // Either failure signal; the kind of cut decides which one is right.
    QSignalSpy error(api, cut == Silent ? &ServerApi::notAnswer : &ServerApi::requestError);
    // A spy made from a signature string needs the "2" prefix that Qt's SIGNAL macro adds; the
    // completion's signature differs from row to row.
    QSignalSpy done(api, QByteArray("2" + completion).constData());
    // Two distinct labels show which one the API chose: requestLabel for a plain failure,
    // requestUnsureLabel when the outcome is unknown.
    api->setProperty("requestLabel", QStringLiteral("lost"));
    api->setProperty("requestUnsureLabel", QStringLiteral("unsure"));
    call(*api);
    // Waits up to ten seconds for whichever signal comes first.
    QTRY_VERIFY_WITH_TIMEOUT(labels.size() + done.count() > 0, 10000);
    // The API must be free again once the change has ended, whatever the outcome.
    QVERIFY(!api->isBusy());
    // Sent once, whatever came back.
    QTRY_COMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().path, route);

    switch (outcome) {
    case Fails:
    case Unknown:
        QCOMPARE(done.count(), 0);
        QCOMPARE(error.count(), 1);
        // Unknown rows must report RestUnknown and failed ones RestFailed.
        QCOMPARE(api->lastRestFailure(), outcome == Unknown ? int(ServerApi::RestUnknown) : int(ServerApi::RestFailed));
        QCOMPARE(labels, QStringList{outcome == Unknown ? QStringLiteral("unsure") : QStringLiteral("lost")});
        // Neither a failure nor an unknown outcome may touch any model.
        QCOMPARE(snapshot(), before);
        break;
    case Done:
    case DoneFalse:
        QCOMPARE(error.count(), 0);
        QCOMPARE(done.count(), 1);
        // Only completions whose first argument is a bool carry the flag; Done expects true and
        // DoneFalse false.
        if (!done.first().isEmpty() && done.first().first().type() == QVariant::Bool)
            QCOMPARE(done.first().first().toBool(), outcome == Done);
        // Rows with a partial answer check what the model kept.
        check();
        break;
    }
}

void TstChangeReplies::calibrationGoesBackAsRead_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("saved"); // the MAC the save is for
    QTest::addColumn<QJsonValue>("posted");
    // The sensor as read, left open so each row can add or omit the interval.
    const QByteArray sensor = R"([{"Sens_MAC": "5A3C0F77", "Sens_NAME": "Box 1")";
    // 264 goes back whole, not cut to eight bits.
    QTest::newRow("beyond 8 bits") << sensor + R"(, "Sens_calibr_interval": 264}])" << "5A3C0F77" << QJsonValue(264);
    // The value read is matched to the save even when the MAC differs in letter case.
    QTest::newRow("MAC in other letters") << sensor + R"(, "Sens_calibr_interval": 264}])" << "5a3c0f77"
                                          << QJsonValue(264);
    // A text value goes back as text, and null as null.
    QTest::newRow("a text") << sensor + R"(, "Sens_calibr_interval": "12"}])" << "5A3C0F77" << QJsonValue("12");
    QTest::newRow("null") << sensor + R"(, "Sens_calibr_interval": null}])" << "5A3C0F77" << QJsonValue();
    // With no interval read, or one read for another sensor, the post carries 8.
    QTest::newRow("none given") << sensor + "}]" << "5A3C0F77" << QJsonValue(8);
    QTest::newRow("another sensor read") << sensor + R"(, "Sens_calibr_interval": 264}])" << "5A3C0F78"
                                         << QJsonValue(8);
}

// The interval the page does not show goes back as the server gave it for that sensor.
void TstChangeReplies::calibrationGoesBackAsRead()
{
    QFETCH(QByteArray, read);
    QFETCH(QString, saved);
    QFETCH(QJsonValue, posted);
    // The read answer supplies the interval; the update answer echoes the MAC being saved so that
    // the save completes.
    server->setReply("/web/sensors", FakeReply::json(read));
    server->setReply("/web/sensors/update", FakeReply::json(R"({"Sens_MAC": ")" + saved.toLatin1() + "\"}"));
    QSignalSpy got(api, &ServerApi::reqGetSensComplete);
    // The sensor is read first so the API holds its interval before the save.
    api->reqGetSens(QStringLiteral("5A3C0F77"));
    QVERIFY(got.wait(5000));
    QSignalSpy done(api, &ServerApi::reqPostUpdateSensComplete);
    api->reqPostUpdateSensor(saved, "Box 1", -3, 8, 0, 0, 0, 0, 0, 0, 0, 5, 3, false, false);
    QVERIFY(done.wait(5000));
    // The last request the server received is the update post.
    const QJsonObject body = QJsonDocument::fromJson(server->requests().last().body).object();
    // The key must be present; a missing one would read back as undefined, which differs from the
    // null one row expects.
    QVERIFY(body.contains("Sens_calibr_interval"));
    QCOMPARE(body.value("Sens_calibr_interval"), posted);
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TstChangeReplies)
#include "tst_changereplies.moc"
