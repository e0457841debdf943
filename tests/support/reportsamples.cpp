// Writes the PDF reports of a small sample store into a folder, the way the
// report service writes them, for looking at them (scripts/screenshots.sh):
//   corvane_reportsamples OUTPUT_FOLDER [--en] [--large]
// --en writes them in English; --large adds device logs of 4,000 and 6,000
// records and a month of a 50-sensor store. Run it with a HOME of its own: it
// creates the database there.
#include "app/dbschema.h"
#include "app/userdatabase.h"
#include "models/sensor.h"
#include "platform/platform.h"
#include "reports/customplotitem.h"
#include "reports/sysreport.h"
#include "reports/testcond.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTranslator>
#include <QVariant>

#include <cstdio>

namespace {

// Prepares sql and binds values positionally, in order; returns false on a failed statement. Most
// callers here ignore the result.
bool exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// Two sensors, a day of readings every five minutes; the first warms above
// its limit twice, the second has no humidity.
bool fillStore(const QDateTime &start, SensorRecord &first)
{
    // Only the schema statements are checked; a failure there ends fill with false.
    for (const QString &sql : DbSchema::storeTableStatements())
        if (!exec(sql))
            return false;
    exec("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (1, 8, 'Камера 1')");
    exec("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (2, 12, 'Холодильник \"Б\"')");
    exec("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES) VALUES (?, ?, '')",
         {QStringLiteral("ООО \"Северный склад\""), QStringLiteral("г. Пермь, ул. Складская, 7")});
    first.Sens_MAC = QStringLiteral("A1");
    first.Sens_NAME = QStringLiteral("Камера 1");
    first.Sens_type = 8;
    // One transaction covers the 576 readings (288 × 2) and the log entries.
    UserDataBase::instance()->database().transaction();
    // 288 readings 300 s apart cover 24 hours.
    for (int i = 0; i < 288; ++i) {
        const QDateTime t = start.addSecs(i * 300);
        // Sensor 1 reads 8.6, above its high limit of 8, for i 100 to 111 (an hour) and for i 200
        // to 202. Otherwise it reads 4.5 to 5.6 in tenths, repeating every 12 readings; for
        // example, i 13 gives 4.6.
        const double t1 = (i >= 100 && i < 112) || (i >= 200 && i < 203) ? 8.6 : 4.5 + (i % 12) / 10.0;
        // Humidity is 63, above the limit of 60 bound in the statement, for i 150 to 159;
        // otherwise it is 48 to 52.
        const double h1 = i >= 150 && i < 160 ? 63 : 48 + (i % 5);
        for (int sensor = 1; sensor <= 2; ++sensor) {
            // Sensor 2 cycles from -18.5 to -17.9, inside its limits of -25 and -15.
            const double temp = sensor == 1 ? t1 : -18.5 + (i % 7) / 10.0;
            exec("INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
                 " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
                 " VALUES (?, ?, ?, ?, ?, ?, 30, 60, 100, 90, 110)",
                 {sensor, t, temp, sensor == 1 ? 2.0 : -25.0, sensor == 1 ? 8.0 : -15.0, h1});
        }
        // The same sensor-1 readings also go into the device record, keyed by epoch seconds.
        MeasRecord m;
        m.temp = t1, m.temp_low = 2, m.temp_high = 8;
        m.hum = h1, m.hum_low = 30, m.hum_high = 60;
        first.history.insert(quint32(t.toSecsSinceEpoch()), m);
    }
    const QStringList texts = {QStringLiteral("Вход в систему"), QStringLiteral("Изменены пределы датчика \"Камера 1\""),
                               QStringLiteral("Сохранён отчёт по условиям хранения")};
    // Log entries fall 8, 9 and 10 hours after start; only the second has a comment.
    for (int i = 0; i < texts.size(); ++i)
        exec("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO, LOG_COMMENT)"
             " VALUES (?, ?, 'IVANOV', 'Иванов И. И.', ?)",
             {start.addSecs(3600 * (i + 8)), texts.at(i), i == 1 ? QStringLiteral("по заявке №12") : QString()});
    UserDataBase::instance()->database().commit();
    QSqlQuery key(UserDataBase::instance()->database());
    // The earliest sensor-1 reading above 8 (i 100) gets a report comment; with no such row, no
    // comment is saved.
    key.exec("SELECT MIN(ID_TCON) FROM I_TEST_CONDITIONS WHERE ID_SENS = 1 AND TCON_TEMP > 8");
    if (key.next())
        SysReport::instance()->saveReportComment(key.value(0).toInt(), 1,
                                                 QStringLiteral("Дверь камеры была открыта при приёмке товара."));
    return true;
}

// Runs start, then a local event loop until reportComplete, and returns whether the report was
// written. A failure's message goes to stderr.
bool wait(const std::function<void()> &start)
{
    QEventLoop loop;
    bool ok = false;
    // With loop as the context object, the connection ends when this call returns, so a later wait
    // never reaches this lambda's dead locals.
    QObject::connect(SysReport::instance(), &SysReport::reportComplete, &loop,
                     [&](bool written, const QString &, const QString &message) {
                         ok = written;
                         if (!written)
                             std::fprintf(stderr, "%s\n", qPrintable(message));
                         loop.quit();
                     });
    start();
    loop.exec();
    return ok;
}

// The three charts drawn by the chart item, as on screen, saved as the report's pictures.
QVector<QString> chartPictures(const QDir &out, const QString &prefix,
                               const std::function<void(CustomPlotItem &, const QString &)> &draw)
{
    QVector<QString> pictures;
    // One picture per quantity, saved as prefix + lowercase key + ".png", e.g. "log-temp.png". The
    // paths come back in the order TEMP, HUM, PRESS.
    for (const QString &key : {QStringLiteral("TEMP"), QStringLiteral("HUM"), QStringLiteral("PRESS")}) {
        CustomPlotItem chart;
        chart.setProperty("textColor", "#333333");
        chart.setProperty("axisColor", "#c0c0c0");
        chart.setProperty("backgroundColor", "#ffffff");
        chart.setSize(QSizeF(580, 160));
        chart.initCustomPlot(key);
        // The caller loads the data into the chart between set-up and saving.
        draw(chart, key);
        pictures << out.filePath(prefix + key.toLower() + QStringLiteral(".png"));
        chart.saveImage(pictures.last());
    }
    return pictures;
}

// A device log of records every five minutes from start, with the given
// numbers of temperature and humidity excursions spread over it.
SensorRecord largeLog(const QDateTime &start, int records, int tempOut, int humOut)
{
    SensorRecord log;
    log.Sens_MAC = QStringLiteral("B2");
    log.Sens_NAME = QStringLiteral("Камера 1");
    log.Sens_type = 8;
    for (int i = 0; i < records; ++i) {
        MeasRecord m;
        // True for the four readings before each point where i × tempOut / records steps up,
        // giving tempOut evenly spaced runs of four. With 4000 records and 14 excursions, the
        // first run is i 282 to 285.
        const bool tOut = (i * tempOut / records) != ((i + 4) * tempOut / records);
        // Same rule for humidity, with runs of six readings.
        const bool hOut = (i * humOut / records) != ((i + 6) * humOut / records);
        // 9.1 is above the high limit of 8, and 66 above 60.
        m.temp = tOut ? 9.1 : 4.5 + (i % 12) / 10.0, m.temp_low = 2, m.temp_high = 8;
        m.hum = hOut ? 66 : 48 + (i % 5), m.hum_low = 30, m.hum_high = 60;
        log.history.insert(quint32(start.addSecs(i * 300).toSecsSinceEpoch()), m);
    }
    return log;
}

bool writeLargeSamples(const QDir &out, const QDateTime &start)
{
    bool ok = true;
    // Each pair is a record count and its number of temperature excursions; each log also has two
    // humidity excursions.
    for (const auto &size : {QPair<int, int>{4000, 14}, QPair<int, int>{6000, 70}}) {
        // This is the only device record the charts and the device-log report see here.
        Sensor::instance()->vSensMeas = {largeLog(start, size.first, size.second, 2)};
        const QString from = start.toString("dd.MM.yyyy hh:mm");
        // The period ends records × 300 s after start, e.g. 1,200,000 s for 4000 records.
        const QString to = start.addSecs(size.first * 300).toString("dd.MM.yyyy hh:mm");
        const QVector<QString> pictures = chartPictures(out, QStringLiteral("log-"), [&](CustomPlotItem &c, const QString &key) {
            c.printLines(key, from, to, {QStringLiteral("B2")});
        });
        // wait is evaluated before ok, so each report is still written after an earlier failure.
        ok = wait([&] {
            SysReport::instance()->createPdfFileReport(out.filePath(QStringLiteral("device-log-%1.pdf").arg(size.first)),
                                                       from, to, pictures, "ООО \"Северный склад\"",
                                                       "г. Пермь, ул. Складская, 7", "Петров П. П.", true, true, true,
                                                       false);
        }) && ok;
    }
    // A month of a 50-sensor store, a reading an hour.
    QVector<int> ids;
    UserDataBase::instance()->database().transaction();
    for (int sensor = 101; sensor <= 150; ++sensor) {
        ids << sensor;
        // Every tenth sensor (110, 120, …) gets the long name; sensors divisible by 3 get type 12,
        // the rest type 8.
        const QString name = sensor % 10 == 0 ? QStringLiteral("Холодильная камера хранения препаратов № %1").arg(sensor)
                                              : QStringLiteral("Камера %1").arg(sensor - 100);
        exec("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME) VALUES (?, ?, ?)",
             {sensor, sensor % 3 ? 8 : 12, name});
        // 720 hourly readings cover 30 days.
        for (int i = 0; i < 720; ++i) {
            // Two hours in every 97 read 8.7, above the limit of 8; other hours read 3.0 to 6.9.
            // Humidity is constant per sensor: 40 + sensor mod 15.
            const bool out = (i + sensor) % 97 < 2;
            exec("INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TIME, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
                 " TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH)"
                 " VALUES (?, ?, ?, 2, 8, ?, 30, 60, 100, 90, 110)",
                 {sensor, start.addSecs(i * 3600), out ? 8.7 : 3 + (i + sensor) % 40 / 10.0, 40 + sensor % 15});
        }
    }
    UserDataBase::instance()->database().commit();
    const QString from = start.toString("dd.MM.yyyy hh:mm");
    const QString to = start.addDays(30).toString("dd.MM.yyyy hh:mm");
    // The store's chart data is read and published before its charts are drawn.
    testCond_Publish(testCond_ReadChartData(UserDataBase::instance()->database(), ids, from, to));
    const QVector<QString> pictures = chartPictures(out, QStringLiteral("store-"), [](CustomPlotItem &c, const QString &key) {
        c.updateCustomPlot(key);
    });
    // As above, the store report is written even if a device-log report failed.
    return wait([&] {
        SysReport::instance()->createPdfFileReport(out.filePath("store-50.pdf"), from, to, ids, pictures,
                                                   "ООО \"Северный склад\"", "г. Пермь, ул. Складская, 7",
                                                   "Петров П. П.", "Иванов И. И.", true, true, true, false);
    }) && ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Only the output folder is required; options come after it.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QStringList options = app.arguments().mid(2);
    QTranslator english;
    // English is used only when --en is given and the translation file loads from the program's
    // folder. Otherwise the reports stay untranslated, with no warning.
    if (options.contains(QStringLiteral("--en"))
        && english.load(QCoreApplication::applicationDirPath() + QStringLiteral("/Language_en.qm")))
        QCoreApplication::installTranslator(&english);
    // The opener set here does nothing and reports success.
    Platform::setFileOpener([](const QString &) { return true; });
    UserDataBase::instance()->connectToDB();
    // A fixed start that matches the period strings written literally below.
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    SensorRecord first;
    // Exit code 1 when the database is not connected or the store schema fails.
    if (!UserDataBase::instance()->getConnectFlag() || !fillStore(start, first))
        return 1;

    // The charts come from the chart item, as on screen.
    Sensor::instance()->vSensMeas = {first};
    // Charts of the one-day period for "A1", the record placed in vSensMeas just above.
    const QVector<QString> pictures = chartPictures(out, QString(), [](CustomPlotItem &chart, const QString &key) {
        chart.printLines(key, QStringLiteral("01.01.2026 00:00"), QStringLiteral("02.01.2026 00:00"), {"A1"});
    });

    // Each report is awaited before the next one starts.
    const bool stored = wait([&] {
        SysReport::instance()->createPdfFileReport(out.filePath("storage-conditions.pdf"), "01.01.2026", "01.01.2026",
                                                   {1, 2}, pictures, "ООО \"Северный склад\"",
                                                   "г. Пермь, ул. Складская, 7", "Петров П. П.", "Иванов И. И.", true,
                                                   true, true, false);
    });
    const bool device = wait([&] {
        SysReport::instance()->createPdfFileReport(out.filePath("device-log.pdf"), "01.01.2026 00:00",
                                                   "02.01.2026 00:00", pictures, "", "", "", true, true, true, false);
    });
    const bool trail = wait([&] {
        SysReport::instance()->createPdfTrailReport(out.filePath("change-log.pdf"), "01.01.2026 00:00",
                                                    "02.01.2026 00:00", "", "Петров П. П.", "Иванов И. И.");
    });
    // Without --large, this step counts as done.
    const bool large = !options.contains(QStringLiteral("--large")) || writeLargeSamples(out, start.addDays(2));
    // Returns 0 only when every report was written.
    return stored && device && trail && large ? 0 : 1;
}
