// The user, client and trip replies through the server client against the
// fake transport server: what reaches the models, what each reply signals,
// and what a reply that cannot be used leaves behind.
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "models/users.h"
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/cannedreplies.h"
#include "tests/support/fakeserver.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using Call = std::function<void(ServerApi &)>;
using Snapshot = std::function<QString()>;
// QTest data columns can only hold registered types, so both std::function aliases are declared as
// metatypes before addColumn uses them.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Snapshot)

namespace {

// Collects every log message while keepMessages is installed; the log test clears it first and
// joins it at the end.
QStringList messages;

// Message handler that drops the type and context and keeps only the text; nothing is passed on to
// the previous handler, so output is silent while it is installed.
void keepMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages << message;
}

// A short print of what a reply family fills, to compare before and after.
QString usersState()
{
    const Users *u = Users::instance();
    // Only counts, the current user's id, username and role, and the number of groups go into the
    // print, so a change to any other field leaves two snapshots equal.
    return QStringLiteral("%1 users, current %2 %3 role %4 groups %5")
        .arg(u->vUsers.size())
        .arg(u->currentUser.id)
        .arg(u->currentUser.username)
        .arg(u->currentUser.role)
        .arg(u->currentUser.rsGroups.size());
}

QString clientsState()
{
    const Client *c = Client::instance();
    QStringList ids;
    // Each client prints as its id and its stock count, e.g. "3/1,5/0" for client 3 with one stock
    // and client 5 with none, followed by the org card's name.
    for (const ClientRecord &r : c->vClient)
        ids << QString::number(r.client_id) + QLatin1Char('/') + QString::number(r.stocks.size());
    return ids.join(QLatin1Char(',')) + QLatin1String(" card ") + c->orgCard.name;
}

QString tripsState()
{
    const Trip *t = Trip::instance();
    // Sensor's vSensBs is counted here, under "trip sensors", so a trip reply that changed it
    // would show up as a changed snapshot.
    return QStringLiteral("%1 car trips, %2 track, %3 markers, %4 rows, %5 sub-rows, %6 days, %7 cut-offs, %8 trip sensors")
        .arg(t->vCarTrip.size())
        .arg(t->mapTrack.size())
        .arg(t->vTripMarker.size())
        .arg(t->vTrip.size())
        .arg(t->vSupTrip.size())
        .arg(t->mapDailyTrips.size())
        .arg(t->mapLastCutOff.size())
        .arg(Sensor::instance()->vSensBs.size());
}

QString othersState()
{
    const Sensor *s = Sensor::instance();
    // Snapshot for rows whose replies touch stations, cars, the sensor list, the current sensor or
    // its measurement series, and for change requests that fill no model.
    return QStringLiteral("%1 stations, %2 cars, %3 sensors, sensor %4, %5 series, first %6")
        .arg(Bs::instance()->stations.size())
        .arg(Bs::instance()->cars.size())
        .arg(s->vSens.size())
        .arg(s->curSens.Sens_MAC)
        .arg(s->vSensMeas.size())
        .arg(s->dateFirstMeas);
}

} // namespace

// Each test gets a new fake server and client from init, but the models are singletons kept for
// the whole run, so what one test leaves in them is what the next one starts from.
class TstTransportReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cannedRepliesFillTheModels();
    void unusableReplyKeepsTheDataAndReportsAnError_data();
    void unusableReplyKeepsTheDataAndReportsAnError();
    void changeAnsweredWithAnError_data();
    void changeAnsweredWithAnError();
    void failedLogInThenAGoodOne();
    void secondLogInLeavesNothingOfTheFirst();
    void userRepliesNeverShowSecretsInTheLog();

private:
    void fillEverything();
    FakeServer *server = nullptr;
    ServerApi *api = nullptr;
};

void TstTransportReplies::initTestCase()
{
    // QSignalSpy can only record arguments of registered types, and one test spies on every
    // ServerApi signal by signature, so these vector types are registered once for the whole run.
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<QString>>();
}

