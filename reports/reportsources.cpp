#include "reports/reportsources.h"

#include "models/sensorrecord.h"
#include "models/timeutil.h"
#include "reports/chartdata.h"
#include "reports/excelgenerator.h"
#include "reports/pdfgenerator.h"
#include "reports/reporttime.h"
#include "reports/storerows.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
bool pressureModel(int type) { return type == 2 || type == 4; }

// A period end as the screens write it: to the minute, or a bare day.
qint64 readBound(const QString &text)
{
    quint32 secs = TimeUtil::toUnix(text, TimeUtil::periodFormat);
    if (secs == TimeUtil::invalidTime)
        secs = TimeUtil::toUnix(text, TimeUtil::dayFormat);
    return secs == TimeUtil::invalidTime ? -1 : qint64(secs);
}

QString idList(const QVector<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

QMap<int, ReportSensorInfo> readSensorInfo(QSqlDatabase db, const QString &ids)
{
    QMap<int, ReportSensorInfo> info;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ID_SENS, SENS_TYPE, SENS_NAME FROM S_CONDITIONAL_SENSORS WHERE ID_SENS in (%1)")
                   .arg(ids))) {
        while (q.next())
            info.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toString()});
    }
    return info;
}

// The stored rows of the sensors in the period, in sensor and time order; ids are numbers we formatted.
bool selectStoreRows(QSqlQuery &q, const QString &ids, const ReportPeriod &period)
{
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // No DISTINCT: the row key makes every row distinct, and sorting them all again costs a second pass.
    q.prepare(QStringLiteral("SELECT TCON_TIME, ID_SENS, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM,"
                             " TCON_HUM_LOW, TCON_HUM_HIGH, ID_TCON, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH"
                             " FROM I_TEST_CONDITIONS WHERE ID_SENS in (%1) AND TCON_TIME >= :lower"
                             " AND TCON_TIME <= :upper ORDER BY ID_SENS, TCON_TIME, ID_TCON")
                  .arg(ids));
    q.bindValue(QStringLiteral(":lower"), QDateTime::fromSecsSinceEpoch(period.lower));
    q.bindValue(QStringLiteral(":upper"), QDateTime::fromSecsSinceEpoch(period.upper));
    return q.exec();
}

QString value3(double v) { return QString::number(v, 'f', 3); }

} // namespace

ReportPeriod reportPeriod(const QString &minDate, const QString &maxDate)
{
    ReportPeriod p;
    p.from = minDate;
    p.to = maxDate;
    if (minDate == maxDate) {
        // One day chosen: the report runs to the start of the next.
        const QDate day = QDate::fromString(maxDate, TimeUtil::dayFormat);
        p.to = day.isValid() ? day.addDays(1).toString(TimeUtil::dayFormat) : QString();
    }
    p.lower = readBound(p.from);
    p.upper = readBound(p.to);
    p.valid = p.lower >= 0 && p.upper >= 0;
    return p;
}

QMap<int, ReportCommentLabel> readCommentLabels(QSqlDatabase db)
{
    QMap<int, ReportCommentLabel> labels;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select ID_SENS_OUT, COMMENT_SENS from S_COMMENTS_SENS_OUT"))) {
        while (q.next())
            labels.insert(q.value(0).toInt(), {QString(), q.value(1).toString()});
    }
    return labels;
}

void collectStoreRows(QSqlDatabase db, const QVector<int> &sensorIds, const ReportPeriod &period, StorageRows &rows)
{
    if (sensorIds.isEmpty())
        return;
    const QString ids = idList(sensorIds);
    rows.sensorInfo = readSensorInfo(db, ids);
    if (!period.valid)
        return;
    StoredTimeReader reader;
    LocalClock clock;
    StorageRowFiler filer(rows);
    readStoreRows(db, ids, period.lower, period.upper, [&](const StoreRow &row) {
        const qint64 secs = reader.toUnix(row.time, row.timeSize);
        if (secs < 0)
            return;
        filer.add(row.sensorId, row.key, {row.temp, row.tempLow, row.tempHigh, row.hum, row.humLow, row.humHigh},
                  [&] { return clock.dateTime(secs); });
    });
    filer.finish();
}

void collectSeriesRows(const QVector<SensorRecord> &series, StorageRows &rows)
{
    if (series.isEmpty())
        return;
    const SensorRecord &sensor = series.first();
    rows.sensorInfo.insert(1, {sensor.Sens_type, sensor.Sens_NAME});
    LocalClock clock;
    StorageRowFiler filer(rows);
    for (auto it = sensor.history.cbegin(); it != sensor.history.cend(); ++it) {
        const MeasRecord &m = it.value();
        // The key is the Unix time; comments of a device log are keyed by it as well.
        filer.add(1, int(it.key()), {m.temp, m.temp_low, m.temp_high, m.hum, m.hum_low, m.hum_high},
                  [&] { return clock.dateTime(it.key()); });
    }
    filer.finish();
}

void layoutStorageReport(PdfGenerator &pdf, StorageRows &rows, const QVector<QString> &images, bool temperature,
                         bool humidity, bool pressure)
{
    for (ReportSensorSummary &s : rows.summaries) {
        s.tempSum /= s.count;
        s.humSum /= s.count;
    }
    // Comments of excursions outside this report are not printed.
    for (auto it = rows.commentLabels.begin(); it != rows.commentLabels.end();) {
        if (it->label.isEmpty())
            it = rows.commentLabels.erase(it);
        else
            ++it;
    }
    pdf.addSensorTable(rows.summaries);
    pdf.addTempExcursions(rows.tempLines, rows.commentLabels);
    pdf.addHumExcursions(rows.humLines, rows.commentLabels);
    pdf.addCorrectiveActions(rows.commentLabels);
    pdf.addChartImages(images, temperature, humidity, pressure);
}

