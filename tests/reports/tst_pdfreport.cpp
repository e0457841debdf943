/*
 * Runs the PDF reports end to end. The smaller cases feed PdfGenerator directly and check its HTML
 * or its printed file. The others either place a device log in Sensor::instance()->vSensMeas or
 * put rows into the user database, then run SysReport's report methods through runReport and read
 * the PDF back with pdftotext, pdfinfo and pdfimages. The database persists across cases and data
 * rows, so fixtures that must exist only once are guarded by static flags, and each case uses its
 * own sensor keys. Cases that set vSensMeas clear it after the run, before any check can return
 * early, so the next case starts without a log.
 */
#include "app/dbupdater.h"
#include "app/startup.h"
#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/customplotitem.h"
#include "reports/pdfgenerator.h"
#include "reports/reportstats.h"
#include "reports/sysreport.h"
#include "tests/reports/reportreaders.h"
#include "tests/reports/reporttestutil.h"
#include "tests/reports/smallfolder.h"
#include "tests/reports/storefixture.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/testenv.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Returns the whole content of the file, or an empty array when it cannot be opened, so a missing
// file compares unequal to any picture that has bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Connection of the user database singleton, which the reports read and the fixtures write.
QSqlDatabase gui() { return UserDataBase::instance()->database(); }

// One reading with fixed limits: temperature 2..8, humidity 30..60, pressure 100 within 90..110. A
// temperature of 9 or a humidity of 70 therefore lies outside its limits, and only the first two
// quantities vary between cases.
MeasRecord point(double t, double h)
{
    MeasRecord m;
    m.temp = t, m.temp_low = 2, m.temp_high = 8;
    m.hum = h, m.hum_low = 30, m.hum_high = 60;
    m.pres = 100, m.pres_low = 90, m.pres_high = 110;
    return m;
}

// The text with every run of blanks made one, so table layout does not matter.
QString flat(const QString &text) { return text.simplified(); }
// The text without any blank, for table cells that the layout wraps.
QString compact(const QString &text) { return QString(text).remove(QRegularExpression("\\s")); }

// Text of a single page, read with pdftotext -raw over page n only and with blanks collapsed. It
// is empty when the tool fails, so a startsWith or contains check on it fails rather than passes.
QString pageText(const QString &pdf, int page)
{
    QByteArray out;
    const QString n = QString::number(page);
    return ReportReaders::run("pdftotext", {"-raw", "-enc", "UTF-8", "-f", n, "-l", n, pdf, "-"}, &out)
               ? QString::fromUtf8(out).simplified()
               : QString();
}

// A device log of one sensor, a reading a minute from t0.
SensorRecord deviceLog(const QString &uid, qint64 t0, const QVector<MeasRecord> &points)
{
    SensorRecord s;
    s.Sens_MAC = uid;
    s.Sens_NAME = "Датчик " + uid;
    s.Sens_type = 8;
    // Keys are whole seconds since the epoch and point i lands at t0 + 60·i, so the third point of
    // a log starting at 08:00 sits at 08:02.
    for (int i = 0; i < points.size(); ++i)
        s.history.insert(quint32(t0 + 60 * i), points[i]);
    return s;
}

