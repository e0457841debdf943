// Downloads from the update server against a real FTP server on 127.0.0.1:
// what is fetched from where, what reaches the updater and the disk, and how
// failures, stalls and dropped connections end.
#include "app/sysupdate.h"
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/fakeserver.h"
#include "tests/support/ftpserver.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The account text that accountIsNeverLogged must never find in a captured log message: not as it
// stands, not percent-encoded, and not by its first three characters.
const QString password = QStringLiteral("9Vb#kT4mQx2!");

// Seeding the generator with the size makes the bytes depend only on the size. So
// randomBytes(2000) called twice gives equal arrays, which firmwareFolderByVersion relies on when
// it compares the fetched image with a fresh call. Each byte keeps the low eight bits of a 32-bit
// draw.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(size);
    for (char &c : bytes)
        c = char(gen.generate());
    return bytes;
}

QString updateDir()
{
    return TestEnv::velmoraDir() + QStringLiteral("/Update");
}

// Hidden entries are included, so a leftover partial file with a dot name would still make the
// folder look non-empty.
QStringList updateDirEntries()
{
    return QDir(updateDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Returns "<missing>" when the file cannot be opened, so a missing file fails the byte comparison
// rather than matching an empty expectation.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Filled by catchAll once it is installed as the Qt message handler. It keeps every message
// whatever its type, so debug output is captured too.
QStringList caughtMessages;
void catchAll(QtMsgType, const QMessageLogContext &, const QString &message)
{
    caughtMessages << message;
}

} // namespace

// Each test gets a fresh ServerApi and, where it starts one, a local FtpServer. The SysUpdate
// singleton outlives the tests, so init resets its version list and the update folder on disk.
class TstFtpDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionListAndReleaseNotes();
    void installerByteForByteWithRisingProgress_data();
    void installerByteForByteWithRisingProgress();
    void serverWithoutSize();
    void firmwareFolderByVersion_data();
    void firmwareFolderByVersion();
    void failedDownloads_data();
    void failedDownloads();
    void refusedConnectionIsNamed();
    void cancelledInstallerLeavesNothing();
    void idleConnectionClosedByServer();
    void installerThatCannotBeSavedIsNotFetched();
    void emptyFiles();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();
    void oneDownloadAtATimeBesideRest();
    void accountIsNeverLogged();

private:
    // Replaces any running server: the unique_ptr destroys the previous one. This is how
    // failedDownloads swaps to a server that accepts the log-in.
    bool startServer(const FtpServer::Options &options = FtpServer::Options());
    // Makes the update folder, records the version, then requests the download, in that order.
    // Skipping the folder step makes the download fail, as installerThatCannotBeSavedIsNotFetched
    // shows.
    void downloadInstaller(const QString &name);

    std::unique_ptr<FtpServer> ftp;
    ServerApi *api = nullptr;
};

