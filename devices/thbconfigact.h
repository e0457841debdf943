#pragma once

#include <QObject>

// Sensor configuration records of the store side.
class ThbConfigAct : public QObject
{
    Q_OBJECT

public:
    explicit ThbConfigAct(QObject *parent = nullptr);
};
