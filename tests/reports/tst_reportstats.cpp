/*
 * Checks the report statistics helpers on hand-built readings: the mean kinetic and plain means,
 * the text of an excursion's duration, the excursion lines built from readings grouped by sensor,
 * and the per-sensor summaries and comment labels that addReportMeasRow fills while grouping. One
 * case feeds the same readings both to addReportMeasRow followed by makeExcursionRows and to
 * StorageRowFiler, and requires identical lines, summaries and labels from both. Every time is an
 * offset from a fixed local base at 10:00:05, and row keys are that offset plus 1000, so a key
 * shows when its row was taken.
 */
#include "reports/reportfiler.h"
#include "reports/reportstats.h"

#include <QtTest>

#include <cmath>

namespace {

const QDateTime base(QDate(2026, 3, 1), QTime(10, 0, 5), Qt::LocalTime);

// Temperature limits are 2..8 and humidity limits 30..60; the name is S plus the id, so sensor 2
// is S2.
ReportMeasRecord meas(int sensorId, int type, qint64 offset, double t, double h = 45)
{
    ReportMeasRecord r;
    r.sensorId = sensorId;
    r.sensorType = type;
    r.sensorName = QString("S%1").arg(sensorId);
    r.time = base.addSecs(offset);
    r.temperature = t;
    r.humidity = h;
    r.tempLow = 2, r.tempHigh = 8;
    r.humLow = 30, r.humHigh = 60;
    return r;
}

QString line(const ReportLineRecord &l)
{
    // Fields are joined by | with the statistic to three decimals, so a whole line is compared as
    // one string.
    return QString("%1|%2|%3|%4|%5|%6").arg(l.sensorName).arg(l.rowKey).arg(l.exit, l.entry, l.duration)
        .arg(l.statistic, 0, 'f', 3);
}

// Files rows the way a report does; the row key is the row's offset plus 1000.
QMap<int, QVector<ReportMeasRecord>> file(const QVector<ReportMeasRecord> &rows)
{
    QMap<int, ReportSensorInfo> info;
    QMap<int, QVector<ReportMeasRecord>> bySensor;
    QVector<ReportSensorSummary> summaries;
    QMap<int, ReportCommentLabel> labels;
    // Offset 60 gives key 1060 and offset 3599 gives 4599; only the grouped readings are returned,
    // and the info, summaries and labels filled on the way are dropped.
    for (const ReportMeasRecord &r : rows)
        addReportMeasRow(r, r.sensorId, int(base.secsTo(r.time)) + 1000, r.sensorName, r.temperature, r.humidity,
                         r.time, info, bySensor, summaries, labels);
    return bySensor;
}

} // namespace

