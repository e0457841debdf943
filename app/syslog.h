#pragma once

#include <QObject>

// The event log of the store side.
class SysLog : public QObject
{
    Q_OBJECT

public:
    static SysLog *instance();

private:
    explicit SysLog(QObject *parent = nullptr);
};
