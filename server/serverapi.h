#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

class QNetworkAccessManager;
class QSaveFile;
class QNetworkReply;
class QTimer;

// Client of the transport server (REST with JSON) and of the update server
// (FTP downloads). One REST request and one FTP download are in flight at a
// time, each with its own watch; a reply is dispatched by the request type it
// was sent with. A REST reply that does not come within 20 seconds, or a
// download that receives nothing for 30 seconds, is given up.
class ServerApi : public QObject
{
    Q_OBJECT
    // A request sent while another runs is dropped: callers wait for these to fall.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool ftpBusy READ isFtpBusy NOTIFY ftpBusyChanged)
    // How the last download that ended in requestError() failed, so a page can name it.
    Q_PROPERTY(int ftpFailure READ lastFtpFailure)
    // The same for the last REST request that ended in requestError() or notAnswer(): refused,
    // unanswered, refused by the server, or a change of unknown outcome.
    Q_PROPERTY(int restFailure READ lastRestFailure)
    // Words for the user naming what the next REST request changes ("the settings of sensor S1");
    // it travels with that request only, so a failure that comes after its page has gone can
    // still be told for what it was.
    Q_PROPERTY(QString requestLabel READ nextRequestLabel WRITE setRequestLabel)
    // Words for the user naming what the next change may or may not have done ("Неизвестно,
    // сохранены ли настройки датчика S1."), told instead of requestLabel when its connection
    // drops before the answer.
    Q_PROPERTY(QString requestUnsureLabel READ nextUnsureLabel WRITE setUnsureLabel)
    // The label of the request whose failure is being signalled; empty for any other signal.
    Q_PROPERTY(QString failedLabel READ failedRequestLabel)

public:
    explicit ServerApi(QString host, QObject *parent = nullptr);
    ~ServerApi() override;

    // How long a REST request waits for its reply.
    static constexpr int replyTimeoutMs = 20000;
    void setReplyTimeout(int ms) { replyMs = ms; }
    // How long a download may go without receiving a byte.
    static constexpr int defaultFtpStallMs = 30000;
    void setFtpStallTimeout(int ms) { ftpStallMs = ms; }
    bool isFtpBusy() const { return ftpPending != nullptr; }
    enum FtpFailure { FtpFailed = 0, FtpRefused = 1, FtpNoAnswer = 2 };
    Q_ENUM(FtpFailure)
    int lastFtpFailure() const { return ftpFailure; }
    // RestUnknown: a change went out and its connection dropped, or its answer did not come in
    // time (notAnswer()); the server may have made it. It is never sent again by itself.
    enum RestFailure { RestFailed = 0, RestRefused = 1, RestNoAnswer = 2, RestUnknown = 3 };
    Q_ENUM(RestFailure)
    int lastRestFailure() const { return restFailure; }
    QString nextRequestLabel() const { return nextLabel; }
    void setRequestLabel(const QString &label) { nextLabel = label; }
    QString nextUnsureLabel() const { return nextUnsure; }
    void setUnsureLabel(const QString &label) { nextUnsure = label; }
    QString failedRequestLabel() const { return failedLabel; }

