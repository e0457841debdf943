// Car trips, the trip table and the sub-trip table; run in a zone with
// daylight saving, where the server's offset is added to local times.
#include "models/timeutil.h"
#include "server/tripreplies.h"
#include "tests/support/cannedreplies.h"

#include <QtTest>

namespace {

// Text that is not valid JSON gives a null document, which is neither an object nor an array; the
// "not JSON" rows below rely on this.
QJsonDocument doc(const QByteArray &text)
{
    return QJsonDocument::fromJson(text);
}

// The string is read as local time, so the result depends on the zone the tests run in, including
// its daylight-saving rules.
qint64 localSecs(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss")).toSecsSinceEpoch();
}

// The trip table wraps the last figure of each measurement cell in this opening tag and a closing
// "</rp>". Sub-trip cells carry no such tag.
const QString mark = QStringLiteral("<rp style='color: #FDA700;' >");

} // namespace

class TstTripReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void carTripsInKeyOrder();
    void carTripStart_data();
    void carTripStart();
    void carTripsReplacedOnlyByAnObject_data();
    void carTripsReplacedOnlyByAnObject();
    void tripIds_data();
    void tripIds();
    void tripTableRow();
    void tripTableEndAndEscaping_data();
    void tripTableEndAndEscaping();
    void tablesReplacedOnlyByAList_data();
    void tablesReplacedOnlyByAList();
    void subTripRow();
    void chosenDeliveryPoint_data();
    void chosenDeliveryPoint();
};

// Runs before every test function. It pins "now" to noon on 2024-04-01 local time so that the
// "now" and "later than now" rows in carTripStart have a fixed boundary.
void TstTripReplies::init()
{
    TimeUtil::setClock([] { return localSecs("2024-04-01 12:00:00"); });
}

// Runs once after all test functions and hands TimeUtil an empty callable in place of the pinned
// clock.
void TstTripReplies::cleanupTestCase()
{
    TimeUtil::setClock({});
}

// The list starts with two stale records and ends with three, so parsing replaces the contents
// rather than appending. QJsonObject keeps its keys in string order, so "10" sorts before "9".
void TstTripReplies::carTripsInKeyOrder()
{
    QVector<CarTripRecord> list(2);
    // An offset of 0 leaves the canned server times as they are.
    QVERIFY(parseTripsBsArray(doc(CannedReplies::carTrips()), list, 0));
    QCOMPARE(list.size(), 3);
    // The car under "10" comes before the one under "9".
    const CarTripRecord &a = list.at(0);
    QCOMPARE(a.trip_id, 77); // 77.9 truncated
    QCOMPARE(a.carId, 4);
    QCOMPARE(a.car, QStringLiteral("1234 AB-7"));
    QCOMPARE(a.mac, QStringLiteral("B1"));
    QCOMPARE(a.name, QStringLiteral("North"));
    QCOMPARE(a.stDay, QStringLiteral("05.03.2024"));
    QCOMPARE(a.stDate, QStringLiteral("05.03.2024 08:00:00"));
    QCOMPARE(a.endDate, QStringLiteral("05.03.2024 17:30:00"));
    QCOMPARE(list.at(1).trip_id, 78);
    QCOMPARE(list.at(1).endDate, QStringLiteral("06.03.2024 02:00:00"));
    const CarTripRecord &c = list.at(2);
    QCOMPARE(c.trip_id, 80);
    QCOMPARE(c.carId, 6);
    QCOMPARE(c.car, QStringLiteral("5678 CE-1"));
    QCOMPARE(c.mac, QStringLiteral("B2"));
    QCOMPARE(c.name, QStringLiteral("South"));
    QVERIFY(c.endDate.isEmpty()); // "null": an open trip
}

