#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One sensor that a server user may see, with its base station.
struct UserGroupEntry {
    QString sens_mac;
    QString sens_name;
    QString bs_mac;
    QString bs_name;
};

// One server user.
struct UserEntry {
    qint32 id = 0;
    QString username;
    QString email;
    QString password_hash;
    QString auth_key;
    bool blocked_at = false;
    QString first_name;
    QString last_name;
    QString name_by_father;
    QString phone;
    qint32 role = 0;
    QString linkIco;
    QVector<UserGroupEntry> rsGroups;
};
