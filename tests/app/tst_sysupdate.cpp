// The updater: version lists and what is offered, the installer file, and
// starting the installer.
#include "app/sysupdate.h"
#include "platform/platform.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records one program launch received by the starter hook. contentAtStart holds the file's bytes
// at that moment, so a test can show the installer was completely written before it was started.
struct StartCall {
    QString program;
    QStringList arguments;
    QByteArray contentAtStart;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as a marker, so it can never compare equal to an empty or partly
    // written file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TstSysUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offeredVersions_data();
    void offeredVersions();
    void localVersionList();
    void missingLocalListKeepsThePreviousOne();
    void installerFile_data();
    void installerFile();
    void secondDownloadReplacesTheFile();
    void installerStartsOnlyAfterACompleteWrite();
    void installerThatCannotStartKeepsTheProgram_data();
    void installerThatCannotStartKeepsTheProgram();
    void localInstallerStartsFromTheNetworkFolder();

private:
    // The shared updater; init resets its version list and installer name so nothing carries over
    // from an earlier test.
    SysUpdate *upd = SysUpdate::instance();
    QList<StartCall> starts;
    // The value the fake starter returns; set it to false to make a launch fail.
    bool startResult = true;
    // Counts the calls to the quit action that replaces leaving the program.
    int quits = 0;
    QString updateDir() const { return TestEnv::velmoraDir() + QStringLiteral("/Update"); }
};

void TstSysUpdate::init()
{
    starts.clear();
    startResult = true;
    quits = 0;
    // Launches go to a recorder instead of starting a process, and quitting only increments a
    // counter, so no installer runs and the test process keeps running.
    Platform::setProgramStarter([this](const QString &program, const QStringList &arguments) {
        starts << StartCall{program, arguments, readFile(program)};
        return startResult;
    });
    SysUpdate::setQuitAction([this] { ++quits; });
    // The Update folder is removed, so the "no update folder" row and every write start from
    // nothing.
    QDir(updateDir()).removeRecursively();
    upd->updateVersionList(QByteArray());
    upd->setVersion(QString());
}

void TstSysUpdate::cleanup()
{
    // Drops both hooks, which capture this, once the test is over.
    Platform::setProgramStarter({});
    SysUpdate::setQuitAction({});
}

void TstSysUpdate::offeredVersions_data()
{
    // ids are the 1-based positions of the offered names among all the names in the list.
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("blanks and line breaks, running version left out")
        << QByteArray("a_v1.exe  b_v1.1.1.10.exe\nc_v2.exe\n") << "v1.1.1.10" << QVector<int>{1, 3}
        << QStringList{"a_v1.exe", "c_v2.exe"};
    QTest::newRow("newer, equal and older")
        << QByteArray("C_v1.1.1.11.exe C_v1.1.1.10.exe C_v1.1.1.9.exe") << "v1.1.1.10" << QVector<int>{1, 3}
        << QStringList{"C_v1.1.1.11.exe", "C_v1.1.1.9.exe"};
    QTest::newRow("a longer version is another version")
        << QByteArray("C_v1.1.1.100.exe C_v1.1.1.10.1.exe C_v1.1.1.10.exe") << "v1.1.1.10" << QVector<int>{1, 2}
        << QStringList{"C_v1.1.1.100.exe", "C_v1.1.1.10.1.exe"};
    QTest::newRow("running version without prefix")
        << QByteArray("C_11.1.1.1.exe C_1.1.1.1.exe C_1.1.1.10.exe") << "1.1.1.1" << QVector<int>{1, 3}
        << QStringList{"C_11.1.1.1.exe", "C_1.1.1.10.exe"};
    // An empty running version offers nothing, even though the list has names.
    QTest::newRow("empty running version offers nothing")
        << QByteArray("a.exe b.exe") << "" << QVector<int>{} << QStringList{};
    QTest::newRow("empty list offers nothing") << QByteArray("") << "v1.1.1.10" << QVector<int>{} << QStringList{};
    // Eleven bytes with a zero byte at index 5; only the text before it is read.
    QTest::newRow("text ends at a zero byte")
        << QByteArray("a.exe\0b.exe", 11) << "v1" << QVector<int>{1} << QStringList{"a.exe"};
    // Names with a slash, a backslash, "..", a drive colon or a control character are dropped, but
    // positions still count every name, so ok.exe is the sixth and gets id 6.
    QTest::newRow("names that leave the folder are not offered")
        << QByteArray("../up.exe a/b.exe .. a\\b.exe C:x.exe ok.exe \x01x.exe") << "v9" << QVector<int>{6}
        << QStringList{"ok.exe"};
    // A non-ASCII name passes through intact.
    QTest::newRow("Cyrillic name") << QByteArray("Обновление_v2.exe") << "v1" << QVector<int>{1}
                                   << QStringList{QStringLiteral("Обновление_v2.exe")};
}

