/*
 * Sends the program's REST requests one at a time and turns each reply into a result signal or a
 * failure signal. A caller first sets the next label, unsure label and expected record; send()
 * moves them onto the reply as properties and into expected, and clears them. The shared access
 * manager's finished() reaches onResult, which drops any reply other than pending, maps a network
 * error to a RestFailure, or hands the reply to dispatch. The repeating timer bounds each request,
 * and requestTimeout aborts the pending reply. Changes are posted through OnceBody so that they go
 * out only once.
 */
#include "server/serverapi.h"

#include "platform/platform.h"
#include "server/requesttable.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <cstring>

Q_LOGGING_CATEGORY(lcServer, "corvane.server")

namespace {

// A change's body, readable once. Qt sends a request again on a new connection
// when the first closes before the answer; the server may have made the change
// by then, so the second send must fail instead (ContentReSendError).
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(const QByteArray &data)
        : bytes(data)
    {
        // Opened at once because the access manager reads the body only from an open device.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Refusing to rewind is what makes a resend fail rather than repeat the change.
    bool reset() override { return false; }
    // Adds whatever the QIODevice base class has already buffered to the bytes not yet handed out.
    qint64 bytesAvailable() const override { return bytes.size() - at + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return at >= bytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // Clamped to what is left, so a read at the end returns 0 and never copies past the data.
        const qint64 n = qMin<qint64>(max, bytes.size() - at);
        memcpy(out, bytes.constData() + at, size_t(n));
        at += n;
        return n;
    }
    // The body is read-only; any write reports an error.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray bytes;
    qint64 at = 0;
};

} // namespace

ServerApi::ServerApi(QString host, QObject *parent)
    : QObject(parent)
    , manager(nullptr)
    , requestType(RequestType::None)
    , timer(new QTimer(this))
    , ftpWatch(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("replyTimer"));
    ftpWatch->setObjectName(QStringLiteral("ftpStallTimer"));
    ftpWatch->setSingleShot(true);
    connect(ftpWatch, &QTimer::timeout, this, &ServerApi::ftpStalled);
    // One URL per table entry, appended in table order, so an entry's index is its request type.
    for (int i = 0; i < requestTable().size(); ++i)
        addRequestUrl(i, host);
    // The timer repeats; requestTimeout and onResult both stop it, so it fires at most once per
    // request.
    connect(timer, &QTimer::timeout, this, &ServerApi::requestTimeout);
}

ServerApi::~ServerApi()
{
    // The managers (children) take their replies with them; nothing must reach onResult meanwhile.
    if (manager)
        disconnect(manager, nullptr, this, nullptr);
    // The download's reply and its own manager are disconnected separately, since they are not the
    // REST manager.
    if (ftpPending) {
        disconnect(ftpPending->manager(), nullptr, this, nullptr);
        disconnect(ftpPending, nullptr, this, nullptr);
    }
}

QNetworkAccessManager *ServerApi::networkManager()
{
    // Made on first use: building it costs start-up time the window should not wait for.
    if (!manager) {
        manager = new QNetworkAccessManager(this);
        // Every reply of this manager, including any that is no longer awaited, arrives in
        // onResult.
        connect(manager, &QNetworkAccessManager::finished, this, &ServerApi::onResult);
    }
    return manager;
}

void ServerApi::setBusy(bool value)
{
    // Signals only a real change, so a repeated setBusy(false) stays quiet.
    if (busy == value)
        return;
    busy = value;
    emit busyChanged();
}

void ServerApi::setFtpPending(QNetworkReply *reply)
{
    const bool was = ftpPending != nullptr;
    ftpPending = reply;
    // Signals only when a download starts or ends; replacing one reply with another emits nothing.
    if (was != (reply != nullptr))
        emit ftpBusyChanged();
}

void ServerApi::addRequestUrl(int index, const QString &host)
{
    requestUrls.insert(index, QStringLiteral("http://") + host + requestTable().at(index).path);
}

void ServerApi::updateRequestUrl(QString url)
{
    // Rebuilds every entry for the new host, keeping each table path and index.
    for (int i = 0; i < requestUrls.size(); ++i)
        requestUrls[i] = QStringLiteral("http://") + url + requestTable().at(i).path;
}

bool ServerApi::isNetworkOnline()
{
    if (Platform::isOnline())
        return true;
    // The label is copied and the next-request values cleared, so nothing set for this unsent
    // request attaches to a later one.
    const QString label = nextLabel;
    nextLabel.clear();
    nextUnsure.clear();
    nextExpected = Expected();
    emitFailure(&ServerApi::notNetworkConnection, label);
    return false;
}

void ServerApi::sendGet(int type, const QString &suffix)
{
    send(type, suffix, nullptr);
}

void ServerApi::sendPost(int type, const QJsonObject &body)
{
    send(type, QString(), &body);
}

void ServerApi::sendPostWithSuffix(int type, const QJsonObject &body, const QString &suffix)
{
    send(type, suffix, &body);
}

