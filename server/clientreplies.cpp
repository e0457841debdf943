/*
 * Parses JSON replies about clients and their stocks and applies them to an in-memory client list.
 * Create and update replies are first merged with the posted fields through
 * ReplyShape::withPosted. Creating or updating a stock moves its client to the end of the list.
 * readStock serves both full reads, which set every field, and partial updates, which touch only
 * members the object carries.
 */
#include "server/clientreplies.h"

#include "server/replyshape.h"
#include "server/replyvalue.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace ReplyValue;

namespace {

void readClient(const QJsonObject &object, ClientRecord &client)
{
    client.client_id = toInt(object.value(key("client_id")));
    client.unp = toText(object.value(key("unp")));
    client.contact_fio = toText(object.value(key("contact_fio")));
    client.name = toText(object.value(key("name")));
    client.full_name = toText(object.value(key("full_name")));
    client.emails = toText(object.value(key("emails")));
    client.phones = toText(object.value(key("phones")));
}

bool carries(const QJsonObject &object, const char *name)
{
    const QJsonValue v = object.value(key(name));
    // Absent and null both count as not carried.
    return !(v.isUndefined() || v.isNull());
}

// A stock object into stock. withComment: only the client list carries the
// stock's comment. onlyCarried: a member left out (or null) keeps its field.
void readStock(const QJsonObject &object, StockRecord &stock, bool withComment, bool onlyCarried)
{
    const auto has = [&](const char *name) { return !onlyCarried || carries(object, name); };
    if (has("stock_id"))
        stock.stock_id = toInt(object.value(key("stock_id")));
    if (has("address"))
        stock.address = toText(object.value(key("address")));
    if (has("coords")) {
        const QStringList coords = toText(object.value(key("coords"))).split(QLatin1Char('@'));
        stock.latitude = coords.size() >= 2 ? coords.at(0) : QString();
        stock.longitude = coords.size() >= 2 ? coords.at(1) : QString();
    }
    if (has("fio"))
        stock.fio = toText(object.value(key("fio")));
    if (has("email"))
        stock.email = toText(object.value(key("email")));
    if (has("phone"))
        stock.phone = toText(object.value(key("phone")));
    if (withComment && has("commet"))
        stock.commet = toText(object.value(key("commet")));
    if (has("report_full"))
        stock.report_full = toInt(object.value(key("report_full"))) > 0;
    // sent records which of these members appeared, even as null; a full read removes missing
    // ones, a partial update keeps earlier entries.
    for (const char *name : {"coords", "commet", "report_full", "report_link"}) {
        if (object.contains(key(name)))
            stock.sent.insert(QLatin1String(name), object.value(key(name)).toVariant());
        else if (!onlyCarried)
            stock.sent.remove(QLatin1String(name));
    }
}

StockRecord readStock(const QJsonObject &object, bool withComment)
{
    StockRecord stock;
    // onlyCarried is false, so every field is set from the object.
    readStock(object, stock, withComment, false);
    return stock;
}

int indexOfClient(const QVector<ClientRecord> &list, int id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).client_id == id)
            return i;
    }
    // -1 when no client has the id.
    return -1;
}

void moveToEnd(QVector<ClientRecord> &list, int index)
{
    // takeAt then append keeps the other clients in their order.
    const ClientRecord client = list.takeAt(index);
    list.append(client);
}

bool isRecordReply(const QJsonDocument &doc)
{
    return doc.isObject() && !ReplyShape::isErrorObject(doc);
}

} // namespace

bool parseClientArray(const QJsonDocument &doc, QVector<ClientRecord> &list)
{
    return ReplyShape::readList(doc, list, [](const QJsonObject &object, ClientRecord &client) {
        readClient(object, client);
        const QJsonArray stocks = object.value(key("stocks")).toArray();
        for (const QJsonValue &s : stocks)
            client.stocks.append(readStock(s.toObject(), true));
    });
}

bool parseCreateClient(const QJsonDocument &doc, QVector<ClientRecord> &list, int &id, const QJsonObject &posted)
{
    // Reset first so a refused reply never leaves an earlier id behind.
    id = 0;
    if (!isRecordReply(doc))
        return false;
    ClientRecord client;
    readClient(ReplyShape::withPosted(posted, doc.object()), client);
    // A reply without a positive id counts as failed even when otherwise well formed.
    if (client.client_id <= 0)
        return false;
    id = client.client_id;
    // A client already listed is not added twice, but id still names it.
    if (indexOfClient(list, id) < 0)
        list.append(client);
    return true;
}

bool parseCreateStock(const QJsonDocument &doc, QVector<ClientRecord> &list, const QJsonObject &posted)
{
    if (!isRecordReply(doc))
        return false;
    const QJsonObject object = ReplyShape::withPosted(posted, doc.object());
    const StockRecord stock = readStock(object, true);
    if (stock.stock_id <= 0)
        return false;
    const int index = indexOfClient(list, toInt(object.value(key("client_id"))));
    // Still success: the stock exists on the server even though no listed client shows it.
    if (index < 0)
        return true; // created on the server for a client this list does not hold
    list[index].stocks.append(stock);
    moveToEnd(list, index);
    return true;
}

bool parseUpdateStock(const QJsonDocument &doc, QVector<ClientRecord> &list, const QJsonObject &posted)
{
    if (!isRecordReply(doc))
        return false;
    const QJsonObject object = ReplyShape::withPosted(posted, doc.object());
    const int idStock = toInt(object.value(key("stock_id")));
    // Without a client_id every client is searched until the stock is found; with one, only that
    // client is searched and the loop stops after it.
    const bool named = carries(object, "client_id");
    const int idClient = toInt(object.value(key("client_id")));
    for (int index = 0; index < list.size(); ++index) {
        if (named && list.at(index).client_id != idClient)
            continue;
        QVector<StockRecord> &stocks = list[index].stocks;
        for (StockRecord &s : stocks) {
            if (s.stock_id == idStock) {
                readStock(object, s, true, true);
                moveToEnd(list, index);
                return true;
            }
        }
        if (named)
            break;
    }
    // A stock not found is still success and leaves the list unchanged.
    return true;
}

bool parseOrgCard(const QJsonDocument &doc, ClientRecord &card)
{
    if (!ReplyShape::isList(doc))
        return false;
    // Stocks are cleared before the empty check, so an empty array leaves the card without stocks
    // but with its other fields.
    card.stocks.clear();
    const QJsonArray array = doc.array();
    if (array.isEmpty())
        return true;
    const QJsonObject object = array.first().toObject();
    card.full_name = toText(object.value(key("full_name")));
    card.name = toText(object.value(key("name")));
    card.unp = toText(object.value(key("unp")));
    card.emails = toText(object.value(key("emails")));
    card.phones = toText(object.value(key("phones")));
    // The contact name comes from the member contact here, not contact_fio as in client objects.
    card.contact_fio = toText(object.value(key("contact")));
    // The card holds a single stock with only its address set.
    StockRecord stock;
    stock.address = toText(object.value(key("address")));
    card.stocks.append(stock);
    return true;
}
