// The database jobs as the chart page asks for them: a request never waits for
// the running job, a newer chart request stops the older one, and only the
// data of the request still wanted reach the charts and the report.
#include "app/inisettings.h"
#include "app/startup.h"
#include "app/userdatabase.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"
#include "tests/reports/storefixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using namespace StoreFixture;

namespace {

const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0));

// A job's work that waits, on the worker thread, until the test lets it go on.
struct HeldWork {
    QSemaphore started, release;
    QStringList ran;     // the periods it was run for, in order
    QStringList stopped; // those whose run was told to stop
    QMutex mutex;

    DbJobWork work(bool hold)
    {
        return [this, hold](QSqlDatabase, const DbJobArgs &args, const JobControl &control) {
            if (hold && ran.isEmpty()) {
                started.release();
                release.acquire();
            }
            QMutexLocker lock(&mutex);
            ran << args.minDate;
            if (control.stopped())
                stopped << args.minDate;
            control.handOver([] {});
        };
    }
};

} // namespace

class TestDbJobs : public QObject
{
    Q_OBJECT

    UserDataBase *udb = nullptr;

private slots:
    void initTestCase()
    {
        IniSettings settings; // creates the Velmora folder
        udb = UserDataBase::instance();
        udb->connectToDB();
        QVERIFY(udb->getConnectFlag());
        QVERIFY(createTables(udb->database()));
    }

    void cleanup()
    {
        udb->stopJobs();
        installDatabaseJobs(udb);
    }

    // One job is held on the worker while the GUI thread asks for more; each
    // request returns at once (a wait would never end, since the held job
    // waits for this thread).
    void requestsWhileAJobRuns_data()
    {
        QTest::addColumn<bool>("chartFirst");     // the held job: chart data, or the sensor list
        QTest::addColumn<QStringList>("requests"); // "chart PERIOD", "list" or "stop", in order
        QTest::addColumn<QStringList>("chartsRun"); // the periods the chart work ran for
        QTest::addColumn<QStringList>("stopped");   // those of them told to stop
        QTest::addColumn<QStringList>("answers");   // completion signals, in order

        QTest::newRow("a newer chart request stops the running one")
            << true << QStringList{"chart B"} << QStringList{"A", "B"} << QStringList{"A"} << QStringList{"chart"};
        QTest::newRow("a stop without a new request")
            << true << QStringList{"stop"} << QStringList{"A"} << QStringList{"A"} << QStringList{};
        QTest::newRow("the sensor list waits its turn")
            << true << QStringList{"list"} << QStringList{"A"} << QStringList{} << QStringList{"chart", "list"};
        QTest::newRow("of two chart requests that wait, only the newer runs")
            << false << QStringList{"chart B", "chart C"} << QStringList{"C"} << QStringList{}
            << QStringList{"list", "chart"};
        QTest::newRow("a stop drops a waiting chart request")
            << false << QStringList{"chart B", "stop"} << QStringList{} << QStringList{} << QStringList{"list"};
    }

    void requestsWhileAJobRuns()
    {
        QFETCH(bool, chartFirst);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, chartsRun);
        QFETCH(QStringList, stopped);
        QFETCH(QStringList, answers);

        HeldWork chart, list;
        udb->setJobWork(UserDataBase::ChartData, chart.work(chartFirst));
        udb->setJobWork(UserDataBase::SensorList, list.work(!chartFirst));
        QStringList heard;
        auto c1 = connect(udb, &UserDataBase::downladChartDataComplete, this, [&] { heard << "chart"; });
        auto c2 = connect(udb, &UserDataBase::updateSensListComplete, this, [&] { heard << "list"; });

        if (chartFirst)
            udb->downloadDataFromDb({1}, "A", "A");
        else
            udb->updateSensList();
        HeldWork &held = chartFirst ? chart : list;
        QVERIFY(held.started.tryAcquire(1, 5000));
        for (const QString &r : requests) {
            if (r.startsWith("chart"))
                udb->downloadDataFromDb({1}, r.mid(6), r.mid(6));
            else if (r == "list")
                udb->updateSensList();
            else
                udb->stopDownloadData();
        }
        held.release.release();
        QTRY_COMPARE(heard, answers);
        udb->stopJobs();
        QCoreApplication::processEvents();
        disconnect(c1);
        disconnect(c2);

