/*
 * Prepares and inspects the settings pages' SQLite store and environment. It rebuilds and empties
 * the store tables, inserts a fixed set of accounts, sensors and organisation data, logs an
 * account in and runs the test's own statements. On request it also breaks the environment by
 * holding a read-only wrapper on a settings file, a lock file for the database or an unreadable
 * store object. Each is held in a member, and resetting that member undoes the earlier state. A
 * message handler, chained in front of whatever handler was installed, passes each message to the
 * QML and network warning records.
 */
#include "tests/qml/settingsfixture.h"

#include "app/credentials.h"
#include "app/dbfilelock.h"
#include "app/dbschema.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "tests/qml/servercontrol.h"
#include "tests/qml/simcontrol.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/storescreendata.h"
#include "tests/support/testenv.h"
#include "tests/support/unreadablestore.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The handler that was in place before watchWarnings(); messages go on to it, so the test logger
// still sees them.
QtMessageHandler chained = nullptr;

// Warnings from QML code fail the test through SimControl's record, those of
// network replies where the test asks for them.
void recordQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SimControl::recordIfQmlWarning(type, message);
    ServerControl::recordIfNetworkWarning(type, message);
    if (chained)
        chained(type, context, message);
}

} // namespace

SettingsFixture::SettingsFixture(QObject *parent)
    : QObject(parent)
{
}

void SettingsFixture::watchWarnings()
{
    QtMessageHandler current = qInstallMessageHandler(recordQmlWarnings);
    // A second call would get recordQmlWarnings back; chaining it to itself would recurse without
    // end, so the earlier chained handler is kept.
    if (current != recordQmlWarnings)
        chained = current;
}

void SettingsFixture::unwatchWarnings()
{
    // The logger's handler goes back in place; a stale one must never be called later.
    if (chained) {
        qInstallMessageHandler(chained);
        chained = nullptr;
    }
}

bool SettingsFixture::fill()
{
    const QSqlDatabase db = UserDataBase::instance()->database();
    // Nothing is inserted when the store is closed or clearing fails; the statements stop at the
    // first failure and leave the rows already inserted in place.
    if (!db.isOpen() || !clearStore())
        return false;
    // IDs 1, 2, 3 and 5 leave 4 free for the temporary row that restoreDefaultUser() inserts.
    const char *const statements[] = {
        // Row 1 is the installation's own and never listed.
        "INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE)"
        " VALUES (1, 'SYSDBA', '', '', 'SYSDBA', '', 4)",
        "INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE,"
        " USER_AFIRST_AUTH) VALUES (2, 'Иванов', 'Иван', 'Иванович', 'ivanov', '+375291112233', 4, 1)",
        "INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE,"
        " USER_AFIRST_AUTH) VALUES (3, 'Петров', 'Пётр', '<b>Петрович</b>', 'petrov', '+375297654321', 1, 1)",
        "INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE,"
        " USER_AFIRST_AUTH) VALUES (5, 'Сидорова', 'Анна', 'Олеговна', 'sidorova', '+375330000000', 3, 1)",
        "INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN) VALUES (1700000000, 'ivanov')",
        "INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN) VALUES (1700000100, 'petrov')",
        "INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN) VALUES (1700000200, 'sidorova')",
        "INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID, SENS_TYPE) VALUES (10, 'Склад 1', 'A1B2C3', 8)",
        "INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID, SENS_TYPE) VALUES (11, 'Аптека', 'D4E5F6', 2)",
        "INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID, SENS_TYPE)"
        " VALUES (12, '<i>Холодильник</i>', '0A0B0C', 14)",
        // Ivanov is alerted about the pharmacy; Petrov sees the store and the pharmacy only.
        "INSERT INTO I_USER_COND_RESPONSIBLE (ID_USER, ID_SENS) VALUES (2, 11)",
        "INSERT INTO S_CORVANE_THB_FILTER (USER_ID, THB_ID) VALUES (3, 10)",
        "INSERT INTO S_CORVANE_THB_FILTER (USER_ID, THB_ID) VALUES (3, 11)",
        "INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON, S_INTERVAL_CHANGE_PSWR) VALUES (1, 'Главный технолог', 90)",
        "INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
        " VALUES ('ООО «Север»', 'г. Минск, ул. Лесная, 1', 'CORVANE')",
    };
    for (const char *statement : statements) {
        if (!exec(QString::fromUtf8(statement)))
            return false;
    }
    // One account with a password: hashing takes its time.
    return Credentials::insert(db, QStringLiteral("ivanov"), Credentials::make(QStringLiteral("start1")));
}

