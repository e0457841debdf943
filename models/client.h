/*
 * Declares the Client singleton: public vectors of clients and the organisation card that other
 * code fills. Its slots read them and answer through signals of parallel vectors or single
 * records.
 */
#pragma once

#include "models/clientrecord.h"

#include <QObject>
#include <QString>
#include <QVector>

// Clients with their stocks, and the organisation card.
class Client : public QObject
{
    Q_OBJECT

public:
    // Returns the one shared instance; the constructor is private.
    static Client *instance();

    // One contact text of a ";"-separated list as the lists show it.
    static QString shortContact(const QString &text);

    QVector<ClientRecord> vClient;
    // A single client record whose first stock, if any, supplies the card's address.
    ClientRecord orgCard;

signals:
    // Sent by both showList and showStockList, each filling the columns the other leaves blank.
    void showListComplete(QVector<int> vId, QVector<QString> vUnp, QVector<QString> vNameLong,
                          QVector<QString> vNameShort, QVector<QString> vEmail, QVector<QString> vPhone,
                          QVector<QString> vAdr, QVector<QString> vFio, QVector<QString> vFTable,
                          QVector<int> vStocId, QVector<QString> vStocLat, QVector<QString> vStocLong);
    void showInfoComplete(QString _unp, QString _nameFull, QString _nameShort, QString _email, QString _phone,
                          QString _fio);
    // kept is the stock's sent map, for the save to return unchanged.
    void showStockInfoComplete(QString _address, QString _fio, QString _eMail, QString _phone, bool _fTable,
                               QString _latitude, QString _longitude, QVariantMap kept);
    void showClientMarkerComplete(QVector<QString> vData, QVector<QString> vLat, QVector<QString> vLong);
    void showOrgCardComplete(QString fullName, QString name, QString unp, QString email, QString phone,
                             QString address, QString contact);

public slots:
    void showList();
    void removeStockFromList(int idClient, int idStock);
    void showStockList(int id);
    void showInfo(int id);
    void showStockInfo(int idClient, int idStock);
    void showClientMarker();
    void showOrgCard();

private:
    explicit Client(QObject *parent = nullptr);
    const ClientRecord *find(int id) const;
};
