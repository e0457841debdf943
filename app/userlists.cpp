// The user lists and the per-user sensor sets of SysUser.
#include "app/sqltransaction.h"
#include "app/storeerror.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "app/userslog.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Every helper below gets the connection from UserDataBase's single instance, so their queries
// share that connection and any transaction open on it.
QSqlDatabase database()
{
    return UserDataBase::instance()->database();
}

// The ids of one user's rows in a per-user table; ok false when it cannot be
// read, and then error (when given) says why.
QVector<int> userIds(QSqlDatabase db, const QString &sql, int idUser, bool *ok, QString *error)
{
    QVector<int> ids;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":idUser"), idUser);
    *ok = q.exec();
    while (*ok && q.next())
        ids.append(q.value(0).toInt());
    // A step that fails ends the rows as their end would.
    if (q.lastError().isValid()) {
        *ok = false;
        // Reached both when exec failed and when a step failed, since lastError stays set in
        // either case.
        if (error)
            *error = StoreError::of(q);
        // The partly read ids are dropped, so callers decide by ok and never by the size of the
        // result.
        ids.clear();
    }
    return ids;
}

// An empty result with ok true means the user has no filter, which SensorRows::read takes as every
// sensor.
QVector<int> filterOf(QSqlDatabase db, int idUser, bool *ok, QString *error = nullptr)
{
    return userIds(db, QStringLiteral("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = :idUser"), idUser, ok,
                   error);
}

// The sensors ticked for the user's alerts.
QVector<int> alertsOf(QSqlDatabase db, int idUser, bool *ok, QString *error = nullptr)
{
    return userIds(db, QStringLiteral("SELECT ID_SENS FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = :idUser"), idUser,
                   ok, error);
}

// Deletes the user's rows of table, then inserts one row per id in order.
bool replaceSet(QSqlDatabase db, const QString &table, const QString &userColumn, const QString &sensColumn,
                int idUser, const QVector<int> &idSens, const char *deleted, const char *inserted)
{
    QSqlQuery del(db);
    // Table and column names cannot be bound, so they are spliced in with arg; the callers in this
    // file pass constant names.
    del.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :idUser").arg(table, userColumn));
    del.bindValue(QStringLiteral(":idUser"), idUser);
    // Returns false at the first failing statement, leaving any undoing of the rows already
    // deleted to the caller's transaction.
    if (!del.exec()) {
        qCWarning(lcUsers) << del.lastError().text();
        return false;
    }
    qCDebug(lcUsers) << deleted;
    // An empty set is a valid request: the user's rows are just removed.
    if (idSens.isEmpty())
        return true;
    QSqlQuery ins(db);
    // Prepared once and rebound for each id: ids {4, 9} run two inserts in that order, and a
    // duplicate id is inserted as often as it is given.
    ins.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:idSens, :idUser)").arg(table, sensColumn, userColumn));
    for (int id : idSens) {
        ins.bindValue(QStringLiteral(":idSens"), id);
        ins.bindValue(QStringLiteral(":idUser"), idUser);
        if (!ins.exec()) {
            qCWarning(lcUsers) << ins.lastError().text();
            return false;
        }
    }
    qCDebug(lcUsers) << inserted;
    return true;
}

// False when the user is gone or SYS_USERS cannot be read (then error, when
// given, says why): a set saved for a deleted account would pass to the next
// account given its id.
bool accountExists(QSqlDatabase db, int idUser, QString *error = nullptr)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM SYS_USERS WHERE ID_USER = :idUser"));
    q.bindValue(QStringLiteral(":idUser"), idUser);
    if (!q.exec()) {
        qCWarning(lcUsers) << q.lastError().text();
        if (error)
            *error = StoreError::of(q);
        return false;
    }
    // One row is enough; the query selects a constant, so no column is read.
    if (q.next())
        return true;
    // No row and no error means the account is absent; an error while stepping counts as a read
    // failure instead.
    if (q.lastError().isValid()) {
        if (error)
            *error = StoreError::of(q);
        return false;
    }
    qCWarning(lcUsers) << "no account" << idUser;
    return false;
}

// The alert set, kept in I_USER_COND_RESPONSIBLE, with its log texts.
bool replaceAlerts(QSqlDatabase db, int idUser, const QVector<int> &idSens)
{
    return replaceSet(db, QStringLiteral("I_USER_COND_RESPONSIBLE"), QStringLiteral("ID_USER"),
                      QStringLiteral("ID_SENS"), idUser, idSens, "SUCCESS Delete USER_SENS DATA",
                      "SUCCESS Insert USER_SENS DATA");
}

