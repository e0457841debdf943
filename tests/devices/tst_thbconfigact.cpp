/*
 * Exercises ThbConfigAct against one sensor row in S_CONDITIONAL_SENSORS, which is reset before
 * every test. thbConf_GetID reads a row and answers with setInfo, setMeas and setRadio.
 * thbConf_WriteToDB checks a name, limits and intervals against a model and answers with exactly
 * one of setParamOk or setParamERROR; thbSetAlert does the same for six alert thresholds. Refused
 * input must leave the row's text exactly as it was.
 */
#include "devices/thbconfigact.h"
#include "tests/devices/storedb.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

using namespace StoreDb;

class TestThbConfigAct : public QObject
{
    Q_OBJECT

    QSqlDatabase db;
    ThbConfigAct act;

    // Saves with the limit and interval texts of the row; returns the signal that answered.
    QString save(int id, const QString &type, const QStringList &texts)
    {
        QSignalSpy ok(&act, &ThbConfigAct::setParamOk);
        QSignalSpy err(&act, &ThbConfigAct::setParamERROR);
        act.thbConf_WriteToDB(id, type, "Saved", texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
                              texts[6], texts[7]);
        // Any other mix, including no signal at all, yields "both", so a silent call also fails
        // the comparison.
        return ok.count() == 1 && err.isEmpty() ? "ok" : err.count() == 1 && ok.isEmpty() ? "error" : "both";
    }

private slots:
    void initTestCase() { db = open(); }
    void init()
    {
        clear(db);
        // The row holds values with more decimals than the screen shows and a name with
        // surrounding spaces, so the reads below check rounding and trimming. Type code 8 reads
        // back as ZRX2.
        QVERIFY(addSensor(db, 1, 8, "  Fridge 1 ",
                          {{"SENS_UID", "0A1B2C3D"}, {"SENS_BATT_LEVEL", 3.456}, {"SENS_TEMP_LOW", -20.04},
                           {"SENS_TEMP_HIGH", 40.06}, {"SENS_HUM_LOW", 30}, {"SENS_HUM_HIGH", 60},
                           {"SENS_PRES_LOW", 90}, {"SENS_PRES_HIGH", 110}, {"SENS_TEMP_LAST", 21.347},
                           {"SENS_HUM_LAST", 45.556}, {"SENS_MEAS_INTERVAL", 10}, {"SENS_TX_INTERVAL", 6},
                           {"SENS_COND_TIME_LAST", QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30))},
                           {"SENS_APPLAY_SETTINGS", 0}}));
    }

    void readsTheRow()
    {
        QSignalSpy info(&act, &ThbConfigAct::setInfo);
        QSignalSpy meas(&act, &ThbConfigAct::setMeas);
        QSignalSpy radio(&act, &ThbConfigAct::setRadio);
        act.thbConf_GetID(1);
        QCOMPARE(info.count(), 1);
        // Battery 3.456 is shown as 3.46, the name is trimmed, and the time is formatted as text.
        QCOMPARE(info[0], QVariantList({"ZRX2", "0A1B2C3D", "Fridge 1", "10:20:30 01.03.26", 3.46, false}));
        const QVariantList m = meas.at(0);
        // Readings keep two decimals (21.347 → 21.35) while limits keep one (40.06 → 40.1). The
        // absent pressure reading is 0.0, and all six alert texts are empty.
        QCOMPARE(m.mid(0, 9), QVariantList({21.35, -20.0, 40.1, 45.56, 30.0, 60.0, 0.0, 90.0, 110.0}));
        QCOMPARE(m.mid(9), QVariantList({"", "", "", "", "", ""}));
        // The radio answer carries the reading time in seconds, the measuring interval 10, and the
        // period 60, which is 10 × 6 transmit intervals.
        QCOMPARE(radio[0], QVariantList({double(QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)).toSecsSinceEpoch()), 10, 60}));
    }

    void missingValues_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("time");
        // Even without a row, one setInfo is sent, with empty text and time 0. An unknown type
        // code gives an empty model and, with no reading, time 4294967295.
        QTest::newRow("no such row") << 99 << "" << "" << 0.0;
        QTest::newRow("unknown code, no reading") << 2 << "" << "" << 4294967295.0;
    }
    void missingValues()
    {
        QFETCH(int, id);
        QVERIFY(addSensor(db, 2, 10, "Odd"));
        QSignalSpy info(&act, &ThbConfigAct::setInfo);
        QSignalSpy radio(&act, &ThbConfigAct::setRadio);
        act.thbConf_GetID(id);
        QCOMPARE(info.count(), 1);
        QTEST(info[0][0].toString(), "type");
        QTEST(info[0][3].toString(), "date");
        QTEST(radio[0][0].toDouble(), "time");
    }

    void savesTheFamilysLimits_data()
    {
        // Each model writes only the limits it has: ZRX1 and ZRX1B write humidity and pressure,
        // ZRX1C and ZRX2 write humidity only, and ZRX2B and ZRX2C write neither.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hum");
        QTest::addColumn<bool>("pres");
        QTest::newRow("ZRX1") << "ZRX1" << true << true;
        QTest::newRow("ZRX1B") << "ZRX1B" << true << true;
        QTest::newRow("ZRX1C") << "ZRX1C" << true << false;
        QTest::newRow("ZRX2") << "ZRX2" << true << false;
        QTest::newRow("ZRX2B") << "ZRX2B" << false << false;
        QTest::newRow("ZRX2C") << "ZRX2C" << false << false;
    }
    void savesTheFamilysLimits()
    {
        QFETCH(QString, type);
        QFETCH(bool, hum);
        QFETCH(bool, pres);
        // Limits the model lacks may be any text: they are not used.
        const QString humText = hum ? "35.5" : "x", presText = pres ? "95" : "";
        // The text order is temperature low and high, humidity low and high, pressure low and
        // high, measuring interval, and period. A leading space in a number is accepted.
        QCOMPARE(save(1, type, {"-5.5", " 7.25", humText, "55", presText, "105", "10", "65"}), QString("ok"));
        QCOMPARE(column(db, 1, "SENS_NAME").toString(), QString("Saved"));
        QCOMPARE(column(db, 1, "SENS_TEMP_LOW").toDouble(), -5.5);
        QCOMPARE(column(db, 1, "SENS_TEMP_HIGH").toDouble(), 7.25);
        QCOMPARE(column(db, 1, "SENS_HUM_LOW").toDouble(), hum ? 35.5 : 30.0);
        QCOMPARE(column(db, 1, "SENS_PRES_LOW").toDouble(), pres ? 95.0 : 90.0);
        QCOMPARE(column(db, 1, "SENS_MEAS_INTERVAL").toInt(), 10);
        QCOMPARE(column(db, 1, "SENS_TX_INTERVAL").toInt(), 6); // 65 / 10, truncated
        // A successful save sets SENS_APPLAY_SETTINGS to 1.
        QCOMPARE(column(db, 1, "SENS_APPLAY_SETTINGS").toInt(), 1);
        // Stored as numbers, so they read back as the screen shows them.
        QSignalSpy meas(&act, &ThbConfigAct::setMeas);
        act.thbConf_GetID(1);
        QCOMPARE(meas[0][1].toDouble(), -5.5);
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("texts");
        // Each row changes one text of this valid set. Refused values include a decimal comma,
        // letters, empty or infinite numbers, and SQL fragments. Intervals of zero, negative or
        // text are refused, as is a period of zero or one below the interval (5 / 10 would give 0
        // transmits). So is a model name that is unknown or not in upper case.
        const QStringList good{"1", "8", "30", "60", "90", "110", "10", "60"};
        auto with = [&](int i, const QString &t) { QStringList l = good; l[i] = t; return l; };
        QTest::newRow("decimal comma") << "ZRX1" << with(0, "5,5");
        QTest::newRow("letters") << "ZRX2" << with(1, "warm");
        QTest::newRow("empty limit") << "ZRX2B" << with(0, "");
        QTest::newRow("injection") << "ZRX1" << with(4, "1, SENS_NAME='x'");
        QTest::newRow("not finite") << "ZRX1" << with(3, "inf");
        // ZRX1C does have humidity, so its humidity text is checked.
        QTest::newRow("humidity of ZRX1C") << "ZRX1C" << with(2, "5,5");
        QTest::newRow("interval 0") << "ZRX2" << with(6, "0");
        QTest::newRow("interval text") << "ZRX2" << with(6, "ten");
        QTest::newRow("negative interval") << "ZRX2" << with(6, "-10");
        QTest::newRow("period below interval") << "ZRX2" << with(7, "5");
        QTest::newRow("period 0") << "ZRX2" << with(7, "0");
        QTest::newRow("unknown model") << "" << good;
        QTest::newRow("model in lower case") << "zrx2" << good;
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, texts);
        const QString before = rowText(db, "S_CONDITIONAL_SENSORS", "ID_SENS = 1");
        QCOMPARE(save(1, type, texts), QString("error"));
        QCOMPARE(rowText(db, "S_CONDITIONAL_SENSORS", "ID_SENS = 1"), before);
    }

    void nameIsStoredAsGiven()
    {
        QSignalSpy ok(&act, &ThbConfigAct::setParamOk);
        // Empty pressure texts are fine for ZRX2. The name is written as given, spaces and quotes
        // included, even though reading it back trims it.
        act.thbConf_WriteToDB(1, "ZRX2", " O'Brien \"store\"; -- ", "1", "8", "30", "60", "", "", "10", "60");
        QCOMPARE(ok.count(), 1);
        QCOMPARE(column(db, 1, "SENS_NAME").toString(), QString(" O'Brien \"store\"; -- "));
    }

    void alerts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("readBack");
        // Empty text clears a threshold, and set values read back with one decimal (2.25 → 2.3).
        // One bad text refuses all six, so nothing is written.
        QTest::newRow("one set, five none") << QStringList{"-5.5", "", "", "", "", ""} << true
                                            << QStringList{"-5.5", "", "", "", "", ""};
        QTest::newRow("all set") << QStringList{"1", "2.25", "3", "4", "5", "6"} << true
                                 << QStringList{"1.0", "2.3", "3.0", "4.0", "5.0", "6.0"};
        QTest::newRow("decimal comma") << QStringList{"5,5", "", "", "", "", ""} << false << QStringList{"", "", "", "", "", ""};
        QTest::newRow("statement text") << QStringList{"", "", "", "", "", "1 WHERE 1=1; --"} << false
                                        << QStringList{"", "", "", "", "", ""};
    }
    void alerts()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, ok);
        QSignalSpy good(&act, &ThbConfigAct::setAlertOk);
        QSignalSpy bad(&act, &ThbConfigAct::setAlertERROR);
        act.thbSetAlert(1, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        QCOMPARE(good.count(), ok ? 1 : 0);
        QCOMPARE(bad.count(), ok ? 0 : 1);
        // SENS_ALERT_TEMP_HIGH stays NULL when its text is empty or the save was refused.
        QCOMPARE(column(db, 1, "SENS_ALERT_TEMP_HIGH").isNull(), texts[1].isEmpty() || !ok);
        QSignalSpy meas(&act, &ThbConfigAct::setMeas);
        act.thbConf_GetID(1);
        QStringList readBack;
        // setMeas arguments 9 to 14 are the six alert texts.
        for (int i = 9; i < 15; ++i)
            readBack << meas[0][i].toString();
        QTEST(readBack, "readBack");
    }
};

// QTEST_GUILESS_MAIN gives a core application, which is enough for the database and the signals.
QTEST_GUILESS_MAIN(TestThbConfigAct)
#include "tst_thbconfigact.moc"
