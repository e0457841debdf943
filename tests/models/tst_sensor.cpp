/*
 * Checks the Sensor singleton's counts, filters, signal columns and checked-sensor map against a
 * fixed clock, together with the on-line rule in SensorRules that the model applies. Each test
 * fills the model's vectors and map directly, calls one method and reads the result from
 * properties, fields or a QSignalSpy on the completion signal. init clears the vectors, the
 * current sensor, the checked map and the MAC list before every test, because all tests share one
 * model instance.
 */
#include "models/sensor.h"
#include "models/sensorrules.h"
#include "models/timeutil.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

namespace {

const qint64 now = 1610708400; // 15.01.2021 11:00:00 UTC

// Formats seconds, mostly taken relative to now, in the server format that the records carry in
// Meas_time.
QString timeText(qint64 secs)
{
    return TimeUtil::fromUnix(quint32(secs), TimeUtil::serverFormat);
}

// The defaults give a 10-minute interval with one send, a 600 s period, which the fixture and most
// rows assume.
SensorRecord sensor(int id, const QString &measTime, int bat, bool settings, int measInt = 10, int txInt = 1)
{
    SensorRecord s;
    s.Id_sens = id;
    s.Sens_MAC = QStringLiteral("MAC%1").arg(id);
    s.Sens_NAME = QStringLiteral("Sensor %1").arg(id);
    s.Meas_time = measTime;
    s.batlevel = quint8(bat);
    s.Sens_New_Sett_Apply = settings;
    s.Sens_Meas_interval = measInt;
    s.Sens_TX_Interval = txInt;
    return s;
}

// Period 600 s, so the on-line limit lies 900 s back.
QVector<SensorRecord> fixture()
{
    // Battery 20 is not low while 19 and 0 are, so the battery-low filter and count pick sensors 2
    // and 3. Sensor 4's unreadable time makes it off line.
    return {sensor(1, timeText(now - 60), 20, true),       // on line
            sensor(2, timeText(now - 3600), 19, false),    // off line, battery low
            sensor(3, timeText(now - 120), 0, false),      // on line, battery low
            sensor(4, QStringLiteral("null"), 100, true)}; // time unreadable
}

// Reads argument i of a spied signal as the type the signal declared.
template <typename T>
T arg(const QList<QVariant> &args, int i)
{
    return args.at(i).value<T>();
}

} // namespace

