#include "models/bs.h"

Bs *Bs::instance()
{
    static Bs object;
    return &object;
}

Bs::Bs(QObject *parent)
    : QObject(parent)
{
}