// Skips the whole class when the test FTP server cannot run here, reporting the reason it gives.
void TstFtpDownloads::initTestCase()
{
    const QString why = FtpServer::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

void TstFtpDownloads::init()
{
    // Gives Platform an online check that always answers true; cleanup clears it again.
    Platform::setOnlineCheck([] { return true; });
    // Starts every test with no update folder, so updateDirEntries begins empty and the folder
    // exists only if a test makes it.
    QDir(updateDir()).removeRecursively();
    SysUpdate::instance()->updateVersionList(QByteArray());
    // A REST host that nothing listens on. oneDownloadAtATimeBesideRest repoints it to a fake
    // server.
    api = new ServerApi(QStringLiteral("127.0.0.1:1"));
    // A one-second stall timeout keeps the stall and drop rows short. idleConnectionClosedByServer
    // restores the default.
    api->setFtpStallTimeout(1000);
}

void TstFtpDownloads::cleanup()
{
    // The API is deleted before the server is reset, then the online check is cleared.
    delete api;
    api = nullptr;
    ftp.reset();
    Platform::setOnlineCheck({});
}

bool TstFtpDownloads::startServer(const FtpServer::Options &options)
{
    ftp = std::make_unique<FtpServer>(options);
    return ftp->start();
}

void TstFtpDownloads::downloadInstaller(const QString &name)
{
    QCOMPARE(SysUpdate::instance()->createDirUpdate(), updateDir());
    SysUpdate::instance()->setVersion(name);
    api->reqFtpDownloadSW(ftp->address(), name);
}

// The version file mixes blanks, CRLF and LF between names, and each is read as a separator. The
// notes file carries a NUL byte, and the reported text stops before it, dropping "tail".
void TstFtpDownloads::versionListAndReleaseNotes()
{
    QVERIFY(startServer());
    ftp->addFile(QStringLiteral("Corvane_Version/version_viewer.txt"),
                 "C_v1.1.1.9.exe  C_v1.1.1.10.exe\r\nC_v1.1.1.11.exe\n");
    ftp->addFile(QStringLiteral("Corvane_Version/C_v1.1.1.11.txt"),
                 QStringLiteral("Исправлено: журнал\n").toUtf8() + QByteArray("\0tail", 5));

    QSignalSpy list(api, &ServerApi::reqFtpGetSWComplete);
    api->reqFtpGetSW(ftp->address());
    QVERIFY(list.wait());
    QCOMPARE(SysUpdate::instance()->versionList(),
             (QStringList{"C_v1.1.1.9.exe", "C_v1.1.1.10.exe", "C_v1.1.1.11.exe"}));
    QSignalSpy offered(SysUpdate::instance(), &SysUpdate::getVersionListComplete);
    SysUpdate::instance()->getVersionList(QStringLiteral("v1.1.1.10"));
    QCOMPARE(offered.first().at(0).value<QVector<int>>(), (QVector<int>{1, 3}));

    QSignalSpy notes(api, &ServerApi::reqFtpGetAboutSWComplete);
    api->reqFtpGetAboutSW(ftp->address(), QStringLiteral("C_v1.1.1.11.exe"));
    QVERIFY(notes.wait());
    QCOMPARE(notes.first().first().toString(), QStringLiteral("Исправлено: журнал\n"));
    // The REST side is untouched by downloads.
    QVERIFY(!api->isBusy());
    QCOMPARE(api->pendingType(), 39);
}

// Names with '#', '%' or Cyrillic letters must reach the server unchanged.
void TstFtpDownloads::installerByteForByteWithRisingProgress_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Corvane_v1.1.1.11.exe";
    QTest::newRow("hash and percent mean themselves") << "C#1 %41.exe";
    QTest::newRow("Cyrillic") << QStringLiteral("Обновление.exe");
}

void TstFtpDownloads::installerByteForByteWithRisingProgress()
{
    QFETCH(QString, name);
    FtpServer::Options slow;
    // At 4 MiB/s the 1 MiB installer takes about a quarter of a second, enough for several
    // progress signals.
    slow.bytesPerSecond = 4 * 1024 * 1024;
    QVERIFY(startServer(slow));
    const QByteArray installer = randomBytes(1024 * 1024);
    ftp->addFile(QStringLiteral("Corvane_Version/") + name, installer);
    // A file named just "C" exists, so a request that cut "C#1 %41.exe" at '#' would fetch it and
    // fail the byte comparison.
    ftp->addFile(QStringLiteral("Corvane_Version/C"), "wrong file");

    QSignalSpy progress(api, &ServerApi::downloadProgress);
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(name);
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(readFile(updateDir() + QLatin1Char('/') + name), installer);
    // Only the installer is left in the folder, with no temporary or partial file beside it.
    QCOMPARE(updateDirEntries(), QStringList{name});

    // At least two progress values arrive, none falls below the one before it or goes above 100,
    // and the last is 100.
    QVERIFY2(progress.count() >= 2, qPrintable(QString::number(progress.count())));
    int last = 0;
    for (const QList<QVariant> &args : progress) {
        const int p = args.first().toInt();
        QVERIFY2(p >= last && p <= 100, qPrintable(QStringLiteral("%1 after %2").arg(p).arg(last)));
        last = p;
    }
    QCOMPARE(last, 100);
}