void TstTransportReplies::init()
{
    // The online check is replaced by one that always answers true, so requests go out whatever
    // the machine's network state; cleanup sets it back to an empty function.
    Platform::setOnlineCheck([] { return true; });
    server = new FakeServer(this);
    // A server that cannot listen fails this test's init, and Qt Test then skips the test
    // function.
    QVERIFY(server->listen());
    // Every path gets its canned answer again, so a reply a test changes with setReply lasts only
    // for that test.
    CannedReplies::install(*server);
    api = new ServerApi(server->host());
}

void TstTransportReplies::cleanup()
{
    // The client is deleted while the server it talks to still exists; both pointers are cleared
    // for the next init.
    delete api;
    api = nullptr;
    delete server;
    server = nullptr;
    Platform::setOnlineCheck({});
}

// Every model filled from the canned replies, one request after the other;
// the models are singletons, so once is enough for the whole run.
void TstTransportReplies::fillEverything()
{
    // Set before the calls run, so even if one of them fails, no later test tries to fill the
    // models a second time.
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    // Order matters: the ping comes first because its offset shifts the trip replies' times, and
    // the log-in comes before the users list, which gives the identified user their groups.
    const QList<Call> calls{
        [](ServerApi &a) { a.reqGetPing(); },
        [](ServerApi &a) { a.reqPostIdentifyUser("ivan", "secret"); },
        [](ServerApi &a) { a.reqGetUsersArray(); },
        [](ServerApi &a) { a.reqGetBsArray(); },
        [](ServerApi &a) { a.reqGetAllCar(); },
        [](ServerApi &a) { a.reqGetSensArray(); },
        [](ServerApi &a) { a.reqGetSens("S1"); },
        [](ServerApi &a) { a.reqGetSensMeas("S1", "01.03.2024 10:00", "01.03.2024 11:00"); },
        [](ServerApi &a) { a.reqGetClientArray(); },
        [](ServerApi &a) { a.regGetOrgCard(); },
        [](ServerApi &a) { a.reqGetTripsBsArray(); },
        [](ServerApi &a) { a.reqGetTripBsTable("05.03.2024"); },
        [](ServerApi &a) { a.reqGetSupTripBsTable("77"); },
        [](ServerApi &a) { a.reqGetDailyTrips(30); },
        [](ServerApi &a) { a.reqGetLastCutOff(30); },
        [](ServerApi &a) { a.reqGetMeasFromTrip(77); },
    };
    QSignalSpy error(api, &ServerApi::requestError);
    for (const Call &call : calls) {
        call(*api);
        // Each request must be in progress right after its call, and QTRY_VERIFY waits (up to five
        // seconds by default) until it ends, so no two requests ever overlap.
        QVERIFY(api->isBusy());
        QTRY_VERIFY(!api->isBusy());
    }
    // Not one of the sixteen canned replies may end in requestError.
    QCOMPARE(error.count(), 0);
}

void TstTransportReplies::cannedRepliesFillTheModels()
{
    fillEverything();
    // Two users in the list; the current user has id 12, three groups and role 1 after the users
    // list has been read.
    QCOMPARE(usersState(), QStringLiteral("2 users, current 12 ivan role 1 groups 3"));
    QCOMPARE(clientsState(), QStringLiteral("3/1,5/0 card Carrier"));
    QCOMPARE(tripsState(), QStringLiteral("3 car trips, 6 track, 6 markers, 1 rows, 1 sub-rows, 3 days, 1 cut-offs, "
                                          "1 trip sensors"));
    QCOMPARE(Users::instance()->getUserFio(), QStringLiteral("Ivan Petrov"));
    // The ping's offset (three hours) reaches the trip replies.
    QCOMPARE(Trip::instance()->vTrip.first().stDate, QStringLiteral("05.03.2024 11:00:00"));
    // The same 13:00 appears in the first measurement marker's pop-up, between its two line
    // breaks.
    QVERIFY(Trip::instance()->vTripMarker.first().popup.contains(QLatin1String("<br>13:00<br>")));
}

