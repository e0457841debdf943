#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// The current local user: identity and role for the whole run.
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

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    QString getLogin() const { return m_login; }
    void setLogin(const QString &login) { m_login = login; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int id() const { return m_id; }
    int role() const { return m_role; }

private:
    explicit SysUser(QObject *parent = nullptr);

    int m_id = 4;
    QString m_login;
    QString m_name;
    bool m_firstAuth = false;
    QDateTime m_pwdDate;
    int m_role = 4;
};