// With no SIZE answer the total is unknown. The test only requires every reported value to lie
// between 0 and 100 and the saved bytes to match.
void TstFtpDownloads::serverWithoutSize()
{
    FtpServer::Options options;
    options.size = QStringLiteral("absent");
    QVERIFY(startServer(options));
    const QByteArray installer = randomBytes(3 * 1024 * 1024);
    ftp->addFile(QStringLiteral("Corvane_Version/C_v2.exe"), installer);
    QSignalSpy progress(api, &ServerApi::downloadProgress);
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(QStringLiteral("C_v2.exe"));
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(readFile(updateDir() + QStringLiteral("/C_v2.exe")), installer);
    for (const QList<QVariant> &args : progress)
        QVERIFY(args.first().toInt() >= 0 && args.first().toInt() <= 100);
}

// Versions that read as a number of at least 5.0 use the Bridge_Version folder. So 5.12 does and
// 4.9 does not, while "5.1.2" and an empty string are not numbers and use the root.
void TstFtpDownloads::firmwareFolderByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("4.9") << "4.9" << false;
    QTest::newRow("5.0") << "5.0" << true;
    QTest::newRow("5.12") << "5.12" << true;
    QTest::newRow("5.1.2 is no number") << "5.1.2" << false;
    QTest::newRow("empty") << "" << false;
}

void TstFtpDownloads::firmwareFolderByVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, inFolder);
    QVERIFY(startServer());
    ftp->addFile(QStringLiteral("version.txt"), "4.1\n");
    ftp->addFile(QStringLiteral("update.bin"), randomBytes(1000));
    ftp->addFile(QStringLiteral("Bridge_Version/version.txt"), QByteArray("5.3\0junk", 8));
    ftp->addFile(QStringLiteral("Bridge_Version/update.bin"), randomBytes(2000));

    QSignalSpy text(api, &ServerApi::reqFtpGetFWComplete);
    api->reqFtpGetFW(ftp->address(), version);
    QVERIFY(text.wait());
    // The folder's version text stops at its NUL byte, giving "5.3". The root text is returned
    // with its newline.
    QCOMPARE(text.first().first().toString(), inFolder ? QStringLiteral("5.3") : QStringLiteral("4.1\n"));

    QSignalSpy image(api, &ServerApi::reqFtpDownloadComplete);
    api->reqFtpDownloadFW(ftp->address(), version);
    QVERIFY(image.wait());
    // The expected image is rebuilt with randomBytes of the same size, which reproduces the bytes
    // served.
    QCOMPARE(image.first().first().toByteArray(), randomBytes(inFolder ? 2000 : 1000));
}

// serverServes is false where the server's options refuse every download, so a second server is
// started for the good file.
void TstFtpDownloads::failedDownloads_data()
{
    QTest::addColumn<QString>("fault");     // "KIND:NAME" for the server, or a case of its own
    QTest::addColumn<bool>("serverServes"); // whether the same server then serves a good file
    QTest::addColumn<int>("failure");       // how the client names it
    const int failed = ServerApi::FtpFailed;
    QTest::newRow("missing file") << "missing" << true << failed;
    QTest::newRow("log-in refused") << "login" << false << failed;
    QTest::newRow("SIZE listed but refused") << "refuse-size" << false << failed;
    QTest::newRow("server closes the data connection") << "cut:C_v2.exe" << true << failed;
    QTest::newRow("file ends early with success") << "short:C_v2.exe" << true << failed;
    // Qt's FTP does not see the connections go: the silence ends it.
    QTest::newRow("connection dropped mid-transfer") << "drop:C_v2.exe" << true << int(ServerApi::FtpNoAnswer);
    QTest::newRow("transfer stalls") << "stall:C_v2.exe" << true << int(ServerApi::FtpNoAnswer);
}

