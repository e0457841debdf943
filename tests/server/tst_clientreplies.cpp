// Clients, their stocks and the organisation card.
#include "server/clientreplies.h"
#include "tests/support/cannedreplies.h"

#include <QtTest>

namespace {

// Wraps QJsonDocument::fromJson, which returns a null document for text that is not JSON. That is
// how the "not JSON" rows reach the parsers: as a document that is neither an array nor an object.
QJsonDocument doc(const QByteArray &text)
{
    return QJsonDocument::fromJson(text);
}

// Builds a listed client named "client N", with one stock per id, each stock at "address S" with
// the comment "kept comment". These fixed texts let a test tell whether a parser overwrote a
// record already in the list. For example, client(3, {40}) is client 3 with stock 40 at "address
// 40".
ClientRecord client(int id, QVector<int> stockIds = {})
{
    ClientRecord c;
    c.client_id = id;
    c.name = QStringLiteral("client %1").arg(id);
    for (int s : stockIds) {
        StockRecord stock;
        stock.stock_id = s;
        stock.address = QStringLiteral("address %1").arg(s);
        stock.commet = QStringLiteral("kept comment");
        c.stocks.append(stock);
    }
    return c;
}

// Flattens the client order into ids, so that moves and appends can be checked with one QList
// comparison.
QList<int> ids(const QVector<ClientRecord> &list)
{
    QList<int> out;
    for (const ClientRecord &c : list)
        out << c.client_id;
    return out;
}

// Gives a client's stock ids in list order, used to check that a stock is appended or keeps its
// place.
QList<int> stockIds(const ClientRecord &c)
{
    QList<int> out;
    for (const StockRecord &s : c.stocks)
        out << s.stock_id;
    return out;
}

} // namespace

// Data-driven tests for the reply parsers. Each parser takes the current list or card by
// reference, returns whether the reply was usable, and should change the target only as each row
// expects.
class TstClientReplies : public QObject
{
    Q_OBJECT

private slots:
    void clientListFillsEveryField();
    void coordinates_data();
    void coordinates();
    void fullReportFlag_data();
    void fullReportFlag();
    void clientListReplacedOnlyByAList_data();
    void clientListReplacedOnlyByAList();
    void createdClient_data();
    void createdClient();
    void createdStockMovesItsClientToTheEnd();
    void createdStock_data();
    void createdStock();
    void updatedStock_data();
    void updatedStock();
    void organisationCard_data();
    void organisationCard();
};

// The list starts with four default records and ends with the two from the reply. So the parse
// replaces the whole list rather than appending to it or filling it in place.
void TstClientReplies::clientListFillsEveryField()
{
    QVector<ClientRecord> list(4);
    QVERIFY(parseClientArray(doc(CannedReplies::clients()), list));
    QCOMPARE(list.size(), 2);
    const ClientRecord &shop = list.at(0);
    QCOMPARE(shop.client_id, 3);
    QCOMPARE(shop.unp, QStringLiteral("190000003"));
    QCOMPARE(shop.contact_fio, QStringLiteral("Contact 3"));
    QCOMPARE(shop.name, QStringLiteral("Shop"));
    QCOMPARE(shop.full_name, QStringLiteral("Shop Ltd"));
    QCOMPARE(shop.emails, QStringLiteral("a@shop.by;b@shop.by"));
    QCOMPARE(shop.phones, QStringLiteral("+375 17 3"));
    QCOMPARE(shop.stocks.size(), 1);
    const StockRecord &s = shop.stocks.first();
    QCOMPARE(s.stock_id, 40);
    QCOMPARE(s.address, QStringLiteral("Street 40"));
    QCOMPARE(s.latitude, QStringLiteral("53.9"));
    QCOMPARE(s.longitude, QStringLiteral("27.5"));
    QCOMPARE(s.fio, QStringLiteral("Keeper 40"));
    QCOMPARE(s.email, QStringLiteral("s40@shop.by"));
    QCOMPARE(s.phone, QStringLiteral("+375 17 40"));
    QCOMPARE(s.commet, QStringLiteral("back door"));
    QCOMPARE(s.report_full, true);
    QCOMPARE(list.at(1).client_id, 5);
    QVERIFY(list.at(1).stocks.isEmpty());
}

