#pragma once

#include "tests/support/fakeserver.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ServerApi;

// The fake transport server as the QML tests see it: canned good answers on
// every endpoint, routes to change, and what the client asked for. A second
// server stands in for the map tile host and answers 404, so maps stay empty
// and nothing leaves the machine.
class FakeServerControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString host READ host CONSTANT)
    Q_PROPERTY(QString tileHost READ tileHost CONSTANT)

public:
    explicit FakeServerControl(QObject *parent = nullptr);

    // The client sends here from now on.
    void attach(ServerApi *api);

    QString host() const { return server.host(); }
    QString tileHost() const;

    // Back to the canned answers, the program's reply time-out, on line, no requests recorded.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setReply(const QString &route, const QString &body, int status = 200, int delayMs = 0);
    // The route never answers.
    Q_INVOKABLE void setSilent(const QString &route);
    // Targets received, in order ("/web/bs?mac=..."), percent-decoded.
    Q_INVOKABLE QStringList requests() const;
    // The body of the last request whose path is `path`.
    Q_INVOKABLE QString lastBody(const QString &path) const;
    Q_INVOKABLE void clearRequests() { server.clearRequests(); }
    Q_INVOKABLE void setReplyTimeout(int ms);
    Q_INVOKABLE void setOnline(bool online);
    // A request of the client is still pending (a new one would be dropped).
    Q_INVOKABLE bool clientBusy() const;

signals:
    void requestReceived(const QString &target);

private:
    FakeServer server;
    FakeServer tiles;
    ServerApi *api = nullptr;
};