    bool isBusy() const { return busy; }
    // The type of the pending request, or of the last one handled; 39 after a failure.
    int pendingType() const { return requestType; }
    // The server's time-zone offset in seconds, as the last ping reply gave it.
    int timeZoneOffset() const { return zoneOffset; }
    QString requestUrl(int type) const { return requestUrls.value(type); }

signals:
    void busyChanged();
    void ftpBusyChanged();
    void notAnswer();
    void notNetworkConnection();
    void requestError();
    void pingOk();
    void updateUserIdentify();
    void reqGetUserComplete();
    void reqGetUsersArrayComplete();
    void reqGetBsArrayComplete();
    void reqGetBsComplete();
    void reqGetSensArrayComplete();
    void reqGetSensComplete();
    void reqGetSensMeasComplete();
    void reqGetTripsBsArrayComplete();
    void reqGetMeasFromTripComplete();
    void reqGetClientArrayComplete();
    void reqGetTripBsTableComplete();
    void reqGetSupTripBsTableComplete();
    void reqGetReportComplete(QString msg);
    void reqPostSetClientAutoComplete(QString msg, QString hash, QVector<int> vCid, QVector<QString> vClient,
                                      QVector<QString> vAdr);
    void reqPostClientSaveChoiceComplete(QString msg);
    void reqPostDeleteClientComplete();
    void reqPostCreateClientComplete(int idClient);
    void reqPostUpdateClientComplete();
    void reqPostDeleteStockComplete();
    void reqPostCreateStockComplete();
    void reqPostUpdateStockComplete();
    void reqPostUpdateBsComplete();
    void reqPostUpdateSensComplete();
    void reqPostUpdateUserComplete();
    void reqPostIdentifyUserComplete(bool flag);
    void reqGetDailyTripsComplete();
    void reqGetLastCutOffComplete();
    void reqGetOrgCardComplete();
    void reqGetAllCarComplete();
    void reqPostCarUpdateComplete(bool flag);
    void reqPostCarDeleteComplete(bool flag);
    void reqPostCarCreateComplete(bool flag);
    void reqFtpGetFWComplete(QString version);
    void reqFtpDownloadComplete(QByteArray ba);
    void reqFtpGetSWComplete();
    void reqFtpGetAboutSWComplete(QString versionInfo);
    void reqFtpDownloadSoftComplete(bool flag);
    void downloadProgress(int progress);

public slots:
    void updateRequestUrl(QString url);

    void reqGetPing();
    void reqPostIdentifyUser(QString login, QString password);
    void reqGetUsersArray();
    void reqGetBsArray();
    void reqGetBs(QString mac);
    void reqGetSensArray();
    void reqGetSens(QString mac);
    void reqGetSensMeas(QString mac, QString dateStart, QString dateStop);
    void reqGetTripsBsArray();
    void reqGetMeasFromTrip(double idTrip);
    void reqGetClientArray();
    void reqGetTripBsTable(QString date);
    void reqGetSupTripBsTable(QString idTrip);
    void reqGetReportPdf(QString hash);
    void reqGetReportMail(QString hash);
    void reqPostSetClientAuto(QString latitude, QString longitude, QString dateTime, QString trip);
    void reqPostClientSaveChoice(QString hash, int cid);
    void reqPostDeleteClient(int id);
    void reqPostCreateClient(QString unp, QString full_name, QString short_name, QString email, QString phone,
                             QString fio);
    void reqPostUpdateClient(int id, QString unp, QString full_name, QString short_name, QString email,
                             QString phone, QString fio);
    void reqPostDeleteStock(int idStock);
    // `kept`: body members the page did not edit, sent back as the server gave them.
    void reqPostCreateStock(int idClient, QString address, QString latitude, QString longitude, QString fio,
                            QString email, QString phone, bool fTable, QVariantMap kept = QVariantMap());
    void reqPostUpdateStock(int idStock, QString address, QString latitude, QString longitude, QString fio,
                            QString email, QString phone, bool fTable, QVariantMap kept = QVariantMap());
    void reqPostUpdateBS(QString mac, QString name, QString ssid, QString channel, int idCar,
                         QVariantMap kept = QVariantMap());
    void reqPostUpdateSensor(QString mac, QString name, double tLow, double tHigh, double tStep, double hLow,
                             double hHigh, double hStep, double pLow, double pHigh, double pStep, int measInterval,
                             int txInterval, bool fHum, bool fPress);
    void reqPostUpdateUser(int id, QString login, QString email, QString tel, QString firstName, QString lastName,
                           QString fatherName);
    void reqGetUser(int id);
    void reqGetDailyTrips(int cnt);
    void reqGetLastCutOff(int cnt);
    void regGetOrgCard();
    void reqGetAllCar();
    void reqPostCarUpdate(int carId, QString carName);
    void reqPostCarDelete(int carId);
    void reqPostCarCreate(QString carName);

