// Report files against their bare baselines, measured in the same run:
//  - the .xlsx measurement table of a year of minutes (525,600 rows) against a
//    bare libxlsxwriter constant-memory loop writing the same cells; the
//    resident memory while a sheet twice as long is written;
//  - the storage-conditions PDF of one sensor-year with 2,000 excursions
//    against printing the same HTML with QTextDocument alone;
//  - the change-log PDF of 20,000 event-log rows against the storage-conditions
//    PDF of as many excursion rows.
//
//   bench_reportfiles [runs] [xlsx|pdf|trail]
#include "app/dbschema.h"
#include "app/sqltransaction.h"
#include "models/sensorrecord.h"
#include "reports/excelgenerator.h"
#include "reports/pdfgenerator.h"
#include "reports/pdfpages.h"
#include "reports/reportsources.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// A year of 365 days at 1,440 minutes a day. It sets the row count of the workbook and of the
// stored series, and it is also the modulus that spreads the excursions in fillStore.
constexpr int minutes = 525600;
constexpr qint64 yearStart = 1735689600; // 01.01.2025 00:00 UTC

// Takes the vector by value so sorting leaves the caller's vector untouched, then returns the
// element at size/2. For {3, 1, 4, 2} the sorted order is 1 2 3 4 and index 2 gives 3, so an even
// count yields the upper middle. The vector must hold at least one value; each caller pushes one
// per run, and runs is at least 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall-clock time of the callable, from the timer's nanoseconds converted to seconds.
double seconds(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e9;
}

// Reads the VmRSS line of /proc/self/status, which works on Linux only, and returns -1 when the
// file cannot be opened or has no such line. For "VmRSS:\t  51234 kB", mid(6) drops the tag,
// trimming and splitting on spaces leaves "51234" first, and that token is returned.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// A daily triangle wave for temperature. At i % 1440 == 0 it is 2.5 + 6.0 = 8.5, above temp_high
// 8. At 720 it falls to 2.5. A 0.00–0.09 jitter comes from i*37 % 10. Humidity is the same shape
// shifted 360 minutes and spans 40–65 against a high of 60. Pressure stays within 100–104.9, so it
// never leaves 90–110.
MeasRecord measurement(int i)
{
    MeasRecord m;
    m.temp = 2.5 + 6.0 * std::abs((i % 1440) - 720) / 720.0 + (i * 37 % 10) / 100.0;
    m.temp_low = 2, m.temp_high = 8;
    m.hum = 40.0 + 25.0 * std::abs(((i + 360) % 1440) - 720) / 720.0;
    m.hum_low = 30, m.hum_high = 60;
    m.pres = 100.0 + (i * 13 % 50) / 10.0;
    m.pres_low = 90, m.pres_high = 110;
    return m;
}

