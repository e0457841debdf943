#pragma once

#include "reports/thbnode.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

// Storage-conditions excursions, their corrective-action comments and the reports.
class SysReport : public QObject
{
    Q_OBJECT

public:
    static SysReport *instance();

    // The excursion list. A load on the database thread replaces it as a whole
    // when it ends; the screens read it after the load's completion signal.
    QVector<ThbNode> thbNodes() const;
    void setThbNodes(QVector<ThbNode> nodes);
    void appendThbNodes(const QString &sensorName, QVector<ThbNode> nodes);
    void clearThbNodes();

    // Rebuilds the excursion list from the device log held by Sensor.
    Q_INVOKABLE void addThbNodeFromRam();

public slots:
    void getReport();
    QString getReportComment(int idOut);
    bool saveReportComment(int idOut, QString comment);

signals:
    void sendReportMeas(QVector<int> vId, QVector<QString> vName, QVector<QString> vParam, QVector<QString> vOut,
                        QVector<QString> vIn, QVector<bool> vfComment);

private:
    explicit SysReport(QObject *parent = nullptr);

    mutable QMutex nodesMutex;
    QVector<ThbNode> nodes;
};
