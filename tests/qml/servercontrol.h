#pragma once

#include "tests/support/fakeserver.h"

#include <QObject>
#include <QStringList>

// The fake transport server as the QML tests see it: the canned replies of
// every endpoint, replaced, delayed, refused or silenced per path, and what
// the pages sent.
class ServerApi;

class ServerControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString host READ host CONSTANT)

public:
    explicit ServerControl(QObject *parent = nullptr);

    QString host() const { return server.host(); }
    // A host for map tiles that answers 404 to everything: empty tiles, no network.
    QString tileHost() const;
    void watch(ServerApi *client) { api = client; }

    // Canned replies on every path, nothing received, on line.
    Q_INVOKABLE void reset();
    // The sample answers the screenshots show (several stations, sensors, cars) over the canned ones.
    Q_INVOKABLE void useScreenData();
    Q_INVOKABLE void setReply(const QString &path, const QString &json, int delayMs = 0);
    Q_INVOKABLE void setStatus(const QString &path, int status);
    Q_INVOKABLE void setSilent(const QString &path);
    // Reads the whole request, then closes the connection without a word.
    Q_INVOKABLE void setDropped(const QString &path, int delayMs = 0);
    Q_INVOKABLE void setOnline(bool online);
    // An address on this machine where nothing listens: a connection to it is refused.
    Q_INVOKABLE QString refusingHost() const;

    // Targets received (path and query), in order.
    Q_INVOKABLE QStringList targets() const;
    // How many requests came on exactly this path.
    Q_INVOKABLE int count(const QString &path) const;
    // The body of the last request on this path, as text.
    Q_INVOKABLE QString lastBody(const QString &path) const;
    Q_INVOKABLE void clearRequests() { server.clearRequests(); }
    // A request of the client is still pending, so a new one would be dropped.
    Q_INVOKABLE bool clientBusy() const;

    // Warnings of Qt's network replies (a reply failing twice), kept until cleared.
    static void recordIfNetworkWarning(QtMsgType type, const QString &message);
    Q_INVOKABLE QStringList networkWarnings() const;
    Q_INVOKABLE void clearNetworkWarnings();

private:
    FakeServer server;
    FakeServer tiles;
    ServerApi *api = nullptr;
};