// The same cells with nothing but libxlsxwriter and the C library.
bool bareSheet(const char *path, const SensorRecord &sensor)
{
    // Constant-memory mode makes libxlsxwriter flush each row as it goes. Rows must then be
    // written in ascending order, which the loop below keeps by writing the header row 0 first and
    // then rows 1, 2, … in turn.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path, &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Every format shares the font, the centring, the thin border and the wrapping; a solid fill
    // is set only when fill is true.
    const auto format = [book](double size, bool bold, lxw_color_t font, bool fill, lxw_color_t bg) {
        lxw_format *f = workbook_add_format(book);
        format_set_font_name(f, "Times New Roman");
        format_set_font_size(f, size);
        format_set_font_color(f, font);
        if (bold)
            format_set_bold(f);
        if (fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, bg);
        }
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_text_wrap(f);
        return f;
    };
    // Three formats: a grey bold header, plain cells, and red bold on yellow for a value outside
    // its limits.
    lxw_format *header = format(11, true, 0, true, 0xE5E5E5);
    lxw_format *normal = format(12, false, 0, false, 0);
    lxw_format *alarm = format(12, true, 0xFF0000, true, 0xFFFF00);
    // Eleven columns: the name, the date, then value, low and high for each of temperature,
    // humidity and pressure.
    const double widths[] = {10, 16, 10, 16, 16, 10, 16, 16, 10, 16, 16};
    for (int c = 0; c < 11; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    worksheet_set_row(sheet, 0, 30, nullptr);
    for (int c = 0; c < 11; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), "title", header);
    const QByteArray name = sensor.Sens_NAME.toUtf8();
    lxw_row_t row = 1;
    // Text buffers reused for every row, so the loop allocates nothing per row itself.
    char cell[9][32];
    char date[32];
    for (auto it = sensor.history.cbegin(); it != sensor.history.cend(); ++it, ++row) {
        const MeasRecord &m = it.value();
        const time_t t = time_t(it.key());
        struct tm parts;
        // Converts in the local time zone, the same zone the stores' SQL uses with 'localtime'.
        localtime_r(&t, &parts);
        std::strftime(date, sizeof date, "%d.%m.%Y %H:%M:%S", &parts);
        // Laid out as triples of value, low, high, so v[i + 1] and v[i + 2] are the limits of a
        // value at i.
        const double v[9] = {m.temp, m.temp_low, m.temp_high, m.hum, m.hum_low, m.hum_high, m.pres, m.pres_low, m.pres_high};
        for (int i = 0; i < 9; ++i)
            std::snprintf(cell[i], sizeof cell[i], "%.3f", v[i]);
        worksheet_write_string(sheet, row, 0, name.constData(), normal);
        worksheet_write_string(sheet, row, 1, date, normal);
        for (int i = 0; i < 9; ++i) {
            // Only indices 0, 3 and 6 hold values. Example: temperature 8.5 against a high of 8
            // makes out true, and that cell gets the alarm format.
            const bool value = i % 3 == 0;
            const bool out = value && (v[i] > v[i + 2] || v[i] < v[i + 1]);
            worksheet_write_string(sheet, row, lxw_col_t(2 + i), cell[i], out ? alarm : normal);
        }
    }
    // The file is written out when the workbook is closed, so success means the close returned no
    // error.
    return workbook_close(book) == LXW_NO_ERROR;
}

// One sensor, a year of minutes, with an excursion every 262 or 263 minutes: 2,000 in all.
// Runs the statements in one transaction; the first failure names its statement.
bool execAll(QSqlDatabase db, const QStringList &statements, QString *error)
{
    // Stops at the first statement that fails. The error then holds the driver's text and the
    // first 80 characters of that statement, and the lambda returns false.
    return Sql::inTransaction(db, [&] {
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                *error = q.lastError().text() + QStringLiteral(": ") + sql.left(80);
                return false;
            }
        }
        return true;
    });
}

bool fillStore(QSqlDatabase db, QString *error)
{
    // The program's own tables too: a report reads its comments, and a store without their table fails it.
    QStringList statements = DbSchema::storeTableStatements();
    statements << DbSchema::ownTableStatements();
    statements << QStringLiteral("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (1, 8, 'Склад 1')");
    // The recursive CTE counts i from 0 to minutes - 1, one row per minute. The CASE steps (i +
    // 100) * 2000 by 2,000 per row through 2,000 cycles of 525,600. Each cycle lands exactly once
    // below 2,000, because the step equals the window. For example, i = 163 gives 526,000 %
    // 525,600 = 400, which becomes a 9.5 excursion above 8; i = 162 gives 524,000, which does not.
    // Every other row stays within 5.0–5.6.
    statements << QStringLiteral(
        "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
        " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
        " SELECT 1, strftime('%Y-%m-%dT%H:%M:%S.000', %2 + m.i * 60, 'unixepoch', 'localtime'),"
        " CASE WHEN ((m.i + 100) * 2000) % %3 < 2000 THEN 9.5 ELSE 5.0 + (m.i % 7) / 10.0 END, 2.0, 8.0,"
        " 45.0, 30.0, 60.0, 100.0, 90.0, 110.0 FROM m").arg(minutes - 1).arg(yearStart).arg(minutes);
    return execAll(db, statements, error);
}

} // namespace

// Declared ahead so main can call them, since their definitions follow it.
bool benchWorkbook(QTemporaryDir &dir, int runs);
bool benchTrail(QTemporaryDir &dir, int runs);

