#include "reports/excursioncomments.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

Q_DECLARE_LOGGING_CATEGORY(lcReport)

ExcursionComments ExcursionComments::read(QSqlDatabase db)
{
    ExcursionComments comments;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select ID_SENS_OUT, ID_SENS_IN, COMMENT_SENS from S_COMMENTS_SENS_OUT"
                               " order by ID_COMMENT"))) {
        qCWarning(lcReport) << "comments not read:" << q.lastError().text();
        return comments;
    }
    while (q.next()) {
        if (q.value(1).isNull())
            comments.addForAnySensor(q.value(0).toInt(), q.value(2).toString());
        else
            comments.add(q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString());
    }
    return comments;
}

void ExcursionComments::add(int key, qint64 sensor, const QString &comment)
{
    byKey[key].bySensor.insert(sensor, comment);
}

void ExcursionComments::addForAnySensor(int key, const QString &comment)
{
    Stored &stored = byKey[key];
    // The first one, as a lookup by key alone found it.
    if (!stored.anySensor) {
        stored.anySensor = true;
        stored.forAnySensor = comment;
    }
}

QString ExcursionComments::find(int key, qint64 sensor, bool *found) const
{
    const auto it = byKey.constFind(key);
    if (it != byKey.constEnd()) {
        const auto own = it->bySensor.constFind(sensor);
        if (own != it->bySensor.constEnd()) {
            if (found)
                *found = true;
            return *own;
        }
        if (it->anySensor) {
            if (found)
                *found = true;
            return it->forAnySensor;
        }
    }
    if (found)
        *found = false;
    return QString();
}

QString readExcursionComment(QSqlDatabase db, int key, qint64 sensor)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select COMMENT_SENS from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                             " and (ID_SENS_IN = :sensor or ID_SENS_IN is null)"
                             " order by ID_SENS_IN is null, ID_COMMENT limit 1"));
    q.bindValue(QStringLiteral(":key"), key);
    q.bindValue(QStringLiteral(":sensor"), sensor);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString();
}

bool saveExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &comment)
{
    if (!db.transaction()) {
        qCWarning(lcReport) << "comment not saved:" << db.lastError().text();
        return false;
    }
    QSqlQuery find(db);
    find.prepare(QStringLiteral("select COUNT(*) from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                                " and ID_SENS_IN = :sensor"));
    find.bindValue(QStringLiteral(":key"), key);
    find.bindValue(QStringLiteral(":sensor"), sensor);
    if (!find.exec() || !find.next()) {
        qCWarning(lcReport) << "comment not saved:" << find.lastError().text();
        db.rollback();
        return false;
    }
    const bool exists = find.value(0).toInt() > 0;
    find.finish();

    QSqlQuery write(db);
    write.prepare(exists ? QStringLiteral("UPDATE S_COMMENTS_SENS_OUT SET COMMENT_SENS = :comment"
                                          " WHERE ID_SENS_OUT = :key AND ID_SENS_IN = :sensor")
                         : QStringLiteral("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, ID_SENS_IN, COMMENT_SENS)"
                                          " VALUES (:key, :sensor, :comment)"));
    write.bindValue(QStringLiteral(":key"), key);
    write.bindValue(QStringLiteral(":sensor"), sensor);
    // A null text would break the column's NOT NULL; an empty comment is stored as "".
    write.bindValue(QStringLiteral(":comment"), comment.isNull() ? QStringLiteral("") : comment);
    if (!write.exec() || !db.commit()) {
        qCWarning(lcReport) << "comment not saved:" << write.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
