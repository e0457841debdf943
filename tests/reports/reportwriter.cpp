// Writes one report file with the report builders, for the tests that run it
// in a folder too small for it:
//   corvane_reportwriter xlsx FILE [ROWS]
//   corvane_reportwriter pdf FILE [PICTURE]
//   corvane_reportwriter trail FILE [ROWS]
//   corvane_reportwriter picture FILE
// Prints "saved" or "failed" and then the reason on a second line.
#include "models/sensor.h"
#include "reports/customplotitem.h"
#include "reports/excelgenerator.h"
#include "reports/pdfgenerator.h"

#include <QApplication>
#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace {

// 5,001 measurements (or as many as asked) under the title row.
bool workbook(const QString &file, int rows, QString *error)
{
    // The header row goes in before any measurement row; save then writes the file and reports its
    // outcome.
    ExcelGenerator excel(file);
    excel.writeHeader();
    // Readings are 300 s apart from midnight UTC, so the default 5 001 rows end 1 500 000 s, about
    // 17 days, later.
    const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // Row i names one of fifty sensors, zero-padded to three digits (i = 57 gives "Датчик 008").
    // Its temperature cycles from 4.000 to 10.900 in tenths, its humidity from 40 to 69 and its
    // pressure from 95 to 105, so some rows lie beyond the fixed limits written beside them.
    for (int i = 0; i < rows; ++i)
        excel.writeRow(QStringLiteral("Датчик %1").arg(i % 50 + 1, 3, 10, QLatin1Char('0')),
                       t0.addSecs(300 * i).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                       QString::number(4 + i % 70 / 10.0, 'f', 3), QStringLiteral("2.000"), QStringLiteral("8.000"),
                       QString::number(40 + i % 30, 'f', 3), QStringLiteral("30.000"), QStringLiteral("60.000"),
                       QString::number(95 + i % 11, 'f', 3), QStringLiteral("90.000"), QStringLiteral("110.000"));
    // save fills error when it fails.
    return excel.save(error);
}

// Fifty sensors, their excursions, a chart picture and the signatures.
bool storagePdf(const QString &file, const QString &picture, QString *error)
{
    // The parts are added in this order; nothing is written until print.
    PdfGenerator pdf(file);
    pdf.addHeader(QStringLiteral("Отчёт по условиям хранения"), QStringLiteral("ООО \"Север\""),
                  QStringLiteral("ул. Складская, 7"), QStringLiteral("01.01.2026 00:00"),
                  QStringLiteral("07.01.2026 00:00"), QStringLiteral("12:00:00 07.01.2026"));
    QVector<ReportSensorSummary> sensors;
    QVector<ReportLineRecord> lines;
    const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < 50; ++i) {
        ReportSensorSummary s;
        s.sensorName = QStringLiteral("Датчик %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        s.sensorType = 8;
        // Comma expressions: each line sets several fields of the summary.
        s.tempMin = 2.5, s.tempMax = 9.25, s.tempSum = 5.5;
        s.humMin = 35, s.humMax = 62, s.humSum = 48;
        // Chained assignment sets count, tempCount and humCount to 1.
        s.count = s.tempCount = s.humCount = 1;
        sensors << s;
        for (int k = 0; k < 3; ++k) {
            ReportLineRecord r;
            r.sensorName = s.sensorName;
            // Excursion k of sensor i leaves at hour i + 50k after t0, so the 150 excursions fall
            // in 150 different hours. Each returns 1 500 s later, matching the duration of
            // 00:25:00. Here t0 is local time, unlike the workbook's UTC.
            r.exit = t0.addSecs(3600 * (i + 50 * k)).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            r.entry = t0.addSecs(3600 * (i + 50 * k) + 1500).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            r.duration = QStringLiteral("00:25:00");
            r.statistic = 5.5;
            lines << r;
        }
    }
    pdf.addSensorTable(sensors);
    // All 150 excursions go to the temperature table, but only the first 20 go to the humidity
    // table.
    pdf.addTempExcursions(lines, {});
    pdf.addHumExcursions(lines.mid(0, 20), {});
    // The chart picture, when one is given, is added twice.
    if (!picture.isEmpty())
        pdf.addChartImages({picture, picture}, true, true, false);
    pdf.addSignatures(QStringLiteral("Петров П. П."), QStringLiteral("Иванов И. И."));
    // print writes the PDF and puts any failure's reason in error.
    return pdf.print(error);
}