// Qt's own printing of the same HTML on the same page, as a plain program would:
// QTextDocument::print, nothing gathered, built or kept together.
bool qtPrintsHtml(const QString &html, const QString &fileName)
{
    // The inner block destroys the buffer and the writer before the bytes are copied to the file.
    // Writing the file counts in the timed work, as it does for the program's own PDF.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
        writer.setResolution(96);
        QTextDocument document;
        document.setDefaultFont(pdfReportFont());
        document.setHtml(html);
        document.print(&writer);
    }
    QFile file(fileName);
    // True only when the file opens and every byte of the PDF is written.
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}
bool benchPdf(QTemporaryDir &dir, int runs);

int main(int argc, char **argv)
{
    // Forced unconditionally, so the PDF and widget code runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Defaults to five runs. A zero, negative or non-numeric argument becomes 1, so median()
    // always has a value.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // An empty filter runs all three benches; an unknown name runs none and still exits 0.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // Every file of the three benches goes into this directory, which is removed when main
    // returns.
    QTemporaryDir dir;
    // A bench that fails stops the program with status 1, and the benches after it do not run.
    if ((only.isEmpty() || only == QLatin1String("xlsx")) && !benchWorkbook(dir, runs))
        return 1;
    if ((only.isEmpty() || only == QLatin1String("pdf")) && !benchPdf(dir, runs))
        return 1;
    if ((only.isEmpty() || only == QLatin1String("trail")) && !benchTrail(dir, runs))
        return 1;
    return 0;
}

bool benchWorkbook(QTemporaryDir &dir, int runs)
{

    SensorRecord sensor;
    sensor.Sens_MAC = QStringLiteral("A1");
    sensor.Sens_NAME = QStringLiteral("Склад 1");
    sensor.Sens_type = 2;
    for (int i = 0; i < minutes; ++i)
        sensor.history.insert(quint32(yearStart + i * 60), measurement(i));
    const QVector<SensorRecord> series{sensor};

    std::vector<double> ours, bare;
    for (int r = 0; r < runs; ++r) {
        const QString path = dir.filePath(QStringLiteral("ours.xlsx"));
        bool ok = false;
        ours.push_back(seconds([&] {
            ExcelGenerator sheet(path);
            writeSeriesSheet(sheet, series, 0, 0xFFFFFFFFu);
            ok = sheet.save();
        }));
        // The C library takes a path in local 8-bit encoding.
        const QByteArray barePath = QFile::encodeName(dir.filePath(QStringLiteral("bare.xlsx")));
        bool bareOk = false;
        bare.push_back(seconds([&] { bareOk = bareSheet(barePath.constData(), sensor); }));
        // Checked after both timings, so a failure of either aborts the bench before any ratio is
        // printed.
        if (!ok || !bareOk) {
            std::fprintf(stderr, "workbook not written\n");
            return false;
        }
    }
    // Compares the medians of the two timings; the file size is that of the last run's workbook.
    std::printf("xlsx %d rows: ours %.3f s, bare libxlsxwriter %.3f s, ratio %.3f (goal 1.2); file %lld bytes\n",
                minutes, median(ours), median(bare), median(ours) / median(bare),
                QFileInfo(dir.filePath(QStringLiteral("ours.xlsx"))).size());

    {
        // Resident memory while writing 1,051,200 rows (it crosses onto a second sheet).
        const long before = residentKb();
        // Both are sampled every 50,000 rows, so peak is the largest of those samples, not a true
        // maximum.
        long atQuarter = 0, peak = 0;
        ExcelGenerator sheet(dir.filePath(QStringLiteral("long.xlsx")));
        sheet.writeHeader();
        const QString name = QStringLiteral("Склад 1");
        for (int i = 0; i < 2 * minutes; ++i) {
            sheet.writeRow(name, QStringLiteral("01.01.2025 00:00:00"), QStringLiteral("5.000"),
                           QStringLiteral("2.000"), QStringLiteral("8.000"), QStringLiteral("45.000"),
                           QStringLiteral("30.000"), QStringLiteral("60.000"), QStringLiteral("100.000"),
                           QStringLiteral("90.000"), QStringLiteral("110.000"));
            if (i % 50000 == 0) {
                const long now = residentKb();
                peak = std::max(peak, now);
                // A quarter of the run is 1,051,200 / 4 = 262,800 rows. Subtracting 262,800 %
                // 50,000 = 12,800 gives 250,000, the last sample point that is not past the
                // quarter.
                if (i == 2 * minutes / 4 - (2 * minutes / 4) % 50000)
                    atQuarter = now;
            }
        }
        // The save comes after the loop, so memory used while saving is not in peak.
        const bool ok = sheet.save();
        std::printf("xlsx %d rows on %d sheets (%s): resident memory before %ld kB, at a quarter %ld kB, peak %ld kB\n",
                    2 * minutes, sheet.sheetCount(), ok ? "written" : "FAILED", before, atQuarter, peak);
    }

    return true;
}

