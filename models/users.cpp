/*
 * Serves the held user list (vUsers) and the identified user (currentUser) to the display,
 * answering by emitting parallel vectors. Lookups by id scan the list, and the first match wins.
 */
#include "models/users.h"

Users *Users::instance()
{
    // A function-local static, built on the first call and shared afterwards.
    static Users object;
    return &object;
}

Users::Users(QObject *parent)
    : QObject(parent)
{
}

void Users::showList()
{
    QVector<int> vIdUser;
    QVector<QString> vFirstName, vLastName, vFatherName, vEmail, vPhone, vIcoLink;
    for (const UserEntry &u : qAsConst(vUsers)) {
        vIdUser.append(u.id);
        vFirstName.append(u.first_name);
        vLastName.append(u.last_name);
        vFatherName.append(u.name_by_father);
        vEmail.append(u.email);
        vPhone.append(u.phone);
        vIcoLink.append(u.linkIco);
    }
    emit showListComplete(vIdUser, vFirstName, vLastName, vFatherName, vEmail, vPhone, vIcoLink);
}

QString Users::loginOf(int idUser)
{
    for (const UserEntry &u : qAsConst(vUsers))
        if (u.id == idUser)
            return u.username;
    // Empty text when no listed user has the id.
    return QString();
}

void Users::emitUser(const UserEntry &user)
{
    QVector<int> vId;
    QVector<QString> vGroup, vSens;
    // Rows are numbered from 1 in group order, not by any stored id.
    int n = 1;
    for (const UserGroupEntry &g : user.rsGroups) {
        vId.append(n++);
        vGroup.append(g.bs_name + QStringLiteral(" (") + g.bs_mac + QLatin1Char(')'));
        vSens.append(g.sens_name + QStringLiteral(" (") + g.sens_mac + QLatin1Char(')'));
    }
    emit showUserFromListComplete(user.username, user.email, user.first_name, user.last_name, user.name_by_father,
                                  user.phone, user.role, user.linkIco, vId, vGroup, vSens);
}

void Users::showUserFromList(int idUser)
{
    // For an unknown id nothing is emitted, so no answer arrives.
    for (const UserEntry &u : qAsConst(vUsers)) {
        if (u.id == idUser) {
            emitUser(u);
            return;
        }
    }
}

void Users::showUserIdentify()
{
    emitUser(currentUser);
}

int Users::getUserRole()
{
    return currentUser.role;
}

int Users::getUserId()
{
    return currentUser.id;
}

QString Users::getUserFio()
{
    // Joined with one space, so an empty part leaves a stray space.
    return currentUser.first_name + QLatin1Char(' ') + currentUser.last_name;
}
