/*
 * Gathers storage-conditions data and writes PDF and workbook reports from it. Stored rows come
 * through readStoreRows, and a device log through its history map; both are filed by
 * StorageRowFiler into StorageRows, which layoutStorageTables then hands to PdfGenerator.
 * reportPeriod turns the screens' text into the Unix bounds that the collectors and collectTrail
 * use. Each writer sends a null error to a local string, so the steps below can always write the
 * reason. They return false as soon as a store read fails. Comments are read before rows, because
 * the filer labels rows only while comments are present.
 */
#include "reports/reportsources.h"

#include "models/sensorrecord.h"
#include "models/timeutil.h"
#include "reports/chartdata.h"
#include "reports/excelgenerator.h"
#include "reports/pdfgenerator.h"
#include "reports/reporttime.h"
#include "reports/readfailure.h"
#include "reports/storerows.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The sensor types listed here report humidity; the pressure types below are a subset of them.
bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
bool pressureModel(int type) { return type == 2 || type == 4; }

// A period end as the screens write it: to the minute, or a bare day.
qint64 readBound(const QString &text)
{
    // The minute format is tried first; text in neither format gives -1, which reportPeriod takes
    // as an unreadable bound.
    quint32 secs = TimeUtil::toUnix(text, TimeUtil::periodFormat);
    if (secs == TimeUtil::invalidTime)
        secs = TimeUtil::toUnix(text, TimeUtil::dayFormat);
    return secs == TimeUtil::invalidTime ? -1 : qint64(secs);
}

QString idList(const QVector<int> &ids)
{
    // For example {3, 7} becomes "3,7", which is spliced into an IN clause.
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

// The report's sensors; false, with why, when they could not be read.
bool readSensorInfo(QSqlDatabase db, const QString &ids, QMap<int, ReportSensorInfo> *info, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ID_SENS, SENS_TYPE, SENS_NAME FROM S_CONDITIONAL_SENSORS WHERE ID_SENS in (%1)")
                   .arg(ids))) {
        // A sensor id with no row in the table gets no entry, so later value() lookups give a
        // default ReportSensorInfo.
        while (q.next())
            info->insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toString()});
        // An error while stepping ends next() just as the end of data does; lastError tells the
        // two apart, so a half-read list fails instead of passing.
        if (!q.lastError().isValid())
            return true;
    }
    *error = sensorsNotRead(StoreError::of(q));
    return false;
}

// The comments of a report that prints them: a store that cannot be read fails
// the report rather than leave out its corrective actions.
bool readComments(QSqlDatabase db, StorageRows &rows, QString *error)
{
    QString why;
    rows.comments = ExcursionComments::read(db, &why);
    // ExcursionComments::read reports failure only through why: an empty why is success, even with
    // no comments at all.
    if (why.isEmpty())
        return true;
    *error = commentsNotRead(why);
    return false;
}

// A value that is not finite cannot be read: its cell stays empty.
QString value3(double v) { return std::isfinite(v) ? QString::number(v, 'f', 3) : QString(); }

} // namespace

ReportPeriod reportPeriod(const QString &minDate, const QString &maxDate)
{
    ReportPeriod p;
    p.from = minDate;
    p.to = maxDate;
    // One bare day chosen: the report runs to the start of the next. Ends
    // with their minutes are read as they stand, equal ones too.
    const QDate day = QDate::fromString(maxDate, TimeUtil::dayFormat);
    // For example, equal bare days: "to" becomes the next day, and the report spans that whole
    // day. Equal ends with minutes do not parse as a day, so they stay equal.
    if (minDate == maxDate && day.isValid())
        p.to = day.addDays(1).toString(TimeUtil::dayFormat);
    p.lower = readBound(p.from);
    p.upper = readBound(p.to);
    // An invalid period does not fail the collectors: collectStoreRows still lists the sensors but
    // files no rows, and collectSeriesRows leaves an unreadable side open.
    p.valid = p.lower >= 0 && p.upper >= 0;
    return p;
}

