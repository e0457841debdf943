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
#include <QSqlError>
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
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 20000); // the worker may answer before a wait() begins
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

    // A writer on another connection that waits at most a second for its turn
    // gets in at every report of a long load, whichever order it reads in: the
    // load reports between its short read transactions, never inside one.
    void aWriterGetsInWhileALongLoadReads_data()
    {
        QTest::addColumn<int>("plan");
        QTest::newRow("in the table's order") << int(ChartReadPlan::ByKey);
        QTest::newRow("through the index") << int(ChartReadPlan::ByIndex);
    }

    void aWriterGetsInWhileALongLoadReads()
    {
        QFETCH(int, plan);
        fillTwoSensors();
        QSemaphore reported, written;
        QVector<int> heldAt;
        std::atomic<bool> finished{false};
        udb->setJobWork(UserDataBase::ChartData, [&](QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
            JobControl watched = control;
            watched.progress = [&](int percent) {
                // Held at the first report of each tenth of the load while the writer writes.
                if (heldAt.isEmpty() || percent / 10 > heldAt.last() / 10) {
                    heldAt << percent;
                    reported.release();
                    written.acquire();
                }
                control.report(percent);
            };
            testCond_ReadChartData(db, args.sensorIds, args.minDate, args.maxDate, nullptr, watched,
                                   ChartReadPlan(plan));
            finished = true;
            reported.release();
        });
        int writes = 0;
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
            writer.setDatabaseName(UserDataBase::databasePath());
            writer.setConnectOptions("QSQLITE_BUSY_TIMEOUT=1000");
            QVERIFY(writer.open());
            QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
            udb->downloadDataFromDb({1, 2}, "01.01.2025 00:00", "31.12.2025 23:59");
            for (;;) {
                QVERIFY(reported.tryAcquire(1, 20000));
                if (finished)
                    break;
                QSqlQuery q(writer);
                q.prepare("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT) VALUES (?, ?)");
                q.addBindValue(QDateTime::currentDateTime());
                q.addBindValue(QString("written while the load read"));
                const bool ok = q.exec();
                const QString error = q.lastError().text();
                written.release();
                QVERIFY2(ok, qPrintable(QString("at %1 %: %2").arg(heldAt.last()).arg(error)));
                ++writes;
            }
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 20000);
            writer.close();
        }
        QSqlDatabase::removeDatabase("writer");
        // Written in the count and at least twice while the rows were read.
        const int whileReading = int(std::count_if(heldAt.begin(), heldAt.end(), [](int p) { return p > 10 && p < 100; }));
        QVERIFY2(writes == heldAt.size() && heldAt.first() < 10 && whileReading >= 2,
                 qPrintable(QString("%1 writes, held at %2").arg(writes).arg(QStringList(
                     [&] { QStringList l; for (int p : heldAt) l << QString::number(p); return l; }()).join(' '))));
    }

    // The real loader, held at its first report of progress until the second
    // request is made: the first stops before its last row, and what the
    // charts and a report opened afterwards hold is exactly the second's reading.
    void onlyTheNewerLoadIsPublished_data()
    {
        QTest::addColumn<QVector<int>>("secondSensors");
        QTest::addColumn<QString>("secondFrom");
        QTest::addColumn<QString>("secondTo");
        QTest::addColumn<bool>("fewerExcursions"); // than the first would have listed
        QTest::newRow("another period") << QVector<int>{1, 2} << "01.01.2025 00:00" << "10.01.2025 00:00" << true;
        QTest::newRow("another sensor") << QVector<int>{2} << "01.01.2025 00:00" << "31.12.2025 23:59" << true;
        QTest::newRow("a period without excursions")
            << QVector<int>{1, 2} << "05.01.2025 10:00" << "05.01.2025 14:00" << true;
        QTest::newRow("no sensor") << QVector<int>{} << "01.01.2025 00:00" << "31.12.2025 23:59" << true;
        QTest::newRow("the same request again")
            << QVector<int>{1, 2} << "01.01.2025 00:00" << "31.12.2025 23:59" << false;
    }

    void onlyTheNewerLoadIsPublished()
    {
        QFETCH(QVector<int>, secondSensors);
        QFETCH(QString, secondFrom);
        QFETCH(QString, secondTo);
        QFETCH(bool, fewerExcursions);
        fillTwoSensors();
        const QString firstFrom = "01.01.2025 00:00", firstTo = "31.12.2025 23:59";

        struct Run {
            QString from;
            int lastPercent = -1;
            bool handedOver = false;
        };
        QSemaphore reading, goOn;
        QMutex mutex;
        QVector<Run> runs;
        udb->setJobWork(UserDataBase::ChartData, [&](QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
            bool first = false;
            {
                QMutexLocker lock(&mutex);
                first = runs.isEmpty();
                runs.append({args.minDate});
            }
            int last = -1;
            bool held = false, handedOver = false;
            JobControl watched = control;
            watched.commit = [&](const std::function<void()> &handover) {
                return handedOver = control.handOver(handover);
            };
            watched.progress = [&](int percent) {
                last = percent;
                if (first && !held) {
                    held = true;
                    reading.release();
                    goOn.acquire();
                }
                control.report(percent);
            };
            testCond_LoadChartData(db, args.sensorIds, args.minDate, args.maxDate, watched);
            QMutexLocker lock(&mutex);
            runs.last().lastPercent = last;
            runs.last().handedOver = handedOver;
        });
        // What the first request would have shown: excursions that must not reach the report.
        QVector<ThbNode> firstNodes;
        testCond_ReadChartData(udb->database(), {1, 2}, firstFrom, firstTo, &firstNodes);
        QVector<ThbNode> expectedNodes;
        const ChartData expected =
            testCond_ReadChartData(udb->database(), secondSensors, secondFrom, secondTo, &expectedNodes);
        testCond_Publish(ChartData());
        SysReport::instance()->setThbNodes({});

        QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
        udb->downloadDataFromDb({1, 2}, firstFrom, firstTo);
        QVERIFY(reading.tryAcquire(1, 20000)); // the first is reading its rows
        udb->downloadDataFromDb(secondSensors, secondFrom, secondTo);
        goOn.release();
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 20000); // the worker may answer before a wait() begins
        udb->stopJobs();
        QCoreApplication::processEvents();
        QCOMPARE(done.count(), 1);

        QCOMPARE(runs.size(), 2);
        QVERIFY(!runs[0].handedOver);
        QVERIFY2(runs[0].lastPercent < 100, qPrintable(QString::number(runs[0].lastPercent))); // stopped early
        QVERIFY(runs[1].handedOver);
        QCOMPARE(runs[1].from, secondFrom);

        compareSeries(testCond_SeriesT(), expected.seriesT);
        compareSeries(testCond_SeriesH(), expected.seriesH);
        compareSeries(testCond_SeriesP(), expected.seriesP);
        QCOMPARE(testCond_RangeT(), expected.rangeT);
        QCOMPARE(testCond_RangeH(), expected.rangeH);
        QCOMPARE(testCond_RangeP(), expected.rangeP);
        QCOMPARE(testCond_PeriodStart(), expected.periodStart);
        QCOMPARE(testCond_PeriodEnd(), expected.periodEnd);
        compareLimits(testCond_LimitsT(), expected.limitsT);
        compareLimits(testCond_LimitsH(), expected.limitsH);
        compareLimits(testCond_LimitsP(), expected.limitsP);

        // The report window's list.
        QSignalSpy listed(SysReport::instance(), &SysReport::sendReportMeas);
        SysReport::instance()->getReport();
        QCOMPARE(listed.count(), 1);
        const QVector<int> keys = listed.first().at(0).value<QVector<int>>();
        const QVector<QString> names = listed.first().at(1).value<QVector<QString>>();
        const QVector<QString> exits = listed.first().at(3).value<QVector<QString>>();
        QCOMPARE(firstNodes.size() > expectedNodes.size(), fewerExcursions);
        QCOMPARE(keys.size(), expectedNodes.size());
        for (int i = 0; i < expectedNodes.size(); ++i) {
            QCOMPARE(keys[i], expectedNodes[i].key);
            QCOMPARE(names[i], expectedNodes[i].sensorName);
            QCOMPARE(exits[i], expectedNodes[i].exit);
        }
    }

private:
    static void compareSeries(const QVector<TestCondSeries> &actual, const QVector<TestCondSeries> &expected)
    {
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(actual[i].sensorId, expected[i].sensorId);
            QCOMPARE(actual[i].sensorName, expected[i].sensorName);
            QCOMPARE(actual[i].times, expected[i].times);
            QCOMPARE(actual[i].values, expected[i].values);
        }
    }

    static void compareLimits(const TestCondLimits &actual, const TestCondLimits &expected)
    {
        QCOMPARE(actual.sensorId, expected.sensorId);
        QCOMPARE(actual.times, expected.times);
        QCOMPARE(actual.low, expected.low);
        QCOMPARE(actual.high, expected.high);
    }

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