void TstFtpDownloads::failedDownloads()
{
    QFETCH(QString, fault);
    QFETCH(bool, serverServes);
    QFETCH(int, failure);
    FtpServer::Options options;
    // Turns the fault name into server options: a wrong password, a refused SIZE, or a "KIND:NAME"
    // fault passed through.
    if (fault == QLatin1String("login"))
        options.password = QStringLiteral("another");
    else if (fault == QLatin1String("refuse-size"))
        options.size = QStringLiteral("refuse");
    else if (fault.contains(QLatin1Char(':')))
        options.faults << fault;
    QVERIFY(startServer(options));
    // In the "missing" row the installer is never added, so the server has no such file.
    if (fault != QLatin1String("missing"))
        ftp->addFile(QStringLiteral("Corvane_Version/C_v2.exe"), randomBytes(400000));
    ftp->addFile(QStringLiteral("Corvane_Version/ok.exe"), "MZ good");

    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(QStringLiteral("C_v2.exe"));
    // Every fault ends in requestError within ten seconds, with no completion, the FTP side idle
    // again and nothing left in the update folder.
    QVERIFY(error.wait(10000));
    QCOMPARE(api->lastFtpFailure(), failure);
    QCOMPARE(done.count(), 0);
    QVERIFY(!api->isFtpBusy());
    QCOMPARE(updateDirEntries(), QStringList());

    // The same ServerApi then downloads ok.exe successfully, and the error count stays at one, so
    // the earlier failure left nothing behind.
    if (!serverServes)
        QVERIFY(startServer());
    ftp->addFile(QStringLiteral("Corvane_Version/ok.exe"), "MZ good");
    downloadInstaller(QStringLiteral("ok.exe"));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(error.count(), 1);
    QCOMPARE(updateDirEntries(), QStringList{"ok.exe"});
}

// Nothing listens: named as a refusal, not as a server that went silent; the
// next failure of another kind is named as that one.
void TstFtpDownloads::refusedConnectionIsNamed()
{
    // Port 1 on the local host has no listener, so the connection is refused.
    QSignalSpy error(api, &ServerApi::requestError);
    api->reqFtpGetSW(QStringLiteral("127.0.0.1:1"));
    QVERIFY(error.wait(10000));
    QCOMPARE(api->lastFtpFailure(), int(ServerApi::FtpRefused));

    FtpServer::Options options;
    // The stall makes the next failure FtpNoAnswer, replacing the recorded refusal.
    options.faults << QStringLiteral("stall:version_viewer.txt");
    QVERIFY(startServer(options));
    ftp->addFile(QStringLiteral("Corvane_Version/version_viewer.txt"), randomBytes(100000));
    api->reqFtpGetSW(ftp->address());
    QVERIFY(error.wait(10000));
    QCOMPARE(api->lastFtpFailure(), int(ServerApi::FtpNoAnswer));
}

// The user stops a slow installer download: no completion and no error are
// reported, the part written is gone, and the next download runs.
void TstFtpDownloads::cancelledInstallerLeavesNothing()
{
    // At 200 KiB/s the 3 MiB file takes about fifteen seconds, which leaves time to cancel after
    // the first non-zero progress value.
    FtpServer::Options slow;
    slow.bytesPerSecond = 200 * 1024;
    QVERIFY(startServer(slow));
    ftp->addFile(QStringLiteral("Corvane_Version/C_v2.exe"), randomBytes(3 * 1024 * 1024));
    ftp->addFile(QStringLiteral("Corvane_Version/ok.exe"), "MZ good");
    QSignalSpy progress(api, &ServerApi::downloadProgress);
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(QStringLiteral("C_v2.exe"));
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toInt() > 0, 10000);
    QVERIFY(api->isFtpBusy());
    // The busy flag clears after the call returns, which is why the next check polls with
    // QTRY_VERIFY.
    api->cancelFtp();
    QTRY_VERIFY(!api->isFtpBusy());
    QCOMPARE(updateDirEntries(), QStringList());

    downloadInstaller(QStringLiteral("ok.exe"));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(error.count(), 0);
    QCOMPARE(updateDirEntries(), QStringList{"ok.exe"});
}

