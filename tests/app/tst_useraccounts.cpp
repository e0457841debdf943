/*
 * Tests account handling in SysUser against the database prepared by UserFixture: creation with
 * archive rows and salted password hashes, refusals, updates, deletion, the user lists sent by
 * signals, and each user's sensor filter and alert list. init empties the tables and fixes the
 * clock at t0 before every test, so ids, stored times and archive ids can be compared directly;
 * cleanupTestCase restores the real clock. The refusal and failure tests take a snapshot of all
 * five touched tables before an action and compare it afterwards, so a refused or failed change
 * must leave every row as it was. Failures are forced with SQLite triggers that abort a statement
 * partway through an operation.
 */
#include "app/credentials.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "models/timeutil.h"
#include "tests/app/userfixture.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QSqlRecord>
#include <QSignalSpy>
#include <QtTest>

using namespace UserFixture;

namespace {

// init makes every clock read return this value, so stored times and archive ids are compared with
// it directly.
const qint64 t0 = 1767225600; // 01.01.2026 00:00 UTC

// Returns -1 when no row, or more than one row, has exactly that login.
int idOf(const QString &login)
{
    const QStringList ids = column("SELECT ID_USER FROM SYS_USERS WHERE USER_LOGIN = ?", {login});
    return ids.size() == 1 ? ids.first().toInt() : -1;
}

// Every row of the tables an account change touches, in storage order.
QStringList snapshot()
{
    QStringList rows;
    for (const char *table : {"SYS_USERS", "S_CORVANE_CREDENTIALS", "S_CORVANE_ARCH_USER", "S_CORVANE_THB_FILTER",
                              "I_USER_COND_RESPONSIBLE"}) {
        QSqlQuery q(db());
        // Any failed query turns the whole snapshot into one marker line, so comparing it with a
        // real snapshot fails.
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
            return {QStringLiteral("<failed>")};
        while (q.next()) {
            QStringList values{table};
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Blob values such as salts and hashes are written as hex, so every row compares
                // as readable text.
                values << (v.type() == QVariant::ByteArray ? v.toByteArray().toHex() : v.toString());
            }
            // Each row becomes its table name followed by all its values, joined with '|'.
            rows << values.join('|');
        }
    }
    return rows;
}

} // namespace

class TestUserAccounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(open()); }

    void init()
    {
        // Every test starts on empty tables with the clock returning t0.
        QVERIFY(clear());
        TimeUtil::setClock([] { return t0; });
    }

    void cleanupTestCase() { TimeUtil::setClock({}); }

    void createWritesUserArchiveAndHash()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Иванов", "Иван", "Иванович", "+7 900", 3, "Ivanov", "abc1"));
        QVERIFY(user->createUser("Петров", "Пётр", "Петрович", "+7 901", 1, "petrov", "abc1"));

        // Ids start at 2: the lists never show ID_USER 1.
        QCOMPARE(column("SELECT ID_USER || ID_DEP || ID_JOB || '/' || USER_AROLE || '/' || USER_LOGIN FROM SYS_USERS"
                        " ORDER BY ID_USER"),
                 QStringList({"212/3/Ivanov", "312/1/petrov"}));
        // The password date is t0 in ISO form with milliseconds, and neither new account has a
        // first-login time yet.
        QCOMPARE(column("SELECT USER_ADATE_PSWR FROM SYS_USERS WHERE ID_USER = 2").value(0),
                 QDateTime::fromSecsSinceEpoch(t0).toString(Qt::ISODateWithMs));
        QCOMPARE(column("SELECT COUNT(*) FROM SYS_USERS WHERE USER_AFIRST_AUTH IS NULL"), QStringList({"2"}));
        // Each archive id is the clock value at creation, t0 for both here, paired with the login
        // as typed.
        QCOMPARE(column("SELECT ARCH_USER_ID || ' ' || ARCH_USER_LOGIN FROM S_CORVANE_ARCH_USER ORDER BY rowid"),
                 QStringList({QString::number(t0) + " Ivanov", QString::number(t0) + " petrov"}));

        // One salted hash per upper-cased login: equal passwords give different rows.
        QSqlQuery q("SELECT CRED_LOGIN, CRED_SALT, CRED_HASH, CRED_ITERATIONS FROM S_CORVANE_CREDENTIALS"
                    " ORDER BY CRED_LOGIN", db());
        // Credentials are keyed by the upper-cased login, so IVANOV sorts before PETROV.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("IVANOV"));
        const QByteArray salt = q.value(1).toByteArray(), hash = q.value(2).toByteArray();
        QCOMPARE(salt.size(), Credentials::saltSize);
        // Recomputing the hash from the stored salt and iteration count ties the stored row to
        // Credentials::derive.
        QCOMPARE(hash, Credentials::derive("abc1", salt, q.value(3).toInt()));
        QVERIFY(q.value(3).toInt() >= 10000);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("PETROV"));
        // The same password gives a different salt and therefore a different hash for the second
        // account.
        QVERIFY(q.value(1).toByteArray() != salt);
        QVERIFY(q.value(2).toByteArray() != hash);
    }

    void createRefusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        // The fixture rows below give each collision: an archived login stored with spaces and in
        // lower case, a credential kept under HASHED, a user row with no credential, and the
        // account kept itself.
        QTest::newRow("archived in other case") << "ARCHIVED" << "p1";
        QTest::newRow("password kept in other case") << "Hashed" << "p1";
        QTest::newRow("user row from another tool") << "foreign" << "p1";
        QTest::newRow("existing account") << "kept" << "p1";
        // The login of the built-in administrator is refused whatever its letter case.
        QTest::newRow("built-in administrator") << "Qarnel" << "p1";
        QTest::newRow("empty login") << "" << "p1";
        QTest::newRow("empty password") << "fresh" << "";
    }

    void createRefusals()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("К", "К", "К", "1", 1, "kept", "p1"));
        QVERIFY(exec("INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN) VALUES (1, ' archived ')"));
        QVERIFY(exec("INSERT INTO S_CORVANE_CREDENTIALS VALUES ('HASHED', x'00', x'00', 1)"));
        QVERIFY(addUser(9, "FOREIGN", "Ч", "Ч", "Ч"));
        // Any refused creation must leave all five tables, archive included, exactly as before.
        const QStringList before = snapshot();
        QVERIFY(!user->createUser("Н", "Н", "Н", "1", 1, login, password));
        QCOMPARE(snapshot(), before);
    }

    void deletedLoginIsNeverCreatedAgain()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Волков", "В", "В", "1", 1, "volkov", "p1"));
        // Deletion removes the user row and its credential, but the archive keeps the login, so
        // the same login in another case is refused afterwards.
        QVERIFY(user->deleteUser(idOf("volkov")));
        QCOMPARE(count("SYS_USERS"), 0);
        QCOMPARE(count("S_CORVANE_CREDENTIALS"), 0);
        QVERIFY(!user->createUser("Волков", "В", "В", "1", 1, "Volkov", "p2"));
        QCOMPARE(count("SYS_USERS"), 0);
    }

    void updateKeepsOrChangesThePassword()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Зайцев", "З", "З", "1", 1, "zaitsev", "old1"));
        const int id = idOf("zaitsev");
        const QString created = column("SELECT USER_ADATE_PSWR FROM SYS_USERS").value(0);

        // Moving the clock an hour on shows whether an update touches the password date.
        TimeUtil::setClock([] { return t0 + 3600; });
        // An empty password keeps the old one and its date; the concatenation below reads surname,
        // name, role 2, phone 2 and a first-login flag of 1.
        QVERIFY(user->updateUser(id, "Зайцева", "Зоя", "З", "zaitsev", "", "2", 2));
        QCOMPARE(column("SELECT USER_FAM || USER_IMA || USER_AROLE || USER_MOBILE_PHONE || USER_AFIRST_AUTH"
                        " FROM SYS_USERS"),
                 QStringList({"ЗайцеваЗоя221"}));
        QCOMPARE(column("SELECT USER_ADATE_PSWR FROM SYS_USERS").value(0), created);
        QVERIFY(logIn("zaitsev", "old1"));

        // A new password replaces the hash and stamps the date with the current clock, and log-in
        // finds the account whatever the login's letter case.
        QVERIFY(user->updateUser(id, "Зайцева", "Зоя", "З", "zaitsev", "new2", "2", 2));
        QVERIFY(!logIn("zaitsev", "old1"));
        QVERIFY(logIn("ZAITSEV", "new2"));
        QCOMPARE(column("SELECT USER_ADATE_PSWR FROM SYS_USERS").value(0),
                 QDateTime::fromSecsSinceEpoch(t0 + 3600).toString(Qt::ISODateWithMs));
    }

    void updateRefusals()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Зайцев", "З", "З", "1", 1, "zaitsev", "old1"));
        QVERIFY(user->createUser("Лисин", "Л", "Л", "1", 1, "lisin", "fox1"));
        QVERIFY(addUser(20, "nopass", "Б", "Б", "Б"));
        const int id = idOf("zaitsev");
        const QStringList before = snapshot();
        // The password hash is kept under the login: it cannot be renamed, nor
        // can another account's password be set through a wrong id.
        QVERIFY(!user->updateUser(id, "З", "З", "З", "lisin", "", "1", 1));
        QVERIFY(!user->updateUser(id, "З", "З", "З", "lisin", "stolen1", "1", 1));
        QVERIFY(!user->updateUser(999, "З", "З", "З", "lisin", "stolen1", "1", 1));
        // An account without a password of ours cannot be given one (as a refused change).
        QVERIFY(!user->updateUser(20, "Б", "Б", "Б", "nopass", "given1", "1", 1));
        // None of the four refusals changed a row, and the other account's password still works.
        QCOMPARE(snapshot(), before);
        QVERIFY(logIn("lisin", "fox1"));
        // An id without a row changes nothing and fails: the account is gone. The letter case may differ.
        QVERIFY(!user->updateUser(999, "З", "З", "З", "other", "", "1", 1));
        // Changing only the letter case of the account's own login is allowed: the stored login
        // takes the new case and the old password still matches.
        QVERIFY(user->updateUser(id, "З", "З", "З", "ZAITSEV", "", "1", 1));
        QCOMPARE(column("SELECT USER_LOGIN FROM SYS_USERS WHERE ID_USER = ?", {id}), QStringList({"ZAITSEV"}));
        QVERIFY(logIn("zaitsev", "old1"));
    }

    void textsAreStoredAsTyped()
    {
        SysUser *user = SysUser::instance();
        // Quotes, semicolons and SQL keywords in the names, the phone and the password must be
        // stored and matched literally.
        const QString evil = "Robert'); DROP TABLE SYS_USERS; --";
        QVERIFY(user->createUser(evil, "O'Brien", "\"q\"", "' OR 1=1", 4, "obrien", "x' OR '1'='1"));
        QCOMPARE(column("SELECT USER_FAM || '|' || USER_IMA || '|' || USER_OTH || '|' || USER_MOBILE_PHONE"
                        " FROM SYS_USERS"),
                 QStringList({evil + "|O'Brien|\"q\"|' OR 1=1"}));
        QVERIFY(logIn("obrien", "x' OR '1'='1"));
        QVERIFY(!logIn("obrien", "x"));
    }

    void failedChangeKeepsOldRows_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("operation");
        // Each row names the point where a trigger aborts and the operation run into it; with WHEN
        // NEW.THB_ID = 3 the first filter insert passes and the second fails, so a half-written
        // list must be undone.
        QTest::newRow("create, password refused") << "BEFORE INSERT ON S_CORVANE_CREDENTIALS" << "create";
        QTest::newRow("create, user row refused") << "BEFORE INSERT ON SYS_USERS" << "create";
        QTest::newRow("password change, user row refused") << "BEFORE UPDATE ON SYS_USERS" << "password";
        QTest::newRow("delete, user row refused") << "BEFORE DELETE ON SYS_USERS" << "delete";
        QTest::newRow("delete, password refused") << "BEFORE DELETE ON S_CORVANE_CREDENTIALS" << "delete";
        // A filter change also writes the alert list, so refusing that insert must undo the filter
        // change as well.
        QTest::newRow("filter, alert list refused") << "BEFORE INSERT ON I_USER_COND_RESPONSIBLE" << "filter";
        QTest::newRow("filter, second id refused")
            << "BEFORE INSERT ON S_CORVANE_THB_FILTER WHEN NEW.THB_ID = 3" << "filter";
        QTest::newRow("alerts, insert refused") << "BEFORE INSERT ON I_USER_COND_RESPONSIBLE" << "alerts";
    }

    void failedChangeKeepsOldRows()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, operation);
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Волков", "В", "В", "1", 1, "volkov", "wolf1"));
        const int id = idOf("volkov");
        // The account starts with a filter of 1 and 2 and an alert list of 2, so every operation
        // has existing rows it could lose.
        QVERIFY(user->updateSensFilterUser(id, {1, 2}));
        QVERIFY(user->updateSensForUser(id, {2}));
        const QStringList before = snapshot();

        // RAISE(ABORT) fails the statement that fires the trigger; the trigger is dropped right
        // after the operation so the checks below run without it.
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger)));
        bool result = true;
        if (operation == "create")
            result = user->createUser("Медведев", "М", "М", "1", 1, "medvedev", "bear1");
        else if (operation == "password")
            result = user->updateUser(id, "Волков", "В", "В", "volkov", "changed1", "1", 1);
        else if (operation == "delete")
            result = user->deleteUser(id);
        else if (operation == "filter")
            result = user->updateSensFilterUser(id, {2, 3});
        else
            result = user->updateSensForUser(id, {1});
        QVERIFY(exec("DROP TRIGGER refuse"));

        // The operation must report failure and leave every row, the password included, as it was.
        QVERIFY(!result);
        QCOMPARE(snapshot(), before);
        QVERIFY(logIn("volkov", "wolf1"));
        // Nothing half-done blocks doing it again.
        if (operation == "create")
            QVERIFY(user->createUser("Медведев", "М", "М", "1", 1, "medvedev", "bear1"));
    }

    void passwordNeverInClear()
    {
        const QString secret = "Zq9unlikely";
        QStringList messages;
        // Installing nullptr restores the default handler and returns the current one, which is
        // put back at the end.
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        // A captureless lambda cannot reach the local list, so a static pointer carries it into
        // the handler.
        static QStringList *seen = nullptr;
        seen = &messages;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { *seen << m; });
        // Every category under corvane is enabled, debug included, so every log line the account
        // code writes is captured.
        QLoggingCategory::setFilterRules("corvane.*=true");

        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Соколов", "С", "С", "1", 1, "sokolov", secret));
        QVERIFY(logIn("sokolov", secret));
        QVERIFY(user->updateUser(idOf("sokolov"), "Соколов", "С", "С", "sokolov", secret + "2", "1", 1));
        QVERIFY(!user->createUser("Соколов", "С", "С", "1", 1, "sokolov", secret)); // refused, with a warning
        QVERIFY(user->deleteUser(idOf("sokolov")));

        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        // At least one message must have been caught, so the search below cannot pass on an empty
        // log.
        QVERIFY(!messages.isEmpty());
        for (const QString &m : qAsConst(messages))
            QVERIFY2(!m.contains(secret), qPrintable(m));
        QFile file(TestEnv::databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The database file is searched for the password both as UTF-8 bytes and as UTF-16 code
        // units.
        QVERIFY(!bytes.contains(secret.toUtf8()));
        QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)));
    }

    void userLists()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(addUser(1, "sys", "Системный", "С", "С", 4));
        QSignalSpy full(user, &SysUser::getListUsersComplete);
        QSignalSpy simple(user, &SysUser::getSimpleListUsersComplete);
        // With only ID_USER 1 present the full list is empty, since that id is never listed.
        user->getListUsers();
        user->getSimpleListUsers(true);
        user->getSimpleListUsers();
        QCOMPARE(full.count(), 1);
        QCOMPARE(full.at(0).at(0).value<QVector<int>>(), QVector<int>());
        QCOMPARE(simple.count(), 2);
        // With true, the simple list puts an entry 0 named "Все пользователи" with an empty login
        // in front; without the flag it is empty.
        QCOMPARE(simple.at(0).at(0).value<QVector<int>>(), QVector<int>({0}));
        QCOMPARE(simple.at(0).at(1).value<QVector<QString>>(), QVector<QString>({"Все пользователи"}));
        QCOMPARE(simple.at(0).at(2).value<QVector<QString>>(), QVector<QString>({""}));
        QCOMPARE(simple.at(1).at(0).value<QVector<int>>(), QVector<int>());

        QVERIFY(user->createUser("Петров", "Пётр", "", "+7 1", 7, "petrov", "p1"));
        QVERIFY(addUser(5, "neg", "Минусов", "М", "М", -1, true, QVariant(QVariant::DateTime), "+7 5"));
        QVERIFY(addUser(6, "null", "Нулев", "Н", "Н", QVariant(QVariant::Int), true, QVariant(QVariant::DateTime), "+7 6"));
        QVERIFY(addUser(7, "adm", "Админов", "А", "А", 3, true, QVariant(QVariant::DateTime), "+7 7"));
        full.clear();
        simple.clear();
        user->getListUsers();
        user->getSimpleListUsers(false);
        const QVariantList f = full.at(0);
        QCOMPARE(f.at(0).value<QVector<int>>(), QVector<int>({2, 5, 6, 7}));
        QCOMPARE(f.at(1).value<QVector<QString>>(), QVector<QString>({"Петров", "Минусов", "Нулев", "Админов"}));
        // The fourth vector is the patronymic, empty for the account created without one; roles 7,
        // -1 and null all map to the same no-access name, role 3 to the administrator name.
        QCOMPARE(f.at(3).value<QVector<QString>>(), QVector<QString>({"", "М", "Н", "А"}));
        // The fifth vector carries the role names, the sixth the telephones.
        QCOMPARE(f.at(4).value<QVector<QString>>(),
                 QVector<QString>({"Нет доступа", "Нет доступа", "Нет доступа", "Администратор"}));
        QCOMPARE(f.at(5).value<QVector<QString>>(), QVector<QString>({"+7 1", "+7 5", "+7 6", "+7 7"}));
        const QVariantList s = simple.at(0);
        QCOMPARE(s.at(0).value<QVector<int>>(), QVector<int>({2, 5, 6, 7}));
        // The simple name joins surname, first name and patronymic with spaces, leaving a trailing
        // space when the patronymic is empty.
        QCOMPARE(s.at(1).value<QVector<QString>>().first(), QString("Петров Пётр "));
        QCOMPARE(s.at(2).value<QVector<QString>>(), QVector<QString>({"petrov", "neg", "null", "adm"}));
    }

    void historyOfLogins()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Е", "Е", "Е", "1", 1, "Egorov", "p1"));
        TimeUtil::setClock([] { return qint64(4000000000); }); // beyond the int range
        QVERIFY(user->createUser("Ж", "Ж", "Ж", "1", 1, "zhukov", "p1"));
        QVERIFY(user->deleteUser(idOf("Egorov")));
        QSignalSpy spy(user, &SysUser::getListHistoryLoginComplete);
        user->getListHistoryLogin();
        QCOMPARE(spy.count(), 1);
        // Archive ids are the clock values at creation returned as int, so 4000000000 arrives as
        // its 32-bit pattern, -294967296; the deleted account stays in the history.
        QCOMPARE(spy.at(0).at(0).value<QVector<int>>(), QVector<int>({int(t0), int(quint32(4000000000u))}));
        QCOMPARE(spy.at(0).at(1).value<QVector<QString>>(), QVector<QString>({"Egorov", "zhukov"}));
    }

    void sensorSets()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(addSensor(1, "Склад Б", "U1"));
        QVERIFY(addSensor(2, "Склад А", "U2"));
        QVERIFY(addSensor(3, "Холодильник", "U3"));
        QVERIFY(addSensor(5, "Ангар", "U5"));
        QSignalSpy spy(user, &SysUser::getListSensorsComplete);
        // Runs one of the two list calls and formats each returned row as id, name, third field
        // and flag; both calls answer through the same signal.
        const auto listed = [&](bool filterForm, int id) {
            spy.clear();
            filterForm ? user->getListFilterSensors(id) : user->getListSensors(id);
            const QVariantList a = spy.value(0);
            QStringList rows;
            const QVector<int> sens = a.at(0).value<QVector<int>>();
            for (int i = 0; i < sens.size(); ++i)
                rows << QString("%1 %2 %3 %4").arg(sens[i]).arg(a.at(1).value<QVector<QString>>()[i],
                                                               a.at(2).value<QVector<QString>>()[i])
                                                  .arg(a.at(3).value<QVector<bool>>()[i]);
            return rows.join(", ");
        };
        const int id = 2;
        QVERIFY(addUser(id, "sets", "С", "С", "С"));
        // Sensors come in name order; with no filter and no alert list every flag is 0.
        QCOMPARE(listed(false, id), QString("5 Ангар U5 0, 2 Склад А U2 0, 1 Склад Б U1 0, 3 Холодильник U3 0"));

        // Sensor id 8 does not exist; afterwards the alert table holds only 5.
        QVERIFY(user->updateSensForUser(id, {5, 8}));
        // The filter is stored as given, in order and with the duplicate 3 kept.
        QVERIFY(user->updateSensFilterUser(id, {3, 5, 3}));
        QCOMPARE(column("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 2 ORDER BY rowid"),
                 QStringList({"3", "5", "3"}));
        QCOMPARE(column("SELECT ID_SENS FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 2"), QStringList({"5"}));
        // The plain list shows only filtered sensors, flagged by the alert list; the filter form
        // shows all sensors, flagged by the filter.
        QCOMPARE(listed(false, id), QString("5 Ангар U5 1, 3 Холодильник U3 0"));
        QCOMPARE(listed(true, id), QString("5 Ангар U5 1, 2 Склад А U2 0, 1 Склад Б U1 0, 3 Холодильник U3 1"));
        // An id with no user row and no sets sees every sensor, all unflagged.
        QCOMPARE(listed(false, 7), QString("5 Ангар U5 0, 2 Склад А U2 0, 1 Склад Б U1 0, 3 Холодильник U3 0"));

        // No filter: everything is visible again, and the alert list stays.
        QVERIFY(user->updateSensFilterUser(id, {}));
        // An empty filter removes all filter rows, and the plain list shows every sensor again
        // with the alert flag on 5 kept.
        QCOMPARE(count("S_CORVANE_THB_FILTER"), 0);
        QCOMPARE(listed(false, id), QString("5 Ангар U5 1, 2 Склад А U2 0, 1 Склад Б U1 0, 3 Холодильник U3 0"));
        QVERIFY(user->updateSensForUser(id, {}));
        QCOMPARE(count("I_USER_COND_RESPONSIBLE"), 0);
    }

    void deleteClearsTheUsersSets()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Т", "Т", "Т", "1", 1, "titov", "p1"));
        QVERIFY(user->createUser("У", "У", "У", "1", 1, "utkin", "p1"));
        const int id = idOf("titov");
        QVERIFY(user->updateSensFilterUser(id, {1, 2}));
        QVERIFY(user->updateSensForUser(id, {1}));
        QVERIFY(user->updateSensFilterUser(idOf("utkin"), {4}));
        // A settings row for the account, which deletion must remove as well.
        QVERIFY(exec("INSERT INTO SYS_APP_SETTINGS (ID_USER) VALUES (?)", {id}));
        QSignalSpy gone(user, &SysUser::userGone);
        QVERIFY(user->deleteUser(id));
        // Deleting an existing account does not emit userGone.
        QCOMPARE(gone.count(), 0);
        QCOMPARE(count("I_USER_COND_RESPONSIBLE"), 0);
        QCOMPARE(count("SYS_APP_SETTINGS"), 0);
        // Only the deleted account's filter rows go; the other account's filter and password stay.
        QCOMPARE(column("SELECT USER_ID || ':' || THB_ID FROM S_CORVANE_THB_FILTER"),
                 QStringList({QString::number(idOf("utkin")) + ":4"}));
        QVERIFY(logIn("utkin", "p1"));
        // An id without a row still succeeds, and says that there was no account to delete.
        QVERIFY(user->deleteUser(999));
        QCOMPARE(gone.count(), 1);
        QCOMPARE(gone.at(0).at(0).toInt(), 999);
    }

    // Another window on the same file deletes the account while this one still shows it.
    void savesForAnAccountDeletedElsewhere()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Иванов", "И", "И", "1", 1, "ivanov", "p1"));
        QVERIFY(user->createUser("Петров", "П", "П", "1", 1, "petrov", "p1"));
        const int id = idOf("petrov");
        QVERIFY(user->userExists(id));
        {
            // A second named connection on the same file deletes the row behind this one's back;
            // the block ends its query and handle before removeDatabase is called.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "second window");
            other.setDatabaseName(db().databaseName());
            QVERIFY(other.open());
            QSqlQuery del(other);
            QVERIFY(del.exec(QString("DELETE FROM SYS_USERS WHERE ID_USER = %1").arg(id)));
        }
        QSqlDatabase::removeDatabase("second window");
        // userExists reads the file again and sees the row gone.
        QVERIFY(!user->userExists(id));

        // All three saves fail for the missing id and write nothing.
        QVERIFY(!user->updateSensFilterUser(id, {1, 2}));
        QVERIFY(!user->updateSensForUser(id, {1}));
        QVERIFY(!user->updateUser(id, "Петров", "П", "П", "petrov", "", "1", 1));
        QCOMPARE(count("S_CORVANE_THB_FILTER"), 0);
        QCOMPARE(count("I_USER_COND_RESPONSIBLE"), 0);
        QCOMPARE(count("SYS_USERS"), 1);

        // The next account never gets the deleted one's id (it was the largest),
        // so what the stale page saves under that id cannot land on it.
        QVERIFY(user->createUser("Сидоров", "С", "С", "1", 1, "sidorov", "p1"));
        // The deleted id was the largest, yet the next account gets a larger one, so saves from a
        // stale page still fail.
        QVERIFY(idOf("sidorov") > id);
        QVERIFY(!user->updateSensFilterUser(id, {1, 2}));
        QVERIFY(!user->updateSensForUser(id, {1}));
        QCOMPARE(count("S_CORVANE_THB_FILTER"), 0);
        QCOMPARE(count("I_USER_COND_RESPONSIBLE"), 0);
        // Nor after a restart of the numbering: the archive remembers the ids given.
        QVERIFY(user->deleteUser(idOf("sidorov")));
        QVERIFY(user->createUser("Орлов", "О", "О", "1", 1, "orlov", "p1"));
        // The account after the deleted one took id + 1 and was deleted too; the next still gets
        // id + 2, because the archive keeps the ids already given.
        QCOMPARE(idOf("orlov"), id + 2);
    }

    // Rows left under a free id (an older version, another tool) never reach the next account.
    void newAccountStartsClean()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(addSensor(1, "А", "U1"));
        QVERIFY(addSensor(2, "Б", "U2"));
        QVERIFY(exec("INSERT INTO S_CORVANE_THB_FILTER (USER_ID, THB_ID) VALUES (2, 1)"));
        QVERIFY(exec("INSERT INTO I_USER_COND_RESPONSIBLE (ID_USER, ID_SENS) VALUES (2, 1)"));
        QVERIFY(exec("INSERT INTO SYS_APP_SETTINGS (ID_USER) VALUES (2)"));
        QVERIFY(user->createUser("Сидоров", "С", "С", "1", 1, "sidorov", "p1"));
        // The first account gets id 2, the same id as the leftover rows, and creation clears those
        // rows rather than inheriting them.
        QCOMPARE(idOf("sidorov"), 2);
        QCOMPARE(count("S_CORVANE_THB_FILTER"), 0);
        QCOMPARE(count("I_USER_COND_RESPONSIBLE"), 0);
        QCOMPARE(count("SYS_APP_SETTINGS"), 0);
    }
};

// These tests create no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestUserAccounts)
#include "tst_useraccounts.moc"