bool writeStorePdf(QSqlDatabase db, const StoragePdfRequest &r, QString *error, QString *html)
{
    StorageRows rows;
    if (r.comments)
        rows.commentLabels = readCommentLabels(db);
    collectStoreRows(db, r.sensorIds, r.period, rows);
    PdfGenerator pdf(r.path);
    pdf.clear();
    pdf.addHeader(r.title, r.organisation, r.address, r.period.from, r.period.to, r.created);
    layoutStorageReport(pdf, rows, r.images, r.temperature, r.humidity, r.pressure);
    pdf.addSignatures(r.responsiblePerson, r.author);
    if (html)
        *html = pdf.htmlText();
    return pdf.print(error);
}

bool writeSeriesPdf(QSqlDatabase db, const QVector<SensorRecord> &series, const StoragePdfRequest &r, QString *error)
{
    StorageRows rows;
    if (r.comments)
        rows.commentLabels = readCommentLabels(db);
    // Every point of the log; the period only labels the header.
    collectSeriesRows(series, rows);
    PdfGenerator pdf(r.path);
    pdf.clear();
    pdf.addHeader(r.title, r.organisation, r.address, r.period.from, r.period.to, r.created);
    layoutStorageReport(pdf, rows, r.images, r.temperature, r.humidity, r.pressure);
    pdf.addSignature(r.responsiblePerson);
    return pdf.print(error);
}

TrailRows collectTrail(QSqlDatabase db, const ReportPeriod &period, const QString &login)
{
    TrailRows trail;
    QSqlQuery org(db);
    org.setForwardOnly(true);
    if (org.exec(QStringLiteral("select ORG_NAME_LONG, ORG_ADDRESS from S_ORGANIZATION")) && org.next()) {
        trail.organisation = org.value(0).toString();
        trail.address = org.value(1).toString();
    }
    if (!period.valid)
        return trail;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select ID_LOG, LOG_TIME, LOG_USER_FIO, LOG_TEXT, LOG_COMMENT from S_CORVANE_LOG"
                             " where LOG_TIME > :dateMin and LOG_TIME < :dateMax")
              + (login.isEmpty() ? QString() : QStringLiteral(" and LOG_USER_LOGIN = :login"))
              + QStringLiteral(" order by LOG_TIME, ID_LOG"));
    q.bindValue(QStringLiteral(":dateMin"), QDateTime::fromSecsSinceEpoch(period.lower));
    q.bindValue(QStringLiteral(":dateMax"), QDateTime::fromSecsSinceEpoch(period.upper));
    if (!login.isEmpty())
        q.bindValue(QStringLiteral(":login"), login);
    if (!q.exec())
        return trail;
    while (q.next()) {
        const QDateTime time = q.value(1).toDateTime();
        trail.dates.append(time.isValid() ? time.toString(QStringLiteral("hh:mm dd.MM.yyyy")) : QString());
        trail.users.append(q.value(2).toString());
        trail.texts.append(q.value(3).toString());
        trail.comments.append(q.value(4).toString());
    }
    return trail;
}

void writeSeriesSheet(ExcelGenerator &sheet, const QVector<SensorRecord> &series, quint32 from, quint32 to)
{
    sheet.writeHeader();
    LocalClock clock;
    const QString none;
    for (const SensorRecord &sensor : series) {
        const bool hum = humidityModel(sensor.Sens_type);
        const bool pres = pressureModel(sensor.Sens_type);
        for (auto it = sensor.history.lowerBound(from); it != sensor.history.cend() && it.key() <= to; ++it) {
            const MeasRecord &m = it.value();
            sheet.writeRow(sensor.Sens_NAME, clock.text(it.key()), value3(m.temp), value3(m.temp_low),
                           value3(m.temp_high), hum ? value3(m.hum) : none, hum ? value3(m.hum_low) : none,
                           hum ? value3(m.hum_high) : none, pres ? value3(m.pres) : none,
                           pres ? value3(m.pres_low) : none, pres ? value3(m.pres_high) : none);
        }
    }
}

void writeStoreSheet(ExcelGenerator &sheet, QSqlDatabase db, const QVector<int> &sensorIds,
                     const ReportPeriod &period)
{
    const QString ids = idList(sensorIds);
    const QMap<int, ReportSensorInfo> info = ids.isEmpty() ? QMap<int, ReportSensorInfo>() : readSensorInfo(db, ids);
    sheet.writeHeader();
    if (ids.isEmpty() || !period.valid)
        return;
    QSqlQuery q(db);
    if (!selectStoreRows(q, ids, period))
        return;
    const QString none;
    int previousId = 0;
    bool first = true;
    while (q.next()) {
        const int id = q.value(1).toInt();
        const ReportSensorInfo sensor = info.value(id);
        // Sensors are told apart by id, so two sensors of one name are still separated.
        if (!first && id != previousId)
            sheet.writeRow(none, none, none, none, none, none, none, none, none, none, none);
        first = false;
        previousId = id;
        const bool hum = humidityModel(sensor.sensorType);
        const bool pres = pressureModel(sensor.sensorType);
        const auto cell = [&q](int column) { return value3(q.value(column).toDouble()); };
        sheet.writeRow(sensor.sensorName, storedTimeText(q.value(0).toString()), cell(2), cell(3), cell(4),
                       hum ? cell(5) : none, hum ? cell(6) : none, hum ? cell(7) : none, pres ? cell(9) : none,
                       pres ? cell(10) : none, pres ? cell(11) : none);
    }
}
