#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A request as the fake transport server received it.
struct FakeRequest {
    QByteArray method;
    QByteArray target; // path and query as sent, still percent-encoded
    QByteArray path;
    QByteArray query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

// What the fake server answers on one route.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;       // before the answer is written
    bool silent = false;   // never answers
    bool drop = false;     // reads the whole request, then closes the connection without a word

    static FakeReply json(const QByteArray &body, int delayMs = 0)
    {
        FakeReply r;
        r.body = body;
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        r.delayMs = delayMs;
        return r;
    }
    static FakeReply dropped(int delayMs = 0)
    {
        FakeReply r;
        r.drop = true;
        r.delayMs = delayMs;
        return r;
    }
    static FakeReply withStatus(int code, const QByteArray &body = QByteArray())
    {
        FakeReply r;
        r.status = code;
        r.body = body;
        return r;
    }
};

// A small HTTP/1.1 server on 127.0.0.1 standing in for the transport server:
// canned replies per route, status codes, delays and extra headers, and a
// record of every request. Each answer closes its connection.
class FakeServer : public QObject
{
    Q_OBJECT

public:
    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    bool listen();
    quint16 port() const { return server.serverPort(); }
    // "127.0.0.1:port", the host text the client is built with.
    QString host() const;

    // A route is a full target ("/web/bs?mac=A") or a path ("/web/bs"); the
    // full target wins. Anything else gets the default reply (404).
    void setReply(const QByteArray &route, const FakeReply &reply);
    void setDefaultReply(const FakeReply &reply) { fallback = reply; }

    QList<FakeRequest> requests() const { return received; }
    void clearRequests() { received.clear(); }

signals:
    void requestReceived(const QByteArray &target);
    // The answer for target was due and written, or dropped when the client had gone.
    void replyDue(const QByteArray &target, bool written);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const FakeRequest &request);

    QTcpServer server;
    QHash<QByteArray, FakeReply> routes;
    FakeReply fallback;
    QList<FakeRequest> received;
    QHash<QTcpSocket *, QByteArray> buffers;
};
