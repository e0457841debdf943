#pragma once

#include "models/userentry.h"

#include <QObject>
#include <QString>
#include <QVector>

// Users of the transport server and the one identified on it. The password
// hash and the auth key of an entry never leave this object.
class Users : public QObject
{
    Q_OBJECT

public:
    static Users *instance();

    QVector<UserEntry> vUsers;
    UserEntry currentUser;

signals:
    void showListComplete(QVector<int> vIdUser, QVector<QString> vFirstName, QVector<QString> vLastName,
                          QVector<QString> vFatherName, QVector<QString> vEmail, QVector<QString> vPhone,
                          QVector<QString> vIcoLink);
    void showUserFromListComplete(QString login, QString eMail, QString firstName, QString lastName,
                                  QString fatherName, QString phone, int role, QString linkIco, QVector<int> vId,
                                  QVector<QString> vGroup, QVector<QString> vSens);

public slots:
    void showList();
    void showUserFromList(int idUser);
    void showUserIdentify();
    int getUserRole();
    int getUserId();
    QString getUserFio();
    // The login of a listed user, shown where the profile gives no name.
    QString loginOf(int idUser);

private:
    explicit Users(QObject *parent = nullptr);
    void emitUser(const UserEntry &user);
};
