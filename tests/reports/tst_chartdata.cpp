/*
 * Tests the chart data helpers: testCond_ThinSeries against a reference that removes points from
 * the end, the range sentinel of widenRange, and StoredTimeReader, which turns stored time texts
 * into Unix seconds or −1. The time tests set TZ and call tzset so that the reader and QDateTime
 * both read local time in the zone under test. QDateTime's reading of the same text is the
 * expected value. They set UTC back before any comparison that could end the test early.
 */
#include "reports/chartdata.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>

namespace {

// The thinning as first described: remove step - 1 points at a time, from the end.
QVector<double> thinnedByRemoval(int n)
{
    // Each value is its own index, so the values that survive show which points were kept.
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    // The step comes from the same thinningStep the code under test uses; a step of 1 keeps every
    // point.
    const int step = thinningStep(n);
    if (step == 1)
        return v;
    // Walking from the end, each pass removes index k and the step − 2 indices below it, keeping k
    // − step + 1. Removing from the back leaves the lower indices where they were. With a step of
    // 2 and 10 000 points it removes 9 999, 9 997 … 1 and keeps 0, 2 … 9 998.
    for (int k = n - 1; k > 0; k -= step) {
        // The j >= 0 bound ends the last pass at the front, where fewer than step − 1 points may
        // remain.
        for (int j = k; j >= k - step + 2 && j >= 0; --j)
            v.remove(j);
    }
    return v;
}

} // namespace

