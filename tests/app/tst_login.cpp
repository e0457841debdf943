/*
 * Drives log-in and account lookup against a test database through the UserFixture helpers. Each
 * row starts from cleared tables, creates or inserts accounts, then checks what logIn accepts,
 * what SysUser::updateUserInfo loads, how role numbers map to the three role checks and when a
 * password change falls due. The user database and SysUser are process-wide singletons that keep
 * their last state, so init wipes it instead of relying on row order. Time-dependent checks fix
 * the clock through TimeUtil::setClock, and init and cleanupTestCase pass an empty function so no
 * fixed time leaks into other tests.
 */
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "models/timeutil.h"
#include "tests/app/userfixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace UserFixture;

namespace {

// Seconds since the epoch; passwordChangeRule's fixed clock returns it plus offsets, and
// storedUserFields stores it as a password date.
const qint64 t0 = 1767225600; // 01.01.2026 00:00 UTC

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    // Opens the fixture's database once for the whole run; every test then works on that same
    // connection.
    void initTestCase() { QVERIFY(open()); }

    void init()
    {
        // Runs before every data row, so each row sees only the accounts it creates itself.
        QVERIFY(clear());
        TimeUtil::setClock({});
    }

    void cleanupTestCase() { TimeUtil::setClock({}); }

    // Login matching ignores letter case, the password match is exact, and a trailing blank in
    // either is not trimmed; the empty row shows nothing is accepted for empty input.
    void builtInAdministrator_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("upper") << "QARNEL" << "quillbert" << true;
        QTest::newRow("lower") << "qarnel" << "quillbert" << true;
        QTest::newRow("mixed") << "qArNeL" << "quillbert" << true;
        QTest::newRow("password upper") << "QARNEL" << "QUILLBERT" << false;
        QTest::newRow("password one letter") << "qarnel" << "Quillbert" << false;
        QTest::newRow("password with blank") << "qarnel" << "quillbert " << false;
        QTest::newRow("login with blank") << "qarnel " << "quillbert" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void builtInAdministrator()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        UserDataBase *database = UserDataBase::instance();
        // Logging the administrator in first lets a refused row show that the previous current
        // login stays in place.
        QVERIFY(logIn("qarnel", "quillbert"));
        QCOMPARE(database->getUserLogin(), QString("qarnel"));

        // The built-in administrator needs no statement: a closed connection does not matter.
        database->closeDataBase();
        QCOMPARE(logIn(login, password), accepted);
        // On success the current login is the text as typed, in the row's letter case; on refusal
        // it is still the earlier one.
        QCOMPARE(database->getUserLogin(), accepted ? login : QString("qarnel"));
        // Reconnects so that updateUserInfo below can query the tables.
        database->connectToDB();
        QVERIFY(database->getConnectFlag());

