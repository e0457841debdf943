// The updater on files whose tables were made by an older version or another tool.
#include "app/dbschema.h"
#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "tests/support/testenv.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QStringList names;
    QSqlQuery q(QStringLiteral("PRAGMA table_info(%1)").arg(table), db);
    while (q.next())
        names << q.value(1).toString().toUpper();
    return names;
}

// Lists only objects of type 'table'; the NOT LIKE filter keeps out SQLite's own tables such as
// sqlite_sequence, which AUTOINCREMENT creates and which cannot be dropped in init().
QStringList tablesOf(QSqlDatabase db)
{
    QStringList names;
    QSqlQuery q("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", db);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Every table and column of the definition, as a new file gets them.
QMap<QString, QStringList> definedColumns()
{
    // Keyed by upper-cased table name, so iteration runs in alphabetical order, while each value
    // keeps the column order of the CREATE statement.
    QMap<QString, QStringList> result;
    {
        // A separately named in-memory connection builds the schema from nothing, so the test's
        // own file is not touched; the result of each statement is not checked.
        QSqlDatabase memory = QSqlDatabase::addDatabase("QSQLITE", "definition");
        memory.setDatabaseName(":memory:");
        memory.open();
        for (const QString &sql : DbSchema::ownTableStatements() + DbSchema::storeTableStatements())
            QSqlQuery(memory).exec(sql);
        for (const QString &table : tablesOf(memory))
            result.insert(table.toUpper(), columnsOf(memory, table));
        memory.close();
    }
    // The inner scope has already destroyed the QSqlDatabase handle, which Qt needs before a
    // connection can be removed without a still-in-use warning.
    QSqlDatabase::removeDatabase("definition");
    return result;
}

// Rows as "a|b;c|d", NULL as "NULL".
QString rowsOf(QSqlDatabase db, const QString &sql)
{
    // A failed statement returns its error text in place of rows, so the caller's QCOMPARE fails
    // showing the message. For example, rows (1,'a') and (2,NULL) give "1|a;2|NULL", an empty
    // string stays empty, so "3|x||" ends in two empty values, and no rows give "".
    QSqlQuery q(db);
    if (!q.exec(sql))
        return q.lastError().text();
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << values.join('|');
    }
    return rows.join(';');
}