void TstTransportReplies::unusableReplyKeepsTheDataAndReportsAnError_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Call>("call");
    QTest::addColumn<Snapshot>("state");
    QTest::addColumn<QByteArray>("body");
    // The snapshot functions are wrapped once so that every row can carry the one that covers the
    // models its reply fills.
    const Snapshot users(usersState), clients(clientsState), trips(tripsState), others(othersState);
    const struct {
        const char *name;
        const char *path;
        Call call;
        Snapshot state;
        // A body that is valid JSON but of the kind the reply does not take: "[]" where an object
        // is read, "{}" where a list is read, and a bare string for the car deletion.
        const char *wrongShape;
    } rows[] = {
        {"ping", "/web", [](ServerApi &a) { a.reqGetPing(); }, others, "[]"},
        {"log-in", "/adm/user/ident", [](ServerApi &a) { a.reqPostIdentifyUser("u", "p"); }, users, "[]"},
        {"users", "/adm/user", [](ServerApi &a) { a.reqGetUsersArray(); }, users, "{}"},
        {"user", "/adm/user", [](ServerApi &a) { a.reqGetUser(12); }, users, "{}"},
        {"user update", "/adm/user/update", [](ServerApi &a) { a.reqPostUpdateUser(12, "", "", "", "", "", ""); },
         users, "{}"},
        {"stations", "/web/bs", [](ServerApi &a) { a.reqGetBsArray(); }, others, "{}"},
        {"station", "/web/bs", [](ServerApi &a) { a.reqGetBs("B1"); }, others, "{}"},
        {"sensors", "/web/sensors", [](ServerApi &a) { a.reqGetSensArray(); }, others, "{}"},
        {"sensor", "/web/sensors", [](ServerApi &a) { a.reqGetSens("S1"); }, others, "{}"},
        {"series", "/web/meas", [](ServerApi &a) { a.reqGetSensMeas("S1", "", ""); }, others, "{}"},
        {"sensor update", "/web/sensors/update",
         [](ServerApi &a) { a.reqPostUpdateSensor("S1", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, false, false); }, others,
         "[]"},
        {"cars", "/web/cars", [](ServerApi &a) { a.reqGetAllCar(); }, others, "{}"},
        {"clients", "/web/clients", [](ServerApi &a) { a.reqGetClientArray(); }, clients, "{}"},
        {"client created", "/web/clients/create",
         [](ServerApi &a) { a.reqPostCreateClient("", "", "", "", "", ""); }, clients, "[]"},
        {"stock created", "/web/stocks/create",
         [](ServerApi &a) { a.reqPostCreateStock(3, "", "", "", "", "", "", false); }, clients, "[]"},
        {"stock updated", "/web/stocks/update",
         [](ServerApi &a) { a.reqPostUpdateStock(40, "", "", "", "", "", "", false); }, clients, "[]"},
        {"card", "/web/settings/ocard", [](ServerApi &a) { a.regGetOrgCard(); }, clients, "{}"},
        {"car trips", "/web/trip", [](ServerApi &a) { a.reqGetTripsBsArray(); }, trips, "[]"},
        {"trip", "/web/trip/meas", [](ServerApi &a) { a.reqGetMeasFromTrip(77); }, trips, "[]"},
        {"trip table", "/web/trip/table", [](ServerApi &a) { a.reqGetTripBsTable("05.03.2024"); }, trips, "{}"},
        {"sub-trips", "/web/trip/sub-table", [](ServerApi &a) { a.reqGetSupTripBsTable("77"); }, trips, "{}"},
        {"daily trips", "/web/report/stat-daily-trips", [](ServerApi &a) { a.reqGetDailyTrips(30); }, trips, "{}"},
        {"cut-offs", "/web/report/stat-last-shipments", [](ServerApi &a) { a.reqGetLastCutOff(30); }, trips, "{}"},
        {"choice", "/web/clients/set-auto", [](ServerApi &a) { a.reqPostSetClientAuto("", "", "", ""); }, others,
         "[]"},
        {"saved choice", "/web/clients/save-choice", [](ServerApi &a) { a.reqPostClientSaveChoice("h", 1); }, others,
         "[]"},
        {"car created", "/web/cars/create", [](ServerApi &a) { a.reqPostCarCreate("A"); }, others, "[]"},
        {"car deleted", "/web/cars/delete", [](ServerApi &a) { a.reqPostCarDelete(4); }, others, "\"done\""},
    };
    for (const auto &r : rows) {
        // Each of the 27 rows becomes two test rows, one with an HTML body and one with the wrong
        // shape, named e.g. "ping, not JSON".
        QTest::addRow("%s, not JSON", r.name) << QByteArray(r.path) << r.call << r.state << QByteArray("<html>oops");
        QTest::addRow("%s, wrong shape", r.name) << QByteArray(r.path) << r.call << r.state << QByteArray(r.wrongShape);
    }
}

