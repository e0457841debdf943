#pragma once

#include <QObject>

// Storage-conditions excursions, their comments and the reports.
class SysReport : public QObject
{
    Q_OBJECT

public:
    static SysReport *instance();

private:
    explicit SysReport(QObject *parent = nullptr);
};