        if (accepted) {
            SysUser *user = SysUser::instance();
            // Whatever case was typed, the built-in administrator loads with id 0, its login in
            // upper case, all three roles and no password change demanded.
            QVERIFY(user->updateUserInfo(database->getUserLogin()));
            QCOMPARE(user->getId(), 0);
            QCOMPARE(user->getLogin(), QString("QARNEL"));
            QCOMPARE(user->getName(), QString("admin"));
            QVERIFY(user->userRole() && user->managerRole() && user->adminRole());
            QVERIFY(!user->checkChangePwd());
        }
    }

    void accountLogsInWithItsOwnPassword()
    {
        SysUser *user = SysUser::instance();
        // The created account has role 2, which the checks below show grants user and manager
        // rights but not admin.
        QVERIFY(user->createUser("Иванов", "Иван", "Иванович", "+7 900", 2, "Ivanov.I", "Secret7"));
        QVERIFY(logIn("Ivanov.I", "Secret7"));
        // The login matches in any letter case, and getUserLogin records the text as typed, not
        // the stored spelling.
        QVERIFY(logIn("IVANOV.I", "Secret7"));
        QCOMPARE(UserDataBase::instance()->getUserLogin(), QString("IVANOV.I"));
        // The password compare is case-sensitive and exact; each failure, like an unknown login,
        // leaves the current login as after the last success.
        QVERIFY(!logIn("ivanov.i", "secret7"));
        QVERIFY(!logIn("ivanov.i", "Secret"));
        QVERIFY(!logIn("ivanov.i", ""));
        QVERIFY(!logIn("petrov", "Secret7"));
        QCOMPARE(UserDataBase::instance()->getUserLogin(), QString("IVANOV.I"));

        // The login typed in another letter case finds the account; the stored one becomes current.
        QVERIFY(user->updateUserInfo("ivanov.I"));
        QVERIFY(user->getId() >= 2);
        QCOMPARE(user->getLogin(), QString("Ivanov.I"));
        // The full name is surname, first name and patronymic joined by single blanks.
        QCOMPARE(user->getName(), QString("Иванов Иван Иванович"));
        QVERIFY(user->userRole() && user->managerRole() && !user->adminRole());
        // A new account has not logged in yet: it must change its password.
        QVERIFY(!user->firstAuth());
        QVERIFY(user->checkChangePwd());
    }

    void administratorLoginWithOtherPasswordIsAnyLogin()
    {
        // No account may take the built-in administrator's login.
        QVERIFY(!SysUser::instance()->createUser("a", "b", "c", "1", 4, "qarnel", "other1"));
        // The refused creation left no account, so the other password is simply wrong for the
        // reserved login.
        QVERIFY(!logIn("QARNEL", "other1"));
    }

    void deletedAccountNoLongerLogsIn()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Петров", "Пётр", "", "1", 1, "petrov", "pass42"));
        QVERIFY(logIn("petrov", "pass42"));
        QVERIFY(user->updateUserInfo("petrov"));
        // Deletion goes by the id updateUserInfo just loaded; afterwards neither log-in nor lookup
        // finds the login.
        QVERIFY(user->deleteUser(user->getId()));
        QVERIFY(!logIn("petrov", "pass42"));
        QVERIFY(!user->updateUserInfo("petrov"));
    }

    // Each text carries quotes and statement syntax; as a login or password it must act like any
    // unknown value.
    void injectionIsJustAWrongLogin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("or true") << "x' OR '1'='1";
        QTest::newRow("comment") << "QARNEL'--";
        QTest::newRow("union") << "' UNION SELECT 1,1,1,1,1,1,1,4 --";
        QTest::newRow("drop") << "a'; DROP TABLE SYS_USERS; --";
    }

    void injectionIsJustAWrongLogin()
    {
        QFETCH(QString, text);
        SysUser *user = SysUser::instance();
        QVERIFY(user->createUser("Сидоров", "С", "С", "1", 4, "sidorov", "right1"));
        QVERIFY(!logIn(text, text));
        QVERIFY(!logIn("sidorov", text));
        QVERIFY(!user->updateUserInfo(text));
        // A failed lookup leaves SysUser as the guest with id 0 and role 0.
        QCOMPARE(user->getId(), 0);
        QCOMPARE(user->role(), 0);
        // Exactly the one account created above and its credential row remain, so no text added,
        // changed or dropped a row or table.
        QCOMPARE(count("SYS_USERS"), 1);
        QCOMPARE(count("S_CORVANE_CREDENTIALS"), 1);
    }

    void storedUserFields()
    {
        SysUser *user = SysUser::instance();
        const QDateTime changed = QDateTime::fromSecsSinceEpoch(t0);
        // The surname has blanks on both sides and the first name a trailing tab, to show how the
        // loaded name treats whitespace.
        QVERIFY(addUser(7, "kozlov", "  Козлов ", "Антон\t", "", 2, true, changed, "+7 1"));
        // Null role and null flag columns; the checks below read them as role 0 and not yet logged
        // in.
        QVERIFY(addUser(8, "nullrole", "Н", "Н", "Н", QVariant(QVariant::Int), QVariant(QVariant::Bool)));

        QVERIFY(user->updateUserInfo("kozlov"));
        QCOMPARE(user->getId(), 7);
        // Each part is trimmed before joining: "  Козлов " and "Антон\t" give "Козлов" and
        // "Антон", and the empty patronymic still adds its joining blank.
        QCOMPARE(user->getName(), QString("Козлов Антон ")); // an empty patronymic leaves its blank
        QCOMPARE(user->pwdDate(), changed);
        QVERIFY(user->firstAuth());
        QCOMPARE(user->role(), 2);

        QVERIFY(user->updateUserInfo("nullrole"));
        QCOMPARE(user->role(), 0);
        QVERIFY(!user->firstAuth());

        // An unknown login leaves the guest, with the last password date kept.
        QVERIFY(user->updateUserInfo("kozlov"));
        QVERIFY(!user->updateUserInfo("nobody"));
        QCOMPARE(user->getId(), 0);
        QCOMPARE(user->getLogin(), QString("guest"));
        QCOMPARE(user->getName(), QString("гость"));
        QCOMPARE(user->role(), 0);
        QVERIFY(!user->firstAuth());
        QCOMPARE(user->pwdDate(), changed);
    }

    // Role 3 grants only admin rights and 4 grants all three; values outside 0..4, and null, grant
    // none.
    void roleTable_data()
    {
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<bool>("isUser");
        QTest::addColumn<bool>("isManager");
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("0 no access") << QVariant(0) << false << false << false;
        QTest::newRow("1 operator") << QVariant(1) << true << false << false;
        QTest::newRow("2 manager") << QVariant(2) << true << true << false;
        QTest::newRow("3 administrator") << QVariant(3) << false << false << true;
        QTest::newRow("4 full access") << QVariant(4) << true << true << true;
        QTest::newRow("5") << QVariant(5) << false << false << false;
        QTest::newRow("-1") << QVariant(-1) << false << false << false;
        QTest::newRow("null") << QVariant(QVariant::Int) << false << false << false;
    }

    void roleTable()
    {
        QFETCH(QVariant, role);
        QFETCH(bool, isUser);
        QFETCH(bool, isManager);
        QFETCH(bool, isAdmin);
        SysUser *user = SysUser::instance();
        QVERIFY(addUser(3, "roleuser", "Ролев", "Р", "Р", role));
        QVERIFY(user->updateUserInfo("roleuser"));
        QCOMPARE(user->userRole(), isUser);
        QCOMPARE(user->managerRole(), isManager);
        QCOMPARE(user->adminRole(), isAdmin);

        // resetRole clears only the rights; login, name and id loaded earlier stay.
        user->resetRole();
        QVERIFY(!user->userRole() && !user->managerRole() && !user->adminRole());
        QCOMPARE(user->getLogin(), QString("roleuser"));
        QCOMPARE(user->getName(), QString("Ролев Р Р"));
        QCOMPARE(user->getId(), 3);
    }

    // The due test is strict: with 30 days, exactly 30 days elapsed is not due, one second more
    // is, and interval 0 never makes a change due.
    void passwordChangeRule_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<bool>("due");
        QTest::newRow("no interval") << 0 << qint64(400 * 86400) << false;
        QTest::newRow("30 days, a day early") << 30 << qint64(29 * 86400) << false;
        QTest::newRow("30 days exactly") << 30 << qint64(30 * 86400) << false;
        QTest::newRow("30 days and a second") << 30 << qint64(30 * 86400 + 1) << true;
        QTest::newRow("360 days and a second") << 360 << qint64(360 * 86400 + 1) << true;
    }

    void passwordChangeRule()
    {
        QFETCH(int, days);
        QFETCH(qint64, elapsed);
        QFETCH(bool, due);
        SysUser *user = SysUser::instance();
        QVERIFY(setInterval(days));
        QVERIFY(user->createUser("Орлов", "О", "О", "1", 1, "orlov", "first1"));
        QVERIFY(user->updateUserInfo("orlov"));
        // A new account that has not logged in must change its password whatever the interval.
        QVERIFY(user->checkChangePwd()); // not logged in yet

        // The password is changed at t0: the account has logged in since.
        TimeUtil::setClock([] { return t0; });
        QVERIFY(user->updateUser(user->getId(), "Орлов", "О", "О", "orlov", "second2", "1", 1));
        QVERIFY(user->updateUserInfo("orlov"));
        QVERIFY(user->firstAuth());
        // For example, 30 days and a second puts the clock at t0 + 2592001, one second past the
        // 2592000-second interval.
        TimeUtil::setClock([elapsed] { return t0 + elapsed; });
        QCOMPARE(user->checkChangePwd(), due);
    }

    void passwordChangeWithoutDateOrSettings()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(addUser(5, "nodate", "Б", "Б", "Б", 1, true));
        QVERIFY(user->updateUserInfo("nodate"));
        // With no settings row there is no interval, so nothing is due.
        QVERIFY(!user->checkChangePwd()); // no settings row: no interval
        QVERIFY(setInterval(30));
        // Once an interval exists, an account that has logged in but has no password date is due
        // at once.
        QVERIFY(user->checkChangePwd()); // never changed counts as long ago
    }

    void getUserRecord()
    {
        SysUser *user = SysUser::instance();
        QVERIFY(addUser(12, "lebedev", " Лебедев", "Лев", "", 3, true, QVariant(QVariant::DateTime), "+7 (900) 1"));
        // The spy counts emissions at once after each getUser call, so getUser must emit
        // getUserComplete before returning.
        QSignalSpy spy(user, &SysUser::getUserComplete);
        user->getUser(12);
        user->getUser(13);
        QCOMPARE(spy.count(), 2);
        // Fields come back unaltered, leading blank kept, in the order surname, first name,
        // patronymic, login, phone, role.
        QCOMPARE(spy.at(0), QVariantList({" Лебедев", "Лев", "", "lebedev", "+7 (900) 1", 3}));
        // An unknown id still emits once, with empty strings and role 1.
        QCOMPARE(spy.at(1), QVariantList({"", "", "", "", "", 1}));
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
