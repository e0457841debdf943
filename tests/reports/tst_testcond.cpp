/*
 * Checks the test-condition chart loader against real SQLite stores. Each test stores sensors and
 * rows with the StoreFixture helpers, then loads a period with testCond_ReadChartData or
 * testCond_LoadChartData. It then compares the series, value ranges, limit histories, period
 * bounds and excursion nodes with values worked out by hand or by a reference query. Qt Test calls
 * init before and cleanup after every test function, so each one runs on its own fresh database
 * file behind the connection named "store". Together the tests pin down the loader's rules: a
 * 60-second margin, series in ascending sensor id, quantities only from models that have them,
 * thinning of long series, and limit histories only for a quantity with a single series. Later
 * tests cover read plans, long reads that pause and resume, counting with progress and stop
 * callbacks, and what a finished or stopped load publishes to SysReport.
 */
#include "reports/limittracker.h"
#include "reports/rowcounts.h"
#include "reports/slicedrows.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"
#include "tests/reports/storefixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace StoreFixture;

namespace {
// The period in the loader's text form, dd.MM.yyyy hh:mm, beside the same two bounds as local
// QDateTimes; rows and expected values are built from start and end, so each pair must name the
// same minute.
const QString from = "01.03.2026 10:00";
const QString to = "01.03.2026 12:00";
const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
const QDateTime end(QDate(2026, 3, 1), QTime(12, 0));

// Turns times into seconds since the epoch as doubles, the unit the loader uses for series and
// limit times, so expected vectors compare directly; secs({start}) is the single value
// start.toSecsSinceEpoch().
QVector<double> secs(std::initializer_list<QDateTime> times)
{
    QVector<double> v;
    for (const QDateTime &t : times)
        v << double(t.toSecsSinceEpoch());
    return v;
}
} // namespace

