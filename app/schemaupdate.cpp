/*
 * Brings a database file up to the tables, columns and indexes that ownTableStatements and
 * storeTableStatements define. It first runs those statements on a throwaway in-memory SQLite
 * database and reads back what SQLite built, so the definition is never parsed by hand.
 * applyDefinition then compares that list with the real file: it creates absent tables and indexes
 * and adds defined columns missing by case-insensitive name. Afterwards it records account ids in
 * the archive and the version row, all inside updateSchema's single transaction.
 * completeCommentTable reuses the same column comparison for one table, without a transaction.
 */
#include "app/schemaupdate.h"

#include "app/dbschema.h"
#include "models/timeutil.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <algorithm>

namespace DbSchema {

namespace {

struct Column {
    QString name;
    QString type;
    bool notNull = false;
    // Taken as table_info's dflt_value text, so a string default keeps its quotes, such as 'x',
    // and can be appended after DEFAULT unchanged.
    QString defaultValue; // SQL expression; empty when none
};

struct Object {
    QString type; // "table" or "index"
    QString name;
    QString sql;
};

QString quoted(const QString &identifier)
{
    // Each embedded double quote is doubled, so the name a"b becomes "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QVector<Column> columnsOf(QSqlDatabase db, const QString &table)
{
    QVector<Column> columns;
    QSqlQuery q(db);
    // An unknown table yields no rows, so callers take an empty result as the table being absent.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        return columns;
    while (q.next())
        columns.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                        q.value(4).isNull() ? QString() : q.value(4).toString()});
    return columns;
}

bool objectExists(QSqlDatabase db, const QString &type, const QString &name)
{
    QSqlQuery q(db);
    // COLLATE NOCASE finds an index whatever the case of its name, as SQLite's identifiers are
    // case-insensitive.
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"));
    q.addBindValue(type);
    q.addBindValue(name);
    return q.exec() && q.next();
}

// The definition as SQLite itself reads it: every statement run on an empty
// in-memory database, then its tables, columns and indexes read back.
bool readDefinition(QVector<Object> &objects, QMap<QString, QVector<Column>> &columns, QString *error)
{
    // A fresh connection name per call keeps repeated or concurrent calls from sharing or
    // replacing a connection.
    const QString name = QStringLiteral("corvane-schema-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        memory.setDatabaseName(QStringLiteral(":memory:"));
        ok = memory.open();
        if (!ok && error)
            *error = memory.lastError().text();
        const QStringList statements = ownTableStatements() + storeTableStatements();
        for (const QString &sql : statements) {
            QSqlQuery q(memory);
            // After the first failure the remaining statements are skipped, so error keeps the
            // first failure's text.
            if (ok && !q.exec(sql)) {
                ok = false;
                if (error)
                    *error = q.lastError().text();
            }
        }
        QSqlQuery q(memory);
        // Tables first, in the order they were defined, then their indexes.
        if (ok && q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL"
                                        " AND name NOT LIKE 'sqlite_%' ORDER BY type = 'index', rowid"))) {
            while (q.next()) {
                const Object object{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
                objects.append(object);
                // Columns are read only for tables; an index carries just its SQL, which is run
                // unchanged when the index is absent.
                if (object.type == QLatin1String("table"))
                    columns.insert(object.name, columnsOf(memory, object.name));
            }
        }
        memory.close();
    }
    // The connection and its queries belong to the block above and are gone by now, as
    // removeDatabase requires.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// ALTER TABLE cannot add a key column or a NOT NULL column without a default:
// the column comes as a plain one, existing rows get an empty text or 0.
QString addColumnStatement(const QString &table, const Column &c)
{
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), quoted(c.name));
    if (!c.type.isEmpty())
        sql += QLatin1Char(' ') + c.type;
    QString defaultValue = c.defaultValue;
    if (c.notNull && defaultValue.isEmpty()) {
        const QString type = c.type.toUpper();
        const bool text = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))
                          || type.contains(QLatin1String("CLOB"));
        // For example, NOT NULL TEXT with no default gives ALTER TABLE "T" ADD COLUMN "C" TEXT NOT
        // NULL DEFAULT '', and VARCHAR(20) also counts as text, while INTEGER gets DEFAULT 0.
        defaultValue = text ? QStringLiteral("''") : QStringLiteral("0");
    }
    if (c.notNull)
        sql += QLatin1String(" NOT NULL");
    if (!defaultValue.isEmpty())
        sql += QLatin1String(" DEFAULT ") + defaultValue;
    return sql;
}

bool run(QSqlDatabase db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    // The failing statement is appended so that the message names what ran.
    if (error)
        *error = q.lastError().text() + QLatin1String(" (") + sql + QLatin1Char(')');
    return false;
}

bool recordVersion(QSqlDatabase db, bool *changed, QString *error)
{
    QSqlQuery current(db);
    current.prepare(QStringLiteral("SELECT S_VER FROM S_CORVANE WHERE S_ID = 1"));
    // A row already at targetVersion leaves changed untouched, so an up-to-date file reports no
    // change.
    if (current.exec() && current.next() && !current.value(0).isNull() && current.value(0).toInt() == targetVersion)
        return true;
    *changed = true;
    // No upsert: a S_CORVANE made elsewhere may lack the key on S_ID.
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE S_CORVANE SET S_VER = ? WHERE S_ID = 1"));
    update.addBindValue(targetVersion);
    if (!update.exec()) {
        if (error)
            *error = update.lastError().text();
        return false;
    }
    // Zero rows affected means there is no row with S_ID 1, so one is inserted with an empty
    // S_MAIN_PERSON.
    if (update.numRowsAffected() > 0)
        return true;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON, S_VER) VALUES (1, '', ?)"));
    insert.addBindValue(targetVersion);
    if (!insert.exec()) {
        if (error)
            *error = insert.lastError().text();
        return false;
    }
    return true;
}