void TstSysUpdate::offeredVersions()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, running);
    QFETCH(QVector<int>, ids);
    QFETCH(QStringList, names);
    upd->updateVersionList(list);
    QSignalSpy done(upd, &SysUpdate::getVersionListComplete);
    // The answer is emitted during this call, once.
    upd->getVersionList(running);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).value<QVector<int>>(), ids);
    QCOMPARE(done.first().at(1).value<QVector<QString>>().toList(), names);
}

void TstSysUpdate::localVersionList()
{
    QTemporaryDir share;
    QFile file(share.path() + QStringLiteral("/version_viewer.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has a blank line, a name padded with spaces, a CRLF ending and a name that leaves
    // the folder.
    file.write("C_v1.1.1.11.exe\n\n C_v1.1.1.12.exe \nC_v1.1.1.10.exe\r\n../C_v2.exe\n");
    file.close();
    QSignalSpy done(upd, &SysUpdate::getVersionListComplete);
    upd->getLocalVersionList(share.path(), QStringLiteral("v1.1.1.10"));
    // versionList keeps the lines as read: the blank line and the padding stay, the CR is removed,
    // and no entry follows the final line break.
    QCOMPARE(upd->versionList(), (QStringList{"C_v1.1.1.11.exe", "", " C_v1.1.1.12.exe ", "C_v1.1.1.10.exe",
                                              "../C_v2.exe"}));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).value<QVector<int>>(), (QVector<int>{1, 3}));
    QCOMPARE(done.first().at(1).value<QVector<QString>>().toList(),
             (QStringList{"C_v1.1.1.11.exe", " C_v1.1.1.12.exe "}));
}

void TstSysUpdate::missingLocalListKeepsThePreviousOne()
{
    upd->updateVersionList("a_v2.exe");
    QSignalSpy done(upd, &SysUpdate::getVersionListComplete);
    upd->getLocalVersionList(QStringLiteral("no/such/share"), QStringLiteral("v1"));
    QCOMPARE(done.count(), 1);
    // When the file is missing, the earlier list stays and is still answered once.
    QCOMPARE(done.first().at(1).value<QVector<QString>>().toList(), QStringList{"a_v2.exe"});
}

void TstSysUpdate::installerFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<bool>("saved");
    // A large download, written into the Update folder under the chosen name.
    QTest::newRow("written") << "C_v2.exe" << QByteArray(70000, 'x') << true << true;
    QTest::newRow("no name set") << "" << QByteArray("MZ") << true << false;
    QTest::newRow("name with a folder") << "../C_v2.exe" << QByteArray("MZ") << true << false;
    QTest::newRow("dot dot") << ".." << QByteArray("MZ") << true << false;
    QTest::newRow("control character") << "C\n.exe" << QByteArray("MZ") << true << false;
    // An empty download is not saved.
    QTest::newRow("empty download") << "C_v2.exe" << QByteArray() << true << false;
    // Without the Update folder, nothing is written anywhere.
    QTest::newRow("no update folder") << "C_v2.exe" << QByteArray("MZ") << false << false;
}