// Four parallel vectors with one entry per sensor at the same index, in the order read; flag
// starts false and only mark sets it.
struct SensorRows {
    QVector<int> id;
    QVector<QString> name, uid;
    QVector<bool> flag;

    // Every sensor by name; with a filter, only the sensors it holds. Why it
    // could not be read goes to error.
    bool read(QSqlDatabase db, const QVector<int> &filter, QString *error)
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ID_SENS, SENS_NAME, SENS_UID FROM S_CONDITIONAL_SENSORS"
                                   " ORDER BY SENS_NAME ASC"))) {
            *error = StoreError::of(q);
            return false;
        }
        while (q.next()) {
            const int sens = q.value(0).toInt();
            // Filter {3, 7} keeps only sensors 3 and 7; an empty filter keeps them all.
            if (!filter.isEmpty() && !filter.contains(sens))
                continue;
            id.append(sens);
            name.append(q.value(1).toString());
            uid.append(q.value(2).toString());
            flag.append(false);
        }
        // A step that fails leaves some rows already appended; the callers clear them because
        // error is set.
        if (q.lastError().isValid()) {
            *error = StoreError::of(q);
            return false;
        }
        return true;
    }

    // Resets all four vectors together, so they keep the same length.
    void clear()
    {
        *this = SensorRows();
    }

    // Ticks each row whose sensor is in ids; ids with no row are ignored. contains scans ids
    // linearly, so the work grows as rows times ids.
    void mark(const QVector<int> &ids)
    {
        for (int i = 0; i < id.size(); ++i) {
            if (ids.contains(id[i]))
                flag[i] = true;
        }
    }
};

} // namespace

void SysUser::getListUsers()
{
    QVector<int> vId;
    QVector<QString> vFam, vName, vFatherName, vRoleText, vTel;
    // Cleared first, so that after the call m_readError speaks only of this read.
    m_readError.clear();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_AROLE, USER_MOBILE_PHONE"
                              " FROM SYS_USERS"))) {
        while (q.next()) {
            const int id = q.value(0).toInt();
            // The account with id 1 is never listed.
            if (id == 1)
                continue;
            vId.append(id);
            vFam.append(q.value(1).toString());
            vName.append(q.value(2).toString());
            vFatherName.append(q.value(3).toString());
            vRoleText.append(roleName(q.value(4).toInt()));
            vTel.append(q.value(5).toString());
        }
    }
    // Part of a list would pass for the whole one.
    if (q.lastError().isValid()) {
        readFailed(q);
        vId.clear();
        vFam.clear();
        vName.clear();
        vFatherName.clear();
        vRoleText.clear();
        vTel.clear();
    }
    // Emitted on failure too, with empty vectors, so a receiver always gets an answer.
    emit getListUsersComplete(vId, vFam, vName, vFatherName, vRoleText, vTel);
}

void SysUser::getSimpleListUsers(bool fNullUser)
{
    QVector<int> vId;
    QVector<QString> vData, vLogin;
    m_readError.clear();
    // With fNullUser an entry with id 0 and an empty login heads the list.
    if (fNullUser) {
        vId.append(0);
        vData.append(tr("Все пользователи"));
        vLogin.append(QString());
    }
    // listed is 1 or 0, the entries made before the query, so a failed read shrinks the lists back
    // to just that head rather than to nothing.
    const int listed = vId.size();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN FROM SYS_USERS"))) {
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (id == 1)
                continue;
            vId.append(id);
            // Surname, first name and the third name joined by single spaces; an empty part leaves
            // two spaces together.
            vData.append(q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString() + QLatin1Char(' ')
                         + q.value(3).toString());
            vLogin.append(q.value(4).toString());
        }
    }
    if (q.lastError().isValid()) {
        readFailed(q);
        vId.resize(listed);
        vData.resize(listed);
        vLogin.resize(listed);
    }
    emit getSimpleListUsersComplete(vId, vData, vLogin);
}

void SysUser::getSimpleListUsers()
{
    getSimpleListUsers(false);
}

void SysUser::getListHistoryLogin()
{
    QVector<int> vId;
    QVector<QString> vLogin;
    m_readError.clear();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select ARCH_USER_ID, ARCH_USER_LOGIN from S_CORVANE_ARCH_USER"))) {
        while (q.next()) {
            vId.append(int(q.value(0).toUInt()));
            vLogin.append(q.value(1).toString());
        }
    }
    if (q.lastError().isValid()) {
        readFailed(q);
        vId.clear();
        vLogin.clear();
    }
    emit getListHistoryLoginComplete(vId, vLogin);
}

