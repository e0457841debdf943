/*
 * Drives two local fake HTTP servers for the QML tests. One answers the pages' API calls with
 * canned or per-path replies and records each request; the other serves as the tile host. Each
 * reply setter replaces the entry for one path, so it must come after reset() or useScreenData(),
 * which install a whole set. Network warnings go into one list that every instance shares, filled
 * by the message handler through recordIfNetworkWarning().
 */
#include "tests/qml/servercontrol.h"

#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/cannedreplies.h"
#include "tests/support/transportscreendata.h"

#include <QTcpServer>

namespace {
QStringList seenNetworkWarnings;
}

void ServerControl::recordIfNetworkWarning(QtMsgType type, const QString &message)
{
    // Only warnings whose text starts with "QNetworkReply" are kept; other messages and other
    // severities pass unrecorded.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QNetworkReply")))
        seenNetworkWarnings << message;
}

QStringList ServerControl::networkWarnings() const
{
    return seenNetworkWarnings;
}

void ServerControl::clearNetworkWarnings()
{
    seenNetworkWarnings.clear();
}

ServerControl::ServerControl(QObject *parent)
    : QObject(parent)
{
    // Each server takes a free port of its own; reset() then installs the canned replies on the
    // API server only.
    server.listen();
    tiles.listen();
    reset();
}

void ServerControl::reset()
{
    server.clearRequests();
    CannedReplies::install(server);
    setOnline(true);
}

void ServerControl::useScreenData()
{
    TransportScreenData::install(server);
}

void ServerControl::setReply(const QString &path, const QString &json, int delayMs)
{
    server.setReply(path.toUtf8(), FakeReply::json(json.toUtf8(), delayMs));
}

void ServerControl::setStatus(const QString &path, int status)
{
    server.setReply(path.toUtf8(), FakeReply::withStatus(status));
}

void ServerControl::setSilent(const QString &path)
{
    FakeReply reply;
    reply.silent = true;
    server.setReply(path.toUtf8(), reply);
}

void ServerControl::setDropped(const QString &path, int delayMs)
{
    server.setReply(path.toUtf8(), FakeReply::dropped(delayMs));
}

void ServerControl::setOnline(bool online)
{
    Platform::setOnlineCheck([online] { return online; });
}

QString ServerControl::refusingHost() const
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return QString();
    const quint16 port = probe.serverPort();
    // The port is released again, so nothing listens at the returned address once the probe is
    // gone.
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

QStringList ServerControl::targets() const
{
    QStringList out;
    for (const FakeRequest &r : server.requests())
        out << QString::fromUtf8(r.target);
    return out;
}

int ServerControl::count(const QString &path) const
{
    int n = 0;
    // The UTF-8 path is compared byte for byte, so there is no prefix matching.
    for (const FakeRequest &r : server.requests())
        n += r.path == path.toUtf8() ? 1 : 0;
    return n;
}

QString ServerControl::lastBody(const QString &path) const
{
    QString body;
    // Later matches overwrite earlier ones, which leaves the body of the last request, or an empty
    // string when none came.
    for (const FakeRequest &r : server.requests())
        if (r.path == path.toUtf8())
            body = QString::fromUtf8(r.body);
    return body;
}

QString ServerControl::tileHost() const
{
    return QStringLiteral("http://%1/tiles/").arg(tiles.host());
}

bool ServerControl::clientBusy() const
{
    // False when no client was given through watch().
    return api && api->isBusy();
}
