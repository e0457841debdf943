#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QtGlobal>

// One stock (delivery point) of a client.
struct StockRecord {
    qint32 stock_id = 0;
    QString address;
    QString latitude;
    QString longitude;
    QString fio;
    QString email;
    QString phone;
    QString commet;
    bool report_full = false;
    // Members a save sends back untouched, as the server gave them ("coords",
    // "commet", "report_full", "report_link"); a rounded or split copy would change them.
    QVariantMap sent;
};

// One client with its stocks.
struct ClientRecord {
    qint32 client_id = 0;
    QString unp;
    QString contact_fio;
    QString name;
    QString full_name;
    QString emails;
    QString phones;
    QVector<StockRecord> stocks;
};
