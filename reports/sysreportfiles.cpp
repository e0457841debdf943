// The report files of SysReport: spreadsheet, storage-conditions and change-log PDFs.
#include "reports/sysreport.h"

#include "app/userdatabase.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "platform/platform.h"
#include "reports/excelgenerator.h"
#include "reports/pdfgenerator.h"
#include "reports/reportfile.h"
#include "reports/reportsources.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QThread>

Q_DECLARE_LOGGING_CATEGORY(lcReport)

namespace {

QString createdText() { return QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss dd.MM.yyyy")); }

StoragePdfRequest storageRequest(const QString &url, const QString &minDate, const QString &maxDate,
                                 const QVector<QString> &images, const QString &organisation, const QString &address,
                                 const QString &responsible, bool comments, bool temperature, bool humidity,
                                 bool pressure)
{
    StoragePdfRequest r;
    r.path = ReportFile::targetPath(url, QStringLiteral(".pdf"));
    r.title = SysReport::tr("Отчёт по условиям хранения");
    r.organisation = organisation;
    r.address = address;
    r.created = createdText();
    r.period = reportPeriod(minDate, maxDate);
    r.images = images;
    r.responsiblePerson = responsible;
    r.comments = comments;
    r.temperature = temperature;
    r.humidity = humidity;
    r.pressure = pressure;
    return r;
}

} // namespace

SysReport::~SysReport()
{
    waitForReport();
}

void SysReport::waitForReport()
{
    if (!reportJob)
        return;
    reportJob->wait();
    delete reportJob;
    reportJob = nullptr;
}

void SysReport::startReport(const QString &path, ReportWork work)
{
    if (path.isEmpty()) {
        emit reportRefused(tr("Не выбран файл отчёта"));
        return;
    }
    if (reportJob) {
        emit reportRefused(tr("Отчёт уже создаётся"));
        return;
    }
    reportJob = QThread::create([this, path, work]() {
        const QString name = QStringLiteral("corvane-report-%1").arg(quintptr(QThread::currentThreadId()));
        bool ok = false;
        QString error;
        {
            QSqlDatabase db = UserDataBase::instance()->openWorkerConnection(name);
            ok = work(db, &error);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        QMetaObject::invokeMethod(
            this, [this, ok, path, error]() { finishReport(ok, path, error); }, Qt::QueuedConnection);
    });
    reportJob->start();
    emit reportBusyChanged();
}

void SysReport::finishReport(bool ok, const QString &path, const QString &error)
{
    waitForReport();
    emit reportBusyChanged();
    if (!ok) {
        qCWarning(lcReport) << "report not written:" << path << error;
        emit reportComplete(false, path, tr("Не удалось сохранить отчёт: %1").arg(error));
        return;
    }
    // Only a complete file is reported and opened.
    const bool opened = Platform::openFile(path);
    qCDebug(lcReport) << "report:" << path << (opened ? "opened" : "not opened");
    emit reportComplete(true, path, tr("Отчёт сохранён: %1").arg(path));
}

void SysReport::createExcelFileReport(QString url, QString minDate, QString maxDate)
{
    const QString path = ReportFile::targetPath(url, QStringLiteral(".xlsx"));
    const QVector<SensorRecord> series = Sensor::instance()->vSensMeas; // a copy the job reads alone
    const quint32 from = TimeUtil::toUnix(minDate, TimeUtil::periodFormat);
    const quint32 to = TimeUtil::toUnix(maxDate, TimeUtil::periodFormat);
    startReport(path, [path, series, from, to](QSqlDatabase, QString *error) {
        ExcelGenerator sheet(path);
        // An unreadable start takes no rows.
        if (from != TimeUtil::invalidTime)
            writeSeriesSheet(sheet, series, from, to);
        return sheet.save(error);
    });
}

void SysReport::createExcelFileReport(QString url, QString minDate, QString maxDate, QVector<int> vShowSens)
{
    const QString path = ReportFile::targetPath(url, QStringLiteral(".xlsx"));
    const ReportPeriod period = reportPeriod(minDate, maxDate);
    startReport(path, [path, period, vShowSens](QSqlDatabase db, QString *error) {
        return writeStoreWorkbook(path, db, vShowSens, period, error);
    });
}

void SysReport::createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<int> vShowSens,
                                    QVector<QString> vIco, QString orgName, QString orgAdr, QString respPersone,
                                    QString userFio, bool fAbout, bool fTemp, bool fHum, bool fPress)
{
    StoragePdfRequest r = storageRequest(url, minDate, maxDate, vIco, orgName, orgAdr, respPersone, fAbout, fTemp,
                                         fHum, fPress);
    r.sensorIds = vShowSens;
    r.author = userFio;
    startReport(r.path, [r](QSqlDatabase db, QString *error) { return writeStorePdf(db, r, error); });
}

void SysReport::createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<QString> vIco,
                                    QString orgName, QString orgAdr, QString respPersone, bool fAbout, bool fTemp,
                                    bool fHum, bool fPress)
{
    const StoragePdfRequest r = storageRequest(url, minDate, maxDate, vIco, orgName, orgAdr, respPersone, fAbout,
                                               fTemp, fHum, fPress);
    const QVector<SensorRecord> series = Sensor::instance()->vSensMeas; // a copy the job reads alone
    startReport(r.path, [r, series](QSqlDatabase db, QString *error) { return writeSeriesPdf(db, series, r, error); });
}

void SysReport::createPdfTrailReport(QString url, QString minDate, QString maxDate, QString login,
                                     QString respPersone, QString userFio)
{
    const QString path = ReportFile::targetPath(url, QStringLiteral(".pdf"));
    const ReportPeriod period = reportPeriod(minDate, maxDate);
    const QString title = tr("Отчёт изменений");
    const QString created = createdText();
    startReport(path, [=](QSqlDatabase db, QString *error) {
        const TrailRows trail = collectTrail(db, period, login);
        PdfGenerator pdf(path);
        pdf.clear();
        pdf.addHeader(title, trail.organisation, trail.address, period.from, period.to, created);
        pdf.addAuditTrail(trail.dates, trail.users, trail.texts, trail.comments);
        pdf.addSignatures(respPersone, userFio);
        return pdf.print(error);
    });
}