bool collectStoreRows(QSqlDatabase db, const QVector<int> &sensorIds, const ReportPeriod &period, StorageRows &rows,
                      QString *error)
{
    // No sensors gives success with empty rows and no query.
    if (sensorIds.isEmpty())
        return true;
    const QString ids = idList(sensorIds);
    if (!readSensorInfo(db, ids, &rows.sensorInfo, error))
        return false;
    if (!period.valid)
        return true;
    // LocalClock turns seconds into local time; the lambdas below defer that to rows the filer
    // actually prints.
    LocalClock clock;
    // Held by pointer because the restart callback must replace it: the filer cannot be copied,
    // and its walks hold references into rows.
    std::unique_ptr<StorageRowFiler> filer(new StorageRowFiler(rows));
    QString why;
    const bool read = readStoreRows(
        db, ids, period.lower, period.upper,
        [&](const StoreRow &row) {
            const qint64 secs = row.secs;
            // A stored row's comments belong to the stored sensor id itself, so the id is passed
            // twice.
            filer->add(row.sensorId, row.sensorId, row.key,
                       {row.temp, row.tempLow, row.tempHigh, row.hum, row.humLow, row.humHigh},
                       [&] { return clock.dateTime(secs); });
        },
        [&] {
            // Rows came out of time order: everything filed so far goes.
            filer.reset();
            // Only what the filer produced is cleared; comments and sensorInfo came from the store
            // and stay.
            rows.commentLabels.clear();
            rows.summaries.clear();
            rows.tempLines.clear();
            rows.humLines.clear();
            filer.reset(new StorageRowFiler(rows));
        },
        &why);
    // A failed read leaves rows partly filled; the false return is what tells the caller not to
    // use them.
    if (!read) {
        *error = rowsNotRead(why);
        return false;
    }
    // Only after a full read does the last sensor's statistic reach its excursion lines.
    filer->finish();
    return true;
}

