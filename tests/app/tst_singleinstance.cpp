// One program per database: a second process on the same file is refused,
// and a holder that crashed does not lock the user out.
#include "app/inisettings.h"
#include "app/userdatabase.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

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

    void secondProcessIsRefused()
    {
        QProcess holder;
        QVERIFY(startHolder(holder));
        QVERIFY(!opens());
        const QString error = UserDataBase::instance()->getConnectError();
        QVERIFY2(error.contains("уже открыта"), qPrintable(error));
        QVERIFY(error.contains(TestEnv::databasePath()));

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