void SysUser::getListSensors(int idUser)
{
    QSqlDatabase db = database();
    m_readError.clear();
    bool ok = false;
    // The filter is read first, since SensorRows::read needs it to choose the sensors to keep.
    const QVector<int> filter = filterOf(db, idUser, &ok, &m_readError);
    SensorRows rows;
    // Any part not read leaves the list unread: without the filter it would
    // offer sensors the user does not see, without the alerts no ticks.
    if (ok && rows.read(db, filter, &m_readError)) {
        // Read only after the rows, so ticks land only on sensors that passed the filter.
        const QVector<int> alerts = alertsOf(db, idUser, &ok, &m_readError);
        if (ok)
            rows.mark(alerts);
    }
    // m_readError decides rather than ok, because each of the three reads fills it when it fails,
    // so one check covers them all.
    if (!m_readError.isEmpty()) {
        qCWarning(lcUsers).noquote() << "sensors of user" << idUser << "not read:" << m_readError;
        rows.clear();
    }
    emit getListSensorsComplete(rows.id, rows.name, rows.uid, rows.flag);
}

void SysUser::getListFilterSensors(int idUser)
{
    QSqlDatabase db = database();
    m_readError.clear();
    SensorRows rows;
    bool ok = false;
    // Here every sensor is listed and the filter supplies the ticks, instead of limiting the rows
    // as getListSensors does.
    if (rows.read(db, {}, &m_readError)) {
        const QVector<int> filter = filterOf(db, idUser, &ok, &m_readError);
        if (ok)
            rows.mark(filter);
    }
    if (!m_readError.isEmpty()) {
        qCWarning(lcUsers).noquote() << "filter of user" << idUser << "not read:" << m_readError;
        rows.clear();
    }
    // Answers through the same signal as getListSensors, so the signal alone does not tell a
    // receiver which of the two lists it got.
    emit getListSensorsComplete(rows.id, rows.name, rows.uid, rows.flag);
}

bool SysUser::updateSensForUser(int idUser, QVector<int> idSens)
{
    QSqlDatabase db = database();
    // The existence check and the replacement run in one transaction; && stops at a missing
    // account, so nothing is deleted or inserted for it.
    return Sql::inTransaction(db, [&] { return accountExists(db, idUser) && replaceAlerts(db, idUser, idSens); });
}

bool SysUser::updateSensFilterUser(int idUser, QVector<int> idSens)
{
    QSqlDatabase db = database();
    return Sql::inTransaction(db, [&] {
        if (!accountExists(db, idUser))
            return false;
        if (!replaceSet(db, QStringLiteral("S_CORVANE_THB_FILTER"), QStringLiteral("USER_ID"),
                        QStringLiteral("THB_ID"), idUser, idSens, "SUCCESS Delete USER_FILTER DATA",
                        "SUCCESS Insert USER_FILTER DATA"))
            return false;
        // No filter: the user sees every sensor and keeps the alert list.
        if (idSens.isEmpty())
            return true;
        bool ok = false;
        // Read in the same transaction, after the filter rows were replaced.
        const QVector<int> alerts = alertsOf(db, idUser, &ok);
        if (!ok)
            return false;
        // Keeps only the alerts whose sensor is in the new filter, in stored order: alerts {2, 5,
        // 8} with filter {5, 8, 9} leave {5, 8}.
        QVector<int> remaining;
        for (int id : alerts) {
            if (idSens.contains(id))
                remaining.append(id);
        }
        return replaceAlerts(db, idUser, remaining);
    });
}

QVector<int> SysUser::alertsOutsideFilter(int idUser, QVector<int> idSens)
{
    QVector<int> dropped;
    m_readError.clear();
    // An empty filter hides no sensor, so no alert would be dropped.
    if (idSens.isEmpty())
        return dropped;
    bool ok = false;
    // When the alerts cannot be read, alertsOf returns an empty list, so the result is empty and
    // m_readError holds the reason; the check against dropped keeps each id once.
    for (int id : alertsOf(database(), idUser, &ok, &m_readError)) {
        if (!idSens.contains(id) && !dropped.contains(id))
            dropped.append(id);
    }
    return dropped;
}

bool SysUser::userExists(int idUser)
{
    m_readError.clear();
    // Also true when the read failed, with m_readError set; only a successful read that finds no
    // row gives false.
    return accountExists(database(), idUser, &m_readError) || !m_readError.isEmpty();
}