// Coordinates arrive as one "lat@lon" string. A value without '@' leaves both fields empty, a
// trailing '@' leaves only the longitude empty, parts after the second are dropped, and JSON null
// leaves both empty.
void TstClientReplies::coordinates_data()
{
    QTest::addColumn<QByteArray>("coords");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::newRow("both") << QByteArray(R"("53.9@27.5")") << "53.9" << "27.5";
    QTest::newRow("no separator") << QByteArray(R"("53.9")") << "" << "";
    QTest::newRow("nothing after") << QByteArray(R"("53.9@")") << "53.9" << "";
    QTest::newRow("three parts") << QByteArray(R"("1@2@3")") << "1" << "2";
    QTest::newRow("absent") << QByteArray("null") << "" << "";
}

void TstClientReplies::coordinates()
{
    QFETCH(QByteArray, coords);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QVector<ClientRecord> list;
    // The coords value is spliced in as raw JSON, so the "absent" row yields "coords": null, not a
    // string.
    QVERIFY(parseClientArray(doc(R"([{"client_id": 1, "stocks": [{"coords": )" + coords + "}]}]"), list));
    QCOMPARE(list.first().stocks.first().latitude, latitude);
    QCOMPARE(list.first().stocks.first().longitude, longitude);
    // Kept as it came, for a save that does not touch the coordinates.
    QCOMPARE(QJsonObject::fromVariantMap(list.first().stocks.first().sent).value(QStringLiteral("coords")),
             QJsonDocument::fromJson("[" + coords + "]").array().first());
}

// Among these rows, a positive number, JSON true and the string "1" set the flag, while 0 and -1
// clear it.
void TstClientReplies::fullReportFlag_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("flag");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("2") << QByteArray("2") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("text 1") << QByteArray(R"("1")") << true;
    QTest::newRow("negative") << QByteArray("-1") << false;
}

void TstClientReplies::fullReportFlag()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, flag);
    QVector<ClientRecord> list;
    // The stock's client has no client_id and the stock has only report_full, yet the parse still
    // succeeds.
    QVERIFY(parseClientArray(doc(R"([{"stocks": [{"report_full": )" + value + "}]}]"), list));
    QCOMPARE(list.first().stocks.first().report_full, flag);
}

// A size of -1 marks a refused reply, for which the parser must return false and leave the list as
// it was.
void TstClientReplies::clientListReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    QTest::newRow("object") << QByteArray(R"({"client_id": 3})") << -1;
}

void TstClientReplies::clientListReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    // Two clients to start with, so a refused reply shows as the size staying at 2. An empty JSON
    // array is accepted and empties the list to 0.
    QVector<ClientRecord> list{client(1), client(2)};
    // The parser returns true exactly for the rows with a size of 0 or more.
    QCOMPARE(parseClientArray(doc(body), list), size >= 0);
    QCOMPARE(list.size(), size >= 0 ? size : 2);
}

// The id column is what the parser writes to its out-parameter: 0 for every unusable reply. A
// reply naming a client that is already listed is usable but adds nothing.
void TstClientReplies::createdClient_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("list");
    QTest::newRow("new") << CannedReplies::createdClient() << true << 31 << QList<int>{1, 2, 31};
    QTest::newRow("already listed") << QByteArray(R"({"client_id": 2, "name": "changed"})") << true << 2
                                    << QList<int>{1, 2};
    QTest::newRow("id 0") << QByteArray(R"({"name": "no id"})") << false << 0 << QList<int>{1, 2};
    QTest::newRow("error object") << QByteArray(R"({"client_id": 9, "errors": {"unp": "taken"}})") << false << 0
                                  << QList<int>{1, 2};
    QTest::newRow("not JSON") << QByteArray("x") << false << 0 << QList<int>{1, 2};
    QTest::newRow("array") << QByteArray(R"([{"client_id": 9}])") << false << 0 << QList<int>{1, 2};
}

