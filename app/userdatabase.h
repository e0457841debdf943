#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <QVector>

// Owns the program's SQLite connection (GUI thread) and runs the two long
// database jobs on its own thread, each with a connection of its own.
class UserDataBase : public QThread
{
    Q_OBJECT

public:
    static UserDataBase *instance();

    // Called by the start-up before any QML exists.
    void setAlias(QString alias);
    void connectToDB();

    // The GUI thread's connection; other classes run their statements on it.
    QSqlDatabase database() const { return db; }
    // Path of the database file: Documents/Velmora/corvaneLite.db.
    static QString databasePath();

    bool openDataBase();
    void closeDataBase();

public slots:
    QString getVersion();
    // The log-in check; answers with authComplete before it returns.
    void checkUser(QString login, QString password);
    void reconnectToDB(QString alias);
    QString getUserLogin();
    bool getConnectFlag();
    void downloadDataFromDb(QVector<int> vShowSens, QString minDate, QString maxDate);
    void updateSensList();

signals:
    void authComplete(bool status);
    void downladChartDataComplete();
    void updateSensListComplete();

protected:
    void run() override;

private:
    explicit UserDataBase(QObject *parent = nullptr);
    ~UserDataBase() override;

    enum Job { NoJob = 0, ChartData = 1, SensorList = 2 };
    void startJob(int code);
    QSqlDatabase openWorkerConnection(const QString &name) const;

    QSqlDatabase db;
    bool connectFlag = false;
    QString alias;
    QString userLogin;
    int job = NoJob;
    QVector<int> vShowSens;
    QString minDate;
    QString maxDate;
};