void collectSeriesRows(const QVector<SensorRecord> &series, const ReportPeriod &period, StorageRows &rows)
{
    if (series.isEmpty())
        return;
    const SensorRecord &sensor = series.first();
    // The device log is filed as sensor 1 throughout, so the summary's name and type lookup and
    // the walks agree on one id.
    rows.sensorInfo.insert(1, {sensor.Sens_type, sensor.Sens_NAME});
    // Comments of a device log are matched by the device's UID, not by the filed id 1.
    const qint64 commentSensor = deviceSensorId(sensor.Sens_MAC);
    const bool humidity = humidityModel(sensor.Sens_type);
    const qint64 lower = period.lower >= 0 ? period.lower : 0;
    // A bound of -1 opens that side: lower becomes 0 and upper the largest qint64.
    const qint64 upper = period.upper >= 0 ? period.upper : std::numeric_limits<qint64>::max();
    const auto &history = sensor.history;
    LocalClock clock;

    // The points of the period: the sensor table, its statistics and the comments of its rows.
    MeanKineticSum kinetic;
    double humSum = 0;
    int humCount = 0;
    {
        StorageRowFiler filer(rows);
        // History keys are quint32 Unix seconds. A lower bound past that range is clamped to
        // 0xFFFFFFFF instead of wrapping to a small key, and the upper test compares in qint64.
        for (auto it = history.lowerBound(quint32(qMin<qint64>(lower, 0xFFFFFFFFu)));
             it != history.cend() && qint64(it.key()) <= upper; ++it) {
            const MeasRecord &m = it.value();
            // The key is the Unix time; comments of a device log are keyed by it and the device's UID.
            filer.add(1, commentSensor, int(it.key()),
                      {m.temp, m.temp_low, m.temp_high, m.hum, m.hum_low, m.hum_high},
                      [&] { return clock.dateTime(it.key()); });
            kinetic.add(m.temp);
            if (std::isfinite(m.hum)) {
                humSum += m.hum;
                ++humCount;
            }
        }
        // The filer is finished and destroyed inside this block, before rows.tempLines and
        // rows.humLines are overwritten below.
        filer.finish();
    }

    // The excursions: walked over the whole log, so that one under way when the
    // period begins keeps its real start, as on the screen.
    QVector<ReportLineRecord> tempLines, humLines;
    ExcursionWalk tempWalk(tempLines), humWalk(humLines);
    // This starts at the log's first point, not at lower, so an excursion that began earlier is
    // seen from its real exit.
    for (auto it = history.cbegin(); it != history.cend(); ++it) {
        const MeasRecord &m = it.value();
        const auto time = [&] { return clock.dateTime(it.key()); };
        tempWalk.add(m.temp, m.temp_low, m.temp_high, 1, sensor.Sens_NAME, int(it.key()), time);
        if (humidity)
            humWalk.add(m.hum, m.hum_low, m.hum_high, 1, sensor.Sens_NAME, int(it.key()), time);
    }
    // The period's statistic goes onto every line of the whole-log walk; the filtering below
    // removes those outside the period.
    tempWalk.finish(kinetic.value());
    humWalk.finish(humCount ? humSum / humCount : qQNaN());
    const auto underWay = [&](const QVector<ReportLineRecord> &lines) {
        QVector<ReportLineRecord> kept;
        for (const ReportLineRecord &line : lines) {
            // A line is kept when it overlaps the period. With lower 1000 and upper 2000: exit 900
            // and entry 1100 stays; exit 500 and entry 800 goes; exit 2100 goes; exit 1500 never
            // re-entered stays, because its entrySecs is negative.
            if (line.exitSecs > upper || (line.entrySecs >= 0 && line.entrySecs < lower))
                continue;
            kept.append(line);
            // An excursion that began before the period keeps its comment.
            const quint32 start = quint32(line.rowKey);
            // Rows inside the period were already labelled by the filer; this only adds exits that
            // lie before it.
            if (!rows.comments.isEmpty() && !rows.commentLabels.contains(line.rowKey)) {
                bool found = false;
                const QString comment = rows.comments.find(line.rowKey, commentSensor, QString(), &found);
                if (found)
                    rows.commentLabels.insert(line.rowKey,
                                              {commentLabelText(sensor.Sens_NAME, clock.dateTime(start)), comment});
            }
        }
        return kept;
    };
    // These replace the lines the filer wrote for the period's points.
    rows.tempLines = underWay(tempLines);
    rows.humLines = underWay(humLines);
}

void layoutStorageTables(PdfGenerator &pdf, StorageRows &rows)
{
    // Summaries arrive as sums and are turned into means here, so call this once per StorageRows.
    // A quantity never read keeps its NaN sum, so its mean stays NaN.
    for (ReportSensorSummary &s : rows.summaries) {
        s.tempSum /= s.tempCount;
        s.humSum /= s.humCount;
    }
    pdf.addSensorTable(rows.summaries);
    pdf.addTempExcursions(rows.tempLines, rows.commentLabels);
    pdf.addHumExcursions(rows.humLines, rows.commentLabels);
    pdf.addCorrectiveActions(rows.commentLabels);
}

bool writeStorePdf(QSqlDatabase db, const StoragePdfRequest &r, QString *error, QString *html,
                   const ReportProgress &progress)
{
    QString unsaid;
    if (!error)
        error = &unsaid;
    StorageRows rows;
    // Comments must be in rows before collectStoreRows runs, because the filer checks
    // rows.comments on each row it adds.
    if ((r.comments && !readComments(db, rows, error)) || !collectStoreRows(db, r.sensorIds, r.period, rows, error))
        return false;
    PdfGenerator pdf(r.path);
    pdf.clear();
    pdf.addHeader(r.title, r.organisation, r.address, r.period.from, r.period.to, r.created);
    layoutStorageTables(pdf, rows);
    // The signatures sign the tables: they follow them, before the pictures.
    pdf.addSignatures(r.responsiblePerson, r.author);
    pdf.addChartImages(r.images, r.temperature, r.humidity, r.pressure);
    // The HTML is taken from the laid-out document before printing.
    if (html)
        *html = pdf.htmlText();
    return pdf.print(error, progress);
}