// The server closes control connections after 0.3 idle seconds, and the default stall timeout is
// back. The second request must then run on a new connection and still return "4.2".
void TstFtpDownloads::idleConnectionClosedByServer()
{
    FtpServer::Options options;
    options.idleSeconds = 0.3;
    QVERIFY(startServer(options));
    ftp->addFile(QStringLiteral("version.txt"), "4.2");
    api->setFtpStallTimeout(ServerApi::defaultFtpStallMs);
    QSignalSpy text(api, &ServerApi::reqFtpGetFWComplete);
    api->reqFtpGetFW(ftp->address(), QStringLiteral("4"));
    QVERIFY(text.wait());
    // The first control connection is gone, closed by either side.
    QTRY_VERIFY(ftp->events("IDLE") + ftp->events("CLOSED") >= 1);
    api->reqFtpGetFW(ftp->address(), QStringLiteral("4"));
    QVERIFY(text.wait(5000));
    QCOMPARE(text.last().first().toString(), QStringLiteral("4.2"));
}

// createDirUpdate is never called here, so the installer cannot be saved. The false result arrives
// only after the request returns, and the server never sees a connection.
void TstFtpDownloads::installerThatCannotBeSavedIsNotFetched()
{
    QVERIFY(startServer());
    ftp->addFile(QStringLiteral("Corvane_Version/C_v2.exe"), "MZ");
    SysUpdate::instance()->setVersion(QStringLiteral("C_v2.exe")); // the update folder was never made
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    api->reqFtpDownloadSW(ftp->address(), QStringLiteral("C_v2.exe"));
    QCOMPARE(done.count(), 0); // not inside the call: the page opens its progress pop-up after it
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toBool(), false);
    QVERIFY(!api->isFtpBusy());
    QCOMPARE(ftp->events("CONNECT"), 0);
}

// Every file served is empty. The installer is reported as failed and not saved, the version list
// offers no names, and the firmware text and image come back empty.
void TstFtpDownloads::emptyFiles()
{
    QVERIFY(startServer());
    for (const char *name : {"version.txt", "update.bin", "Corvane_Version/version_viewer.txt",
                             "Corvane_Version/C_v2.exe", "Corvane_Version/C_v2.txt"})
        ftp->addFile(QString::fromLatin1(name), QByteArray());

    QSignalSpy installer(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(QStringLiteral("C_v2.exe"));
    QVERIFY(installer.wait());
    QCOMPARE(installer.first().first().toBool(), false);
    QCOMPARE(updateDirEntries(), QStringList());

    QSignalSpy list(api, &ServerApi::reqFtpGetSWComplete);
    api->reqFtpGetSW(ftp->address());
    QVERIFY(list.wait());
    QSignalSpy offered(SysUpdate::instance(), &SysUpdate::getVersionListComplete);
    SysUpdate::instance()->getVersionList(QStringLiteral("v1.1.1.10"));
    QVERIFY(offered.first().at(1).value<QVector<QString>>().isEmpty());

    QSignalSpy text(api, &ServerApi::reqFtpGetFWComplete);
    api->reqFtpGetFW(ftp->address(), QStringLiteral("4"));
    QVERIFY(text.wait());
    QCOMPARE(text.first().first().toString(), QString());

    QSignalSpy image(api, &ServerApi::reqFtpDownloadComplete);
    api->reqFtpDownloadFW(ftp->address(), QStringLiteral("4"));
    QVERIFY(image.wait());
    QVERIFY(image.first().first().toByteArray().isEmpty());
}

// The notes name replaces the last three characters with "txt". For example, "../../evil.exe"
// becomes "../../evil.txt", which is still refused.
void TstFtpDownloads::unsafeNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("notesRefused"); // the notes name ("txt" in place of the last three characters) too
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent folder") << "../../evil.exe" << true;
    QTest::newRow("slash") << "sub/evil.exe" << true;
    QTest::newRow("backslash") << "sub\\evil.exe" << true;
    QTest::newRow("control characters") << "evil\r\nDELE x.exe" << true;
    QTest::newRow("drive") << "C:evil.exe" << true;
    QTest::newRow("dots and blanks") << ". ." << false;
    QTest::newRow("empty") << "" << false;
}