    void reqFtpGetFW(QString addr, QString version);
    void reqFtpDownloadFW(QString addr, QString version);
    void reqFtpGetSW(QString addr);
    void reqFtpGetAboutSW(QString addr, QString version);
    void reqFtpDownloadSW(QString addr, QString version);
    // Stops the running download without a word: no completion, no error; a
    // partly written installer is removed.
    void cancelFtp();

private slots:
    void onResult(QNetworkReply *reply);
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void requestTimeout();
    void ftpStalled();

private:
    bool isNetworkOnline();
    void addRequestUrl(int index, const QString &host);
    void sendGet(int type, const QString &suffix);
    void sendPost(int type, const QJsonObject &body);
    void sendPostWithSuffix(int type, const QJsonObject &body, const QString &suffix);
    void send(int type, const QString &suffix, const QJsonObject *body);
    void dispatch(int type, QNetworkReply *reply);
    QNetworkReply *sendFtp(int type, const QString &addr, const QString &part);
    void onFtpResult(QNetworkReply *reply);
    void dispatchFtp(int type, const QByteArray &body);
    // The user, client and trip families; false when the reply was not usable.
    bool dispatchUsers(int type, const QJsonDocument &doc);
    bool dispatchClients(int type, const QJsonDocument &doc);
    bool dispatchTrips(int type, const QJsonDocument &doc);
    // Requests that change what the server holds: sent once, their replies judged as answers.
    static bool isChange(int type);
    static int restFailureOf(int networkError, bool change);
    // A reply that the request cannot use: reported like a failed request.
    void fail(int type, const QByteArray &body, const QString &label);
    // Emits one failure signal with failedLabel set to the label of the request it ends.
    void emitFailure(void (ServerApi::*signal)(), const QString &label);
    // What the reply to the next request must carry to be its answer: members that must be
    // there with these values, and members that, when there, must have them. Texts compare
    // without regard to case (MACs, names), numbers as whole numbers.
    void expectRecord(const QVariantMap &required, const QVariantMap &ifPresent = QVariantMap());
    bool answersRecord(const QJsonDocument &doc) const;
    // The body as the debug log may show it: user replies carry password hashes and keys.
    static QByteArray loggableBody(int type, const QByteArray &body);

    QNetworkAccessManager *networkManager();
    void setBusy(bool value);
    void setFtpPending(QNetworkReply *reply);

    // The reply carries the type it was sent with, so it is never read as another.
    static constexpr char typeProperty[] = "corvaneRequestType";
    static constexpr char labelProperty[] = "corvaneRequestLabel";
    static constexpr char unsureProperty[] = "corvaneRequestUnsureLabel";

    QNetworkAccessManager *manager;
    QNetworkRequest request;
    bool busy = false;
    QStringList requestUrls;
    int requestType;
    QTimer *timer;
    int zoneOffset = 0;
    // The REST reply that the busy mark and the timer belong to.
    QNetworkReply *pending = nullptr;
    QString nextLabel;
    QString nextUnsure;
    QString failedLabel;
    // What the next request expects of its reply, then what the pending one does.
    struct Expected {
        QVariantMap required;
        QVariantMap ifPresent;
        // The body of a change: its record takes from it what the reply leaves out.
        QJsonObject posted;
    };
    Expected nextExpected;
    Expected expected;

    // The update server's account; never logged or shown.
    const QString ftpPrefix = QStringLiteral("ftp://");
    const QString ftpRoot = QStringLiteral("/home/ftpUser/www/");
    const QString ftpUser = QStringLiteral("ftpUser");
    const QString ftpPassword = QStringLiteral("9Vb#kT4mQx2!");
    // The running download; it has an access manager of its own.
    QNetworkReply *ftpPending = nullptr;
    // Where the running installer download is written.
    std::unique_ptr<QSaveFile> installerFile;
    QTimer *ftpWatch;
    // Why the running download is being aborted: it stalled, or the user cancelled it.
    bool ftpStall = false;
    bool ftpCancel = false;
    int ftpFailure = FtpFailed;
    int restFailure = RestFailed;
    int ftpStallMs = defaultFtpStallMs;
    int replyMs = replyTimeoutMs;
};