void TstClientReplies::createdClient()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(int, id);
    QFETCH(QList<int>, list);
    QVector<ClientRecord> clients{client(1), client(2)};
    // Starts at -1 so the test sees that the parser writes the id in every row, including the
    // refused ones.
    int created = -1;
    QCOMPARE(parseCreateClient(doc(body), clients, created), usable);
    QCOMPARE(created, id);
    QCOMPARE(ids(clients), list);
    // Even though the "already listed" reply carries the name "changed", client 2 keeps the name
    // the list already had.
    QCOMPARE(clients.at(1).name, QStringLiteral("client 2")); // a listed client keeps its fields
    // Only the new-client row adds a record, and it is appended last with the reply's fields and
    // no stocks.
    if (id == 31) {
        QCOMPARE(clients.last().full_name, QStringLiteral("New Ltd"));
        QCOMPARE(clients.last().contact_fio, QStringLiteral("Contact 31"));
        QVERIFY(clients.last().stocks.isEmpty());
    }
}

// Client order 1, 3, 5 becomes 1, 5, 3: the client that receives stock 41 is moved to the end, and
// 41 is appended after its existing stock 40.
void TstClientReplies::createdStockMovesItsClientToTheEnd()
{
    QVector<ClientRecord> clients{client(1), client(3, {40}), client(5)};
    QVERIFY(parseCreateStock(doc(CannedReplies::createdStock()), clients));
    QCOMPARE(ids(clients), (QList<int>{1, 5, 3}));
    QCOMPARE(stockIds(clients.last()), (QList<int>{40, 41}));
    const StockRecord &s = clients.last().stocks.last();
    QCOMPARE(s.address, QStringLiteral("Street 41"));
    QCOMPARE(s.latitude, QStringLiteral("53.8"));
    QCOMPARE(s.longitude, QStringLiteral("27.4"));
    QCOMPARE(s.fio, QStringLiteral("Keeper 41"));
    QCOMPARE(s.email, QStringLiteral("s41@shop.by"));
    QCOMPARE(s.phone, QStringLiteral("+375 17 41"));
    QCOMPARE(s.report_full, false);
}

// A reply for an unlisted client is accepted but changes nothing. A stock id of 0, an "error" key
// or non-JSON text is refused, again with no change.
void TstClientReplies::createdStock_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("stocks"); // of client 3
    QTest::newRow("client not listed") << QByteArray(R"({"stock_id": 41, "client_id": 9})") << true
                                       << QList<int>{1, 3, 5} << QList<int>{40};
    QTest::newRow("stock id 0") << QByteArray(R"({"stock_id": 0, "client_id": 3})") << false << QList<int>{1, 3, 5}
                                << QList<int>{40};
    QTest::newRow("error object") << QByteArray(R"({"stock_id": 41, "client_id": 3, "error": "no address"})")
                                  << false << QList<int>{1, 3, 5} << QList<int>{40};
    QTest::newRow("not JSON") << QByteArray("x") << false << QList<int>{1, 3, 5} << QList<int>{40};
}

void TstClientReplies::createdStock()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, stocks);
    QVector<ClientRecord> clients{client(1), client(3, {40}), client(5)};
    QCOMPARE(parseCreateStock(doc(body), clients), usable);
    QCOMPARE(ids(clients), order);
    // Finds where client 3 ended up. For example, order {1, 3, 5} gives index 1.
    QCOMPARE(stockIds(clients.at(order.indexOf(3))), stocks);
}