class TestSensor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy needs these vector types registered to store the arguments of the completion
        // signals.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<QVector<double>>();
        qRegisterMetaType<QVector<bool>>();
        qRegisterMetaType<QVector<QString>>();
        // Both the SensorRules calls and the model's refresh use this fixed now.
        TimeUtil::setClock([] { return now; });
    }

    void init()
    {
        Sensor *m = Sensor::instance();
        m->vSens.clear();
        m->vSensBs.clear();
        m->curSens = SensorRecord();
        m->mapChecked.clear();
        m->vAllMac.clear();
    }

    void onlineBoundary_data()
    {
        QTest::addColumn<QString>("measTime");
        QTest::addColumn<int>("measInt");
        QTest::addColumn<int>("txInt");
        QTest::addColumn<bool>("online");
        const int maxInt = std::numeric_limits<int>::max();

        // Period 10 min x 1 = 600 s and the limit is 1.5 periods, 900 s back. A reading exactly at
        // the limit is off line; one second later it is on line.
        QTest::newRow("exactly at the limit") << timeText(now - 900) << 10 << 1 << false;
        QTest::newRow("one second after it") << timeText(now - 899) << 10 << 1 << true;
        // 5 min x 3 = 900 s, so the limit moves to 1350 s back.
        QTest::newRow("limit of 5 min x 3") << timeText(now - 1350) << 5 << 3 << false;
        QTest::newRow("second after 5 min x 3") << timeText(now - 1349) << 5 << 3 << true;
        // A zero period puts the limit at now itself, so only a reading from after now is on line.
        QTest::newRow("interval 0, now") << timeText(now) << 0 << 1 << false;
        QTest::newRow("interval 0, a second ahead") << timeText(now + 1) << 0 << 1 << true;
        QTest::newRow("count 0, a minute old") << timeText(now - 60) << 10 << 0 << false;
        // With a negative interval, even a reading one second old is off line.
        QTest::newRow("negative interval") << timeText(now - 1) << -10 << 1 << false;
        QTest::newRow("unparsable time") << "null" << 10 << 1 << false;
        QTest::newRow("empty time") << "" << 10 << 1 << false;
        // Only the server format is read; the screen format of the same minute counts as
        // unreadable.
        QTest::newRow("screen format time") << "15.01.2021 10:59:00" << 10 << 1 << false;
        // 1440 x 60 x 60000 s does not fit 32 bits; wrapped, the 1975 reading would be off line.
        QTest::newRow("product beyond 32 bits") << "1975-01-01 00:00:00" << 1440 << 60000 << true;
        // Both intervals at the int maximum must not overflow into a limit later than a 1970
        // reading.
        QTest::newRow("largest intervals") << "1970-01-01 00:00:00" << maxInt << maxInt << true;
    }

    void onlineBoundary()
    {
        QFETCH(QString, measTime);
        QFETCH(int, measInt);
        QFETCH(int, txInt);
        QFETCH(bool, online);
        const SensorRecord s = sensor(1, measTime, 50, false, measInt, txInt);
        QCOMPARE(SensorRules::isOnline(s, now), online);

        // The model reads the settable clock.
        Sensor *m = Sensor::instance();
        m->vSens = {s};
        m->refrashStatistic();
        // The model's counts agree with the rule for a single sensor, so the on-line and off-line
        // counts add up to one.
        QCOMPARE(m->cntSignalOk, online ? 1 : 0);
        QCOMPARE(m->cntSignalNo, online ? 0 : 1);
    }

    void statisticsAddUp()
    {
        Sensor *m = Sensor::instance();
        m->vSens = fixture();
        m->refrashStatistic();
        // Four sensors: two with settings applied, sensors 1 and 3 on line, 2 and 4 off line, and
        // 2 and 3 with a low battery.
        QCOMPARE(m->property("size").toInt(), 4);
        QCOMPARE(m->property("cntConfig").toInt(), 2);
        QCOMPARE(m->property("cntSignalOk").toInt(), 2);
        QCOMPARE(m->property("cntSignalNo").toInt(), 2);
        QCOMPARE(m->property("cntBatLow").toInt(), 2);

        // The counts describe the list of the last run until the next one.
        m->vSens.clear();
        QCOMPARE(m->property("size").toInt(), 4);
        m->refrashStatistic();
        for (const char *name : {"size", "cntConfig", "cntSignalOk", "cntSignalNo", "cntBatLow"})
            QCOMPARE(m->property(name).toInt(), 0);
    }

    void filterCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<int>>("ids");
        // Code 1 lists all, 2 settings applied, 3 on line, 4 off line and 5 battery low. Any other
        // code emits an empty list rather than no signal.
        QTest::newRow("0 none") << 0 << QVector<int>{};
        QTest::newRow("1 all") << 1 << QVector<int>{1, 2, 3, 4};
        QTest::newRow("2 settings applied") << 2 << QVector<int>{1, 4};
        QTest::newRow("3 on line") << 3 << QVector<int>{1, 3};
        QTest::newRow("4 off line") << 4 << QVector<int>{2, 4};
        QTest::newRow("5 battery low") << 5 << QVector<int>{2, 3};
        QTest::newRow("6 unknown") << 6 << QVector<int>{};
        QTest::newRow("-1 unknown") << -1 << QVector<int>{};
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << QVector<int>{};
    }

    void filterCodes()
    {
        QFETCH(int, code);
        QFETCH(QVector<int>, ids);
        Sensor *m = Sensor::instance();
        m->vSens = fixture();
        QSignalSpy spy(m, &Sensor::showListComplete);
        m->showList(code);
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.takeFirst();
        // The signal carries 21 column vectors, and each must have one entry per listed sensor,
        // even when the list is empty.
        QCOMPARE(args.size(), 21);
        QCOMPARE(arg<QVector<int>>(args, 0), ids);
        for (int i = 0; i < args.size(); ++i)
            QCOMPARE(QSequentialIterable(args.at(i).value<QSequentialIterable>()).size(), ids.size());
    }

    void listColumns()
    {
        SensorRecord s = sensor(101, QStringLiteral("2021-01-15 10:59:00"), 55, true, 12, 13);
        s.Meas_temp = 1.5;
        s.Meas_Hum = 2.5;
        s.Meas_Pres = 3.5;
        s.Sens_type = 4;
        s.Sens_Temp_high = 6.5;
        s.Sens_Temp_low = 7.5;
        s.Sens_Hum_high = 8.5;
        s.Sens_Hum_low = 9.5;
        s.Sens_Pres_high = 10.0;
        s.Sens_Pres_low = 11.0;
        s.BS_name = QStringLiteral("Station");
        s.BS_MAC = QStringLiteral("BSMAC");
        // Sensor 7 has an unreadable time, a battery value above 100 and no station, to show how
        // such values reach the columns.
        SensorRecord other = sensor(7, QStringLiteral("?"), 200, false, 1, 2);

        Sensor *m = Sensor::instance();
        m->vSens = {s, other};
        m->vSensBs = {s, other};
        QSignalSpy listSpy(m, &Sensor::showListComplete);
        QSignalSpy bsSpy(m, &Sensor::showSensBsComplete);
        m->showList(1);
        m->showSensBs();
        QCOMPARE(listSpy.count(), 1);
        QCOMPARE(bsSpy.count(), 1);

        for (const bool list : {true, false}) {
            const QList<QVariant> args = list ? listSpy.first() : bsSpy.first();
            QCOMPARE(arg<QVector<int>>(args, 0), (QVector<int>{101, 7}));
            // An unreadable time becomes 4294967295, the largest quint32, while 10:59:00 becomes
            // now minus 60.
            QCOMPARE(arg<QVector<double>>(args, 1), (QVector<double>{1610708340.0, 4294967295.0}));
            QCOMPARE(arg<QVector<double>>(args, 2), (QVector<double>{1.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 3), (QVector<double>{2.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 4), (QVector<double>{3.5, 0}));
            QCOMPARE(arg<QVector<QString>>(args, 5), (QVector<QString>{"MAC101", "MAC7"}));
            QCOMPARE(arg<QVector<int>>(args, 6), (QVector<int>{4, 0}));
            QCOMPARE(arg<QVector<QString>>(args, 7), (QVector<QString>{"Sensor 101", "Sensor 7"}));
            QCOMPARE(arg<QVector<int>>(args, 8), (QVector<int>{55, 200}));
            QCOMPARE(arg<QVector<double>>(args, 9), (QVector<double>{6.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 10), (QVector<double>{7.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 11), (QVector<double>{8.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 12), (QVector<double>{9.5, 0}));
            QCOMPARE(arg<QVector<double>>(args, 13), (QVector<double>{10.0, 0}));
            QCOMPARE(arg<QVector<double>>(args, 14), (QVector<double>{11.0, 0}));
            QCOMPARE(arg<QVector<bool>>(args, 15), (QVector<bool>{true, false}));
            // Columns 16 and 17 carry the measure and send intervals; sensor 7's are 1 and 2.
            QCOMPARE(arg<QVector<int>>(args, 16), (QVector<int>{12, 1}));
            QCOMPARE(arg<QVector<int>>(args, 17), (QVector<int>{13, 2}));
            QCOMPARE(arg<QVector<int>>(args, 18), (QVector<int>{0, 0}));
            // Only the list stands in "..." for a missing station name.
            QCOMPARE(arg<QVector<QString>>(args, 19), (QVector<QString>{"Station", list ? "..." : ""}));
            QCOMPARE(arg<QVector<QString>>(args, 20), (QVector<QString>{"BSMAC", ""}));
        }
    }

    // With the vectors cleared by init, both methods still emit once with empty columns, and
    // showList adds nothing to the checked map.
    void emptyListsStillAnswer()
    {
        Sensor *m = Sensor::instance();
        QSignalSpy listSpy(m, &Sensor::showListComplete);
        QSignalSpy bsSpy(m, &Sensor::showSensBsComplete);
        m->showList(1);
        m->showSensBs();
        QCOMPARE(listSpy.count(), 1);
        QCOMPARE(bsSpy.count(), 1);
        QVERIFY(arg<QVector<int>>(listSpy.first(), 0).isEmpty());
        QVERIFY(arg<QVector<int>>(bsSpy.first(), 0).isEmpty());
        QVERIFY(m->mapChecked.isEmpty());
    }

    void sensorCard()
    {
        SensorRecord &s = Sensor::instance()->curSens;
        // 10:00:00 is one hour before the fixed now, which is 1610704800.
        s = sensor(31, QStringLiteral("2021-01-15 10:00:00"), 77, true, 15, 4);
        s.Meas_temp = 1.25;
        s.Meas_Hum = 2.25;
        s.Meas_Pres = 3.25;
        s.Sens_type = 12;
        s.Sens_Temp_high = 4.25;
        s.Sens_Temp_low = 5.25;
        s.Sens_Temp_step = 6.25;
        s.Sens_Hum_high = 7.25;
        s.Sens_Hum_low = 8.25;
        s.Sens_Hum_step = 9.25;
        s.Sens_Pres_high = 110;
        s.Sens_Pres_low = 90;
        s.Sens_Pres_step = 2;
        s.BS_name = QStringLiteral("Station");
        s.BS_MAC = QStringLiteral("BSMAC");
        QSignalSpy spy(Sensor::instance(), &Sensor::showSensorComplete);
        Sensor::instance()->showSensor();
        QCOMPARE(spy.count(), 1);
        const QVariantList expected{31, 1610704800.0, 1.25, 2.25, 3.25, "MAC31", 12, "Sensor 31", 77, 4.25,
                                    5.25, 6.25, 7.25, 8.25, 9.25, 110.0, 90.0, 2.0, true, 15, 4,
                                    "Station", "BSMAC"};
        // The card signal carries 23 values in the order listed in expected, with the time as
        // seconds in a double and the pressure limits as doubles.
        QCOMPARE(spy.first(), expected);
    }

    void listChecksNewSensorsOnly()
    {
        Sensor *m = Sensor::instance();
        // A stale entry of a vanished sensor and a sensor switched off by the user.
        m->mapChecked = {{"99", true}, {"1", false}};
        m->vSens = {sensor(1, "", 0, false), sensor(2, "", 0, false)};
        // Code 1 adds only ids not yet in the map, as checked. The stale entry 99 and the user's
        // false for 1 stay as they were.
        m->showList(1);
        const QVariantMap expected{{"99", true}, {"1", false}, {"2", true}};
        QCOMPARE(m->property("mapChecked").toMap(), expected);

        // Every other code, including those with no matching rows, leaves the map untouched even
        // as new sensors are added.
        for (int code : {0, 2, 3, 4, 5, 6, -1}) {
            m->vSens.append(sensor(10 + code, "", 0, true));
            m->showList(code);
            QCOMPARE(m->mapChecked, expected);
        }
    }

    void checkedChanges()
    {
        Sensor *m = Sensor::instance();
        // An empty map and a map of only false values both count as nothing checked.
        QVERIFY(!m->mapCheckedState());
        m->mapChecked = {{"1", false}, {"2", false}, {"3", false}};
        QVERIFY(!m->mapCheckedState());

        // An id not in the map is ignored rather than added.
        m->mapCheckedChange(QStringLiteral("4"), true);
        QCOMPARE(m->mapChecked.size(), 3);
        QVERIFY(!m->mapCheckedState());

        m->mapCheckedChange(QStringLiteral("2"), true);
        QVERIFY(m->mapCheckedState());
        QCOMPARE(m->mapChecked.value("2"), QVariant(true));
        QCOMPARE(m->mapChecked.value("1"), QVariant(false));

        // The one-argument form sets every existing key to the same value.
        m->mapCheckedChange(true);
        QCOMPARE(m->mapChecked, (QVariantMap{{"1", true}, {"2", true}, {"3", true}}));
        m->mapCheckedChange(false);
        QCOMPARE(m->mapChecked, (QVariantMap{{"1", false}, {"2", false}, {"3", false}}));
        QVERIFY(!m->mapCheckedState());
    }

    void checkedMacs_data()
    {
        QTest::addColumn<QVariantMap>("checked");
        QTest::addColumn<QVector<QString>>("shown");
        QTest::addColumn<QVector<QString>>("all");
        QTest::newRow("empty") << QVariantMap{} << QVector<QString>{} << QVector<QString>{};
        // Keys are texts: "10" sorts before "9".
        QTest::newRow("9 and 10 checked") << QVariantMap{{"9", true}, {"10", true}}
                                          << QVector<QString>{"MAC10", "MAC9"} << QVector<QString>{"MAC10", "MAC9"};
        QTest::newRow("only 9 checked") << QVariantMap{{"9", true}, {"10", false}} << QVector<QString>{"MAC9"}
                                        << QVector<QString>{"MAC10", "MAC9"};
        QTest::newRow("none checked") << QVariantMap{{"9", false}, {"10", false}} << QVector<QString>{}
                                      << QVector<QString>{"MAC10", "MAC9"};
        QTest::newRow("vanished sensor") << QVariantMap{{"10", true}, {"11", true}, {"9", true}}
                                         << QVector<QString>{"MAC10", "MAC9"} << QVector<QString>{"MAC10", "MAC9"};
    }

    void checkedMacs()
    {
        QFETCH(QVariantMap, checked);
        QFETCH(QVector<QString>, shown);
        QFETCH(QVector<QString>, all);
        Sensor *m = Sensor::instance();
        // Two records with id 9: the first one counts.
        SensorRecord twin = sensor(9, "", 0, false);
        twin.Sens_MAC = QStringLiteral("TWIN");
        // Sensor 12 is in no map, so it is neither shown nor listed: vAllMac follows the map's
        // keys, not vSens.
        m->vSens = {sensor(9, "", 0, false), sensor(10, "", 0, false), twin, sensor(12, "", 0, false)};
        m->mapChecked = checked;
        // The shown MACs are those of checked keys in key order; key 11 has no sensor and is
        // skipped.
        QCOMPARE(m->getShowMac(), shown);
        // A leftover value must be replaced, not appended to.
        m->vAllMac = {QStringLiteral("OLD")};
        m->updateAllMac();
        QCOMPARE(m->property("vAllMac").value<QVector<QString>>(), all);
    }
};

QTEST_GUILESS_MAIN(TestSensor)
#include "tst_sensor.moc"
