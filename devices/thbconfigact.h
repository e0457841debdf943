#pragma once

#include <QObject>
#include <QString>
#include <QVector>

// Sensor configuration records of the store side: one row of
// S_CONDITIONAL_SENSORS read for the configuration screen and written back.
class ThbConfigAct : public QObject
{
    Q_OBJECT

public:
    explicit ThbConfigAct(QObject *parent = nullptr);

signals:
    void setInfo(QString devType, QString UID, QString devName, QString date, double bat, bool fSettings);
    void setMeas(double Temp, double TempLow, double TempHigh, double Hum, double HumLow, double HumHigh,
                 double Pres, double PresLow, double PresHigh, QString TempAlertMin, QString TempAlertMax,
                 QString HumAlertMin, QString HumAlertMax, QString PresAlertMin, QString PresAlertMax);
    void setRadio(double time, int MeasInt, int PeriodSend);
    void setAdmin(QVector<QString> admin, int len);
    void setParamOk();
    void setParamERROR();
    void setAlertOk();
    void setAlertERROR();

public slots:
    void thbConf_GetID(int id);
    void thbConf_WriteToDB(int id, QString devType, QString devName, QString TempLow, QString TempHigh,
                           QString HumLow, QString HumHigh, QString PresLow, QString PresHigh, QString MeasInt,
                           QString PeriodSend);
    void thbSetAlert(int id, QString TempAlertMin, QString TempAlertMax, QString HumAlertMin, QString HumAlertMax,
                     QString PresAlertMin, QString PresAlertMax);
    // Why the last thbConf_GetID could not read the store, in words for the
    // user; empty after a good read. The record is then answered empty.
    QString getReadError();

private:
    QString readError;
};