bool writeSeriesPdf(QSqlDatabase db, const QVector<SensorRecord> &series, const StoragePdfRequest &r, QString *error,
                    const ReportProgress &progress)
{
    QString unsaid;
    if (!error)
        error = &unsaid;
    StorageRows rows;
    // A device log is reported without a store; a store there that cannot be read fails the report.
    const bool store = db.isOpen() || db.lastError().isValid();
    if (r.comments && store && !readComments(db, rows, error))
        return false;
    collectSeriesRows(series, r.period, rows);
    PdfGenerator pdf(r.path);
    pdf.clear();
    pdf.addHeader(r.title, r.organisation, r.address, r.period.from, r.period.to, r.created);
    layoutStorageTables(pdf, rows);
    pdf.addSignature(r.responsiblePerson);
    pdf.addChartImages(r.images, r.temperature, r.humidity, r.pressure);
    return pdf.print(error, progress);
}

bool collectTrail(QSqlDatabase db, const ReportPeriod &period, const QString &login, TrailRows &trail,
                  QString *error)
{
    // Only the first organisation row is used; no row leaves the name and address empty without
    // failing.
    QSqlQuery org(db);
    org.setForwardOnly(true);
    if (!org.exec(QStringLiteral("select ORG_NAME_LONG, ORG_ADDRESS from S_ORGANIZATION"))) {
        *error = organisationNotRead(StoreError::of(org));
        return false;
    }
    if (org.next()) {
        trail.organisation = org.value(0).toString();
        trail.address = org.value(1).toString();
    } else if (org.lastError().isValid()) {
        *error = organisationNotRead(StoreError::of(org));
        return false;
    }
    // An invalid period gives the organisation header and an empty trail.
    if (!period.valid)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The login clause is added only for a non-empty login, matching its bind below. Ordering by
    // ID_LOG as well keeps entries of the same time in a stable order.
    if (!q.prepare(QStringLiteral("select ID_LOG, LOG_TIME, LOG_USER_FIO, LOG_TEXT, LOG_COMMENT from S_CORVANE_LOG"
                                  " where LOG_TIME > :dateMin and LOG_TIME < :dateMax")
                   + (login.isEmpty() ? QString() : QStringLiteral(" and LOG_USER_LOGIN = :login"))
                   + QStringLiteral(" order by LOG_TIME, ID_LOG"))) {
        *error = logNotRead(StoreError::of(q));
        return false;
    }
    q.bindValue(QStringLiteral(":dateMin"), QDateTime::fromSecsSinceEpoch(period.lower));
    q.bindValue(QStringLiteral(":dateMax"), QDateTime::fromSecsSinceEpoch(period.upper));
    if (!login.isEmpty())
        q.bindValue(QStringLiteral(":login"), login);
    if (q.exec()) {
        while (q.next()) {
            const QDateTime time = q.value(1).toDateTime();
            // An unreadable time becomes an empty text, so the four vectors stay parallel, one
            // entry per log row.
            trail.dates.append(time.isValid() ? time.toString(QStringLiteral("hh:mm dd.MM.yyyy")) : QString());
            trail.users.append(q.value(2).toString());
            trail.texts.append(q.value(3).toString());
            trail.comments.append(q.value(4).toString());
        }
        if (!q.lastError().isValid())
            return true;
    }
    *error = logNotRead(StoreError::of(q));
    return false;
}

bool writeTrailPdf(QSqlDatabase db, const TrailPdfRequest &r, QString *error, const ReportProgress &progress)
{
    QString unsaid;
    if (!error)
        error = &unsaid;
    TrailRows trail;
    if (!collectTrail(db, r.period, r.login, trail, error))
        return false;
    PdfGenerator pdf(r.path);
    pdf.clear();
    // The organisation comes from the store here, not from the request.
    pdf.addHeader(r.title, trail.organisation, trail.address, r.period.from, r.period.to, r.created);
    pdf.addAuditTrail(trail.dates, trail.users, trail.texts, trail.comments);
    pdf.addSignatures(r.responsiblePerson, r.author);
    return pdf.print(error, progress);
}

