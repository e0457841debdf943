#pragma once

#include "reports/reportfiler.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>

class ExcelGenerator;
class PdfGenerator;
struct SensorRecord;

// The period of a report as the screens give it ("dd.MM.yyyy hh:mm" or "dd.MM.yyyy").
// A report that cannot read the store it reports on fails with the reason
// (error), never with an empty table.
struct ReportPeriod {
    QString from, to; // as printed; equal bare dates make "to" the next day
    bool valid = false;
    qint64 lower = 0, upper = 0; // Unix seconds
};
ReportPeriod reportPeriod(const QString &minDate, const QString &maxDate);

// Stored rows of the sensors within the period, both ends included; false,
// with what could not be read and why, when the store could not be read.
bool collectStoreRows(QSqlDatabase db, const QVector<int> &sensorIds, const ReportPeriod &period, StorageRows &rows,
                      QString *error);
// The first sensor of a device log, keyed by its times, as the log screen shows
// it for the period: its points within the period (a bound that does not read
// leaves that side open), and the excursions of the whole log that were under
// way at some time of the period, with their real times.
void collectSeriesRows(const QVector<SensorRecord> &series, const ReportPeriod &period, StorageRows &rows);
// Reduces the rows and lays out the sections from the sensor table to the corrective actions.
void layoutStorageTables(PdfGenerator &pdf, StorageRows &rows);

// A storage-conditions PDF: from stored rows (sensorIds) or from a device log (series).
struct StoragePdfRequest {
    QString path, title, organisation, address, created;
    ReportPeriod period;
    QVector<int> sensorIds;
    QVector<QString> images;
    QString responsiblePerson, author;
    bool comments = false, temperature = false, humidity = false, pressure = false;
};
// progress hears how far the layout has come, in percent.
using ReportProgress = std::function<void(int percent)>;
bool writeStorePdf(QSqlDatabase db, const StoragePdfRequest &request, QString *error, QString *html = nullptr,
                   const ReportProgress &progress = {});
bool writeSeriesPdf(QSqlDatabase db, const QVector<SensorRecord> &series, const StoragePdfRequest &request,
                    QString *error, const ReportProgress &progress = {});

// The change log between the bounds (both excluded), of one login or of all.
struct TrailRows {
    QString organisation, address;
    QVector<QString> dates, users, texts, comments;
};
bool collectTrail(QSqlDatabase db, const ReportPeriod &period, const QString &login, TrailRows &trail,
                  QString *error);

// The change-log PDF of one login (all when empty) over the period.
struct TrailPdfRequest {
    QString path, title, created, login, responsiblePerson, author;
    ReportPeriod period;
};
bool writeTrailPdf(QSqlDatabase db, const TrailPdfRequest &request, QString *error,
                   const ReportProgress &progress = {});

// The measurement table of a device log between the bounds (both included).
void writeSeriesSheet(ExcelGenerator &sheet, const QVector<SensorRecord> &series, quint32 from, quint32 to);
// The measurement table of stored rows as a workbook at path; a blank row
// between two sensors. False with the reason when it could not be written.
bool writeStoreWorkbook(const QString &path, QSqlDatabase db, const QVector<int> &sensorIds,
                        const ReportPeriod &period, QString *error);
