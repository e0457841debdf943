#pragma once

#include <QObject>
#include <QString>
#include <QVector>

// The event log of the store side: who did what and when.
class SysLog : public QObject
{
    Q_OBJECT

public:
    static SysLog *instance();

public slots:
    // Writes one entry stamped with the current user's login and name; false,
    // and signalMsg naming the event, when it was not written.
    bool sendReportMessage(QString message);
    // Entries between two "dd.MM.yyyy hh:mm" bounds (both included), of one
    // login or, with an empty one, of everybody; newest first.
    void getList(QString login, QString dateMin, QString dateMax);
    bool saveComment(double id, QString comment);

signals:
    // An event that could not be logged, in words for the user.
    void signalMsg(QString msg);
    void getListComplete(QVector<double> vId, QVector<QString> vDate, QVector<QString> vUser, QVector<QString> vLog,
                         QVector<QString> vComment);
    // getList could not read the log: why, as the store says it (getListComplete is not emitted).
    void getListFailed(QString reason);

private:
    explicit SysLog(QObject *parent = nullptr);
};