// An update, like a created stock, moves its client to the end. A reply for an unlisted stock or
// client is accepted without change, while an "err" key or an array is refused.
void TstClientReplies::updatedStock_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QString>("address"); // of stock 40
    QTest::newRow("updated") << CannedReplies::updatedStock() << true << QList<int>{1, 5, 3} << "Street 40a";
    QTest::newRow("stock not listed") << QByteArray(R"({"stock_id": 99, "client_id": 3, "address": "x"})") << true
                                      << QList<int>{1, 3, 5} << "address 40";
    QTest::newRow("client not listed") << QByteArray(R"({"stock_id": 40, "client_id": 9, "address": "x"})") << true
                                       << QList<int>{1, 3, 5} << "address 40";
    QTest::newRow("error object") << QByteArray(R"({"stock_id": 40, "client_id": 3, "err": "refused"})") << false
                                  << QList<int>{1, 3, 5} << "address 40";
    QTest::newRow("array") << QByteArray(R"([{"stock_id": 40, "client_id": 3}])") << false << QList<int>{1, 3, 5}
                           << "address 40";
}

void TstClientReplies::updatedStock()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(QList<int>, order);
    QFETCH(QString, address);
    // Stock 40 sits between 39 and 41, so the test can show that an update leaves it at index 1
    // instead of moving it.
    QVector<ClientRecord> clients{client(1), client(3, {39, 40, 41}), client(5)};
    QCOMPARE(parseUpdateStock(doc(body), clients), usable);
    QCOMPARE(ids(clients), order);
    const ClientRecord &c = clients.at(order.indexOf(3));
    QCOMPARE(stockIds(c), (QList<int>{39, 40, 41})); // the stock keeps its place
    QCOMPARE(c.stocks.at(1).address, address);
    // For the canned update, every field, the comment included, is taken from the reply. So "kept
    // comment" gives way to the server's text.
    if (address == QLatin1String("Street 40a")) {
        QCOMPARE(c.stocks.at(1).commet, QStringLiteral("ignored")); // the comment the server holds
        QCOMPARE(c.stocks.at(1).latitude, QStringLiteral("53.7"));
        QCOMPARE(c.stocks.at(1).phone, QStringLiteral("+375 17 40a"));
    } else {
        QCOMPARE(c.stocks.at(1).commet, QStringLiteral("kept comment"));
    }
}

// The canned card is taken in full. An empty array is accepted, keeps the name "old" and empties
// the stocks. Non-JSON text or an object is refused and leaves the card untouched.
void TstClientReplies::organisationCard_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("card") << CannedReplies::orgCard() << true << "Carrier" << QStringList{"Main 1"};
    QTest::newRow("empty list") << QByteArray("[]") << true << "old" << QStringList{};
    QTest::newRow("not JSON") << QByteArray("x") << false << "old" << QStringList{"old address"};
    QTest::newRow("object") << QByteArray(R"({"name": "x"})") << false << "old" << QStringList{"old address"};
}

void TstClientReplies::organisationCard()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(QString, name);
    QFETCH(QStringList, addresses);
    ClientRecord card;
    card.client_id = 8;
    card.name = QStringLiteral("old");
    StockRecord old;
    old.address = QStringLiteral("old address");
    // Assigning two copies and then removing one leaves exactly one stock at "old address".
    card.stocks = {old, old};
    card.stocks.removeLast();
    QCOMPARE(parseOrgCard(doc(body), card), usable);
    QCOMPARE(card.name, name);
    // The card's client_id stays 8 in every row, whatever the reply holds.
    QCOMPARE(card.client_id, 8);
    QStringList got;
    for (const StockRecord &s : card.stocks)
        got << s.address;
    QCOMPARE(got, addresses);
    if (name == QLatin1String("Carrier")) {
        QCOMPARE(card.full_name, QStringLiteral("Carrier Ltd"));
        QCOMPARE(card.unp, QStringLiteral("100000001"));
        QCOMPARE(card.emails, QStringLiteral("office@carrier.by"));
        QCOMPARE(card.phones, QStringLiteral("+375 17 1"));
        QCOMPARE(card.contact_fio, QStringLiteral("Director"));
    }
}

// QTEST_MAIN provides main and runs the private slots in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstClientReplies)
#include "tst_clientreplies.moc"
