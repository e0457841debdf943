// The account operations of SysUser: every change is one transaction over
// the user row, the archive of logins and the password hash.
#include "app/credentials.h"
#include "app/sqltransaction.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "app/userslog.h"
#include "models/timeutil.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

Q_LOGGING_CATEGORY(lcUsers, "corvane.users")

namespace {

QDateTime now()
{
    return QDateTime::fromSecsSinceEpoch(TimeUtil::nowSecs());
}

bool execOrWarn(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qCWarning(lcUsers) << q.lastError().text();
    return false;
}

// Whether the first column of sql holds login, compared trimmed and in upper
// case; -1 when the table cannot be read.
int loginListed(QSqlDatabase db, const QString &sql, const QString &login)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        qCWarning(lcUsers) << q.lastError().text();
        return -1;
    }
    const QString upper = login.toUpper();
    while (q.next()) {
        if (q.value(0).toString().trimmed().toUpper() == upper)
            return 1;
    }
    return 0;
}

// The login of account idUser: false when SYS_USERS cannot be read; found
// false and an empty login when the account does not exist.
bool storedLogin(QSqlDatabase db, int idUser, bool *found, QString *login)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT USER_LOGIN FROM SYS_USERS WHERE ID_USER = :idUser"));
    q.bindValue(QStringLiteral(":idUser"), idUser);
    if (!execOrWarn(q))
        return false;
    *found = q.next();
    *login = *found ? q.value(0).toString() : QString();
    return true;
}

} // namespace

bool SysUser::updateUser(int idUser, QString Family, QString fName, QString sName, QString login, QString pas,
                         QString tel, int indexRole)
{
    const bool newPassword = !pas.isEmpty();
    const Credentials::Secret secret = newPassword ? Credentials::make(pas) : Credentials::Secret();
    QSqlDatabase db = UserDataBase::instance()->database();
    return Sql::inTransaction(db, [&] {
        bool found = false;
        QString stored;
        if (!storedLogin(db, idUser, &found, &stored))
            return false;
        // Saving over an account deleted meanwhile must not report success.
        if (!found)
            return false;
        // The password hash is keyed by the login: renaming would orphan it.
        if ( stored.toUpper() != login.toUpper()) {
            qCWarning(lcUsers) << "the login of an account cannot change";
            return false;
        }
        // A password is set only on an account that has one.
        if (newPassword && !Credentials::replace(db, login, secret))
            return false;

        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE SYS_USERS SET USER_FAM=:family, USER_IMA=:ima, USER_OTH=:oth,"
                                 " USER_AROLE=:idRole, USER_LOGIN=:login, USER_MOBILE_PHONE=:tel,"
                                 " USER_AFIRST_AUTH=:auth")
                  + (newPassword ? QStringLiteral(", USER_ADATE_PSWR=:dt") : QString())
                  + QStringLiteral(" WHERE ID_USER=:idUser"));
        q.bindValue(QStringLiteral(":family"), Family);
        q.bindValue(QStringLiteral(":ima"), fName);
        q.bindValue(QStringLiteral(":oth"), sName);
        q.bindValue(QStringLiteral(":idRole"), indexRole);
        q.bindValue(QStringLiteral(":login"), login);
        q.bindValue(QStringLiteral(":tel"), tel);
        q.bindValue(QStringLiteral(":auth"), true);
        if (newPassword)
            q.bindValue(QStringLiteral(":dt"), now());
        q.bindValue(QStringLiteral(":idUser"), idUser);
        return execOrWarn(q);
    });
}