// Each private slot is one Qt Test function; the temporary directory lives for the whole run and
// holds one database file per test and data row, while db is registered again in init and dropped
// in cleanup.
class TestTestCond : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The connection registered under the name "store"; tests hand it to the fixture helpers and
    // to the loader.
    QSqlDatabase db;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        db = QSqlDatabase::addDatabase("QSQLITE", "store");
        // The file name joins the test function and its data tag, or an empty string when there is
        // none, so every data row starts on an empty store instead of reusing rows an earlier test
        // left in the same directory.
        db.setDatabaseName(dir.filePath(QString("store-%1-%2.db").arg(QTest::currentTestFunction(), QTest::currentDataTag() ? QTest::currentDataTag() : "")));
        QVERIFY(db.open());
        // createTables builds the sensor and row tables the loader reads; a test that fails here
        // never reaches its own steps.
        QVERIFY(createTables(db));
    }

    void cleanup()
    {
        // Closing, resetting the member and only then removing the connection is the order Qt
        // needs: removeDatabase warns and leaves the connection in use while a QSqlDatabase still
        // refers to it, and init registers the same name again for the next test.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("store");
    }

    void storedFormIsQtsDateTimeText()
    {
        // The loader compares and reads times in this form.
        QVERIFY(addSensor(db, 1, 2, "A"));
        // addRow stores times as ISO text with milliseconds, so 10:00:07 becomes
        // 2026-03-01T10:00:07.000 with SQLite type text; reference queries below parse TCON_TIME
        // back with Qt::ISODateWithMs.
        QVERIFY(addRow(db, 1, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 7)), 5) > 0);
        QSqlQuery q("SELECT TCON_TIME, typeof(TCON_TIME) FROM I_TEST_CONDITIONS", db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("2026-03-01T10:00:07.000"));
        QCOMPARE(q.value(1).toString(), QString("text"));
    }

    void boundsSixtySecondsOutside()
    {
        QVERIFY(addSensor(db, 1, 12, "A"));
        // Rows at 61, 60 and 0 seconds before the start and 0, 60 and 61 after the end: with its
        // 60-second margin the loader keeps the four rows from start-60 to end+60, and the period
        // it reports runs from the first to the last loaded row, not between the requested
        // minutes.
        for (int s : {-61, -60, 0})
            QVERIFY(addRow(db, 1, start.addSecs(s), 5) > 0);
        for (int s : {0, 60, 61})
            QVERIFY(addRow(db, 1, end.addSecs(s), 5) > 0);
        const ChartData data = testCond_ReadChartData(db, {1}, from, to);
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times, secs({start.addSecs(-60), start, end, end.addSecs(60)}));
        QCOMPARE(data.periodStart, quint32(start.addSecs(-60).toSecsSinceEpoch()));
        QCOMPARE(data.periodEnd, quint32(end.addSecs(60).toSecsSinceEpoch()));
    }

    void mixedModels()
    {
        // Sensor 7 is model 12 and sensor 3 model 2; of these only model 2 gives humidity and
        // pressure series, so the ZRX2B's 99 and 500 are stored but reach no series or range.
        // Sensor 9 has rows in the period but is not asked for, so its 100 stays out of the
        // temperature range.
        QVERIFY(addSensor(db, 7, 12, "ZRX2B"));
        QVERIFY(addSensor(db, 3, 2, "ZRX1"));
        QVERIFY(addSensor(db, 9, 2, "not chosen"));
        // changed alters only two limits; the row stored with it becomes the second entry of the
        // humidity and pressure limit histories.
        Limits changed;
        changed.hHigh = 65;
        changed.pLow = 80;
        QVERIFY(addRow(db, 3, start.addSecs(60), 4, 40, 100) > 0);
        QVERIFY(addRow(db, 3, start.addSecs(120), 6, 50, 95, changed) > 0);
        QVERIFY(addRow(db, 7, start.addSecs(60), -3, 99, 500) > 0);
        QVERIFY(addRow(db, 7, start.addSecs(180), 9) > 0);
        QVERIFY(addRow(db, 9, start.addSecs(60), 100) > 0);

        // The ids are passed out of order; the series still come back by ascending id, 3 then 7.
        const ChartData data = testCond_ReadChartData(db, {7, 3}, from, to);
        QCOMPARE(data.seriesT.size(), 2);
        QCOMPARE(data.seriesT[0].sensorId, 3); // ascending id
        QCOMPARE(data.seriesT[0].sensorName, QString("ZRX1"));
        QCOMPARE(data.seriesT[0].values, QVector<double>({4, 6}));
        QCOMPARE(data.seriesT[1].sensorId, 7);
        QCOMPARE(data.seriesT[1].sensorName, QString("ZRX2B"));
        QCOMPARE(data.seriesT[1].values, QVector<double>({-3, 9}));
        QCOMPARE(data.seriesH.size(), 1);
        QCOMPARE(data.seriesH[0].values, QVector<double>({40, 50}));
        QCOMPARE(data.seriesP.size(), 1);
        QCOMPARE(data.seriesP[0].values, QVector<double>({100, 95}));
        QCOMPARE(data.rangeT, ValueRange(-3, 9));
        QCOMPARE(data.rangeH, ValueRange(40, 50)); // the ZRX2B's 99 is not humidity data
        QCOMPARE(data.rangeP, ValueRange(95, 100));
        // Two temperature series share the chart, so there is no temperature limit history and
        // sensorId stays 0; humidity and pressure each have one series, from sensor 3, so their
        // histories follow its rows: 60 and 90 from the default Limits on the first row, 65 and 80
        // from changed on the second.
        QCOMPARE(data.limitsT.sensorId, 0);
        QCOMPARE(data.limitsH.sensorId, 3);
        QCOMPARE(data.limitsH.times, secs({start.addSecs(60), start.addSecs(120)}));
        QCOMPARE(data.limitsH.high, QVector<double>({60, 65}));
        QCOMPARE(data.limitsP.sensorId, 3);
        QCOMPARE(data.limitsP.low, QVector<double>({90, 80}));
    }

    void singleRow()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        // One row at 10:00:30 gives one point, no limit history (a history needs at least two
        // points, as the reference readings below also require), and a period that starts and ends
        // at that row.
        QVERIFY(addRow(db, 1, start.addSecs(30), 5) > 0);
        const ChartData data = testCond_ReadChartData(db, {1}, from, to);
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times.size(), 1);
        QCOMPARE(data.limitsT.sensorId, 0);
        QCOMPARE(data.periodStart, data.periodEnd);
    }

    void unknownSensorKeepsItsOwnSeries()
    {
        // Sensor 2 is missing from the sensor table; its rows come first.
        QVERIFY(addSensor(db, 3, 2, "Known"));
        // The 20 lies outside the temperature limits, so this row's key must be the first node's,
        // and that node's name is empty like its series'.
        const int unknownOut = addRow(db, 2, start.addSecs(60), 20);
        QVERIFY(addRow(db, 2, start.addSecs(120), 5) > 0);
        QVERIFY(addRow(db, 3, start.addSecs(60), 4) > 0);
        QVERIFY(addRow(db, 3, start.addSecs(120), 9) > 0);
        // Sensor 3 runs 4, 9, 1, 5; the excursion must carry the key of the row with 9, where it
        // began, not the key of the row with 1 kept here.
        const int knownOut = addRow(db, 3, start.addSecs(180), 1);
        QVERIFY(addRow(db, 3, start.addSecs(240), 5) > 0);

        QVector<ThbNode> nodes;
        // Passing a nodes vector asks the loader to hand back the excursions it found; here the
        // unknown sensor's comes first, as its id is lower.
        const ChartData data = testCond_ReadChartData(db, {2, 3}, from, to, &nodes);
        QCOMPARE(data.seriesT.size(), 2);
        QCOMPARE(data.seriesT[0].sensorId, 2);
        QCOMPARE(data.seriesT[0].sensorName, QString());
        QCOMPARE(data.seriesT[0].values, QVector<double>({20, 5}));
        QCOMPARE(data.seriesT[1].sensorId, 3);
        QCOMPARE(data.seriesT[1].values, QVector<double>({4, 9, 1, 5}));
        QCOMPARE(data.seriesH.size(), 1); // the unknown model counts with temperature alone
        QCOMPARE(data.seriesH[0].sensorId, 3);
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes[0].key, unknownOut);
        QCOMPARE(nodes[0].sensorName, QString());
        QCOMPARE(nodes[1].sensorName, QString("Known"));
        QVERIFY(nodes[1].key != knownOut); // the excursion began at 9, the row before
    }

    void excursionsKeepTheirSensorsName()
    {
        // Sensor 2's rows all lie outside the period; the nodes belong to sensor 1.
        QVERIFY(addSensor(db, 1, 2, "First"));
        QVERIFY(addSensor(db, 2, 2, "Second"));
        // Sensor 1 leaves the limits at 10:01 with 9 and comes back at 10:02 with 5; sensor 2's
        // rows neither add a node nor lend their name to sensor 1's, and exit and entry are those
        // two rows' times as dd.MM.yyyy hh:mm.
        const int out = addRow(db, 1, start.addSecs(60), 9);
        QVERIFY(addRow(db, 1, start.addSecs(120), 5) > 0);
        QVERIFY(addRow(db, 2, start.addDays(-1), 50) > 0);
        QVERIFY(addRow(db, 2, start.addDays(-1).addSecs(60), 5) > 0);
        QVector<ThbNode> nodes;
        testCond_ReadChartData(db, {1, 2}, from, to, &nodes);
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0].key, out);
        QCOMPARE(nodes[0].sensorName, QString("First"));
        QCOMPARE(nodes[0].exit, QString("01.03.2026 10:01"));
        QCOMPARE(nodes[0].entry, QString("01.03.2026 10:02"));
    }

    void rangeSentinel()
    {
        QVERIFY(addSensor(db, 1, 12, "A"));
        // -127 marks a range nothing has set. A temperature of -110 is still drawn as a point but
        // values below -100 never widen a range, so rangeT comes from the 5 alone; model 12 has no
        // humidity, so rangeH keeps the mark.
        QVERIFY(addRow(db, 1, start.addSecs(60), -110) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(120), 5) > 0);
        const ChartData data = testCond_ReadChartData(db, {1}, from, to);
        QCOMPARE(data.rangeT, ValueRange(5, 5));
        QCOMPARE(data.rangeH, ValueRange(-127, -127)); // no humidity rows at all
        QCOMPARE(data.seriesT[0].values, QVector<double>({-110, 5}));
    }

    // A value never stored (NULL: also what SQLite keeps of NaN) or not finite
    // is no reading: no point, no part of a range, no excursion.
    void unreadableValuesAreLeftOut()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::nan("");
        QVERIFY(addSensor(db, 1, 2, "A"));
        // Each row leaves out a different quantity: NaN humidity at 10:01, infinite temperature at
        // 10:02, NaN pressure at 10:03, all three infinite at 10:04. Each series therefore has its
        // own times, and the 9 at 10:03 leaves the limits while the 5 at 10:05, not the unreadable
        // row between, brings it back.
        QVERIFY(addRow(db, 1, start.addSecs(60), 5, nan, 100) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(120), inf, 45, 100) > 0);
        const int out = addRow(db, 1, start.addSecs(180), 9, 50, nan);
        QVERIFY(out > 0);
        QVERIFY(addRow(db, 1, start.addSecs(240), -inf, inf, -inf) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(300), 5, 40, 101) > 0);
        // The first row by time is the 10:01 one, whose NaN humidity SQLite keeps as NULL; this
        // checks the store itself, not the loader.
        QSqlQuery stored("SELECT typeof(TCON_HUM) FROM I_TEST_CONDITIONS ORDER BY TCON_TIME", db);
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), QString("null"));

        QVector<ThbNode> nodes;
        const ChartData data = testCond_ReadChartData(db, {1}, from, to, &nodes);
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times, secs({start.addSecs(60), start.addSecs(180), start.addSecs(300)}));
        QCOMPARE(data.seriesT[0].values, QVector<double>({5, 9, 5}));
        QCOMPARE(data.seriesH.size(), 1);
        QCOMPARE(data.seriesH[0].times, secs({start.addSecs(120), start.addSecs(180), start.addSecs(300)}));
        QCOMPARE(data.seriesH[0].values, QVector<double>({45, 50, 40}));
        QCOMPARE(data.seriesP.size(), 1);
        QCOMPARE(data.seriesP[0].values, QVector<double>({100, 100, 101}));
        QCOMPARE(data.rangeT, ValueRange(5, 9));
        QCOMPARE(data.rangeH, ValueRange(40, 50));
        QCOMPARE(data.rangeP, ValueRange(100, 101));
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0].key, out);
        QCOMPARE(nodes[0].parameter, QString("T"));
        QCOMPARE(nodes[0].exit, start.addSecs(180).toString("dd.MM.yyyy hh:mm"));
        QCOMPARE(nodes[0].entry, start.addSecs(300).toString("dd.MM.yyyy hh:mm"));
    }

    // A long series is thinned by rows; the rows whose humidity was never
    // stored then give no humidity point.
    void thinnedSeriesLeaveOutMissingValues()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(db.transaction());
        for (int i = 0; i < 12000; ++i)
            QVERIFY(addRow(db, 1, start.addSecs(i / 2), 5, i % 3 ? 45 : std::nan(""), 100) > 0);
        QVERIFY(db.commit());
        const ChartData data = testCond_ReadChartData(db, {1}, from, to);
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesH.size(), 1);
        const int rows = data.seriesT[0].values.size();
        QVERIFY(rows < 12000);
        QVERIFY(data.seriesH[0].values.size() < rows);
        QVERIFY(data.seriesH[0].values.size() > 0);
        QCOMPARE(data.seriesH[0].times.size(), data.seriesH[0].values.size());
        for (double v : data.seriesH[0].values)
            QCOMPARE(v, 45.0);
        QCOMPARE(data.rangeH, ValueRange(45, 45));
    }

    void nothingToLoad_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("dropTables");
        // Each row must make the loader return empty data: no sensor ids, a from in a form other
        // than dd.MM.yyyy hh:mm, an empty to, bounds in reverse order, or both tables dropped so
        // the queries fail.
        QTest::newRow("no sensors") << QVector<int>{} << from << to << false;
        QTest::newRow("unreadable from") << QVector<int>{1} << "2026-03-01 10:00" << to << false;
        QTest::newRow("unreadable to") << QVector<int>{1} << from << "" << false;
        QTest::newRow("to before from") << QVector<int>{1} << to << from << false;
        QTest::newRow("tables missing") << QVector<int>{1} << from << to << true;
    }

    void nothingToLoad()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, dropTables);
        // The store holds a real excursion, 50 then 5, so empty output shows the case itself
        // stopped the load, not a lack of rows.
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(addRow(db, 1, start.addSecs(60), 50) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(120), 5) > 0);
        if (dropTables) {
            QSqlQuery q(db);
            QVERIFY(q.exec("DROP TABLE I_TEST_CONDITIONS"));
            QVERIFY(q.exec("DROP TABLE S_CONDITIONAL_SENSORS"));
        }
        // The nodes vector starts with one stale entry; it must come back empty, so the load
        // clears its output instead of appending to it or leaving it as it was.
        QVector<ThbNode> nodes{ThbNode()};
        const ChartData data = testCond_ReadChartData(db, ids, from, to, &nodes);
        QVERIFY(data.seriesT.isEmpty() && data.seriesH.isEmpty() && data.seriesP.isEmpty());
        // Empty data means the -127 mark in the ranges, zero period bounds and no limit history.
        QCOMPARE(data.rangeT, ValueRange(-127, -127));
        QCOMPARE(data.rangeP, ValueRange(-127, -127));
        QCOMPARE(data.periodStart, 0u);
        QCOMPARE(data.periodEnd, 0u);
        QCOMPARE(data.limitsT.sensorId, 0);
        QVERIFY(nodes.isEmpty());
    }

    void limitHistoryIsBoundToTheLoadedDays()
    {
        // Same sensor: a row the day before, one that morning, the period, one the next day.
        QVERIFY(addSensor(db, 1, 12, "A"));
        // The loader reads a limit history from midnight of the period's first day, so the 09:00
        // row with tHigh 7 opens the history though it lies an hour before the period, the rows a
        // day either side stay out, and the two rows inside show 8, the default tHigh.
        Limits before, morning, after;
        before.tHigh = 50;
        morning.tHigh = 7;
        after.tHigh = 90;
        QVERIFY(addRow(db, 1, start.addDays(-1), 5, 0, 0, before) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(-3600), 5, 0, 0, morning) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(60), 5) > 0);
        QVERIFY(addRow(db, 1, start.addSecs(120), 5) > 0);
        QVERIFY(addRow(db, 1, start.addDays(1), 5, 0, 0, after) > 0);
        const ChartData data = testCond_ReadChartData(db, {1}, from, to);
        QCOMPARE(data.limitsT.sensorId, 1);
        QCOMPARE(data.limitsT.times, secs({start.addSecs(-3600), start.addSecs(60), start.addSecs(120)}));
        QCOMPARE(data.limitsT.high, QVector<double>({7, 8, 8}));
        QCOMPARE(data.limitsH.sensorId, 0); // a ZRX2B has no humidity series
    }

    void longSeriesAreThinned()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(db.transaction());
        // 12000 rows one second apart from 09:59, so the last lies at 13:18:59, within a period
        // ending 14:00. Every fourth row is kept: 12000 / 4 = 3000 points, 4 seconds apart,
        // humidity on the same times. The limit history is not thinned and keeps all 12000
        // entries, and periodEnd is the last stored row's time.
        const QDateTime first = start.addSecs(-60);
        for (int i = 0; i < 12000; ++i)
            QVERIFY(addRow(db, 1, first.addSecs(i), 5 + (i % 7)) > 0);
        QVERIFY(db.commit());
        const ChartData data = testCond_ReadChartData(db, {1}, from, "01.03.2026 14:00");
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times.size(), 3000);
        QCOMPARE(data.seriesT[0].times[1] - data.seriesT[0].times[0], 4.0);
        QCOMPARE(data.seriesH[0].times, data.seriesT[0].times);
        QCOMPARE(data.limitsT.times.size(), 12000); // the limits are drawn whole
        QCOMPARE(data.periodEnd, quint32(first.addSecs(11999).toSecsSinceEpoch()));
    }

    void acrossDaylightSavingChanges()
    {
        // Every 20 minutes over both of this zone's changes of 2026, in ascending true time.
        QVERIFY(addSensor(db, 1, 12, "A"));
        QVector<double> expected;
        for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
            // Rows every 20 minutes over the first five true hours of 29 March and 25 October,
            // stored as local time text; the expected values are true epoch seconds, so the loader
            // must map local text back across the clock changes of the system's zone and return
            // points in ascending true time.
            const qint64 begin = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
            for (qint64 t = begin; t < begin + 5 * 3600; t += 1200) {
                const QDateTime local = QDateTime::fromSecsSinceEpoch(t);
                // The autumn hour 02:00 happens twice and its texts cannot tell which; leave it out.
                if (local.time().hour() == 2)
                    continue;
                QVERIFY(addRow(db, 1, local, 5) > 0);
                expected << double(t);
            }
        }
        // One period spans both days; the months between hold no rows, so the series is exactly
        // the rows stored above.
        const ChartData data = testCond_ReadChartData(db, {1}, "29.03.2026 00:00", "25.10.2026 05:00");
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times, expected);
    }

    void limitHistoriesAsOneQueryPerQuantityGaveThem_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Periods of different starts and lengths, for one or two sensors; in each, the limit
        // histories must match a direct query of the store.
        QTest::newRow("one sensor, a day from midnight") << QVector<int>{1} << "01.03.2026 00:00" << "02.03.2026 00:00";
        QTest::newRow("one sensor, from mid-morning") << QVector<int>{1} << "01.03.2026 09:30" << "01.03.2026 22:15";
        QTest::newRow("one sensor, rows from a day on") << QVector<int>{1} << "27.02.2026 10:00" << "01.03.2026 12:00";
        QTest::newRow("humidity of one of two") << QVector<int>{1, 2} << "01.03.2026 09:30" << "02.03.2026 03:00";
        QTest::newRow("the other alone") << QVector<int>{2} << "01.03.2026 09:30" << "02.03.2026 03:00";
    }

    void limitHistoriesAsOneQueryPerQuantityGaveThem()
    {
        // Limits that change now and then, rows repeated with their limits, and
        // rows before and after the period.
        QFETCH(QVector<int>, ids);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Sensor 1 is model 2, with temperature, humidity and pressure, and sensor 2 model 12,
        // temperature alone, which the expected history counts below rely on.
        QVERIFY(addSensor(db, 1, 2, "ZRX1"));
        QVERIFY(addSensor(db, 2, 12, "ZRX2B"));
        QVERIFY(db.transaction());
        // 400 steps: sensor 1 a row every 7 minutes from 00:03, sensor 2 every 11 minutes at half
        // past; the limits change every 45, 60, 70 and 120 steps, and every 37th step stores
        // sensor 1's row twice with the same limits.
        const QDateTime first(QDate(2026, 3, 1), QTime(0, 3));
        for (int i = 0; i < 400; ++i) {
            Limits l;
            l.tHigh = 8 + (i / 45) % 3;
            l.hLow = 30 - (i / 70) % 2;
            l.pLow = 90 + (i / 120);
            for (int copies = (i % 37 == 0) ? 2 : 1; copies > 0; --copies)
                QVERIFY(addRow(db, 1, first.addSecs(i * 7 * 60), 5, 45, 100, l) > 0);
            l.tLow = 1 + (i / 60) % 2;
            QVERIFY(addRow(db, 2, first.addSecs(i * 11 * 60 + 30), 5, 45, 100, l) > 0);
        }
        QVERIFY(db.commit());

        const ChartData data = testCond_ReadChartData(db, ids, from, to);
        // upper is the period's end plus the loader's 60-second margin, so an end of 12:00 gives
        // 12:01.
        const qint64 upper = QDateTime::fromString(to, "dd.MM.yyyy hh:mm").toSecsSinceEpoch() + 60;
        // The reference history: only for a quantity with one series of at least two points, each
        // distinct time and limit pair of that sensor from midnight of the first loaded day up to
        // upper inclusive; DISTINCT folds the doubled rows, so the loader must not repeat them
        // either.
        const auto reference = [&](const QVector<TestCondSeries> &series, const char *low, const char *high) {
            TestCondLimits limits;
            if (series.size() != 1 || series[0].times.size() < 2)
                return limits;
            limits.sensorId = series[0].sensorId;
            QSqlQuery q(db);
            q.prepare(QString("SELECT DISTINCT TCON_TIME, %1, %2 FROM I_TEST_CONDITIONS WHERE ID_SENS = ?"
                              " AND TCON_TIME >= ? AND TCON_TIME < ? ORDER BY TCON_TIME").arg(low, high));
            q.addBindValue(limits.sensorId);
            q.addBindValue(QDateTime::fromSecsSinceEpoch(data.periodStart).date().startOfDay());
            q.addBindValue(QDateTime::fromSecsSinceEpoch(upper + 1));
            if (!q.exec())
                return TestCondLimits();
            while (q.next()) {
                limits.times << double(QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs).toSecsSinceEpoch());
                limits.low << q.value(1).toDouble();
                limits.high << q.value(2).toDouble();
            }
            return limits;
        };
        const QVector<QPair<TestCondLimits, TestCondLimits>> pairs{
            {data.limitsT, reference(data.seriesT, "TCON_TEMP_LOW", "TCON_TEMP_HIGH")},
            {data.limitsH, reference(data.seriesH, "TCON_HUM_LOW", "TCON_HUM_HIGH")},
            {data.limitsP, reference(data.seriesP, "TCON_PRES_LOW", "TCON_PRES_HIGH")}};
        int histories = 0;
        for (const auto &pair : pairs) {
            QCOMPARE(pair.first.sensorId, pair.second.sensorId);
            QCOMPARE(pair.first.times, pair.second.times);
            QCOMPARE(pair.first.low, pair.second.low);
            QCOMPARE(pair.first.high, pair.second.high);
            // A history counts only when it names a sensor and has more than one time.
            histories += pair.first.sensorId != 0 && pair.first.times.size() > 1;
        }
        // Sensor 2 alone has only temperature, one history; two sensors share temperature, leaving
        // sensor 1's humidity and pressure, two histories; sensor 1 alone has all three.
        QCOMPARE(histories, ids == QVector<int>{2} ? 1 : ids.size() == 2 ? 2 : 3);
    }

    void storedTimeForms_data()
    {
        // The fixture adds a formats column, a list of time text forms that the rows below take in
        // turn.
        StoreFixture::timeFormRows();
    }

    void storedTimeForms()
    {
        QFETCH(QStringList, formats);
        QVERIFY(addSensor(db, 1, 2, "A"));
        Limits dayBefore, morning;
        dayBefore.tHigh = 50;
        morning.tHigh = 7;
        struct Row {
            QDateTime time;
            double t;
            Limits limits;
        };
        // Rows around the period: a day and an hour before with their own limits, 61 and 60
        // seconds before the start, two inside, the end, 60 and 61 seconds after it, and a day
        // after; the 9 at 10:01 is the one reading that gives a node.
        const QVector<Row> rows{{start.addDays(-1), 5, dayBefore}, {start.addSecs(-3600), 5, morning},
                                {start.addSecs(-61), 5, {}},        {start.addSecs(-60), 6, {}},
                                {start.addSecs(60), 9, {}},         {start.addSecs(120), 5, {}},
                                {end, 4, {}},                       {end.addSecs(60), 3, {}},
                                {end.addSecs(61), 5, {}},           {end.addDays(1), 5, dayBefore}};
        int out = -1;
        for (int i = 0; i < rows.size(); ++i) {
            // Row i takes format i modulo the list's length, so neighbouring rows mix the stored
            // forms and the loader must read each of them.
            const int key = addRow(db, 1, rows[i].time.toString(formats[i % formats.size()]), rows[i].t, 45, 100,
                                   rows[i].limits);
            QVERIFY(key > 0);
            // The key of the row with 9 is the key its excursion must carry.
            if (rows[i].t == 9)
                out = key;
        }

        QVector<ThbNode> nodes;
        const ChartData data = testCond_ReadChartData(db, {1}, from, to, &nodes);
        // Five rows fall in the period with its margin; those 61 seconds outside and those a day
        // away do not.
        const QVector<double> loaded = secs({start.addSecs(-60), start.addSecs(60), start.addSecs(120), end,
                                             end.addSecs(60)});
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times, loaded);
        QCOMPARE(data.seriesT[0].values, QVector<double>({6, 9, 5, 4, 3}));
        QCOMPARE(data.seriesH[0].times, loaded);
        QCOMPARE(data.rangeT, ValueRange(3, 9));
        QCOMPARE(data.periodStart, quint32(loaded.first()));
        QCOMPARE(data.periodEnd, quint32(loaded.last()));
        QCOMPARE(data.limitsT.sensorId, 1);
        // The limits run from the start of the period's first day.
        QCOMPARE(data.limitsT.times, secs({start.addSecs(-3600), start.addSecs(-61)}) + loaded);
        // Seven entries: 7 from the 09:00 row, then the default 8 from start-61, which lies
        // outside the period but inside its first day, and from the five loaded rows.
        QCOMPARE(data.limitsT.high, QVector<double>({7, 8, 8, 8, 8, 8, 8}));
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0].key, out);
        QCOMPARE(nodes[0].exit, QString("01.03.2026 10:01"));
        QCOMPARE(nodes[0].entry, QString("01.03.2026 10:02"));
    }

    // What the row-by-row reading through Qt's driver gave: rows of each chosen
    // sensor in time order, the tracker fed each, series thinned by the same rule.
    // The first temperatures of sensor 1 in the period lie below -100, which
    // never sets a range: read sensor by sensor, sensor 2's rows set it.
    static double firstTemps(int id, int i, double otherwise)
    {
        // For sensor 1 the first step inside the margin is i = 32, since 32 * 17 - 600 = -56
        // seconds from the start, and the next is i = 33 at -39; they get -110 and -120, every
        // other row keeps otherwise.
        return id == 1 && (i == 32 || i == 33) ? -110.0 - (i - 32) * 10 : otherwise;
    }

    // Each reading order (the table's, the index's, and the one a load picks)
    // gives the same points, limits and excursions; rows stored late, out of
    // time order, send a reading in the table's order to the index.
    void readsAsTheRowByRowQueryDid_data()
    {
        // Each case runs under three plans: Fastest lets the load choose, ByIndex and ByKey ask
        // for one order. used is the order expected in the end: with Fastest, several sensors go
        // in key order and one sensor by index, and rows stored late send every plan to the index.
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("late");   // some rows of sensor 2 stored after the others: 1 past
                                         // the key range a reading in the table's order takes, 2 inside it
        QTest::addColumn<int>("plan");   // ChartReadPlan
        QTest::addColumn<int>("used");   // the order that read the rows
        const int fastest = int(ChartReadPlan::Fastest), byIndex = int(ChartReadPlan::ByIndex),
                  byKey = int(ChartReadPlan::ByKey);
        for (const auto &[plan, name] : {std::pair{fastest, "picked"}, std::pair{byIndex, "index"},
                                         std::pair{byKey, "table"}}) {
            // Names each case from what it tests and the plan's name, as in "rows stored late,
            // index order".
            const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s order", what, name); };
            row("three sensors, thinned") << QVector<int>{4, 1, 2} << "03.03.2026 12:00" << 0 << plan
                                          << (plan == byIndex ? byIndex : byKey);
            row("one sensor with its limits") << QVector<int>{2} << "03.03.2026 12:00" << 0 << plan
                                              << (plan == byKey ? byKey : byIndex);
            row("a sensor the table lacks") << QVector<int>{1, 9} << "02.03.2026 06:00" << 0 << plan
                                            << (plan == byIndex ? byIndex : byKey);
            row("rows stored late") << QVector<int>{4, 1, 2} << "03.03.2026 12:00" << 1 << plan << byIndex;
            row("rows stored late, then a newer one")
                << QVector<int>{4, 1, 2} << "03.03.2026 12:00" << 2 << plan << byIndex;
        }
    }

    void readsAsTheRowByRowQueryDid()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(QString, to);
        QFETCH(int, late);
        QFETCH(int, plan);
        QFETCH(int, used);
        QVERIFY(addSensor(db, 1, 2, "ZRX1"));
        QVERIFY(addSensor(db, 2, 8, "ZRX2"));
        QVERIFY(addSensor(db, 4, 12, "ZRX2B"));
        QVERIFY(db.transaction());
        // 14000 steps 17 seconds apart from ten minutes before the start, about 66 hours, past the
        // 50 hours to the latest to; sensors 1, 2 and 9 store a row each step and sensor 4 every
        // third. Sensor 9 is not in the sensor table. The limits step every 3000, 2000 and 1500
        // steps, and values swing on a 500-step cycle.
        for (int i = 0; i < 14000; ++i) {
            Limits l;
            l.tHigh = 8 + (i / 3000);
            l.hLow = 30 - (i / 2000);
            l.pHigh = 110 + (i / 1500);
            const QDateTime t = start.addSecs(i * 17 - 600);
            const double swing = (i % 500) / 50.0;
            for (int id : {1, 2, 4, 9})
                if (id != 4 || i % 3 == 0)
                    QVERIFY(addRow(db, id, t, firstTemps(id, i, 1 + swing + id / 10.0), 25 + swing * 5, 95 + swing, l)
                            > 0);
        }
        // A log read out later: rows between the others, a few of them out of limits.
        for (int i = 0; late && i < 3000; ++i)
            QVERIFY(addRow(db, 2, start.addSecs(i * 17 - 592), 4 + (i % 40) / 4.0, 35, 100) > 0);
        // late == 2 adds a row at start plus 50 hours and 60 seconds, exactly the upper bound of a
        // period ending 03.03.2026 12:00, so it is loaded and is stored after every other row.
        if (late == 2)
            QVERIFY(addRow(db, 2, start.addSecs(50 * 3600 + 60), 5, 35, 100) > 0); // the period's last
        QVERIFY(db.commit());

        QVector<ThbNode> nodes;
        ChartReadPlan usedPlan = ChartReadPlan::Fastest;
        // usedPlan receives the order the load actually read in, which can differ from the
        // requested plan.
        const ChartData data =
            testCond_ReadChartData(db, ids, from, to, &nodes, {}, ChartReadPlan(plan), &usedPlan);
        QCOMPARE(int(usedPlan), used);

        // The reference reading.
        const qint64 lower = start.toSecsSinceEpoch() - 60;
        // lower and upper are the period with the loader's 60 seconds on each side, taken from the
        // same text the load got.
        const qint64 upper = QDateTime::fromString(to, "dd.MM.yyyy hh:mm").toSecsSinceEpoch() + 60;
        QVector<int> sorted = ids;
        // Sorting fixes the order of series and of the tracker's nodes to ascending id, whatever
        // order the case lists.
        std::sort(sorted.begin(), sorted.end());
        ExcursionTrackerState tracker;
        testCond_Reset(tracker);
        QVector<TestCondSeries> seriesT, seriesH, seriesP;
        // Ranges start at the -127 mark; first stays -1 until a row in the period sets it.
        ValueRange rangeT{-127, -127}, rangeH = rangeT, rangeP = rangeT;
        qint64 first = -1;
        // Each sensor's rows up to the period's end: time, then the low and high limit of T, H and P.
        QHash<int, QVector<QVector<double>>> limitRows;
        for (int id : sorted) {
            QSqlQuery info(db);
            info.prepare("SELECT SENS_TYPE, SENS_NAME FROM S_CONDITIONAL_SENSORS WHERE ID_SENS = ?");
            info.addBindValue(id);
            QVERIFY(info.exec());
            // A sensor absent from the sensor table reads as type 0 with an empty name, which the
            // loader must match for sensor 9.
            const bool known = info.next();
            const int type = known ? info.value(0).toInt() : 0;
            const QString name = known ? info.value(1).toString() : QString();
            QSqlQuery q(db);
            q.prepare("SELECT TCON_TIME, TCON_TEMP, TCON_HUM, TCON_PRES, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM_LOW,"
                      " TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON FROM I_TEST_CONDITIONS"
                      " WHERE ID_SENS = ? ORDER BY TCON_TIME");
            q.addBindValue(id);
            QVERIFY(q.exec());
            TestCondSeries t{id, name, 0, {}, {}}, h = t, p = t;
            while (q.next()) {
                const qint64 secs = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs).toSecsSinceEpoch();
                // Every row up to upper goes into the limit rows, also those before lower; the day
                // filter comes later, from dayStart.
                if (secs <= upper)
                    limitRows[id].append({double(secs), q.value(4).toDouble(), q.value(5).toDouble(),
                                          q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble(),
                                          q.value(9).toDouble()});
                if (secs < lower || secs > upper)
                    continue;
                // first ends as the earliest loaded time over all sensors, the expected
                // periodStart.
                first = first < 0 ? secs : qMin(first, secs);
                // LimitRow takes the key, sensor, type and time, then for temperature, humidity
                // and pressure in turn the value and its low and high limits, by the query's
                // column numbers.
                LimitRow row{q.value(10).toInt(), id, type, secs, q.value(1).toDouble(), q.value(4).toDouble(),
                             q.value(5).toDouble(), q.value(2).toDouble(), q.value(6).toDouble(),
                             q.value(7).toDouble(), q.value(3).toDouble(), q.value(8).toDouble(),
                             q.value(9).toDouble()};
                // The tracker sees every loaded row in time order before thinning, so excursions
                // come from all rows, not only drawn points.
                testCond_CheckLimits(tracker, row, name);
                // Values below -100 never set a range, which is why sensor 1's first two rows
                // leave the temperature range to sensor 2; humidity and pressure count only for
                // models that have them.
                widenRange(rangeT, row.t);
                if (modelHasHumidity(type))
                    widenRange(rangeH, row.h);
                if (modelHasPressure(type))
                    widenRange(rangeP, row.p);
                t.times << double(secs);
                t.values << row.t;
                h.values << row.h;
                p.values << row.p;
            }
            // Humidity and pressure take the temperature times before thinning, and each pair is
            // thinned by the rule the loader uses.
            h.times = p.times = t.times;
            testCond_ThinSeries(t.times, t.values);
            testCond_ThinSeries(h.times, h.values);
            testCond_ThinSeries(p.times, p.values);
            seriesT << t;
            if (modelHasHumidity(type))
                seriesH << h;
            if (modelHasPressure(type))
                seriesP << p;
        }
        const QVector<ThbNode> expectedNodes = testCond_TakeNodes(tracker);

        const auto sameSeries = [](const QVector<TestCondSeries> &a, const QVector<TestCondSeries> &b) {
            QCOMPARE(a.size(), b.size());
            for (int i = 0; i < a.size(); ++i) {
                QCOMPARE(a[i].sensorId, b[i].sensorId);
                QCOMPARE(a[i].sensorName, b[i].sensorName);
                QCOMPARE(a[i].times, b[i].times);
                QCOMPARE(a[i].values, b[i].values);
            }
        };
        sameSeries(data.seriesT, seriesT);
        sameSeries(data.seriesH, seriesH);
        sameSeries(data.seriesP, seriesP);
        QVERIFY(data.seriesT.first().times.size() < 10000); // thinned
        QCOMPARE(data.periodStart, quint32(first));
        QCOMPARE(data.rangeT, rangeT);
        QCOMPARE(data.rangeH, rangeH);
        QCOMPARE(data.rangeP, rangeP);
        QCOMPARE(nodes.size(), expectedNodes.size());
        QVERIFY(!nodes.isEmpty());
        for (int i = 0; i < nodes.size(); ++i) {
            QCOMPARE(nodes[i].key, expectedNodes[i].key);
            QCOMPARE(nodes[i].sensorName, expectedNodes[i].sensorName);
            QCOMPARE(nodes[i].parameter, expectedNodes[i].parameter);
            QCOMPARE(nodes[i].exit, expectedNodes[i].exit);
            QCOMPARE(nodes[i].entry, expectedNodes[i].entry);
        }
        // The limit lines: the history of a quantity's only series, from the
        // first day of the period to its end; none when several sensors share it.
        const qint64 dayStart = QDateTime::fromSecsSinceEpoch(first).date().startOfDay().toSecsSinceEpoch();
        // lowColumn picks a limit row's low for T (1), H (3) or P (5); the high is the next
        // column.
        const auto expectedLimits = [&](const QVector<TestCondSeries> &series, int lowColumn) {
            TestCondLimits limits;
            if (series.size() != 1 || series.first().times.size() < 2)
                return limits;
            limits.sensorId = series.first().sensorId;
            for (const QVector<double> &row : limitRows.value(limits.sensorId)) {
                if (row[0] < dayStart)
                    continue;
                limits.times << row[0];
                limits.low << row[lowColumn];
                limits.high << row[lowColumn + 1];
            }
            return limits;
        };
        int histories = 0;
        for (const auto &[actual, expected] :
             {std::pair{data.limitsT, expectedLimits(seriesT, 1)}, std::pair{data.limitsH, expectedLimits(seriesH, 3)},
              std::pair{data.limitsP, expectedLimits(seriesP, 5)}}) {
            QCOMPARE(actual.sensorId, expected.sensorId);
            if (expected.sensorId == 0)
                continue;
            ++histories;
            QCOMPARE(actual.times, expected.times);
            QCOMPARE(actual.low, expected.low);
            QCOMPARE(actual.high, expected.high);
            // The history begins before the period's margin, at the rows stored from ten minutes
            // before the start.
            QVERIFY(actual.times.first() < double(lower)); // from the day's start
            // The limits must change within the history, so the comparison covers a moving limit,
            // not a constant.
            QVERIFY(expected.low.first() != expected.low.last() || expected.high.first() != expected.high.last());
        }
        // In every case at least one quantity has a single series.
        QVERIFY(histories > 0);
    }

    // A long read ends its read transaction every few thousand rows and takes
    // up again after the last row it handed out, also where several rows share
    // a time, and where a day mixes both stored forms (read in time order).
    void longReadsGoOnWhereTheyPaused_data()
    {
        // Times are stored in one form, or in two forms taking turns, and each is read in the
        // picked order and by index.
        QTest::addColumn<bool>("bothForms");
        QTest::addColumn<int>("plan");
        for (const bool both : {false, true}) {
            for (const auto &[plan, name] : {std::pair{int(ChartReadPlan::Fastest), "picked"},
                                             std::pair{int(ChartReadPlan::ByIndex), "index"}})
                QTest::addRow("%s, %s order", both ? "both forms" : "one form", name) << both << plan;
        }
    }

    void longReadsGoOnWhereTheyPaused()
    {
        QFETCH(bool, bothForms);
        QFETCH(int, plan);
        QVERIFY(addSensor(db, 1, 2, "A"));
        const int rows = 40000;
        QVector<double> times, values;
        QVERIFY(db.transaction());
        // 40000 rows, two to each time, 30 seconds apart, so 20000 times over about seven days,
        // inside the eight-day period; with both forms every second time is stored as yyyy-MM-dd
        // hh:mm:ss instead of ISO text with T and milliseconds.
        for (int i = 0; i < rows; ++i) {
            // Two rows to a time; the forms take turns by time.
            const QDateTime t = start.addSecs(i / 2 * 30);
            const bool sqliteForm = bothForms && (i / 2) % 2 == 1;
            QVERIFY(addRow(db, 1, t.toString(sqliteForm ? "yyyy-MM-dd hh:mm:ss" : "yyyy-MM-ddThh:mm:ss.zzz"), i) > 0);
            times << double(t.toSecsSinceEpoch());
            // Values run from 0 to 39999, so a row skipped or read twice where the read resumes
            // changes the result.
            values << double(i);
        }
        QVERIFY(db.commit());
        // The expected series is the whole list thinned by the same rule, so the loader must equal
        // one uninterrupted pass.
        testCond_ThinSeries(times, values);
        const ChartData data = testCond_ReadChartData(db, {1}, from, start.addDays(8).toString("dd.MM.yyyy hh:mm"),
                                                      nullptr, {}, ChartReadPlan(plan));
        QCOMPARE(data.seriesT.size(), 1);
        QCOMPARE(data.seriesT[0].times, times);
        QCOMPARE(data.seriesT[0].values, values);
    }

    // The store changes while a load reads, after it counted the rows. Rows
    // stored meanwhile are left to the next load: the load shows the store as
    // it was when it began. Rows deleted meanwhile make the long series it
    // thins as it reads come out as a fresh reading of the store gives them.
    void storeChangedDuringTheLoad_data()
    {
        // secondRows is how many rows of sensor 2 the load should have thinned: 12000 when rows
        // are added meanwhile, as they are ignored, and 12000 - 500 when 500 are deleted.
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("secondRows"); // of the sensor that changed, as loaded
        QTest::newRow("rows stored") << true << 12000;
        QTest::newRow("rows deleted") << false << 11500;
    }

    void storeChangedDuringTheLoad()
    {
        QFETCH(bool, added);
        QFETCH(int, secondRows);
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(addSensor(db, 2, 8, "B"));
        QVERIFY(db.transaction());
        // Sensor 1 gets 14000 rows and sensor 2 12000, two seconds apart, all within the period
        // ending at 10:00 the next day; before is a load of the unchanged store.
        for (int i = 0; i < 14000; ++i) {
            QVERIFY(addRow(db, 1, start.addSecs(i * 2), 5 + (i % 7)) > 0);
            if (i < 12000)
                QVERIFY(addRow(db, 2, start.addSecs(i * 2), 3 + (i % 5)) > 0);
        }
        QVERIFY(db.commit());
        const QString to = "02.03.2026 10:00";
        const ChartData before = testCond_ReadChartData(db, {1, 2}, from, to);

        bool changed = false;
        JobControl control;
        // The change runs at the first progress report and only once, whatever later reports
        // follow.
        control.progress = [&](int) {
            if (changed)
                return;
            changed = true;
            // The rows are being read; the second sensor gains rows, or loses rows not read yet.
            QSqlQuery q(db);
            if (added) {
                // The 500 added rows continue sensor 2's times, 24000 to 24998 seconds after the
                // start, inside the period.
                for (int i = 12000; i < 12500; ++i)
                    QVERIFY(addRow(db, 2, start.addSecs(i * 2), 3 + (i % 5)) > 0);
            } else {
                // Deletes the 500 rows of sensor 2 with the highest keys, the ones stored last.
                QVERIFY(q.exec("DELETE FROM I_TEST_CONDITIONS WHERE ID_SENS = 2 AND ID_TCON IN"
                               " (SELECT ID_TCON FROM I_TEST_CONDITIONS WHERE ID_SENS = 2 ORDER BY ID_TCON DESC LIMIT 500)"));
            }
        };
        const ChartData data = testCond_ReadChartData(db, {1, 2}, from, to, nullptr, control);
        QVERIFY(changed);
        const ChartData fresh = testCond_ReadChartData(db, {1, 2}, from, to);
        // Added rows must not show, so the load equals before; deleted rows must be gone, so it
        // equals a fresh load of the changed store.
        const ChartData &expected = added ? before : fresh;
        QCOMPARE(data.seriesT.size(), 2);
        QCOMPARE(expected.seriesT.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(data.seriesT[i].times, expected.seriesT[i].times);
            QCOMPARE(data.seriesT[i].values, expected.seriesT[i].values);
        }
        QCOMPARE(data.seriesH.size(), 2);
        QCOMPARE(data.seriesH[1].values, expected.seriesH[1].values);
        // thinnedIndices gives how many points a series of that many rows keeps.
        QCOMPARE(data.seriesT[1].times.size(), thinnedIndices(secondRows).size()); // thinned for the rows it read
        if (added)
            QCOMPARE(fresh.seriesT[1].times.size(), 12500 / 4); // the next load has them
    }

    // The rows of many sensors are counted on a few connections at once: the
    // load then reads in the table's order (a wrong count would send it back to
    // the index) and thins each sensor as a load of that sensor alone does.
    void manySensorsCountedAtOnceAsOne()
    {
        const int sensors = 4 * 8 + 3;
        // 35 sensors, each with a series a minute apart starting its own number of seconds after
        // 2025-01-01 00:00 UTC; 12034 minutes at most, about eight days, all inside January.
        const qint64 first = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        QVERIFY(db.transaction());
        QVector<int> ids;
        for (int id = 1; id <= sensors; ++id) {
            QVERIFY(addSensor(db, id, 2, QString("S%1").arg(id)));
            // 12 000 to 12 034 rows each: thinned by 4, each from its own last row.
            QVERIFY(addRowSeries(db, 12000 + id - 1, first + id, 60, QString::number(id), false));
            ids << id;
        }
        QVERIFY(db.commit());
        const QString from = "01.01.2025 00:00", to = "31.01.2025 23:59";
        ChartReadPlan used = ChartReadPlan::Fastest;
        // Loading all of them with Fastest must choose the table's order, and each series must
        // equal a load of that sensor alone.
        const ChartData all = testCond_ReadChartData(db, ids, from, to, nullptr, {}, ChartReadPlan::Fastest, &used);
        QCOMPARE(int(used), int(ChartReadPlan::ByKey));
        QCOMPARE(all.seriesT.size(), sensors);
        for (int i = 0; i < sensors; ++i) {
            const ChartData alone = testCond_ReadChartData(db, {ids.at(i)}, from, to);
            QCOMPARE(alone.seriesT.size(), 1);
            QCOMPARE(all.seriesT.at(i).sensorId, ids.at(i));
            QCOMPARE(all.seriesT.at(i).times, alone.seriesT.first().times);
            // Sensor i + 1 has 12000 + i rows, which gives its expected point count.
            QCOMPARE(all.seriesT.at(i).times.size(), thinnedIndices(12000 + i).size());
        }
    }

    // The count that begins a load tells its progress from the start and stops
    // as soon as the load is no longer wanted, long before its end.
    void countReportsAndStops()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        // A year of rows five minutes apart, 365 * 288 = 105120 of them, enough that the count
        // alone reports several percentages.
        QVERIFY(addRowSeries(db, 365 * 288, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch(), 300,
                             "1", false));
        QVector<int> reported;
        bool stopAsked = false;
        JobControl control;
        // Each report is recorded; from 3 percent on the load is asked to stop, so the reports
        // start at 0 and end at 3 or 4, long before the count would finish.
        control.progress = [&](int percent) {
            reported << percent;
            stopAsked = percent >= 3;
        };
        control.stopRequested = [&] { return stopAsked; };
        const ChartData data =
            testCond_ReadChartData(db, {1}, "01.01.2025 00:00", "31.12.2025 23:59", nullptr, control);
        // A stopped load returns empty data.
        QVERIFY(data.seriesT.isEmpty());
        QVERIFY2(reported.size() >= 3 && reported.first() == 0 && reported.last() >= 3 && reported.last() < 5,
                 qPrintable(QString::number(reported.size()) + " reports, the last " + QString::number(reported.last())));
    }

    // The rows of a part day are counted one by one; that read pauses like
    // every long read, reports and stops there: a load within one day, and
    // the end days of a longer one.
    void rowByRowCountPausesAndStops_data()
    {
        // The last day of March 2026 that the rows and the counted span reach.
        QTest::addColumn<int>("lastDay"); // of March 2026
        QTest::newRow("within one day") << 1;
        QTest::newRow("end days") << 4;
    }

    void rowByRowCountPausesAndStops()
    {
        QFETCH(int, lastDay);
        QVERIFY(addSensor(db, 1, 2, "A"));
        // A row every two seconds from 1 March, 00:00.
        const QDateTime first(QDate(2026, 3, 1), QTime(0, 0));
        // lastDay * 43200 rows two seconds apart fill whole days; the count runs from 00:10 on the
        // first day to 23:50 on the last.
        QVERIFY(addRowSeries(db, lastDay * 43200, first.toSecsSinceEpoch(), 2, "1", true));
        const qint64 lower = first.addSecs(600).toSecsSinceEpoch();
        const qint64 upper = first.addDays(lastDay - 1).addSecs(86400 - 600).toSecsSinceEpoch();
        // Every row in the span, both ends included: for one day 85200 / 2 + 1 = 42601.
        const qint64 total = (upper - lower) / 2 + 1;
        // The counted rows before which the last part day begins.
        const qint64 lastDayFrom = lastDay == 1 ? 0 : total - (86400 - 600) / 2 - 1;
        const qint64 firstDayRows = lastDay == 1 ? total : 43200 - 300;
        // The count is bounded by the newest key stored, taken before it starts.
        const qint64 newest = newestStoredKey(db);

        RowCounts counts;
        QVector<qint64> pausedAt;
        // Recording counts.rows at each callback shows how far the count had got when it paused;
        // returning true lets it go on.
        QVERIFY(countStoredRows(db, {1}, lower, upper, newest, [&](double) {
            pausedAt << counts.rows;
            return true;
        }, &counts));
        QCOMPARE(counts.rows, total);
        const auto pausedWithin = [&](qint64 from, qint64 to) {
            return std::any_of(pausedAt.cbegin(), pausedAt.cend(), [&](qint64 r) { return r > from && r < to; });
        };
        // A pause must fall inside the first part day and one inside the last, so part days pause
        // too, not only whole ones.
        QVERIFY2(pausedWithin(0, firstDayRows), qPrintable(QString::number(pausedAt.size()) + " pauses"));
        QVERIFY(pausedWithin(lastDayFrom, total));

        // Asked to stop in the last part day, the count stops there.
        bool stopped = false, wentOn = false;
        // This count must return false once its callback asks to stop after the last part day
        // began; wentOn catches any callback after that.
        QVERIFY(!countStoredRows(db, {1}, lower, upper, newest, [&](double) {
            wentOn = wentOn || stopped;
            stopped = counts.rows > lastDayFrom;
            return !stopped;
        }, &counts));
        QVERIFY(stopped);
        QVERIFY(!wentOn);
        QVERIFY(counts.rows < total);
    }

    // Between the windows of whole days the count holds no read transaction:
    // a writer that does not wait gets in every time.
    void countLetsWritersInBetweenWindows()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(addSensor(db, 2, 8, "B"));
        const QDateTime first(QDate(2026, 1, 1), QTime(0, 0));
        // Rows every 15 minutes for 90 days, counted over almost all of them; WRITES gives a
        // second connection something to insert at each pause.
        QVERIFY(addRowSeries(db, 90 * 96, first.toSecsSinceEpoch(), 900, "1 + m.i % 2", true));
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE WRITES (N INTEGER)"));
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
            writer.setDatabaseName(db.databaseName());
            // A busy timeout of 0 makes any insert that meets a lock fail at once instead of
            // waiting, so a refused write shows a lock held at that pause.
            writer.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            QVERIFY(writer.open());
            RowCounts counts;
            int pauses = 0;
            QStringList refused;
            // Each pause inserts one row through the writer and records any refusal.
            QVERIFY(countStoredRows(db, {1, 2}, first.addSecs(3600).toSecsSinceEpoch(),
                                    first.addDays(89).toSecsSinceEpoch(), newestStoredKey(db), [&](double) {
                QSqlQuery w(writer);
                if (!w.exec(QString("INSERT INTO WRITES VALUES (%1)").arg(++pauses)))
                    refused << w.lastError().text();
                return true;
            }, &counts));
            QVERIFY2(pauses >= 2 * 6, qPrintable(QString::number(pauses))); // six windows of each sensor at least
            QVERIFY2(refused.isEmpty(), qPrintable(refused.value(0)));
            writer.close();
        }
        // The writer left scope with the block, so no QSqlDatabase refers to the connection when
        // it is removed.
        QSqlDatabase::removeDatabase("writer");
    }

    void stoppedLoadHandsNothingOver()
    {
        QVERIFY(addSensor(db, 1, 2, "A"));
        QVERIFY(db.transaction());
        // 20000 rows one second apart, so a load to 18:00 would look at stopRequested several
        // times.
        for (int i = 0; i < 20000; ++i)
            QVERIFY(addRow(db, 1, start.addSecs(i), 5 + (i % 9)) > 0);
        QVERIFY(db.commit());
        // The published data is emptied and SysReport holds an earlier node, so a stopped load
        // that handed anything over would change them.
        testCond_Publish(ChartData());
        SysReport::instance()->setThbNodes({ThbNode{1, "earlier", "T", "", ""}});

        QVector<int> reported;
        int checks = 0;
        JobControl control;
        // stopRequested answers yes from its second call on.
        control.stopRequested = [&] { return ++checks > 1; };
        control.progress = [&](int percent) { reported << percent; };
        testCond_LoadChartData(db, {1}, from, "01.03.2026 18:00", control);
        // Stopped at its second look, long before the last row (reading on, it
        // would look every few thousand rows, in the count and in the pass).
        QVERIFY2(checks >= 2 && checks <= 4, qPrintable(QString::number(checks)));
        // At most one progress report, below 100, may come before the stop.
        QVERIFY(reported.size() <= 1 && (reported.isEmpty() || reported.first() < 100));
        QVERIFY(testCond_SeriesT().isEmpty());
        QCOMPARE(SysReport::instance()->thbNodes().size(), 1);
        QCOMPARE(SysReport::instance()->thbNodes().first().sensorName, QString("earlier"));
    }

    void loadHandsOverAtTheEnd()
    {
        // A non-ASCII sensor name must reach the published node unchanged.
        QVERIFY(addSensor(db, 4, 2, "Склад «Север»"));
        const int out = addRow(db, 4, start.addSecs(60), 9);
        QVERIFY(addRow(db, 4, start.addSecs(120), 5) > 0);
        SysReport::instance()->setThbNodes({ThbNode{1, "old", "T", "", ""}});
        // testCond_LoadChartData publishes its result: the nodes replace those in SysReport, and
        // the series, ranges, limits and period become readable through the testCond_ getters.
        testCond_LoadChartData(db, {4}, from, to);
        const QVector<ThbNode> nodes = SysReport::instance()->thbNodes();
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0].key, out);
        QCOMPARE(nodes[0].sensorName, QString("Склад «Север»"));
        QCOMPARE(testCond_SeriesT().size(), 1);
        QCOMPARE(testCond_SeriesH().size(), 1);
        QCOMPARE(testCond_SeriesP().size(), 1);
        QCOMPARE(testCond_RangeT(), ValueRange(5, 9));
        QCOMPARE(testCond_LimitsT().sensorId, 4);
        QCOMPARE(testCond_PeriodStart(), quint32(start.addSecs(60).toSecsSinceEpoch()));
        QCOMPARE(testCond_PeriodEnd(), quint32(start.addSecs(120).toSecsSinceEpoch()));

        // A later load with nothing replaces everything.
        testCond_LoadChartData(db, {}, from, to);
        QVERIFY(SysReport::instance()->thbNodes().isEmpty());
        QVERIFY(testCond_SeriesT().isEmpty());
        QCOMPARE(testCond_RangeT(), ValueRange(-127, -127));
        QCOMPARE(testCond_LimitsT().sensorId, 0);
        QCOMPARE(testCond_PeriodEnd(), 0u);
    }
};

// Runs the tests without a GUI application; the moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTestCond)
#include "tst_testcond.moc"