// The offset is in seconds and is added to the server's start time. For example, 10:00 plus 10800
// gives 13:00. With -7200, 01:00 on 1 March becomes 23:00 on 29 February, because 2024 is a leap
// year.
void TstTripReplies::carTripStart_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("stDate"); // empty: the trip is left out
    QTest::addColumn<QString>("stDay");
    QTest::newRow("shifted") << QByteArray("2024-03-01 10:00:00") << 10800 << "01.03.2024 13:00:00" << "01.03.2024";
    QTest::newRow("shifted back over midnight") << QByteArray("2024-03-01 01:00:00") << -7200
                                                << "29.02.2024 23:00:00" << "29.02.2024";
    // Three hours of elapsed time across the spring change are four on the clock.
    QTest::newRow("across the clock change") << QByteArray("2024-03-31 01:30:00") << 10800 << "31.03.2024 05:30:00"
                                             << "31.03.2024";
    QTest::newRow("now") << QByteArray("2024-04-01 12:00:00") << 0 << "01.04.2024 12:00:00" << "01.04.2024";
    // One second past the pinned clock is dropped, while a start exactly at "now" is kept.
    QTest::newRow("later than now") << QByteArray("2024-04-01 12:00:01") << 0 << "" << "";
    // 10:00 plus three hours is 13:00, which is after the pinned noon, so the trip is dropped.
    QTest::newRow("later once shifted") << QByteArray("2024-04-01 10:00:00") << 10800 << "" << "";
    QTest::newRow("no date") << QByteArray("null") << 0 << "" << "";
    // Only the yyyy-MM-dd hh:mm:ss layout is accepted for a start.
    QTest::newRow("other layout") << QByteArray("01.03.2024 10:00:00") << 0 << "" << "";
}

// Builds a one-trip reply around each start value. The end "x" does not parse, but the trip is
// still kept, with an empty end.
void TstTripReplies::carTripStart()
{
    QFETCH(QByteArray, start);
    QFETCH(int, offset);
    QFETCH(QString, stDate);
    QFETCH(QString, stDay);
    QVector<CarTripRecord> list;
    QVERIFY(parseTripsBsArray(doc(R"({"1": {"car": {"car": "A"}, "bss": {"b": {"bs": {"mac": "M"},
        "trips": [{"trip_id": 1, "stDate": ")" + start + R"(", "endDate": "x"}]}}}})"),
                              list, offset));
    if (stDate.isEmpty()) {
        QVERIFY(list.isEmpty());
        return;
    }
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().stDate, stDate);
    QCOMPARE(list.first().stDay, stDay);
    QVERIFY(list.first().endDate.isEmpty()); // an end that does not parse
}

// A size of -1 marks a body that must be rejected.
void TstTripReplies::carTripsReplacedOnlyByAnObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::newRow("empty object") << QByteArray("{}") << 0;
    QTest::newRow("array") << QByteArray(R"([{"car": {}}])") << -1;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
}

// Two stale records go in. An accepted object replaces them, and a rejected body returns false and
// leaves both in place.
void TstTripReplies::carTripsReplacedOnlyByAnObject()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QVector<CarTripRecord> list(2);
    QCOMPARE(parseTripsBsArray(doc(body), list, 0), size >= 0);
    QCOMPARE(list.size(), size >= 0 ? size : 2);
}

// The same JSON value is read two ways: car trips truncate a fraction and trip tables round it.
// Anything outside 0 to 4294967295 gives 0, as do negative, non-finite, non-numeric and null
// values. Numeric text is parsed like a number.
void TstTripReplies::tripIds_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<quint32>("truncated"); // car trips
    QTest::addColumn<quint32>("rounded");   // trip tables
    QTest::newRow("whole") << QByteArray("123") << 123u << 123u;
    QTest::newRow("fraction") << QByteArray("123.9") << 123u << 124u;
    QTest::newRow("text") << QByteArray(R"("77")") << 77u << 77u;
    QTest::newRow("largest") << QByteArray("4294967295") << 4294967295u << 4294967295u;
    QTest::newRow("beyond 32 bits") << QByteArray("4294967296") << 0u << 0u;
    QTest::newRow("huge") << QByteArray("1e300") << 0u << 0u;
    QTest::newRow("huge text") << QByteArray(R"("99999999999")") << 0u << 0u;
    QTest::newRow("negative") << QByteArray("-5") << 0u << 0u;
    QTest::newRow("not finite text") << QByteArray(R"("inf")") << 0u << 0u;
    QTest::newRow("not a number") << QByteArray(R"("abc")") << 0u << 0u;
    QTest::newRow("null") << QByteArray("null") << 0u << 0u;
}

