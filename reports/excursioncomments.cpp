/*
 * Reads, looks up and stores excursion comments in S_COMMENTS_SENS_OUT. read loads every row into
 * an ExcursionComments. This keys the rows by first-row key, then sensor, then quantity, and keeps
 * one sensor-less comment per key apart from them. find and printed choose from these in memory.
 * readExcursionComment and saveExcursionComment work on the database one row at a time. Each
 * function first checks whether the table has a COMMENT_PARAM column.
 */
#include "reports/excursioncomments.h"

#include "app/schemaupdate.h"
#include "app/storeerror.h"

#include <QLoggingCategory>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcReport)

namespace {

QVariant paramValue(const QString &param)
{
    // An empty quantity becomes a null string variant, so that "COMMENT_PARAM is :param" matches
    // rows saved without a quantity.
    return param.isEmpty() ? QVariant(QVariant::String) : QVariant(param);
}

QString quantityName(const QString &param)
{
    // Any other value gives an empty name, and printed then shows the comment without a prefix.
    if (param == QLatin1String("T"))
        return QObject::tr("Температура");
    if (param == QLatin1String("H"))
        return QObject::tr("Влажность");
    if (param == QLatin1String("P"))
        return QObject::tr("Давление");
    return QString();
}

// Quantities in the order a report lists their excursions; rows without one last.
int paramOrder(const QString &param)
{
    static const QString order = QStringLiteral("THP");
    // "T" gives 0, "H" 1 and "P" 2; "", "X" or "TH" give 3 and sort last.
    const int i = param.size() == 1 ? order.indexOf(param) : -1;
    return i < 0 ? order.size() : i;
}

// A file of an older version that could not be brought up to date (read-only)
// has no quantity column: its comments serve every quantity, as they always did.
bool hasParamColumn(QSqlDatabase db)
{
    return db.record(QStringLiteral("S_COMMENTS_SENS_OUT")).contains(QStringLiteral("COMMENT_PARAM"));
}

} // namespace

ExcursionComments ExcursionComments::read(QSqlDatabase db, QString *error)
{
    ExcursionComments comments;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Without the column, the literal NULL makes column 3 null, so every comment is added as one
    // without a quantity.
    const QString param = hasParamColumn(db) ? QStringLiteral("COMMENT_PARAM") : QStringLiteral("NULL");
    // Ordered by ID_COMMENT, so add lets the latest row of the same sensor and quantity win, while
    // addForAnySensor keeps the earliest.
    if (!q.exec(QStringLiteral("select ID_SENS_OUT, ID_SENS_IN, COMMENT_SENS, %1 from S_COMMENTS_SENS_OUT"
                               " order by ID_COMMENT").arg(param))) {
        qCWarning(lcReport) << "comments not read:" << q.lastError().text();
        if (error)
            *error = StoreError::of(q);
        return comments;
    }
    while (q.next()) {
        // A null sensor means the comment serves every sensor of the key.
        if (q.value(1).isNull())
            comments.addForAnySensor(q.value(0).toInt(), q.value(2).toString());
        else
            comments.add(q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString());
    }
    // Part of the comments is not all of them.
    if (q.lastError().isValid()) {
        if (error)
            *error = StoreError::of(q);
        return ExcursionComments();
    }
    return comments;
}

void ExcursionComments::add(int key, qint64 sensor, const QString &comment, const QString &param)
{
    // operator[] creates the key and sensor entries as needed. Entries keep the order in which
    // they were added, and paramOrder sorting later relies on that order.
    QVector<Entry> &entries = byKey[key].bySensor[sensor];
    for (Entry &e : entries) {
        // The same quantity replaces the comment in place, so the last call for a sensor and
        // quantity decides its text.
        if (e.param == param) {
            e.comment = comment;
            return;
        }
    }
    entries.append({param, comment});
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

QVector<ExcursionComments::Entry> ExcursionComments::entriesOf(int key, qint64 sensor) const
{
    // A missing key or sensor gives an empty vector. stable_sort keeps the ID_COMMENT order within
    // each quantity: entries "", "H", "T" become "T", "H", "".
    QVector<Entry> sorted = byKey.value(key).bySensor.value(sensor);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry &a, const Entry &b) {
        return paramOrder(a.param) < paramOrder(b.param);
    });
    return sorted;
}

QString ExcursionComments::printed(int key, qint64 sensor, bool *found) const
{
    QStringList texts;
    const QVector<Entry> own = entriesOf(key, sensor);
    for (const Entry &e : own) {
        // An empty comment adds no line, but it still makes found true, because have depends only
        // on own being non-empty.
        if (e.comment.isEmpty())
            continue;
        const QString name = quantityName(e.param);
        // For example, T "fan" and an entry without a quantity, "door", print as "Температура:
        // fan" then "door".
        texts << (name.isEmpty() ? e.comment : name + QStringLiteral(": ") + e.comment);
    }
    bool have = !own.isEmpty();
    // The sensor-less comment is used only when the sensor has no entries at all.
    if (!have) {
        const auto it = byKey.constFind(key);
        if (it != byKey.constEnd() && it->anySensor) {
            have = true;
            texts << it->forAnySensor;
        }
    }
    if (found)
        *found = have;
    return texts.join(QLatin1Char('\n'));
}

