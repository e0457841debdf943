/*
 * Checks the singleton UserDataBase and the DbUpdater against a real SQLite file: it connects,
 * lays down its tables, leaves existing tables and rows alone, and runs chart and sensor-list jobs
 * on a worker thread. Qt runs the private slots in declaration order and the singleton lives
 * across them, so each test starts from the state the previous one left. That state includes the
 * connect flag, the tables in the file and the job work installed. The helper tablesIn reads the
 * file through a separate throwaway connection, so it sees what is on disk rather than what the
 * GUI connection reports.
 */
#include "app/dbschema.h"
#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Returns the user tables in the file, sorted by name, or an empty list if the file cannot be
// opened.
QStringList tablesIn(const QString &path)
{
    QStringList tables;
    {
        // The handle is scoped in an inner block so it is destroyed before removeDatabase; Qt
        // warns if a connection is removed while a QSqlDatabase copy still refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
        db.setDatabaseName(path);
        if (db.open()) {
            // Internal sqlite_ tables such as sqlite_sequence are excluded, and ORDER BY lets
            // callers compare against a sorted literal list.
            QSqlQuery q("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", db);
            while (q.next())
                tables << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("inspect");
    return tables;
}

} // namespace

class TestUserDataBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Later tests delete and recreate this folder, so it must exist before they start.
        IniSettings settings; // creates the Velmora folder
        QVERIFY(QFileInfo(TestEnv::velmoraDir()).isDir());
    }

    void versionIsFromTheBuild()
    {
        QCOMPARE(UserDataBase::instance()->getVersion(), QString("v1.1.1.10"));
    }

    void instanceIsOneParentlessObject()
    {
        QCOMPARE(UserDataBase::instance(), UserDataBase::instance());
        QCOMPARE(UserDataBase::instance()->parent(), nullptr);
    }

    void unopenableFileThenRepair()
    {
        UserDataBase *db = UserDataBase::instance();
        // Getting the instance alone must not open a connection; this test relies on being the
        // first one to connect.
        QCOMPARE(db->getConnectFlag(), false);

        // The Velmora folder is a regular file: nothing can be opened there.
        QDir(TestEnv::velmoraDir()).removeRecursively();
        // A regular file in place of the folder makes every path beneath it unopenable, whatever
        // the file is named.
        QFile blocker(TestEnv::velmoraDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        db->setAlias("VelmoraDB");
        db->connectToDB();
        QCOMPARE(db->getConnectFlag(), false);

        QVERIFY(QFile::remove(TestEnv::velmoraDir()));
        QVERIFY(QDir().mkpath(TestEnv::velmoraDir()));
        db->reconnectToDB("any alias at all");
        QCOMPARE(db->getConnectFlag(), true);
        QCOMPARE(db->database().databaseName(), TestEnv::databasePath());
    }

    void freshFileHasExactlyTheThreeTables()
    {
        UserDataBase *db = UserDataBase::instance();
        QVERIFY(db->getConnectFlag());
        // Exact match, so any extra table created on connect would fail here as well as a missing
        // one.
        QCOMPARE(tablesIn(TestEnv::databasePath()),
                 QStringList({"S_COMMENTS_SENS_OUT", "S_CORVANE", "S_ORGANIZATION"}));
        // Reopening changes nothing and keeps rows.
        QSqlQuery q(db->database());
        // One row is inserted; if the reconnect recreated or emptied the table, the count below
        // would be 0 instead of 1.
        QVERIFY(q.exec("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES) VALUES ('a', 'b', 'CORVANE')"));
        db->reconnectToDB("VelmoraDB");
        QSqlQuery count("SELECT COUNT(*) FROM S_ORGANIZATION", db->database());
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 1);
    }

    void foreignTableKeepsItsColumns()
    {
        UserDataBase *db = UserDataBase::instance();
        QSqlQuery q(db->database());
        // The table is replaced by one with an unrelated column, to show that connecting never
        // alters a table that already exists.
        QVERIFY(q.exec("DROP TABLE S_CORVANE"));
        QVERIFY(q.exec("CREATE TABLE S_CORVANE (OTHER_COLUMN int)"));
        db->reconnectToDB("VelmoraDB");
        QSqlQuery cols("PRAGMA table_info(S_CORVANE)", db->database());
        QStringList names;
        while (cols.next())
            names << cols.value(1).toString();
        QCOMPARE(names, QStringList({"OTHER_COLUMN"}));
        // The foreign table is dropped and the connection reopened so the schema is laid down
        // again before the updater test reads S_VER and S_ID from that table.
        QSqlQuery drop(db->database());
        QVERIFY(drop.exec("DROP TABLE S_CORVANE"));
        db->reconnectToDB("VelmoraDB");
    }

    void updaterCreatesStoreTablesAndRecordsVersion()
    {
        DbUpdater updater;
        QCOMPARE(updater.targetVersion(), 5);
        QSignalSpy ok(&updater, &DbUpdater::updateSuccessfull);
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        // The second check must emit nothing, so exactly one success signal and no error signal
        // over two runs show the update is applied only once.
        updater.check();
        updater.check(); // a second run finds everything in place: no news
        QCOMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 0);
        const QStringList tables = tablesIn(TestEnv::databasePath());
        for (const char *t : {"S_CONDITIONAL_SENSORS", "I_TEST_CONDITIONS", "S_CORVANE_THB_FILTER"})
            QVERIFY2(tables.contains(t), t);
        // COUNT(*) together with S_VER shows there is exactly one version row with S_ID 1, holding
        // the target version 5.
        QSqlQuery q("SELECT S_VER, COUNT(*) FROM S_CORVANE WHERE S_ID = 1", UserDataBase::instance()->database());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toInt(), 1);
    }

    void jobsSignalOnceEachInOrder()
    {
        UserDataBase *db = UserDataBase::instance();
        QStringList order;
        // Queued to this (GUI) thread: the signals come from the worker.
        auto c1 = connect(db, &UserDataBase::downladChartDataComplete, this, [&] { order << "chart"; });
        auto c2 = connect(db, &UserDataBase::updateSensListComplete, this, [&] { order << "list"; });
        db->downloadDataFromDb({1, 2}, "01.01.2026 00:00", "02.01.2026 00:00");
        db->updateSensList(); // waits for the chart job before it starts
        // QTRY_COMPARE spins the event loop, which is what lets the queued lambdas run at all.
        QTRY_COMPARE(order, QStringList({"chart", "list"}));
        disconnect(c1);
        disconnect(c2);
        // Waits up to 5000 ms for the worker to go idle so the next test does not overlap a
        // running job.
        QVERIFY(db->wait(5000));
    }

    void jobsGetTheirArgumentsAndAConnectionOfTheirOwn()
    {
        UserDataBase *db = UserDataBase::instance();
        struct Seen {
            DbJobArgs args;
            QString connection, file;
            bool open = false;
            int sensors = -1;
        };
        Seen chart, list;
        // Each returned job runs on the worker thread and writes into the Seen it captured; the
        // fields are read only after wait() and both completion signals.
        auto recorder = [](Seen &seen) {
            return [&seen](QSqlDatabase c, const DbJobArgs &args, const JobControl &) {
                seen = {args, c.connectionName(), c.databaseName(), c.isOpen(), -1};
                QSqlQuery q("SELECT COUNT(*) FROM S_CONDITIONAL_SENSORS", c);
                if (q.next())
                    seen.sensors = q.value(0).toInt();
            };
        };
        QSqlQuery add(db->database());
        // These two rows are written through the GUI connection; a job that counts 2 must be
        // reading the same file.
        QVERIFY(add.exec("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME) VALUES (41, 'a'), (42, 'b')"));
        db->setJobWork(UserDataBase::ChartData, recorder(chart));
        db->setJobWork(UserDataBase::SensorList, recorder(list));
        QSignalSpy chartDone(db, &UserDataBase::downladChartDataComplete);
        QSignalSpy listDone(db, &UserDataBase::updateSensListComplete);
        db->downloadDataFromDb({3, 5}, "01.01.2026 00:00", "02.01.2026 12:30");
        db->updateSensList();
        QVERIFY(db->wait(5000));
        QTRY_COMPARE(chartDone.count() + listDone.count(), 2);
        // Empty work is installed again so later tests do not call lambdas that refer to chart and
        // list after this function returns.
        db->setJobWork(UserDataBase::ChartData, {});
        db->setJobWork(UserDataBase::SensorList, {});
        QSqlQuery remove(db->database());
        QVERIFY(remove.exec("DELETE FROM S_CONDITIONAL_SENSORS WHERE ID_SENS IN (41, 42)"));

        QCOMPARE(chart.args.sensorIds, QVector<int>({3, 5}));
        QCOMPARE(chart.args.minDate, QString("01.01.2026 00:00"));
        QCOMPARE(chart.args.maxDate, QString("02.01.2026 12:30"));
        QCOMPARE(list.args.userId, SysUser::instance()->id());
        for (const Seen *seen : {&chart, &list}) {
            QVERIFY(seen->open);
            QVERIFY(seen->connection != db->database().connectionName());
            QCOMPARE(seen->file, TestEnv::databasePath());
            QCOMPARE(seen->sensors, 2); // the same file as the GUI connection
        }
    }

    void jobNeverUsesTheGuiConnection()
    {
        // The worker opens its own named connection and removes it afterwards.
        UserDataBase *db = UserDataBase::instance();
        // If the worker left its named connection registered, the list after the job would differ
        // from this snapshot.
        const QStringList before = QSqlDatabase::connectionNames();
        db->updateSensList();
        db->wait();
        QCOMPARE(QSqlDatabase::connectionNames(), before);
        QVERIFY(db->database().isOpen());
    }
};

// Builds a QCoreApplication rather than a GUI application, which is enough for the event loop, SQL
// and signals used here.
QTEST_GUILESS_MAIN(TestUserDataBase)
#include "tst_userdatabase.moc"