// Page count from the "Pages:" line of pdfinfo, or -1 when that line is absent, which matches no
// count the cases expect.
int pages(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(ReportReaders::pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool isA4(const QString &pdf)
{
    const QString info = ReportReaders::pdfInfo(pdf);
    // A4 is 595 x 842 points; the pattern also accepts 841 and any fractional part. On a mismatch
    // the whole pdfinfo output is logged so the size actually found can be seen.
    const bool a4 = info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"));
    if (!a4)
        qWarning().noquote() << info;
    return a4;
}

// Writes one change-log row and returns false when the insert fails. The parameters arrive as
// login, fio, text but are bound in the statement's column order: time, text, login, fio, comment.
bool addLog(const QDateTime &time, const QString &login, const QString &fio, const QString &text,
            const QString &comment)
{
    QSqlQuery q(gui());
    q.prepare("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO, LOG_COMMENT)"
              " VALUES (?, ?, ?, ?, ?)");
    for (const QVariant &v : {QVariant(time), QVariant(text), QVariant(login), QVariant(fio), QVariant(comment)})
        q.addBindValue(v);
    return q.exec();
}

} // namespace

// Each private slot is a Qt Test case, run in declaration order, with the matching _data slot
// supplying its rows; the database and dir persist from one case to the next.
class TestPdfReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the PDF tools no report can be read back, so the whole case is skipped instead
        // of failing.
        if (!ReportReaders::havePdfTools())
            QSKIP("needs pdftotext and pdfinfo (poppler-utils) to read the PDFs back");
        // These registrations let the vector types serve as QTest data columns, let QSignalSpy
        // store signal arguments of these types, and let value<>() read those arguments back.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<QVector<QString>>();
        qRegisterMetaType<QVector<bool>>();
        qRegisterMetaType<QVector<double>>();
        installDatabaseJobs(UserDataBase::instance()); // the chart job, as the start-up installs it
        // The store must open before any report runs, and dir must be valid because most cases
        // write under it.
        QVERIFY(openStoreForReports());
        QVERIFY(dir.isValid());
    }

    void sensorTableCells_data()
    {
        // Type 8 carries humidity; type 12, as its expected row shows, prints a dash in each of
        // the three humidity cells.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("row");
        QTest::newRow("humidity model") << 8 << "<tr><td>S</td><td>4.50</td><td>-0.33</td><td>2.00</td><td>40.00</td><td>50.00</td><td>45.00</td></tr>";
        QTest::newRow("temperature only") << 12 << "<tr><td>S</td><td>4.50</td><td>-0.33</td><td>2.00</td><td>-</td><td>-</td><td>-</td></tr>";
    }

    void sensorTableCells()
    {
        QFETCH(int, type);
        QFETCH(QString, row);
        ReportSensorSummary s;
        s.sensorName = "S", s.sensorType = type;
        // The values print with two decimals in field order min, max, sum: -0.333 becomes -0.33
        // and 2 becomes 2.00. The max is set below the min, and the expected cells keep the values
        // as given rather than reordering them.
        s.tempMin = 4.5, s.tempMax = -0.333, s.tempSum = 2;
        s.humMin = 40, s.humMax = 50, s.humSum = 45;
        // print() is never called here, so only the generated HTML is checked.
        PdfGenerator pdf(QString{});
        pdf.addSensorTable({s});
        QVERIFY2(pdf.htmlText().contains(row), qPrintable(pdf.htmlText()));
    }

    // A long name wraps at its spaces; its words, and those of the column's title, stay whole.
    void sensorNamesWrapAtSpaces_data()
    {
        QTest::addColumn<QStringList>("names");
        // The rows cover a name of many short words, long words beside a short name, and short
        // names only.
        QTest::newRow("many words") << QStringList{
            "Холодильная камера хранения иммунобиологических препаратов номер двенадцать"};
        QTest::newRow("long words") << QStringList{"Низкотемпературный морозильник лаборатории", "Склад 2"};
        QTest::newRow("short names") << QStringList{"S", "T2"};
    }

    void sensorNamesWrapAtSpaces()
    {
        QFETCH(QStringList, names);
        QVector<ReportSensorSummary> summaries;
        for (const QString &name : names) {
            ReportSensorSummary s;
            s.sensorName = name, s.sensorType = 8;
            s.tempMin = -12.5, s.tempMax = 18.25, s.tempSum = 4.75;
            s.humMin = 40, s.humMax = 55.5, s.humSum = 47.25;
            s.count = s.tempCount = s.humCount = 1;
            summaries << s;
        }
        const QString file = dir.filePath(QString("names-%1.pdf").arg(QTest::currentDataTag()));
        PdfGenerator pdf(file);
        pdf.addSensorTable(summaries);
        QVERIFY(pdf.print());
        QByteArray out;
        // The -layout option keeps the table as drawn, so a word broken across lines would show up
        // as two pieces and fail the whole-word check below.
        QVERIFY(ReportReaders::run("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"}, &out));
        const QString text = QString::fromUtf8(out);
        const QStringList shown = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        // Every word of every name, the words of the column title and the two values -12.50 and
        // 47.25 must each appear as one whitespace-separated token.
        for (const QString &word : (names.join(' ') + " Датчик (Имя) -12.50 47.25").split(' '))
            QVERIFY2(shown.contains(word), qPrintable(word + "\n---\n" + text));
    }

    void chartPictures_data()
    {
        QTest::addColumn<QVector<bool>>("flags");
        QTest::addColumn<QStringList>("shown");
        // The flags choose the temperature, humidity and pressure pictures in that order. The
        // fourth picture, x, has no flag and is expected in every row.
        QTest::newRow("humidity and pressure") << QVector<bool>{false, true, true} << QStringList{"h", "p", "x"};
        QTest::newRow("none chosen") << QVector<bool>{false, false, false} << QStringList{"x"};
        QTest::newRow("all") << QVector<bool>{true, true, true} << QStringList{"t", "h", "p", "x"};
    }

    void chartPictures()
    {
        QFETCH(QVector<bool>, flags);
        QFETCH(QStringList, shown);
        PdfGenerator pdf(QString{});
        pdf.addChartImages({"t", "h", "p", "x"}, flags[0], flags[1], flags[2]);
        QStringList got;
        // Collects the one-letter source of each img tag, in document order.
        QRegularExpressionMatchIterator it = QRegularExpression("<img src=\"(\\w)\"").globalMatch(pdf.htmlText());
        while (it.hasNext())
            got << it.next().captured(1);
        QCOMPARE(got, shown);
        // With three pictures and no flag set, nothing at all is added to the HTML.
        PdfGenerator none(QString{});
        none.addChartImages({"t", "h", "p"}, false, false, false);
        QVERIFY(none.htmlText().isEmpty());
    }

    void auditTrailStopsAtItsShortestColumn()
    {
        const QString path = dir.filePath("trail-columns.pdf");
        PdfGenerator pdf(path);
        // The user column has two entries while the others have three, so only two rows are
        // expected: d2 u2 t2 c2 prints and nothing of the third row does.
        pdf.addAuditTrail({"d1", "d2", "d3"}, {"u1", "u2"}, {"t1", "t2", "t3"}, {"c1", "c2", "c3"});
        QVERIFY(pdf.print());
        const QString text = flat(ReportReaders::pdfText(path));
        QVERIFY(text.contains("d2 u2 t2 c2"));
        QVERIFY(!text.contains("d3"));
    }

    void deviceReport()
    {
        // Times are whole seconds from midnight UTC on 1 June, and the expected texts show them in
        // that zone.
        const qint64 t0 = QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        SensorRecord s;
        s.Sens_MAC = "A1";
        // The quotes, ampersand and angle brackets in this name, and in the organisation, address
        // and comment below, must print as typed and not be taken as markup.
        s.Sens_NAME = "Цех \"A&B\" <1>";
        s.Sens_type = 8;
        // With temperature limits of 2..8, the log exits at 00:10 (9) and returns 90000 s = 25 h
        // later, shown as 01 01:00:00. It leaves again at 27:46:40 into the log (1) and returns
        // 3599 s later, shown as 00:59:59. It leaves a last time at 30:33:20 (12.5, humidity 70)
        // with no return. That gives three temperature excursions and one humidity excursion.
        const QList<QPair<qint64, MeasRecord>> log = {
            {t0, point(5, 45)},
            {t0 + 600, point(9, 45)},             // leaves the limits
            {t0 + 90600, point(5, 45)},           // back after 25 hours
            {t0 + 100000, point(1, 45)},          // leaves again
            {t0 + 103599, point(5, 45)},          // back after 59:59
            {t0 + 110000, point(12.5, 70)},       // out until the end
        };
        QVector<double> temps;
        for (const auto &p : log) {
            s.history.insert(quint32(p.first), p.second);
            temps << p.second.temp;
        }
        Sensor::instance()->vSensMeas = {s};
        // This comment is keyed at t0 + 600, the exit time of the first excursion, so it is
        // expected under that excursion. The second comment's time, 12345, matches no excursion
        // and must not print.
        QVERIFY(SysReport::instance()->saveReportComment(int(t0 + 600), 0xA1,
                                                         "Дверь \"склада\" <открыта> & закрыта; it's ok"));
        QVERIFY(SysReport::instance()->saveReportComment(12345, 0xA1, "чужой комментарий"));

        // The chart picture comes from the plot the screen draws.
        CustomPlotItem chart;
        chart.setSize(QSizeF(600, 200));
        // Draws the temperature lines of uid A1 over the report's two days before the image is
        // saved as the temperature picture.
        chart.initCustomPlot("TEMP");
        chart.printLines("TEMP", "01.06.2024 00:00", "03.06.2024 00:00", {"A1"});
        const QString picture = dir.filePath("temp.png");
        QVERIFY(chart.saveImage(picture));

        const QString chosen = dir.filePath("device report.pdf");
        // No file has been written to hum.png or press.png before this call; only the temperature
        // picture exists.
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), "01.06.2024 00:00", "03.06.2024 00:00",
                                                       {picture, dir.filePath("hum.png"), dir.filePath("press.png")},
                                                       "ООО \"Ромашка\"", "ул. <Ленина> & 1", "Петров П.П.", true,
                                                       true, false, false);
        });
        // Cleared before the checks, so a failing check does not leave the log in place for later
        // cases.
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        // The chosen name already ends in .pdf, so the path stays as given. The file is opened
        // once, and its size at that moment must equal its final size.
        QCOMPARE(run.path, chosen);
        QCOMPARE(run.opened, QStringList{chosen});
        QCOMPARE(run.sizeAtOpen.value(0), QFileInfo(chosen).size());
        QVERIFY(isA4(chosen));
        // The picture, with its legend below it, goes onto a page of its own.
        QCOMPARE(pages(chosen), 2);
        // The second page begins with the legend's marks, naming the sensor and then the limits,
        // right after the picture.
        QVERIFY2(pageText(chosen, 2).startsWith("■ Цех \"A&B\" <1> ■ Пределы"), qPrintable(pageText(chosen, 2)));

        const QString text = flat(ReportReaders::pdfText(chosen));
        double sum = 0;
        for (double t : temps)
            sum += std::exp(-10000.0 / (t + 273.15));
        // Mean kinetic temperature over all six readings: 10000 divided by minus the log of the
        // mean of exp(-10000/(T+273.15)), converted back to °C with two decimals. Each excursion
        // row is expected to end with this value.
        const QString mkt = QString::number(10000.0 / -std::log(sum / temps.size()) - 273.15, 'f', 2);
        for (const QString &expected : {
                 QString("Отчёт по условиям хранения"), QString("Организация: ООО \"Ромашка\""),
                 QString("Адрес помещения хранения: ул. <Ленина> & 1"),
                 QString("Период хранения: 01.06.2024 00:00 ... 03.06.2024 00:00"),
                 QString("Количество выходов температуры за пределы: 3"),
                 QString("Количество выходов влажности за пределы: 1"),
                 QString("01.06.2024 00:10:00 02.06.2024 01:10:00 01 01:00:00 ") + mkt,
                 QString("02.06.2024 03:46:40 02.06.2024 04:46:39 00:59:59 ") + mkt,
                 QString("02.06.2024 06:33:20 - - ") + mkt,
                 QString("Корректирующие действия по выходам за пределы"),
                 QString("Цех \"A&B\" <1> (00:10:00 01.06.2024)"),
                 QString("Дверь \"склада\" <открыта> & закрыта; it's ok"),
                 QString("Ответственное лицо: Петров П.П."),
             })
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
        // The comment keyed at 12345 belongs to no excursion of this log.
        QVERIFY(!text.contains("чужой"));
        QVERIFY(!text.contains("Лицо генерирующее отчёт")); // one signature line
        QByteArray images;
        QVERIFY(ReportReaders::run("pdfimages", {"-list", chosen}, &images));
        QCOMPARE(images.trimmed().split('\n').size(), 3); // two heading lines and the one chosen picture
    }

    // A device log is reported for the period the page shows: the points within
    // it, and the excursions under way at some time of it, with their real times.
    void deviceReportKeepsToItsPeriod_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QVector<int>>("rows");   // first and last point of the period
        QTest::addColumn<QStringList>("listed");  // exits of the excursions listed
        QTest::addColumn<bool>("commented");      // the comment of the one that began at 08:10
        // Out at 08:00-08:03, 08:10-08:13, 08:18-08:19, 08:24-08:26, and from 08:33 to the end.
        QTest::newRow("narrowed") << "01.07.2024 08:11" << "01.07.2024 08:24" << QVector<int>{11, 24}
                                  << QStringList{"08:10", "08:18", "08:24"} << true;
        // The excursion from 08:00 returns at 08:03, the period's first minute, so it is still
        // listed and its 08:00 comment prints.
        QTest::newRow("back at its start") << "01.07.2024 08:03" << "01.07.2024 08:09" << QVector<int>{3, 9}
                                           << QStringList{"08:00"} << false;
        // A period inside the last excursion lists only that excursion, with its real exit time
        // 08:33 rather than the period's start.
        QTest::newRow("within one excursion") << "01.07.2024 08:34" << "01.07.2024 08:35" << QVector<int>{34, 35}
                                              << QStringList{"08:33"} << false;
        // A period between excursions lists nothing, and the count is 0.
        QTest::newRow("between excursions") << "01.07.2024 08:04" << "01.07.2024 08:09" << QVector<int>{4, 9}
                                            << QStringList() << false;
        // Empty texts mean the whole log: all 36 points and all five excursions.
        QTest::newRow("no period given") << "" << "" << QVector<int>{0, 35}
                                         << QStringList{"08:00", "08:10", "08:18", "08:24", "08:33"} << true;
    }

    void deviceReportKeepsToItsPeriod()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QVector<int>, rows);
        QFETCH(QStringList, listed);
        QFETCH(bool, commented);
        // t0 is 08:00 UTC on 1 July, and point i is at minute i.
        const qint64 t0 = QDateTime(QDate(2024, 7, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch();
        QVector<MeasRecord> points;
        for (int i = 0; i < 36; ++i) {
            // Out-of-limit points read 9 + i/10, so each is different (i = 10 gives 10.0, i = 24
            // gives 11.4). The period's min, max and mean therefore depend on exactly which points
            // it keeps.
            const bool out = i <= 2 || (i >= 10 && i <= 12) || i == 18 || i == 24 || i == 25 || i >= 33;
            points << point(out ? 9 + i / 10.0 : 5, 45);
        }
        // The comments go into the shared database once; running this for every data row would add
        // duplicates.
        static bool saved = false;
        if (!saved) {
            saved = true;
            // Key 0xE7 goes with the log's uid E7. t0 + 600 is the 08:10 exit, and t0 is the 08:00
            // exit.
            QVERIFY(SysReport::instance()->saveReportComment(int(t0 + 600), 0xE7, "Дверь открыта в 08:10"));
            QVERIFY(SysReport::instance()->saveReportComment(int(t0), 0xE7, "Разгрузка в 08:00"));
        }
        Sensor::instance()->vSensMeas = {deviceLog("E7", t0, points)};
        const QString chosen = dir.filePath("period-" + QString(QTest::currentDataTag()) + ".pdf");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), from, to, {}, "", "", "", true, false, false,
                                                       false);
        });
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        // Blanks are collapsed, so the checks below ignore line and column breaks.
        const QString text = flat(ReportReaders::pdfText(chosen));

        QVector<double> temps;
        double min = 1e9, max = -1e9, sum = 0;
        // The expected summary covers the period's rows only. For "narrowed", rows 11..24 hold
        // 10.1, 10.2, 10.8, 11.4 and ten readings of 5, giving min 5.00, max 11.40 and mean
        // 92.5/14 = 6.61.
        for (int i = rows[0]; i <= rows[1]; ++i) {
            temps << points[i].temp;
            min = qMin(min, points[i].temp);
            max = qMax(max, points[i].temp);
            sum += points[i].temp;
        }
        const QString mkt = QString::number(meanKineticTemperature(temps), 'f', 2);
        // Humidity is 45 throughout, so its three cells are fixed.
        const QString summary = QString("Датчик E7 %1 %2 %3 45.00 45.00 45.00")
                                    .arg(min, 0, 'f', 2).arg(max, 0, 'f', 2).arg(sum / temps.size(), 0, 'f', 2);
        QVERIFY2(text.contains(summary), qPrintable(summary + "\n---\n" + text));
        QVERIFY2(text.contains(QString("Количество выходов температуры за пределы: %1").arg(listed.size())),
                 qPrintable(text));
        // Each of the five exits must appear exactly when the data row lists it.
        for (const char *exit : {"08:00", "08:10", "08:18", "08:24", "08:33"}) {
            const QString line = "01.07.2024 " + QString(exit) + ":00 ";
            QCOMPARE(text.contains(line), listed.contains(exit));
            // Each excursion listed carries the statistic of the period's points.
            if (listed.contains(exit))
                QVERIFY2(text.mid(text.indexOf(line), 60).contains(" " + mkt), qPrintable(mkt + "\n---\n" + text));
        }
        QCOMPARE(text.contains("Дверь открыта в 08:10"), commented);
        // The 08:00 comment prints only when its excursion is listed.
        QCOMPARE(text.contains("Разгрузка в 08:00"), listed.contains("08:00"));
    }

    void storedReport_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("excursions");
        // A period with no stored rows gives no excursions.
        QTest::newRow("empty period") << "01.01.2020 00:00" << "02.01.2020 00:00" << 0;
        // The dates carry no times; this row covers 1 March, and the header is expected to show
        // its end as 02.03.2024.
        QTest::newRow("one day") << "01.03.2024" << "01.03.2024" << 150;
        // A text that is not a date gives no excursions, and the report is still produced.
        QTest::newRow("text that is no period") << "01.03.2024' OR '1'='1" << "x" << 0;
    }

    void storedReport()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, excursions);
        // 300 rows a minute apart are added once for all data rows. Temperatures alternate 20
        // (even i) and 5 (odd i), so the 150 rows at 20, each between rows at 5, give the 150
        // excursions expected for that day.
        static bool filled = false;
        if (!filled) {
            filled = true;
            QVERIFY(StoreFixture::addSensor(gui(), 31, 12, "Камера 'Север'"));
            const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
            QVERIFY(gui().transaction());
            for (int i = 0; i < 300; ++i)
                QVERIFY(StoreFixture::addRow(gui(), 31, start.addSecs(i * 60), i % 2 ? 5 : 20) > 0);
            QVERIFY(gui().commit());
        }
        const QString chosen = dir.filePath("stored");
        const ReportRun run = runReport([&] {
            // The chosen name has no extension; run.path is expected to be that name with .pdf
            // appended.
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), from, to, {31}, {}, "Org", "Addr",
                                                       "Ответственный", "Автор", false, true, true, true);
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        QCOMPARE(run.path, chosen + ".pdf");
        QVERIFY(isA4(run.path));
        const QString text = flat(ReportReaders::pdfText(run.path));
        QVERIFY(text.contains(QString("Количество выходов температуры за пределы: %1").arg(excursions)));
        QVERIFY(text.contains("Количество выходов влажности за пределы: 0"));
        QVERIFY2(text.contains("Т min, °C Т max, °C Т ср, °C H min, % H max, % H ср, %"), qPrintable(text));
        QCOMPARE(text.contains("Дата выхода Дата входа"), excursions > 0);
        // Compared with all blanks removed, because the sensor's name may wrap inside its table
        // cell.
        QCOMPARE(compact(text).contains("Камера'Север'"), excursions > 0);
        if (excursions > 0) {
            // With 150 excursion rows the report is expected to run past one page.
            QVERIFY(pages(run.path) > 1);
            QVERIFY(text.contains("Период хранения: 01.03.2024 ... 02.03.2024"));
        }
        const int author = text.indexOf("Лицо генерирующее отчёт: Автор");
        const int responsible = text.indexOf("Ответственное лицо: Ответственный");
        // Both signature lines must print, the author's before the responsible person's.
        QVERIFY(author >= 0 && responsible > author);
    }

    void signaturesStayWithTheTables()
    {
        // Three charts take the report onto a second page; the signature goes with the tables it signs.
        const qint64 t0 = QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        // Three readings, with the middle one out in both temperature (9) and humidity (70).
        Sensor::instance()->vSensMeas = {deviceLog("B7", t0, {point(5, 45), point(9, 70), point(5, 45)})};
        QVector<QString> pictures;
        for (const char *name : {"t.png", "h.png", "p.png"}) {
            // Solid 580x160 pictures. With all flags set, the three of them are expected to push
            // the charts onto page 2 while the tables and signature stay on page 1.
            QImage chart(580, 160, QImage::Format_RGB32);
            chart.fill(Qt::darkCyan);
            pictures << dir.filePath(name);
            QVERIFY(chart.save(pictures.last()));
        }
        const QString chosen = dir.filePath("signed.pdf");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), "01.06.2024 00:00", "02.06.2024 00:00", pictures,
                                                       "Org", "Addr", "Петров П.П.", true, true, true, true);
        });
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        QCOMPARE(pages(chosen), 2);
        const QString first = pageText(chosen, 1);
        QVERIFY2(first.contains("Количество выходов влажности за пределы: 1"), qPrintable(first));
        QVERIFY2(first.contains("Ответственное лицо: Петров П.П."), qPrintable(first));
        // The title of a narrow column keeps its words whole.
        QVERIFY2(first.contains("Дата входа Продолжительность выхода"), qPrintable(first));
    }

    void unreadableValuesAreLeftOut_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("expected");
        // Device log: temperatures 5, NaN, 7, 6 and humidities 40, 50, NaN, 60.
        QTest::newRow("device log") << false << QStringList{
            "Датчик C4 5.00 7.00 6.00 40.00 60.00 50.00",
            "Датчик C4: не учтены нечитаемые значения: температура — 1, влажность — 1",
            "Количество выходов температуры за пределы: 0"};
        // Stored: temperatures 5, +inf, NULL, 6 and humidities 40, 50, 45, -inf.
        QTest::newRow("stored rows") << true << QStringList{
            "Склад 5.00 6.00 5.50 40.00 50.00 45.00",
            "Склад: не учтены нечитаемые значения: температура — 2, влажность — 1",
            "Количество выходов температуры за пределы: 0",
            "Количество выходов влажности за пределы: 0"};
    }

    void unreadableValuesAreLeftOut()
    {
        QFETCH(bool, stored);
        QFETCH(QStringList, expected);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QString chosen = dir.filePath(stored ? "unread-stored.pdf" : "unread-device.pdf");
        ReportRun run;
        if (stored) {
            QVERIFY(StoreFixture::addSensor(gui(), 41, 8, "Склад"));
            const QDateTime t0(QDate(2024, 3, 1), QTime(10, 0));
            // Row 2 stores 0 and then has its temperature set to NULL. With +inf that makes two
            // unreadable temperatures, and -inf makes one unreadable humidity. The readable values
            // average 5.5 (5, 6) and 45 (40, 50, 45).
            const QVector<QPair<double, double>> values{{5, 40}, {inf, 50}, {0, 45}, {6, -inf}};
            for (int i = 0; i < values.size(); ++i) {
                const int key = StoreFixture::addRow(gui(), 41, t0.addSecs(60 * i), values[i].first, values[i].second);
                QVERIFY(key > 0);
                if (i == 2) // a value that was never stored
                    QVERIFY(QSqlQuery(gui()).exec(
                        QString("UPDATE I_TEST_CONDITIONS SET TCON_TEMP = NULL WHERE ID_TCON = %1").arg(key)));
            }
            run = runReport([&] {
                SysReport::instance()->createPdfFileReport(fileUrl(chosen), "01.03.2024 10:00", "01.03.2024 11:00",
                                                           {41}, {}, "", "", "", "", false, false, false, false);
            });
        } else {
            // The device log has NaN for one temperature and one humidity. The readable values
            // give 5/7/6 and 40/60/50 as min, max and mean.
            const qint64 t0 = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
            Sensor::instance()->vSensMeas = {deviceLog("C4", t0, {point(5, 40), point(nan, 50), point(7, nan),
                                                                  point(6, 60)})};
            run = runReport([&] {
                // An empty period reports the whole log.
                SysReport::instance()->createPdfFileReport(fileUrl(chosen), "", "", {}, "", "", "", false, false,
                                                           false, false);
            });
            Sensor::instance()->vSensMeas.clear();
        }
        QVERIFY2(run.ok, qPrintable(run.message));
        const QString text = flat(ReportReaders::pdfText(chosen));
        for (const QString &line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + "\n---\n" + text));
        // No NaN or infinity may reach the text as "nan" or "inf" in any case.
        QVERIFY2(!text.contains("nan", Qt::CaseInsensitive) && !text.contains("inf", Qt::CaseInsensitive),
                 qPrintable(text));
    }

    // One fixture, with values that are infinite or were never stored, read by
    // the chart job, the report window's list and both PDFs: the same excursions.
    void unreadableValuesMakeNoExcursion()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Twelve readings a minute apart from 12:00. Temperatures of 9 at 12:01-12:02 and at 12:10
        // make the two excursions. Each column holds inf, -inf and NaN, three unreadable values
        // per column, and none of them may start or end an excursion.
        const QVector<QPair<double, double>> values{{5, 45}, {9, 45}, {9, 45}, {5, 45}, {inf, 45}, {5, inf},
                                                    {-inf, 45}, {5, -inf}, {nan, 45}, {5, nan}, {9, 45}, {5, 45}};
        const QStringList exits{"01.03.2024 12:01", "01.03.2024 12:10"};
        const QStringList entries{"01.03.2024 12:03", "01.03.2024 12:11"};
        const QDateTime t0(QDate(2024, 3, 1), QTime(12, 0));
        QVERIFY(StoreFixture::addSensor(gui(), 51, 8, "Камера 5"));
        SensorRecord log = deviceLog("E5", t0.toSecsSinceEpoch(), {});
        log.Sens_NAME = "Камера 5";
        QVector<int> keys;
        for (int i = 0; i < values.size(); ++i) {
            keys << StoreFixture::addRow(gui(), 51, t0.addSecs(60 * i), values[i].first, values[i].second);
            QVERIFY(keys.last() > 0);
            // A NaN is stored as NULL, in whichever column holds it.
            if (std::isnan(values[i].first) || std::isnan(values[i].second))
                QVERIFY(QSqlQuery(gui()).exec(QString("UPDATE I_TEST_CONDITIONS SET %1 = NULL WHERE ID_TCON = %2")
                                                  .arg(std::isnan(values[i].first) ? "TCON_TEMP" : "TCON_HUM")
                                                  .arg(keys.last())));
            // The same values also go into a device log, so the stored and device paths read the
            // same set of values.
            log.history.insert(quint32(t0.toSecsSinceEpoch() + 60 * i), point(values[i].first, values[i].second));
        }

        // The chart job and the report window's list.
        QSignalSpy listed(SysReport::instance(), &SysReport::sendReportMeas);
        UserDataBase *udb = UserDataBase::instance();
        QSignalSpy loaded(udb, &UserDataBase::downladChartDataComplete);
        // Loads the hour from 12:00 for sensor 51. The report list is built from the loaded data
        // only after wait() returns.
        udb->downloadDataFromDb({51}, "01.03.2024 12:00", "01.03.2024 13:00");
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000); // the worker may answer before a wait() begins
        udb->wait();
        // getReport is expected to emit sendReportMeas once. Argument 0 holds the keys of the rows
        // where the excursions begin (12:01 and 12:10), and arguments 3 and 4 hold the exit and
        // entry times.
        SysReport::instance()->getReport();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.at(0).at(0).value<QVector<int>>(), (QVector<int>{keys[1], keys[10]}));
        QCOMPARE(listed.at(0).at(3).value<QVector<QString>>(), exits.toVector());
        QCOMPARE(listed.at(0).at(4).value<QVector<QString>>(), entries.toVector());

        // The USB edition's list over the same values.
        Sensor::instance()->vSensMeas = {log};
        // Builds the list from vSensMeas; logThbNodes must then hold the same two excursions.
        SysReport::instance()->addThbNodeFromRam();
        const QVector<ThbNode> fromLog = SysReport::instance()->logThbNodes();
        QCOMPARE(fromLog.size(), 2);
        for (int i = 0; i < fromLog.size(); ++i) {
            QCOMPARE(fromLog[i].exit, exits[i]);
            QCOMPARE(fromLog[i].entry, entries[i]);
        }

        // Both PDFs.
        const QString stored = dir.filePath("unreadable-stored.pdf");
        const QString device = dir.filePath("unreadable-device.pdf");
        ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(stored), "01.03.2024 12:00", "01.03.2024 13:00", {51},
                                                       {}, "", "", "", "", false, false, false, false);
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(device), "", "", {}, "", "", "", false, false, false,
                                                       false);
        });
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        // Each PDF must show the same two excursions with full times, no humidity excursion, and
        // three unreadable values per quantity.
        for (const QString &pdf : {stored, device}) {
            const QString text = flat(ReportReaders::pdfText(pdf));
            QStringList expected{"Количество выходов температуры за пределы: 2",
                                 "Количество выходов влажности за пределы: 0",
                                 "Камера 5: не учтены нечитаемые значения: температура — 3, влажность — 3"};
            for (int i = 0; i < exits.size(); ++i)
                expected << exits[i] + ":00 " + entries[i] + ":00";
            for (const QString &line : expected)
                QVERIFY2(text.contains(line), qPrintable(pdf + ": " + line + "\n---\n" + text));
        }
    }

    void commentsOfOneSensorStayWithIt_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<double>("second"); // temperature a minute after t0
        QTest::addColumn<bool>("own");
        QTest::newRow("the sensor commented on") << "A1" << 9.0 << true;
        // B2 is out at the same minute, but the comment was saved for A1, so it must not appear.
        QTest::newRow("another, out at the same time") << "B2" << 9.0 << false;
        QTest::newRow("another, never out") << "C3" << 5.0 << false;
    }

    void commentsOfOneSensorStayWithIt()
    {
        QFETCH(QString, uid);
        QFETCH(double, second);
        QFETCH(bool, own);
        const qint64 t0 = QDateTime(QDate(2024, 7, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch();
        static bool saved = false;
        if (!saved) {
            saved = true;
            // Keyed at 08:01 for 0xA1, the time of the log's second reading.
            QVERIFY(SysReport::instance()->saveReportComment(int(t0 + 60), 0xA1, "Дверь камеры А"));
            // Written before comments carried their sensor: read by its time, for any sensor.
            QVERIFY(QSqlQuery(gui()).exec(QString("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, COMMENT_SENS)"
                                                  " VALUES (%1, 'Общая проверка')").arg(t0 + 180)));
        }
        // The readings are 5, second, 5, 9, 5. That always gives an excursion at 08:03, plus one
        // at 08:01 when second is 9; the general comment at 08:03 is therefore expected for every
        // uid.
        Sensor::instance()->vSensMeas = {deviceLog(uid, t0, {point(5, 45), point(second, 45), point(5, 45),
                                                             point(9, 45), point(5, 45)})};
        const QString chosen = dir.filePath("comments-" + uid + ".pdf");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), "", "", {}, "", "", "", true, false, false,
                                                       false);
        });
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        const QString text = flat(ReportReaders::pdfText(chosen));
        QCOMPARE(text.contains("Дверь камеры А"), own);
        QVERIFY2(text.contains("Датчик " + uid + " (08:03:00 01.07.2024) Общая проверка"), qPrintable(text));
    }

    // One row out in temperature and humidity at once, a comment for each: each says its quantity, on a line of its own.
    void correctiveActionsNameEachQuantity()
    {
        const QDateTime start(QDate(2024, 8, 1), QTime(10, 0));
        // Sensor 61, type 8, with three readings a minute apart; only the middle one is out, at 9
        // °C and 70 %.
        QVERIFY(StoreFixture::addSensor(gui(), 61, 8, "Камера Юг"));
        QVERIFY(StoreFixture::addRow(gui(), 61, start, 5, 45) > 0);
        const int out = StoreFixture::addRow(gui(), 61, start.addSecs(60), 9, 70);
        QVERIFY(out > 0);
        QVERIFY(StoreFixture::addRow(gui(), 61, start.addSecs(120), 5, 45) > 0);
        // The humidity comment is saved first, yet the expected lines put temperature first, so
        // their order follows the quantity rather than the order of saving.
        QVERIFY(SysReport::instance()->saveReportComment(out, 61, "осушитель включён", "H"));
        QVERIFY(SysReport::instance()->saveReportComment(out, 61, "дверь закрыта", "T"));

        const QString chosen = dir.filePath("quantities.pdf");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfFileReport(fileUrl(chosen), "01.08.2024 09:00", "01.08.2024 11:00", {61},
                                                       {}, "Org", "Addr", "Ответственный", "Автор", true, false,
                                                       false, false);
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        QStringList lines;
        for (const QString &line : ReportReaders::pdfText(chosen).split('\n'))
            lines << line.simplified();
        // Lines are compared one by one after collapsing blanks, so each comment must be on its
        // own line directly after the excursion's label.
        const int label = lines.indexOf("Камера Юг (10:01:00 01.08.2024)");
        QVERIFY2(label > 0, qPrintable(lines.join('\n')));
        QCOMPARE(lines.mid(label + 1, 2), QStringList({"Температура: дверь закрыта", "Влажность: осушитель включён"}));
    }

    // A file of an older version that cannot be brought up to date (read-only)
    // keeps its comments: flagged, read, and printed as corrective actions.
    void olderReadOnlyFileKeepsItsComments()
    {
        const QDateTime start(QDate(2024, 9, 1), QTime(10, 0));
        // A type 12 sensor with temperatures only; the middle reading of 9 is the single
        // excursion, keyed by its row.
        QVERIFY(StoreFixture::addSensor(gui(), 71, 12, "Камера Север"));
        QVERIFY(StoreFixture::addRow(gui(), 71, start, 5) > 0);
        const int out = StoreFixture::addRow(gui(), 71, start.addSecs(60), 9);
        QVERIFY(out > 0);
        QVERIFY(StoreFixture::addRow(gui(), 71, start.addSecs(120), 5) > 0);
        QSqlQuery q(gui());
        // The current comment table is set aside and replaced by one without COMMENT_PARAM, the
        // layout of an older file, holding one comment for the out row.
        QVERIFY(q.exec("ALTER TABLE S_COMMENTS_SENS_OUT RENAME TO S_COMMENTS_NEWER"));
        QVERIFY(q.exec("CREATE TABLE S_COMMENTS_SENS_OUT ( ID_COMMENT     INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " ID_SENS_OUT    int, ID_SENS_IN     int, COMMENT_SENS   VARCHAR(200) NOT NULL)"));
        QVERIFY(q.exec(QString("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, ID_SENS_IN, COMMENT_SENS)"
                               " VALUES (%1, 71, 'компрессор заменён')").arg(out)));
        UserDataBase *db = UserDataBase::instance();
        SysReport *report = SysReport::instance();
        {
            // While readOnly lives the database file cannot be written, so the reconnect and every
            // check that needs a read-only file must stay inside this scope.
            ReadOnlyFile readOnly(TestEnv::databasePath());
            if (!readOnly.ok())
                QSKIP("this process cannot make a file read-only for itself");
            db->reconnectToDB("VelmoraDB");
            QVERIFY(db->getConnectFlag());
            // The start-up says the file could not be brought up to date...
            DbUpdater updater;
            QSignalSpy failed(&updater, &DbUpdater::updateError);
            // check() is expected to emit exactly one updateError and leave the older columns as
            // they were.
            updater.check();
            QCOMPARE(failed.count(), 1);
            QVERIFY(!gui().record("S_COMMENTS_SENS_OUT").contains("COMMENT_PARAM"));

            // ...and reads it as before.
            report->setThbNodes({{out, "Камера Север", "T", "", "", 71}, {out + 1, "Камера Север", "T", "", "", 71}});
            QSignalSpy listed(report, &SysReport::sendReportMeas);
            report->getReport();
            QCOMPARE(listed.count(), 1);
            QCOMPARE(listed.first()[5].value<QVector<bool>>(), QVector<bool>({true, false}));
            QCOMPARE(report->getReportComment(out, 71, "T"), QString("компрессор заменён"));
            // Read with or without a quantity, the older comment comes back.
            QCOMPARE(report->getReportComment(out, 71), QString("компрессор заменён"));
            // A comment that cannot be stored with its quantity is not said to be saved.
            QVERIFY(!report->saveReportComment(out, 71, "другой", "T"));

            const QString chosen = dir.filePath("older.pdf");
            const ReportRun run = runReport([&] {
                report->createPdfFileReport(fileUrl(chosen), "01.09.2024 09:00", "01.09.2024 11:00", {71}, {}, "Org",
                                            "Addr", "Ответственный", "Автор", true, false, false, false);
            });
            QVERIFY2(run.ok, qPrintable(run.message));
            const QString text = flat(ReportReaders::pdfText(chosen));
            QVERIFY2(text.contains("Корректирующие действия по выходам за пределы Камера Север (10:01:00 01.09.2024)"
                                   " компрессор заменён"),
                     qPrintable(text));
        }
        // Writable again, the file is brought up to date and keeps the comment.
        db->reconnectToDB("VelmoraDB");
        // After the reconnect with the file writable again, the table must have COMMENT_PARAM and
        // still hold the comment under T.
        QVERIFY(gui().record("S_COMMENTS_SENS_OUT").contains("COMMENT_PARAM"));
        QCOMPARE(report->getReportComment(out, 71, "T"), QString("компрессор заменён"));
        // Restores the table set aside at the start, so later cases read comments from it again.
        QVERIFY(QSqlQuery(gui()).exec("DROP TABLE S_COMMENTS_SENS_OUT"));
        QVERIFY(QSqlQuery(gui()).exec("ALTER TABLE S_COMMENTS_NEWER RENAME TO S_COMMENTS_SENS_OUT"));
    }

    void changeLog_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // Entries at 10:00 and 12:00, the two ends of the period, and the one at 12:01 must be
        // left out; only the 10:01 and 10:02 entries print.
        QTest::newRow("every user") << "" << QStringList{"Вход в систему", "Изменён датчик \"Юг\" <2>"}
                                    << QStringList{"на границе", "после"};
        // Filtering by a login that contains an apostrophe keeps only that user's entry.
        QTest::newRow("one user") << "O'NEIL" << QStringList{"Изменён датчик \"Юг\" <2>"}
                                  << QStringList{"Вход в систему", "на границе"};
    }

    void changeLog()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        // The organisation and the five log rows are inserted once for both data rows.
        static bool filled = false;
        if (!filled) {
            filled = true;
            QSqlQuery org(gui());
            QVERIFY(org.exec("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
                             " VALUES ('ООО \"Север\" & Ко', 'пр. Мира, 5', '')"));
            const QDateTime from(QDate(2024, 3, 1), QTime(10, 0));
            QVERIFY(addLog(from, "IVANOV", "Иванов И.И.", "на границе", ""));
            QVERIFY(addLog(from.addSecs(60), "IVANOV", "Иванов И.И.", "Вход в систему", ""));
            QVERIFY(addLog(from.addSecs(120), "O'NEIL", "О'Нил", "Изменён датчик \"Юг\" <2>", "проверено"));
            QVERIFY(addLog(from.addSecs(7200), "IVANOV", "Иванов И.И.", "на границе", ""));
            QVERIFY(addLog(from.addSecs(7260), "IVANOV", "Иванов И.И.", "после", ""));
        }
        const QString chosen = dir.filePath("trail");
        // The chosen name has no extension; run.path is the file that isA4 and pdftotext read.
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfTrailReport(fileUrl(chosen), "01.03.2024 10:00", "01.03.2024 12:00", login,
                                                        "Главный", "Оператор");
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        QVERIFY(isA4(run.path));
        const QString text = flat(ReportReaders::pdfText(run.path));
        QVERIFY(text.contains("Отчёт изменений"));
        QVERIFY(text.contains("Организация: ООО \"Север\" & Ко"));
        QVERIFY(text.contains("Журнал изменений"));
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + "\n---\n" + text));
        for (const QString &s : hidden)
            QVERIFY2(!text.contains(s), qPrintable(s));
        // An entry prints as time and date, the user's full name, the text, then its comment.
        QVERIFY(text.contains("10:02 01.03.2024 О'Нил Изменён датчик \"Юг\" <2> проверено"));
        QVERIFY(text.indexOf("Лицо генерирующее отчёт: Оператор") < text.indexOf("Ответственное лицо: Главный"));
    }

    void unwritableFolderLeavesNothing()
    {
        QTemporaryDir here;
        // A plain file sits where the report's folder should be, so the report cannot be created
        // beneath it.
        QFile blocker(here.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ReportRun run = runReport([&] {
            SysReport::instance()->createPdfTrailReport(fileUrl(here.filePath("not-a-folder/trail")), "01.03.2024 10:00",
                                                        "01.03.2024 12:00", "", "R", "A");
        });
        QVERIFY(!run.ok);
        QVERIFY(!run.message.isEmpty());
        QVERIFY(run.opened.isEmpty());
        // Nothing new is left beside the blocker.
        QCOMPARE(folderEntries(here.path()), QStringList{"not-a-folder"});
    }

    void fullDiskIsNamed_data()
    {
        QTest::addColumn<int>("spare"); // bytes short of the whole file; 0: room for the first few only
        QTest::newRow("full at once") << 0;
        QTest::newRow("full at the last bytes") << 100;
    }

    void fullDiskIsNamed()
    {
        QFETCH(int, spare);
        QTemporaryDir here;
        const qint64 t0 = QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        Sensor::instance()->vSensMeas = {deviceLog("D5", t0, {point(5, 45), point(9, 70), point(5, 45)})};
        const auto write = [&](const QString &name) {
            return runReport([&] {
                SysReport::instance()->createPdfFileReport(fileUrl(here.filePath(name)), "", "", {}, "Org", "Addr",
                                                           "R", false, false, false, false);
            });
        };
        const ReportRun whole = write("whole.pdf");
        QVERIFY2(whole.ok, qPrintable(whole.message));
        const qint64 size = QFileInfo(whole.path).size();
        QVERIFY(QFile::remove(whole.path));
        ReportRun run;
        {
            // Caps the file size for this scope only, at 2048 bytes or at 100 bytes short of the
            // size measured above (for example 49900 for a 50000-byte report). The cap is lifted
            // before the log is cleared and the checks run.
            const FileSizeLimit limit(spare ? size - spare : 2048);
            run = write("full.pdf");
        }
        Sensor::instance()->vSensMeas.clear();
        QVERIFY(!run.ok);
        // The message must name the reason the system gave for the failure.
        QCOMPARE(run.message, QString("Не удалось сохранить отчёт: %1").arg(FileSizeLimit::reason()));
        QVERIFY(run.opened.isEmpty());
        // No partial file may be left behind.
        QCOMPARE(folderEntries(here.path()), QStringList());
    }

    // A folder too small for the PDF, at sizes from failing to fitting: either
    // the whole PDF is saved under its name, or the system's reason is given
    // and the folder is left empty.
    void smallFolderGetsTheWholePdfOrNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("storage conditions") << "pdf";
        QTest::newRow("change log") << "trail";
    }

    void smallFolderGetsTheWholePdfOrNothing()
    {
        QFETCH(QString, kind);
        QTemporaryDir outside;
        if (!SmallFolder::possible(outside.path()))
            QSKIP("cannot mount a small tmpfs here (needs root and unshare -m); fullDiskIsNamed stands in for it");
        // A sine line drawn on white, as a chart would have, used as the temperature picture for
        // the storage-conditions report.
        QImage chart(1160, 320, QImage::Format_RGB32);
        chart.fill(Qt::white);
        for (int x = 0; x < chart.width(); ++x)
            chart.setPixelColor(x, 160 + int(120 * std::sin(x / 30.0)), Qt::darkCyan);
        const QString picture = outside.filePath("chart.png");
        QVERIFY(chart.save(picture));
        const QString extra = kind == "pdf" ? picture : QString();
        // A first run in a 64 MiB folder (64 << 20 bytes) gives the whole PDF, whose size, text
        // and page count serve as the reference.
        const SmallFolder::Run whole = SmallFolder::write(kind, 64 << 20, outside.path(), extra);
        QVERIFY2(whole.saved, qPrintable(whole.message));
        const qint64 size = QFileInfo(whole.kept).size();
        const QString text = ReportReaders::pdfText(whole.kept);
        const int count = pages(whole.kept);
        QVERIFY(count > 1 && !text.isEmpty());
        // The step is a tenth of the size rounded down to whole 4096-byte blocks, with a minimum
        // of one block: a 300000-byte PDF gives 30000 → 28672.
        const qint64 step = qMax<qint64>(4096, size / 10 / 4096 * 4096);
        // Folder sizes run from one step up to 4·size + 8·step. Every run that saves must give the
        // same page count and text as the reference.
        SmallFolder::fromFailingToFitting(kind, step, step, 4 * size + 8 * step, outside.path(), extra,
                                          [&](const QString &at, const SmallFolder::Run &run) {
            QCOMPARE(pages(run.kept), count);
            QVERIFY2(ReportReaders::pdfText(run.kept) == text, qPrintable(at + "another text"));
        });
    }

    // A chart picture saved into a folder with little room is saved whole, or
    // not at all and the picture saved there before stays as it was.
    void smallFolderKeepsTheEarlierPicture()
    {
        QTemporaryDir outside;
        if (!SmallFolder::possible(outside.path()))
            QSKIP("cannot mount a small tmpfs here (needs root and unshare -m)");
        QImage older(200, 50, QImage::Format_RGB32);
        older.fill(Qt::yellow);
        const QString earlier = outside.filePath("earlier.png");
        QVERIFY(older.save(earlier));
        const QByteArray earlierBytes = fileBytes(earlier);
        // The reference picture, written to a 64 MiB folder and checked to be a complete PNG.
        const SmallFolder::Run whole = SmallFolder::write("picture", 64 << 20, outside.path());
        QVERIFY2(whole.saved, qPrintable(whole.message));
        QCOMPARE(ReportReaders::pngDamage(whole.kept), QString());
        const qint64 size = QFileInfo(whole.kept).size();
        // An eighth of its size in whole 4096-byte blocks, with a minimum of one block.
        const qint64 step = qMax<qint64>(4096, size / 8 / 4096 * 4096);
        int failed = 0, fitted = 0;
        // Tries sizes from 16384 bytes upward, until two runs fit or 4·size is reached.
        for (qint64 bytes = 4 * 4096; fitted < 2 && bytes < 4 * size; bytes += step) {
            const QString at = QString("%1 bytes: ").arg(bytes);
            // The earlier picture is passed along, and after each run the folder must hold only
            // temp.png.
            const SmallFolder::Run run = SmallFolder::write("picture", bytes, outside.path(), QString(), earlier);
            QVERIFY2(run.ran, qPrintable(at + "the writer did not run"));
            QCOMPARE(run.entries, QStringList{"temp.png"});
            if (!run.saved) {
                ++failed;
                // A failed save must leave the earlier picture's bytes unchanged.
                QVERIFY2(fileBytes(run.kept) == earlierBytes, qPrintable(at + "the earlier picture was replaced"));
                continue;
            }
            ++fitted;
            const QString damage = ReportReaders::pngDamage(run.kept);
            QVERIFY2(damage.isEmpty(), qPrintable(at + "saved, but " + damage));
        }
        // At least one size must fail and exactly two must fit, so both outcomes are exercised.
        QVERIFY(failed > 0);
        QCOMPARE(fitted, 2);
    }

    // A picture that does not read whole is not printed as an empty box under "saved".
    void cutPictureFailsTheReport()
    {
        QTemporaryDir folder;
        QImage chart(1160, 320, QImage::Format_RGB32);
        chart.fill(Qt::white);
        for (int x = 0; x < chart.width(); ++x)
            chart.setPixelColor(x, 160 + int(120 * std::sin(x / 30.0)), Qt::darkCyan);
        // cut.png holds only the first half of whole.png's bytes.
        const QString whole = folder.filePath("whole.png"), cut = folder.filePath("cut.png");
        QVERIFY(chart.save(whole));
        const QByteArray bytes = fileBytes(whole);
        QFile half(cut);
        QVERIFY(half.open(QIODevice::WriteOnly));
        QVERIFY(half.write(bytes.left(bytes.size() / 2)) == bytes.size() / 2);
        half.close();
        // The whole picture prints. The cut one must make print() fail, leave no PDF behind, and
        // put the picture's path in the error.
        for (const QString &picture : {whole, cut}) {
            const QString file = folder.filePath(QFileInfo(picture).baseName() + ".pdf");
            PdfGenerator pdf(file);
            pdf.addHeader("Отчёт", "", "", "01.01.2026 00:00", "02.01.2026 00:00", "x");
            pdf.addChartImages({picture}, true, false, false);
            QString error;
            const bool printed = pdf.print(&error);
            QCOMPARE(printed, picture == whole);
            QCOMPARE(QFile::exists(file), printed);
            if (!printed)
                QVERIFY2(error.contains(picture), qPrintable(error));
        }
    }

private:
    // One temporary folder for the whole run, removed along with the test object.
    QTemporaryDir dir;
};

// Builds main() for this test class, together with the moc output included below.
QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport.moc"
