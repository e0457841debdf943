/*
 * Keeps the logged-in user's identity and role for the whole run, and answers the role checks and
 * the password-age check from that state. updateUserInfo fills the state, either for the built-in
 * administrator without the database or from a SYS_USERS row. The role checks and checkChangePwd
 * then read what it left. Each read clears m_readError first and sets it through readFailed when a
 * query fails, so getReadError describes only the latest read.
 */
#include "app/sysuser.h"

#include "app/storeerror.h"
#include "app/userdatabase.h"
#include "app/userslog.h"
#include "models/timeutil.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const char *const SysUser::defaultUser = "CORVANE";
const char *const SysUser::adminLogin = "QARNEL";
const char *const SysUser::adminPassword = "quillbert";

SysUser *SysUser::instance()
{
    static SysUser object;
    return &object;
}

SysUser::SysUser(QObject *parent)
    : QObject(parent)
    , m_login(QString::fromLatin1(defaultUser))
    , m_name(QString::fromLatin1(defaultUser))
{
}

QString SysUser::roleName(int role)
{
    static const char *const names[] = {
        QT_TR_NOOP("Нет доступа"), QT_TR_NOOP("Оператор"), QT_TR_NOOP("Менеджер"),
        QT_TR_NOOP("Администратор"), QT_TR_NOOP("Полный доступ"),
    };
    // Roles 1 to 4 have their own names; any other value, such as 7 or -1, falls back to index 0,
    // the no-access name.
    return tr(names[role >= 1 && role <= 4 ? role : 0]);
}

void SysUser::resetToGuest()
{
    m_id = 0;
    m_firstAuth = false;
    m_login = QStringLiteral("guest");
    m_name = tr("гость");
    m_role = 0;
}

bool SysUser::updateUserInfo(QString _login)
{
    // Resetting first means a login that is not found, or a row without an id, leaves a guest with
    // role 0 instead of the previous user.
    resetToGuest();
    m_readError.clear();
    const QString upper = _login.toUpper();
    if (upper == QLatin1String(adminLogin)) {
        m_id = 0;
        m_login = QString::fromLatin1(adminLogin);
        m_name = QStringLiteral("admin");
        m_firstAuth = true;
        // The password date is set to now, so checkChangePwd does not find this account due for a
        // change.
        m_pwdDate = QDateTime::fromSecsSinceEpoch(TimeUtil::nowSecs());
        m_role = 4;
        return true;
    }

    // Logins match in any letter case, as the log-in check does; the stored
    // login becomes current.
    QSqlQuery q(UserDataBase::instance()->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select ID_USER, USER_LOGIN, USER_FAM, USER_IMA, USER_OTH, USER_AFIRST_AUTH,"
                               " USER_ADATE_PSWR, USER_AROLE from SYS_USERS")))
        return readFailed(q);
    bool found = false;
    // Every row is scanned and compared in upper case; if several rows match, the last one read
    // wins.
    while (q.next()) {
        if (q.value(1).toString().toUpper() != upper)
            continue;
        // A matching row with a null id ends the search at once and keeps the guest values.
        if (q.value(0).isNull())
            return false;
        found = true;
        m_id = q.value(0).toInt();
        m_login = q.value(1).toString();
        m_name = q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed()
                 + QLatin1Char(' ') + q.value(4).toString().trimmed();
        m_firstAuth = q.value(5).toBool();
        m_pwdDate = q.value(6).isNull() ? QDateTime() : q.value(6).toDateTime();
        m_role = q.value(7).toInt();
    }
    // A row read before a stepping error may already be copied into the fields, so the user is
    // reset again.
    if (q.lastError().isValid()) {
        resetToGuest();
        return readFailed(q);
    }
    return found;
}

bool SysUser::userRole()
{
    // Role 3 passes only adminRole, and role 4 passes all three checks.
    return m_role == 1 || m_role == 2 || m_role == 4;
}

bool SysUser::managerRole()
{
    return m_role == 2 || m_role == 4;
}

bool SysUser::adminRole()
{
    return m_role == 3 || m_role == 4;
}

void SysUser::resetRole()
{
    m_role = 0;
}

bool SysUser::checkChangePwd()
{
    m_readError.clear();
    // A true result asks for a password change, and an account whose first-auth flag is not set
    // always gets one.
    if (!m_firstAuth)
        return true;
    QSqlQuery q(UserDataBase::instance()->database());
    int days = 0;
    if (q.exec(QStringLiteral("select S_INTERVAL_CHANGE_PSWR from S_CORVANE WHERE S_ID=1"))) {
        while (q.next())
            days = q.value(0).toInt();
    }
    // A failed read counts as an interval of 0, which needs no change.
    if (q.lastError().isValid()) {
        readFailed(q);
        days = 0;
    }
    if (days == 0)
        return false;
    if (!m_pwdDate.isValid())
        return true;
    // For example, with 30 days the limit is 2,592,000 seconds, so a password set at time T is due
    // once now passes T + 2,592,000.
    return m_pwdDate.toSecsSinceEpoch() + qint64(days) * 86400 < TimeUtil::nowSecs();
}

void SysUser::getUser(int _id)
{
    QString fam, fName, sName, login, tel;
    int role = 1;
    m_readError.clear();
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral("SELECT USER_FAM, USER_IMA, USER_OTH, USER_LOGIN, USER_MOBILE_PHONE, USER_AROLE"
                             " FROM SYS_USERS WHERE ID_USER = :id"));
    q.bindValue(QStringLiteral(":id"), _id);
    if (q.exec()) {
        while (q.next()) {
            fam = q.value(0).toString();
            fName = q.value(1).toString();
            sName = q.value(2).toString();
            login = q.value(3).toString();
            tel = q.value(4).toString();
            role = q.value(5).toInt();
        }
    }
    // After a failed read, the signal is still sent with empty strings and role 1, so the listener
    // always gets an answer.
    if (q.lastError().isValid()) {
        readFailed(q);
        fam = fName = sName = login = tel = QString();
        role = 1;
    }
    emit getUserComplete(fam, fName, sName, login, tel, role);
}

bool SysUser::readFailed(const QSqlQuery &query)
{
    m_readError = StoreError::of(query);
    qCWarning(lcUsers).noquote() << "not read:" << m_readError;
    return false;
}

QString SysUser::getReadError()
{
    return m_readError;
}
