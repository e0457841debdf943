#pragma once

#include "app/userdatabase.h"
#include "platform/platform.h"
#include "reports/sysreport.h"
#include "tests/reports/storefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <functional>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

// Runs one report slot to its end and records what was opened.
struct ReportRun {
    bool ok = false;
    QString path;
    QString message;
    QStringList opened;         // paths handed to the desktop's opener
    QList<qint64> sizeAtOpen;   // the file's size when it was opened
};

inline ReportRun runReport(const std::function<void()> &start)
{
    ReportRun run;
    Platform::setFileOpener([&run](const QString &path) {
        run.opened << path;
        run.sizeAtOpen << QFileInfo(path).size();
        return true;
    });
    QSignalSpy done(SysReport::instance(), &SysReport::reportComplete);
    start();
    // The report may finish on another thread before a wait() would begin.
    QElapsedTimer waited;
    waited.start();
    while (done.isEmpty() && waited.elapsed() < 120000)
        QTest::qWait(20);
    Platform::setFileOpener({});
    if (done.size() != 1) {
        run.message = QStringLiteral("reportComplete came %1 times").arg(done.size());
        return run;
    }
    run.ok = done.at(0).at(0).toBool();
    run.path = done.at(0).at(1).toString();
    run.message = done.at(0).at(2).toString();
    return run;
}

// The program's database with the store tables, as the report tests use it.
inline bool openStoreForReports()
{
    UserDataBase::instance()->connectToDB();
    return UserDataBase::instance()->getConnectFlag()
           && StoreFixture::createTables(UserDataBase::instance()->database());
}

// Files of this process cannot grow beyond a size while it lives: writes past
// it fail the way they fail on a full disk, which a test cannot make.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // What the system says of such a write.
    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit previous{};
};

inline QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

// Files of this process still open in a folder (or below it) after they were
// deleted: their space stays taken until they are closed.
inline QStringList deletedFilesOpen(const QString &dir)
{
    QStringList open;
    const QString prefix = QFileInfo(dir).canonicalFilePath() + QLatin1Char('/');
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString target = QFile::symLinkTarget(fd.filePath());
        if (target.startsWith(prefix) && target.endsWith(QLatin1String(" (deleted)")))
            open << target;
    }
    return open;
}

// Names in a folder, hidden ones included (a file half written would show here).
inline QStringList folderEntries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
