#pragma once

#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/userdatabase.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest>

// Store tables of users, sensor sets and the event log in the real database
// file, made by the program's own updater.
namespace UserFixture {

inline QSqlDatabase db()
{
    return UserDataBase::instance()->database();
}

// Opens the file and creates the store tables; call from initTestCase.
inline bool open()
{
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<double>>();
    qRegisterMetaType<QVector<bool>>();
    qRegisterMetaType<QVector<QString>>();
    IniSettings settings; // creates the Velmora folder
    UserDataBase::instance()->connectToDB();
    if (!UserDataBase::instance()->getConnectFlag())
        return false;
    DbUpdater updater;
    QSignalSpy failed(&updater, &DbUpdater::updateError);
    updater.check();
    return failed.isEmpty();
}

inline bool exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// Empties every table the users, sensor sets and log use.
inline bool clear()
{
    for (const char *table : {"SYS_USERS", "S_CORVANE_CREDENTIALS", "S_CORVANE_ARCH_USER", "S_CORVANE_THB_FILTER",
                              "I_USER_COND_RESPONSIBLE", "SYS_APP_SETTINGS", "S_CORVANE_LOG",
                              "S_CONDITIONAL_SENSORS"}) {
        if (!exec(QStringLiteral("DELETE FROM ") + table))
            return false;
    }
    return exec(QStringLiteral("DELETE FROM S_CORVANE"));
}

// A user row as another tool would have written it; role and first-log-in
// flag may be null.
inline bool addUser(int id, const QString &login, const QString &fam, const QString &ima, const QString &oth,
                    const QVariant &role = 1, const QVariant &firstAuth = true,
                    const QVariant &pwdDate = QVariant(QVariant::DateTime), const QString &tel = QString())
{
    return exec(QStringLiteral("INSERT INTO SYS_USERS (ID_USER, USER_LOGIN, USER_FAM, USER_IMA, USER_OTH, USER_AROLE,"
                               " USER_AFIRST_AUTH, USER_ADATE_PSWR, USER_MOBILE_PHONE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, login, fam, ima, oth, role, firstAuth, pwdDate, tel});
}

inline bool addSensor(int id, const QString &name, const QString &uid)
{
    return exec(QStringLiteral("INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_NAME, SENS_UID) VALUES (?, ?, ?)"),
                {id, name, uid});
}

inline bool setInterval(int days)
{
    return exec(QStringLiteral("INSERT INTO S_CORVANE (S_ID, S_INTERVAL_CHANGE_PSWR, S_MAIN_PERSON) VALUES (1, ?, '')"
                               " ON CONFLICT(S_ID) DO UPDATE SET S_INTERVAL_CHANGE_PSWR = excluded.S_INTERVAL_CHANGE_PSWR"),
                {days});
}

// The first column of every row of sql, as text.
inline QStringList column(const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return {QStringLiteral("<failed>")};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Runs the log-in check; true only when it answered once, with true.
inline bool logIn(const QString &login, const QString &password)
{
    QSignalSpy spy(UserDataBase::instance(), &UserDataBase::authComplete);
    UserDataBase::instance()->checkUser(login, password);
    if (spy.count() != 1)
        qWarning() << "authComplete emitted" << spy.count() << "times";
    return spy.count() == 1 && spy.first().first().toBool();
}

inline int count(const QString &table)
{
    const QStringList n = column(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return n.size() == 1 ? n.first().toInt() : -1;
}

} // namespace UserFixture