// Every account gets its id in the archive, which keeps ids from being given
// again. Accounts older than the archive's account column have it empty (the
// login tells which account it was), and accounts made by another tool have no
// archive row. Row 1 is the installation's own and never given anyway.
bool recordAccounts(QSqlDatabase db, bool *changed, QString *error)
{
    // Logins are compared trimmed and upper-cased, so ' admin ' in the archive matches 'ADMIN' in
    // SYS_USERS.
    const QString sameLogin =
        QStringLiteral("UPPER(TRIM(u.USER_LOGIN)) = UPPER(TRIM(S_CORVANE_ARCH_USER.ARCH_USER_LOGIN))");
    QSqlQuery named(db);
    // MIN picks one id when several accounts share a login; EXISTS limits the update to rows that
    // get an id, so rows without a match are not counted and do not set changed.
    if (!named.exec(QStringLiteral("UPDATE S_CORVANE_ARCH_USER SET ARCH_USER_ACCOUNT ="
                                   " (SELECT MIN(u.ID_USER) FROM SYS_USERS u WHERE %1)"
                                   " WHERE ARCH_USER_ACCOUNT IS NULL"
                                   " AND EXISTS (SELECT 1 FROM SYS_USERS u WHERE u.ID_USER IS NOT NULL AND %1)")
                        .arg(sameLogin))) {
        if (error)
            *error = named.lastError().text();
        return false;
    }
    if (named.numRowsAffected() > 0)
        *changed = true;
    QSqlQuery added(db);
    // Account 1 and accounts already in the archive by id are skipped, so a second run inserts
    // nothing.
    added.prepare(QStringLiteral("INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN, ARCH_USER_ACCOUNT)"
                                 " SELECT ?, u.USER_LOGIN, u.ID_USER FROM SYS_USERS u"
                                 " WHERE u.ID_USER IS NOT NULL AND u.ID_USER <> 1 AND NOT EXISTS"
                                 " (SELECT 1 FROM S_CORVANE_ARCH_USER a WHERE a.ARCH_USER_ACCOUNT = u.ID_USER)"));
    // The current seconds, wrapped to an unsigned 32-bit value; bound once, the value goes to
    // every row this statement inserts.
    added.addBindValue(qint64(quint32(TimeUtil::nowSecs())));
    if (!added.exec()) {
        if (error)
            *error = added.lastError().text();
        return false;
    }
    if (added.numRowsAffected() > 0)
        *changed = true;
    return true;
}

bool applyDefinition(QSqlDatabase db, const QVector<Object> &objects,
                     const QMap<QString, QVector<Column>> &definedColumns, bool *changed, QString *error)
{
    // Tables come before indexes in the list, so each index finds its table already present or
    // just created.
    for (const Object &object : objects) {
        if (object.type == QLatin1String("index")) {
            if (!objectExists(db, object.type, object.name)) {
                *changed = true;
                if (!run(db, object.sql, error))
                    return false;
            }
            continue;
        }
        const QVector<Column> present = columnsOf(db, object.name);
        // No columns means the table is absent, so its own statement creates it whole.
        if (present.isEmpty()) {
            *changed = true;
            if (!run(db, object.sql, error))
                return false;
            continue;
        }
        // Columns are matched by name only: a present column with another type or constraint is
        // left as it is, and columns the definition lacks are kept.
        for (const Column &wanted : definedColumns.value(object.name)) {
            const bool found = std::any_of(present.begin(), present.end(), [&](const Column &c) {
                return c.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
            });
            if (found)
                continue;
            *changed = true;
            if (!run(db, addColumnStatement(object.name, wanted), error))
                return false;
        }
    }
    // Runs after the schema so that the archive's account column and S_CORVANE exist; a failure
    // here skips the version and makes the caller roll everything back.
    return recordAccounts(db, changed, error) && recordVersion(db, changed, error);
}

} // namespace

bool completeCommentTable(QSqlDatabase db)
{
    const QString table = QStringLiteral("S_COMMENTS_SENS_OUT");
    const QVector<Column> present = columnsOf(db, table);
    // A file without this table has nothing to complete and counts as success.
    if (present.isEmpty())
        return true;
    QVector<Object> objects;
    QMap<QString, QVector<Column>> defined;
    if (!readDefinition(objects, defined, nullptr))
        return false;
    bool ok = true;
    for (const Column &wanted : defined.value(table)) {
        const bool found = std::any_of(present.begin(), present.end(), [&](const Column &c) {
            return c.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        });
        if (!found)
            ok = run(db, addColumnStatement(table, wanted), nullptr) && ok;
    }
    return ok;
}

bool updateSchema(QSqlDatabase db, bool *changed, QString *error)
{
    bool altered = false;
    // Cleared first and set only after the commit, so any failure reports no change.
    if (changed)
        *changed = false;
    QVector<Object> objects;
    QMap<QString, QVector<Column>> columns;
    // The definition is read before the transaction opens, so a definition that fails leaves the
    // file untouched.
    if (!readDefinition(objects, columns, error))
        return false;
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!applyDefinition(db, objects, columns, &altered, error)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        // A commit that fails can leave the transaction open; the rollback ends it.
        db.rollback();
        return false;
    }
    if (changed)
        *changed = altered;
    return true;
}

} // namespace DbSchema