QString ExcursionComments::find(int key, qint64 sensor, const QString &param, bool *found) const
{
    bool have = false;
    QString result;
    const auto it = byKey.constFind(key);
    if (it != byKey.constEnd()) {
        const QVector<Entry> own = it->bySensor.value(sensor);
        if (!param.isEmpty()) {
            // The quantity's own comment, else one saved for every quantity.
            for (const QString &wanted : {param, QString()}) {
                for (const Entry &e : own) {
                    if (!have && e.param == wanted) {
                        have = true;
                        result = e.comment;
                    }
                }
            }
        } else if (!own.isEmpty()) {
            QStringList texts;
            for (const Entry &e : entriesOf(key, sensor)) {
                if (!e.comment.isEmpty())
                    texts << e.comment;
            }
            have = true;
            result = texts.join(QLatin1Char('\n'));
        }
        // The fallback also applies when the sensor has entries but none matches the requested
        // quantity.
        if (!have && it->anySensor) {
            have = true;
            result = it->forAnySensor;
        }
    }
    if (found)
        *found = have;
    return result;
}

QString readExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &param, QString *error)
{
    if (error)
        error->clear();
    QSqlQuery q(db);
    const bool quantities = hasParamColumn(db);
    // Without a quantity, any of the row's comments; one saved for every quantity first.
    const QString statement =
        !quantities ? QStringLiteral("select COMMENT_SENS from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                                     " and (ID_SENS_IN = :sensor or ID_SENS_IN is null)"
                                     " order by ID_SENS_IN is null, ID_COMMENT limit 1")
        : param.isEmpty()
            ? QStringLiteral("select COMMENT_SENS from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                             " and (ID_SENS_IN = :sensor or ID_SENS_IN is null)"
                             " order by ID_SENS_IN is null, COMMENT_PARAM is not null, ID_COMMENT limit 1")
            : QStringLiteral("select COMMENT_SENS from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                             " and (ID_SENS_IN = :sensor or ID_SENS_IN is null)"
                             " and (COMMENT_PARAM = :param or COMMENT_PARAM is null)"
                             " order by ID_SENS_IN is null, COMMENT_PARAM is null, ID_COMMENT limit 1");
    // In each statement, "ID_SENS_IN is null" sorts false first, which puts the sensor's own rows
    // ahead of sensor-less ones.
    const bool prepared = q.prepare(statement);
    if (!prepared) {
        if (error)
            *error = StoreError::of(q);
        return QString();
    }
    q.bindValue(QStringLiteral(":key"), key);
    q.bindValue(QStringLiteral(":sensor"), sensor);
    // :param appears only in the third statement, so it is bound only then.
    if (quantities && !param.isEmpty())
        q.bindValue(QStringLiteral(":param"), param);
    // No matching row gives "" with error left cleared; error is set only when the query reports a
    // failure.
    if (q.exec() && q.next())
        return q.value(0).toString();
    if (error && q.lastError().isValid())
        *error = StoreError::of(q);
    return QString();
}

bool saveExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &comment, const QString &param)
{
    // A comment saved without its quantity would serve every quantity of the row.
    if (!hasParamColumn(db) && (!DbSchema::completeCommentTable(db) || !hasParamColumn(db))) {
        // Reached when completeCommentTable fails or still leaves no column; nothing is written.
        qCWarning(lcReport) << "comment not saved: the comments' table cannot take its quantity";
        return false;
    }
    // The count and the write run in one transaction, so they see the same table.
    if (!db.transaction()) {
        qCWarning(lcReport) << "comment not saved:" << db.lastError().text();
        return false;
    }
    QSqlQuery find(db);
    // "is" matches null to null, unlike "=", so with param empty the sensor's quantity-less row is
    // the one counted.
    find.prepare(QStringLiteral("select COUNT(*) from S_COMMENTS_SENS_OUT where ID_SENS_OUT = :key"
                                " and ID_SENS_IN = :sensor and COMMENT_PARAM is :param"));
    find.bindValue(QStringLiteral(":key"), key);
    find.bindValue(QStringLiteral(":sensor"), sensor);
    find.bindValue(QStringLiteral(":param"), paramValue(param));
    if (!find.exec() || !find.next()) {
        qCWarning(lcReport) << "comment not saved:" << find.lastError().text();
        db.rollback();
        return false;
    }
    const bool exists = find.value(0).toInt() > 0;
    // Releases the select before the write on the same connection.
    find.finish();

    QSqlQuery write(db);
    write.prepare(exists ? QStringLiteral("UPDATE S_COMMENTS_SENS_OUT SET COMMENT_SENS = :comment"
                                          " WHERE ID_SENS_OUT = :key AND ID_SENS_IN = :sensor"
                                          " AND COMMENT_PARAM IS :param")
                         : QStringLiteral("INSERT INTO S_COMMENTS_SENS_OUT (ID_SENS_OUT, ID_SENS_IN, COMMENT_PARAM,"
                                          " COMMENT_SENS) VALUES (:key, :sensor, :param, :comment)"));
    write.bindValue(QStringLiteral(":key"), key);
    write.bindValue(QStringLiteral(":sensor"), sensor);
    write.bindValue(QStringLiteral(":param"), paramValue(param));
    // A null text would break the column's NOT NULL; an empty comment is stored as "".
    write.bindValue(QStringLiteral(":comment"), comment.isNull() ? QStringLiteral("") : comment);
    // A failure of either the write or the commit rolls back. The log shows the write's error text
    // in both cases.
    if (!write.exec() || !db.commit()) {
        qCWarning(lcReport) << "comment not saved:" << write.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
