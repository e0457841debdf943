#include "app/userdatabase.h"

#include "app/appversion.h"
#include "app/credentials.h"
#include "app/dbfilecheck.h"
#include "app/dbschema.h"
#include "app/sysuser.h"
#include "platform/platform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>

Q_LOGGING_CATEGORY(lcDatabase, "corvane.database")

UserDataBase *UserDataBase::instance()
{
    static UserDataBase object;
    return &object;
}

UserDataBase::UserDataBase(QObject *parent)
    : QThread(parent)
{
}

UserDataBase::~UserDataBase()
{
    // A thread object must never be destroyed while its job runs.
    wait();
}

QString UserDataBase::databasePath()
{
    return Platform::documentsDir() + QStringLiteral("/Velmora/corvaneLite.db");
}

void UserDataBase::setJobWork(Job code, DbJobWork work)
{
    wait(); // never change a job's work while it runs
    if (code == ChartData)
        chartDataWork = std::move(work);
    else if (code == SensorList)
        sensorListWork = std::move(work);
}

void UserDataBase::setAlias(QString a)
{
    alias = a;
}

void UserDataBase::connectToDB()
{
    connectFlag = openDataBase();
    connectTried = true;
    emit connectChecked();
}

bool UserDataBase::openDataBase()
{
    const QString path = databasePath();
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setHostName(QStringLiteral("user"));
    db.setDatabaseName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file that is not SQLite or is damaged is closed before anything is written to it.
    bool ok = db.open();
    DbFileCheck::Problem problem = ok ? DbFileCheck::inspectOpened(db) : DbFileCheck::Problem::Unreadable;
    if (ok && problem != DbFileCheck::Problem::None) {
        db.close();
        ok = false;
    }
    if (ok) {
        qDebug() << "openDataBase SUCCESS";
        connectError.clear();
        DbSchema::createSqliteTables(db);
    } else {
        qDebug() << "openDataBase FAIL";
        connectError = DbFileCheck::describe(problem, path);
        qCWarning(lcDatabase).noquote() << connectError << db.lastError().text();
    }
    return ok;
}

void UserDataBase::closeDataBase()
{
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString UserDataBase::getVersion()
{
    return QStringLiteral("v" CORVANE_VERSION);
}

void UserDataBase::checkUser(QString login, QString password)
{
    bool accepted = login.toUpper() == QLatin1String(SysUser::adminLogin)
                    && password == QLatin1String(SysUser::adminPassword);
    if (!accepted) {
        // The password is checked against its salted hash on this connection,
        // which stays open.
        const Credentials::Check check = Credentials::verify(db, login, password);
        if (check == Credentials::Check::Right || check == Credentials::Check::Wrong)
            qDebug() << "LOGIN EXIST";
        accepted = check == Credentials::Check::Right;
    }
    if (accepted)
        userLogin = login;
    emit authComplete(accepted);
}

void UserDataBase::reconnectToDB(QString a)
{
    if (connectFlag)
        closeDataBase();
    alias = a;
    connectFlag = openDataBase();
}

QString UserDataBase::getUserLogin()
{
    return userLogin;
}

bool UserDataBase::getConnectFlag()
{
    return connectFlag;
}

bool UserDataBase::getConnectChecked()
{
    return connectTried;
}

QString UserDataBase::getConnectError()
{
    return connectError;
}

void UserDataBase::downloadDataFromDb(QVector<int> ids, QString from, QString to)
{
    wait();
    vShowSens = ids;
    minDate = from;
    maxDate = to;
    startJob(ChartData);
}

void UserDataBase::updateSensList()
{
    wait();
    startJob(SensorList);
}

void UserDataBase::startJob(int code)
{
    // Jobs never overlap: the caller waited for the previous one above.
    job = code;
    start(QThread::InheritPriority);
}

QSqlDatabase UserDataBase::openWorkerConnection(const QString &name) const
{
    QSqlDatabase worker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    worker.setDatabaseName(databasePath());
    // Never create the file from the worker: a missing file means no data.
    worker.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (QFileInfo::exists(databasePath()))
        worker.open();
    return worker;
}

void UserDataBase::run()
{
    const int code = job;
    if (code != ChartData && code != SensorList)
        return;

    const QString name = QStringLiteral("corvane-worker-%1").arg(quintptr(QThread::currentThreadId()));
    {
        QSqlDatabase worker = openWorkerConnection(name);
        DbJobArgs args;
        if (code == ChartData) {
            qDebug() << "FUNC_DownloadChartData";
            args.sensorIds = vShowSens;
            args.minDate = minDate;
            args.maxDate = maxDate;
            if (chartDataWork)
                chartDataWork(worker, args);
        } else {
            qDebug() << "FUNC_DownloadSensList";
            args.userId = SysUser::instance()->id();
            if (sensorListWork)
                sensorListWork(worker, args);
        }
        worker.close();
    }
    QSqlDatabase::removeDatabase(name);

    job = NoJob;
    if (code == ChartData)
        emit downladChartDataComplete();
    else
        emit updateSensListComplete();
}