void TstTransportReplies::unusableReplyKeepsTheDataAndReportsAnError()
{
    QFETCH(QByteArray, path);
    QFETCH(Call, call);
    QFETCH(Snapshot, state);
    QFETCH(QByteArray, body);
    // The models are filled first, so the test can see whether a bad reply wipes out data that was
    // already there.
    fillEverything();
    const QString before = state();
    // Only this path is changed; "/adm/user" serves both the users list and the single user, so
    // both rows reach the same override.
    server->setReply(path, FakeReply::json(body));

    // Every signal but the error and the busy marks, to see that no completion follows.
    QSignalSpy error(api, &ServerApi::requestError);
    std::vector<std::unique_ptr<QSignalSpy>> others;
    const QMetaObject *meta = api->metaObject();
    // Starting at methodOffset skips the base classes' methods, so QObject's own destroyed and
    // objectNameChanged are not watched.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // Any signal whose name ends in "usyChanged" is skipped, because the busy marks are
        // expected to change around every request.
        if (m.methodType() == QMetaMethod::Signal && m.name() != "requestError" && !m.name().endsWith("usyChanged"))
            others.push_back(std::make_unique<QSignalSpy>(api, QByteArray("2" + m.methodSignature()).constData()));
    }
    call(*api);
    // The error must come within QSignalSpy::wait's default five seconds; only after that are the
    // other spies checked.
    QVERIFY(error.wait());
    for (const auto &spy : others)
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
    // The pending type ends at 39 after an error; the refused-change test expects the same value.
    QCOMPARE(api->pendingType(), 39);
    QVERIFY(!api->isBusy());
    // The snapshot taken before the call must still match, so a reply that cannot be used changes
    // nothing in the models.
    QCOMPARE(state(), before);
}

void TstTransportReplies::changeAnsweredWithAnError_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("done");   // the completion of an accepted change
    QTest::addColumn<QByteArray>("failed"); // the signal of a refused one
    const struct {
        const char *name;
        const char *path;
        Call call;
        const char *done;
        const char *failed;
    } rows[] = {
        {"client deleted", "/web/clients/delete", [](ServerApi &a) { a.reqPostDeleteClient(3); },
         "reqPostDeleteClientComplete()", "requestError()"},
        {"client updated", "/web/clients/update",
         [](ServerApi &a) { a.reqPostUpdateClient(3, "", "", "", "", "", ""); }, "reqPostUpdateClientComplete()",
         "requestError()"},
        {"client created", "/web/clients/create",
         [](ServerApi &a) { a.reqPostCreateClient("", "", "", "", "", ""); }, "reqPostCreateClientComplete(int)",
         "requestError()"},
        {"stock deleted", "/web/stocks/delete", [](ServerApi &a) { a.reqPostDeleteStock(40); },
         "reqPostDeleteStockComplete()", "requestError()"},
        {"stock created", "/web/stocks/create",
         [](ServerApi &a) { a.reqPostCreateStock(3, "", "", "", "", "", "", false); }, "reqPostCreateStockComplete()",
         "requestError()"},
        {"stock updated", "/web/stocks/update",
         [](ServerApi &a) { a.reqPostUpdateStock(40, "", "", "", "", "", "", false); },
         "reqPostUpdateStockComplete()", "requestError()"},
        {"station updated", "/web/bs/update", [](ServerApi &a) { a.reqPostUpdateBS("B1", "", "", "", 0); },
         "reqPostUpdateBsComplete()", "requestError()"},
        {"sensor updated", "/web/sensors/update",
         [](ServerApi &a) { a.reqPostUpdateSensor("S1", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, false, false); },
         "reqPostUpdateSensComplete()", "requestError()"},
        {"user updated", "/adm/user/update", [](ServerApi &a) { a.reqPostUpdateUser(12, "", "", "", "", "", ""); },
         "reqPostUpdateUserComplete()", "requestError()"},
        {"car updated", "/web/cars/update", [](ServerApi &a) { a.reqPostCarUpdate(4, "A"); },
         "reqPostCarUpdateComplete(bool)", "requestError()"},
        {"car deleted", "/web/cars/delete", [](ServerApi &a) { a.reqPostCarDelete(4); },
         "reqPostCarDeleteComplete(bool)", "requestError()"},
        {"car created", "/web/cars/create", [](ServerApi &a) { a.reqPostCarCreate("A"); },
         "reqPostCarCreateComplete(bool)", "requestError()"},
    };
    // Twelve changes, each with the path the refusal is put on, the call, and the two signatures
    // to spy on.
    for (const auto &r : rows)
        QTest::newRow(r.name) << QByteArray(r.path) << r.call << QByteArray(r.done) << QByteArray(r.failed);
}

