// The report files of SysReport: spreadsheet, storage-conditions and change-log PDFs.
#include "reports/sysreport.h"

#include "app/userdatabase.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "platform/platform.h"
#include "reports/excelgenerator.h"
#include "reports/reportfile.h"
#include "reports/reportsources.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcReport)

namespace {

// Local time, hours first, then day, month and year.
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
    // Waits first, so the job's thread, whose function captures this, never outlives the object.
    waitForReport();
}

void SysReport::waitForReport()
{
    if (!reportJob)
        return;
    // wait blocks until the thread's function has returned; only then is the thread deleted and
    // the slot freed for the next report.
    reportJob->wait();
    delete reportJob;
    reportJob = nullptr;
}

void SysReport::startReport(const QString &path, ReportWork work)
{
    // An empty path is refused before a running job is checked, and neither case starts a thread.
    if (path.isEmpty()) {
        emit reportRefused(tr("Не выбран файл отчёта"));
        return;
    }
    if (reportJob) {
        emit reportRefused(tr("Отчёт уже создаётся"));
        return;
    }
    // path and work are captured by value because the thread runs after startReport has returned.
    reportJob = QThread::create([this, path, work]() {
        // The thread id makes the connection name unique, so it cannot clash with the main
        // connection.
        const QString name = QStringLiteral("corvane-report-%1").arg(quintptr(QThread::currentThreadId()));
        bool ok = false;
        QString error;
        // Starts at -1 so that the first percent, even 0, is passed on.
        int told = -1;
        // Runs on the job's thread. Repeats of the same percent are dropped, and each new one is
        // queued to the object's thread, which is the only thread that writes reportPercent.
        const auto progress = [this, &told](int percent) {
            if (percent == told)
                return;
            told = percent;
            QMetaObject::invokeMethod(
                this,
                [this, percent]() {
                    reportPercent = percent;
                    emit reportProgress(percent);
                },
                Qt::QueuedConnection);
        };
        {
            QSqlDatabase db = UserDataBase::instance()->openWorkerConnection(name);
            ok = work(db, &error, progress);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        // Queued to the object's thread. The waitForReport that finishReport calls then joins this
        // thread, which has nothing left to do after this call.
        QMetaObject::invokeMethod(
            this, [this, ok, path, error]() { finishReport(ok, path, error); }, Qt::QueuedConnection);
    });
    reportJob->start();
    // The timer is made once, on the first report, and reused afterwards; its parent is this
    // object.
    if (!reportBeat) {
        reportBeat = new QTimer(this);
        // Every 5 seconds the last percent is sent again, so the page knows the job is alive
        // through steps that report nothing.
        reportBeat->setInterval(5000);
        connect(reportBeat, &QTimer::timeout, this, [this]() { emit reportProgress(reportPercent); });
    }
    // The job's progress reaches this thread only through the event loop, so the reset here always
    // comes before the job's first percent.
    reportPercent = 0;
    reportBeat->start();
    // reportJob is set by now, so reportBusy reads true when this is received.
    emit reportBusyChanged();
}

void SysReport::finishReport(bool ok, const QString &path, const QString &error)
{
    // The beat is stopped before the join, so no stale percent follows the outcome.
    reportBeat->stop();
    waitForReport();
    emit reportBusyChanged();
    // On failure the error is logged and sent, and nothing is opened.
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
    // The job then reads this vector alone, while Sensor's own may change.
    const QVector<SensorRecord> series = Sensor::instance()->vSensMeas; // a copy the job reads alone
    // Both ends of the period are turned into Unix seconds here, on the calling thread, before the
    // job starts.
    const quint32 from = TimeUtil::toUnix(minDate, TimeUtil::periodFormat);
    const quint32 to = TimeUtil::toUnix(maxDate, TimeUtil::periodFormat);
    startReport(path, [path, series, from, to](QSqlDatabase, QString *error, const std::function<void(int)> &) {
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
    // The workbook is read from the store through the job's own connection, for the chosen sensors
    // and period.
    startReport(path, [path, period, vShowSens](QSqlDatabase db, QString *error, const std::function<void(int)> &) {
        return writeStoreWorkbook(path, db, vShowSens, period, error);
    });
}

void SysReport::createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<int> vShowSens,
                                    QVector<QString> vIco, QString orgName, QString orgAdr, QString respPersone,
                                    QString userFio, bool fAbout, bool fTemp, bool fHum, bool fPress)
{
    StoragePdfRequest r = storageRequest(url, minDate, maxDate, vIco, orgName, orgAdr, respPersone, fAbout, fTemp,
                                         fHum, fPress);
    // Only this overload limits the report to chosen sensors and names an author.
    r.sensorIds = vShowSens;
    r.author = userFio;
    // The request is captured by value, so the job keeps its own copy.
    startReport(r.path, [r](QSqlDatabase db, QString *error, const std::function<void(int)> &progress) {
        return writeStorePdf(db, r, error, nullptr, progress);
    });
}

void SysReport::createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<QString> vIco,
                                    QString orgName, QString orgAdr, QString respPersone, bool fAbout, bool fTemp,
                                    bool fHum, bool fPress)
{
    const StoragePdfRequest r = storageRequest(url, minDate, maxDate, vIco, orgName, orgAdr, respPersone, fAbout,
                                               fTemp, fHum, fPress);
    const QVector<SensorRecord> series = Sensor::instance()->vSensMeas; // a copy the job reads alone
    // The PDF is written from the logged series, with the job's connection passed along to
    // writeSeriesPdf.
    startReport(r.path, [r, series](QSqlDatabase db, QString *error, const std::function<void(int)> &progress) {
        return writeSeriesPdf(db, series, r, error, progress);
    });
}

void SysReport::createPdfTrailReport(QString url, QString minDate, QString maxDate, QString login,
                                     QString respPersone, QString userFio)
{
    // The change-log request is built on this thread, and its title and created time are fixed
    // before the job starts.
    TrailPdfRequest r;
    r.path = ReportFile::targetPath(url, QStringLiteral(".pdf"));
    r.period = reportPeriod(minDate, maxDate);
    r.title = tr("Отчёт изменений");
    r.created = createdText();
    r.login = login;
    r.responsiblePerson = respPersone;
    r.author = userFio;
    startReport(r.path, [r](QSqlDatabase db, QString *error, const std::function<void(int)> &progress) {
        return writeTrailPdf(db, r, error, progress);
    });
}
