// The server client's frame against the fake transport server: one request
// on the wire, failures, time-out and the dispatch of replies by their type.
#include "models/bs.h"
#include "models/sensor.h"
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/fakeserver.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Drives ServerApi against a FakeServer on a local port, with the platform's on-line check and
// file opener replaced by hooks. Each test gets a fresh server and client from init, so requests()
// counts only what that test sent, and cleanup empties the hooks again. The tests pin the client's
// one-request rule: while a reply is awaited, another request is dropped, not queued, and the busy
// flag clears before a completion signal is emitted. They also fix what failure, time-out and late
// replies leave unchanged, and how replies become stored values and signals. QList of interface
// flags is registered so it can be a data column.
Q_DECLARE_METATYPE(QList<QNetworkInterface::InterfaceFlags>)

class TstServerApi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offlineSendsNothing();
    void machineInterfacesDecideWhatIsSent_data();
    void machineInterfacesDecideWhatIsSent();
    void offlineWhileBusyKeepsThePendingRequest();
    void secondRequestWhileBusyIsDropped();
    void requestFromCompletionHandlerIsSent();
    void failedReply_data();
    void failedReply();
    void timeOutGivesUpOnlyThatReply();
    void timerIsTwentySeconds();
    void repliesAreReleased();
    void updateRequestUrlMovesEveryRequest();
    void downloadProgress_data();
    void downloadProgress();
    void pdfReportIsSavedUnderABareName();
    void mailReportMessage();

private:
    FakeServer *server = nullptr;
    ServerApi *api = nullptr;
    // Every path given to the file opener hook, in call order; init empties it so each test sees
    // only its own opens.
    QStringList opened;
};

void TstServerApi::init()
{
    // Forced on line so requests reach the fake server; tests that need the real check, or off
    // line, replace it.
    Platform::setOnlineCheck([] { return true; });
    opened.clear();
    // Records the path instead of opening anything, so no viewer starts while the report test
    // runs.
    Platform::setFileOpener([this](const QString &path) {
        opened << path;
        return true;
    });
    // Parented to the test object, but cleanup deletes it, so each test's server and its recorded
    // requests start empty.
    server = new FakeServer(this);
    QVERIFY(server->listen());
    api = new ServerApi(server->host());
    // The singletons outlive each test, so the values that ping and station replies write are
    // cleared before every test.
    Sensor::instance()->dateFirstMeas.clear();
    Bs::instance()->stations.clear();
}

void TstServerApi::cleanup()
{
    delete api;
    api = nullptr;
    delete server;
    server = nullptr;
    // Emptied hooks: the next init sets them again, and a test that wants the machine's own check
    // clears the on-line hook itself.
    Platform::setOnlineCheck({});
    Platform::setFileOpener({});
}

void TstServerApi::offlineSendsNothing()
{
    Platform::setOnlineCheck([] { return false; });
    QSignalSpy offline(api, &ServerApi::notNetworkConnection);
    api->reqGetPing();
    api->reqPostCarCreate(QStringLiteral("A1"));
    // Each off-line request emits notNetworkConnection once and leaves the client idle, with the
    // same pending type 39 that failure and time-out leave.
    QCOMPARE(offline.count(), 2);
    QVERIFY(!api->isBusy());
    QCOMPARE(api->pendingType(), 39);

    // Back on line, the next request is the first the server sees.
    Platform::setOnlineCheck([] { return true; });
    server->setReply("/web/bs", FakeReply::json("[]"));
    QSignalSpy done(api, &ServerApi::reqGetBsArrayComplete);
    api->reqGetBsArray();
    QVERIFY(done.wait());
    // The server records only what arrived, so a size of 1 proves the two off-line calls never
    // reached it.
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().path, QByteArray("/web/bs"));
}