void TstTransportReplies::changeAnsweredWithAnError()
{
    QFETCH(QByteArray, path);
    QFETCH(Call, call);
    QFETCH(QByteArray, done);
    QFETCH(QByteArray, failed);
    // Builds a spy from a plain signature by adding the SIGNAL() mark; the caller owns it, here
    // through QScopedPointer.
    const auto spyOn = [this](const QByteArray &signature) {
        return new QSignalSpy(api, QByteArray("2" + signature).constData());
    };

    // The canned answer is a done change.
    QScopedPointer<QSignalSpy> doneSpy(spyOn(done));
    call(*api);
    QVERIFY(doneSpy->wait());
    // Only a completion that carries one bool must report true for the canned answer; completions
    // without arguments are enough by firing.
    if (doneSpy->first().size() == 1 && doneSpy->first().first().type() == QVariant::Bool)
        QCOMPARE(doneSpy->first().first().toBool(), true);

    // The refusal is a JSON body naming a status and a message; it is served through
    // FakeReply::json, not withStatus.
    server->setReply(path, FakeReply::json(R"({"id": 4, "client_id": 3, "stock_id": 40,
        "name": "Not Acceptable", "message": "refused by the server", "status": 422})"));
    // Both spies are made after the first call, so they count only what the second call signals.
    QScopedPointer<QSignalSpy> failedSpy(spyOn(failed));
    QScopedPointer<QSignalSpy> doneAgain(spyOn(done));
    call(*api);
    QVERIFY(failedSpy->wait());
    // When one signal serves as both completion and refusal, its bool must be false; otherwise the
    // completion must not fire a second time and the pending type ends at 39.
    if (failed == done) {
        QCOMPARE(failedSpy->first().first().toBool(), false);
    } else {
        QCOMPARE(doneAgain->count(), 0);
        QCOMPARE(api->pendingType(), 39);
    }
}

void TstTransportReplies::failedLogInThenAGoodOne()
{
    Users *users = Users::instance();
    // The current user is cleared, so whatever earlier tests identified cannot make the checks
    // below pass.
    users->currentUser = UserEntry();
    server->setReply("/adm/user/ident", FakeReply::json(R"({"error": "wrong password", "username": "ivan"})"));
    QSignalSpy login(api, &ServerApi::reqPostIdentifyUserComplete);
    QSignalSpy identity(api, &ServerApi::updateUserIdentify);
    api->reqPostIdentifyUser("ivan", "wrong");
    QVERIFY(login.wait());
    // A refused log-in still completes, with false, rather than through requestError.
    QCOMPARE(login.first().first().toBool(), false);
    QCOMPARE(users->getUserId(), 0);
    QCOMPARE(users->getUserRole(), 0);
    // With no name taken, getUserFio gives only the space it puts between the two name parts, as
    // "Olga " below shows for one part.
    QCOMPARE(users->getUserFio(), QStringLiteral(" "));
    // Not even the username the refusal carried is taken into the model.
    QVERIFY(users->currentUser.username.isEmpty());

    server->setReply("/adm/user/ident", FakeReply::json(CannedReplies::identifiedUser()));
    api->reqPostIdentifyUser("ivan", "right");
    QVERIFY(login.wait());
    QCOMPARE(login.at(1).first().toBool(), true);
    // updateUserIdentify fired on both answers, the refused one included.
    QCOMPARE(identity.count(), 2);
    QCOMPARE(users->getUserId(), 12);
    QCOMPARE(users->getUserRole(), 3);
    QCOMPARE(users->getUserFio(), QStringLiteral("Ivan Petrov"));
    // The request body is compared to QJsonDocument's own output, whose keys are sorted
    // ("password" before "username") and indented, so the client must write exactly that form.
    QCOMPARE(server->requests().last().body, QJsonDocument(QJsonObject{{"username", "ivan"}, {"password", "right"}})
                                                 .toJson());
}