bool benchPdf(QTemporaryDir &dir, int runs)
{
    // A connection name of its own, so it does not clash with the "trail" connection that
    // benchTrail opens later in the same process.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(dir.filePath(QStringLiteral("store.db")));
    QString error;
    if (!db.open() || !fillStore(db, &error)) {
        std::fprintf(stderr, "store not generated: %s\n", qPrintable(error));
        return false;
    }
    StoragePdfRequest request;
    request.path = dir.filePath(QStringLiteral("ours.pdf"));
    request.title = QStringLiteral("Отчёт по условиям хранения");
    request.period = reportPeriod(QStringLiteral("01.01.2025 00:00"), QStringLiteral("31.12.2025 23:59"));
    request.sensorIds = {1};
    request.comments = true;
    std::vector<double> pdfOurs, pdfBare;
    // writeStorePdf fills this with the HTML it printed. The bare print then uses that same HTML
    // within the same run, so both sides print identical content.
    QString html;
    for (int r = 0; r < runs; ++r) {
        bool ok = false;
        pdfOurs.push_back(seconds([&] { ok = writeStorePdf(db, request, &error, &html); }));
        bool bareOk = false;
        // The same HTML printed as it is, with nothing gathered or built.
        pdfBare.push_back(seconds([&] { bareOk = qtPrintsHtml(html, dir.filePath(QStringLiteral("bare.pdf"))); }));
        if (!ok || !bareOk) {
            std::fprintf(stderr, "PDF not written: %s\n", qPrintable(error));
            return false;
        }
    }
    // The excursion rows are counted as occurrences of this row opening in the HTML, so the count
    // follows that markup.
    std::printf("PDF of %d rows with %d excursion rows: ours %.3f s, QTextDocument alone %.3f s, ratio %.3f (goal 1.3)\n",
                minutes, int(html.count(QStringLiteral("<tr><td align=center>"))), median(pdfOurs), median(pdfBare),
                median(pdfOurs) / median(pdfBare));
    return true;
}

