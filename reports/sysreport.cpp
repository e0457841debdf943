/*
 * Keeps SysReport's two excursion lists behind one mutex, one for the stored series and one for
 * the device log, and sends either list out through sendReportMeas. addThbNodeFromRam replays the
 * first logged sensor's history through the limit tracker to rebuild the log list. sendNodes reads
 * the comments, and for stored sensors their current names, before it emits, so it tells either
 * the whole list or only a reason. Comment reads and saves go straight to the user database.
 */
#include "reports/sysreport.h"

#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/excursioncomments.h"
#include "reports/limittracker.h"
#include "reports/readfailure.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Defined here and declared again in sysreportfiles.cpp, so both files log under one category.
Q_LOGGING_CATEGORY(lcReport, "corvane.report")

namespace {

// The stored sensors' names as they are now. The excursions keep the names of
// the load; a sensor renamed since is named as the report's files name it.
bool currentNames(QSqlDatabase db, QHash<qint64, QString> *names, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed exec and an error while stepping both end in the same message; the names map may be
    // left partly filled.
    if (q.exec(QStringLiteral("SELECT ID_SENS, SENS_NAME FROM S_CONDITIONAL_SENSORS"))) {
        while (q.next())
            names->insert(q.value(0).toLongLong(), q.value(1).toString());
        // next() also returns false on an error, so the end of the loop alone does not prove that
        // every row was read.
        if (!q.lastError().isValid())
            return true;
    }
    *error = sensorsNotRead(StoreError::of(q));
    return false;
}

} // namespace

SysReport *SysReport::instance()
{
    // Created on the first call and kept until exit.
    static SysReport object;
    return &object;
}

SysReport::SysReport(QObject *parent)
    : QObject(parent)
{
}

QVector<ThbNode> SysReport::thbNodes() const
{
    QMutexLocker lock(&nodesMutex);
    // A copy is taken under the lock, so readers never hold the lock while they use the list.
    return nodes;
}

void SysReport::setThbNodes(QVector<ThbNode> list)
{
    QMutexLocker lock(&nodesMutex);
    // swap takes over the passed vector without copying its elements.
    nodes.swap(list);
}

void SysReport::appendThbNodes(const QString &sensorName, QVector<ThbNode> list)
{
    // Names are set before locking, so the lock covers only the append.
    for (ThbNode &node : list)
        node.sensorName = sensorName;
    QMutexLocker lock(&nodesMutex);
    nodes += list;
}

void SysReport::clearThbNodes()
{
    QMutexLocker lock(&nodesMutex);
    nodes.clear();
}

QVector<ThbNode> SysReport::logThbNodes() const
{
    QMutexLocker lock(&nodesMutex);
    return logNodes;
}

void SysReport::addThbNodeFromRam()
{
    const QVector<SensorRecord> &series = Sensor::instance()->vSensMeas;
    // With no logged sensor the log list is emptied rather than left from an earlier log.
    if (series.isEmpty()) {
        QMutexLocker lock(&nodesMutex);
        logNodes.clear();
        return;
    }
    // After a log download the series holds exactly the one sensor read.
    const SensorRecord &sensor = series.first();
    const qint64 sensorId = deviceSensorId(sensor.Sens_MAC);

    ExcursionTrackerState tracker;
    // The tracker starts from a reset state, so no excursion carries over from another run.
    testCond_Reset(tracker);
    for (auto it = sensor.history.cbegin(); it != sensor.history.cend(); ++it) {
        const MeasRecord &m = it.value();
        LimitRow row;
        // The history's key serves both as the excursion key and as the row's time.
        row.key = int(it.key());
        row.sensorId = sensorId;
        row.sensorType = sensor.Sens_type;
        row.time = qint64(it.key());
        row.t = m.temp;
        row.tLow = m.temp_low;
        row.tHigh = m.temp_high;
        row.h = m.hum;
        row.hLow = m.hum_low;
        row.hHigh = m.hum_high;
        row.p = m.pres;
        row.pLow = m.pres_low;
        row.pHigh = m.pres_high;
        testCond_CheckLimits(tracker, row, sensor.Sens_NAME);
    }
    // The nodes are taken only after every row of the history has passed through the tracker.
    QVector<ThbNode> found = testCond_TakeNodes(tracker);
    // One sensor only: every node carries its name.
    for (ThbNode &node : found)
        node.sensorName = sensor.Sens_NAME;
    QMutexLocker lock(&nodesMutex);
    logNodes.swap(found);
}

QString SysReport::getReport()
{
    return sendNodes(thbNodes(), true);
}

QString SysReport::getLogReport()
{
    return sendNodes(logThbNodes(), false);
}

QString SysReport::sendNodes(const QVector<ThbNode> &list, bool storedSensors)
{
    QSqlDatabase db = UserDataBase::instance()->database();
    QString why;
    const ExcursionComments comments = ExcursionComments::read(db, &why);
    QHash<qint64, QString> names;
    // The excursions are told with their comments (and stored ones with their names), or not at all.
    if (!why.isEmpty())
        return commentsNotRead(why);
    if (storedSensors && !currentNames(db, &names, &why))
        return why;
    QVector<int> vId;
    QVector<QString> vName, vParam, vOut, vIn;
    QVector<bool> vfComment;
    QVector<double> vSens;
    for (const ThbNode &node : list) {
        vId.append(node.key);
        // A stored sensor that is found gets its current name, otherwise the node's own name is
        // kept. For the log report names stays empty, so the node's name is always used.
        vName.append(names.value(node.sensorId, node.sensorName));
        vParam.append(node.parameter);
        vOut.append(node.exit);
        vIn.append(node.entry);
        // True when a comment exists for this key, sensor and quantity.
        vfComment.append(!comments.find(node.key, node.sensorId, node.parameter).isEmpty());
        // The id is sent as a double, the number type QML holds.
        vSens.append(double(node.sensorId));
    }
    emit sendReportMeas(vId, vName, vParam, vOut, vIn, vfComment, vSens);
    return QString();
}

QString SysReport::getReportComment(int idOut, qint64 idSens, QString param)
{
    // readError is passed in so that the read can record why it failed; getReadError returns it.
    return readExcursionComment(UserDataBase::instance()->database(), idOut, idSens, param, &readError);
}

bool SysReport::saveReportComment(int idOut, qint64 idSens, QString comment, QString param)
{
    return saveExcursionComment(UserDataBase::instance()->database(), idOut, idSens, comment, param);
}