void TstTransportReplies::secondLogInLeavesNothingOfTheFirst()
{
    Users *users = Users::instance();
    QSignalSpy login(api, &ServerApi::reqPostIdentifyUserComplete);
    QSignalSpy list(api, &ServerApi::reqGetUsersArrayComplete);
    // This first log-in is answered by the canned reply that init installed.
    api->reqPostIdentifyUser("ivan", "p");
    QVERIFY(login.wait());
    api->reqGetUsersArray(); // gives the identified user their groups
    QVERIFY(list.wait());
    QCOMPARE(users->currentUser.rsGroups.size(), 3);

    // The second user's reply has no email, password hash or groups, and one role item, which the
    // checks below expect to read as role 2.
    server->setReply("/adm/user/ident", FakeReply::json(R"({"id": 15, "username": "olga",
        "profile": {"first_name": "Olga"}, "roles": [{"item_name": "ClientEditor"}]})"));
    api->reqPostIdentifyUser("olga", "p");
    QVERIFY(login.wait());
    QCOMPARE(login.last().first().toBool(), true);
    QCOMPARE(users->getUserId(), 15);
    QCOMPARE(users->getUserRole(), 2);
    QCOMPARE(users->getUserFio(), QStringLiteral("Olga "));
    // These three checks show that the current user is replaced as a whole, not merged with the
    // first user's fields.
    QVERIFY(users->currentUser.rsGroups.isEmpty());
    QVERIFY(users->currentUser.email.isEmpty());
    QVERIFY(users->currentUser.password_hash.isEmpty());
}

void TstTransportReplies::userRepliesNeverShowSecretsInTheLog()
{
    messages.clear();
    // The server debug category is turned on, so reply bodies can reach the log at all; the rule
    // is not reset afterwards.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.server.debug=true"));
    // The previous handler is put back at the end; if a check fails before then, the test returns
    // early and keepMessages stays installed.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessages);
    const QByteArray secret = R"({"password_hash": "$2y$13$topsecret", "auth_key": "key-topsecret"})";
    QSignalSpy error(api, &ServerApi::requestError);
    // A refused request and a reply of the wrong shape, both carrying the secrets.
    server->setReply("/adm/user", FakeReply::withStatus(500, secret));
    api->reqGetUsersArray();
    QVERIFY(error.wait());
    // Wrapped in an array, the log-in reply has the wrong shape while still carrying the same
    // text.
    server->setReply("/adm/user/ident", FakeReply::json("[" + secret + "]"));
    api->reqPostIdentifyUser("ivan", "pass-topsecret");
    // The password given to this call also carries the marker text, so it must not reach the log
    // either.
    QVERIFY(error.wait());
    // A station reply of the wrong shape is written out, as before.
    server->setReply("/web/bs", FakeReply::json(R"({"not": "a list"})"));
    api->reqGetBsArray();
    QVERIFY(error.wait());
    qInstallMessageHandler(previous);
    const QString log = messages.join(QLatin1Char('\n'));
    // The marker text must not appear anywhere in the collected log, which is printed on failure.
    QVERIFY2(!log.contains(QLatin1String("topsecret")), qPrintable(log));
    // The station body must appear, which proves logging was on; otherwise the check above would
    // pass on an empty log.
    QVERIFY2(log.contains(QLatin1String("a list")), qPrintable(log));
}

QTEST_MAIN(TstTransportReplies)
#include "tst_transportreplies.moc"