void writeSeriesSheet(ExcelGenerator &sheet, const QVector<SensorRecord> &series, quint32 from, quint32 to)
{
    sheet.writeHeader();
    LocalClock clock;
    const QString none;
    for (const SensorRecord &sensor : series) {
        const bool hum = humidityModel(sensor.Sens_type);
        const bool pres = pressureModel(sensor.Sens_type);
        // Both bounds are included. Sensors follow each other with no blank row between them,
        // unlike in writeStoreWorkbook.
        for (auto it = sensor.history.lowerBound(from); it != sensor.history.cend() && it.key() <= to; ++it) {
            const MeasRecord &m = it.value();
            sheet.writeRow(sensor.Sens_NAME, clock.text(it.key()), value3(m.temp), value3(m.temp_low),
                           value3(m.temp_high), hum ? value3(m.hum) : none, hum ? value3(m.hum_low) : none,
                           hum ? value3(m.hum_high) : none, pres ? value3(m.pres) : none,
                           pres ? value3(m.pres_low) : none, pres ? value3(m.pres_high) : none);
        }
    }
}

bool writeStoreWorkbook(const QString &path, QSqlDatabase db, const QVector<int> &sensorIds,
                        const ReportPeriod &period, QString *error)
{
    QString unsaid;
    if (!error)
        error = &unsaid;
    const QString ids = idList(sensorIds);
    QMap<int, ReportSensorInfo> info;
    // No ids gives a workbook with the header only, without querying the store.
    if (!ids.isEmpty() && !readSensorInfo(db, ids, &info, error))
        return false;
    // Held by pointer so that the restart callback can replace the whole sheet.
    std::unique_ptr<ExcelGenerator> sheet(new ExcelGenerator(path));
    sheet->writeHeader();
    if (ids.isEmpty() || !period.valid)
        return sheet->save(error);
    const QString none;
    int previousId = 0;
    bool first = true;
    QString why;
    const bool read = readStoreRows(
        db, ids, period.lower, period.upper,
        [&](const StoreRow &row) {
            // A sensor missing from info gets an empty name and type 0, which has neither humidity
            // nor pressure, so those cells stay empty.
            const ReportSensorInfo sensor = info.value(row.sensorId);
            // Sensors are told apart by id, so two sensors of one name are still separated.
            if (!first && row.sensorId != previousId)
                sheet->writeRow(none, none, none, none, none, none, none, none, none, none, none);
            // first keeps a blank row from coming before the first sensor; previousId detects each
            // change of sensor.
            first = false;
            previousId = row.sensorId;
            const bool hum = humidityModel(sensor.sensorType);
            const bool pres = pressureModel(sensor.sensorType);
            // The time cell is made from the stored time bytes by storedTimeText, not from secs
            // through LocalClock.
            sheet->writeRow(sensor.sensorName, storedTimeText(QString::fromUtf8(row.time, row.timeSize)),
                            value3(row.temp), value3(row.tempLow), value3(row.tempHigh),
                            hum ? value3(row.hum) : none, hum ? value3(row.humLow) : none,
                            hum ? value3(row.humHigh) : none, pres ? value3(row.pres) : none,
                            pres ? value3(row.presLow) : none, pres ? value3(row.presHigh) : none);
        },
        [&] {
            // Rows came out of time order: the sheet starts again.
            sheet.reset();
            // A fresh generator at the same path, with its header, drops every row written before
            // the restart. Resetting first also avoids a blank row at the top.
            sheet.reset(new ExcelGenerator(path));
            sheet->writeHeader();
            first = true;
        },
        &why);
    if (!read) {
        *error = rowsNotRead(why);
        return false;
    }
    // The workbook reaches path only through save, and only after a full read.
    return sheet->save(error);
}