class TestReportStats : public QObject
{
    Q_OBJECT

private slots:
    void meanKinetic_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<double>("expected");
        // 0 and 20 give about 14.82, above their plain mean of 10, because higher readings weigh
        // more; a constant or a single value gives itself back.
        QTest::newRow("0 and 20") << QVector<double>{0, 20} << 14.816087;
        QTest::newRow("5 9 9 5") << QVector<double>{5, 9, 9, 5} << 7.238067;
        QTest::newRow("constant") << QVector<double>{4.5, 4.5, 4.5} << 4.5;
        QTest::newRow("one value") << QVector<double>{-18} << -18.0;
    }

    void meanKinetic()
    {
        QFETCH(QVector<double>, values);
        QFETCH(double, expected);
        // Compared within 1e-6; on failure the value is printed to nine decimals.
        QVERIFY2(std::abs(meanKineticTemperature(values) - expected) < 1e-6,
                 qPrintable(QString::number(meanKineticTemperature(values), 'f', 9)));
    }

    void emptyGivesNaN()
    {
        // Empty input gives NaN, not 0, for both means; 40, 50 and 66 give 156 / 3 = 52.
        QVERIFY(std::isnan(meanKineticTemperature({})));
        QVERIFY(std::isnan(meanValue({})));
        QCOMPARE(meanValue({40, 50, 66}), 52.0);
    }

    void duration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Under a day the text is hh:mm:ss; from 86400 a day count comes first, e.g. 90000 = 1 day
        // + 3600 s gives 01 01:00:00, and 100 days print three digits.
        QTest::newRow("0") << qint64(0) << "00:00:00";
        QTest::newRow("3599") << qint64(3599) << "00:59:59";
        QTest::newRow("86399") << qint64(86399) << "23:59:59";
        QTest::newRow("86400") << qint64(86400) << "01 00:00:00";
        QTest::newRow("90000") << qint64(90000) << "01 01:00:00";
        QTest::newRow("100 days") << qint64(100 * 86400 + 61) << "100 00:01:01";
    }

    void duration()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(excursionDuration(seconds), text);
    }

    void excursionRows()
    {
        // S1: out at +60, back at +90 060 (over a day); out again at the end.
        // S2 (ZRX2B): humidity far out, never listed for humidity.
        const QVector<ReportMeasRecord> rows{
            meas(1, 2, 0, 5), meas(1, 2, 60, 9, 70), meas(1, 2, 90060, 5), meas(1, 2, 90120, 1, 20),
            meas(2, 12, 0, 5, 99), meas(2, 12, 3599, 1, 99), meas(2, 12, 7198, 8, 99)};
        const QMap<int, QVector<ReportMeasRecord>> bySensor = file(rows);

        QVector<ReportLineRecord> lines;
        // S1 leaves at +60 (9 °C) and returns at +90060, 90000 s later, printed as 01 01:00:00; it
        // leaves again at +90120 (1 °C) with no return, so entry and duration are "-". S2 reads 1
        // at +3599 and 8 at +7198, so a reading equal to the limit counts as back inside. Each key
        // is the exit row's key, and the statistic is the sensor's mean kinetic temperature over
        // all its readings.
        makeExcursionRows(bySensor, lines, true);
        const QString mkt1 = QString::number(meanKineticTemperature({5, 9, 5, 1}), 'f', 3);
        const QString mkt2 = QString::number(meanKineticTemperature({5, 1, 8}), 'f', 3);
        const auto t = [](qint64 s) { return base.addSecs(s).toString("dd.MM.yyyy hh:mm:ss"); };
        QCOMPARE(lines.size(), 3);
        QCOMPARE(line(lines[0]), QString("S1|1060|%1|%2|01 01:00:00|%3").arg(t(60), t(90060), mkt1));
        QCOMPARE(line(lines[1]), QString("S1|91120|%1|-|-|%2").arg(t(90120), mkt1));
        QCOMPARE(line(lines[2]), QString("S2|4599|%1|%2|00:59:59|%3").arg(t(3599), t(7198), mkt2));

        QVector<ReportLineRecord> hum;
        // Humidity lines follow S1's same exits and carry the plain mean of its humidity, (45 + 70
        // + 45 + 20) / 4 = 45; S2's constant 99 gives no line.
        makeExcursionRows(bySensor, hum, false);
        QCOMPARE(hum.size(), 2);
        QCOMPARE(line(hum[0]), QString("S1|1060|%1|%2|01 01:00:00|45.000").arg(t(60), t(90060)));
        QCOMPARE(line(hum[1]), QString("S1|91120|%1|-|-|45.000").arg(t(90120)));
    }

    void filerMatchesTheKeptRows()
    {
        // The report files its rows without keeping them; it must print what the kept rows give.
        const QVector<ReportMeasRecord> rows{
            meas(1, 2, 0, 5, 45), meas(1, 2, 60, 9, 70), meas(1, 2, 90060, 5, 50), meas(1, 2, 90120, 1, 20),
            meas(2, 12, 0, 5, 99), meas(2, 12, 3599, 1, 99), meas(2, 12, 7198, 8, 99), meas(2, 12, 7260, 9, 99),
            meas(3, 8, 0, 4, 29.5), meas(3, 8, 60, 4, 30)};
        // S3 of type 8 reads humidity 29.5 then 30, giving one humidity excursion that ends on the
        // limit itself; S2 gains a second temperature exit at +7260.
        const QMap<int, ReportSensorInfo> info{{1, {2, "S1"}}, {2, {12, "S2"}}, {3, {8, "S3"}}};
        // Comments sit at keys 1060 and 4599, which are rows, and at 5, which no row has, since
        // keys start at 1000.
        const QMap<int, ReportCommentLabel> comments{{1060, {QString(), "a"}}, {4599, {QString(), "b"}}, {5, {QString(), "c"}}};

        QMap<int, QVector<ReportMeasRecord>> bySensor;
        QVector<ReportSensorSummary> summaries;
        QMap<int, ReportCommentLabel> labels = comments;
        StorageRows filed;
        filed.sensorInfo = info;
        for (auto it = comments.cbegin(); it != comments.cend(); ++it)
            filed.comments.addForAnySensor(it.key(), it->comment);
        StorageRowFiler filer(filed);
        for (const ReportMeasRecord &r : rows) {
            const int key = int(base.secsTo(r.time)) + 1000;
            addReportMeasRow(r, r.sensorId, key, r.sensorName, r.temperature, r.humidity, r.time, info, bySensor,
                             summaries, labels);
            filer.add(r.sensorId, r.sensorId, key, {r.temperature, r.tempLow, r.tempHigh, r.humidity, r.humLow, r.humHigh},
                      [&r] { return r.time; });
        }
        // finish() is called once all rows are added, before filed is read.
        filer.finish();
        QVector<ReportLineRecord> temp, hum;
        makeExcursionRows(bySensor, temp, true);
        makeExcursionRows(bySensor, hum, false);

        const auto texts = [](const QVector<ReportLineRecord> &lines) {
            QStringList out;
            for (const ReportLineRecord &l : lines)
                out << line(l) + QString("|%1|%2").arg(l.sensorId).arg(l.statistic, 0, 'g', 17);
            return out;
        };
        QCOMPARE(texts(filed.tempLines), texts(temp));
        QCOMPARE(texts(filed.humLines), texts(hum));
        // 4 temperature lines, two for S1 and two for S2; 3 humidity lines, two for S1 and one for
        // S3.
        QCOMPARE(filed.tempLines.size(), 4);
        QCOMPARE(filed.humLines.size(), 3);
        QCOMPARE(filed.summaries.size(), summaries.size());
        for (int i = 0; i < summaries.size(); ++i) {
            const ReportSensorSummary &a = filed.summaries[i], &b = summaries[i];
            QCOMPARE(QString("%1 %2 %3").arg(a.sensorName).arg(a.sensorId).arg(a.count),
                     QString("%1 %2 %3").arg(b.sensorName).arg(b.sensorId).arg(b.count));
            QCOMPARE(QVector<double>({a.tempMin, a.tempMax, a.tempSum, a.humMin, a.humMax, a.humSum}),
                     QVector<double>({b.tempMin, b.tempMax, b.tempSum, b.humMin, b.humMax, b.humSum}));
        }
        QCOMPARE(filed.commentLabels.value(1060).label, labels.value(1060).label);
        // The label is the sensor name with the row's time, 10:00:05 + 3599 s = 11:00:04, followed
        // by the date.
        QCOMPARE(filed.commentLabels.value(4599).label, QString("S2 (11:00:04 01.03.2026)"));
        QCOMPARE(filed.commentLabels.value(4599).comment, QString("b"));
        QVERIFY(!filed.commentLabels.contains(5)); // no row of the report
    }

    void durationFromStoredTimesAcrossDaylightSaving()
    {
        // In Berlin 27.10.2024 02:30 happens twice; its text read back means the first one.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const QDateTime out = QDateTime::fromSecsSinceEpoch(1729992600); // 02:30 winter time
        // 9 °C is out and 5 °C half an hour later is back, giving a single line.
        ReportMeasRecord a = meas(1, 2, 0, 9), b = meas(1, 2, 0, 5);
        a.time = out;
        b.time = out.addSecs(1800);
        QVector<ReportLineRecord> lines;
        makeExcursionRows(file({a, b}), lines, true);
        // UTC is set before the checks, so a failed QCOMPARE cannot leave Berlin time in place for
        // later cases.
        qputenv("TZ", "UTC");
        tzset();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].exit, QString("27.10.2024 02:30:00"));
        // 30 minutes shows the duration comes from the stored times; reading the exit text back
        // would give the first 02:30 and 01:30:00.
        QCOMPARE(lines[0].duration, QString("00:30:00"));
    }

    void summariesAndLabels()
    {
        // Only sensor 1 is known, as type 2 named Склад 1, and only key 77 carries a comment.
        QMap<int, ReportSensorInfo> info{{1, {2, "Склад 1"}}};
        QMap<int, QVector<ReportMeasRecord>> bySensor;
        QVector<ReportSensorSummary> summaries;
        QMap<int, ReportCommentLabel> labels{{77, {QString(), "вентиляция"}}};
        const auto add = [&](const ReportMeasRecord &r, int key) {
            addReportMeasRow(r, r.sensorId, key, "Склад 1", r.temperature, r.humidity, r.time, info, bySensor,
                             summaries, labels);
        };
        add(meas(1, 2, 0, 5, 40), 76);
        add(meas(1, 2, 60, 9, 35), 77);
        add(meas(2, 2, 0, 3, 50), 78); // not in sensorInfo
        add(meas(1, 2, 120, 4, 41), 79); // interleaved: a new summary

        // A summary ends when the sensor differs from the previous row's, so sensors 1, 2, 1 give
        // three summaries; the first holds keys 76 and 77, with 5 + 9 = 14 as its temperature sum.
        QCOMPARE(summaries.size(), 3);
        QCOMPARE(summaries[0].sensorName, QString("Склад 1"));
        QCOMPARE(summaries[0].sensorType, 2);
        QCOMPARE(summaries[0].count, 2);
        QCOMPARE(summaries[0].tempMin, 5.0);
        QCOMPARE(summaries[0].tempMax, 9.0);
        QCOMPARE(summaries[0].tempSum, 14.0);
        QCOMPARE(summaries[0].humMin, 35.0);
        QCOMPARE(summaries[0].humMax, 40.0);
        // Sensor 2 is passed the name Склад 1, yet its summary has no name and type 0, so
        // summaries take both from sensorInfo.
        QCOMPARE(summaries[1].sensorName, QString());
        QCOMPARE(summaries[1].sensorType, 0);
        // Grouping ignores interleaving: all three sensor 1 rows land under id 1 in arrival order.
        QCOMPARE(bySensor[1].size(), 3);
        QCOMPARE(bySensor[1][1].rowKey, 77);
        // Keys 76, 78 and 79 add no labels; only key 77, already present, is labelled, with
        // 10:00:05 + 60 s = 10:01:05.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[77].label, QString("Склад 1 (10:01:05 01.03.2026)"));
        QCOMPARE(labels[77].comment, QString("вентиляция"));
    }
};

// Runs without creating a GUI application.
QTEST_GUILESS_MAIN(TestReportStats)
#include "tst_reportstats.moc"
