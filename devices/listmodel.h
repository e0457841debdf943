#pragma once

#include "devices/sensorlist.h"

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The store side's sensor list (QML "thbCardModel") with the check marks that
// choose the sensors of the charts and reports. The reload runs on the
// database worker with its own connection and swaps its result in at the end,
// so the GUI thread always reads a complete list.
class ListModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector<int> vSENS_ID READ vSensId)
    Q_PROPERTY(QVector<double> vSENS_TIME READ vSensTime)
    Q_PROPERTY(QVector<double> vSENS_TEMP READ vSensTemp)
    Q_PROPERTY(QVector<double> vSENS_HUM READ vSensHum)
    Q_PROPERTY(QVector<double> vSENS_PRES READ vSensPres)
    Q_PROPERTY(QVector<QString> vSENS_UID READ vSensUid)
    Q_PROPERTY(QVector<int> vSENS_TYPE READ vSensType)
    Q_PROPERTY(QVector<QString> vSENS_NAME READ vSensName)
    Q_PROPERTY(QVector<double> vSENS_BAT READ vSensBat)
    Q_PROPERTY(QVector<double> vSENS_TEMP_H READ vSensTempH)
    Q_PROPERTY(QVector<double> vSENS_TEMP_L READ vSensTempL)
    Q_PROPERTY(QVector<double> vSENS_HUM_H READ vSensHumH)
    Q_PROPERTY(QVector<double> vSENS_HUM_L READ vSensHumL)
    Q_PROPERTY(QVector<double> vSENS_PRES_H READ vSensPresH)
    Q_PROPERTY(QVector<double> vSENS_PRES_L READ vSensPresL)
    Q_PROPERTY(QVector<bool> vSENS_APPLY_SETTINGS READ vSensApplySettings)
    Q_PROPERTY(QVector<int> vSENS_MEAS_INT READ vSensMeasInt)
    Q_PROPERTY(QVector<int> vSENS_TX_INT READ vSensTxInt)
    Q_PROPERTY(QVector<int> vSENS_TX_SNR READ vSensTxSnr)
    Q_PROPERTY(QVariantMap mapChecked READ getMapChecked)
    Q_PROPERTY(bool zrx1Type MEMBER zrx1Type WRITE setZrx1Type)
    Q_PROPERTY(bool zrx2Type MEMBER zrx2Type WRITE setZrx2Type)

public:
    static ListModel *instance();

    QVector<int> vSensId() const;
    QVector<double> vSensTime() const;
    QVector<double> vSensTemp() const;
    QVector<double> vSensHum() const;
    QVector<double> vSensPres() const;
    QVector<QString> vSensUid() const;
    QVector<int> vSensType() const;
    QVector<QString> vSensName() const;
    QVector<double> vSensBat() const;
    QVector<double> vSensTempH() const;
    QVector<double> vSensTempL() const;
    QVector<double> vSensHumH() const;
    QVector<double> vSensHumL() const;
    QVector<double> vSensPresH() const;
    QVector<double> vSensPresL() const;
    QVector<bool> vSensApplySettings() const;
    QVector<int> vSensMeasInt() const;
    QVector<int> vSensTxInt() const;
    QVector<int> vSensTxSnr() const;
    QVariantMap getMapChecked() const;
    void setZrx1Type(bool on);
    void setZrx2Type(bool on);

    // The whole list at once, consistent across columns.
    SensorListRows rows() const;

signals:
    void updateThbConfig(int id, QString name, double t_l, double t_h, double h_l, double h_h, double p_l,
                         double p_h, int meas_int, int tx_int);

public slots:
    // Reloads the list for user idUser; called on the database worker thread
    // with that thread's connection. A list that could not be read leaves the
    // one before, and returns false with why.
    bool updateModel(QSqlDatabase db, int idUser, QString *error = nullptr);
    void mapCheckedChange(int idSens, bool state);
    void mapCheckedChange(bool state);
    bool mapCheckedState();
    void clearMapChecked();
    void refreshMapChecked(QVector<int> vId);
    QVector<int> sensGetShowVector();
    QString getListName(QVector<int> vId);

private:
    explicit ListModel(QObject *parent = nullptr);

    template<typename T>
    QVector<T> column(QVector<T> SensorListRows::*member) const;

    mutable QMutex mutex; // guards everything below: the worker swaps, the GUI reads
    QVector<int> showVector;
    SensorListRows list;
    QVariantMap mapChecked;
    bool zrx1Type = true;
    bool zrx2Type = true;
};
