/*
 * Serves canned HTTP/1.1 replies on the loopback interface for tests. Each accepted socket gets a
 * byte buffer. onReadyRead appends incoming bytes, and takeRequest peels each complete request off
 * the front of that buffer. Every request is recorded, announced through requestReceived and
 * handed to answer. answer picks a reply by full target, then by path, then the fallback, and
 * writes it either at once or from a single-shot timer, closing the connection after each reply. A
 * socket's buffer is removed and the socket deleted once it disconnects.
 */
#include "tests/support/fakeserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Gives the text that follows the code in the status line; unlisted codes get a generic word, so
// 302 goes out as "302 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Parses one complete request off the front of buffer; false while it is incomplete.
bool takeRequest(QByteArray &buffer, FakeRequest &request)
{
    // Nothing is parsed until the blank line ending the headers has arrived; a partial header
    // block stays in the buffer for the next readyRead.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting on '\n' leaves '\r' at the end of each line; the trimmed calls below remove it.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    FakeRequest r;
    // A request line "GET /web/bs?mac=A HTTP/1.1" gives method "GET" and target "/web/bs?mac=A";
    // value() yields an empty array when a part is missing.
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    r.method = start.value(0);
    r.target = start.value(1);
    // Target "/web/bs?mac=A" gives path "/web/bs" and query "mac=A"; without a '?' the path is the
    // whole target and the query is empty.
    const int q = r.target.indexOf('?');
    r.path = q < 0 ? r.target : r.target.left(q);
    r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        // Lines with no colon, or starting with one, are skipped; names are lowered so header()
        // needs no case match, and a repeated name keeps its last value.
        if (colon > 0)
            r.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing or non-numeric Content-Length counts as 0, so such a request has no body.
    const int length = r.headers.value("content-length").toInt();
    const int bodyStart = headerEnd + 4;
    // Headers ending at 100 with a length of 20 need 124 bytes; with fewer, the request waits and
    // nothing is removed.
    if (buffer.size() < bodyStart + length)
        return false;
    r.body = buffer.mid(bodyStart, length);
    // Removing exactly the consumed bytes leaves a pipelined next request at the front for the
    // next pass of the caller's loop.
    buffer.remove(0, bodyStart + length);
    request = r;
    return true;
}

} // namespace

FakeServer::FakeServer(QObject *parent)
    : QObject(parent)
{
    // Unrouted targets get this 404 until setDefaultReply replaces it.
    fallback = FakeReply::withStatus(404, "not found");
    connect(&server, &QTcpServer::newConnection, this, &FakeServer::onNewConnection);
}

FakeServer::~FakeServer()
{
    // The sockets go with the listener; they must not call back into a half-destroyed server.
    const auto sockets = server.findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
}

bool FakeServer::listen()
{
    // Port 0 lets the system pick a free port; port() reads it back after a successful listen.
    return server.listen(QHostAddress::LocalHost, 0);
}

QString FakeServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeServer::setReply(const QByteArray &route, const FakeReply &reply)
{
    routes.insert(route, reply);
}

void FakeServer::onNewConnection()
{
    // Drains every queued connection in one signal, since several may be pending.
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer is keyed by the socket pointer, so it goes before the socket is deleted
            // and the address can be reused.
            buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeServer::onReadyRead(QTcpSocket *socket)
{
    // operator[] creates an empty buffer on the first read from a socket.
    QByteArray &buffer = buffers[socket];
    buffer += socket->readAll();
    FakeRequest request;
    // Loops so that several requests arriving in one read are each answered, in order.
    while (takeRequest(buffer, request)) {
        received.append(request);
        emit requestReceived(request.target);
        answer(socket, request);
    }
}

void FakeServer::answer(QTcpSocket *socket, const FakeRequest &request)
{
    // An exact target entry wins over a path entry: with routes for "/web/bs?mac=A" and "/web/bs",
    // "/web/bs?mac=B" gets the path entry.
    const FakeReply reply = routes.contains(request.target) ? routes.value(request.target)
                                                            : routes.value(request.path, fallback);
    // A silent reply leaves the socket open, writes nothing and emits no replyDue.
    if (reply.silent)
        return;
    // The QPointer turns null if the socket is deleted before a delayed write runs, which the open
    // check below relies on.
    QPointer<QTcpSocket> guard(socket);
    const QByteArray target = request.target;
    auto write = [this, guard, reply, target] {
        // A client that disconnected meanwhile gets nothing written, and replyDue reports written
        // as false.
        const bool open = guard && guard->state() == QAbstractSocket::ConnectedState;
        if (open && reply.drop) {
            guard->disconnectFromHost();
        } else if (open) {
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
            for (const auto &h : reply.headers)
                out += h.first + ": " + h.second + "\r\n";
            // Content-Length and Connection: close are always appended after the route's own
            // headers; the disconnect after writing is what ends each exchange.
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            out += reply.body;
            guard->write(out);
            guard->disconnectFromHost();
        }
        // Emitted whether or not anything was written, drops included.
        emit replyDue(target, open);
    };
    // A connection closed at once would go while its request is still being read.
    if (reply.delayMs > 0 || reply.drop)
        QTimer::singleShot(reply.delayMs, this, write);
    else
        write();
}
