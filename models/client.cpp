/*
 * Turns the Client singleton's clients and stocks into the parallel vectors and texts its signals
 * send to the views. Client and stock lists share one signal, leaving blank the fields a row does
 * not have. Lookups go by client id, and an id that matches nothing emits nothing.
 * removeStockFromList is the one slot that changes data, and it emits nothing.
 */
#include "models/client.h"

Client *Client::instance()
{
    static Client object;
    return &object;
}

Client::Client(QObject *parent)
    : QObject(parent)
{
}

QString Client::shortContact(const QString &text)
{
    // "a@b;c@d" gives "a@b ...", a text starting with ";" gives " ...", and empty gives "...". A
    // text without ";" is returned as is.
    const int separator = text.indexOf(QLatin1Char(';'));
    if (separator >= 0)
        return text.left(separator) + QStringLiteral(" ...");
    return text.isEmpty() ? QStringLiteral("...") : text;
}

// A linear scan that returns the first client with the id; the pointer is into vClient and must
// not be kept past a change to it.
const ClientRecord *Client::find(int id) const
{
    for (const ClientRecord &c : vClient) {
        if (c.client_id == id)
            return &c;
    }
    return nullptr;
}

void Client::showList()
{
    QVector<int> vId, vStocId;
    QVector<QString> vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable, vStocLat, vStocLong;
    for (const ClientRecord &c : qAsConst(vClient)) {
        vId.append(c.client_id);
        vUnp.append(c.unp);
        vNameLong.append(c.full_name);
        vNameShort.append(c.name);
        vEmail.append(shortContact(c.emails));
        vPhone.append(shortContact(c.phones));
        // Client rows fill the stock-only columns with blanks and stock id 0, so the row layout
        // matches showStockList.
        vAdr.append(QString());
        vFio.append(c.contact_fio);
        vFTable.append(QString());
        vStocId.append(0);
        vStocLat.append(QString());
        vStocLong.append(QString());
    }
    emit showListComplete(vId, vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable, vStocId, vStocLat,
                          vStocLong);
}

void Client::removeStockFromList(int idClient, int idStock)
{
    // Only the first client with the id is searched, and only its first stock with the id is
    // removed; the views are not told.
    for (ClientRecord &c : vClient) {
        if (c.client_id != idClient)
            continue;
        for (int i = 0; i < c.stocks.size(); ++i) {
            if (c.stocks.at(i).stock_id == idStock) {
                c.stocks.removeAt(i);
                return;
            }
        }
        return;
    }
}

void Client::showStockList(int id)
{
    const ClientRecord *c = find(id);
    if (!c)
        return;
    QVector<int> vId, vStocId;
    QVector<QString> vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable, vStocLat, vStocLong;
    // One row per stock, each repeating the client's id and UNP; an empty contact name shows as
    // "..." and the full-report flag as "+" or "-".
    for (const StockRecord &s : c->stocks) {
        vId.append(c->client_id);
        vUnp.append(c->unp);
        vNameLong.append(QString());
        vNameShort.append(QString());
        vEmail.append(shortContact(s.email));
        vPhone.append(shortContact(s.phone));
        vAdr.append(s.address);
        vFio.append(s.fio.isEmpty() ? QStringLiteral("...") : s.fio);
        vFTable.append(s.report_full ? QStringLiteral("+") : QStringLiteral("-"));
        vStocId.append(s.stock_id);
        vStocLat.append(s.latitude);
        vStocLong.append(s.longitude);
    }
    emit showListComplete(vId, vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable, vStocId, vStocLat,
                          vStocLong);
}

void Client::showInfo(int id)
{
    if (const ClientRecord *c = find(id))
        emit showInfoComplete(c->unp, c->full_name, c->name, c->emails, c->phones, c->contact_fio);
}

void Client::showStockInfo(int idClient, int idStock)
{
    // Unlike removeStockFromList, the search goes on to later clients with the same id until one
    // has the stock.
    for (const ClientRecord &c : qAsConst(vClient)) {
        if (c.client_id != idClient)
            continue;
        for (const StockRecord &s : c.stocks) {
            if (s.stock_id == idStock) {
                emit showStockInfoComplete(s.address, s.fio, s.email, s.phone, s.report_full, s.latitude,
                                           s.longitude, s.sent);
                return;
            }
        }
    }
}

void Client::showClientMarker()
{
    QVector<QString> vData, vLat, vLong;
    for (const ClientRecord &c : qAsConst(vClient)) {
        // One marker per stock, named after its client; a client without stocks gets none.
        for (const StockRecord &s : c.stocks) {
            vData.append(c.name);
            vLat.append(s.latitude);
            vLong.append(s.longitude);
        }
    }
    emit showClientMarkerComplete(vData, vLat, vLong);
}

void Client::showOrgCard()
{
    // Before the first card reply the card has no stock, hence no address.
    const QString address = orgCard.stocks.isEmpty() ? QString() : orgCard.stocks.first().address;
    emit showOrgCardComplete(orgCard.full_name, orgCard.name, orgCard.unp, orgCard.emails, orgCard.phones, address,
                             orgCard.contact_fio);
}
