#pragma once

#include <QObject>

// Offers newer program versions and starts the chosen installer.
class SysUpdate : public QObject
{
    Q_OBJECT

public:
    static SysUpdate *instance();

private:
    explicit SysUpdate(QObject *parent = nullptr);
};