bool SysUser::createUser(QString Family, QString fName, QString sName, QString tel, int roleIndex, QString login,
                         QString password)
{
    // An account under the built-in administrator's login would enter with full access.
    if (login.isEmpty() || password.isEmpty() || login.toUpper() == QLatin1String(adminLogin))
        return false;
    const Credentials::Secret secret = Credentials::make(password);
    QSqlDatabase db = UserDataBase::instance()->database();
    return Sql::inTransaction(db, [&] {
        if (Credentials::exists(db, login) != 0)
            return false;
        // A login created once, deleted or not, is never created again.
        if (loginListed(db, QStringLiteral("select ARCH_USER_LOGIN from S_CORVANE_ARCH_USER"), login) != 0
            || loginListed(db, QStringLiteral("select USER_LOGIN from SYS_USERS"), login) != 0)
            return false;

        // ID_USER 1 is never listed, so no account may get it. Nor may the id of
        // an account deleted since: a page still open on that account would
        // save its sets onto the new one. The archive keeps every id given.
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT MAX(m) FROM (SELECT MAX(ID_USER) AS m FROM SYS_USERS"
                                      " UNION ALL SELECT MAX(ARCH_USER_ACCOUNT) FROM S_CORVANE_ARCH_USER)"))
            || !last.next()) {
            qCWarning(lcUsers) << last.lastError().text();
            return false;
        }
        const qint64 newId = qMax<qint64>(2, last.value(0).toLongLong() + 1);
        last.finish();

        const QDateTime created = now();
        QSqlQuery arch(db);
        arch.prepare(QStringLiteral("INSERT INTO S_CORVANE_ARCH_USER (ARCH_USER_ID, ARCH_USER_LOGIN, ARCH_USER_ACCOUNT)"
                                    " VALUES (:id, :login, :account)"));
        arch.bindValue(QStringLiteral(":id"), qint64(quint32(created.toSecsSinceEpoch())));
        arch.bindValue(QStringLiteral(":login"), login);
        arch.bindValue(QStringLiteral(":account"), newId);
        if (!execOrWarn(arch))
            return false;

        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO SYS_USERS (ID_USER, ID_DEP, ID_JOB, USER_FAM, USER_IMA, USER_OTH,"
                                 " USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE, USER_ADATE_PSWR)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : {QVariant(newId), QVariant(1), QVariant(2), QVariant(Family), QVariant(fName),
                                  QVariant(sName), QVariant(login), QVariant(tel), QVariant(roleIndex),
                                  QVariant(created)})
            q.addBindValue(v);
        if (!execOrWarn(q))
            return false;
        // Rows left under this id by an account deleted from an older version
        // or another window would limit the new account from the start.
        for (const char *sql : {"DELETE FROM S_CORVANE_THB_FILTER WHERE USER_ID = :idUser",
                                "DELETE FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = :idUser",
                                "DELETE FROM SYS_APP_SETTINGS WHERE ID_USER = :idUser"}) {
            QSqlQuery clean(db);
            clean.prepare(QString::fromLatin1(sql));
            clean.bindValue(QStringLiteral(":idUser"), newId);
            if (!execOrWarn(clean))
                return false;
        }
        return Credentials::insert(db, login, secret);
    });
}

bool SysUser::deleteUser(int idUser)
{
    QSqlDatabase db = UserDataBase::instance()->database();
    bool found = false;
    const bool done = Sql::inTransaction(db, [&] {
        QString login;
        if (!storedLogin(db, idUser, &found, &login))
            return false;
        login = login.toUpper();
        qCDebug(lcUsers).noquote() << QStringLiteral("LOGIN =") + login;

        static const char *const steps[][2] = {
            {"DELETE FROM SYS_APP_SETTINGS WHERE ID_USER = :idUser", "SUCCESS Delete from table_app_settings"},
            {"DELETE FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = :idUser", "SUCCESS Delete from I_USER_COND_RESP"},
            {"DELETE FROM S_CORVANE_THB_FILTER WHERE USER_ID = :idUser", "SUCCESS Delete from S_CORVANE_THB_FILTER"},
            {"DELETE FROM SYS_USERS WHERE ID_USER = :idUser", "SUCCESS Delete from SYS_USERS"},
        };
        for (const auto &step : steps) {
            QSqlQuery q(db);
            q.prepare(QString::fromLatin1(step[0]));
            q.bindValue(QStringLiteral(":idUser"), idUser);
            if (!execOrWarn(q))
                return false;
            qCDebug(lcUsers) << step[1];
        }
        // Without its password the login can no longer enter.
        if (!Credentials::remove(db, login))
            return false;
        qCDebug(lcUsers) << "SUCCESS Delete USER FROM DB";
        return true;
    });
    // Deleted elsewhere before: this user deleted nothing.
    if (done && !found)
        emit userGone(idUser);
    return done;
}