// The on-line check itself, not a stand-in, decides: only the machine's
// interfaces are given.
void TstServerApi::machineInterfacesDecideWhatIsSent_data()
{
    using Flags = QNetworkInterface::InterfaceFlags;
    QTest::addColumn<QList<Flags>>("interfaces");
    QTest::addColumn<bool>("sent");
    const Flags loopback = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsLoopBack;
    const Flags wired = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;
    // Loopback never counts, even up and running; an interface flagged only up does not count
    // either; the wired row's interface, up, running and able to broadcast, makes the machine on
    // line.
    QTest::newRow("loopback alone") << QList<Flags>{loopback} << false;
    QTest::newRow("a cable unplugged") << QList<Flags>{loopback, Flags(QNetworkInterface::IsUp)} << false;
    QTest::newRow("a connected cable") << QList<Flags>{loopback, wired} << true;
}

void TstServerApi::machineInterfacesDecideWhatIsSent()
{
    using Flags = QNetworkInterface::InterfaceFlags;
    QFETCH(QList<Flags>, interfaces);
    QFETCH(bool, sent);
    // Clearing the on-line hook lets the real check run, and it reads the interfaces through the
    // reader hook set next.
    Platform::setOnlineCheck({});
    Platform::setInterfaceReader([interfaces] { return interfaces; });
    server->setReply("/web/bs", FakeReply::json("[]"));
    QSignalSpy offline(api, &ServerApi::notNetworkConnection);
    QSignalSpy done(api, &ServerApi::reqGetBsArrayComplete);
    api->reqGetBsArray();
    // Off line no reply comes, so waiting would only run out; the counts below are checked
    // straight away.
    if (sent)
        QVERIFY(done.wait());
    // Reset before the checks, because a failing QCOMPARE returns and would otherwise leave the
    // reader set for later tests.
    Platform::setInterfaceReader({});
    QCOMPARE(offline.count(), sent ? 0 : 1);
    QCOMPARE(server->requests().size(), sent ? 1 : 0);
}

void TstServerApi::offlineWhileBusyKeepsThePendingRequest()
{
    // The 100 ms delay keeps the ping in flight while the off-line call is made.
    server->setReply("/web", FakeReply::json(R"({"timeZoneOffset": 1})", 100));
    QSignalSpy ping(api, &ServerApi::pingOk);
    api->reqGetPing();
    Platform::setOnlineCheck([] { return false; });
    QSignalSpy offline(api, &ServerApi::notNetworkConnection);
    api->reqGetBsArray();
    // Off line is checked before busy: the station request is refused with notNetworkConnection,
    // while the ping stays pending as type 0 and still completes.
    QCOMPARE(offline.count(), 1);
    QVERIFY(api->isBusy());
    QCOMPARE(api->pendingType(), 0);
    QVERIFY(ping.wait());
    // The reply gives hours and the client stores seconds: 1 × 3600 = 3600.
    QCOMPARE(api->timeZoneOffset(), 3600);
}

void TstServerApi::secondRequestWhileBusyIsDropped()
{
    // The ping is held 100 ms so the station request comes while the client is busy; its reply
    // would fill the stations if it were ever sent.
    server->setReply("/web", FakeReply::json(R"({"firstMeas": "2019-05-01 12:00:00", "timeZoneOffset": 2})", 100));
    server->setReply("/web/bs", FakeReply::json(R"([{"BS_name": "wrong"}])"));
    server->setReply("/web/cars", FakeReply::json(R"([{"id": 1, "number": "A1"}])"));
    QSignalSpy ping(api, &ServerApi::pingOk);
    QSignalSpy bs(api, &ServerApi::reqGetBsArrayComplete);
    api->reqGetPing();
    api->reqGetBsArray();
    QVERIFY(ping.wait());
    // 2 hours become 7200 seconds, and the first-measurement time gets a T in place of the space
    // between date and time.
    QCOMPARE(api->timeZoneOffset(), 7200);
    QCOMPARE(Sensor::instance()->dateFirstMeas, QStringLiteral("2019-05-01T12:00:00"));

    // A request made after the ping completes is sent, which shows the earlier one was dropped
    // rather than queued behind the ping.
    QSignalSpy cars(api, &ServerApi::reqGetAllCarComplete);
    api->reqGetAllCar();
    QVERIFY(cars.wait());
    // The dropped request gets no completion and stores nothing, and the server saw only the ping
    // and the cars request.
    QCOMPARE(bs.count(), 0);
    QVERIFY(Bs::instance()->stations.isEmpty());
    const QList<FakeRequest> seen = server->requests();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).path, QByteArray("/web"));
    QCOMPARE(seen.at(1).path, QByteArray("/web/cars"));
}