// Stops at the first failing statement after logging it with its error; later statements are not
// run and earlier ones stay applied.
bool runAll(QSqlDatabase db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            qWarning() << sql << q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

// Each test starts from the file emptied by init() on the shared connection, crafts tables in an
// older or foreign shape, and checks what DbUpdater::check() leaves and which signals it emits.
class TestDbUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        IniSettings settings; // creates the Velmora folder
        UserDataBase::instance()->connectToDB();
        QVERIFY(UserDataBase::instance()->getConnectFlag());
    }

    void init()
    {
        // Each row starts from a file that holds only its crafted tables.
        UserDataBase *db = UserDataBase::instance();
        QSqlDatabase c = db->database();
        // Views get their own pass because tablesOf lists only tables; names are double-quoted so
        // that lower-case names are dropped exactly as written.
        QSqlQuery views("SELECT name FROM sqlite_master WHERE type = 'view'", c);
        while (views.next())
            QVERIFY(QSqlQuery(c).exec(QStringLiteral("DROP VIEW \"%1\"").arg(views.value(0).toString())));
        for (const QString &table : tablesOf(c))
            QVERIFY(QSqlQuery(c).exec(QStringLiteral("DROP TABLE \"%1\"").arg(table)));
    }

    // Per row: statements building one table in an older or foreign shape with rows, a query on it
    // after the update, and the expected result in rowsOf form.
    void addsWhatIsMissingAndKeepsRows_data()
    {
        QTest::addColumn<QStringList>("crafted");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("rows");

        // Existing rows keep their values, and a column the update adds reads NULL for them.
        QTest::newRow("sensors of an older version")
            << QStringList{"CREATE TABLE S_CONDITIONAL_SENSORS (ID_SENS INTEGER PRIMARY KEY, SENS_NAME VARCHAR(100))",
                           "INSERT INTO S_CONDITIONAL_SENSORS VALUES (1, 'Склад'), (7, 'Камера')"}
            << "SELECT ID_SENS, SENS_NAME, SENS_ALERT_TEMP_LOW FROM S_CONDITIONAL_SENSORS ORDER BY 1"
            << "1|Склад|NULL;7|Камера|NULL";
        QTest::newRow("measurements without time, so no index either")
            << QStringList{"CREATE TABLE I_TEST_CONDITIONS (ID_TCON INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " ID_SENS INTEGER, TCON_TEMP DOUBLE)",
                           "INSERT INTO I_TEST_CONDITIONS (ID_SENS, TCON_TEMP) VALUES (1, 4.5), (2, -18.25)"}
            << "SELECT ID_TCON, ID_SENS, TCON_TEMP, TCON_TIME FROM I_TEST_CONDITIONS ORDER BY 1"
            << "1|1|4.5|NULL;2|2|-18.25|NULL";
        // The update writes version 5 into the row that already exists.
        QTest::newRow("settings row without version")
            << QStringList{"CREATE TABLE S_CORVANE (S_ID INTEGER PRIMARY KEY, S_MAIN_PERSON VARCHAR(100) NOT NULL)",
                           "INSERT INTO S_CORVANE VALUES (1, 'Иванов И.И.')"}
            << "SELECT S_ID, S_MAIN_PERSON, S_VER FROM S_CORVANE" << "1|Иванов И.И.|5";
        // The foreign row stays, with NULL in the added key and version columns, and a second row
        // with S_ID 1 and version 5 follows it.
        QTest::newRow("settings table of another tool, without key")
            << QStringList{"CREATE TABLE S_CORVANE (OTHER_COLUMN int)", "INSERT INTO S_CORVANE VALUES (7)"}
            << "SELECT OTHER_COLUMN, S_ID, S_VER FROM S_CORVANE ORDER BY rowid" << "7|NULL|NULL;NULL|1|5";
        // Here the added columns read as empty strings rather than NULL, so the expected row ends
        // in "||".
        QTest::newRow("organisation lacking required columns")
            << QStringList{"CREATE TABLE S_ORGANIZATION (ID_ORG INTEGER PRIMARY KEY, ORG_NAME_LONG VARCHAR(200) NOT NULL)",
                           "INSERT INTO S_ORGANIZATION VALUES (3, 'ООО \"Север\"')"}
            << "SELECT ID_ORG, ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES FROM S_ORGANIZATION" << "3|ООО \"Север\"||";
        // Queried in upper case: SQLite names are case-insensitive, so the lower-case columns must
        // count as present and not be added again.
        QTest::newRow("comments with lower-case column names")
            << QStringList{"CREATE TABLE s_comments_sens_out (id_comment INTEGER PRIMARY KEY, id_sens_out int,"
                           " comment_sens text)",
                           "INSERT INTO s_comments_sens_out VALUES (1, 12, 'дверь открыта')"}
            << "SELECT ID_COMMENT, ID_SENS_OUT, COMMENT_SENS, ID_SENS_IN FROM S_COMMENTS_SENS_OUT"
            << "1|12|дверь открыта|NULL";
        QTest::newRow("filter table with its rows, nothing else")
            << QStringList{"CREATE TABLE S_CORVANE_THB_FILTER (USER_ID INTEGER, THB_ID INTEGER)",
                           "INSERT INTO S_CORVANE_THB_FILTER VALUES (2, 5), (2, 6)"}
            << "SELECT USER_ID, THB_ID FROM S_CORVANE_THB_FILTER ORDER BY 2" << "2|5;2|6";
    }

    void addsWhatIsMissingAndKeepsRows()
    {
        QFETCH(QStringList, crafted);
        QFETCH(QString, query);
        QFETCH(QString, rows);
        UserDataBase *db = UserDataBase::instance();
        // The crafted tables come first and the reconnect after, so the open runs on the crafted
        // file.
        QVERIFY(runAll(db->database(), crafted));
        // The open adds the program's own tables that are missing but alters none.
        db->reconnectToDB("VelmoraDB");
        QVERIFY(db->getConnectFlag());

        DbUpdater updater;
        QSignalSpy ok(&updater, &DbUpdater::updateSuccessfull);
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        updater.check();
        // The ternary reads failed.at(0) only when the spy holds a signal, and the first error
        // text becomes the failure message.
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(ok.count(), 1);

        QSqlDatabase c = db->database();
        const QMap<QString, QStringList> defined = definedColumns();
        // Every defined column must be present; extra columns such as OTHER_COLUMN may remain,
        // hence contains rather than equality.
        for (auto it = defined.begin(); it != defined.end(); ++it) {
            const QStringList present = columnsOf(c, it.key());
            for (const QString &column : it.value())
                QVERIFY2(present.contains(column), qPrintable(it.key() + "." + column));
        }
        // The sensor-and-time index must exist after every row, also the one whose measurements
        // table lacked TCON_TIME.
        QCOMPARE(rowsOf(c, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'I_TEST_CONDITIONS_SENS_TIME'"),
                 QString("1"));
        QCOMPARE(rowsOf(c, query), rows);

        // A second run finds everything in place, changes no row and has nothing to announce.
        updater.check();
        // The count still being 1 shows the second run emitted nothing.
        QCOMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(rowsOf(c, query), rows);
        // integrity_check returns the single row "ok" when the file is sound.
        QCOMPARE(rowsOf(c, "PRAGMA integrity_check"), QString("ok"));
    }

    // Per row: a change applied to a fully updated file, and how many more success signals the
    // second check must then emit.
    void announcesOnlyWhatItChanged_data()
    {
        QTest::addColumn<QString>("alteration");
        QTest::addColumn<int>("announced");
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("older version number") << "UPDATE S_CORVANE SET S_VER = 4" << 1;
        QTest::newRow("no version row") << "DELETE FROM S_CORVANE" << 1;
        QTest::newRow("index gone") << "DROP INDEX I_TEST_CONDITIONS_SENS_TIME" << 1;
        QTest::newRow("table gone") << "DROP TABLE S_CORVANE_MAP_THB" << 1;
    }

    void announcesOnlyWhatItChanged()
    {
        QFETCH(QString, alteration);
        QFETCH(int, announced);
        UserDataBase *db = UserDataBase::instance();
        DbUpdater updater;
        QSignalSpy ok(&updater, &DbUpdater::updateSuccessfull);
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        updater.check(); // the empty file of init() gets every table
        QCOMPARE(ok.count(), 1);
        if (!alteration.isEmpty())
            QVERIFY(runAll(db->database(), {alteration}));
        updater.check();
        QCOMPARE(failed.count(), 0);
        // Each alteration adds exactly one announcement; the "nothing" row adds none.
        QCOMPARE(ok.count(), 1 + announced);
        // Whatever was changed, the version row ends as S_ID 1 with 5, even after DELETE removed
        // it.
        QCOMPARE(rowsOf(db->database(), "SELECT S_VER FROM S_CORVANE WHERE S_ID = 1"), QString("5"));
    }

    void everyTableGrowsFromItsFirstColumn()
    {
        // An older form of each table of the definition (also of tables added
        // later), holding one row: the updater brings all of them up at once.
        UserDataBase *db = UserDataBase::instance();
        QSqlDatabase c = db->database();
        const QMap<QString, QStringList> defined = definedColumns();
        for (auto it = defined.begin(); it != defined.end(); ++it) {
            // Each table is created with only its first defined column and one row holding 1, in
            // the map's alphabetical order.
            QVERIFY(runAll(c, {QStringLiteral("CREATE TABLE %1 (%2)").arg(it.key(), it.value().first()),
                               QStringLiteral("INSERT INTO %1 VALUES (1)").arg(it.key())}));
        }
        db->reconnectToDB("VelmoraDB");
        DbUpdater updater;
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        updater.check();
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        for (auto it = defined.begin(); it != defined.end(); ++it) {
            // Equality rather than contains: the columns must come out exactly as the definition
            // orders them, with the first one kept in front.
            QCOMPARE(columnsOf(c, it.key()), it.value());
            const QString kept = QStringLiteral("SELECT %1 FROM %2").arg(it.value().first(), it.key());
            QCOMPARE(rowsOf(c, kept), QString("1")); // in S_CORVANE the version went into this row
        }
    }

    // Accounts of a file older than the archive's account column: deleting the
    // newest and creating another must not give its id again.
    void accountsOfAnOlderFileKeepTheirIds_data()
    {
        // petrovArchived adds an archive row with the login in upper case; archive is the expected
        // login and account of each archive row in rowid order.
        QTest::addColumn<bool>("petrovArchived");
        QTest::addColumn<QString>("archive");
        QTest::newRow("archived by the older version") << true << "ivanov|2;smirnov|NULL;PETROV|3";
        QTest::newRow("made by another tool") << false << "ivanov|2;smirnov|NULL;petrov|3";
    }

    void accountsOfAnOlderFileKeepTheirIds()
    {
        QFETCH(bool, petrovArchived);
        QFETCH(QString, archive);
        UserDataBase *db = UserDataBase::instance();
        QSqlDatabase c = db->database();
        // The archive gets account ids matched by login: smirnov, absent from SYS_USERS, keeps
        // NULL; 'PETROV' is matched to id 3 and keeps its spelling; without that row, a row for
        // petrov with id 3 is appended.
        QStringList crafted{
            "CREATE TABLE SYS_USERS (ID_USER INTEGER PRIMARY KEY, USER_FAM VARCHAR(100), USER_LOGIN VARCHAR(100),"
            " USER_AROLE INTEGER)",
            "INSERT INTO SYS_USERS VALUES (1, 'SYSDBA', 'SYSDBA', 4), (2, 'Иванов', 'ivanov', 4),"
            " (3, 'Петров', 'petrov', 1)",
            "CREATE TABLE S_CORVANE_ARCH_USER (ARCH_USER_ID INTEGER NOT NULL, ARCH_USER_LOGIN VARCHAR(100))",
            // smirnov was deleted before the update: which id he had is not known.
            "INSERT INTO S_CORVANE_ARCH_USER VALUES (1700000000, 'ivanov'), (1700000050, 'smirnov')"};
        if (petrovArchived)
            crafted << "INSERT INTO S_CORVANE_ARCH_USER VALUES (1700000100, 'PETROV')";
        QVERIFY(runAll(c, crafted));
        db->reconnectToDB("VelmoraDB");
        DbUpdater updater;
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        updater.check();
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(rowsOf(c, "SELECT ARCH_USER_LOGIN, ARCH_USER_ACCOUNT FROM S_CORVANE_ARCH_USER ORDER BY rowid"),
                 archive);
        // Nothing more to record the next time.
        QSignalSpy ok(&updater, &DbUpdater::updateSuccessfull);
        // A fresh spy shows the run that follows the update finds nothing to record.
        updater.check();
        QCOMPARE(ok.count(), 0);

        SysUser *users = SysUser::instance();
        QVERIFY(users->deleteUser(3));
        QVERIFY(users->createUser("Новиков", "Павел", "Ильич", "+375290000000", 1, "novikov", "secret1"));
        // A plain INTEGER PRIMARY KEY would hand out 3 again once the highest row is deleted;
        // expecting 4 requires the deleted id to stay taken.
        QCOMPARE(rowsOf(c, "SELECT ID_USER FROM SYS_USERS WHERE USER_LOGIN = 'novikov'"), QString("4"));
    }

    void failureLeavesTheFileAsItWas()
    {
        // A view in place of a table cannot be given columns: nothing of the run stays.
        UserDataBase *db = UserDataBase::instance();
        QSqlDatabase c = db->database();
        // S_CONDITIONAL_SENSORS is a view over OLD_SENSORS, so the update cannot add columns to
        // it.
        QVERIFY(runAll(c, {"CREATE TABLE OLD_SENSORS (ID_SENS INTEGER PRIMARY KEY, SENS_NAME VARCHAR(100))",
                           "INSERT INTO OLD_SENSORS VALUES (1, 'a')",
                           "CREATE VIEW S_CONDITIONAL_SENSORS AS SELECT * FROM OLD_SENSORS"}));
        // A snapshot of every schema object's type and name, compared after the failed run.
        const QString before = rowsOf(c, "SELECT type, name FROM sqlite_master ORDER BY name");

        DbUpdater updater;
        QSignalSpy ok(&updater, &DbUpdater::updateSuccessfull);
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        updater.check();
        QCOMPARE(ok.count(), 0);
        QCOMPARE(failed.count(), 1);
        // The error text names the object that could not be updated.
        QVERIFY(failed.at(0).at(0).toString().contains("S_CONDITIONAL_SENSORS"));
        QCOMPARE(rowsOf(c, "SELECT type, name FROM sqlite_master ORDER BY name"), before);
        QCOMPARE(rowsOf(c, "SELECT * FROM S_CONDITIONAL_SENSORS"), QString("1|a"));
        // A new transaction can begin only if none is open; the rollback then ends it without
        // changes.
        QVERIFY(c.transaction()); // the failed run left no transaction open
        QVERIFY(c.rollback());
    }
};

QTEST_GUILESS_MAIN(TestDbUpdater)
#include "tst_dbupdater.moc"
