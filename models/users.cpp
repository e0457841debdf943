#include "models/users.h"

Users *Users::instance()
{
    static Users object;
    return &object;
}

Users::Users(QObject *parent)
    : QObject(parent)
{
}