void TstServerApi::requestFromCompletionHandlerIsSent()
{
    server->setReply("/web", FakeReply::json("{}"));
    server->setReply("/web/bs", FakeReply::json(R"([{"Id_BS": 4}])"));
    // The handler checks that busy is already cleared when pingOk is emitted, so a request started
    // from a completion is sent, not dropped.
    connect(api, &ServerApi::pingOk, api, [this] {
        QVERIFY(!api->isBusy());
        api->reqGetBsArray();
    });
    QSignalSpy bs(api, &ServerApi::reqGetBsArrayComplete);
    api->reqGetPing();
    QVERIFY(bs.wait());
    // One station parsed from the reply, with Id_BS 4.
    QCOMPARE(Bs::instance()->stations.size(), 1);
    QCOMPARE(Bs::instance()->stations.first().Id_BS, 4);
}

void TstServerApi::failedReply_data()
{
    QTest::addColumn<int>("status"); // 0: nothing listens on the port
    QTest::newRow("404") << 404;
    QTest::newRow("500") << 500;
    QTest::newRow("refused") << 0;
}

void TstServerApi::failedReply()
{
    QFETCH(int, status);
    // This server listens only inside the block; once it is destroyed, the client's host names a
    // port nothing listens on, so the connection is refused.
    if (status == 0) {
        FakeServer closed;
        QVERIFY(closed.listen());
        const QString host = closed.host();
        delete api;
        api = new ServerApi(host);
    } else {
        // A body that a parser would take, to show that none runs.
        FakeReply reply = FakeReply::withStatus(status, R"({"firstMeas": "x", "timeZoneOffset": 4})");
        server->setReply("/web", reply);
    }
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy ping(api, &ServerApi::pingOk);
    api->reqGetPing();
    QVERIFY(error.wait());
    // No parser runs on a failed reply: no pingOk, the offset stays 0, the first-measurement time
    // stays empty, and the client is idle with pending type 39.
    QCOMPARE(ping.count(), 0);
    QCOMPARE(api->pendingType(), 39);
    QVERIFY(!api->isBusy());
    QCOMPARE(api->timeZoneOffset(), 0);
    QVERIFY(Sensor::instance()->dateFirstMeas.isEmpty());

    // The next request goes out and is answered.
    server->setReply("/web", FakeReply::json(R"({"timeZoneOffset": -5})"));
    // Needed for the refused row, whose client points at the closed port; for the other rows the
    // host stays the same.
    api->updateRequestUrl(server->host());
    api->reqGetPing();
    QVERIFY(ping.wait());
    QCOMPARE(error.count(), 1);
    // The same error spy still counts 1, so the success raised no error; -5 hours give -18000
    // seconds.
    QCOMPARE(api->timeZoneOffset(), -18000);
}

