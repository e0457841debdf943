// Every read of the settings, users, rooms and sensor records against a
// database file that cannot be read: each says why, and none hands over an
// empty answer as if the store were empty.
#include "app/credentials.h"
#include "app/sysadmin.h"
#include "app/sysuser.h"
#include "devices/sysmaps.h"
#include "devices/thbconfigact.h"
#include "tests/app/userfixture.h"
#include "tests/support/unreadablestore.h"

#include <functional>

using namespace UserFixture;

namespace {

// What one read answered: whether it carried the store's data, and why it could not be made.
struct Answer {
    // True when the read handed back what initTestCase stored: a non-empty list, the expected
    // code, a found user or a passed log-in check.
    bool data = false;
    // The object's read-error text, taken right after the read; an empty text means no failure was
    // reported.
    QString error;
};

using Read = std::function<Answer()>;

// The first argument of the only emission of signal during read, as a list's length.
template <typename Sender, typename Signal>
int listed(Sender *sender, Signal signal, const std::function<void()> &read)
{
    // The spy is made before the call and counted right after it, so only emissions made during
    // the call are seen.
    QSignalSpy spy(sender, signal);
    read();
    // No emission, or more than one, gives -1, which the callers' "> 0" and "> 1" checks treat as
    // no data.
    if (spy.count() != 1)
        return -1;
    const QVariant first = spy.first().first();
    // The first argument is tried as a vector of ints, then of doubles. Anything else counts as
    // one entry if its string is non-empty, and as none otherwise.
    if (first.canConvert<QVector<int>>())
        return first.value<QVector<int>>().size();
    if (first.canConvert<QVector<double>>())
        return first.value<QVector<double>>().size();
    return first.toString().isEmpty() ? 0 : 1;
}

// The room id that initTestCase stores in S_CORVANE_MAP_ICO and places sensor 10 in; the marker
// and placing reads ask for it.
const qint64 roomId = 1700000000;

// Builds one named read per store query, and the map's keys become the data rows in QMap's sorted
// order. The closures hold admin and sensors as pointers, so both objects must outlive every call
// of a returned read.
QMap<QString, Read> reads(SysAdmin *admin, ThbConfigAct *sensors)
{
    SysUser *users = SysUser::instance();
    SysMaps *maps = SysMaps::instance();
    // The argument is evaluated before getReadError is called, so the error text belongs to that
    // same read.
    const auto ofUsers = [users](bool data) { return Answer{data, users->getReadError()}; };
    const auto ofMaps = [maps](bool data) { return Answer{data, maps->getReadError()}; };
    return {
        {"users", [=] { return ofUsers(listed(users, &SysUser::getListUsersComplete, [=] { users->getListUsers(); }) > 0); }},
        {"users to pick", [=] {
             return ofUsers(listed(users, &SysUser::getSimpleListUsersComplete,
                                   [=] { users->getSimpleListUsers(false); }) > 0);
         }},
        {"logins ever created", [=] {
             return ofUsers(listed(users, &SysUser::getListHistoryLoginComplete,
                                   [=] { users->getListHistoryLogin(); }) > 0);
         }},
        {"alert list", [=] {
             // initTestCase makes user 2 responsible for sensor 11, so this list is not empty.
             return ofUsers(listed(users, &SysUser::getListSensorsComplete, [=] { users->getListSensors(2); }) > 0);
         }},
        {"filter", [=] {
             // User 3 has sensor 10 in S_CORVANE_THB_FILTER, and the answer comes on the same
             // signal as the alert list.
             return ofUsers(listed(users, &SysUser::getListSensorsComplete, [=] { users->getListFilterSensors(3); })
                            > 0);
         }},
        {"account", [=] {
             return ofUsers(listed(users, &SysUser::getUserComplete, [=] { users->getUser(2); }) > 0);
         }},
        {"user logging in", [=] {
             // This also makes ivanov the current user, which cleanupTestCase undoes.
             const bool found = users->updateUserInfo("ivanov");
             return ofUsers(found);
         }},
        {"alerts a filter drops", [=] { return ofUsers(!users->alertsOutsideFilter(2, {10}).isEmpty()); }},
        {"password interval", [=] { return Answer{admin->getPwdInterval() == 2, admin->getReadError()}; }},
        {"responsible person", [=] { return Answer{!admin->getMainUser().isEmpty(), admin->getReadError()}; }},
        {"organisation", [=] {
             return Answer{listed(admin, &SysAdmin::getCompanyDataComplete, [=] { admin->getCompanyData(); }) > 0,
                           admin->getReadError()};
         }},
        {"rooms", [=] {
             // The add entry is always there.
             return ofMaps(listed(maps, &SysMaps::getMapListComplete, [=] { maps->update(); }) > 1);
         }},
        {"markers", [=] {
             return ofMaps(listed(maps, &SysMaps::getSensPlaceComplete, [=] { maps->getSensPlace(roomId, 0); }) > 0);
         }},
        {"sensors to place", [=] {
             return ofMaps(listed(maps, &SysMaps::sensByMapComplete, [=] { maps->sensByMap(roomId, 0); }) > 0);
         }},
        {"sensor record", [=] {
             // The setInfo signal counts as sensor 10's record only if its third argument carries
             // text.
             QSignalSpy info(sensors, &ThbConfigAct::setInfo);
             sensors->thbConf_GetID(10);
             return Answer{info.count() == 1 && !info.first().at(2).toString().isEmpty(), sensors->getReadError()};
         }},
        {"log-in check", [=] {
             // The log-in check answers through UserDataBase's own signal and auth error, not
             // through a read error.
             QSignalSpy auth(UserDataBase::instance(), &UserDataBase::authComplete);
             // The password matches the credentials inserted at the end of initTestCase.
             UserDataBase::instance()->checkUser("ivanov", "start1");
             return Answer{auth.count() == 1 && auth.first().first().toBool(), UserDataBase::instance()->getAuthError()};
         }},
    };
}

} // namespace

