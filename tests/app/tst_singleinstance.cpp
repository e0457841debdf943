// One program per database: a second process on the same file is refused,
// and a holder that crashed does not lock the user out.
#include "app/inisettings.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QtTest>

#include <memory>

#include <cstdio>

namespace {

const char holderVariable[] = "CORVANE_TEST_HOLD_DATABASE";

// The child: opens the database as the program does, says so, and keeps it
// until its standard input closes.
int holdDatabase(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    IniSettings settings;
    UserDataBase::instance()->connectToDB();
    std::printf("open %d\n", UserDataBase::instance()->getConnectFlag() ? 1 : 0);
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    return 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    // Starts a second process on the same database; true when it holds it.
    bool startHolder(QProcess &holder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(holderVariable), QStringLiteral("1"));
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), QStringList());
        if (!holder.waitForStarted(10000))
            return false;
        while (!holder.canReadLine()) {
            if (!holder.waitForReadyRead(20000))
                return false;
        }
        return holder.readLine().trimmed() == "open 1";
    }

    static bool opens()
    {
        UserDataBase::instance()->connectToDB();
        return UserDataBase::instance()->getConnectFlag();
    }

private slots:
    void initTestCase()
    {
        IniSettings settings; // the Velmora folder
    }

    static QString lockPath() { return TestEnv::databasePath() + ".lock"; }

    // Leaves the file to nobody: closed here, no lock beside it.
    static void letGo()
    {
        UserDataBase::instance()->closeDataBase();
        QFile::remove(lockPath());
    }

    void secondProcessIsRefused()
    {
        QProcess holder;
        QVERIFY(startHolder(holder));
        QVERIFY(!opens());
        UserDataBase *db = UserDataBase::instance();
        QVERIFY(db->getLockRefused());
        const QString error = db->getConnectError();
        QVERIFY2(error.contains("уже открыта"), qPrintable(error));
        QVERIFY(error.contains(TestEnv::databasePath()));
        QVERIFY2(error.contains(QString("процесс %1 на этом компьютере").arg(holder.processId())), qPrintable(error));

        // The refused program goes no further: nobody logs in, the built-in
        // administrator included, and its jobs read nothing of the file.
        QSignalSpy auth(db, &UserDataBase::authComplete);
        db->checkUser(QString::fromLatin1(SysUser::adminLogin), QString::fromLatin1(SysUser::adminPassword));
        QCOMPARE(auth.count(), 1);
        QCOMPARE(auth.first().first().toBool(), false);
        {
            QSqlDatabase worker = db->openWorkerConnection("refused-worker");
            QVERIFY(!worker.isOpen());
        }
        QSqlDatabase::removeDatabase("refused-worker");

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(opens());
        QVERIFY(UserDataBase::instance()->getConnectError().isEmpty());
        // Whoever comes next is refused while this process holds the file.
        QProcess next;
        QVERIFY(!startHolder(next));
        next.closeWriteChannel();
        QVERIFY(next.waitForFinished(20000));
        UserDataBase::instance()->closeDataBase();
    }

    void crashedHolderDoesNotLockOut()
    {
        QProcess holder;
        QVERIFY(startHolder(holder));
        QVERIFY(!opens());
        holder.kill();
        QVERIFY(holder.waitForFinished(20000));
        QVERIFY(QFile::exists(TestEnv::databasePath() + ".lock"));
        QVERIFY(opens());
    }

    // A reconnect (the system page's alias, the log-in check) keeps the lock it holds.
    void reopeningKeepsTheLock()
    {
        QVERIFY(opens());
        UserDataBase::instance()->reconnectToDB("other");
        QVERIFY(UserDataBase::instance()->getConnectFlag());
        QLockFile other(TestEnv::databasePath() + ".lock");
        QVERIFY(!other.tryLock(0));
        letGo();
    }

    // The same file reached through a link (another account's Documents) is the same file.
    void theRealFileIsLocked()
    {
        letGo();
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        const QString real = shared.filePath("store.db");
        const QString link = TestEnv::databasePath();
        QFile::remove(link);
        QVERIFY(QFile::link(real, link));
        {
            // Another program holds it by its own path.
            QLockFile other(real + ".lock");
            QVERIFY(other.tryLock(0));
            QVERIFY(!opens());
            QVERIFY(UserDataBase::instance()->getLockRefused());
        }
        QVERIFY(opens());
        QVERIFY(QFileInfo::exists(real));
        QLockFile other(real + ".lock");
        QVERIFY(!other.tryLock(0));
        UserDataBase::instance()->closeDataBase();
        QVERIFY(QFile::remove(link));
    }

    // A lock that cannot be taken says what was found and how to go on; a lock
    // that names no program (a start cut short) is taken over once it is old.
    void lockMessagesSayWhatWasFound_data()
    {
        QTest::addColumn<QByteArray>("lock"); // the lock file's content; null: none
        QTest::addColumn<int>("ageSecs");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("said");
        const QString lock = lockPath();
        QTest::newRow("another computer")
            << QByteArray("4242\ncorvane\nother-pc\n") << 3600 << false << false
            << QStringList{"на компьютере «other-pc» (процесс 4242)", "удалите файл " + lock};
        const QByteArray machine = QSysInfo::machineUniqueId();
        if (!machine.isEmpty())
            QTest::newRow("another computer of the same name")
                << QByteArray("4242\ncorvane\n" + QSysInfo::machineHostName().toUtf8() + "\nnot-" + machine + "\n")
                << 3600 << false << false
                << QStringList{"на компьютере «" + QSysInfo::machineHostName() + "»", "удалите файл " + lock};
        QTest::newRow("an empty lock left behind") << QByteArray("") << 3600 << false << true << QStringList();
        QTest::newRow("an empty lock just made") << QByteArray("") << 0 << false << false
                                                 << QStringList{"Файл блокировки " + lock + " пуст"};
        QTest::newRow("a folder closed for writing")
            << QByteArray() << 0 << true << false
            << QStringList{"Папка " + TestEnv::velmoraDir() + " закрыта для записи", TestEnv::databasePath()};
    }

    void lockMessagesSayWhatWasFound()
    {
        QFETCH(QByteArray, lock);
        QFETCH(int, ageSecs);
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, taken);
        QFETCH(QStringList, said);
        letGo();
        QVERIFY(opens()); // the file exists before its folder is closed
        letGo();
        if (!lock.isNull()) {
            QFile file(lockPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(lock), qint64(lock.size()));
            file.close();
            const QDateTime then = QDateTime::currentDateTime().addSecs(-ageSecs);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(then, QFileDevice::FileModificationTime));
            file.close();
        }
        bool opened = false;
        QString error;
        {
            std::unique_ptr<ReadOnlyFile> closed;
            if (readOnlyFolder) {
                closed.reset(new ReadOnlyFile(TestEnv::velmoraDir()));
                if (!closed->ok())
                    QSKIP("this process cannot close a folder for writing for itself");
            }
            opened = opens();
            error = UserDataBase::instance()->getConnectError();
        }
        QCOMPARE(opened, taken);
        QCOMPARE(UserDataBase::instance()->getLockRefused(), !taken);
        for (const QString &words : said)
            QVERIFY2(error.contains(words), qPrintable(error + "\n---\n" + words));
        QVERIFY2(!error.contains("другой копией"), qPrintable(error));
        // What another program left is left as it was.
        if (!taken && !lock.isNull()) {
            QFile file(lockPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), lock);
        }
        letGo();
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(holderVariable))
        return holdDatabase(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
