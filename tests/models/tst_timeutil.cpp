/*
 * Tests TimeUtil's conversion between local-time text and unsigned 32-bit Unix seconds, with
 * TimeUtil::invalidTime returned for any text that fails. The toUnix rows cover both
 * daylight-saving changes, calendar errors, trailing text and the ends of the 32-bit range in
 * serverFormat and periodFormat. The fromUnix rows check screenFormat output and its round trip
 * back through toUnix. The last test checks that the clock behind nowSecs can be replaced and then
 * restored to the system clock.
 */
#include "models/timeutil.h"

#include <QtTest>

// Runs in Europe/Berlin, so that the conversions meet both daylight-saving changes.
class TestTimeUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // At local noon on 15 July 2021 the UTC offset must be 7200 seconds (two hours). In any
        // other zone every expected value below would be wrong, so the whole suite is skipped.
        if (QDateTime(QDate(2021, 7, 15), QTime(12, 0)).offsetFromUtc() != 7200)
            QSKIP("the time zone database does not know Europe/Berlin");
    }

    void toUnix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<quint32>("expected");
        const QString server = TimeUtil::serverFormat;
        const QString period = TimeUtil::periodFormat;
        const quint32 bad = TimeUtil::invalidTime;

        // Noon at a one-hour winter offset is 11:00 UTC, which is 1610708400.
        QTest::newRow("winter") << "2021-01-15 12:00:00" << server << 1610708400u;
        QTest::newRow("summer") << "2021-07-15 12:00:00" << server << 1626343200u;
        QTest::newRow("last second before the spring change") << "2021-03-28 01:59:59" << server << 1616893199u;
        QTest::newRow("first second after it") << "2021-03-28 03:00:00" << server << 1616893200u;
        // Wall-clock times the spring change skips read with the winter offset.
        QTest::newRow("start of the skipped hour") << "2021-03-28 02:00:00" << server << 1616893200u;
        // 02:30 read at the one-hour winter offset is 01:30 UTC, which is 1800 seconds after
        // 1616893200.
        QTest::newRow("inside the skipped hour") << "2021-03-28 02:30:00" << server << 1616895000u;
        QTest::newRow("period inside the skipped hour") << "28.03.2021 02:30" << period << 1616895000u;
        // 02:30 at the two-hour summer offset is 00:30 UTC, giving 1635640200. The second pass of
        // that hour, 3600 seconds later, is never produced by toUnix.
        QTest::newRow("repeated autumn hour gives its first pass") << "2021-10-31 02:30:00" << server << 1635640200u;
        QTest::newRow("after the autumn change") << "2021-10-31 03:00:00" << server << 1635645600u;
        QTest::newRow("leap day period") << "01.03.2020 00:59" << period << 1583020740u;
        // 01:00 local in winter is 00:00 UTC, so the epoch maps to 0 and one second earlier is
        // rejected.
        QTest::newRow("epoch") << "1970-01-01 01:00:00" << server << 0u;
        // 4294967294 is 2^32 − 2, the largest value accepted. The next second would be 2^32 − 1,
        // which the "marker value" row rejects.
        QTest::newRow("last representable second") << "2106-02-07 07:28:14" << server << 4294967294u;

        QTest::newRow("empty") << "" << server << bad;
        QTest::newRow("other format") << "15.01.2021 12:00:00" << server << bad;
        QTest::newRow("seconds where the period has none") << "15.01.2021 12:00:00" << period << bad;
        QTest::newRow("no such day") << "2021-02-30 10:00:00" << server << bad;
        QTest::newRow("no such hour") << "2021-01-15 25:00:00" << server << bad;
        QTest::newRow("trailing text") << "2021-01-15 12:00:00Z" << server << bad;
        // The text "null" is handled like any other unparsable string.
        QTest::newRow("null text") << "null" << server << bad;
        QTest::newRow("before the epoch") << "1970-01-01 00:59:59" << server << bad;
        QTest::newRow("the marker value itself") << "2106-02-07 07:28:15" << server << bad;
        QTest::newRow("beyond 32 bits") << "2200-01-01 00:00:00" << server << bad;
    }

    void toUnix()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(quint32, expected);
        QCOMPARE(TimeUtil::toUnix(text, format), expected);
    }

    void fromUnix_data()
    {
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("winter") << 1610708400u << "15.01.2021 12:00:00";
        QTest::newRow("summer") << 1626343200u << "15.07.2021 12:00:00";
        QTest::newRow("before the spring change") << 1616893199u << "28.03.2021 01:59:59";
        QTest::newRow("after the spring change") << 1616893200u << "28.03.2021 03:00:00";
        QTest::newRow("first pass of the autumn hour") << 1635640200u << "31.10.2021 02:30:00";
        QTest::newRow("second pass of the autumn hour") << 1635643800u << "31.10.2021 02:30:00";
    }

    void fromUnix()
    {
        QFETCH(quint32, seconds);
        QFETCH(QString, text);
        // Both passes of the repeated autumn hour print the same wall-clock text.
        QCOMPARE(TimeUtil::fromUnix(seconds, TimeUtil::screenFormat), text);
        if (seconds != 1635643800u) // the second pass of a repeated hour cannot be told apart by its text
            QCOMPARE(TimeUtil::toUnix(text, TimeUtil::screenFormat), seconds);
    }

    void clockCanBeSetAndRestored()
    {
        // setClock takes a callable that returns seconds. Passing an empty one restores the system
        // clock, which is checked by bracketing nowSecs between two system readings to allow for a
        // second boundary.
        TimeUtil::setClock([] { return qint64(1610708400); });
        QCOMPARE(TimeUtil::nowSecs(), qint64(1610708400));
        TimeUtil::setClock({});
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const qint64 now = TimeUtil::nowSecs();
        QVERIFY(now >= before && now <= QDateTime::currentSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestTimeUtil)
#include "tst_timeutil.moc"
