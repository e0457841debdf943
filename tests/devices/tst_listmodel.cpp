/*
 * Drives the ListModel singleton from a test store built with the StoreDb helpers. Each test
 * writes sensor and filter rows, reloads the model for a user id with updateModel, then checks the
 * per-column vectors, the checked-marks map and the two model-line switches. Further tests cover
 * battery conversion, failed reads, and a reload done by UserDataBase while this thread keeps
 * reading. The model is one shared instance whose lines, vectors and marks outlive a test, so init
 * clears the store, turns both lines on, reloads and clears the marks before every test.
 */
#include "app/startup.h"
#include "app/sysuser.h"
#include "devices/listmodel.h"
#include "devices/sensorlist.h"
#include "tests/devices/storedb.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

using namespace StoreDb;

namespace {
// Builds the map getMapChecked is compared with: each sensor id becomes its decimal text as key
// and the flag its value, so the map orders its keys as text, 10 before 2.
QVariantMap marks(std::initializer_list<std::pair<int, bool>> list)
{
    QVariantMap m;
    for (const auto &p : list)
        m.insert(QString::number(p.first), p.second);
    return m;
}
} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

    QSqlDatabase db;
    // The shared singleton; the test object never resets it, only init does.
    ListModel *model = ListModel::instance();

    // User 0 lists every sensor on the enabled lines; another id such as 7 limits the list to that
    // user's filter rows, as the filter rows below show.
    void reload(int user = 0) { model->updateModel(db, user); }

