// A 50 MB installer downloaded from the loopback FTP server through the server
// client (saved into the update folder) against curl fetching the same file
// to disk in the same run, alternately. Reported: median seconds of each and
// their ratio. Runs in a temporary HOME (scripts/bench.sh).
//
//   bench_ftpdownload; FTP_BENCH_RUNS sets the runs per side (default 5),
//   FTP_BENCH_MB the file size
#include "app/sysupdate.h"
#include "platform/platform.h"
#include "server/serverapi.h"
#include "tests/support/ftpserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString name = QStringLiteral("Corvane_bench.exe");

// Sorts its own copy and takes the element at size / 2: the third of 5 runs, and also the third of
// 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ourDownload(ServerApi &api, const QString &address, qint64 expected)
{
    QEventLoop loop;
    bool saved = false;
    // The loop ends on the completion or on an error; after an error saved stays false, which the
    // check below reports.
    QObject::connect(&api, &ServerApi::reqFtpDownloadSoftComplete, &loop, [&](bool flag) {
        saved = flag;
        loop.quit();
    });
    QObject::connect(&api, &ServerApi::requestError, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    // Making the update folder and setting the version fall inside the timed span.
    SysUpdate::instance()->createDirUpdate();
    SysUpdate::instance()->setVersion(name);
    api.reqFtpDownloadSW(address, name);
    loop.exec();
    // Timed from before the request to the end of the loop, so the time includes saving the file.
    const double s = double(t.nsecsElapsed()) / 1e9;
    const QString path = SysUpdate::instance()->createDirUpdate() + QLatin1Char('/') + name;
    // A failed or short download ends the whole program with code 1, since its time would not
    // compare.
    if (!saved || QFile(path).size() != expected) {
        std::fprintf(stderr, "download through the client failed\n");
        std::exit(1);
    }
    return s;
}

double curlDownload(const QString &address, const QString &target, qint64 expected)
{
    QElapsedTimer t;
    t.start();
    // QProcess::execute waits for curl to finish and returns its exit code; -s keeps curl's
    // progress output off.
    const int rc = QProcess::execute(QStringLiteral("curl"),
                                     {QStringLiteral("-s"), QStringLiteral("-o"), target,
                                      QStringLiteral("ftp://ftpUser:9Vb%23kT4mQx2!@") + address
                                          + QStringLiteral("/home/ftpUser/www/Corvane_Version/") + name});
    const double s = double(t.nsecsElapsed()) / 1e9;
    if (rc != 0 || QFile(target).size() != expected) {
        std::fprintf(stderr, "curl failed (%d)\n", rc);
        std::exit(1);
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString why = FtpServer::unavailableReason();
    if (!why.isEmpty()) {
        std::fprintf(stderr, "FTP server unavailable: %s\n", qPrintable(why));
        return 1;
    }
    // Unset variables fall back to 5 runs and 50 MB.
    const int runs = qEnvironmentVariableIsSet("FTP_BENCH_RUNS") ? qEnvironmentVariableIntValue("FTP_BENCH_RUNS") : 5;
    const int mb = qEnvironmentVariableIsSet("FTP_BENCH_MB") ? qEnvironmentVariableIntValue("FTP_BENCH_MB") : 50;
    const qint64 size = qint64(mb) * 1024 * 1024;

    QByteArray bytes(int(size), Qt::Uninitialized);
    QRandomGenerator gen(7);
    // Seeded random 32-bit words, so each run serves the same bytes; the default 50 MB is
    // 13,107,200 words, which cover the whole buffer because a whole number of megabytes divides
    // by 4.
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    FtpServer server;
    server.addFile(QStringLiteral("Corvane_Version/") + name, bytes);
    bytes.clear();
    if (!server.start()) {
        std::fprintf(stderr, "FTP server did not start\n");
        return 1;
    }
    // Replaces the online check with one that always answers true.
    Platform::setOnlineCheck([] { return true; });
    ServerApi api(QStringLiteral("127.0.0.1:1"));
    QTemporaryDir curlDir;
    const QString curlTarget = curlDir.filePath(name);

    std::vector<double> ours, curl;
    for (int i = 0; i < runs; ++i) {
        // curl and then the client in each run, alternating, so drift over the run falls on both
        // sides alike.
        curl.push_back(curlDownload(server.address(), curlTarget, size));
        ours.push_back(ourDownload(api, server.address(), size));
    }
    // The ratio divides the medians: 3.0 s for the client over 2.5 s for curl gives 1.20, within
    // the goal.
    const double o = median(ours), c = median(curl);
    std::printf("FTP download of %d MB from 127.0.0.1, median of %d runs each:\n", mb, runs);
    std::printf("  server client (saved to the update folder)  %.3f s  (%.0f MB/s)\n", o, mb / o);
    std::printf("  curl (saved to disk)                        %.3f s  (%.0f MB/s)\n", c, mb / c);
    std::printf("  ratio client/curl %.2f (goal at most 1.5)\n", o / c);
    return 0;
}
