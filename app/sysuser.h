#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

class QSqlQuery;

// The current local user: identity and role for the whole run; the local
// accounts, the user lists and the per-user sensor sets.
class SysUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId WRITE setId)
    Q_PROPERTY(QString login READ getLogin WRITE setLogin)
    Q_PROPERTY(QString name READ getName WRITE setName)

public:
    static SysUser *instance();

    // Until somebody logs in, the built-in default user is current.
    static const char *const defaultUser;
    // The built-in administrator, who needs no database.
    static const char *const adminLogin;
    static const char *const adminPassword;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    QString getLogin() const { return m_login; }
    void setLogin(const QString &login) { m_login = login; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int id() const { return m_id; }
    int role() const { return m_role; }
    bool firstAuth() const { return m_firstAuth; }
    QDateTime pwdDate() const { return m_pwdDate; }

    // The role's name in the user lists.
    static QString roleName(int role);

public slots:
    // Current user and roles.
    bool updateUserInfo(QString _login);
    bool userRole();
    bool managerRole();
    bool adminRole();
    void resetRole();
    bool checkChangePwd();
    void getUser(int _id);

    // Accounts.
    bool updateUser(int idUser, QString Family, QString fName, QString sName, QString login, QString pas,
                    QString tel, int indexRole);
    bool createUser(QString Family, QString fName, QString sName, QString tel, int roleIndex, QString login,
                    QString password);
    bool deleteUser(int idUser);
    // Whether the account still exists: another window on the same file may have deleted it.
    // An account that cannot be read counts as existing (getReadError says why).
    bool userExists(int idUser);
    // Why the last read (a list, an account, the log-in's user) could not be made,
    // in words for the user; empty after a good read. A list that could not be
    // read is still answered, empty.
    QString getReadError();

    // User lists and sensor sets.
    void getListUsers();
    void getSimpleListUsers(bool fNullUser);
    void getSimpleListUsers();
    void getListHistoryLogin();
    void getListSensors(int idUser);
    void getListFilterSensors(int idUser);
    bool updateSensForUser(int idUser, QVector<int> idSens);
    bool updateSensFilterUser(int idUser, QVector<int> idSens);
    // The sensors of the user's alert list that a filter of idSens would drop.
    QVector<int> alertsOutsideFilter(int idUser, QVector<int> idSens);

signals:
    void getUserComplete(QString fam, QString fName, QString sName, QString login, QString tel, int role);
    // The fifth vector carries the role names and the sixth the telephones,
    // whatever their names say: the users page relies on this order.
    void getListUsersComplete(QVector<int> vId, QVector<QString> vFam, QVector<QString> vName,
                              QVector<QString> vFatherName, QVector<QString> vPhone, QVector<QString> vRole);
    void getSimpleListUsersComplete(QVector<int> vId, QVector<QString> vData, QVector<QString> vLogin);
    void getListHistoryLoginComplete(QVector<int> vId, QVector<QString> vLogin);
    void getListSensorsComplete(QVector<int> idSens, QVector<QString> nameSens, QVector<QString> uidSens,
                                QVector<bool> statSens);
    // deleteUser found no account idUser: it had been deleted elsewhere.
    void userGone(int idUser);

private:
    explicit SysUser(QObject *parent = nullptr);
    void resetToGuest();
    // Records why a read failed; false, for the caller to return.
    bool readFailed(const QSqlQuery &query);

    QString m_readError;

    int m_id = 4;
    QString m_login;
    QString m_name;
    bool m_firstAuth = false;
    QDateTime m_pwdDate;
    int m_role = 4;
};
