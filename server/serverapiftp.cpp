// Downloads from the update server: bridge firmware, the program's version
// list, release notes and installers.
#include "app/sysupdate.h"
#include "platform/platform.h"
#include "server/requesttable.h"
#include "server/serverapi.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

// Firmware of version 5.0 and later lies in a folder of its own.
QString firmwareFolder(const QString &version)
{
    return version.toDouble() >= 5.0 ? QStringLiteral("Bridge_Version/") : QString();
}

QByteArray upToZero(const QByteArray &body)
{
    const int zero = body.indexOf('\0');
    return zero < 0 ? body : body.left(zero);
}

const QString programFolder = QStringLiteral("Corvane_Version/");

} // namespace

void ServerApi::reqFtpGetFW(QString addr, QString version)
{
    const QString folder = firmwareFolder(version);
    if (isNetworkOnline())
        sendFtp(RequestType::FtpFwVersion, addr, folder + QStringLiteral("version.txt"));
}

void ServerApi::reqFtpDownloadFW(QString addr, QString version)
{
    const QString folder = firmwareFolder(version);
    if (isNetworkOnline())
        sendFtp(RequestType::FtpFwImage, addr, folder + QStringLiteral("update.bin"));
}

void ServerApi::reqFtpGetSW(QString addr)
{
    if (isNetworkOnline())
        sendFtp(RequestType::FtpVersionList, addr, programFolder + QStringLiteral("version_viewer.txt"));
}

void ServerApi::reqFtpGetAboutSW(QString addr, QString version)
{
    if (!isNetworkOnline())
        return;
    version.chop(3);
    const QString notes = version + QStringLiteral("txt");
    if (!Platform::isBareFileName(notes)) {
        qCDebug(lcServer) << "release notes name refused:" << notes;
        ftpFailure = FtpFailed;
        emit requestError();
        return;
    }
    sendFtp(RequestType::FtpReleaseNotes, addr, programFolder + notes);
}

void ServerApi::reqFtpDownloadSW(QString addr, QString version)
{
    if (!isNetworkOnline())
        return;
    if (!Platform::isBareFileName(version)) {
        qCDebug(lcServer) << "installer name refused:" << version;
        ftpFailure = FtpFailed;
        emit requestError();
        return;
    }
    if (ftpPending) {
        qCDebug(lcServer) << "installer download dropped: another download is running";
        return;
    }
    // Written while it arrives, and given its final name only when complete.
    std::unique_ptr<QSaveFile> file = SysUpdate::instance()->openInstallerFile();
    if (!file) {
        qCDebug(lcServer) << "installer file cannot be created; nothing downloaded";
        QMetaObject::invokeMethod(this, [this] { emit reqFtpDownloadSoftComplete(false); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = sendFtp(RequestType::FtpInstaller, addr, programFolder + version);
    if (!reply)
        return;
    installerFile = std::move(file);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == ftpPending && installerFile)
            installerFile->write(reply->readAll());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, &ServerApi::onDownloadProgress);
}

QNetworkReply *ServerApi::sendFtp(int type, const QString &addr, const QString &part)
{
    if (ftpPending) {
        qCDebug(lcServer) << "download of request type" << type << "dropped: another is running";
        return nullptr;
    }
    // The address is a host with an optional port; the path is set whole, so
    // that "#" or "%" in a file name mean themselves.
    QUrl url(ftpPrefix + addr, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        qCDebug(lcServer) << "update server address refused:" << addr;
        ftpFailure = FtpFailed;
        emit requestError();
        return nullptr;
    }
    url.setUserInfo(QString());
    url.setPath(ftpRoot + part, QUrl::DecodedMode);
    qCDebug(lcServer) << "URL" << url.toString();
    url.setPassword(ftpPassword, QUrl::DecodedMode);
    url.setUserName(ftpUser, QUrl::DecodedMode);
    QNetworkRequest ftpRequest(url);
    ftpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    // Every download has a manager of its own, released with its reply: a
    // control connection kept for reuse may have been closed by the server
    // meanwhile, and Qt would wait on it for ever.
    auto *nam = new QNetworkAccessManager(this);
    connect(nam, &QNetworkAccessManager::finished, this, &ServerApi::onResult);
    QNetworkReply *reply = nam->get(ftpRequest);
    reply->setProperty(typeProperty, type);
    setFtpPending(reply);
    // readyRead tells of every arrival; Qt reports progress at most every 100 ms.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == ftpPending)
            ftpWatch->start(ftpStallMs);
    });
    ftpWatch->start(ftpStallMs);
    return reply;
}

void ServerApi::ftpStalled()
{
    if (!ftpPending)
        return;
    qCDebug(lcServer) << "download of request type" << ftpPending->property(typeProperty).toInt()
                      << "received nothing for" << ftpStallMs << "ms; given up";
    // abort() finishes the reply at once, which onResult reports as a failure.
    ftpStall = true;
    ftpPending->abort();
}

void ServerApi::cancelFtp()
{
    if (!ftpPending)
        return;
    qCDebug(lcServer) << "download of request type" << ftpPending->property(typeProperty).toInt() << "cancelled";
    ftpCancel = true;
    ftpPending->abort();
}

void ServerApi::onFtpResult(QNetworkReply *reply)
{
    setFtpPending(nullptr);
    ftpWatch->stop();
    reply->deleteLater();
    reply->manager()->deleteLater();
    disconnect(reply, nullptr, this, nullptr);
    const int type = reply->property(typeProperty).toInt();
    // An installer that does not end well is dropped here, never committed.
    const std::unique_ptr<QSaveFile> file = std::move(installerFile);
    const bool stalled = std::exchange(ftpStall, false);
    if (std::exchange(ftpCancel, false))
        return;
    ftpFailure = FtpFailed;
    if (reply->error() != QNetworkReply::NoError) {
        // The error text repeats the URL with the account in it: only the code is logged.
        qCDebug(lcServer) << "download of request type" << type << "failed with error" << reply->error();
        ftpFailure = stalled ? FtpNoAnswer
                   : reply->error() == QNetworkReply::ConnectionRefusedError ? FtpRefused : FtpFailed;
        emit requestError();
        return;
    }
    QByteArray body = reply->readAll();
    qint64 received = body.size();
    if (file) {
        file->write(body);
        body.clear();
        received = file->pos();
    }
    const QVariant size = reply->header(QNetworkRequest::ContentLengthHeader);
    if (size.isValid() && size.toLongLong() != received) {
        qCDebug(lcServer) << "download of request type" << type << "ended after" << received << "of"
                          << size.toLongLong() << "bytes";
        emit requestError();
        return;
    }
    if (type == RequestType::FtpInstaller)
        emit reqFtpDownloadSoftComplete(file && SysUpdate::finishInstallerFile(*file));
    else
        dispatchFtp(type, body);
}

void ServerApi::dispatchFtp(int type, const QByteArray &body)
{
    switch (type) {
    case RequestType::FtpFwVersion:
        emit reqFtpGetFWComplete(QString::fromUtf8(upToZero(body)));
        break;
    case RequestType::FtpFwImage:
        emit reqFtpDownloadComplete(body);
        break;
    case RequestType::FtpVersionList:
        SysUpdate::instance()->updateVersionList(body);
        emit reqFtpGetSWComplete();
        break;
    case RequestType::FtpReleaseNotes:
        emit reqFtpGetAboutSWComplete(QString::fromLocal8Bit(upToZero(body)));
        break;
    default:
        break;
    }
}