class TestChartData : public QObject
{
    Q_OBJECT

private slots:
    void thinning_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QVector<int>>("firstKept");
        // Each row gives n, the count expected to remain and the first values kept. Groups are
        // counted back from the last point, so the first kept point need not be 0: 20 000 points
        // at a step of 6 keep 3 333, starting 2, 8, 14, because 19 999 mod 6 = 1.
        QTest::newRow("9 999") << 9999 << 9999 << QVector<int>{0, 1, 2};
        QTest::newRow("10 000") << 10000 << 5000 << QVector<int>{0, 2, 4};
        QTest::newRow("10 001") << 10001 << 5001 << QVector<int>{0, 1, 3, 5};
        QTest::newRow("11 999") << 11999 << 6000 << QVector<int>{0, 1, 3};
        QTest::newRow("12 000") << 12000 << 3000 << QVector<int>{0, 4, 8};
        QTest::newRow("20 000") << 20000 << 3333 << QVector<int>{2, 8, 14};
        QTest::newRow("29 999") << 29999 << 4999 << QVector<int>{5, 11, 17};
        QTest::newRow("30 001") << 30001 << 3751 << QVector<int>{0, 1, 9};
        QTest::newRow("40 000") << 40000 << 4000 << QVector<int>{0, 10, 20};
        QTest::newRow("40 003") << 40003 << 4000 << QVector<int>{3, 13, 23};
    }

    void thinning()
    {
        QFETCH(int, n);
        QFETCH(int, kept);
        QFETCH(QVector<int>, firstKept);
        // Times are 1000 + i. After thinning, each time must still equal 1000 plus its value,
        // which shows that both vectors lost the same points.
        QVector<double> times(n), values(n);
        for (int i = 0; i < n; ++i) {
            times[i] = 1000.0 + i;
            values[i] = i;
        }
        // Thins both vectors in place.
        testCond_ThinSeries(times, values);
        QCOMPARE(values.size(), kept);
        QCOMPARE(times.size(), kept);
        for (int i = 0; i < firstKept.size(); ++i)
            QCOMPARE(values[i], double(firstKept[i]));
        // Beyond the first values, the whole result must match the reference removal.
        QCOMPARE(values, thinnedByRemoval(n));
        for (int i = 0; i < kept; ++i)
            QCOMPARE(times[i], 1000.0 + values[i]);
    }

    void rangeSentinel()
    {
        // As the checks below show, a first value under −100 does not stick: the next value, 5,
        // replaces both bounds. Once a value has set the range, −110 widens the lower bound.
        ValueRange r{ChartData::rangeUnset, ChartData::rangeUnset};
        widenRange(r, -110.0); // below -100 first: still unset
        QCOMPARE(r, ValueRange(-110.0, -110.0));
        widenRange(r, 5.0);
        QCOMPARE(r, ValueRange(5.0, 5.0));
        widenRange(r, -110.0); // once set, it counts
        widenRange(r, 7.5);
        QCOMPARE(r, ValueRange(-110.0, 7.5));
    }

    void storedTimes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        // Forms with and without milliseconds, and with a blank in place of the T. The Berlin rows
        // straddle the spring change, when 02:00 to 02:59 is skipped, and the autumn change.
        QTest::newRow("UTC with ms") << QByteArray("UTC") << "2026-03-01T10:00:59.000";
        QTest::newRow("UTC no ms") << QByteArray("UTC") << "2026-03-01T10:00:59";
        QTest::newRow("UTC blank separator") << QByteArray("UTC") << "2024-02-29 23:59:00";
        QTest::newRow("Berlin winter") << QByteArray("Europe/Berlin") << "2024-01-15T12:00:00.000";
        QTest::newRow("Berlin before spring gap") << QByteArray("Europe/Berlin") << "2024-03-31T01:59:00.000";
        QTest::newRow("Berlin after spring gap") << QByteArray("Europe/Berlin") << "2024-03-31T03:00:00.000";
        QTest::newRow("Berlin summer") << QByteArray("Europe/Berlin") << "2024-07-01T00:30:00.000";
        QTest::newRow("Berlin after autumn") << QByteArray("Europe/Berlin") << "2024-10-27T03:00:00.000";
        // The milliseconds .999 are dropped, not rounded, since the expected value reads only the
        // first 19 characters.
        QTest::newRow("Minsk") << QByteArray("Europe/Minsk") << "2026-06-30T23:59:59.999";
    }

    void storedTimes()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        // Setting TZ and calling tzset makes the C library's local time follow the zone; QDateTime
        // reads local time in the same zone.
        qputenv("TZ", zone);
        tzset();
        // The first call fills the reader's cached hour, so the second call is answered from it.
        StoredTimeReader reader;
        // Twice: the second read comes from the cached hour.
        const qint64 first = reader.toUnix(text);
        const qint64 second = reader.toUnix(text);
        const QByteArray bytes = text.toUtf8();
        // A fresh reader and the byte overload, so no cache plays a part.
        const qint64 fromBytes = StoredTimeReader().toUnix(bytes.constData(), bytes.size());
        // The text cut to whole seconds, its blank turned into a T and read by QDateTime as local
        // time.
        const qint64 expected = QDateTime::fromString(text.left(19).replace(' ', 'T'), Qt::ISODate).toSecsSinceEpoch();
        // The zone is reset before the comparisons, because a failing QCOMPARE returns from the
        // test at once.
        qputenv("TZ", "UTC");
        tzset();
        QCOMPARE(first, expected);
        QCOMPARE(second, expected);
        QCOMPARE(fromBytes, expected);
    }

    // A year of readings every 20 minutes, read in order like a load, against
    // QDateTime: zones whose clocks change at night, at midnight (a day that
    // begins in the gap) and by half an hour.
    void storedTimesAcrossHoursAndDays_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("year");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << 2024;
        QTest::newRow("Sao Paulo, changes at midnight") << QByteArray("America/Sao_Paulo") << 2018;
        QTest::newRow("Lord Howe, half an hour") << QByteArray("Australia/Lord_Howe") << 2024;
        QTest::newRow("Moscow, offset changed for good") << QByteArray("Europe/Moscow") << 2014;
    }

    void storedTimesAcrossHoursAndDays()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, year);
        qputenv("TZ", zone);
        tzset();
        StoredTimeReader reader;
        // Starts at UTC midnight on 1 January and steps 20 minutes over 366 days, a whole leap
        // year; the first mismatch stops the loop.
        const qint64 begin = QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        QString wrong;
        for (qint64 t = begin; t < begin + 366 * 86400 && wrong.isEmpty(); t += 20 * 60) {
            // Formatted as local wall time in the zone under test.
            const QString text = QDateTime::fromSecsSinceEpoch(t).toString(Qt::ISODateWithMs);
            // A wall time that the clock shows twice, when it is turned back, names no one instant.
            bool twice = false;
            // If an instant 30 or 60 minutes away gives the same text, this time lies in a stretch
            // shown twice. The half-hour shifts cover Lord Howe.
            for (qint64 shift : {-3600, -1800, 1800, 3600})
                twice = twice || QDateTime::fromSecsSinceEpoch(t + shift).toString(Qt::ISODateWithMs) == text;
            if (twice)
                continue;
            const qint64 expected = QDateTime::fromString(text, Qt::ISODateWithMs).toSecsSinceEpoch();
            // One reader is used for the whole year, so its cache is tested across changes of hour
            // and day.
            const qint64 read = reader.toUnix(text);
            if (read != expected)
                wrong = QString("%1: %2, expected %3").arg(text).arg(read).arg(expected);
        }
        // Reset as in storedTimes, before QVERIFY2 can leave the test.
        qputenv("TZ", "UTC");
        tzset();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void unreadableStoredTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("screen form") << "01.03.2026 10:00";
        QTest::newRow("31 February") << "2026-02-31T10:00:00";
        QTest::newRow("hour 24") << "2026-02-01T24:00:00";
        QTest::newRow("letters") << "2026-0a-01T10:00:00";
        QTest::newRow("trailing zone") << "2026-02-01T10:00:00+03:00";
    }

    void unreadableStoredTimes()
    {
        QFETCH(QString, text);
        StoredTimeReader reader;
        // A valid time on another day is read first, so each bad text meets a filled cache.
        reader.toUnix("2026-03-03T10:00:00"); // a cached hour must not let a bad date through
        // −1 marks an unreadable time, from both overloads.
        QCOMPARE(reader.toUnix(text), qint64(-1));
        const QByteArray bytes = text.toUtf8();
        QCOMPARE(reader.toUnix(bytes.constData(), bytes.size()), qint64(-1));
    }
};

// The tests need no GUI.
QTEST_GUILESS_MAIN(TestChartData)
#include "tst_chartdata.moc"