namespace {

// The number of event-log rows, which is also the number of excursion rows, so the two PDFs have
// as many rows each.
constexpr int trailRows = 20000;

// A busy event log: log-ins and log-outs, sensor settings, filters and rooms
// with their sensors, some rows commented; and one sensor whose every second
// reading is out of its limits, giving as many excursion rows.
bool fillTrail(QSqlDatabase db, QString *error)
{
    QStringList statements = DbSchema::storeTableStatements();
    statements << DbSchema::ownTableStatements();
    statements << QStringLiteral("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
                                 " VALUES ('ООО «Север»', 'ул. Складская, 7', '')");
    // One log row every 300 seconds, with i from 0 to 19,999. The text cycles with i % 10 and the
    // user with i % 3. A comment is set when i % 7 == 0, as for i = 0, 7, 14 and so on.
    statements << QStringLiteral(
        "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
        " INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO, LOG_COMMENT)"
        " SELECT strftime('%Y-%m-%dT%H:%M:%S.000', %2 + m.i * 300, 'unixepoch', 'localtime'),"
        " CASE m.i % 10"
        "  WHEN 0 THEN 'Выполнен вход в систему' WHEN 1 THEN 'Выполнен выход из системы'"
        "  WHEN 2 THEN 'Выполнен вход в систему' WHEN 3 THEN 'Выполнен выход из системы'"
        "  WHEN 4 THEN 'Изменены настройки датчика Камера ' || (m.i % 40) || ' (UID ' || printf('%08X', m.i * 2654435761 % 4294967296) || ')'"
        "  WHEN 5 THEN 'Изменены настройки датчика Холодильная камера № ' || (m.i % 12)"
        "  WHEN 6 THEN 'Изменён фильтр датчиков пользователя ivanov: Камера 1, Камера 2, Склад 3, Холодильник 4'"
        "  WHEN 7 THEN 'Комната «Склад 3»: размещены датчики: Камера 1, Камера 2, Камера 3, Камера 4, Камера 5'"
        "  WHEN 8 THEN 'Изменены данные пользователя petrov'"
        "  ELSE 'Изменено ответственное лицо: Петров Пётр Петрович' END,"
        " CASE m.i % 3 WHEN 0 THEN 'ivanov' WHEN 1 THEN 'petrov' ELSE 'admin' END,"
        " CASE m.i % 3 WHEN 0 THEN 'Иванов Иван Иванович' WHEN 1 THEN 'Петров Пётр Петрович' ELSE 'Администратор' END,"
        " CASE WHEN m.i % 7 = 0 THEN 'Согласовано с ответственным лицом' ELSE '' END FROM m")
                      .arg(trailRows - 1)
                      .arg(yearStart);
    statements << QStringLiteral("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME)"
                                 " VALUES (2, 12, 'Камера 2')");
    // Counts i from 0 to 39,999, which is 40,000 readings. Every even reading is 9.5, above the
    // high of 8, so 20,000 rows are out of limits, matching trailRows.
    statements << QStringLiteral(
        "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < %1)"
        " INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
        " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
        " SELECT 2, strftime('%Y-%m-%dT%H:%M:%S.000', %2 + m.i * 60, 'unixepoch', 'localtime'),"
        " CASE WHEN m.i % 2 = 0 THEN 9.5 ELSE 5.0 END, 2.0, 8.0, 45.0, 30.0, 60.0, 100.0, 90.0, 110.0 FROM m")
                      .arg(2 * trailRows - 1)
                      .arg(yearStart);
    return execAll(db, statements, error);
}

// Counts the page objects in the file. The newline in the pattern stops the "/Type /Pages" tree
// node from matching. Returns -1 when the file cannot be read.
int pdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return pdf.readAll().count("/Type /Page\n") + 0;
}

} // namespace

bool benchTrail(QTemporaryDir &dir, int runs)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trail"));
    db.setDatabaseName(dir.filePath(QStringLiteral("trail.db")));
    QString error;
    if (!db.open() || !fillTrail(db, &error)) {
        std::fprintf(stderr, "event log not generated: %s\n", qPrintable(error));
        return false;
    }
    const QString from = QStringLiteral("01.01.2025 00:00"), to = QStringLiteral("31.12.2025 23:59");
    TrailPdfRequest trail;
    trail.path = dir.filePath(QStringLiteral("trail.pdf"));
    trail.title = QStringLiteral("Отчёт изменений");
    trail.period = reportPeriod(from, to);
    trail.responsiblePerson = QStringLiteral("Петров П. П.");
    trail.author = QStringLiteral("Иванов И. И.");
    StoragePdfRequest storage;
    storage.path = dir.filePath(QStringLiteral("excursions.pdf"));
    storage.title = QStringLiteral("Отчёт по условиям хранения");
    storage.period = trail.period;
    storage.sensorIds = {2};
    std::vector<double> trailTimes, storageTimes;
    // Each run takes some twenty seconds: three are enough for a median.
    for (int r = 0; r < std::min(runs, 3); ++r) {
        bool ok = false, storageOk = false;
        trailTimes.push_back(seconds([&] { ok = writeTrailPdf(db, trail, &error); }));
        storageTimes.push_back(seconds([&] { storageOk = writeStorePdf(db, storage, &error); }));
        if (!ok || !storageOk) {
            std::fprintf(stderr, "PDF not written: %s\n", qPrintable(error));
            return false;
        }
    }
    // The page counts are read from the files of the last run.
    std::printf("change log of %d rows: %.3f s (%d pages); storage PDF of %d excursion rows: %.3f s (%d pages);"
                " ratio %.3f (goal 2)\n",
                trailRows, median(trailTimes), pdfPages(trail.path), trailRows, median(storageTimes),
                pdfPages(storage.path), median(trailTimes) / median(storageTimes));
    return true;
}
