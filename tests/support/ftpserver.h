#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The update server for tests: Debian's pyftpdlib (tests/support/ftpserver.py)
// on a free port of 127.0.0.1, serving a temporary folder whose
// "/home/ftpUser/www/" is the account's root of the update files.
class FtpServer
{
public:
    struct Options {
        QString password = QStringLiteral("9Vb#kT4mQx2!");
        QString size;         // "", "refuse" or "absent"
        QStringList faults;   // "stall:NAME", "cut:NAME", "drop:NAME"
        double idleSeconds = 300;
        int bytesPerSecond = 0; // 0: as fast as it goes
    };

    FtpServer();
    explicit FtpServer(const Options &options);
    ~FtpServer();

    // Empty when the server can run here, else why not.
    static QString unavailableReason();

    bool start();
    // "127.0.0.1:port", the address the client is given.
    QString address() const;
    // Writes a file below "/home/ftpUser/www/".
    void addFile(const QString &relativePath, const QByteArray &bytes);
    // How often the server has reported event ("CONNECT", "CLOSED", "IDLE") so far.
    int events(const QByteArray &event);

private:
    Options opts;
    QTemporaryDir root;
    QProcess process;
    quint16 port = 0;
    QByteArray output;
};
