/*
 * Wraps two local fake HTTP servers for the QML tests: one answers the client's API requests from
 * canned replies and from routes each test sets, the other takes tile requests. attach points a
 * ServerApi at the first server and keeps it, so reset and setReplyTimeout can later change its
 * time-out; before attach both leave the client alone. Being online is faked by replacing the
 * platform's online check on each setOnline. Requests the server records are read back as decoded
 * targets or looked up by path.
 */
#include "tests/qml/fakeservercontrol.h"

#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/cannedreplies.h"

#include <QUrl>

FakeServerControl::FakeServerControl(QObject *parent)
    : QObject(parent)
{
    // Each server listens on a port of its own choosing, read back through host().
    server.listen();
    tiles.listen();
    CannedReplies::install(server);
    // Raw request targets are passed on to QML as text.
    connect(&server, &FakeServer::requestReceived, this,
            [this](const QByteArray &target) { emit requestReceived(QString::fromUtf8(target)); });
}

void FakeServerControl::attach(ServerApi *client)
{
    api = client;
    api->updateRequestUrl(host());
    setOnline(true);
}

QString FakeServerControl::tileHost() const
{
    return QStringLiteral("http://%1/tiles/").arg(tiles.host());
}

void FakeServerControl::reset()
{
    CannedReplies::install(server);
    // Any route without a canned or a set reply answers 404.
    server.setDefaultReply(FakeReply::withStatus(404));
    server.clearRequests();
    setOnline(true);
    if (api)
        api->setReplyTimeout(ServerApi::replyTimeoutMs);
}

void FakeServerControl::setReply(const QString &route, const QString &body, int status, int delayMs)
{
    // Only status 200 gives a JSON reply; any other status sends the body with that status. The
    // delay is set again afterwards, so it applies in both cases.
    FakeReply reply = status == 200 ? FakeReply::json(body.toUtf8(), delayMs)
                                    : FakeReply::withStatus(status, body.toUtf8());
    reply.delayMs = delayMs;
    server.setReply(route.toUtf8(), reply);
}

void FakeServerControl::setSilent(const QString &route)
{
    FakeReply reply;
    reply.silent = true;
    server.setReply(route.toUtf8(), reply);
}

QStringList FakeServerControl::requests() const
{
    QStringList targets;
    for (const FakeRequest &r : server.requests())
        targets << QUrl::fromPercentEncoding(r.target);
    return targets;
}

QString FakeServerControl::lastBody(const QString &path) const
{
    const QList<FakeRequest> received = server.requests();
    // Searched from the newest, so the last matching body wins; an empty string when no request
    // matched.
    for (int i = received.size() - 1; i >= 0; --i)
        if (QString::fromUtf8(received.at(i).path) == path)
            return QString::fromUtf8(received.at(i).body);
    return QString();
}

void FakeServerControl::setReplyTimeout(int ms)
{
    if (api)
        api->setReplyTimeout(ms);
}

void FakeServerControl::setOnline(bool online)
{
    Platform::setOnlineCheck([online] { return online; });
}

bool FakeServerControl::clientBusy() const
{
    // False while no client is attached.
    return api && api->isBusy();
}
