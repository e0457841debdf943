// The client model: client and stock lists, single cards, map markers and
// the organisation card.
#include "models/client.h"
#include "tests/support/spyargs.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// sent marks report_full as 2 or 0 and report_link as the id. showStockInfo must pass this map
// back untouched.
StockRecord stock(int id, const char *email, const char *phone, const char *fio, bool full)
{
    StockRecord s;
    s.stock_id = id;
    s.address = QStringLiteral("Street %1").arg(id);
    s.latitude = QStringLiteral("53.%1").arg(id);
    s.longitude = QStringLiteral("27.%1").arg(id);
    s.email = QString::fromUtf8(email);
    s.phone = QString::fromUtf8(phone);
    s.fio = QString::fromUtf8(fio);
    s.report_full = full;
    s.sent = {{QStringLiteral("report_full"), full ? 2 : 0}, {QStringLiteral("report_link"), id}};
    return s;
}

ClientRecord client(int id, const char *emails, const char *phones, const char *contact,
                    QVector<StockRecord> stocks = {})
{
    ClientRecord c;
    c.client_id = id;
    c.unp = QStringLiteral("unp%1").arg(id);
    c.name = QStringLiteral("short %1").arg(id);
    c.full_name = QStringLiteral("full %1").arg(id);
    c.emails = QString::fromUtf8(emails);
    c.phones = QString::fromUtf8(phones);
    c.contact_fio = QString::fromUtf8(contact);
    c.stocks = stocks;
    return c;
}

} // namespace

class TstClient : public QObject
{
    Q_OBJECT

    Client *model = Client::instance();

private slots:
    void initTestCase();
    void init();
    void shortContact_data();
    void shortContact();
    void clientList();
    void stockList();
    void singleClientAndStock();
    void removeStock();
    void clientMarkers();
    void organisationCard();
};

void TstClient::initTestCase()
{
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<QString>>();
}

void TstClient::init()
{
    // Two clients share id 3. Lookups by id must pick the first, the one holding stocks. Stock
    // 42's ";lead" and "x;" exercise leading and trailing separators.
    model->vClient = {client(3, "a@x.by;b@x.by;c@x.by", "", "Contact 3",
                             {stock(40, "s@x.by", "+375;+376", "", true), stock(41, "", "+377", "Keeper", false),
                              stock(42, ";lead", "x;", "K2", false)}),
                      client(5, "one@x.by;", "+375 5", ""), client(3, "", "", "duplicate id")};
    // Cleared so organisationCard starts from the state before any card reply.
    model->orgCard = ClientRecord();
}

void TstClient::shortContact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << "a@x.by" << "a@x.by";
    // Text before the first ';' is kept and " ..." is appended whenever a separator is present.
    QTest::newRow("three") << "a@x.by;b@x.by;c@x.by" << "a@x.by ...";
    QTest::newRow("trailing separator") << "a@x.by;" << "a@x.by ...";
    // The part before the separator is empty, which leaves only " ...".
    QTest::newRow("leading separator") << ";a@x.by" << " ...";
    // Empty text gives "..." without a leading space.
    QTest::newRow("empty") << "" << "...";
    // Blanks are not trimmed: " a " plus " ..." gives " a  ...".
    QTest::newRow("blanks stay") << " a ; b" << " a  ...";
}

void TstClient::shortContact()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Client::shortContact(text), shown);
}

