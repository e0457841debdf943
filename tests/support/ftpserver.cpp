/*
 * Runs a pyftpdlib script as a child process and reads what it prints. The constructor creates the
 * served folder inside a temporary directory. start launches the script with the options, then
 * waits for its first output line "PORT n" to learn the port. events counts event lines in the
 * standard output gathered so far. The destructor closes standard input and waits, killing the
 * process if it has not exited.
 */
#include "tests/support/ftpserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString python = QStringLiteral("/usr/bin/python3");
const QString script = QStringLiteral(CORVANE_TEST_SUPPORT_DIR "/ftpserver.py");
} // namespace

FtpServer::FtpServer()
    : FtpServer(Options())
{
}

FtpServer::FtpServer(const Options &options)
    : opts(options)
{
    // The temporary directory is removed with the object, taking the served files with it.
    QDir(root.path()).mkpath(QStringLiteral("home/ftpUser/www"));
}

FtpServer::~FtpServer()
{
    // A server that never started needs no shutdown.
    if (process.state() == QProcess::NotRunning)
        return;
    // Closing standard input comes first; a kill follows only if the process has not ended within
    // three seconds.
    process.closeWriteChannel();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QString FtpServer::unavailableReason()
{
    // The probe runs once per test process; the lambda's result stays in the static, so later
    // calls return the same reason.
    static const QString reason = [] {
        if (!QFileInfo(python).isExecutable())
            return QStringLiteral("%1 is missing").arg(python);
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
            return QStringLiteral("python3-pyftpdlib is not installed (scripts/install-deps.sh)");
        return QString();
    }();
    return reason;
}

bool FtpServer::start()
{
    QStringList args{script, root.path(), QStringLiteral("--user"), QStringLiteral("ftpUser"),
                     QStringLiteral("--password"), opts.password, QStringLiteral("--idle"),
                     QString::number(opts.idleSeconds)};
    if (!opts.size.isEmpty())
        args << QStringLiteral("--size") << opts.size;
    if (opts.bytesPerSecond > 0)
        args << QStringLiteral("--rate") << QString::number(opts.bytesPerSecond);
    for (const QString &fault : opts.faults)
        args << QStringLiteral("--fault") << fault;
    // Only stderr goes to the terminal; stdout stays readable here for the port line and events.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(python, args);
    if (!process.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(10000);
    // Reads until a whole line has arrived or the ten-second deadline, shared by all the waits,
    // runs out.
    while (!output.contains('\n') && process.waitForReadyRead(int(deadline.remainingTime())))
        output += process.readAllStandardOutput();
    const int newline = output.indexOf('\n');
    if (newline < 0 || !output.startsWith("PORT "))
        return false;
    // "PORT 40123\n" gives 40123; any text after the newline stays in output for events.
    port = quint16(output.mid(5, newline - 5).trimmed().toUInt());
    output.remove(0, newline + 1);
    return port != 0;
}

QString FtpServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

void FtpServer::addFile(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = root.path() + QStringLiteral("/home/ftpUser/www/") + relativePath;
    // Creates any subfolders the relative path names.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A file that cannot be opened is not written, and no error is returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

int FtpServer::events(const QByteArray &event)
{
    output += process.readAllStandardOutput();
    // Counts over everything read so far, so totals only grow; an event counts only once its
    // newline has arrived.
    return output.count(event + '\n');
}