        QCOMPARE(heard, answers); // nothing more came
        QCOMPARE(chart.ran, chartsRun);
        QCOMPARE(chart.stopped, stopped);
    }

    void progressRisesWhileTheLoaderReads()
    {
        fillTwoSensors();
        QSignalSpy progress(udb, &UserDataBase::downloadDataProgress);
        QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
        QVector<int> seenAtEnd;
        auto c = connect(udb, &UserDataBase::downladChartDataComplete, [&] { seenAtEnd << progress.count(); });
        udb->downloadDataFromDb({1, 2}, "01.01.2025 00:00", "31.03.2025 23:59");
        QVERIFY(done.wait(20000));
        udb->stopJobs();
        disconnect(c);
        QCOMPARE(done.count(), 1);
        QVERIFY2(progress.count() >= 5, qPrintable(QString::number(progress.count())));
        int last = -1;
        for (const QList<QVariant> &args : qAsConst(progress)) {
            const int percent = args.at(0).toInt();
            QVERIFY2(percent >= last && percent <= 100, qPrintable(QString("%1 after %2").arg(percent).arg(last)));
            last = percent;
        }
        QCOMPARE(last, 100);
        QCOMPARE(seenAtEnd, QVector<int>{progress.count()}); // all before the answer
    }

    // The real loader: the first request is stopped while it reads; what the
    // charts and the report then hold is exactly the second request's reading.
    void onlyTheNewerLoadIsPublished_data()
    {
        QTest::addColumn<QVector<int>>("secondSensors");
        QTest::addColumn<QString>("secondTo");
        QTest::newRow("another period") << QVector<int>{1, 2} << "10.01.2025 00:00";
        QTest::newRow("another sensor") << QVector<int>{2} << "31.12.2025 23:59";
    }

    void onlyTheNewerLoadIsPublished()
    {
        QFETCH(QVector<int>, secondSensors);
        QFETCH(QString, secondTo);
        fillTwoSensors();
        SysReport::instance()->setThbNodes({});
        QSignalSpy progress(udb, &UserDataBase::downloadDataProgress);
        QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
        udb->downloadDataFromDb({1, 2}, "01.01.2025 00:00", "31.12.2025 23:59");
        QVERIFY(progress.wait(20000)); // the first is reading its rows
        udb->downloadDataFromDb(secondSensors, "01.01.2025 00:00", secondTo);
        QVERIFY(done.wait(20000));
        udb->stopJobs();
        QCoreApplication::processEvents();
        QCOMPARE(done.count(), 1);

        QVector<ThbNode> expectedNodes;
        const ChartData expected =
            testCond_ReadChartData(udb->database(), secondSensors, "01.01.2025 00:00", secondTo, &expectedNodes);
        QCOMPARE(testCond_PeriodEnd(), expected.periodEnd);
        QCOMPARE(testCond_SeriesT().size(), expected.seriesT.size());
        for (int i = 0; i < expected.seriesT.size(); ++i)
            QCOMPARE(testCond_SeriesT().at(i).times, expected.seriesT.at(i).times);
        QCOMPARE(testCond_RangeH(), expected.rangeH);
        QCOMPARE(testCond_LimitsT().sensorId, expected.limitsT.sensorId);
        QCOMPARE(testCond_LimitsT().times, expected.limitsT.times);
        const QVector<ThbNode> nodes = SysReport::instance()->thbNodes();
        QVERIFY(!nodes.isEmpty());
        QCOMPARE(nodes.size(), expectedNodes.size());
        QCOMPARE(nodes.last().key, expectedNodes.last().key);
        QCOMPARE(nodes.last().sensorName, expectedNodes.last().sensorName);
    }

private:
    // Two sensors, five-minute rows over a year, an excursion every day.
    void fillTwoSensors()
    {
        QSqlDatabase db = udb->database();
        QSqlQuery count("SELECT COUNT(*) FROM I_TEST_CONDITIONS", db);
        if (count.next() && count.value(0).toInt() > 0)
            return;
        QVERIFY(addSensor(db, 1, 2, "Камера 1"));
        QVERIFY(addSensor(db, 2, 8, "Камера 2"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QString("WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
                               " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW,"
                               " TCON_TEMP_HIGH, TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW,"
                               " TCON_PRES_HIGH)"
                               " SELECT s.ID_SENS, strftime('%Y-%m-%dT%H:%M:%S.000', %2 + m.i * 300, 'unixepoch'),"
                               " 2.5 + 6.0 * abs((m.i % 288) - 144) / 144.0, 2, 8, 45, 30, 60, 100, 90, 110"
                               " FROM m CROSS JOIN S_CONDITIONAL_SENSORS s ORDER BY m.i, s.ID_SENS")
                           .arg(365 * 288 - 1)
                           .arg(yearStart.toSecsSinceEpoch())));
    }
};

QTEST_GUILESS_MAIN(TestDbJobs)
#include "tst_dbjobs.moc"
