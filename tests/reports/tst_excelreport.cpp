/*
 * Exercises the workbook writer and the report service end to end. Each test builds a workbook
 * either directly through ExcelGenerator or through SysReport's createExcelFileReport. It then
 * reads the file back as JSON through a Python openpyxl dump and checks values, styles, sheet
 * splitting and what is left on disk. Shared state is the member folder dir, the Sensor
 * singleton's vSensMeas list (filled before a run and cleared after it) and the user database rows
 * that storedSeries adds once. The slots run in declaration order, so later tests that ask for
 * sensors 11 and 12 rely on storedSeries having run. Failure paths are driven by scoped
 * FileSizeLimit objects, after which the destination and the temporary folder must hold no
 * leftovers.
 */
#include "app/userdatabase.h"
#include "models/sensor.h"
#include "platform/platform.h"
#include "reports/excelgenerator.h"
#include "reports/reportfile.h"
#include "reports/sysreport.h"
#include "tests/reports/reportreaders.h"
#include "tests/reports/reporttestutil.h"
#include "tests/reports/smallfolder.h"
#include "tests/reports/storefixture.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

// Database handle of the UserDataBase singleton, into which StoreFixture writes the sensors and
// rows that stored reports read.
QSqlDatabase gui() { return UserDataBase::instance()->database(); }

// Follows sheets[sheet].rows in the dump; a sheet index past the end yields an empty array rather
// than failing, because each Qt JSON step returns an empty value.
QJsonArray sheetRows(const QJsonObject &dump, int sheet = 0)
{
    return dump.value("sheets").toArray().at(sheet).toObject().value("rows").toArray();
}

// Turns the sheet's 1-based coordinates into the dump's 0-based arrays; for example, cell(rows, 2,
// 3) reads rows[1][2], the temperature of the first data row under the title.
QJsonObject cell(const QJsonArray &rows, int row, int column) // both from 1
{
    return rows.at(row - 1).toArray().at(column - 1).toObject();
}

// Collects the "v" text of every cell in the row, in column order; a blank cell gives an empty
// string, which is why expected lists use "" for absent columns.
QStringList rowValues(const QJsonArray &rows, int row)
{
    QStringList values;
    for (const QJsonValue &c : rows.at(row - 1).toArray())
        values << c.toObject().value("v").toString();
    return values;
}

// All three must hold: bold, a red font and a yellow fill. Only the trailing six hex digits of
// each colour are matched, so any leading part of the colour string is ignored.
bool isAlarm(const QJsonObject &c)
{
    return c.value("bold").toBool() && c.value("font").toString().endsWith("FF0000")
           && c.value("fill").toString().endsWith("FFFF00");
}

// Limits are fixed at 2..8 for temperature, 30..60 for humidity and 90..110 for pressure; for
// example, point(9.25, 61, 80) lies above on temperature and humidity and below on pressure.
MeasRecord point(double t, double h, double p)
{
    MeasRecord m;
    m.temp = t, m.temp_low = 2, m.temp_high = 8;
    m.hum = h, m.hum_low = 30, m.hum_high = 60;
    m.pres = p, m.pres_low = 90, m.pres_high = 110;
    return m;
}

// Matches the report's date column in local time, so the expected strings follow whatever time
// zone the test runs in.
QString local(const QDateTime &t) { return t.toLocalTime().toString("dd.MM.yyyy hh:mm:ss"); }

// The reason given when a working file in the system's temporary folder could not be written.
QString inTemporaryFolder(const QString &reason)
{
    // QDir::tempPath follows TMPDIR on Unix, so the expected text tracks the folder the process
    // actually uses.
    return QString("%1 (временная папка %2)").arg(reason, QDir::tempPath());
}

// The working folders of workbook saves this test left in the temporary folder.
QStringList workFolders()
{
    // QDir::Hidden is included so that dot-prefixed folders are matched as well; the failure tests
    // require this list to be empty.
    return QDir(QDir::tempPath()).entryList({"corvane-rows-*"}, QDir::Dirs | QDir::Hidden);
}

} // namespace

// Test cases share the temporary folder dir; cases that reuse a file name in it overwrite the
// earlier file.
class TestExcelReport : public QObject
{
    Q_OBJECT

private slots:
    // A QSKIP here skips every test in the class, since none can read a workbook back without
    // openpyxl.
    void initTestCase()
    {
        if (!ReportReaders::haveOpenpyxl())
            QSKIP("needs /usr/bin/python3 with openpyxl (python3-openpyxl) to read the workbooks back");
        QVERIFY(openStoreForReports());
        QVERIFY(dir.isValid());
    }