class TestStoreReads : public QObject
{
    Q_OBJECT

private slots:
    // Fills every table that a read touches, so each read in the map has data while the file is
    // readable.
    void initTestCase()
    {
        QVERIFY(open());
        QVERIFY(clear());
        QVERIFY(addUser(2, "ivanov", "Иванов", "Иван", "Иванович", 4));
        QVERIFY(addUser(3, "petrov", "Петров", "Пётр", "Петрович", 1));
        QVERIFY(addSensor(10, "Склад", "A1"));
        QVERIFY(addSensor(11, "Аптека", "B2"));
        // One archived log-in, so "logins ever created" has a row.
        QVERIFY(exec("INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN, ARCH_USER_ACCOUNT)"
                     " VALUES (1700000000, 'ivanov', 2)"));
        QVERIFY(exec("INSERT INTO I_USER_COND_RESPONSIBLE (ID_USER, ID_SENS) VALUES (2, 11)"));
        QVERIFY(exec("INSERT INTO S_CORVANE_THB_FILTER (USER_ID, THB_ID) VALUES (3, 10)"));
        // 90 days are stored here, and getPwdInterval reads them back as code 2, which the
        // password interval read expects.
        QVERIFY(exec("INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON, S_INTERVAL_CHANGE_PSWR) VALUES (1, 'Технолог', 90)"));
        QVERIFY(exec("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
                     " VALUES ('ООО', 'Минск', 'CORVANE')"));
        // Earlier map rows are removed, so the rooms and markers reads see only the room added
        // next.
        QVERIFY(exec("DELETE FROM S_CORVANE_MAP_ICO"));
        QVERIFY(exec("DELETE FROM S_CORVANE_MAP_THB"));
        QVERIFY(exec("INSERT INTO S_CORVANE_MAP_ICO (ROOM_ID, ROOM_NAME) VALUES (?, 'Склад')", {roomId}));
        QVERIFY(exec("INSERT INTO S_CORVANE_MAP_THB (THB_ID, MAP_ID, COORD_X, COORD_Y) VALUES (10, ?, 5, 5)", {roomId}));
        // Stores the credentials that the log-in check read verifies.
        QVERIFY(Credentials::insert(db(), "ivanov", Credentials::make("start1")));
    }

