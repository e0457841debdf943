#pragma once

#include "reports/thbnode.h"

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>

class QThread;
class QTimer;

// Storage-conditions excursions, their corrective-action comments and the reports.
class SysReport : public QObject
{
    Q_OBJECT
    // A report file is being written; the next one is refused until it ends.
    Q_PROPERTY(bool reportBusy READ reportBusy NOTIFY reportBusyChanged)

public:
    static SysReport *instance();

    // The excursion list. A load on the database thread replaces it as a whole
    // when it ends; the screens read it after the load's completion signal.
    QVector<ThbNode> thbNodes() const;
    void setThbNodes(QVector<ThbNode> nodes);
    void appendThbNodes(const QString &sensorName, QVector<ThbNode> nodes);
    void clearThbNodes();

    // Rebuilds the device log's excursion list from the log held by Sensor. It
    // is kept apart from the stored series' list, which the report window shows.
    Q_INVOKABLE void addThbNodeFromRam();
    QVector<ThbNode> logThbNodes() const;

    bool reportBusy() const { return reportJob != nullptr; }
    // Waits until a report being written is finished (at exit).
    void waitForReport();

    // The work of one report file, run on a thread of its own with its own
    // read-only connection; it tells how far it has come through progress.
    using ReportWork = std::function<bool(QSqlDatabase db, QString *error, const std::function<void(int)> &progress)>;

public slots:
    // Tells the stored series' excursions with sendReportMeas; when their comments
    // or names cannot be read, tells nothing and returns why.
    QString getReport();
    // getReport for the device log's excursions.
    QString getLogReport();
    // A comment belongs to one sensor's excursion: idSens is the sensor of the
    // excursion as sendReportMeas names it.
    // param: the excursion's quantity ("T", "H" or "P"). Saved without it, a comment serves every
    // quantity; read without it, any comment of the sensor's row.
    // An empty comment with getReadError() set is one that could not be read.
    QString getReportComment(int idOut, qint64 idSens, QString param = QString());
    QString getReadError() const { return readError; }
    bool saveReportComment(int idOut, qint64 idSens, QString comment, QString param = QString());

    // The report files are written on a thread of their own; reportComplete tells
    // the outcome, and a written file is then opened with the desktop's handler.
    void createExcelFileReport(QString url, QString minDate, QString maxDate);
    void createExcelFileReport(QString url, QString minDate, QString maxDate, QVector<int> vShowSens);
    void createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<int> vShowSens,
                             QVector<QString> vIco, QString orgName, QString orgAdr, QString respPersone,
                             QString userFio, bool fAbout, bool fTemp, bool fHum, bool fPress);
    void createPdfFileReport(QString url, QString minDate, QString maxDate, QVector<QString> vIco, QString orgName,
                             QString orgAdr, QString respPersone, bool fAbout, bool fTemp, bool fHum, bool fPress);
    void createPdfTrailReport(QString url, QString minDate, QString maxDate, QString login, QString respPersone,
                              QString userFio);

signals:
    // vSens: the sensor of each excursion (see ThbNode::sensorId), a number QML can hold.
    void sendReportMeas(QVector<int> vId, QVector<QString> vName, QVector<QString> vParam, QVector<QString> vOut,
                        QVector<QString> vIn, QVector<bool> vfComment, QVector<double> vSens);
    void reportBusyChanged();
    // A report being written has come this far, in percent: it is still at work.
    void reportProgress(int percent);
    // A report that was written or tried: ok when the file at path is complete;
    // otherwise message says why nothing was written.
    void reportComplete(bool ok, QString path, QString message);
    // A report not even started (no file, or another one still being written).
    void reportRefused(QString message);

private:
    explicit SysReport(QObject *parent = nullptr);
    ~SysReport() override;

    void startReport(const QString &path, ReportWork work);
    // storedSensors: the nodes are of stored sensors, named by their names as they are now.
    QString sendNodes(const QVector<ThbNode> &list, bool storedSensors);
    void finishReport(bool ok, const QString &path, const QString &error);

    mutable QMutex nodesMutex;
    QVector<ThbNode> nodes;
    QVector<ThbNode> logNodes;
    QThread *reportJob = nullptr;
    // Tells the waiting page now and then that the report is still being
    // written, also while a step of it reports no progress of its own.
    QTimer *reportBeat = nullptr;
    int reportPercent = 0;
    // Why the last comment asked for could not be read; empty after a good read.
    QString readError;
};