void TstClient::clientList()
{
    QSignalSpy list(model, &Client::showListComplete);
    model->showList();
    QCOMPARE(list.count(), 1);
    // Rows follow vClient order, duplicate id included.
    QCOMPARE(spyArg<QVector<int>>(list, 0), (QVector<int>{3, 5, 3}));
    QCOMPARE(spyArg<QVector<QString>>(list, 1), texts({"unp3", "unp5", "unp3"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 2), texts({"full 3", "full 5", "full 3"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 3), texts({"short 3", "short 5", "short 3"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 4), texts({"a@x.by ...", "one@x.by ...", "..."}));
    // An empty phone list shows "...", like an empty email list.
    QCOMPARE(spyArg<QVector<QString>>(list, 5), texts({"...", "+375 5", "..."}));
    // Columns 6, 8, 10 and 11 and the zero ids in column 9 are the stock columns, which stay blank
    // in the client list.
    QCOMPARE(spyArg<QVector<QString>>(list, 6), texts({"", "", ""}));
    QCOMPARE(spyArg<QVector<QString>>(list, 7), texts({"Contact 3", "", "duplicate id"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 8), texts({"", "", ""}));
    QCOMPARE(spyArg<QVector<int>>(list, 9), (QVector<int>{0, 0, 0}));
    QCOMPARE(spyArg<QVector<QString>>(list, 10), texts({"", "", ""}));
    QCOMPARE(spyArg<QVector<QString>>(list, 11), texts({"", "", ""}));

    model->vClient.clear();
    list.clear();
    model->showList();
    QCOMPARE(list.count(), 1);
    // After clearing, every text column is empty but the signal is still emitted once.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        QVERIFY(spyArg<QVector<QString>>(list, i).isEmpty());
}

void TstClient::stockList()
{
    QSignalSpy list(model, &Client::showListComplete);
    // The stock list reuses showListComplete. Client columns 2 and 3 stay empty and column 0
    // repeats the owner's id.
    model->showStockList(3); // the first client with that id
    QCOMPARE(list.count(), 1);
    QCOMPARE(spyArg<QVector<int>>(list, 0), (QVector<int>{3, 3, 3}));
    QCOMPARE(spyArg<QVector<QString>>(list, 1), texts({"unp3", "unp3", "unp3"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 2), texts({"", "", ""}));
    QCOMPARE(spyArg<QVector<QString>>(list, 3), texts({"", "", ""}));
    // Stock emails are shortened like client ones: "" gives "..." and ";lead" gives " ...".
    QCOMPARE(spyArg<QVector<QString>>(list, 4), texts({"s@x.by", "...", " ..."}));
    QCOMPARE(spyArg<QVector<QString>>(list, 5), texts({"+375 ...", "+377", "x ..."}));
    QCOMPARE(spyArg<QVector<QString>>(list, 6), texts({"Street 40", "Street 41", "Street 42"}));
    // An empty keeper name shows "...".
    QCOMPARE(spyArg<QVector<QString>>(list, 7), texts({"...", "Keeper", "K2"}));
    // report_full true shows "+", false shows "-".
    QCOMPARE(spyArg<QVector<QString>>(list, 8), texts({"+", "-", "-"}));
    QCOMPARE(spyArg<QVector<int>>(list, 9), (QVector<int>{40, 41, 42}));
    QCOMPARE(spyArg<QVector<QString>>(list, 10), texts({"53.40", "53.41", "53.42"}));
    QCOMPARE(spyArg<QVector<QString>>(list, 11), texts({"27.40", "27.41", "27.42"}));

    list.clear();
    model->showStockList(5); // no stocks
    QCOMPARE(list.count(), 1);
    QVERIFY(spyArg<QVector<int>>(list, 9).isEmpty());
    list.clear();
    // An unknown client id emits nothing, whereas a client without stocks emits empty columns.
    model->showStockList(99);
    QCOMPARE(list.count(), 0);
}

void TstClient::singleClientAndStock()
{
    QSignalSpy info(model, &Client::showInfoComplete);
    model->showInfo(3);
    QCOMPARE(info.count(), 1);
    // The info card gives the emails and phones in full, not shortened.
    QCOMPARE(info.first(), (QList<QVariant>{"unp3", "full 3", "short 3", "a@x.by;b@x.by;c@x.by", "", "Contact 3"}));
    // An unknown id emits nothing, so the count stays 1.
    model->showInfo(99);
    QCOMPARE(info.count(), 1);

    QSignalSpy stockInfo(model, &Client::showStockInfoComplete);
    model->showStockInfo(3, 40);
    QCOMPARE(stockInfo.count(), 1);
    QCOMPARE(stockInfo.first(),
             (QList<QVariant>{"Street 40", "", "s@x.by", "+375;+376", true, "53.40", "27.40",
                              QVariantMap{{"report_full", 2}, {"report_link", 40}}}));
    // An unknown client or a stock not held by that client emits nothing.
    model->showStockInfo(5, 40);
    model->showStockInfo(3, 99);
    QCOMPARE(stockInfo.count(), 1);
}

void TstClient::removeStock()
{
    model->removeStockFromList(3, 99); // not held: nothing changes
    QCOMPARE(model->vClient.first().stocks.size(), 3);
    // Removing 41 leaves 40 and 42 in their original order.
    model->removeStockFromList(3, 41);
    QSignalSpy list(model, &Client::showListComplete);
    model->showStockList(3);
    QCOMPARE(spyArg<QVector<int>>(list, 9), (QVector<int>{40, 42}));
    QCOMPARE(model->vClient.first().client_id, 3); // the client keeps its place
}

void TstClient::clientMarkers()
{
    QSignalSpy markers(model, &Client::showClientMarkerComplete);
    model->showClientMarker();
    QCOMPARE(markers.count(), 1);
    // One marker per stock, labelled with the owning client's short name. Clients without stocks
    // add none.
    QCOMPARE(spyArg<QVector<QString>>(markers, 0), texts({"short 3", "short 3", "short 3"}));
    QCOMPARE(spyArg<QVector<QString>>(markers, 1), texts({"53.40", "53.41", "53.42"}));
    QCOMPARE(spyArg<QVector<QString>>(markers, 2), texts({"27.40", "27.41", "27.42"}));
    model->vClient.clear();
    markers.clear();
    model->showClientMarker();
    QCOMPARE(markers.count(), 1);
    QVERIFY(spyArg<QVector<QString>>(markers, 0).isEmpty());
}

void TstClient::organisationCard()
{
    QSignalSpy card(model, &Client::showOrgCardComplete);
    // Before any reply the card has seven empty strings, because there is no stock to take an
    // address from.
    model->showOrgCard(); // before any card reply: no stock, no address
    QCOMPARE(card.count(), 1);
    QCOMPARE(card.first(), (QList<QVariant>{"", "", "", "", "", "", ""}));

    model->orgCard = client(0, "office@c.by;x@c.by", "+375 1", "Director", {stock(1, "", "", "", false)});
    model->orgCard.stocks.first().address = QStringLiteral("Main 1");
    card.clear();
    model->showOrgCard();
    // The order is full name, short name, unp, emails, phones, the first stock's address, then the
    // contact.
    QCOMPARE(card.first(), (QList<QVariant>{"full 0", "short 0", "unp0", "office@c.by;x@c.by", "+375 1", "Main 1",
                                            "Director"}));
}

QTEST_MAIN(TstClient)
#include "tst_client.moc"
