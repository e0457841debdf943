/*
 * Checks that the Excel and PDF reports take the same measurement rows the chart shows for a
 * period. The test stores rows around the period's bounds with their times written in the formats
 * supplied by `StoreFixture::timeFormRows()`. It then reads the chart data and keeps only the
 * in-period times. Next it builds a spreadsheet and a PDF through `SysReport` and reads them back
 * with external tools. Each output must list the same four rows, bounds included, in time order.
 */
#include "app/userdatabase.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"
#include "tests/reports/reportreaders.h"
#include "tests/reports/reporttestutil.h"
#include "tests/reports/storefixture.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The store's reports take their rows as the charts read them: stored times in
// Qt's form and in SQLite's own, both bounds included, in time order.
namespace {

// Every query here goes through the singleton's connection, the same one the reports read.
QSqlDatabase gui() { return UserDataBase::instance()->database(); }

// The period is given to the reports in minute precision and must match `start` and `end` below.
const QString from = "01.03.2026 10:00";
const QString to = "01.03.2026 12:00";
const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
const QDateTime end(QDate(2026, 3, 1), QTime(12, 0));

// Report cells show times with seconds, so expected rows are built in this form.
QString screen(const QDateTime &t) { return t.toString("dd.MM.yyyy hh:mm:ss"); }

} // namespace

class TestStoredForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both the spreadsheet and the PDF are read back by outside tools; without them the whole
        // case is skipped, not failed.
        if (!ReportReaders::haveOpenpyxl() || !ReportReaders::havePdfTools())
            QSKIP("needs openpyxl under /usr/bin/python3 and poppler-utils to read the reports back");
        QVERIFY(openStoreForReports());
        QVERIFY(StoreFixture::addSensor(gui(), 5, 8, "Камера"));
    }

    void reportsTakeWhatTheChartShows_data()
    {
        StoreFixture::timeFormRows();
    }

    void reportsTakeWhatTheChartShows()
    {
        QFETCH(QStringList, formats);
        QVERIFY(QSqlQuery(gui()).exec("DELETE FROM I_TEST_CONDITIONS"));
        const QVector<QPair<QDateTime, double>> rows{
            {start.addDays(-1), 5}, {start.addSecs(-61), 5}, {start.addSecs(-1), 5}, {start, 6},
            {start.addSecs(60), 9}, {start.addSecs(120), 5}, {end, 4}, {end.addSecs(1), 3},
            {end.addSecs(60), 3},   {end.addDays(1), 5}};
        // Row i is stored in format i modulo the format count, so with two formats the rows
        // alternate and each form lands on both sides of each bound.
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY(StoreFixture::addRow(gui(), 5, rows[i].first.toString(formats[i % formats.size()]),
                                         rows[i].second) > 0);
        // Rows one second before `start` and one second after `end` must be left out, while the
        // bounds themselves are kept.
        const QVector<QDateTime> inPeriod{start, start.addSecs(60), start.addSecs(120), end};

        // The chart, which also reads a minute either side of the period.
        const ChartData chart = testCond_ReadChartData(gui(), {5}, from, to);
        QCOMPARE(chart.seriesT.size(), 1);
        QVector<QDateTime> charted;
        for (double t : chart.seriesT[0].times) {
            const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(t));
            // The chart reads past the period, so only times within the closed period are
            // compared.
            if (time >= start && time <= end)
                charted << time;
        }
        QCOMPARE(charted, inPeriod);

        QTemporaryDir dir;
        const ReportRun sheet = runReport([&] {
            SysReport::instance()->createExcelFileReport(fileUrl(dir.filePath("rows")), from, to, {5});
        });
        QVERIFY2(sheet.ok, qPrintable(sheet.message));
        const QJsonArray cells = ReportReaders::xlsxDump(sheet.path).value("sheets").toArray().at(0).toObject()
                                     .value("rows").toArray();
        QStringList listed;
        // Row 0 is the header; columns 1 and 2 hold the time and the value as text under "v".
        for (int r = 1; r < cells.size(); ++r) {
            const QJsonArray row = cells.at(r).toArray();
            listed << row.at(1).toObject().value("v").toString() + " " + row.at(2).toObject().value("v").toString();
        }
        QCOMPARE(listed, QStringList({screen(start) + " 6.000", screen(start.addSecs(60)) + " 9.000",
                                      screen(start.addSecs(120)) + " 5.000", screen(end) + " 4.000"}));

        const ReportRun pdf = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(dir.filePath("rows")), from, to, {5}, {}, "", "", "",
                                                       "", false, false, false, false);
        });
        QVERIFY2(pdf.ok, qPrintable(pdf.message));
        const QString text = ReportReaders::pdfText(pdf.path).simplified();
        // Mean kinetic temperature with an activation energy over the gas constant of 10000 K,
        // taken over the four in-period values 6, 9, 5 and 4.
        double sum = 0;
        for (double t : {6.0, 9.0, 5.0, 4.0})
            sum += std::exp(-10000.0 / (t + 273.15));
        const QString mkt = QString::number(10000.0 / -std::log(sum / 4) - 273.15, 'f', 2);
        // The excursion line expects exit at start+60 s, where 9 is recorded, and entry at
        // start+120 s, a duration of one minute; the count of excursions is 1.
        for (const QString &expected : {QString("Камера 4.00 9.00 6.00 45.00 45.00 45.00"),
                                        QString("Количество выходов температуры за пределы: 1"),
                                        QString("Камера %1 %2 00:01:00 %3")
                                            .arg(screen(start.addSecs(60)), screen(start.addSecs(120)), mkt)})
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
    }
};

QTEST_MAIN(TestStoredForms)
#include "tst_storedforms.moc"