void TstTripReplies::tripIds()
{
    QFETCH(QByteArray, value);
    QFETCH(quint32, truncated);
    QFETCH(quint32, rounded);
    // Wrapping the value in an array lets a bare scalar parse as a document.
    const QJsonValue v = doc("[" + value + "]").array().first();
    QCOMPARE(tripIdTruncated(v), truncated);
    QCOMPARE(tripIdRounded(v), rounded);

    QVector<CarTripRecord> trips;
    // The car and base-station objects are left out, yet the trip is still listed. This shows that
    // parseTripsBsArray itself uses the truncating rule.
    QVERIFY(parseTripsBsArray(doc(R"({"1": {"bss": {"b": {"trips": [{"trip_id": )" + value
                                  + R"(, "stDate": "2024-03-01 10:00:00"}]}}}})"),
                              trips, 0));
    // The cast lets the expected unsigned values be compared directly.
    QCOMPARE(quint32(trips.first().trip_id), truncated);
    QVector<TripRecord> rows;
    // parseTripBsTable is expected to follow the rounding rule.
    QVERIFY(parseTripBsTable(doc(R"([{"trip_id": )" + value + "}]"), rows, 0));
    QCOMPARE(rows.first().trip_id, rounded);
}

// Three stale rows are replaced by the single row of the canned table. Each measurement cell lists
// its figures separated by "/", with the last one wrapped in the mark. Trip-table rows carry no
// client choice.
void TstTripReplies::tripTableRow()
{
    QVector<TripRecord> rows(3);
    QVERIFY(parseTripBsTable(doc(CannedReplies::tripTable()), rows, 3600));
    QCOMPARE(rows.size(), 1);
    const TripRecord &r = rows.first();
    QCOMPARE(r.trip_id, 77u);
    QCOMPARE(r.carId, 4u);
    QCOMPARE(r.car, QStringLiteral("1234 AB-7"));
    QCOMPARE(r.mac, QStringLiteral("B1"));
    QCOMPARE(r.name, QStringLiteral("North"));
    QCOMPARE(r.hash, QStringLiteral("h77"));
    QCOMPARE(r.stDate, QStringLiteral("05.03.2024 09:00:00"));
    QCOMPARE(r.endDate, QStringLiteral("05.03.2024 18:30:00"));
    QCOMPARE(r.tempCell, QStringLiteral("2.1/7.9/4.5/4.8/") + mark + QStringLiteral("35</rp>"));
    QCOMPARE(r.humCell, QStringLiteral("40/60/50/") + mark + QStringLiteral("0</rp>"));
    QCOMPARE(r.presCell, QStringLiteral("99/101/100/") + mark + QStringLiteral("1</rp>"));
    QVERIFY(r.chosenClient.isEmpty());
    QVERIFY(r.client_cid.isEmpty());
    QVERIFY(r.choice.cid.isEmpty());
}

// Both the text "null" and a JSON null give an empty end. Missing figures leave empty slots
// between the slashes, so an empty cell is four slashes followed by an empty marked figure.
void TstTripReplies::tripTableEndAndEscaping_data()
{
    QTest::addColumn<bool>("subTrip");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("tempCell");
    QTest::newRow("null text") << false << QByteArray(R"("endDate": "null")") << "" << "////" + mark + "</rp>";
    QTest::newRow("JSON null") << false << QByteArray(R"("endDate": null)") << "" << "////" + mark + "</rp>";
    // "<", ">" and "&" become entities before the cell is built, while the mark itself stays raw.
    QTest::newRow("markup in values") << false << QByteArray(R"("t_min": "<b>1", "t_out": "2&3")") << ""
                                      << "&lt;b&gt;1////" + mark + "2&amp;3</rp>";
    // The sub-trip cells are drawn as rich text as well, without the mark.
    QTest::newRow("sub-trip null text") << true << QByteArray(R"("endDate": "null")") << "" << "////";
    // Apostrophes are left as they are; only the angle brackets are escaped.
    QTest::newRow("markup in sub-trip values")
        << true << QByteArray(R"("t_min": "<b>1", "t_out": "<img src='http://host/t.png'>")") << ""
        << "&lt;b&gt;1////&lt;img src='http://host/t.png'&gt;";
}

// The same fields go to either the trip-table or the sub-trip parser, depending on the subTrip
// column.
void TstTripReplies::tripTableEndAndEscaping()
{
    QFETCH(bool, subTrip);
    QFETCH(QByteArray, fields);
    QFETCH(QString, endDate);
    QFETCH(QString, tempCell);
    QVector<TripRecord> rows;
    if (subTrip)
        QVERIFY(parseSupTripBsTable(doc("[{" + fields + "}]"), rows, 0));
    else
        QVERIFY(parseTripBsTable(doc("[{" + fields + "}]"), rows, 0));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().endDate, endDate);
    QCOMPARE(rows.first().tempCell, tempCell);
}

