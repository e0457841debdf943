/*
 * Gives the store tests the program's own database connection with the store schema in place, then
 * empties, fills and reads back sensor and filter rows through it. open must run first: it
 * connects if needed and runs the updater that creates the tables, and every other helper takes
 * the handle it returns. Rows are passed as QVariantMap so a test names its columns directly.
 * rowText renders whole rows with their value types so a test can compare them before and after a
 * call.
 */
#pragma once

#include "app/dbupdater.h"
#include "app/userdatabase.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>

// The program's own database file (in the test's temporary HOME) with the store schema.
namespace StoreDb {

inline QSqlDatabase open()
{
    UserDataBase *udb = UserDataBase::instance();
    // Connects only when not yet connected, so repeated calls reuse the one connection held by the
    // instance.
    if (!udb->getConnectFlag())
        udb->connectToDB();
    DbUpdater updater;
    // The spy must exist before check() so that an updateError emitted during it is caught; a
    // failure only warns, and the handle is still returned.
    QSignalSpy failed(&updater, &DbUpdater::updateError);
    updater.check();
    if (!failed.isEmpty())
        qWarning() << "store schema not created";
    return udb->database();
}

inline void clear(QSqlDatabase db)
{
    // Each DELETE result is ignored, so clear gives no sign when one of these tables is missing.
    for (const char *table : {"S_CONDITIONAL_SENSORS", "S_CORVANE_THB_FILTER", "S_CORVANE_MAP_ICO", "S_CORVANE_MAP_THB"})
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM %1").arg(table));
}

// Inserts one row; the column names come from the test itself.
inline bool insert(QSqlDatabase db, const QString &table, const QVariantMap &row)
{
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(db);
    // A QVariantMap yields keys and values in the same sorted key order, so the columns and the
    // bound values line up; e.g. {SENS_NAME, ID_SENS} becomes "(ID_SENS,SENS_NAME)", bound as id
    // and then name.
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, row.keys().join(','), marks.join(',')));
    for (const QVariant &v : row)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return false;
    }
    return true;
}

inline bool addSensor(QSqlDatabase db, int id, int type, const QString &name, QVariantMap more = {})
{
    // The fixed columns are inserted last, so they replace any same-named entries passed in more.
    more.insert("ID_SENS", id);
    more.insert("SENS_TYPE", type);
    more.insert("SENS_NAME", name);
    return insert(db, "S_CONDITIONAL_SENSORS", more);
}

inline bool addFilter(QSqlDatabase db, int user, int sensor)
{
    return insert(db, "S_CORVANE_THB_FILTER", {{"USER_ID", user}, {"THB_ID", sensor}});
}

// One column of one sensor row.
inline QVariant column(QSqlDatabase db, int id, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM S_CONDITIONAL_SENSORS WHERE ID_SENS = ?").arg(name));
    q.addBindValue(id);
    // A failed query and an id with no row both give a null QVariant.
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// The whole row as text, to show that nothing changed.
inline QString rowText(QSqlDatabase db, const QString &table, const QString &where)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
    QStringList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i).toString() + QLatin1Char('/') + QString::number(q.value(i).type());
    return out.join('|');
}

} // namespace StoreDb
