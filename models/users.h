#pragma once

#include "models/userentry.h"

#include <QObject>
#include <QVector>

// Users of the transport server and the one identified on it.
class Users : public QObject
{
    Q_OBJECT

public:
    static Users *instance();

    QVector<UserEntry> vUsers;
    UserEntry currentUser;

private:
    explicit Users(QObject *parent = nullptr);
};
