/*
 * Checks SysAdmin's settings and organisation storage against the application database by reading
 * back what each setter wrote, using direct SQL on the same connection. The password interval
 * passes through SysAdmin as a code and is stored as a number of days in the S_ID 1 row of
 * S_CORVANE, and the organisation texts go to S_ORGANIZATION. init empties both tables before each
 * test, so every test starts without a settings row. Tests that drop or replace a table end with
 * reconnectToDB, and that call must come before the next init deletes from both tables.
 */
#include "app/inisettings.h"
#include "app/sysadmin.h"
#include "app/userdatabase.h"
#include "tests/support/testenv.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

QSqlDatabase db() { return UserDataBase::instance()->database(); }

// Logs the SQL and the driver's error on failure, so a failed QVERIFY shows why.
bool exec(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

// Returns an empty list when there is no S_ID 1 row, so value(0) is then an invalid variant and
// converts to 0.
QVariantList settingsRow()
{
    QSqlQuery q("SELECT S_INTERVAL_CHANGE_PSWR, S_MAIN_PERSON, S_VER FROM S_CORVANE WHERE S_ID = 1", db());
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2)};
}

QList<QStringList> organisations()
{
    QList<QStringList> rows;
    // Ordered by ID_ORG, so comparisons do not depend on the order rows are returned.
    QSqlQuery q("SELECT ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES FROM S_ORGANIZATION ORDER BY ID_ORG", db());
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return rows;
}

} // namespace

class TestSysAdmin : public QObject
{
    Q_OBJECT

private slots:
    // The settings object is built before the connection is opened, and the test stops at once if
    // connecting failed.
    void initTestCase()
    {
        IniSettings settings; // creates the Velmora folder
        UserDataBase::instance()->connectToDB();
        QVERIFY(UserDataBase::instance()->getConnectFlag());
    }

    void init()
    {
        QVERIFY(exec("DELETE FROM S_CORVANE"));
        QVERIFY(exec("DELETE FROM S_ORGANIZATION"));
    }

