/*
 * Tests that Sensor::showSensMeas keeps, for each requested MAC, the history points inside a
 * minute-resolution period, and that showSensBsMeas keeps every point from vSensBs with no time
 * filter. Both methods emit showSensMeasComplete once with 13 parallel columns. Each test seeds
 * the singleton's vSensMeas and vSensBs, records the signal with a QSignalSpy and passes the
 * arguments to points(), which flattens them into "MAC@yyyy hh:mm:ss" strings. The Sensor
 * singleton keeps its state from test to test, so init() reseeds vSensMeas and empties vSensBs
 * before each one.
 */
#include "models/sensor.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a UTC timestamp in whole seconds and narrows it to quint32, the key type of a record's
// history.
quint32 at(int y, int mo, int d, int h, int mi, int s)
{
    return quint32(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch());
}

quint32 jan10(int h, int mi, int s = 0)
{
    // Every fixture point lies on 10 January 2021 in UTC except one point far in the future.
    return at(2021, 1, 10, h, mi, s);
}

SensorRecord series(const QString &mac, const QString &name, int type, const QVector<quint32> &times)
{
    SensorRecord s;
    s.Sens_MAC = mac;
    s.Sens_NAME = name;
    s.Sens_type = type;
    // Each time becomes a history key, and its point's temperature is derived from the key so that
    // points() can check the columns line up.
    for (quint32 t : times) {
        MeasRecord p;
        p.temp = t % 1000; // tells the points apart
        s.history.insert(t, p);
    }
    return s;
}

QVector<SensorRecord> fixture()
{
    // Alpha's points sit at 9:59:59 (one second before the period), exactly on both period ends,
    // at 10:05:30 (inside the last minute but after it) and in 2030 (reached only with no upper
    // bound). Beta's 9:00 point falls before the period.
    return {series("AA", "Alpha", 2,
                   {jan10(9, 59, 59), jan10(10, 0), jan10(10, 2), jan10(10, 5), jan10(10, 5, 30),
                    at(2030, 1, 1, 0, 0, 0)}),
            series("BB", "Beta", 8, {jan10(9, 0), jan10(10, 1), jan10(10, 3)}),
            // A second record with a MAC already listed never contributes.
            series("AA", "Alpha twin", 4, {jan10(10, 4)})};
}

// "MAC@hh:mm:ss" per packed point, checked against the point's own temperature.
QStringList points(const QList<QVariant> &args)
{
    // Reads column 0 (time), column 1 (temperature) and column 6 (MAC). If a temperature differs
    // from its time modulo 1000, this returns a single marker string so that the QCOMPARE shows
    // the mismatch.
    const auto times = args.at(0).value<QVector<double>>();
    const auto temps = args.at(1).value<QVector<double>>();
    const auto uids = args.at(6).value<QVector<QString>>();
    QStringList out;
    for (int i = 0; i < times.size(); ++i) {
        const quint32 t = quint32(times.at(i));
        if (temps.at(i) != t % 1000)
            return {QStringLiteral("columns out of step")};
        // The year is kept in the text so that the 2030 point can be told apart from a 2021 point
        // with the same clock time.
        out << uids.at(i) + '@' + QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString("yyyy hh:mm:ss");
    }
    return out;
}

} // namespace