void TstServerApi::timeOutGivesUpOnlyThatReply()
{
    // The ping answers late, while the next request of another type is pending.
    server->setReply("/web", FakeReply::json(R"({"firstMeas": "late", "timeZoneOffset": 5})", 300));
    server->setReply("/web/bs", FakeReply::json(R"([{"BS_name": "in time"}])", 700));
    QSignalSpy noAnswer(api, &ServerApi::notAnswer);
    QSignalSpy ping(api, &ServerApi::pingOk);
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy bs(api, &ServerApi::reqGetBsArrayComplete);
    // Emitted when the server actually sends a reply, so the test can wait until the late ping
    // reply has gone out.
    QSignalSpy lateDue(server, &FakeServer::replyDue);

    api->reqGetPing();
    QTimer *timer = api->findChild<QTimer *>(QStringLiteral("replyTimer"));
    QVERIFY(timer);
    // Shortens the 20 s reply timer so the ping times out well before its 300 ms reply.
    timer->setInterval(50); // restarts the running timer
    QVERIFY(noAnswer.wait());
    // A time-out leaves the client idle with the same pending type as a failed reply, so the next
    // request may be sent.
    QVERIFY(!api->isBusy());
    QCOMPARE(api->pendingType(), 39);

    api->reqGetBsArray();
    // The station reply takes 700 ms, so the late ping reply, due at 300 ms, arrives while the
    // station request is awaited.
    QVERIFY(bs.wait(5000));
    QTRY_VERIFY(std::any_of(lateDue.cbegin(), lateDue.cend(),
                            [](const QList<QVariant> &a) { return a.at(0).toByteArray() == "/web"; }));
    // Lets the client handle the late reply before the counts, so the test shows it is ignored
    // instead of assuming so.
    QCoreApplication::processEvents();
    // The late ping body is parsed as neither ping nor station list and raises no error, and the
    // station list holds only the in-time station.
    QCOMPARE(ping.count(), 0);
    QCOMPARE(error.count(), 0);
    QCOMPARE(noAnswer.count(), 1);
    QCOMPARE(bs.count(), 1);
    QCOMPARE(api->timeZoneOffset(), 0);
    QVERIFY(Sensor::instance()->dateFirstMeas.isEmpty());
    QCOMPARE(Bs::instance()->stations.size(), 1);
    QCOMPARE(Bs::instance()->stations.first().BS_name, QStringLiteral("in time"));
}

void TstServerApi::timerIsTwentySeconds()
{
    // A silent reply never answers, so the timer is still running when it is checked.
    FakeReply silent;
    silent.silent = true;
    server->setReply("/web", silent);
    QTimer *timer = api->findChild<QTimer *>(QStringLiteral("replyTimer"));
    QVERIFY(timer);
    // The timer runs only while a reply is awaited: idle before the request, started by it, at
    // 20000 ms.
    QVERIFY(!timer->isActive());
    QSignalSpy received(server, &FakeServer::requestReceived);
    api->reqGetPing();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20000);
    // Confirms that the request was sent while the timer runs.
    QVERIFY(received.wait());
}

void TstServerApi::repliesAreReleased()
{
    server->setReply("/web", FakeReply::json("{}"));
    // One reply for each outcome: success, an error status, and a cars reply held 5 s that the
    // shortened timer abandons.
    server->setReply("/web/bs", FakeReply::withStatus(500));
    server->setReply("/web/cars", FakeReply::json("[]", 5000));
    QSignalSpy ping(api, &ServerApi::pingOk);
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy noAnswer(api, &ServerApi::notAnswer);
    api->reqGetPing();
    auto *manager = api->findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QVERIFY(ping.wait());
    api->reqGetBsArray();
    QVERIFY(error.wait());
    api->reqGetAllCar();
    api->findChild<QTimer *>(QStringLiteral("replyTimer"))->setInterval(20);
    QVERIFY(noAnswer.wait());
    // Replies are deleted after success, error and time-out alike, and QTRY allows for deletion on
    // a later event-loop pass; one manager serves every request instead of one per request.
    QTRY_COMPARE(manager->findChildren<QNetworkReply *>().size(), 0);
    QCOMPARE(api->findChildren<QNetworkAccessManager *>().size(), 1);
}

void TstServerApi::updateRequestUrlMovesEveryRequest()
{
    FakeServer other;
    QVERIFY(other.listen());
    other.setReply("/web", FakeReply::json("{}"));
    api->updateRequestUrl(other.host());
    // Each of types 0 to 33 must point at the new host followed by a slash.
    for (int type = 0; type < 34; ++type)
        QVERIFY2(api->requestUrl(type).startsWith(QStringLiteral("http://") + other.host() + QLatin1Char('/')),
                 qPrintable(api->requestUrl(type)));
    // Type 4 keeps its path and query after the host change, and the query ends in an empty mac=.
    QCOMPARE(api->requestUrl(4), QStringLiteral("http://") + other.host()
                                     + QStringLiteral("/web/bs?expand=sensors,sensors.lastsensmeas,history&mac="));
    QSignalSpy ping(api, &ServerApi::pingOk);
    api->reqGetPing();
    QVERIFY(ping.wait());
    // The ping went only to the new server.
    QCOMPARE(other.requests().size(), 1);
    QCOMPARE(server->requests().size(), 0);
}

