// A downloaded device log turned into one sensor of the sensor model.
#include "devices/usbmanager.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "tests/devices/usbtestutil.h"

#include <QtTest>

using HidSim::LogSlot;

namespace {

constexpr quint32 t0 = 1767225600; // 01.01.2026 00:00 UTC

// Downloads these records, in this write order, through the simulated sensor.
bool download(UsbManager &m, const std::vector<LogSlot> &records)
{
    // Resetting first drops any device and ring left by an earlier call, so the log holds only
    // these records; the spy is made before readLog so its success signal cannot be missed.
    HidSim::reset();
    HidSim::Device d = HidSim::makeSensor("ZRX1B");
    HidSim::writeRing(d, records);
    HidSim::attach(d);
    QSignalSpy done(&m, &UsbManager::success);
    // The period runs from t0 to one day later, wide enough for every record offset these tests
    // use (at most 900 seconds).
    m.readLog(TimeUtil::fromUnix(t0, TimeUtil::periodFormat),
              TimeUtil::fromUnix(t0 + 86400, TimeUtil::periodFormat));
    // True only when the wait succeeds and success was emitted exactly once; a second success also
    // fails the download.
    return m.wait(10000) && done.count() == 1;
}

void transform(UsbManager &m, const QString &type = QStringLiteral("ZRX1B"))
{
    // The six numbers are copied into every history record as temp, hum and pres low/high limits,
    // not into the sensor's own Sens_Temp_low, as oneSensorWithItsHistory checks.
    m.transformHistoryToSens(QStringLiteral("Склад"), QStringLiteral("00A1B2C3"), type, 2, 8, 30, 70, 86, 106);
}

} // namespace

class TestLogToSensor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneSensorWithItsHistory();
    void modelCode_data();
    void modelCode();
    void emptyLogLeavesNoSensor();
    void repeatedCallReplacesTheSeries();
};

void TestLogToSensor::init()
{
    // The series lives in the Sensor singleton, so each test starts by emptying it.
    Sensor::instance()->clearVSensMeas();
}

void TestLogToSensor::oneSensorWithItsHistory()
{
    UsbManager m;
    // Out of order, one time twice; the last record sent is not the latest.
    QVERIFY(download(m, {
                            {t0 + 600, {-5, -25}, {45, 50}, {99, 12}, 140},
                            {t0 + 300, {4, 10}, {50, 0}, {98, 0}, 141},
                            {t0 + 900, {23, 45}, {60, 1}, {97, 99}, 142},
                            {t0 + 600, {6, 0}, {44, 0}, {100, 0}, 143},
                            {t0 + 450, {5, 5}, {51, 0}, {98, 50}, 139},
                        }));
    transform(m);

    const QVector<SensorRecord> &series = Sensor::instance()->vSensMeas;
    QCOMPARE(series.size(), 1);
    const SensorRecord &s = series.first();
    QCOMPARE(s.Sens_MAC, QStringLiteral("00A1B2C3"));
    QCOMPARE(s.Sens_NAME, QStringLiteral("Склад"));
    // 4 is the code for ZRX1B, the type transform passes by default (see modelCode_data).
    QCOMPARE(s.Sens_type, 4);
    QCOMPARE(int(s.batlevel), 139); // raw byte of the last record sent
    QCOMPARE(s.Id_sens, 0);
    QCOMPARE(s.Sens_Temp_low, 0.0);
    // Keys come out sorted by time and the doubled t0 + 600 is kept once, so five records give
    // four entries.
    QCOMPARE(s.history.keys(), QList<quint32>({t0 + 300, t0 + 450, t0 + 600, t0 + 900}));

    const MeasRecord later = s.history.value(t0 + 600); // the later record wins
    QCOMPARE(later.temp, 6.0);
    QCOMPARE(later.hum, 44.0);
    QCOMPARE(later.pres, 100.0);
    const MeasRecord last = s.history.value(t0 + 900);
    // Each value pair is a whole part and hundredths: {23, 45} gives 23.45, {60, 1} gives 60.01,
    // {97, 99} gives 97.99.
    QCOMPARE(last.temp, 23.45);
    QCOMPARE(last.hum, 60.01);
    QCOMPARE(last.pres, 97.99);
    for (const MeasRecord &r : s.history) {
        QCOMPARE(r.temp_low, 2.0);
        QCOMPARE(r.temp_high, 8.0);
        QCOMPARE(r.hum_low, 30.0);
        QCOMPARE(r.hum_high, 70.0);
        QCOMPARE(r.pres_low, 86.0);
        QCOMPARE(r.pres_high, 106.0);
        QVERIFY(r.lat.isEmpty());
        QVERIFY(r.lon.isEmpty());
    }
    // {5, 5} gives 5.05, not 5.5: the second number counts hundredths.
    QCOMPARE(s.history.value(t0 + 450).temp, 5.05);
    QVERIFY(m.getCheckUsb());
}

void TestLogToSensor::modelCode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("ZRX1") << "ZRX1" << 2;
    QTest::newRow("ZRX1B") << "ZRX1B" << 4;
    QTest::newRow("ZRX1C") << "ZRX1C" << 6;
    QTest::newRow("ZRX2") << "ZRX2" << 8;
    QTest::newRow("ZRX2B") << "ZRX2B" << 12;
    QTest::newRow("ZRX2C") << "ZRX2C" << 14;
    QTest::newRow("BRIDGE") << "BRIDGE" << 8;
    // Anything not listed, including an empty or lower-case name, falls back to 8, the same code
    // as ZRX2 and BRIDGE, so the match is case-sensitive.
    QTest::newRow("empty") << "" << 8;
    QTest::newRow("lower case") << "zrx1" << 8;
}

void TestLogToSensor::modelCode()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    UsbManager m;
    QVERIFY(download(m, {{t0 + 60, {1, 0}, {2, 0}, {3, 0}, 100}}));
    transform(m, type);
    // value(0) yields a default record if the series came out empty, so a missing sensor fails the
    // comparison instead of crashing.
    QCOMPARE(Sensor::instance()->vSensMeas.value(0).Sens_type, code);
}

void TestLogToSensor::emptyLogLeavesNoSensor()
{
    UsbManager m;
    // A record placed beforehand shows that transform empties the series even when no log has been
    // downloaded.
    Sensor::instance()->vSensMeas.append(SensorRecord());
    transform(m); // nothing downloaded yet
    QVERIFY(Sensor::instance()->vSensMeas.isEmpty());

    // A slot whose time is 0 counts as empty, so the log yields no measurement and the sensor is
    // dropped again.
    QVERIFY(download(m, {{0, {1, 0}, {2, 0}, {3, 0}, 100}})); // only an empty slot
    Sensor::instance()->vSensMeas.append(SensorRecord());
    transform(m);
    QVERIFY(Sensor::instance()->vSensMeas.isEmpty());
}

void TestLogToSensor::repeatedCallReplacesTheSeries()
{
    UsbManager m;
    QVERIFY(download(m, {{t0 + 60, {1, 0}, {2, 0}, {3, 0}, 100}, {t0 + 120, {1, 50}, {2, 0}, {3, 0}, 99}}));
    transform(m);
    // A second call over the same log replaces the series instead of adding a second sensor or
    // doubling its two records.
    transform(m);
    QCOMPARE(Sensor::instance()->vSensMeas.size(), 1);
    QCOMPARE(Sensor::instance()->vSensMeas.first().history.size(), 2);
}

QTEST_GUILESS_MAIN(TestLogToSensor)
#include "tst_logtosensor.moc"
