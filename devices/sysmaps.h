#pragma once

#include <QObject>

// Rooms with their pictures and the positions of sensors on them.
class SysMaps : public QObject
{
    Q_OBJECT

public:
    static SysMaps *instance();

private:
    explicit SysMaps(QObject *parent = nullptr);
};