void TstServerApi::downloadProgress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent"); // -1: nothing emitted
    QTest::newRow("half") << qint64(512) << qint64(1024) << 50;
    // Percent is truncated: 1 × 100 / 3 gives 33.
    QTest::newRow("third") << qint64(1) << qint64(3) << 33;
    // A total of zero or below counts as unknown, and nothing is emitted.
    QTest::newRow("no total") << qint64(5) << qint64(0) << -1;
    QTest::newRow("unknown total") << qint64(5) << qint64(-1) << -1;
    // Capped at 100: 1500 of 1000 would give 150.
    QTest::newRow("more than the total") << qint64(1500) << qint64(1000) << 100;
    // 3e9 × 100 fits only in 64 bits, so the arithmetic must stay in qint64 to give 50.
    QTest::newRow("large") << qint64(3000000000) << qint64(6000000000) << 50;
}

void TstServerApi::downloadProgress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QSignalSpy progress(api, &ServerApi::downloadProgress);
    // Called by name through the meta-object, so onDownloadProgress must be a slot or invokable;
    // no reply is involved.
    QVERIFY(QMetaObject::invokeMethod(api, "onDownloadProgress", Q_ARG(qint64, received), Q_ARG(qint64, total)));
    if (percent < 0) {
        QCOMPARE(progress.count(), 0);
    } else {
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toInt(), percent);
    }
}

void TstServerApi::pdfReportIsSavedUnderABareName()
{
    const QByteArray pdf = "%PDF-1.4 report body";
    FakeReply reply = FakeReply::withStatus(200, pdf);
    reply.headers.append(qMakePair<QByteArray, QByteArray>("Content-Type", "application/pdf"));
    // The server names the file with parent-directory steps; only the bare name may be used,
    // inside the download directory.
    reply.headers.append(qMakePair<QByteArray, QByteArray>("Content-Disposition", R"(attachment; filename="../../trip.pdf")"));
    server->setReply("/web/report/pdf", reply);
    const QString expected = QDir(Platform::downloadDir()).filePath(QStringLiteral("trip.pdf"));
    QByteArray seenAtOpen;
    // Reads the file when it is opened, to prove it is fully written before the opener is called.
    Platform::setFileOpener([&](const QString &path) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            seenAtOpen = f.readAll();
        opened << path;
        return true;
    });

    QSignalSpy done(api, &ServerApi::reqGetReportComplete);
    api->reqGetReportPdf(QStringLiteral("abc"));
    QVERIFY(done.wait());
    // The completion text is a fixed prefix followed by the full saved path.
    QCOMPARE(done.first().first().toString(), QStringLiteral("Файл сохранён: ") + expected);
    QCOMPARE(opened, QStringList{expected});
    QCOMPARE(seenAtOpen, pdf);
    // The report hash goes out as the hash query parameter.
    QCOMPARE(server->requests().first().target, QByteArray("/web/report/pdf?hash=abc"));
}

void TstServerApi::mailReportMessage()
{
    // The mail endpoint answers with a bare number in the body; 3 must be turned into the fixed
    // message compared below, not shown raw.
    server->setReply("/web/report/mail", FakeReply::withStatus(200, "3"));
    QSignalSpy done(api, &ServerApi::reqGetReportComplete);
    api->reqGetReportMail(QStringLiteral("abc"));
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toString(), QStringLiteral("Отсутствует eMail адрес получателя"));
}

QTEST_MAIN(TstServerApi)
#include "tst_serverapi.moc"