void TstSysUpdate::installerFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, makeFolder);
    QFETCH(bool, saved);
    if (makeFolder)
        QCOMPARE(upd->createDirUpdate(), updateDir());
    upd->setVersion(name);
    QCOMPARE(upd->createFile(bytes), saved);
    const QStringList inVelmora = QDir(TestEnv::velmoraDir()).entryList(QDir::Files);
    // Hidden files are listed too, so a refused or failed write must leave not even a hidden
    // partial file behind.
    const QStringList inUpdate = QDir(updateDir()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(inUpdate, saved ? QStringList{name} : QStringList{});
    // The installer never lands directly in the Velmora folder.
    QVERIFY2(!inVelmora.contains(QStringLiteral("C_v2.exe")), qPrintable(inVelmora.join(',')));
    if (saved)
        QCOMPARE(readFile(updateDir() + QLatin1Char('/') + name), bytes);
}

void TstSysUpdate::secondDownloadReplacesTheFile()
{
    QVERIFY(!upd->createDirUpdate().isEmpty());
    upd->setVersion(QStringLiteral("C_v2.exe"));
    QVERIFY(upd->createFile(QByteArray(5000, 'a')));
    // The shorter second write fully replaces the first, leaving none of the 5000 bytes behind.
    QVERIFY(upd->createFile("second"));
    QCOMPARE(readFile(updateDir() + QStringLiteral("/C_v2.exe")), QByteArray("second"));
}

void TstSysUpdate::installerStartsOnlyAfterACompleteWrite()
{
    const QByteArray installer(300000, 'I');
    QVERIFY(!upd->createDirUpdate().isEmpty());
    upd->setVersion(QStringLiteral("C_v2.exe"));
    QVERIFY(upd->createFile(installer));
    QSignalSpy failed(upd, &SysUpdate::updateStartFailed);
    upd->stratUpdate();
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().program, updateDir() + QStringLiteral("/C_v2.exe"));
    QCOMPARE(starts.first().arguments, QStringList{"/SILENT"});
    // The starter read the file at the moment of launch and found all 300000 bytes, so the write
    // had finished before the start.
    QCOMPARE(starts.first().contentAtStart, installer);
    // Quitting happens once, only after a successful start.
    QCOMPARE(quits, 1);
    QCOMPARE(failed.count(), 0);
}

void TstSysUpdate::installerThatCannotStartKeepsTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("startCalls");
    // The starter is called and refuses.
    QTest::newRow("start refused") << "C_v2.exe" << 1;
    // With no installer name, the starter is never called.
    QTest::newRow("no installer chosen") << "" << 0;
}

void TstSysUpdate::installerThatCannotStartKeepsTheProgram()
{
    QFETCH(QString, name);
    QFETCH(int, startCalls);
    startResult = false;
    upd->setVersion(name);
    QSignalSpy failed(upd, &SysUpdate::updateStartFailed);
    upd->stratUpdate();
    QCOMPARE(starts.size(), startCalls);
    // Both cases signal the failure once and keep the program running.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(quits, 0);
}

void TstSysUpdate::localInstallerStartsFromTheNetworkFolder()
{
    QSignalSpy failed(upd, &SysUpdate::updateStartFailed);
    upd->stratLocalUpdate(QStringLiteral("srv/share"), QStringLiteral("C_v2.exe"));
    QCOMPARE(starts.size(), 1);
    // The share path is prefixed with two slashes and joined with the file name.
    QCOMPARE(starts.first().program, QStringLiteral("//srv/share/C_v2.exe"));
    QCOMPARE(starts.first().arguments, QStringList{"/SILENT"});
    QCOMPARE(quits, 1);

    // A name that leaves the share is refused before any launch, so starts and quits stay where
    // they were and one failure is signalled.
    upd->stratLocalUpdate(QStringLiteral("srv/share"), QStringLiteral("../../C_v2.exe"));
    QCOMPARE(starts.size(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(quits, 1);
}

QTEST_GUILESS_MAIN(TstSysUpdate)
#include "tst_sysupdate.moc"