// This mirrors the car-trip case, except that both tables require a JSON array.
void TstTripReplies::tablesReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    QTest::newRow("object") << QByteArray(R"({"trip_id": 1})") << -1;
    QTest::newRow("not JSON") << QByteArray("x") << -1;
}

// A rejected body makes each parser return false and keep its two stale rows.
void TstTripReplies::tablesReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QVector<TripRecord> table(2), subTable(2);
    QCOMPARE(parseTripBsTable(doc(body), table, 0), size >= 0);
    QCOMPARE(parseSupTripBsTable(doc(body), subTable, 0), size >= 0);
    QCOMPARE(table.size(), size >= 0 ? size : 2);
    QCOMPARE(subTable.size(), size >= 0 ? size : 2);
}

// Sub-trip rows carry no car id or car name. They add client_cid and the list of delivery points
// to choose from. A cid of "7" matches the second point, so chosenClient joins that point's client
// and address with a newline.
void TstTripReplies::subTripRow()
{
    QVector<TripRecord> rows;
    QVERIFY(parseSupTripBsTable(doc(CannedReplies::subTrips()), rows, 0));
    QCOMPARE(rows.size(), 1);
    const TripRecord &r = rows.first();
    QCOMPARE(r.trip_id, 77u);
    QCOMPARE(r.carId, 0u);
    QVERIFY(r.car.isEmpty());
    QCOMPARE(r.mac, QStringLiteral("B1"));
    QCOMPARE(r.name, QStringLiteral("North"));
    QCOMPARE(r.hash, QStringLiteral("s77"));
    QCOMPARE(r.client_cid, QStringLiteral("7"));
    QCOMPARE(r.stDate, QStringLiteral("05.03.2024 08:00:00"));
    QVERIFY(r.endDate.isEmpty());
    // No mark on the excursion figure.
    QCOMPARE(r.tempCell, QStringLiteral("2.1/7.9/4.5/4.8/35"));
    QCOMPARE(r.humCell, QStringLiteral("40/60/50/0"));
    QCOMPARE(r.presCell, QStringLiteral("99/101/100/1"));
    QCOMPARE(r.chosenClient, QStringLiteral("Depot\nRoad 7"));
    QCOMPARE(r.choice.cid, (QVector<qint32>{3, 7}));
    QCOMPARE(r.choice.client, (QVector<QString>{"Shop", "Depot"}));
    QCOMPARE(r.choice.address, (QVector<QString>{"Street 40", "Road 7"}));
    QVERIFY(r.choice.err.isEmpty());
    QVERIFY(r.choice.hash.isEmpty());
}

// client_cid may be text or a number. An empty, unmatched or null cid gives the same fixed
// fallback text.
void TstTripReplies::chosenDeliveryPoint_data()
{
    QTest::addColumn<QByteArray>("cid");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("second") << QByteArray(R"("7")") << "Depot\nRoad 7";
    QTest::newRow("number") << QByteArray("3") << "Shop\nStreet 40";
    QTest::newRow("empty") << QByteArray(R"("")") << "Не задана";
    QTest::newRow("no match") << QByteArray(R"("8")") << "Не задана";
    QTest::newRow("absent") << QByteArray("null") << "Не задана";
}

// A cid is matched against the cids in "data" to pick the chosen point.
void TstTripReplies::chosenDeliveryPoint()
{
    QFETCH(QByteArray, cid);
    QFETCH(QString, chosen);
    QVector<TripRecord> rows;
    QVERIFY(parseSupTripBsTable(doc(R"([{"client": {"client_cid": )" + cid + R"(, "data": [
        {"cid": 3, "client": "Shop", "address": "Street 40"}, {"cid": 7, "client": "Depot", "address": "Road 7"}]}}])"),
                                rows, 0));
    QCOMPARE(rows.first().chosenClient, chosen);
    // Both points stay in the choice list whether or not one of them matches.
    QCOMPARE(rows.first().choice.cid.size(), 2);
}

// Creates the application and runs the private slots in declaration order. Including the moc
// output is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstTripReplies)
#include "tst_tripreplies.moc"
