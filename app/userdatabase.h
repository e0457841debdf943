#pragma once

#include "app/dbfilelock.h"
#include "models/jobcontrol.h"

#include <QAtomicInteger>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

// What a database job is given besides its connection.
struct DbJobArgs {
    QVector<int> sensorIds; // chart data: the sensors to load
    QString minDate;        // chart data: period, "dd.MM.yyyy hh:mm"
    QString maxDate;
    int userId = 0;         // sensor list: the logged-in user
};

// The work of one job, run on the worker thread with a connection of its own.
// A chart-data job that is no longer wanted stops when `control` says so and
// hands its data over only through control.handOver.
using DbJobWork = std::function<void(QSqlDatabase db, const DbJobArgs &args, const JobControl &control)>;

// Owns the program's SQLite connection (GUI thread) and runs the two long
// database jobs on its own thread, each with a connection of its own. The jobs
// run one after another in the order asked; asking never waits for a job. A
// chart-data request replaces every earlier one: a waiting one is dropped and
// a running one stops, and neither hands over data nor signals.
class UserDataBase : public QThread
{
    Q_OBJECT

public:
    static UserDataBase *instance();

    enum Job { NoJob = 0, ChartData = 1, SensorList = 2 };
    // The start-up gives each job its work; a job without work only signals.
    void setJobWork(Job code, DbJobWork work);

    void setAlias(QString alias);
    // The start-up calls it once the first screen is drawn, which needs no
    // database; tests call it before they load a root.
    void connectToDB();

    // The GUI thread's connection; other classes run their statements on it.
    QSqlDatabase database() const { return db; }
    // Path of the database file: Documents/Velmora/corvaneLite.db.
    static QString databasePath();

    // A read-only connection of its own to the database file, for a worker thread.
    QSqlDatabase openWorkerConnection(const QString &name) const;

    bool openDataBase();
    void closeDataBase();

    // At exit: drops the waiting jobs, stops a chart-data job and waits for the
    // running job to end.
    void stopJobs();

public slots:
    QString getVersion();
    // The log-in check; answers with authComplete before it returns.
    void checkUser(QString login, QString password);
    // Why the last log-in check could not look the login up, in words for the
    // user; empty when it could (a wrong password is a check made).
    QString getAuthError();
    void reconnectToDB(QString alias);
    QString getUserLogin();
    bool getConnectFlag();
    // connectToDB has run: the connect flag and error say how it went.
    bool getConnectChecked();
    // Why the last open failed, in words for the user; empty after a successful open.
    QString getConnectError();
    // The file is another program's (or its lock cannot be taken): this program
    // neither reads nor writes it and lets nobody log in.
    bool getLockRefused();
    void downloadDataFromDb(QVector<int> vShowSens, QString minDate, QString maxDate);
    void updateSensList();
    // The chart data asked last are no longer wanted: that job stops without a signal.
    void stopDownloadData();

signals:
    // Emitted at the end of every connectToDB.
    void connectChecked();
    void authComplete(bool status);
    // The end of a job: error is empty when it read what it was asked, else
    // why it could not (what it shows then stays as the last good read left it).
    void downladChartDataComplete(QString error);
    // How far the chart-data job that is wanted has come, in percent of its work; from the worker.
    void downloadDataProgress(int percent);
    void updateSensListComplete(QString error);

protected:
    void run() override;

private:
    explicit UserDataBase(QObject *parent = nullptr);
    ~UserDataBase() override;

    struct Request {
        int code = NoJob;
        DbJobArgs args;
        quint64 serial = 0;
    };
    void request(int code, const DbJobArgs &args);
    void runJob(const Request &r);
    bool chartWanted(quint64 serial) const;

    QSqlDatabase db;
    // Held while this process uses the file.
    DbFileLock fileLock;
    std::atomic<bool> lockRefused{false}; // read by the workers
    bool connectFlag = false;
    bool connectTried = false;
    QString connectError;
    QString alias;
    QString userLogin;
    QString authError;
    // The running job's code; written by the worker.
    QAtomicInt job = NoJob;
    QVector<int> vShowSens;
    QString minDate;
    QString maxDate;

    // Guards the requests and every handover and completion signal of a chart job,
    // so a request replaces a job either before its handover or after its signal.
    mutable QMutex requestMutex;
    QVector<Request> waiting;
    quint64 nextSerial = 1;
    bool workerActive = false;
    // The chart request still wanted (0: none); the running job compares its own with it.
    QAtomicInteger<quint64> wantedChart = 0;
    QAtomicInt stopping = 0;

    DbJobWork chartDataWork;
    DbJobWork sensorListWork;
};