    // The objects are built here only to get the names, and each name becomes one row.
    void everyReadSaysWhyItFailed_data()
    {
        QTest::addColumn<QString>("read");
        SysAdmin admin(nullptr);
        ThbConfigAct sensors;
        for (const QString &name : reads(&admin, &sensors).keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyReadSaysWhyItFailed()
    {
        QFETCH(QString, read);
        SysAdmin admin(nullptr);
        ThbConfigAct sensors;
        // The name comes from the rows of the _data function, so the lookup always finds a read.
        const Read run = reads(&admin, &sensors).value(read);

        Answer answer = run();
        QVERIFY2(answer.data, "the store's data are read");
        QCOMPARE(answer.error, QString());
        {
            // Leaving this scope ends the unreadable state, so the third read below sees a
            // readable file.
            UnreadableStore unreadable(UserDataBase::databasePath());
            // The test is skipped rather than failed where the process cannot take read access
            // away from itself.
            if (!unreadable.ok())
                QSKIP("this process cannot make the journal read-only for itself");
            answer = run();
        }
        QVERIFY2(!answer.data, "nothing is answered for the store's data");
        // The expected text is SQLite's own message for a file it cannot open.
        QCOMPARE(answer.error, QString("unable to open database file"));
        // Readable again: the same read says nothing of the failure.
        answer = run();
        QVERIFY(answer.data);
        QCOMPARE(answer.error, QString());
    }

    // Rows that stop with an error part-way are not a shorter list.
    void failureAfterSomeRowsIsAFailure()
    {
        // The real table is moved aside, and a view takes its name. The view's last row computes
        // abs of the smallest 64-bit integer, which SQLite rejects with "integer overflow" after
        // the real rows have been stepped.
        QVERIFY(exec("ALTER TABLE S_CORVANE_ARCH_USER RENAME TO ARCH_KEPT"));
        QVERIFY(exec("CREATE VIEW S_CORVANE_ARCH_USER AS SELECT ARCH_USER_ID, ARCH_USER_LOGIN FROM ARCH_KEPT"
                     " UNION ALL SELECT abs(-9223372036854775807 - 1), 'broken'"));
        QSignalSpy listed(SysUser::instance(), &SysUser::getListHistoryLoginComplete);
        SysUser::instance()->getListHistoryLogin();
        // The error is read before the schema is put back, and the schema is put back before any
        // QCOMPARE, so a failed check cannot leave the view behind for later tests.
        const QString error = SysUser::instance()->getReadError();
        QVERIFY(exec("DROP VIEW S_CORVANE_ARCH_USER"));
        QVERIFY(exec("ALTER TABLE ARCH_KEPT RENAME TO S_CORVANE_ARCH_USER"));
        QCOMPARE(error, QString("integer overflow"));
        QCOMPARE(listed.count(), 1);
        // The logins read before the failure are not emitted, and the second argument stays empty.
        QCOMPARE(listed.first().at(1).value<QVector<QString>>(), QVector<QString>());
    }

    void closedConnectionIsNamed()
    {
        UserDataBase::instance()->closeDataBase();
        SysUser::instance()->getListUsers();
        const QString error = SysUser::instance()->getReadError();
        // The connection is restored before the comparison, so a failure does not leave it closed.
        UserDataBase::instance()->connectToDB();
        // This is the no-connection text, given when no driver error exists.
        QCOMPARE(error, QString("нет подключения к базе данных"));
    }

    // The "user logging in" read left ivanov as the current user; this puts qarnel back.
    void cleanupTestCase() { SysUser::instance()->updateUserInfo("qarnel"); }
};

QTEST_MAIN(TestStoreReads)
#include "tst_storereads.moc"