bool SettingsFixture::clearStore()
{
    const QSqlDatabase db = UserDataBase::instance()->database();
    // Tables are created before anything is deleted, so the DELETEs below have tables to act on
    // even in a fresh database file.
    DbSchema::createSqliteTables(db);
    for (const QString &statement : DbSchema::storeTableStatements()) {
        if (!exec(statement))
            return false;
    }
    // Each table is emptied by its own statement; the first failing statement ends the clear with
    // false and leaves the later tables as they were.
    const char *const statements[] = {
        "DELETE FROM SYS_USERS", "DELETE FROM S_CORVANE_CREDENTIALS", "DELETE FROM S_CORVANE_ARCH_USER",
        "DELETE FROM I_USER_COND_RESPONSIBLE", "DELETE FROM S_CORVANE_THB_FILTER", "DELETE FROM SYS_APP_SETTINGS",
        "DELETE FROM S_CONDITIONAL_SENSORS", "DELETE FROM I_TEST_CONDITIONS", "DELETE FROM S_CORVANE_LOG",
        "DELETE FROM S_ORGANIZATION", "DELETE FROM S_CORVANE",
    };
    for (const char *statement : statements) {
        if (!exec(QString::fromUtf8(statement)))
            return false;
    }
    return true;
}

bool SettingsFixture::restoreStoreData()
{
    // The sample data is written only after a successful clear, because && stops at the first
    // false.
    return clearStore() && StoreScreenData::fill(UserDataBase::instance()->database());
}

bool SettingsFixture::logIn(const QString &login)
{
    // Loads the account with this login into the shared SysUser; its result is what the test sees
    // as success.
    return SysUser::instance()->updateUserInfo(login);
}

void SettingsFixture::restoreDefaultUser()
{
    // The start-up user is loaded from a row of its own, which goes again at once.
    SysUser *user = SysUser::instance();
    // ID 4 is not used by fill(), so this temporary row does not collide with the fixture's
    // accounts.
    exec(QStringLiteral("INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_AROLE)"
                        " VALUES (4, '', '', '', 'CORVANE', 4)"));
    user->updateUserInfo(QStringLiteral("CORVANE"));
    user->setName(QStringLiteral("CORVANE"));
    exec(QStringLiteral("DELETE FROM SYS_USERS WHERE ID_USER = 4"));
}

SettingsFixture::~SettingsFixture() = default;

bool SettingsFixture::lockPublicSettings(bool locked)
{
    // Any earlier read-only wrapper is dropped first, which makes that file writable again. The
    // public and user files share this member, so locking one unlocks the other.
    readOnly.reset();
    if (!locked)
        return true;
    readOnly.reset(new ReadOnlyFile(TestEnv::publicIniPath()));
    return readOnly->ok();
}

bool SettingsFixture::holdDatabaseElsewhere(bool held)
{
    UserDataBase *db = UserDataBase::instance();
    // Closing first lets connectToDB() run again against the new lock state, as at a start.
    db->closeDataBase();
    otherCopy.reset();
    if (held) {
        otherCopy.reset(new QLockFile(DbFileLock::lockPathFor(UserDataBase::databasePath())));
        // tryLock(0) does not wait: if the lock is already held, this fails at once and the
        // database stays closed.
        if (!otherCopy->tryLock(0))
            return false;
    }
    db->connectToDB();
    // Success means the outcome matches the request: with held true the connection must fail, and
    // with held false it must succeed.
    return db->getConnectFlag() != held;
}

bool SettingsFixture::makeStoreUnreadable(bool unreadable)
{
    // Destroying any earlier object first gives the file back before a new one is made.
    unreadableStore.reset();
    if (!unreadable)
        return true;
    unreadableStore.reset(new UnreadableStore(UserDataBase::databasePath()));
    return unreadableStore->ok();
}

bool SettingsFixture::lockUserSettings(bool locked)
{
    readOnly.reset();
    if (!locked)
        return true;
    readOnly.reset(new ReadOnlyFile(TestEnv::userIniPath()));
    return readOnly->ok();
}

QString SettingsFixture::settingsFile(bool publicFile) const
{
    return publicFile ? TestEnv::publicIniPath() : TestEnv::userIniPath();
}

bool SettingsFixture::exec(const QString &statement)
{
    QSqlQuery query(UserDataBase::instance()->database());
    if (query.exec(statement))
        return true;
    // The warning also passes through the installed message handler; the test sees the failure
    // through the false return.
    qWarning("fixture statement failed: %s", qPrintable(query.lastError().text()));
    return false;
}

QVariantList SettingsFixture::rows(const QString &statement)
{
    QVariantList result;
    QSqlQuery query(UserDataBase::instance()->database());
    // A failing query yields an empty list, the same as a query with no rows.
    if (!query.exec(statement))
        return result;
    while (query.next()) {
        QVariantList row;
        // The column count is read from each row's record, so every row lists all the selected
        // columns in order.
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i));
        result.append(QVariant(row));
    }
    return result;
}

QStringList SettingsFixture::logTexts()
{
    QStringList texts;
    // ORDER BY ID_LOG gives the order of writing; each row holds the single LOG_TEXT column.
    const QVariantList all = rows(QStringLiteral("SELECT LOG_TEXT FROM S_CORVANE_LOG ORDER BY ID_LOG"));
    for (const QVariant &row : all)
        texts.append(row.toList().value(0).toString());
    return texts;
}

bool SettingsFixture::offerEnglish(bool offered)
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Language_en.qm");
    // The file is removed in both cases, because QFile::copy does not overwrite an existing file.
    QFile::remove(beside);
    // With offered false, success means that the file is now absent.
    return offered ? QFile::copy(QStringLiteral(CORVANE_ENGLISH_QM), beside) : !QFile::exists(beside);
}
