#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

// Runs the report writer (reportwriter.cpp) with its file in a folder of its
// own on a tmpfs of a given size, in a mount namespace of the run alone, so
// the writes fail as on a full disk. Needs root (or CAP_SYS_ADMIN) and
// unshare(1); outside, possible() is false.
namespace SmallFolder {

struct Run {
    qint64 bytes = 0; // the folder's size
    bool ran = false;
    bool saved = false;
    QString message;
    QStringList entries; // what the folder held afterwards, hidden names included
    QString kept;        // the report copied out of the folder, when there was one
};

// The file the writer writes for a kind of report.
inline QString fileName(const QString &kind)
{
    return kind == "picture" ? "temp.png" : "report." + QString(kind == "xlsx" ? "xlsx" : "pdf");
}

// earlier: a file put in the folder under the report's name before the writer runs.
inline Run write(const QString &kind, qint64 bytes, const QString &outside, const QString &picture = QString(),
                 const QString &earlier = QString())
{
    Run run;
    run.bytes = bytes;
    QDir().mkpath(outside + "/mnt");
    const QString name = fileName(kind);
    const char *script = R"(mount -t tmpfs -o size="$1" tmpfs "$2/mnt" || exit 97
if [ -n "$7" ]; then cp "$7" "$2/mnt/$5" || exit 96; fi
"$3" "$4" "$2/mnt/$5" "$6" > "$2/outcome" || exit 98
ls -A "$2/mnt" > "$2/entries"
if [ -e "$2/mnt/$5" ]; then cp "$2/mnt/$5" "$2/$5"; fi
exit 0)";
    QFile::remove(outside + "/" + name);
    QProcess p;
    p.start("unshare", {"-m", "--propagation", "private", "sh", "-c", script, "sh", QString::number(bytes), outside,
                        CORVANE_REPORTWRITER, kind, name, picture, earlier});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return run;
    QFile outcome(outside + "/outcome"), entries(outside + "/entries");
    if (!outcome.open(QIODevice::ReadOnly) || !entries.open(QIODevice::ReadOnly))
        return run;
    const QStringList said = QString::fromUtf8(outcome.readAll()).split('\n');
    run.ran = true;
    run.saved = said.value(0) == "saved";
    run.message = said.value(1);
    run.entries = QString::fromUtf8(entries.readAll()).split('\n', Qt::SkipEmptyParts);
    if (QFile::exists(outside + "/" + name))
        run.kept = outside + "/" + name;
    return run;
}

// Whether this machine lets a test mount a small folder of its own.
inline bool possible(const QString &outside)
{
    QDir().mkpath(outside + "/mnt");
    QProcess p;
    p.start("unshare", {"-m", "--propagation", "private", "sh", "-c", "mount -t tmpfs -o size=1m tmpfs \"$1\"", "sh",
                        outside + "/mnt"});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Writes the report into folders from `first` bytes up, `step` at a time, below
// `limit`, until it has fitted twice: a folder too small must give the system's
// reason and stay empty, one that fits must hold the report alone, which
// `fits` checks further. The caller checks QTest::currentTestFailed().
inline void fromFailingToFitting(const QString &kind, qint64 first, qint64 step, qint64 limit, const QString &outside,
                                 const QString &picture, const std::function<void(const QString &at, const Run &run)> &fits)
{
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString name = fileName(kind);
    int failed = 0, fitted = 0;
    for (qint64 bytes = first; fitted < 2 && bytes < limit; bytes += step) {
        const QString at = QString("%1 bytes: ").arg(bytes);
        const Run run = write(kind, bytes, outside, picture);
        QVERIFY2(run.ran, qPrintable(at + "the writer did not run"));
        if (!run.saved) {
            ++failed;
            QCOMPARE(run.message, noSpace);
            QVERIFY2(run.entries.isEmpty(), qPrintable(at + run.entries.join(", ")));
            continue;
        }
        ++fitted;
        QCOMPARE(run.entries, QStringList{name});
        fits(at, run);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(failed > 0);
    QCOMPARE(fitted, 2);
}

} // namespace SmallFolder