    // A sheet with only a header must hold exactly one row, with the eleven captions, the title
    // style (bold, grey fill, 11 pt Times New Roman, thin border), a row height of 30 and the
    // listed column widths.
    void titleRow()
    {
        const QString path = dir.filePath("title.xlsx");
        ExcelGenerator sheet(path);
        sheet.writeHeader();
        QVERIFY(sheet.save());
        const QJsonObject dump = ReportReaders::xlsxDump(path);
        const QJsonObject first = dump.value("sheets").toArray().at(0).toObject();
        const QJsonArray rows = first.value("rows").toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rowValues(rows, 1),
                 QStringList({"Имя", "Дата", "Т, °C", "Т (Нижний предел), °C", "Т (Верхний предел), °C", "H, %",
                              "H (Нижний предел), %", "H (Верхний предел), %", "P, кПа", "P (Нижний предел), кПа",
                              "P (Верхний предел), кПа"}));
        const QJsonObject title = cell(rows, 1, 1);
        QVERIFY(title.value("bold").toBool());
        QVERIFY(title.value("fill").toString().endsWith("E5E5E5"));
        QCOMPARE(title.value("size").toDouble(), 11.0);
        QCOMPARE(title.value("name").toString(), "Times New Roman");
        QCOMPARE(title.value("border").toString(), "thin");
        QCOMPARE(first.value("height1").toDouble(), 30.0);
        const double widths[] = {10, 16, 10, 16, 16, 10, 16, 16, 10, 16, 16};
        // Each stored width may exceed the nominal one by less than 1; for example, column 2 must
        // read at least 16 and less than 17.
        for (int c = 0; c < 11; ++c) {
            // The file holds the width with the format's padding added.
            const double w = first.value("widths").toArray().at(c).toDouble();
            QVERIFY2(w >= widths[c] && w < widths[c] + 1, qPrintable(QString("column %1: %2").arg(c + 1).arg(w)));
        }
    }

    // The limits are inclusive: a value equal to a limit is not marked, but 0.001 beyond it is. In
    // "other number forms", 8.5 > 8 marks column 3 and 1e2 = 100 > 60 marks column 6, while -0.000
    // lies within -1..0.0005. Empty values are never marked.
    void highlighting_data()
    {
        QTest::addColumn<QStringList>("cells"); // t, tLow, tHigh, h, hLow, hHigh, p, pLow, pHigh
        QTest::addColumn<QList<int>>("alarms"); // columns marked, from 1
        QTest::newRow("at the upper limit") << QStringList{"8.000", "2.000", "8.000", "60.000", "30.000", "60.000",
                                                           "110.000", "90.000", "110.000"} << QList<int>{};
        QTest::newRow("0.001 above") << QStringList{"8.001", "2.000", "8.000", "60.001", "30.000", "60.000", "110.001",
                                                    "90.000", "110.000"} << QList<int>{3, 6, 9};
        QTest::newRow("below the lower") << QStringList{"1.999", "2.000", "8.000", "45.000", "30.000", "60.000",
                                                        "89.999", "90.000", "110.000"} << QList<int>{3, 9};
        QTest::newRow("negative limits") << QStringList{"-18.500", "-25.000", "-18.000", "", "", "", "", "", ""}
                                         << QList<int>{};
        QTest::newRow("other number forms") << QStringList{"8.5", "2", "8", "1e2", "30", "60", "-0.000", "-1",
                                                           "0.0005"} << QList<int>{3, 6};
        QTest::newRow("empty values") << QStringList{"", "2.000", "8.000", "", "30.000", "60.000", "", "90.000",
                                                     "110.000"} << QList<int>{};
    }

    // Checks every one of the eleven columns of the single data row: the alarm style appears
    // exactly in the listed columns. Every other cell is not bold and uses 12 pt, unlike the 11 pt
    // title.
    void highlighting()
    {
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, alarms);
        const QString path = dir.filePath("marks.xlsx");
        ExcelGenerator sheet(path);
        sheet.writeHeader();
        sheet.writeRow("S", "01.01.2024 00:00:00", cells[0], cells[1], cells[2], cells[3], cells[4], cells[5],
                       cells[6], cells[7], cells[8]);
        QVERIFY(sheet.save());
        const QJsonArray rows = sheetRows(ReportReaders::xlsxDump(path));
        QCOMPARE(rows.size(), 2);
        for (int c = 1; c <= 11; ++c) {
            const QJsonObject got = cell(rows, 2, c);
            QCOMPARE(isAlarm(got), alarms.contains(c));
            QCOMPARE(got.value("border").toString(), "thin"); // empty cells keep their border
            if (!alarms.contains(c)) {
                QVERIFY(!got.value("bold").toBool());
                QCOMPARE(got.value("size").toDouble(), 12.0);
            }
        }
    }

    // With room for five rows a sheet, one title plus four data rows, nine rows split 4 + 4 + 1
    // across three sheets. Each sheet repeats the title, and the names read back in their original
    // order.
    void fullSheetContinuesOnTheNext()
    {
        const QString path = dir.filePath("long.xlsx");
        ExcelGenerator sheet(path, 5); // five rows a sheet: the title and four
        sheet.writeHeader();
        for (int i = 1; i <= 9; ++i)
            sheet.writeRow(QString("r%1").arg(i), "", "", "", "", "", "", "", "", "", "");
        QVERIFY(sheet.save());
        QCOMPARE(sheet.sheetCount(), 3);
        const QJsonObject dump = ReportReaders::xlsxDump(path);
        const QJsonArray sheets = dump.value("sheets").toArray();
        QCOMPARE(sheets.size(), 3);
        QStringList names;
        for (int s = 0; s < 3; ++s) {
            const QJsonArray rows = sheetRows(dump, s);
            QCOMPARE(rowValues(rows, 1).value(0), "Имя");
            for (int r = 2; r <= rows.size(); ++r)
                names << rowValues(rows, r).value(0);
        }
        QCOMPARE(names, QStringList({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
    }

    // The integer becomes the sensor's Sens_type; the two flags say whether its humidity and
    // pressure columns are expected to be filled.
    void deviceLog_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("humidity");
        QTest::addColumn<bool>("pressure");
        QTest::newRow("ZRX1") << 2 << true << true;
        QTest::newRow("ZRX1C") << 6 << true << false;
        QTest::newRow("ZRX2B") << 12 << false << false;
    }

    // The in-memory history holds five points, one minute before the period, three inside it and
    // one a minute after the end. The period ends at from + 7200 inclusive, so exactly three data
    // rows are expected. The name holds quotes, angle brackets and an ampersand so that escaping
    // must round-trip the text unchanged.
    void deviceLog()
    {
        QFETCH(int, type);
        QFETCH(bool, humidity);
        QFETCH(bool, pressure);
        // Local times across the spring change of the clocks.
        const QDateTime from(QDate(2024, 3, 31), QTime(1, 0));
        SensorRecord s;
        s.Sens_MAC = "A1";
        s.Sens_NAME = "Холодильник \"№1\" <B&C>";
        s.Sens_type = type;
        s.history.insert(quint32(from.toSecsSinceEpoch() - 60), point(5, 45, 100)); // before the period
        s.history.insert(quint32(from.toSecsSinceEpoch()), point(5, 45, 100));
        s.history.insert(quint32(from.toSecsSinceEpoch() + 3600), point(9.25, 61, 80));
        s.history.insert(quint32(from.toSecsSinceEpoch() + 7200), point(-1, 45, 100)); // the period's end
        s.history.insert(quint32(from.toSecsSinceEpoch() + 7260), point(5, 45, 100)); // after it
        Sensor::instance()->vSensMeas = {s};
        // The end is given to the minute, and the point exactly at that minute is expected in the
        // output, so the end bound is inclusive.
        const QString to = from.addSecs(7200).toString("dd.MM.yyyy hh:mm");

        // The chosen name has no extension; the service is expected to append .xlsx (checked
        // below).
        const QString chosen = dir.filePath(QString("журнал %1").arg(type));
        // runReport gathers the outcome: success, message, saved path, the files handed to the
        // opener and their sizes when opened.
        const ReportRun run = runReport([&] {
            SysReport::instance()->createExcelFileReport(fileUrl(chosen), from.toString("dd.MM.yyyy hh:mm"), to);
        });
        // Cleared before any check, so a failing QVERIFY, which returns at once, cannot leave this
        // sensor to later tests.
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        QCOMPARE(run.path, chosen + ".xlsx");
        QCOMPARE(run.opened, QStringList{chosen + ".xlsx"});
        // The size at opening must equal the final size, so the file was complete before it was
        // opened.
        QCOMPARE(run.sizeAtOpen.value(0), QFileInfo(chosen + ".xlsx").size());

        const QJsonArray rows = sheetRows(ReportReaders::xlsxDump(chosen + ".xlsx"));
        QCOMPARE(rows.size(), 4);
        // Stands for cells left blank when the sensor type has no humidity or no pressure.
        const QString none;
        const QStringList expected[] = {
            {s.Sens_NAME, local(from), "5.000", "2.000", "8.000", humidity ? "45.000" : none,
             humidity ? "30.000" : none, humidity ? "60.000" : none, pressure ? "100.000" : none,
             pressure ? "90.000" : none, pressure ? "110.000" : none},
            {s.Sens_NAME, local(from.addSecs(3600)), "9.250", "2.000", "8.000", humidity ? "61.000" : none,
             humidity ? "30.000" : none, humidity ? "60.000" : none, pressure ? "80.000" : none,
             pressure ? "90.000" : none, pressure ? "110.000" : none},
            {s.Sens_NAME, local(from.addSecs(7200)), "-1.000", "2.000", "8.000", humidity ? "45.000" : none,
             humidity ? "30.000" : none, humidity ? "60.000" : none, pressure ? "100.000" : none,
             pressure ? "90.000" : none, pressure ? "110.000" : none},
        };
        for (int r = 0; r < 3; ++r)
            QCOMPARE(rowValues(rows, r + 2), expected[r]);
        // In row 3 (9.25, 61, 80) the temperature is always marked, while humidity and pressure
        // are marked only when those columns exist; row 4 (-1) is below 2; row 2 (5) is within
        // limits.
        QVERIFY(isAlarm(cell(rows, 3, 3)));
        QCOMPARE(isAlarm(cell(rows, 3, 6)), humidity);
        QCOMPARE(isAlarm(cell(rows, 3, 9)), pressure);
        QVERIFY(isAlarm(cell(rows, 4, 3)));
        QVERIFY(!isAlarm(cell(rows, 2, 3)));
    }

    // With two sensors, the rows of sensor 11 come first, then one blank row, then sensor 12. With
    // none, only the title remains, so no names are expected.
    void storedSeries_data()
    {
        QTest::addColumn<QVector<int>>("sensors");
        QTest::addColumn<QStringList>("names"); // column 1 of the rows under the title
        QTest::newRow("one sensor") << QVector<int>{11} << QStringList{"Склад 'Север'", "Склад 'Север'"};
        QTest::newRow("two sensors") << QVector<int>{11, 12}
                                     << QStringList{"Склад 'Север'", "Склад 'Север'", "", "Камера 2"};
        QTest::newRow("no sensors") << QVector<int>{} << QStringList{};
    }

    // The static flag adds the database rows only on the first data row. Sensor 11 gets a row a
    // minute before the day, which is excluded, one at midnight with humidity 61, and one at
    // 23:59:59 with 8.5. Sensor 12 gets one at the next midnight, which is included, and one a
    // minute later, which is excluded.
    void storedSeries()
    {
        QFETCH(QVector<int>, sensors);
        QFETCH(QStringList, names);
        static bool filled = false;
        if (!filled) {
            filled = true;
            QVERIFY(StoreFixture::addSensor(gui(), 11, 8, "Склад 'Север'"));
            QVERIFY(StoreFixture::addSensor(gui(), 12, 12, "Камера 2"));
            const QDateTime day(QDate(2024, 2, 1), QTime(0, 0));
            QVERIFY(StoreFixture::addRow(gui(), 11, day.addSecs(-60), 5) > 0);         // the day before
            QVERIFY(StoreFixture::addRow(gui(), 11, day, 5, 61) > 0);
            QVERIFY(StoreFixture::addRow(gui(), 11, day.addSecs(86399), 8.5) > 0);
            QVERIFY(StoreFixture::addRow(gui(), 12, day.addSecs(86400), 1) > 0);      // start of the next day
            QVERIFY(StoreFixture::addRow(gui(), 12, day.addSecs(86460), 1) > 0);      // after it
        }
        const QString chosen = dir.filePath("stored.xlsx");
        // One day chosen: it runs to the start of the next.
        const ReportRun run = runReport([&] {
            // The same date is given as both start and end, with no time, so the period runs to
            // the start of the next day, as the comment above says.
            SysReport::instance()->createExcelFileReport(fileUrl(chosen), "01.02.2024", "01.02.2024", sensors);
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        QCOMPARE(run.path, chosen); // the chosen name already ends in .xlsx
        const QJsonArray rows = sheetRows(ReportReaders::xlsxDump(chosen));
        QStringList got;
        for (int r = 2; r <= rows.size(); ++r)
            got << rowValues(rows, r).value(0);
        QCOMPARE(got, names);
        if (sensors.size() == 2) {
            // The first row of sensor 11 has humidity filled but pressure blank; the 61 is marked
            // against 60, and the 8.5 in the next row is marked against 8.
            QCOMPARE(rowValues(rows, 2), QStringList({"Склад 'Север'", "01.02.2024 00:00:00", "5.000", "2.000",
                                                      "8.000", "61.000", "30.000", "60.000", "", "", ""}));
            QVERIFY(isAlarm(cell(rows, 2, 6)));
            QVERIFY(isAlarm(cell(rows, 3, 3)));
            // The separator row between sensors is eleven empty strings, and it still carries the
            // thin border.
            QCOMPARE(rowValues(rows, 4), QStringList(QVector<QString>(11).toList()));
            QCOMPARE(cell(rows, 4, 1).value("border").toString(), "thin");
            // The row of sensor 12 has blank humidity, and its temperature of 1 is marked as below
            // 2.
            QCOMPARE(rowValues(rows, 5).mid(1, 6),
                     QStringList({"02.02.2024 00:00:00", "1.000", "2.000", "8.000", "", ""}));
            QVERIFY(isAlarm(cell(rows, 5, 3)));
        }
    }

    // Period texts containing quotes and SQL comment characters must not widen the selection. The
    // report still succeeds, yet holds only the title row, although sensors 11 and 12 have stored
    // rows.
    void periodTextIsNoSql()
    {
        const QString chosen = dir.filePath("hostile");
        const ReportRun run = runReport([&] {
            SysReport::instance()->createExcelFileReport(fileUrl(chosen), "01.01.2000' OR '1'='1",
                                                          "01.01.2100') --", QVector<int>{11, 12});
        });
        QVERIFY2(run.ok, qPrintable(run.message));
        QCOMPARE(sheetRows(ReportReaders::xlsxDump(chosen + ".xlsx")).size(), 1);
    }

    // The destination's parent is a plain file, so the save cannot succeed. The run must report
    // failure with a message, open nothing, add nothing beside the blocking file and end with the
    // busy flag reset.
    void unwritableFolderLeavesNothing()
    {
        QTemporaryDir here;
        QFile blocker(here.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // No in-memory sensors are left over, so the run fails only on the folder.
        Sensor::instance()->vSensMeas.clear();
        const ReportRun run = runReport([&] {
            SysReport::instance()->createExcelFileReport(fileUrl(here.filePath("not-a-folder/report")),
                                                          "01.01.2024 00:00", "02.01.2024 00:00");
        });
        QVERIFY(!run.ok);
        QVERIFY(!run.message.isEmpty());
        QVERIFY(run.opened.isEmpty());
        QCOMPARE(folderEntries(here.path()), QStringList{"not-a-folder"});
        QVERIFY(!SysReport::instance()->reportBusy());
    }

    // Three points one minute apart fall inside the period, so the failure comes from the size
    // limit and not from an empty result.
    void fullDiskIsNamed()
    {
        QTemporaryDir here;
        SensorRecord s;
        s.Sens_NAME = "Склад";
        s.Sens_type = 8;
        for (int i = 0; i < 3; ++i)
            s.history.insert(quint32(1704067200 + 60 * i), point(5, 45, 100));
        Sensor::instance()->vSensMeas = {s};
        ReportRun run;
        {
            // Room for the rows, none for the sheet made of them.
            const FileSizeLimit limit(2048);
            // The limit's block ends before the checks, so only the save itself runs under the
            // 2048-byte cap.
            run = runReport([&] {
                SysReport::instance()->createExcelFileReport(fileUrl(here.filePath("full")), "01.01.2024 00:00",
                                                              "02.01.2024 00:00");
            });
        }
        Sensor::instance()->vSensMeas.clear();
        QVERIFY(!run.ok);
        // The message wraps the reason for the temporary folder, because the first write to
        // overflow is a working file there.
        QCOMPARE(run.message, QString("Не удалось сохранить отчёт: %1").arg(inTemporaryFolder(FileSizeLimit::reason())));
        QVERIFY(run.opened.isEmpty());
        QCOMPARE(folderEntries(here.path()), QStringList());
    }

    // The rows go to a file in the temporary folder before they are packed.
    // A write to it that fails (the disk is full) fails the save with the
    // system's reason, naming that folder, instead of giving a workbook that lacks rows.
    void failedRowWritesAreNamed()
    {
        // Twenty thousand rows overflow a 64 KiB limit while the rows are still being written out.
        QTemporaryDir here;
        const QString path = here.filePath("rows.xlsx");
        QString error;
        bool saved = true;
        {
            // The rows' file is cut short long before the workbook packed from it would be.
            const FileSizeLimit limit(64 * 1024);
            ExcelGenerator excel(path);
            excel.writeHeader();
            for (int i = 0; i < 20000; ++i)
                excel.writeRow("Склад", "01.01.2024 00:00:00", "5.000", "2.000", "8.000", "45.000", "30.000",
                               "60.000", "100.000", "90.000", "110.000");
            saved = excel.save(&error);
        }
        // After the failure, the destination, the temporary folder's deleted-but-open list and the
        // working folders must all be empty.
        QVERIFY2(!saved, "a workbook with rows missing was reported saved");
        QCOMPARE(error, inTemporaryFolder(FileSizeLimit::reason()));
        QCOMPARE(folderEntries(here.path()), QStringList());
        QCOMPARE(deletedFilesOpen(QDir::tempPath()), QStringList());
        QCOMPARE(workFolders(), QStringList());
    }

    // A stand-in for the small folder that runs anywhere: each file may hold
    // the rows but not the sheet made of them with its head and foot, so only
    // the copy of the rows into the sheet fails. The workbook is not called saved.
    void failedSheetCopyIsNamed()
    {
        // Writes 5001 rows with a different number in column 10 each time; the same lambda serves
        // both the measuring save and the limited one.
        QTemporaryDir here;
        const auto save = [&](const QString &name, QString *error) {
            ExcelGenerator excel(here.filePath(name));
            excel.writeHeader();
            for (int i = 0; i < 5001; ++i)
                excel.writeRow("Склад", "01.01.2024 00:00:00", "5.000", "2.000", "8.000", "45.000", "30.000",
                               "60.000", "100.000", QString::number(i), "110.000");
            return excel.save(error);
        };
        QString error;
        QVERIFY2(save("whole.xlsx", &error), qPrintable(error));
        QByteArray out;
        // Reads the uncompressed size of the first sheet's XML from the zip, to set a limit just
        // under it.
        QVERIFY(ReportReaders::run(ReportReaders::python,
                                   {"-c", "import sys, zipfile; print(zipfile.ZipFile(sys.argv[1])"
                                          ".getinfo('xl/worksheets/sheet1.xml').file_size)",
                                    here.filePath("whole.xlsx")},
                                   &out));
        const qint64 sheet = out.trimmed().toLongLong();
        // Over 100000 bytes, the 200-byte margin below is small enough that the row data still
        // fits but the full sheet does not.
        QVERIFY(sheet > 100000);
        // Removed so that the later check for an empty folder covers only the limited save.
        QVERIFY(QFile::remove(here.filePath("whole.xlsx")));
        bool saved = true;
        {
            const FileSizeLimit limit(sheet - 200);
            saved = save("cut.xlsx", &error);
        }
        QVERIFY2(!saved, "a workbook with rows missing was reported saved");
        QCOMPARE(error, inTemporaryFolder(FileSizeLimit::reason()));
        QCOMPARE(folderEntries(here.path()), QStringList());
        QCOMPARE(deletedFilesOpen(QDir::tempPath()), QStringList());
        QCOMPARE(workFolders(), QStringList());
    }

    // A save that fails at any stage lets go of its temporary files, so their
    // space is free again for the next save into the folder.
    void failedSaveLetsGoOfItsFiles_data()
    {
        // The limit caps the size of any file this process writes: 64 KiB stops the rows file, 600
        // KiB stops the packed workbook, and 0 stops the first write.
        QTest::addColumn<qint64>("limit"); // bytes a file of this process may reach
        QTest::newRow("rows cut short") << qint64(64 * 1024);
        QTest::newRow("workbook cut short") << qint64(600 * 1024);
        QTest::newRow("no room at all") << qint64(0);
    }

    void failedSaveLetsGoOfItsFiles()
    {
        QFETCH(qint64, limit);
        QTemporaryDir here;
        const auto save = [&](const QString &name, QString *error) {
            ExcelGenerator excel(here.filePath(name));
            excel.writeHeader();
            for (int i = 0; i < 20000; ++i)
                excel.writeRow("Склад", "01.01.2024 00:00:00", "5.000", "2.000", "8.000", "45.000", "30.000",
                               "60.000", "100.000", QString::number(i), "110.000");
            return excel.save(error);
        };
        QString error;
        // Two attempts under the same limit: the second must fail in the same way, showing that
        // the first released its files. Each FileSizeLimit lives only for its own attempt.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const FileSizeLimit full(limit);
            QVERIFY(!save(QString("full%1.xlsx").arg(attempt), &error));
        }
        QCOMPARE(error, inTemporaryFolder(FileSizeLimit::reason()));
        QCOMPARE(deletedFilesOpen(QDir::tempPath()), QStringList());
        QCOMPARE(folderEntries(here.path()), QStringList());
        QCOMPARE(workFolders(), QStringList());
        // With no limit, the same save must succeed, leaving only its own workbook and no working
        // folder.
        QVERIFY2(save("fits.xlsx", &error), qPrintable(error));
        QCOMPARE(deletedFilesOpen(QDir::tempPath()), QStringList());
        QCOMPARE(folderEntries(here.path()), QStringList{"fits.xlsx"});
        QCOMPARE(workFolders(), QStringList());
    }

    // A folder too small for the workbook, at sizes from failing to fitting:
    // either the whole workbook is saved under its name, or the system's reason
    // is given and the folder is left empty. The library does not see its own
    // failed writes while it copies a sheet's rows into the package. The
    // working files go elsewhere: a folder not much larger than the workbook holds it.
    void smallFolderGetsTheWholeWorkbookOrNothing()
    {
        // Skipped where a small tmpfs cannot be mounted; the callback below runs for each size
        // that is large enough.
        QTemporaryDir outside;
        if (!SmallFolder::possible(outside.path()))
            QSKIP("cannot mount a small tmpfs here (needs root and unshare -m); "
                  "failedSheetCopyIsNamed stands in for it");
        qint64 firstFit = 0;
        SmallFolder::fromFailingToFitting("xlsx", 64 << 10, 64 << 10, (16 << 20) + 1, outside.path(), QString(),
                                          [&](const QString &at, const SmallFolder::Run &run) {
            // A kept workbook must be whole: the title plus 5001 rows, with the expected date in
            // the last row.
            const QJsonArray rows = sheetRows(ReportReaders::xlsxDump(run.kept));
            QVERIFY2(rows.size() == 5002, qPrintable(at + QString::number(rows.size()) + " rows saved"));
            QCOMPARE(rowValues(rows, 5002).at(1), QString("18.01.2026 08:40:00"));
            // Records the folder size of the first run that fits and checks it against the
            // workbook's size: at most twice the workbook plus 128 KiB. For example, a 1 MiB
            // workbook must fit in a folder of 2 MiB + 128 KiB.
            if (!firstFit)
                firstFit = run.bytes;
            QVERIFY2(firstFit <= 2 * QFileInfo(run.kept).size() + (128 << 10),
                     qPrintable(QString("a workbook of %1 bytes needed a folder of %2")
                                    .arg(QFileInfo(run.kept).size()).arg(firstFit)));
        });
    }

    // A workbook saved over a symbolic link renews the file the link names and
    // leaves the link, as the PDFs and the pictures do.
    void savedThroughALink_data()
    {
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("a link to a workbook") << 1 << true;
        QTest::newRow("a link to a link") << 2 << true;
        QTest::newRow("a link to a workbook not made yet") << 1 << false;
    }

    void savedThroughALink()
    {
        QFETCH(int, links);
        QFETCH(bool, fileThere);
        // data/book.xlsx is the real file; the links sit one folder up, so each folder's contents
        // can be checked separately.
        QTemporaryDir here;
        QVERIFY(QDir().mkpath(here.filePath("data")));
        const QString file = here.filePath("data/book.xlsx");
        if (fileThere) {
            QFile stale(file);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            // The old content is not a workbook, so reading two rows back proves the file was
            // replaced.
            stale.write("a workbook of last month");
        }
        QStringList chain;
        QString named = file;
        // Each new link points at the previous name: link0 points to the file and link1 to link0,
        // and the save goes through the last one.
        for (int i = 0; i < links; ++i) {
            chain << QString("link%1.xlsx").arg(i);
            QVERIFY(QFile::link(named, here.filePath(chain.last())));
            named = here.filePath(chain.last());
        }
        {
            ExcelGenerator excel(named);
            excel.writeHeader();
            excel.writeRow("Склад", "01.01.2024 00:00:00", "5.000", "2.000", "8.000", "45.000", "30.000", "60.000",
                           "100.000", "90.000", "110.000");
            QString error;
            QVERIFY2(excel.save(&error), qPrintable(error));
        }
        // Every link in the chain must still be a symbolic link after the save, not replaced by a
        // regular file.
        for (const QString &link : chain)
            QVERIFY2(QFileInfo(here.filePath(link)).isSymLink(), qPrintable(link + " is no longer a link"));
        QCOMPARE(sheetRows(ReportReaders::xlsxDump(file)).size(), 2);
        QCOMPARE(folderEntries(here.filePath("data")), QStringList{"book.xlsx"});
        QCOMPARE(folderEntries(here.path()), chain);
    }

    // A report saved over a file keeps that file's permissions, a workbook as a PDF.
    void savedOverAFileKeepsItsMode_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("mode");
        QTest::newRow("xlsx, owner only") << ".xlsx" << 0600;
        QTest::newRow("xlsx, group reads") << ".xlsx" << 0640;
        QTest::newRow("pdf, owner only") << ".pdf" << 0600;
    }

    void savedOverAFileKeepsItsMode()
    {
        QFETCH(QString, extension);
        QFETCH(int, mode);
        // The data tag goes into the name so the three rows use separate files, each starting from
        // its own mode.
        const QString file = dir.filePath("mode " + QString(QTest::currentDataTag()) + extension);
        {
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("last month's report");
        }
        // The mode is set after the file is written, so the report overwrites a file with exactly
        // these permission bits.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
        SensorRecord s;
        s.Sens_MAC = "A1";
        s.Sens_NAME = "Склад";
        s.Sens_type = 8;
        s.history.insert(1704067200, point(5, 45, 100));
        Sensor::instance()->vSensMeas = {s};
        const ReportRun run = runReport([&] {
            if (extension == ".xlsx")
                SysReport::instance()->createExcelFileReport(fileUrl(file), "01.01.2024 00:00", "02.01.2024 00:00");
            else
                SysReport::instance()->createPdfFileReport(fileUrl(file), "01.01.2024 00:00", "02.01.2024 00:00", {},
                                                           "", "", "", false, false, false, false);
        });
        Sensor::instance()->vSensMeas.clear();
        QVERIFY2(run.ok, qPrintable(run.message));
        QVERIFY(QFileInfo(file).size() > 100);
        struct stat written;
        QVERIFY(::stat(QFile::encodeName(file).constData(), &written) == 0);
        // Only the permission bits are compared; the file type bits are masked off.
        QCOMPARE(int(written.st_mode & 0777), mode);
    }

    // Names up to the longest the folder takes are saved, as the PDFs are.
    void longNamesAreSaved_data()
    {
        // Rows at 15 and 14 bytes short sit just under the limit, and rows at one byte short and
        // at the limit itself reach it.
        QTest::addColumn<int>("shortBy"); // bytes short of the longest name
        QTest::newRow("15 bytes short") << 15;
        QTest::newRow("14 bytes short") << 14;
        QTest::newRow("one byte short") << 1;
        QTest::newRow("the longest") << 0;
    }

    void longNamesAreSaved()
    {
        QFETCH(int, shortBy);
        QTemporaryDir here;
        // For example, with a 255-byte limit and 0 short, bytes = 255, so letters = 125 (250
        // bytes) plus no 'a', plus ".xlsx" = 255. With 1 short, 254 gives 124 letters, one 'a' and
        // ".xlsx".
        const int bytes = Platform::maxFileNameBytes(here.path()) - shortBy;
        // Cyrillic letters of two bytes each, Latin ones for the odd byte, then ".xlsx".
        const int letters = (bytes - 5) / 2;
        const QString name = QString(letters, QChar(0x0416)) + QString((bytes - 5) % 2, 'a') + ".xlsx";
        // Proves the built name has exactly the intended byte length before the save is tried.
        QCOMPARE(name.toUtf8().size(), bytes);
        {
            ExcelGenerator excel(here.filePath(name));
            excel.writeHeader();
            excel.writeRow("Склад", "01.01.2024 00:00:00", "5.000", "2.000", "8.000", "45.000", "30.000", "60.000",
                           "100.000", "90.000", "110.000");
            QString error;
            QVERIFY2(excel.save(&error), qPrintable(error));
        }
        QCOMPARE(folderEntries(here.path()), QStringList{name});
        QCOMPARE(sheetRows(ReportReaders::xlsxDump(here.filePath(name))).size(), 2);
    }

    // A program ended in the middle of a save leaves its partial workbook and
    // its working folder behind: the next save clears them away, but not the
    // files of a save still under way.
    void leftoversOfAnEndedSaveAreCleared()
    {
        QTemporaryDir here, temporary;
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The writer process gets its own temporary folder, so its working folder can be found and
        // the later save can be pointed at the same place.
        env.insert("TMPDIR", temporary.path());
        writer.setProcessEnvironment(env);
        writer.start(CORVANE_REPORTWRITER, {"xlsx", here.filePath("ended.xlsx"), "5000000"});
        QVERIFY(writer.waitForStarted());
        const auto partials = [&] { return QDir(here.path()).entryList({".*.part"}, QDir::Files | QDir::Hidden); };
        const auto working = [&] { return QDir(temporary.path()).entryList({"corvane-rows-*"}, QDir::Dirs | QDir::Hidden); };
        // Waits up to 20 s until the writer has made one hidden partial file and one working
        // folder, then kills it in the middle of the save.
        QTRY_VERIFY_WITH_TIMEOUT(partials().size() == 1 && working().size() == 1, 20000);
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(partials().size(), 1);
        QCOMPARE(working().size(), 1);
        // Left there a while ago: what was made a moment ago may be a save that has not locked it yet.
        const auto age = [](const QString &path) {
            // Sets both access and modification times 120 s back, so the leftovers count as old
            // rather than as a save just begun.
            const timeval then[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
            return ::utimes(QFile::encodeName(path).constData(), then) == 0;
        };
        QVERIFY(age(here.filePath(partials().first())));
        QVERIFY(age(temporary.filePath(working().first())));
        // What a program of an earlier version left: an empty folder of row files beside the workbook.
        QVERIFY(QDir().mkpath(here.filePath(".rows-Ab12Cd")));
        // A save under way elsewhere holds its partial file; another has just made its own.
        const QString other = here.filePath(".other.xlsx.0123abcd.part");
        // The held lock and its aged time stamp make this partial file old but in use, so it must
        // survive. The unaged .fresh file must survive because it is recent.
        const ReportFile::WorkLock underWay(other, true);
        QVERIFY(underWay.held());
        QVERIFY(age(other));
        QFile fresh(here.filePath(".fresh.xlsx.89abcdef.part"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        fresh.close();

        const QByteArray previous = qgetenv("TMPDIR");
        // The save here must use the same temporary folder as the killed writer, so TMPDIR is
        // switched only for the save.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        bool saved = false;
        QString error;
        {
            ExcelGenerator excel(here.filePath("next.xlsx"));
            excel.writeHeader();
            saved = excel.save(&error);
        }
        // Restored before any check, so a failing QVERIFY cannot leave the process with the
        // changed TMPDIR.
        qputenv("TMPDIR", previous);
        QVERIFY2(saved, qPrintable(error));
        // Only the locked and the recent partial files remain beside the new workbook. The killed
        // writer's partial file, the empty hidden folder and its working folder are gone.
        QCOMPARE(folderEntries(here.path()),
                 QStringList({".fresh.xlsx.89abcdef.part", ".other.xlsx.0123abcd.part", "next.xlsx"}));
        QCOMPARE(QDir(here.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(working(), QStringList());
    }

    void oneReportAtATime()
    {
        const QString first = dir.filePath("first"), second = dir.filePath("second");
        // Spies count busy changes, completions and refusals across the three calls below.
        QSignalSpy busy(SysReport::instance(), &SysReport::reportBusyChanged);
        QSignalSpy done(SysReport::instance(), &SysReport::reportComplete);
        QSignalSpy refused(SysReport::instance(), &SysReport::reportRefused);
        // The opener always reports success without opening anything, so the completed report
        // counts as ok.
        Platform::setFileOpener([](const QString &) { return true; });
        SysReport::instance()->createExcelFileReport(fileUrl(first), "01.02.2024", "01.02.2024", {11});
        // The first call returns before finishing, with the busy flag already set.
        QVERIFY(SysReport::instance()->reportBusy());
        // While the first report runs, both this call and the next one, with an empty URL, are
        // refused at once.
        SysReport::instance()->createExcelFileReport(fileUrl(second), "01.02.2024", "01.02.2024", {11});
        SysReport::instance()->createExcelFileReport("", "01.02.2024", "01.02.2024", {11});
        // Refused at once, without a word that the first one's waiter could take for its own.
        QCOMPARE(refused.size(), 2);
        QCOMPARE(done.size(), 0);
        // Waits up to 60 s for the single completion, which must be the first report, saved under
        // its name with .xlsx added.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
        QVERIFY(done.at(0).at(0).toBool());
        QCOMPARE(done.at(0).at(1).toString(), first + ".xlsx");
        // Resets the opener so later tests do not inherit the stub.
        Platform::setFileOpener({});
        QVERIFY(!SysReport::instance()->reportBusy());
        // Busy changed twice, on and off; the refused calls did not toggle it, and no file was
        // made for the second name.
        QCOMPARE(busy.size(), 2);
        QVERIFY(QFile::exists(first + ".xlsx"));
        QVERIFY(!QFile::exists(second + ".xlsx"));
    }

private:
    // Lives as long as the test object, so its files last for the whole run and are removed with
    // it.
    QTemporaryDir dir;
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestExcelReport)
#include "tst_excelreport.moc"