    // Each row gives the code passed to setPwdInterval, the days expected in
    // S_INTERVAL_CHANGE_PSWR, and the code getPwdInterval should return. Codes 0 to 4 map to 0,
    // 30, 90, 180 and 360 days.
    void passwordInterval_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("readBack");
        QTest::newRow("off") << 0 << 0 << 0;
        QTest::newRow("month") << 1 << 30 << 1;
        QTest::newRow("3 months") << 2 << 90 << 2;
        QTest::newRow("6 months") << 3 << 180 << 3;
        QTest::newRow("year") << 4 << 360 << 4;
        // A code outside 0 to 4 is still saved, as 0 days, and read back as 0.
        QTest::newRow("unknown code") << 7 << 0 << 0;
        QTest::newRow("negative code") << -1 << 0 << 0;
    }

    void passwordInterval()
    {
        QFETCH(int, code);
        QFETCH(int, days);
        QFETCH(int, readBack);
        SysAdmin admin(nullptr);
        // Also on a fresh database, where the settings row does not exist yet.
        QVERIFY(admin.setPwdInterval(code));
        // The days are checked in the table itself, not only through the getter.
        QCOMPARE(settingsRow().value(0).toInt(), days);
        QCOMPARE(admin.getPwdInterval(), readBack);
        // Saving only the interval leaves the responsible person empty.
        QCOMPARE(admin.getMainUser(), QString());
    }

    void storedDaysRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("code");
        // Only a day count that one of the codes produces maps back: 180 gives 3, while 45 gives
        // 0.
        QTest::newRow("180") << "180" << 3;
        QTest::newRow("other number") << "45" << 0;
        QTest::newRow("null") << "NULL" << 0;
        QTest::newRow("no row") << "" << 0;
    }

    void storedDaysRead()
    {
        QFETCH(QString, stored);
        QFETCH(int, code);
        // An empty value means no row is inserted. Otherwise the value is spliced into the SQL as
        // a literal, so NULL stores an SQL null.
        if (!stored.isEmpty())
            QVERIFY(exec("INSERT INTO S_CORVANE (S_ID, S_INTERVAL_CHANGE_PSWR, S_MAIN_PERSON) VALUES (1, " + stored
                         + ", 'x')"));
        SysAdmin admin(nullptr);
        QCOMPARE(admin.getPwdInterval(), code);
    }

    void savingOneFieldKeepsTheOthers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("own table") << "";
        // Made by another tool: S_ID is no key, so no upsert clause could be used.
        QTest::newRow("table without key")
            << "CREATE TABLE S_CORVANE (S_ID int, S_INTERVAL_CHANGE_PSWR int, S_MAIN_PERSON VARCHAR(100), S_VER int)";
    }

    // No setter here writes S_VER, so finding 5 still there at the end shows that each save
    // updates its own column in place.
    void savingOneFieldKeepsTheOthers()
    {
        QFETCH(QString, table);
        if (!table.isEmpty()) {
            QVERIFY(exec("DROP TABLE S_CORVANE"));
            QVERIFY(exec(table));
        }
        QVERIFY(exec("INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON, S_VER) VALUES (1, '', 5)"));
        SysAdmin admin(nullptr);
        QVERIFY(admin.setPwdInterval(3));
        // A name containing an apostrophe and double quotes must come back unchanged.
        QVERIFY(admin.setMainUser("Иванова О'Нил А. \"Б.\""));
        QCOMPARE(admin.getPwdInterval(), 3);
        QCOMPARE(admin.getMainUser(), QString("Иванова О'Нил А. \"Б.\""));
        QVERIFY(admin.setPwdInterval(1));
        // Code 1 is stored as 30 days, while the name and S_VER 5 stay as they were.
        QCOMPARE(settingsRow(), QVariantList({30, "Иванова О'Нил А. \"Б.\"", 5}));
        QVERIFY(admin.setMainUser(QString()));
        QCOMPARE(settingsRow(), QVariantList({30, "", 5}));
        {
            // Neither table shape may gain a second row from the saves.
            QSqlQuery count("SELECT COUNT(*) FROM S_CORVANE", db());
            QVERIFY(count.next());
            QCOMPARE(count.value(0).toInt(), 1);
        }
        if (!table.isEmpty()) {
            QVERIFY(exec("DROP TABLE S_CORVANE"));
            // The replacement table is dropped and the connection is remade before the next init
            // deletes from S_CORVANE.
            UserDataBase::instance()->reconnectToDB("VelmoraDB");
        }
    }

    void companyData()
    {
        SysAdmin admin(nullptr);
        QSignalSpy spy(&admin, &SysAdmin::getCompanyDataComplete);
        admin.getCompanyData();
        QCOMPARE(spy.count(), 1);
        // With no organisation row, the signal still comes once, carrying two empty texts.
        QCOMPARE(spy.at(0), QVariantList({"", ""}));

        // A row with other notes is inserted first. The saves below leave it as it is and write
        // their own row with the notes CORVANE.
        QVERIFY(exec("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES) VALUES ('Other', 'There', 'X')"));
        // The same texts are stored the same way whether the row exists or not.
        QVERIFY(admin.setCompanyData("  ООО   \"Ромашка\" ", " г. Минск,\tул. Садовая,  1"));
        // The name and address are stored trimmed, with each run of blanks or a tab turned into
        // one space.
        const QStringList stored{"ООО \"Ромашка\"", "г. Минск, ул. Садовая, 1", "CORVANE"};
        QCOMPARE(organisations(), QList<QStringList>({{"Other", "There", "X"}, stored}));
        // Saving the same texts again neither changes a row nor adds one.
        QVERIFY(admin.setCompanyData("  ООО   \"Ромашка\" ", " г. Минск,\tул. Садовая,  1"));
        QCOMPARE(organisations(), QList<QStringList>({{"Other", "There", "X"}, stored}));
        admin.getCompanyData();
        QCOMPARE(spy.at(1), QVariantList({stored.at(0), stored.at(1)}));

        // Fields cleared on the page, or blank, are stored empty.
        QVERIFY(admin.setCompanyData("", "   "));
        // Both texts become empty strings, while the row and its CORVANE notes remain.
        QCOMPARE(organisations(), QList<QStringList>({{"Other", "There", "X"}, {"", "", "CORVANE"}}));
    }

    void lastOfSeveralRows()
    {
        // ID 9 is inserted before ID 4; the row with the higher ID_ORG is the one read and then
        // saved.
        QVERIFY(exec("INSERT INTO S_ORGANIZATION (ID_ORG, ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
                     " VALUES (9, 'Newer', 'A9', 'CORVANE'), (4, 'Older', 'A4', 'CORVANE')"));
        SysAdmin admin(nullptr);
        QSignalSpy spy(&admin, &SysAdmin::getCompanyDataComplete);
        admin.getCompanyData();
        QCOMPARE(spy.at(0), QVariantList({"Newer", "A9"}));
        QVERIFY(admin.setCompanyData("Renamed", "B9"));
        // organisations lists rows by ID_ORG, so the untouched row 4 comes first.
        QCOMPARE(organisations(), QList<QStringList>({{"Older", "A4", "CORVANE"}, {"Renamed", "B9", "CORVANE"}}));
    }

    void missingTablesFailQuietly()
    {
        QVERIFY(exec("DROP TABLE S_CORVANE"));
        QVERIFY(exec("DROP TABLE S_ORGANIZATION"));
        // S_CORVANE comes back without any of the columns SysAdmin uses, and S_ORGANIZATION is
        // gone.
        QVERIFY(exec("CREATE TABLE S_CORVANE (OTHER_COLUMN int)"));
        SysAdmin admin(nullptr);
        QSignalSpy spy(&admin, &SysAdmin::getCompanyDataComplete);
        // Each save reports failure instead of creating the missing table or columns.
        QVERIFY(!admin.setPwdInterval(2));
        QVERIFY(!admin.setMainUser("A"));
        QVERIFY(!admin.setCompanyData("N", "A"));
        // The getters fall back to 0 and to an empty name.
        QCOMPARE(admin.getPwdInterval(), 0);
        QCOMPARE(admin.getMainUser(), QString());
        admin.getCompanyData();
        QCOMPARE(spy.count(), 1);
        // The company signal still comes once, with empty texts.
        QCOMPARE(spy.at(0), QVariantList({"", ""}));
        QVERIFY(exec("DROP TABLE S_CORVANE"));
        // The connection is remade so that the next init finds both tables again.
        UserDataBase::instance()->reconnectToDB("VelmoraDB");
    }
};

QTEST_GUILESS_MAIN(TestSysAdmin)
#include "tst_sysadmin.moc"