void ServerApi::send(int type, const QString &suffix, const QJsonObject *body)
{
    // The next-request values are taken before the busy check, so a request dropped because
    // another runs also discards its label and expectation.
    const QString label = nextLabel;
    const QString unsure = nextUnsure;
    Expected wanted = nextExpected;
    nextLabel.clear();
    nextUnsure.clear();
    nextExpected = Expected();
    if (busy)
        return;
    setBusy(true);
    requestType = type;
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The suffix is appended unescaped; TolerantMode lets QUrl fix stray characters rather than
    // reject the URL.
    request.setUrl(QUrl(requestUrls.at(type) + suffix, QUrl::TolerantMode));
    timer->start(replyMs);
    qCDebug(lcServer) << "URL" << request.url().toString();
    QNetworkAccessManager *nam = networkManager();
    if (!body) {
        pending = nam->get(request);
    } else if (!isChange(type)) {
        pending = nam->post(request, QJsonDocument(*body).toJson());
    } else {
        const QByteArray bytes = QJsonDocument(*body).toJson();
        QNetworkRequest once(request);
        // A body that Qt must not buffer needs its length set up front.
        once.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
        once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OnceBody(bytes);
        pending = nam->post(once, device);
        // The reply owns the body, so the device stays alive until the reply is deleted and goes
        // with it.
        device->setParent(pending);
        // Kept so that the parsers can fill in members that the reply leaves out.
        wanted.posted = *body;
    }
    // Set only for a request that actually went out; a dropped one leaves the pending request's
    // expectation alone.
    expected = wanted;
    // The reply carries its own type and labels, because requestType and the next* fields may
    // change before it finishes.
    pending->setProperty(typeProperty, type);
    pending->setProperty(labelProperty, label);
    pending->setProperty(unsureProperty, unsure);
}

bool ServerApi::isChange(int type)
{
    // Only these fourteen types are sent through OnceBody and can end as RestUnknown.
    switch (type) {
    case RequestType::SetClientAuto:
    case RequestType::ClientSaveChoice:
    case RequestType::DeleteClient:
    case RequestType::CreateClient:
    case RequestType::UpdateClient:
    case RequestType::DeleteStock:
    case RequestType::CreateStock:
    case RequestType::UpdateStock:
    case RequestType::UpdateBs:
    case RequestType::UpdateSensor:
    case RequestType::UpdateUser:
    case RequestType::CarUpdate:
    case RequestType::CarDelete:
    case RequestType::CarCreate:
        return true;
    default:
        return false;
    }
}

// Fills only the next request's expectation; send() consumes it whether or not that request goes
// out.
void ServerApi::expectRecord(const QVariantMap &required, const QVariantMap &ifPresent)
{
    nextExpected.required = required;
    nextExpected.ifPresent = ifPresent;
}

void ServerApi::onResult(QNetworkReply *reply)
{
    // The download's reply is handed over before deleteLater, so this method never schedules its
    // deletion.
    if (reply == ftpPending) {
        onFtpResult(reply);
        return;
    }
    reply->deleteLater();
    const int type = reply->property(typeProperty).toInt();
    // A reply that was aborted after a timeout still finishes here and is only deleted.
    if (reply != pending) {
        qCDebug(lcServer) << "reply of request type" << type << "no longer awaited; dropped";
        return;
    }
    pending = nullptr;
    timer->stop();
    setBusy(false);
    if (reply->error() != QNetworkReply::NoError) {
        requestType = RequestType::None;
        qCDebug(lcServer) << "request type" << type << "failed:" << reply->errorString()
                          << loggableBody(type, reply->readAll());
        restFailure = restFailureOf(reply->error(), isChange(type));
        const QString unsure = reply->property(unsureProperty).toString();
        // The unsure label is used only when the outcome is unknown and the caller supplied one;
        // otherwise the ordinary label is used.
        emitFailure(&ServerApi::requestError, restFailure == RestUnknown && !unsure.isEmpty()
                                                   ? unsure
                                                   : reply->property(labelProperty).toString());
        return;
    }
    dispatch(type, reply);
}

// A reply with an HTTP status came from the server; the others name what kept it from answering.
// A change cut off after it went out may have been made: its outcome is unknown.
int ServerApi::restFailureOf(int error, bool change)
{
    // For example, TimeoutError on UpdateStock gives RestUnknown but gives RestNoAnswer on Ping;
    // an HTTP error such as ContentNotFoundError falls to the default, RestFailed.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return RestRefused;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
        return RestNoAnswer;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return change ? RestUnknown : RestNoAnswer;
    case QNetworkReply::ProtocolFailure:
        return change ? RestUnknown : RestFailed;
    default:
        return RestFailed;
    }
}

void ServerApi::emitFailure(void (ServerApi::*signal)(), const QString &label)
{
    // The label is readable only while the signal runs; a queued slot runs after the clear and
    // sees it empty.
    failedLabel = label;
    emit(this->*signal)();
    failedLabel.clear();
}

void ServerApi::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // An unknown total (-1) gives no percentage; a server's wrong total none above 100.
    if (bytesTotal > 0)
        emit downloadProgress(int(qBound<qint64>(0, bytesReceived, bytesTotal) * 100 / bytesTotal));
}

void ServerApi::requestTimeout()
{
    timer->stop();
    requestType = RequestType::None;
    setBusy(false);
    QNetworkReply *late = pending;
    // Cleared before abort, so the finished() that abort produces fails the pending check in
    // onResult.
    pending = nullptr;
    // A change whose body went out may have been made although no answer came: its outcome is unknown.
    const bool change = late && isChange(late->property(typeProperty).toInt());
    restFailure = change ? RestUnknown : RestNoAnswer;
    const QString unsure = change ? late->property(unsureProperty).toString() : QString();
    // Prefers a change's unsure label, then the ordinary label, and is empty when no reply was
    // pending.
    const QString label = !unsure.isEmpty() ? unsure : late ? late->property(labelProperty).toString() : QString();
    // Only this reply is given up; its finished() is then dropped by onResult.
    if (late)
        late->abort();
    emitFailure(&ServerApi::notAnswer, label);
}