void TstFtpDownloads::unsafeNamesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, notesRefused);
    QVERIFY(startServer());
    QSignalSpy error(api, &ServerApi::requestError);
    // The refusal happens inside the call: the error is counted at once, with no wait.
    api->reqFtpDownloadSW(ftp->address(), name);
    QCOMPARE(error.count(), 1);
    QVERIFY(!api->isFtpBusy());
    if (notesRefused) {
        api->reqFtpGetAboutSW(ftp->address(), name);
        QCOMPARE(error.count(), 2);
        QVERIFY(!api->isFtpBusy());
    }

    // SysUpdate also rejects each name: the installer name is empty and createFile fails. No
    // request ever connects to the server.
    SysUpdate::instance()->setVersion(name);
    QCOMPARE(SysUpdate::instance()->installerName(), QString());
    QVERIFY(!SysUpdate::instance()->createFile("MZ"));
    QCOMPARE(ftp->events("CONNECT"), 0);
}

// FTP runs beside the REST side: a REST ping completes while an FTP transfer stalls, and a second
// FTP request made meanwhile is dropped rather than queued.
void TstFtpDownloads::oneDownloadAtATimeBesideRest()
{
    FtpServer::Options options;
    options.faults << QStringLiteral("stall:version_viewer.txt");
    QVERIFY(startServer(options));
    ftp->addFile(QStringLiteral("Corvane_Version/version_viewer.txt"), randomBytes(100000));
    ftp->addFile(QStringLiteral("Corvane_Version/a.txt"), "notes");
    FakeServer rest;
    QVERIFY(rest.listen());
    rest.setReply("/web", FakeReply::json(R"({"timeZoneOffset": 1})", 300));
    api->updateRequestUrl(rest.host());

    QSignalSpy ping(api, &ServerApi::pingOk);
    QSignalSpy list(api, &ServerApi::reqFtpGetSWComplete);
    QSignalSpy notes(api, &ServerApi::reqFtpGetAboutSWComplete);
    QSignalSpy error(api, &ServerApi::requestError);
    api->reqGetPing();
    api->reqFtpGetSW(ftp->address());
    QVERIFY(api->isFtpBusy());
    QVERIFY(api->isBusy());
    QCOMPARE(api->pendingType(), 0);
    // A second download while one runs is dropped, like a second REST request.
    api->reqFtpGetAboutSW(ftp->address(), QStringLiteral("a.exe"));

    // The ping completes while the stalled list still holds the FTP side busy.
    QVERIFY(ping.wait());
    QVERIFY(api->isFtpBusy());
    QVERIFY(error.wait(5000)); // the stalled list
    QCOMPARE(api->pendingType(), 0);
    QVERIFY(!api->isBusy());

    // Once the stall has ended in an error, the same notes request succeeds. The list never
    // completes, and the dropped request produced no error.
    api->reqFtpGetAboutSW(ftp->address(), QStringLiteral("a.exe"));
    QVERIFY(notes.wait());
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.first().first().toString(), QStringLiteral("notes"));
    QCOMPARE(list.count(), 0);
    QCOMPARE(error.count(), 1);
}

// With every debug category on, all messages are captured across a refused log-in and a successful
// download. The previous handler and filter rules are restored before the first QVERIFY, because a
// failing QVERIFY returns from the function and would otherwise leave catchAll installed.
void TstFtpDownloads::accountIsNeverLogged()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    caughtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchAll);

    FtpServer::Options refusing;
    refusing.password = QStringLiteral("another");
    QVERIFY(startServer(refusing));
    QSignalSpy error(api, &ServerApi::requestError);
    QSignalSpy done(api, &ServerApi::reqFtpDownloadSoftComplete);
    downloadInstaller(QStringLiteral("C_v2.exe"));
    const bool failed = error.wait(10000);

    QVERIFY(startServer());
    ftp->addFile(QStringLiteral("Corvane_Version/C_v2.exe"), "MZ");
    downloadInstaller(QStringLiteral("C_v2.exe"));
    const bool saved = done.wait(10000);

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(failed);
    QVERIFY(saved);
    QVERIFY(!caughtMessages.isEmpty());
    // The percent-encoded form is checked too, since the account could appear inside an encoded
    // URL.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
    for (const QString &message : qAsConst(caughtMessages)) {
        QVERIFY2(!message.contains(password) && !message.contains(encoded) && !message.contains(QLatin1String("9Vb")),
                 qPrintable(message));
    }
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstFtpDownloads)
#include "tst_ftpdownloads.moc"
