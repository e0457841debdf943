/*
 * Exercises the `SysReport` singleton against a live store opened through `UserDataBase`. Comments
 * on limit excursions are saved and read by excursion key, sensor id and quantity, and `getReport`
 * sends the excursion list through `sendReportMeas` with a per-row "has comment" flag. Log
 * excursions are built from `Sensor`'s records in memory and kept apart from the stored list. A
 * chart load replaces the stored list, or keeps the previous one when the store cannot be read.
 * The slots share one database and run in declaration order, and later slots depend on rows
 * earlier ones leave behind, such as key 501's comment.
 */
#include "app/startup.h"
#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/excursioncomments.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"
#include "tests/reports/storefixture.h"
#include "tests/support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QSqlDatabase gui() { return UserDataBase::instance()->database(); }

// Returns -1 when the query fails, so a failure never passes for zero rows; it counts rows for the
// key across all sensors and quantities.
int commentRows(int key)
{
    QSqlQuery q(gui());
    q.prepare("SELECT COUNT(*) FROM S_COMMENTS_SENS_OUT WHERE ID_SENS_OUT = ?");
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

QString storedComment(int key)
{
    QSqlQuery q(gui());
    q.prepare("SELECT COMMENT_SENS FROM S_COMMENTS_SENS_OUT WHERE ID_SENS_OUT = ?");
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toString() : QString("<none>");
}

// Limits are 2–8 for temperature, 30–60 for humidity and 90–110 for pressure; the default humidity
// and pressure lie inside, so point(t) can only leave by temperature, while point(9, 70, 500)
// leaves all three.
MeasRecord point(double t, double h = 45, double p = 100)
{
    MeasRecord m;
    m.temp = t, m.temp_low = 2, m.temp_high = 8;
    m.hum = h, m.hum_low = 30, m.hum_high = 60;
    m.pres = p, m.pres_low = 90, m.pres_high = 110;
    return m;
}

} // namespace

class TestSysReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // `QSignalSpy` keeps signal arguments as `QVariant`, and these vector types must be
        // registered for `value<QVector<...>>()` to return them.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<QVector<QString>>();
        qRegisterMetaType<QVector<bool>>();
        qRegisterMetaType<QVector<double>>();
        installDatabaseJobs(UserDataBase::instance()); // as the start-up does
        UserDataBase::instance()->connectToDB();
        QVERIFY(UserDataBase::instance()->getConnectFlag());
        // Tables start empty; every later slot adds its own rows.
        QVERIFY(StoreFixture::createTables(gui()));
    }

    void instanceStartsEmpty()
    {
        // Must run before any slot fills the node list: the same pointer each call, no parent, no
        // nodes yet.
        QCOMPARE(SysReport::instance(), SysReport::instance());
        QCOMPARE(SysReport::instance()->parent(), nullptr);
        QVERIFY(SysReport::instance()->thbNodes().isEmpty());
    }

    void comments_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("comment");
        QTest::newRow("plain") << 1001 << "Door closed";
        QTest::newRow("Cyrillic with И") << 1002 << "Исправлено: включили кондиционер";
        QTest::newRow("quotes") << 1003 << "it's 'fixed'; DROP TABLE S_COMMENTS_SENS_OUT; --";
        QTest::newRow("Ͷ stays itself") << 1004 << "Ͷ и И";
        QTest::newRow("empty") << 1005 << "";
    }

    void comments()
    {
        QFETCH(int, key);
        QFETCH(QString, comment);
        SysReport *report = SysReport::instance();
        // A key with no row reads as an empty string, not a failure.
        QCOMPARE(report->getReportComment(key, 7), QString());
        QVERIFY(report->saveReportComment(key, 7, "first"));
        // The second save for the same key and sensor replaces the first, leaving one row; the
        // text, quotes and empty string included, reads back unchanged.
        QVERIFY(report->saveReportComment(key, 7, comment));
        QCOMPARE(commentRows(key), 1);
        QCOMPARE(report->getReportComment(key, 7), comment);
        QCOMPARE(storedComment(key), comment);
    }

    void reportFlagsCommentedExcursions()
    {
        SysReport *report = SysReport::instance();
        QVERIFY(report->saveReportComment(501, 1, "вентиляция"));
        QVERIFY(report->saveReportComment(502, 1, "")); // an empty comment is no comment
        // Node fields are key, sensor name, quantity, exit, entry and sensor id; 4294967295 is the
        // largest `quint32` and must arrive unchanged as a double.
        report->setThbNodes({{501, "A", "T", "01.03.2026 10:01", "01.03.2026 10:02", 1},
                             {502, "A", "H", "01.03.2026 10:03", "01.03.2026 10:04", 1},
                             {503, "B", "P", "01.03.2026 10:05", "01.03.2026 10:06", 4294967295}});
        QSignalSpy spy(report, &SysReport::sendReportMeas);
        report->getReport();
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.takeFirst();
        QCOMPARE(args[0].value<QVector<int>>(), QVector<int>({501, 502, 503}));
        QCOMPARE(args[1].value<QVector<QString>>(), QVector<QString>({"A", "A", "B"}));
        QCOMPARE(args[2].value<QVector<QString>>(), QVector<QString>({"T", "H", "P"}));
        QCOMPARE(args[3].value<QVector<QString>>()[2], QString("01.03.2026 10:05"));
        QCOMPARE(args[4].value<QVector<QString>>()[0], QString("01.03.2026 10:02"));
        // Only 501 is flagged: 502's empty comment counts as none and 503 has no row at all.
        QCOMPARE(args[5].value<QVector<bool>>(), QVector<bool>({true, false, false}));
        QCOMPARE(args[6].value<QVector<double>>(), QVector<double>({1, 1, 4294967295.0}));

        // With no nodes the signal is still sent once, carrying seven empty vectors.
        report->clearThbNodes();
        report->getReport();
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> none = spy.takeFirst();
        QVERIFY(none[0].value<QVector<int>>().isEmpty());
        for (int i = 1; i < 5; ++i)
            QVERIFY(none[i].value<QVector<QString>>().isEmpty());
        QVERIFY(none[5].value<QVector<bool>>().isEmpty());
        QVERIFY(none[6].value<QVector<double>>().isEmpty());
    }

    void commentsBelongToTheirSensor()
    {
        // Two sensors left their limits at the same time (one key); a third wrote its comment before
        // comments carried their sensor.
        SysReport *report = SysReport::instance();
        const int key = 1772359260;
        QVERIFY(report->saveReportComment(key, 0xA1B2C3, "дверь открыта"));
        QSqlQuery old(gui());
        // A row written without `ID_SENS_IN`, the form of comments that carried no sensor.
        QVERIFY(old.exec(QString("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, COMMENT_SENS) VALUES (%1, 'старый')")
                             .arg(key + 60)));
        report->setThbNodes({{key, "A", "T", "", "", 0xA1B2C3},
                             {key, "B", "T", "", "", 0xD4E5F6},
                             {key + 60, "A", "H", "", "", 0xA1B2C3},
                             {key + 60, "B", "H", "", "", 0xD4E5F6}});
        QSignalSpy spy(report, &SysReport::sendReportMeas);
        report->getReport();
        QCOMPARE(spy.count(), 1);
        // A's comment does not flag B at the same key, while the sensorless row at key+60 flags
        // both sensors.
        QCOMPARE(spy.first()[5].value<QVector<bool>>(), QVector<bool>({true, false, true, true}));
        QCOMPARE(report->getReportComment(key, 0xA1B2C3), QString("дверь открыта"));
        QCOMPARE(report->getReportComment(key, 0xD4E5F6), QString());
        QCOMPARE(report->getReportComment(key + 60, 0xD4E5F6), QString("старый"));

        // B's own comment: stored beside A's, and beside the old one, which the others still read.
        QVERIFY(report->saveReportComment(key, 0xD4E5F6, "компрессор"));
        QVERIFY(report->saveReportComment(key + 60, 0xD4E5F6, ""));
        QCOMPARE(commentRows(key), 2);
        QCOMPARE(commentRows(key + 60), 2);
        QCOMPARE(report->getReportComment(key, 0xA1B2C3), QString("дверь открыта"));
        QCOMPARE(report->getReportComment(key, 0xD4E5F6), QString("компрессор"));
        // B's own empty row now hides the old comment for B only; A still reads the sensorless
        // one, so the flags become true, true, true, false.
        QCOMPARE(report->getReportComment(key + 60, 0xD4E5F6), QString());
        QCOMPARE(report->getReportComment(key + 60, 0xA1B2C3), QString("старый"));
        report->getReport();
        QCOMPARE(spy.last()[5].value<QVector<bool>>(), QVector<bool>({true, true, true, false}));
        QSqlQuery sensors(gui());
        // Rows in insertion order carry A's id, then B's.
        QVERIFY(sensors.exec(QString("SELECT ID_SENS_IN FROM S_COMMENTS_SENS_OUT WHERE ID_SENS_OUT = %1"
                                     " ORDER BY ID_COMMENT").arg(key)));
        QVERIFY(sensors.next());
        QCOMPARE(sensors.value(0).toLongLong(), qint64(0xA1B2C3));
        QVERIFY(sensors.next());
        QCOMPARE(sensors.value(0).toLongLong(), qint64(0xD4E5F6));
    }

    // One sensor's temperature and humidity leave their limits at the same row.
    void eachQuantityKeepsItsComment()
    {
        SysReport *report = SysReport::instance();
        const int key = 2001;
        QVERIFY(report->saveReportComment(key, 3, "кондиционер", "T"));
        QVERIFY(report->saveReportComment(key, 3, "осушитель", "H"));
        // A save with the same key, sensor and quantity replaces that quantity's row, so T and H
        // leave two rows and P reads empty.
        QVERIFY(report->saveReportComment(key, 3, "кондиционер включён", "T"));
        QCOMPARE(commentRows(key), 2);
        QCOMPARE(report->getReportComment(key, 3, "T"), QString("кондиционер включён"));
        QCOMPARE(report->getReportComment(key, 3, "H"), QString("осушитель"));
        QCOMPARE(report->getReportComment(key, 3, "P"), QString());

        report->setThbNodes({{key, "A", "T", "", "", 3}, {key, "A", "H", "", "", 3}, {key, "A", "P", "", "", 3}});
        QSignalSpy spy(report, &SysReport::sendReportMeas);
        report->getReport();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first()[5].value<QVector<bool>>(), QVector<bool>({true, true, false}));
        // The printed reports list the row's comments together, temperature first.
        const ExcursionComments read = ExcursionComments::read(gui());
        QCOMPARE(read.find(key, 3), QString("кондиционер включён\nосушитель"));
    }

    // A file of an older version: its comment rows have no quantity and serve all of them.
    void olderFileReadsAsBefore()
    {
        SysReport *report = SysReport::instance();
        UserDataBase *db = UserDataBase::instance();
        // The table is rebuilt in the older layout, without a quantity column, and 501's comment
        // is put back for `closedDatabaseFailsCleanly`.
        QVERIFY(QSqlQuery(gui()).exec("DROP TABLE S_COMMENTS_SENS_OUT"));
        QVERIFY(QSqlQuery(gui()).exec("CREATE TABLE S_COMMENTS_SENS_OUT ( ID_COMMENT     INTEGER PRIMARY KEY"
                                      " AUTOINCREMENT, ID_SENS_OUT    int, ID_SENS_IN     int,"
                                      " COMMENT_SENS   VARCHAR(200) NOT NULL)"));
        QVERIFY(QSqlQuery(gui()).exec("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, ID_SENS_IN, COMMENT_SENS)"
                                      " VALUES (3001, 5, 'старый'), (501, 1, 'вентиляция')"));
        // Reopening lets the connection take up the table as it now stands; its quantity-less row
        // then answers for every quantity until one is saved for that quantity.
        db->reconnectToDB("VelmoraDB");
        QVERIFY(db->getConnectFlag());
        QCOMPARE(report->getReportComment(3001, 5, "T"), QString("старый"));
        QCOMPARE(report->getReportComment(3001, 5, "H"), QString("старый"));
        QVERIFY(report->saveReportComment(3001, 5, "новый", "H"));
        QCOMPARE(report->getReportComment(3001, 5, "T"), QString("старый"));
        QCOMPARE(report->getReportComment(3001, 5, "H"), QString("новый"));
        QCOMPARE(commentRows(3001), 2);
    }

    void appendNamesTheNodes()
    {
        SysReport *report = SysReport::instance();
        report->clearThbNodes();
        // The first argument names every appended node, overriding "x", and nodes are added after
        // the current list in the order given.
        report->appendThbNodes("A", {{1, "x", "T", "", ""}, {2, "", "H", "", ""}});
        report->appendThbNodes("B", {{3, "", "P", "", ""}});
        const QVector<ThbNode> nodes = report->thbNodes();
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(nodes[0].sensorName, QString("A"));
        QCOMPARE(nodes[1].sensorName, QString("A"));
        QCOMPARE(nodes[2].sensorName, QString("B"));
        QCOMPARE(nodes[2].key, 3);
    }

    void deviceLogExcursions()
    {
        // T leaves at +60 and returns at +120; H leaves at +60 and returns at +180; pressure 500
        // is out too, but type 8 yields only T and H, so two nodes are expected.
        const quint32 t0 = 1772359200; // 01.03.2026 10:00 UTC
        SensorRecord log;
        log.Sens_MAC = "00A1B2C3";
        log.Sens_NAME = "Холодильник";
        log.Sens_type = 8; // T and H
        log.history.insert(t0, point(5));
        log.history.insert(t0 + 60, point(9, 70, 500));
        log.history.insert(t0 + 120, point(5, 70, 500));
        log.history.insert(t0 + 180, point(5, 45, 500));
        // A second record with the same history still leaves exactly two log nodes.
        SensorRecord other = log;
        other.Sens_NAME = "second record";
        Sensor::instance()->vSensMeas = {log, other};

        SysReport *report = SysReport::instance();
        // The stored list is set apart to show that building the log list leaves it alone.
        report->setThbNodes({{9, "old", "T", "", ""}});
        report->addThbNodeFromRam();
        QVector<ThbNode> nodes = report->logThbNodes();
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes[0].key, int(t0 + 60));
        QCOMPARE(nodes[0].parameter, QString("T"));
        QCOMPARE(nodes[0].sensorName, QString("Холодильник"));
        QCOMPARE(nodes[0].exit, QString("01.03.2026 10:01"));
        // The id is the MAC text "00A1B2C3" read as a hex number.
        QCOMPARE(nodes[0].sensorId, qint64(0xA1B2C3)); // comments are keyed by the device's UID
        QCOMPARE(nodes[0].entry, QString("01.03.2026 10:02"));
        QCOMPARE(nodes[1].parameter, QString("H"));
        QCOMPARE(nodes[1].entry, QString("01.03.2026 10:03"));

        // The stored series' list, which the report window shows, is not the log's.
        QCOMPARE(report->thbNodes().size(), 1);
        QCOMPARE(report->thbNodes().first().key, 9);
        QSignalSpy listed(report, &SysReport::sendReportMeas);
        // `getReport` sends the stored list and `getLogReport` the log list, one signal each.
        report->getReport();
        report->getLogReport();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0).at(0).value<QVector<int>>(), QVector<int>{9});
        QCOMPARE(listed.at(1).at(0).value<QVector<int>>(), (QVector<int>{nodes[0].key, nodes[1].key}));

        // With no records in memory the log list empties, while the stored list stays.
        Sensor::instance()->vSensMeas.clear();
        report->addThbNodeFromRam();
        QVERIFY(report->logThbNodes().isEmpty());
        QCOMPARE(report->thbNodes().size(), 1);
    }

    void chartJobReplacesTheList()
    {
        QSqlDatabase db = gui();
        QVERIFY(StoreFixture::addSensor(db, 11, 2, "Камера 1"));
        const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
        // The node key is the id `addRow` returns for the row that left its limits.
        const int out = StoreFixture::addRow(db, 11, start.addSecs(60), 9);
        QVERIFY(StoreFixture::addRow(db, 11, start.addSecs(120), 5) > 0);
        QVERIFY(StoreFixture::addRow(db, 11, start.addSecs(180), 6) > 0);

        SysReport::instance()->setThbNodes({{9, "old", "T", "", ""}});
        UserDataBase *udb = UserDataBase::instance();
        QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
        udb->downloadDataFromDb({11}, "01.03.2026 10:00", "01.03.2026 11:00");
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 10000); // the worker may answer before a wait() begins
        // Waiting after the signal ensures the worker has finished before the shared lists are
        // read.
        udb->wait();
        const QVector<ThbNode> nodes = SysReport::instance()->thbNodes();
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes[0].key, out);
        QCOMPARE(nodes[0].sensorName, QString("Камера 1"));
        QCOMPARE(nodes[0].sensorId, qint64(11));
        QCOMPARE(testCond_SeriesT().size(), 1);
        // The load also fills the chart series and limits read by `testCond_SeriesT` and
        // `testCond_LimitsT`.
        QCOMPARE(testCond_SeriesT()[0].values, QVector<double>({9, 5, 6}));
        QCOMPARE(testCond_LimitsT().times.size(), 3);
    }

    // A load that cannot read the store says why and leaves the charts and
    // excursions of the load before: it never shows an empty period.
    void unreadStoreKeepsTheLastLoad_data()
    {
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("sensor");
        // Each row hides one table so that one query of the load fails; each uses its own sensor
        // id so earlier rows do not mix in.
        QTest::newRow("sensors") << "S_CONDITIONAL_SENSORS" << "не удалось прочитать датчики: " << 12;
        QTest::newRow("measurements") << "I_TEST_CONDITIONS" << "не удалось прочитать измерения: " << 13;
    }

    void unreadStoreKeepsTheLastLoad()
    {
        QFETCH(QString, hidden);
        QFETCH(QString, said);
        QFETCH(int, sensor);
        QSqlDatabase db = gui();
        QVERIFY(StoreFixture::addSensor(db, sensor, 2, "Камера 2"));
        const QDateTime start(QDate(2026, 4, 1), QTime(10, 0));
        for (int i = 0; i < 3; ++i)
            QVERIFY(StoreFixture::addRow(db, sensor, start.addSecs(60 * i), i == 1 ? 9 : 5) > 0);
        UserDataBase *udb = UserDataBase::instance();
        QSignalSpy done(udb, &UserDataBase::downladChartDataComplete);
        udb->downloadDataFromDb({sensor}, "01.04.2026 10:00", "01.04.2026 11:00");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        // An empty string in the completion signal means the load succeeded.
        QCOMPARE(done.takeFirst().at(0).toString(), QString());
        QCOMPARE(testCond_SeriesT().size(), 1);
        QCOMPARE(SysReport::instance()->thbNodes().size(), 1);

        QVERIFY(QSqlQuery(db).exec(QString("ALTER TABLE %1 RENAME TO HIDDEN_TABLE").arg(hidden)));
        udb->downloadDataFromDb({sensor}, "01.04.2026 10:00", "01.04.2026 11:00");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        udb->wait();
        // The table is renamed back before any check can fail, so later slots still find it.
        QVERIFY(QSqlQuery(db).exec(QString("ALTER TABLE HIDDEN_TABLE RENAME TO %1").arg(hidden)));
        const QString why = done.takeFirst().at(0).toString();
        QVERIFY2(why.startsWith(said) && why.contains("no such table: " + hidden), qPrintable(why));
        // The failed load leaves the previous series, 5, 9, 5, and its one node in place.
        QCOMPARE(testCond_SeriesT().size(), 1);
        QCOMPARE(testCond_SeriesT()[0].values, QVector<double>({5, 9, 5}));
        QCOMPARE(SysReport::instance()->thbNodes().size(), 1);
    }

    void closedDatabaseFailsCleanly()
    {
        SysReport *report = SysReport::instance();
        // With the connection closed, saving returns false and reading returns an empty string.
        UserDataBase::instance()->closeDataBase();
        QVERIFY(!report->saveReportComment(77, 1, "lost?"));
        QCOMPARE(report->getReportComment(501, 1), QString());
        // The excursions are not told without their comments: the failure is.
        QSignalSpy spy(report, &SysReport::sendReportMeas);
        report->setThbNodes({{501, "A", "T", "", "", 1}});
        // `getReport` returns the reason as text and sends no signal, rather than a list without
        // comment flags.
        const QString why = report->getReport();
        QCOMPARE(spy.count(), 0);
        QVERIFY2(why.startsWith("не удалось прочитать комментарии к выходам за пределы: "), qPrintable(why));
        QVERIFY(why.contains("нет подключения к базе данных"));
        // After reconnecting, the report succeeds with an empty reason; the comment for 77 was
        // never written, and 501 reads the row put back in the older-layout table.
        UserDataBase::instance()->connectToDB();
        QVERIFY(report->getReport().isEmpty());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(commentRows(77), 0);
        QCOMPARE(report->getReportComment(501, 1), QString("вентиляция"));
    }
};

QTEST_GUILESS_MAIN(TestSysReport)
#include "tst_sysreport.moc"
