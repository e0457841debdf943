#include "reports/sysreport.h"

#include "app/userdatabase.h"
#include "models/sensor.h"
#include "reports/limittracker.h"

#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

Q_LOGGING_CATEGORY(lcReport, "corvane.report")

SysReport *SysReport::instance()
{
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
    return nodes;
}

void SysReport::setThbNodes(QVector<ThbNode> list)
{
    QMutexLocker lock(&nodesMutex);
    nodes.swap(list);
}

void SysReport::appendThbNodes(const QString &sensorName, QVector<ThbNode> list)
{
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

void SysReport::addThbNodeFromRam()
{
    const QVector<SensorRecord> &series = Sensor::instance()->vSensMeas;
    if (series.isEmpty()) {
        clearThbNodes();
        return;
    }
    // After a log download the series holds exactly the one sensor read.
    const SensorRecord &sensor = series.first();
    const int sensorId = int(sensor.Sens_MAC.toUInt(nullptr, 16));

    ExcursionTrackerState tracker;
    testCond_Reset(tracker);
    for (auto it = sensor.history.cbegin(); it != sensor.history.cend(); ++it) {
        const MeasRecord &m = it.value();
        LimitRow row;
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
    QVector<ThbNode> found = testCond_TakeNodes(tracker);
    // One sensor only: every node carries its name.
    for (ThbNode &node : found)
        node.sensorName = sensor.Sens_NAME;
    setThbNodes(std::move(found));
}

void SysReport::getReport()
{
    QSet<int> commented;
    QSqlQuery q(UserDataBase::instance()->database());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select ID_SENS_OUT, COMMENT_SENS from S_COMMENTS_SENS_OUT"))) {
        while (q.next()) {
            if (!q.value(1).toString().isEmpty())
                commented.insert(q.value(0).toInt());
        }
    } else {
        qCWarning(lcReport) << "comments not read:" << q.lastError().text();
    }

    const QVector<ThbNode> list = thbNodes();
    QVector<int> vId;
    QVector<QString> vName, vParam, vOut, vIn;
    QVector<bool> vfComment;
    for (const ThbNode &node : list) {
        vId.append(node.key);
        vName.append(node.sensorName);
        vParam.append(node.parameter);
        vOut.append(node.exit);
        vIn.append(node.entry);
        vfComment.append(commented.contains(node.key));
    }
    emit sendReportMeas(vId, vName, vParam, vOut, vIn, vfComment);
}

QString SysReport::getReportComment(int idOut)
{
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral("select COMMENT_SENS from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :id"));
    q.bindValue(QStringLiteral(":id"), idOut);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString();
}

bool SysReport::saveReportComment(int idOut, QString comment)
{
    QSqlDatabase db = UserDataBase::instance()->database();
    if (!db.transaction()) {
        qCWarning(lcReport) << "comment not saved:" << db.lastError().text();
        return false;
    }
    QSqlQuery find(db);
    find.prepare(QStringLiteral("select COUNT(*) from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :id"));
    find.bindValue(QStringLiteral(":id"), idOut);
    if (!find.exec() || !find.next()) {
        db.rollback();
        return false;
    }
    const bool exists = find.value(0).toInt() > 0;
    find.finish();

    QSqlQuery write(db);
    write.prepare(exists ? QStringLiteral("UPDATE S_COMMENTS_SENS_OUT SET COMMENT_SENS = :comment WHERE ID_SENS_OUT = :id")
                         : QStringLiteral("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, COMMENT_SENS) VALUES (:id, :comment)"));
    write.bindValue(QStringLiteral(":id"), idOut);
    // A null text would break the column's NOT NULL; an empty comment is stored as "".
    write.bindValue(QStringLiteral(":comment"), comment.isNull() ? QStringLiteral("") : comment);
    if (!write.exec() || !db.commit()) {
        qCWarning(lcReport) << "comment not saved:" << write.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