private slots:
    void initTestCase() { db = open(); }
    // Order matters: the store is emptied before the reload so the model holds no rows from the
    // last test, and the marks are cleared after it so no mark carries over.
    void init()
    {
        clear(db);
        model->setZrx1Type(true);
        model->setZrx2Type(true);
        reload();
        model->clearMapChecked();
    }

    void rowsAndRoles()
    {
        const QDateTime last(QDate(2026, 3, 1), QTime(10, 0));
        QVERIFY(addSensor(db, 5, 2, "Store",
                          {{"SENS_UID", "4E5F6A7B"}, {"SENS_COND_TIME_LAST", last}, {"SENS_TEMP_LAST", 4.5},
                           {"SENS_HUM_LAST", 51}, {"SENS_PRESS_LAST", 99.5}, {"SENS_BATT_LEVEL", 3.75},
                           {"SENS_TEMP_HIGH", 8}, {"SENS_TEMP_LOW", 2}, {"SENS_HUM_HIGH", 60}, {"SENS_HUM_LOW", 30},
                           {"SENS_PRES_HIGH", 110}, {"SENS_PRES_LOW", 90}, {"SENS_APPLAY_SETTINGS", 1},
                           {"SENS_MEAS_INTERVAL", 10}, {"SENS_TX_INTERVAL", 6}, {"SENS_LEVEL", -70}}));
        // A sensor with only a UID shows which default each empty column reads as: 0 for most,
        // 4294967295.0 for the time and -200 for the battery.
        QVERIFY(addSensor(db, 3, 14, " Kitchen", {{"SENS_UID", "0A1B2C3D"}}));
        reload();
        QCOMPARE(model->property("vSENS_ID").value<QVector<int>>(), QVector<int>({3, 5}));
        QCOMPARE(model->vSensName(), QVector<QString>({" Kitchen", "Store"})); // as stored
        QCOMPARE(model->vSensTime(), QVector<double>({4294967295.0, double(last.toSecsSinceEpoch())}));
        QCOMPARE(model->vSensTemp(), QVector<double>({0, 4.5}));
        QCOMPARE(model->vSensHum(), QVector<double>({0, 51}));
        QCOMPARE(model->vSensPres(), QVector<double>({0, 99.5}));
        QCOMPARE(model->vSensUid(), QVector<QString>({"0A1B2C3D", "4E5F6A7B"}));
        QCOMPARE(model->vSensType(), QVector<int>({14, 2}));
        // 3.75 V becomes 50 percent, by the same conversion batteryPercent checks.
        QCOMPARE(model->vSensBat(), QVector<double>({-200, 50}));
        QCOMPARE(model->vSensTempH(), QVector<double>({0, 8}));
        QCOMPARE(model->vSensTempL(), QVector<double>({0, 2}));
        QCOMPARE(model->vSensHumH(), QVector<double>({0, 60}));
        QCOMPARE(model->vSensHumL(), QVector<double>({0, 30}));
        QCOMPARE(model->vSensPresH(), QVector<double>({0, 110}));
        QCOMPARE(model->vSensPresL(), QVector<double>({0, 90}));
        QCOMPARE(model->vSensApplySettings(), QVector<bool>({false, true}));
        QCOMPARE(model->vSensMeasInt(), QVector<int>({0, 10}));
        QCOMPARE(model->vSensTxInt(), QVector<int>({0, 6}));
        QCOMPARE(model->vSensTxSnr(), QVector<int>({0, -70}));
        // A reload checks every sensor it adds.
        QCOMPARE(model->getMapChecked(), marks({{3, true}, {5, true}}));
        // Ids may come in any order and unknown ones such as 42 are skipped; names join as
        // name(UID) with commas in the model's row order, so Kitchen comes first although 5 was
        // asked first. No known id gives an empty string.
        QCOMPARE(model->getListName({5, 3, 42}), QString(" Kitchen(0A1B2C3D),Store(4E5F6A7B)"));
        QCOMPARE(model->getListName({42}), QString());
    }

    // Line one holds codes 2, 0 and -1 (sensors 1, 4, 6), line two codes 8 and 16 (sensors 3, 5),
    // and code 7 is on neither, so sensor 2 never shows. User 7's filter names 5, 1, 2 and 99:
    // with both lines on that leaves 1 and 5, since 2 is off every line and 99 has no sensor.
    void filterAndModelLines_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QVector<int>>("ids");
        // Sensors: 1 code 2 "a", 2 code 7 "b", 3 code 8 "c", 4 code 0 "d", 5 code 16 "e", 6 code -1 "f".
        QTest::newRow("all, both lines") << 0 << true << true << QVector<int>{1, 3, 4, 5, 6};
        QTest::newRow("first line") << 0 << true << false << QVector<int>{1, 4, 6};
        QTest::newRow("second line") << 0 << false << true << QVector<int>{3, 5};
        QTest::newRow("no line") << 0 << false << false << QVector<int>{};
        QTest::newRow("filtered user") << 7 << true << true << QVector<int>{1, 5};
        QTest::newRow("filtered, second line") << 7 << false << true << QVector<int>{5};
    }
    void filterAndModelLines()
    {
        QFETCH(int, user);
        QFETCH(bool, first);
        QFETCH(bool, second);
        const int codes[] = {2, 7, 8, 0, 16, -1};
        for (int i = 0; i < 6; ++i)
            QVERIFY(addSensor(db, i + 1, codes[i], QString(QChar('a' + i))));
        for (int id : {5, 1, 2, 99}) // 99 has no sensor row
            QVERIFY(addFilter(db, 7, id));
        model->setZrx1Type(first);
        model->setZrx2Type(second);
        reload(user);
        QTEST(model->vSensId(), "ids");
        // The marks follow the shown rows exactly: a sensor filtered out has no key, and the keys
        // are compared as sorted text because the map orders them that way.
        QStringList keys;
        for (int id : model->vSensId())
            keys << QString::number(id);
        keys.sort();
        QCOMPARE(model->getMapChecked().keys(), keys);
    }

    // Code 4 is on the first line and code 12 on the second, as the checks after switching the
    // first line off show.
    void checkMarksAcrossReloads()
    {
        for (int id : {2, 5, 9, 10})
            QVERIFY(addSensor(db, id, id == 9 ? 12 : 4, QString("s%1").arg(id)));
        reload();
        QCOMPARE(model->sensGetShowVector(), QVector<int>({10, 2, 5, 9})); // key text order
        // An unchecked mark survives a plain reload, and a change for an id with no key is
        // ignored.
        model->mapCheckedChange(5, false);
        model->mapCheckedChange(42, true); // no such key: nothing added
        reload();
        QCOMPARE(model->getMapChecked(), marks({{2, true}, {5, false}, {9, true}, {10, true}}));
        // Leaving the list by its model line loses the mark; coming back checks it.
        model->setZrx1Type(false);
        reload();
        QCOMPARE(model->getMapChecked(), marks({{9, true}}));
        model->setZrx1Type(true);
        reload();
        QCOMPARE(model->getMapChecked(), marks({{2, true}, {5, true}, {9, true}, {10, true}}));

        // The one-argument form sets every mark at once; with none checked the state is false and
        // no id is shown.
        model->mapCheckedChange(false);
        QVERIFY(!model->mapCheckedState());
        QCOMPARE(model->sensGetShowVector(), QVector<int>());
        model->mapCheckedChange(9, true);
        QVERIFY(model->mapCheckedState());
        // Keeps only the listed ids, each with the mark it had, so 5 and 10 drop out and 2 stays
        // unchecked.
        model->refreshMapChecked({9, 2});
        QCOMPARE(model->getMapChecked(), marks({{2, false}, {9, true}}));
        model->clearMapChecked();
        QVERIFY(!model->mapCheckedState());
    }

    // From the rows: 3.0 V maps to 0 and 4.5 V to 100, linear between, so 3.75 V gives 50; values
    // above are held at 100 but values below are not, 2.25 V giving -50.
    void batteryPercent_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<double>("percent");
        QTest::newRow("4.6") << 4.6 << 100.0;
        QTest::newRow("4.5") << 4.5 << 100.0;
        QTest::newRow("3.75") << 3.75 << 50.0;
        QTest::newRow("3.0") << 3.0 << 0.0;
        QTest::newRow("2.25") << 2.25 << -50.0;
    }
    void batteryPercent()
    {
        QFETCH(double, volts);
        QTEST(sensorList_BatteryPercent(volts), "percent");
    }

    // A list or a user's filter that cannot be read fails the reload with the
    // store's reason and leaves the list shown before: never an empty list, and
    // never every sensor for a user whose filter was not read.
    void unreadStoreLeavesTheListBefore_data()
    {
        QTest::addColumn<QString>("hidden"); // the table that cannot be read
        QTest::addColumn<int>("user");
        // User 0 hides the sensor table; user 4 hides the filter table, which only a filtered
        // reload reads.
        QTest::newRow("sensor list") << "S_CONDITIONAL_SENSORS" << 0;
        QTest::newRow("filter of a user") << "S_CORVANE_THB_FILTER" << 4;
    }

    void unreadStoreLeavesTheListBefore()
    {
        QFETCH(QString, hidden);
        QFETCH(int, user);
        for (int id = 1; id <= 3; ++id)
            QVERIFY(addSensor(db, id, 2, QString("s%1").arg(id)));
        // User 4's filter names sensor 2 alone, so the first reload gives one row for user 4 and
        // three for user 0.
        QVERIFY(addFilter(db, 4, 2));
        reload(user);
        QCOMPARE(model->vSensId().size(), user ? 1 : 3);
        const QVector<int> before = model->vSensId();
        // Renaming makes the store's query fail with its no-such-table reason; the name is
        // restored before any check so a failed check does not leave the table missing for later
        // tests.
        QVERIFY(QSqlQuery(db).exec(QString("ALTER TABLE %1 RENAME TO HIDDEN_TABLE").arg(hidden)));
        QString why;
        const bool read = model->updateModel(db, user, &why);
        QVERIFY(QSqlQuery(db).exec(QString("ALTER TABLE HIDDEN_TABLE RENAME TO %1").arg(hidden)));
        QVERIFY(!read);
        QVERIFY2(why.contains("no such table: " + hidden), qPrintable(why));
        // The failed reload kept the earlier rows, with its columns still of one length.
        QCOMPARE(model->vSensId(), before);
        QCOMPARE(model->vSensName().size(), before.size());
        QVERIFY(QSqlQuery(db).exec("DELETE FROM S_CORVANE_THB_FILTER"));
    }

    // The worker reload runs through UserDataBase::updateSensList while this thread keeps reading
    // the model, checking that it never sees a half-built list.
    void workerReloadWhileTheGuiReads()
    {
        // Old list: 100 sensors; new list: 3000. Every read during the reload sees one whole list.
        QVERIFY(db.transaction());
        for (int i = 1; i <= 3000; ++i)
            QVERIFY(addSensor(db, i, 2, QString("s%1").arg(i, 5, 10, QChar('0'))));
        QVERIFY(db.commit());
        QSqlQuery(db).exec("DELETE FROM S_CORVANE_THB_FILTER");
        // User 4's 100 filter rows give the old list; they are deleted after that reload, so the
        // worker's reload is expected to list all 3000 sensors.
        for (int i = 1; i <= 100; ++i)
            QVERIFY(addFilter(db, 4, i));
        SysUser::instance()->setId(4);
        reload(4);
        QCOMPARE(model->vSensId().size(), 100);
        QVERIFY(QSqlQuery(db).exec("DELETE FROM S_CORVANE_THB_FILTER"));

        UserDataBase *udb = UserDataBase::instance();
        installDatabaseJobs(udb);
        QSignalSpy done(udb, &UserDataBase::updateSensListComplete);
        udb->updateSensList();
        int reads = 0;
        // Each pass checks both vectors against the two whole sizes and that the rows snapshot has
        // columns of one length; processEvents lets the completion signal arrive and end the loop.
        while (done.isEmpty()) {
            const int ids = model->vSensId().size(), names = model->vSensName().size();
            QVERIFY2(ids == 100 || ids == 3000, qPrintable(QString::number(ids)));
            QVERIFY(names == 100 || names == 3000);
            const SensorListRows rows = model->rows();
            QCOMPARE(rows.uid.size(), rows.id.size());
            QCOMPARE(rows.snr.size(), rows.id.size());
            ++reads;
            QCoreApplication::processEvents();
        }
        QCOMPARE(done.count(), 1);
        // At least one read ran during the reload, so the checks above really ran.
        QVERIFY(reads > 0);
        QCOMPARE(model->vSensId().size(), 3000);
        // Every sensor of the new list is marked.
        QCOMPARE(model->getMapChecked().size(), 3000);
        QCOMPARE(model->vSensName().first(), QString("s00001"));
    }
};

// Runs with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