class TestSensorSeries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registering these vector types lets QSignalSpy store the signal's vector arguments as
        // QVariants.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<QVector<double>>();
        qRegisterMetaType<QVector<QString>>();
    }

    void init()
    {
        // This resets the singleton's state so that each test and data row starts from the same
        // fixture.
        Sensor::instance()->vSensMeas = fixture();
        Sensor::instance()->vSensBs.clear();
    }

    void period_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QVector<QString>>("macs");
        QTest::addColumn<QStringList>("expected");
        // Period bounds use "dd.MM.yyyy hh:mm". Both ends are inclusive to the minute.
        const QString from = QStringLiteral("10.01.2021 10:00");
        const QString to = QStringLiteral("10.01.2021 10:05");
        const QStringList alpha{"AA@2021 10:00:00", "AA@2021 10:02:00", "AA@2021 10:05:00"};
        const QStringList beta{"BB@2021 10:01:00", "BB@2021 10:03:00"};

        // The period ends carry no seconds: 10:05:30 lies after it.
        QTest::newRow("ends included") << from << to << QVector<QString>{"AA"} << alpha;
        QTest::newRow("one-minute period") << to << to << QVector<QString>{"AA"} << QStringList{"AA@2021 10:05:00"};
        // When min is later than max the bounds are not swapped: the result is empty even with
        // both MACs.
        QTest::newRow("min after max") << to << from << QVector<QString>{"AA", "BB"} << QStringList{};
        // An empty min, or one written with seconds, does not parse and yields no points. An
        // unparsable max instead removes the upper bound (next rows).
        QTest::newRow("unparsable min") << "" << to << QVector<QString>{"AA"} << QStringList{};
        QTest::newRow("min with seconds") << "10.01.2021 10:00:00" << to << QVector<QString>{"AA"} << QStringList{};
        QTest::newRow("unparsable max") << from << "later" << QVector<QString>{"AA"}
                                        << (alpha + QStringList{"AA@2021 10:05:30", "AA@2030 00:00:00"});
        QTest::newRow("both unparsable") << "x" << "y" << QVector<QString>{"AA"} << QStringList{};
        // Output is grouped by the order of the requested MACs, and each group is in time order.
        QTest::newRow("requested order, then time") << from << to << QVector<QString>{"BB", "AA"} << beta + alpha;
        QTest::newRow("unknown MAC skipped") << from << to << QVector<QString>{"ZZ", "BB"} << beta;
        QTest::newRow("repeated MAC repeats") << from << to << QVector<QString>{"BB", "BB"} << beta + beta;
        QTest::newRow("MACs are case-sensitive") << from << to << QVector<QString>{"aa"} << QStringList{};
        QTest::newRow("no MACs") << from << to << QVector<QString>{} << QStringList{};
    }

    void period()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QVector<QString>, macs);
        QFETCH(QStringList, expected);
        // The spy is created before the call, so it catches the single synchronous emission.
        QSignalSpy spy(Sensor::instance(), &Sensor::showSensMeasComplete);
        Sensor::instance()->showSensMeas(min, max, macs);
        QCOMPARE(spy.count(), 1);
        // Beyond the point strings, every one of the 13 columns must have one entry per expected
        // point, including zero entries when nothing matches.
        QCOMPARE(spy.first().size(), 13);
        QCOMPARE(points(spy.first()), expected);
        for (const QVariant &column : spy.first())
            QCOMPARE(column.value<QSequentialIterable>().size(), expected.size());
    }

    void columns()
    {
        // Feeds one point whose first nine MeasRecord fields are 1 to 9 through both methods. This
        // checks that both emit the same column layout, for example fields 4, 5 and 6 go to column
        // 2 as 4, column 9 as 6 and column 10 as 5.
        SensorRecord s = series("CC", "Gamma", 14, {});
        const MeasRecord p{1, 2, 3, 4, 5, 6, 7, 8, 9, QString(), QString()};
        s.history.insert(jan10(10, 1), p);
        Sensor::instance()->vSensMeas = {s};
        Sensor::instance()->vSensBs = {s};
        QSignalSpy spy(Sensor::instance(), &Sensor::showSensMeasComplete);
        Sensor::instance()->showSensMeas("10.01.2021 10:00", "10.01.2021 10:05", {"CC"});
        Sensor::instance()->showSensBsMeas({"CC"});
        QCOMPARE(spy.count(), 2);
        // spy.at(0) comes from showSensMeas and spy.at(1) from showSensBsMeas.
        for (int call = 0; call < 2; ++call) {
            const QList<QVariant> args = spy.at(call);
            const auto d = [&args](int i) { return args.at(i).value<QVector<double>>(); };
            QCOMPARE(d(0), QVector<double>{double(jan10(10, 1))});
            QCOMPARE(d(1), QVector<double>{1});
            QCOMPARE(d(2), QVector<double>{4});
            QCOMPARE(d(3), QVector<double>{7});
            QCOMPARE(args.at(4).value<QVector<int>>(), QVector<int>{14});
            QCOMPARE(args.at(5).value<QVector<QString>>(), QVector<QString>{"Gamma"});
            QCOMPARE(args.at(6).value<QVector<QString>>(), QVector<QString>{"CC"});
            // High before low for each quantity.
            QCOMPARE(d(7), QVector<double>{3});
            QCOMPARE(d(8), QVector<double>{2});
            QCOMPARE(d(9), QVector<double>{6});
            QCOMPARE(d(10), QVector<double>{5});
            QCOMPARE(d(11), QVector<double>{9});
            QCOMPARE(d(12), QVector<double>{8});
        }
    }

    void tripSeries_data()
    {
        QTest::addColumn<QList<QString>>("macs");
        QTest::addColumn<QStringList>("expected");
        const QStringList beta{"BB@2021 09:00:00", "BB@2021 10:01:00", "BB@2021 10:03:00"};
        const QStringList alpha{"AA@2021 09:59:59", "AA@2021 10:00:00", "AA@2021 10:02:00",
                                "AA@2021 10:05:00", "AA@2021 10:05:30", "AA@2030 00:00:00"};
        // The station series ignore time, so the 9:59:59 and 2030 points appear. An unknown MAC
        // adds nothing, and a repeated MAC repeats its whole series.
        QTest::newRow("every point, whatever its time") << QList<QString>{"AA"} << alpha;
        QTest::newRow("requested order") << QList<QString>{"BB", "AA"} << beta + alpha;
        QTest::newRow("unknown and repeated") << QList<QString>{"ZZ", "BB", "BB"} << beta + beta;
        QTest::newRow("no MACs") << QList<QString>{} << QStringList{};
    }

    void tripSeries()
    {
        QFETCH(QList<QString>, macs);
        QFETCH(QStringList, expected);
        Sensor::instance()->vSensBs = fixture();
        Sensor::instance()->vSensMeas.clear(); // the trip's series come from the station's sensors alone
        QSignalSpy spy(Sensor::instance(), &Sensor::showSensMeasComplete);
        Sensor::instance()->showSensBsMeas(macs);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(points(spy.first()), expected);
    }

    void clearEmptiesTheSeries()
    {
        Sensor *m = Sensor::instance();
        // invokeMethod succeeds only if clearVSensMeas is callable through the meta-object.
        // Calling it again on the already empty vector must leave it empty.
        QVERIFY(QMetaObject::invokeMethod(m, "clearVSensMeas"));
        QVERIFY(m->vSensMeas.isEmpty());
        m->clearVSensMeas();
        QVERIFY(m->vSensMeas.isEmpty());
        QSignalSpy spy(m, &Sensor::showSensMeasComplete);
        // With no records, showSensMeas still emits exactly once, with empty columns.
        m->showSensMeas("10.01.2021 10:00", "10.01.2021 10:05", {"AA"});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(points(spy.first()), QStringList{});
    }
};

// Runs under a QCoreApplication, with no GUI objects.
QTEST_GUILESS_MAIN(TestSensorSeries)
#include "tst_sensorseries.moc"
