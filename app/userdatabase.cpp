#include "app/userdatabase.h"

#include "app/appversion.h"
#include "app/credentials.h"
#include "app/dbfilecheck.h"
#include "app/dbschema.h"
#include "app/schemaupdate.h"
#include "app/sysuser.h"
#include "platform/platform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>

#include <algorithm>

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
    stopJobs();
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
    lockRefused = !fileLock.take(path);
    if (lockRefused) {
        qDebug() << "openDataBase FAIL";
        connectError = fileLock.message();
        qCWarning(lcDatabase).noquote() << connectError;
        return false;
    }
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
        DbSchema::completeCommentTable(db);
    } else {
        qCDebug(lcDatabase) << "openDataBase FAIL";
        connectError = DbFileCheck::describe(problem, path);
        qCWarning(lcDatabase).noquote() << connectError << db.lastError().text();
    }
    return ok;
}

void UserDataBase::closeDataBase()
{
    fileLock.release();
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
    // A program refused the file goes no further, the built-in administrator included.
    authError.clear();
    if (lockRefused) {
        authError = connectError;
        emit authComplete(false);
        return;
    }
    bool accepted = login.toUpper() == QLatin1String(SysUser::adminLogin)
                    && password == QLatin1String(SysUser::adminPassword);
    if (!accepted) {
        // The password is checked against its salted hash on this connection,
        // which stays open.
        const Credentials::Check check = Credentials::verify(db, login, password, &authError);
        if (check == Credentials::Check::Right || check == Credentials::Check::Wrong)
            qCDebug(lcDatabase) << "LOGIN EXIST";
        accepted = check == Credentials::Check::Right;
    }
    if (accepted)
        userLogin = login;
    emit authComplete(accepted);
}

void UserDataBase::reconnectToDB(QString a)
{
    if (connectFlag) {
        // The file stays this program's while it is opened again.
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    alias = a;
    connectFlag = openDataBase();
}

QString UserDataBase::getAuthError()
{
    return authError;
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

bool UserDataBase::getLockRefused()
{
    return lockRefused;
}

void UserDataBase::downloadDataFromDb(QVector<int> ids, QString from, QString to)
{
    vShowSens = ids;
    minDate = from;
    maxDate = to;
    DbJobArgs args;
    args.sensorIds = ids;
    args.minDate = from;
    args.maxDate = to;
    request(ChartData, args);
}

void UserDataBase::updateSensList()
{
    DbJobArgs args;
    args.userId = SysUser::instance()->id();
    request(SensorList, args);
}

void UserDataBase::stopDownloadData()
{
    QMutexLocker lock(&requestMutex);
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Request &r) { return r.code == ChartData; }),
                  waiting.end());
    wantedChart.storeRelaxed(0);
}

void UserDataBase::stopJobs()
{
    {
        QMutexLocker lock(&requestMutex);
        waiting.clear();
        wantedChart.storeRelaxed(0);
        stopping.storeRelaxed(1);
    }
    wait();
    stopping.storeRelaxed(0);
}

void UserDataBase::request(int code, const DbJobArgs &args)
{
    bool startWorker = false;
    {
        QMutexLocker lock(&requestMutex);
        Request r{code, args, nextSerial++};
        if (code == ChartData) {
            // Only the newest chart data are wanted; the running job sees that and stops.
            waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                         [](const Request &w) { return w.code == ChartData; }),
                          waiting.end());
            wantedChart.storeRelaxed(r.serial);
        }
        waiting.append(r);
        startWorker = !workerActive;
        workerActive = true;
    }
    if (startWorker) {
        // The last run may have given up the worker without its thread having
        // ended yet; start() on a running thread does nothing, and the request
        // would wait for ever.
        wait();
        start(QThread::InheritPriority);
    }
}

bool UserDataBase::chartWanted(quint64 serial) const
{
    return wantedChart.loadRelaxed() == serial && !stopping.loadRelaxed();
}

QSqlDatabase UserDataBase::openWorkerConnection(const QString &name) const
{
    QSqlDatabase worker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    worker.setDatabaseName(databasePath());
    // Never create the file from the worker: a missing file means no data.
    worker.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    // Another program's file is not read either: what it shows would pass for this program's.
    if (!lockRefused && QFileInfo::exists(databasePath()))
        worker.open();
    return worker;
}

void UserDataBase::run()
{
    // The jobs asked meanwhile run on in order; the thread ends when none waits.
    for (;;) {
        Request r;
        {
            QMutexLocker lock(&requestMutex);
            if (waiting.isEmpty()) {
                workerActive = false;
                job.storeRelaxed(NoJob);
                return;
            }
            r = waiting.takeFirst();
            job.storeRelaxed(r.code);
        }
        runJob(r);
    }
}

void UserDataBase::runJob(const Request &r)
{
    const bool chart = r.code == ChartData;
    JobControl control;
    bool signalled = false;
    QString failure;
    control.failure = [&failure](const QString &why) { failure = why; };
    if (chart) {
        const quint64 serial = r.serial;
        control.stopRequested = [this, serial] { return !chartWanted(serial); };
        control.progress = [this, serial](int percent) {
            QMutexLocker lock(&requestMutex);
            if (chartWanted(serial))
                emit downloadDataProgress(percent);
        };
        // The handover and the signal happen together, or not at all once a newer request came.
        control.commit = [this, serial, &signalled](const std::function<void()> &handover) {
            QMutexLocker lock(&requestMutex);
            if (!chartWanted(serial))
                return false;
            handover();
            signalled = true;
            emit downladChartDataComplete(QString());
            return true;
        };
    }

    const QString name = QStringLiteral("corvane-worker-%1").arg(quintptr(QThread::currentThreadId()));
    {
        QSqlDatabase worker = openWorkerConnection(name);
        if (chart) {
            qCDebug(lcDatabase) << "FUNC_DownloadChartData";
            if (chartDataWork)
                chartDataWork(worker, r.args, control);
        } else {
            qCDebug(lcDatabase) << "FUNC_DownloadSensList";
            if (sensorListWork)
                sensorListWork(worker, r.args, control);
        }
        worker.close();
    }
    QSqlDatabase::removeDatabase(name);

    if (!chart) {
        emit updateSensListComplete(failure);
        return;
    }
    // A work that handed nothing over still answers, unless it is no longer wanted.
    QMutexLocker lock(&requestMutex);
    if (!signalled && chartWanted(r.serial))
        emit downladChartDataComplete(failure);
}
