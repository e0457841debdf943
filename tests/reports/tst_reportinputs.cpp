/*
 * Runs the five reports against a prepared store and an in-memory device log, in two ways. In the
 * first, one table the report reads is renamed away; the run must fail with a message naming that
 * table, and no file may be written or opened. In the second, both period ends are set to the same
 * minute, and the report must hold exactly that minute's reading. makeReport is the only way a
 * report is started: it loads the device log, calls the matching SysReport method through
 * runReport, then clears the log. initTestCase must run first, since it opens the store and writes
 * the sensor, its three readings and a change-log entry that the cases read.
 */
#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/sysreport.h"
#include "tests/reports/reportreaders.h"
#include "tests/reports/reporttestutil.h"
#include "tests/reports/storefixture.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Every report against inputs it did not make: a store it could not read, and
// a period whose two ends are equal to the minute.
namespace {

// Every fixture write and every table rename goes through this connection.
QSqlDatabase gui() { return UserDataBase::instance()->database(); }

// Id of the only sensor written to the store; the store reports ask for it by id, and the device
// log is built to hold the same readings.
const int storedSensor = 41;
const QString deviceUid = "D1";
// Middle of the three readings at 4, 5 and 6 °C one minute apart; the equal-period test uses this
// minute for both ends, so only the 5 °C reading lies inside.
const QDateTime at1000(QDate(2024, 3, 1), QTime(10, 0));

// Limits are 2..8 °C, 30..60 % humidity and 90..110 pressure, so temperatures of 4 to 6 with
// humidity 45 and pressure 100 stay inside every limit.
MeasRecord point(double t)
{
    MeasRecord m;
    m.temp = t, m.temp_low = 2, m.temp_high = 8;
    m.hum = 45, m.hum_low = 30, m.hum_high = 60;
    m.pres = 100, m.pres_low = 90, m.pres_high = 110;
    return m;
}

// A device log of 09:59, 10:00 and 10:01 at 4, 5 and 6 °C, as the stored sensor has them.
SensorRecord deviceLog()
{
    SensorRecord s;
    s.Sens_MAC = deviceUid;
    s.Sens_NAME = "Датчик " + deviceUid;
    // Same type number 8 that initTestCase gives the stored sensor.
    s.Sens_type = 8;
    // History keys are whole epoch seconds as quint32, one minute apart.
    for (int i = -1; i <= 1; ++i)
        s.history.insert(quint32(at1000.addSecs(60 * i).toSecsSinceEpoch()), point(5 + i));
    return s;
}

// Writes one of the five reports over the period into chosen (no extension).
ReportRun makeReport(const QString &report, const QString &chosen, const QString &from, const QString &to)
{
    SysReport *r = SysReport::instance();
    const QString url = fileUrl(chosen);
    // The device reports read the global Sensor list, so it is filled just for this run and
    // cleared afterwards, keeping it out of later runs.
    Sensor::instance()->vSensMeas = {deviceLog()};
    // Any report name other than the first four, such as "change-log PDF", falls through to the
    // trail report; the tests check only the ok, message and opened fields of the returned run.
    ReportRun run = runReport([&] {
        if (report == "device PDF")
            r->createPdfFileReport(url, from, to, {}, "Org", "Addr", "Ответственный", true, false, false, false);
        else if (report == "device xlsx")
            r->createExcelFileReport(url, from, to);
        else if (report == "store PDF")
            r->createPdfFileReport(url, from, to, {storedSensor}, {}, "Org", "Addr", "Ответственный", "Автор", true,
                                   false, false, false);
        else if (report == "store xlsx")
            r->createExcelFileReport(url, from, to, {storedSensor});
        else
            r->createPdfTrailReport(url, from, to, "", "Ответственный", "Автор");
    });
    Sensor::instance()->vSensMeas.clear();
    return run;
}

// Only names ending in xlsx get .xlsx; the change-log report and both PDF reports get .pdf.
QString extension(const QString &report) { return report.endsWith("xlsx") ? ".xlsx" : ".pdf"; }

// Row is 1-based as in the sheet: row 2 is read from index 1 of the first sheet's rows in the JSON
// dump, and each cell gives its v value as text.
QStringList sheetRow(const QString &file, int row)
{
    const QJsonArray rows =
        ReportReaders::xlsxDump(file).value("sheets").toArray().at(0).toObject().value("rows").toArray();
    QStringList values;
    for (const QJsonValue &c : rows.at(row - 1).toArray())
        values << c.toObject().value("v").toString();
    return values;
}

int sheetRows(const QString &file)
{
    return ReportReaders::xlsxDump(file).value("sheets").toArray().at(0).toObject().value("rows").toArray().size();
}

} // namespace

class TestReportInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without pdftotext and openpyxl nothing could be read back, so the whole test is skipped
        // instead of failed.
        if (!ReportReaders::havePdfTools() || !ReportReaders::haveOpenpyxl())
            QSKIP("needs pdftotext (poppler-utils) and openpyxl to read the reports back");
        QVERIFY(openStoreForReports());
        QVERIFY(dir.isValid());
        // Stored readings mirror the device log: sensor 41 of type 8 at 4, 5 and 6 °C at 09:59,
        // 10:00 and 10:01.
        QVERIFY(StoreFixture::addSensor(gui(), storedSensor, 8, "Камера 41"));
        for (int i = -1; i <= 1; ++i)
            QVERIFY(StoreFixture::addRow(gui(), storedSensor, at1000.addSecs(60 * i), 5 + i) > 0);
        // One change-log entry an hour before 10:00: inside the 09:00 to 11:00 period of the
        // failure test, but outside the single minute of the equal-period test.
        QSqlQuery log(gui());
        log.prepare("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO) VALUES (?, ?, ?, ?)");
        for (const QVariant &v : {QVariant(at1000.addSecs(-3600)), QVariant("Выполнен вход в систему"),
                                  QVariant("ivanov"), QVariant("Иванов И. И.")})
            log.addBindValue(v);
        QVERIFY(log.exec());
    }

    // A store that cannot be read fails the report with what and why: no file
    // with an empty table, nothing opened.
    void unreadStoreFailsTheReport_data()
    {
        // Each row names a report, the table hidden from it, and the text its failure message must
        // carry before the database error.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("said");
        const QString sensors = "не удалось прочитать датчики: ", rows = "не удалось прочитать измерения: ",
                      comments = "не удалось прочитать комментарии к выходам за пределы: ";
        QTest::newRow("device PDF, comments") << "device PDF" << "S_COMMENTS_SENS_OUT" << comments;
        QTest::newRow("store PDF, sensors") << "store PDF" << "S_CONDITIONAL_SENSORS" << sensors;
        QTest::newRow("store PDF, measurements") << "store PDF" << "I_TEST_CONDITIONS" << rows;
        QTest::newRow("store PDF, comments") << "store PDF" << "S_COMMENTS_SENS_OUT" << comments;
        QTest::newRow("store xlsx, sensors") << "store xlsx" << "S_CONDITIONAL_SENSORS" << sensors;
        QTest::newRow("store xlsx, measurements") << "store xlsx" << "I_TEST_CONDITIONS" << rows;
        QTest::newRow("change log, entries") << "change-log PDF" << "S_CORVANE_LOG"
                                             << "не удалось прочитать журнал событий: ";
        QTest::newRow("change log, organisation") << "change-log PDF" << "S_ORGANIZATION"
                                                  << "не удалось прочитать данные организации: ";
    }

    void unreadStoreFailsTheReport()
    {
        QFETCH(QString, report);
        QFETCH(QString, hidden);
        QFETCH(QString, said);
        // File names come from the data tag, so no row can find a file left behind by another row.
        const QString chosen = dir.filePath(QString("unread %1").arg(QTest::currentDataTag()));
        QVERIFY(QSqlQuery(gui()).exec(QString("ALTER TABLE %1 RENAME TO HIDDEN_TABLE").arg(hidden)));
        const ReportRun run = makeReport(report, chosen, "01.03.2024 09:00", "01.03.2024 11:00");
        // The table is renamed back before any check, because a failing QVERIFY returns at once
        // and would leave the table hidden for every later row and test.
        QVERIFY(QSqlQuery(gui()).exec(QString("ALTER TABLE HIDDEN_TABLE RENAME TO %1").arg(hidden)));
        QVERIFY(!run.ok);
        // Expected message: the save prefix, then what could not be read, then the SQLite error,
        // e.g. "...no such table: S_CORVANE_LOG".
        QVERIFY2(run.message.startsWith("Не удалось сохранить отчёт: " + said + "no such table: " + hidden),
                 qPrintable(run.message));
        // No half-written report may remain under the chosen name, and no file may be listed as
        // opened.
        QVERIFY(!QFile::exists(chosen + extension(report)));
        QCOMPARE(run.opened, QStringList());
        // The same report of a store that reads is written.
        const ReportRun again = makeReport(report, chosen, "01.03.2024 09:00", "01.03.2024 11:00");
        QVERIFY2(again.ok, qPrintable(again.message));
    }

    // "С" equal to "По", minutes included: both ends are read as they stand,
    // so the report holds that minute's reading and states both ends.
    void equalPeriodEndsAreReadWithTheirMinutes_data()
    {
        QTest::addColumn<QString>("report");
        // PDF: the line that must be there; xlsx: the name of the one row.
        QTest::addColumn<QString>("expected");
        // 10:00 alone holds the 5 °C reading, so the minimum, maximum and mean printed on the
        // sensor's line are all 5.00.
        QTest::newRow("device PDF") << "device PDF" << "Датчик D1 5.00 5.00 5.00";
        QTest::newRow("device xlsx") << "device xlsx" << "Датчик D1";
        QTest::newRow("store PDF") << "store PDF" << "Камера 41 5.00 5.00 5.00";
        QTest::newRow("store xlsx") << "store xlsx" << "Камера 41";
        QTest::newRow("change-log PDF") << "change-log PDF" << "Журнал изменений";
    }

    void equalPeriodEndsAreReadWithTheirMinutes()
    {
        QFETCH(QString, report);
        QFETCH(QString, expected);
        const QString chosen = dir.filePath(QString("equal %1").arg(QTest::currentDataTag()));
        // Minutes only, e.g. 10:00 after the date; both ends are passed as this same text.
        const QString minute = at1000.toString("dd.MM.yyyy hh:mm");
        const ReportRun run = makeReport(report, chosen, minute, minute);
        QVERIFY2(run.ok, qPrintable(run.message));
        const QString file = chosen + extension(report);
        if (report.endsWith("xlsx")) {
            // Besides the first row there is one row, and its first three cells are the name, the
            // time with :00 seconds added and the 5.000 reading.
            QCOMPARE(sheetRows(file), 2);
            QCOMPARE(sheetRow(file, 2).mid(0, 3), QStringList({expected, minute + ":00", "5.000"}));
            return;
        }
        // simplified() turns the PDF's line breaks and spacing into single spaces, so whole
        // phrases can be matched.
        const QString text = ReportReaders::pdfText(file).simplified();
        QVERIFY2(text.contains("Период хранения: " + minute + " ... " + minute + " "), qPrintable(text));
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

private:
    // Holds every report file and is removed together with the test object.
    QTemporaryDir dir;
};

QTEST_MAIN(TestReportInputs)
#include "tst_reportinputs.moc"
