#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <QVector>

#include <functional>

// What a database job is given besides its connection.
struct DbJobArgs {
    QVector<int> sensorIds; // chart data: the sensors to load
    QString minDate;        // chart data: period, "dd.MM.yyyy hh:mm"
    QString maxDate;
    int userId = 0;         // sensor list: the logged-in user
};

// The work of one job, run on the worker thread with a connection of its own.
using DbJobWork = std::function<void(QSqlDatabase db, const DbJobArgs &args)>;

// Owns the program's SQLite connection (GUI thread) and runs the two long
// database jobs on its own thread, each with a connection of its own.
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

public slots:
    QString getVersion();
    // The log-in check; answers with authComplete before it returns.
    void checkUser(QString login, QString password);
    void reconnectToDB(QString alias);
    QString getUserLogin();
    bool getConnectFlag();
    // connectToDB has run: the connect flag and error say how it went.
    bool getConnectChecked();
    // Why the last open failed, in words for the user; empty after a successful open.
    QString getConnectError();
    void downloadDataFromDb(QVector<int> vShowSens, QString minDate, QString maxDate);
    void updateSensList();

signals:
    // Emitted at the end of every connectToDB.
    void connectChecked();
    void authComplete(bool status);
    void downladChartDataComplete();
    void updateSensListComplete();

protected:
    void run() override;

private:
    explicit UserDataBase(QObject *parent = nullptr);
    ~UserDataBase() override;

    void startJob(int code);

    QSqlDatabase db;
    bool connectFlag = false;
    bool connectTried = false;
    QString connectError;
    QString alias;
    QString userLogin;
    int job = NoJob;
    QVector<int> vShowSens;
    QString minDate;
    QString maxDate;
    DbJobWork chartDataWork;
    DbJobWork sensorListWork;
};