// Builds count audit-trail rows whose dates, users, texts and comments differ in length from row
// to row.
bool trailPdf(const QString &file, int count, QString *error)
{
    PdfGenerator pdf(file);
    pdf.addHeader(QStringLiteral("Отчёт изменений"), QStringLiteral("ООО \"Север\""), QStringLiteral("ул. Складская, 7"),
                  QStringLiteral("01.01.2026 00:00"), QStringLiteral("07.01.2026 00:00"),
                  QStringLiteral("12:00:00 07.01.2026"));
    QVector<QString> dates, users, texts, comments;
    // Rows of one to several lines, as a real log has them.
    for (int i = 0; i < count; ++i) {
        // The hour is i mod 24 in two digits: i = 27 gives "03:00 01.01.2026".
        dates << QStringLiteral("%1:00 01.01.2026").arg(i % 24, 2, 10, QLatin1Char('0'));
        // Every fourth row, starting at row 0, has the long user name; every fifth row has the
        // long text.
        users << (i % 4 ? QStringLiteral("Иванов И. И.") : QStringLiteral("Администратор системы Петров П. П."));
        texts << (i % 5 ? QStringLiteral("Изменены пределы датчика \"Датчик %1\"").arg(i)
                        : QStringLiteral("Изменены пределы датчика \"Холодильная камера хранения препаратов %1\": "
                                         "температура от 2 до 8, влажность от 30 до 60")
                              .arg(i));
        // Rows not divisible by 3 have no comment. Multiples of 3 get the short one, except
        // multiples of 21 (row 0 among them), which get the long one.
        comments << (i % 3 ? QString()
                           : i % 7 ? QStringLiteral("по заявке № %1").arg(i)
                                   : QStringLiteral("Согласовано с ответственным лицом по заявке № %1 от 01.03.2024").arg(i));
    }
    // The four vectors were filled together, so each holds one entry per row.
    pdf.addAuditTrail(dates, users, texts, comments);
    pdf.addSignatures(QStringLiteral("Петров П. П."), QStringLiteral("Иванов И. И."));
    return pdf.print(error);
}

// A day of two sensors' readings, each minute a little off the last, drawn
// and saved as the chart item saves its picture.
bool chartPicture(const QString &file)
{
    const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0));
    QVector<SensorRecord> sensors(2);
    for (int s = 0; s < 2; ++s) {
        sensors[s].Sens_MAC = QStringLiteral("A%1").arg(s);
        sensors[s].Sens_NAME = QStringLiteral("Камера %1").arg(s + 1);
        sensors[s].Sens_type = 2;
        for (int i = 0; i < 1440; ++i) {
            MeasRecord m;
            // A slow sine plus a jitter of 0 to 1.2 from (i·7919 mod 13)/10, on a base of 4 for
            // the first sensor and 6 for the second. For i = 1, 7919 mod 13 = 2 gives a jitter of
            // 0.2.
            m.temp = 4 + s * 2 + std::sin(i / 40.0) + (i * 7919 % 13) / 10.0;
            m.temp_low = 2, m.temp_high = 8;
            // History keys are the Unix seconds of each of the 1 440 minutes.
            sensors[s].history.insert(quint32(t0.addSecs(60 * i).toSecsSinceEpoch()), m);
        }
    }
    // The chart reads its records from the Sensor singleton, so they go there before printLines.
    Sensor::instance()->vSensMeas = sensors;
    CustomPlotItem chart;
    chart.setSize(QSizeF(580, 160));
    chart.initCustomPlot(QStringLiteral("TEMP"));
    // The period covers the day of the records, and the MACs are the two records' Sens_MAC.
    chart.printLines(QStringLiteral("TEMP"), t0.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                     t0.addDays(1).toString(QStringLiteral("dd.MM.yyyy hh:mm")), {QStringLiteral("A0"), QStringLiteral("A1")});
    // saveImage gives only success or failure, so error stays empty and the second printed line is
    // blank.
    return chart.saveImage(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 means the arguments were not understood. Code 0 means the writer ran, whatever
    // its outcome, which goes to standard output.
    if (args.size() < 3)
        return 2;
    const QString kind = args.at(1), file = args.at(2);
    QString error;
    bool saved = false;
    if (kind == QLatin1String("xlsx"))
        saved = workbook(file, args.value(3).toInt() > 0 ? args.value(3).toInt() : 5001, &error);
    else if (kind == QLatin1String("pdf"))
        saved = storagePdf(file, args.value(3), &error);
    else if (kind == QLatin1String("picture"))
        saved = chartPicture(file);
    else if (kind == QLatin1String("trail"))
        saved = trailPdf(file, args.value(3).toInt() > 0 ? args.value(3).toInt() : 300, &error);
    else
        return 2;
    // Prints two lines: the outcome word, then the reason, which is empty when there is none.
    std::printf("%s\n%s\n", saved ? "saved" : "failed", qPrintable(error));
    return 0;
}
