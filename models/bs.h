#pragma once

#include "models/bsrecord.h"

#include <QMap>
#include <QObject>
#include <QVector>

// Base stations and cars as the transport server reports them.
class Bs : public QObject
{
    Q_OBJECT

public:
    static Bs *instance();

    QVector<BsRecord> stations;
    BsRecord currentStation;
    QMap<int, QString> cars;

private:
    explicit Bs(QObject *parent = nullptr);
};
