// Station list, one station with its sensors and history, and the car directory.
#include "models/timeutil.h"
#include "server/bsreplies.h"

#include <QtTest>

namespace {

// Parses a literal; text that is not JSON gives a null document, and the parsers below answer
// false for that as for any reply that is not a list.
QJsonDocument doc(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text));
}

// One station whose members come in mixed JSON types: numbers past eight bits, a flag as text,
// latitude as text and longitude as a number, and the car as a nested object, so each conversion
// parseBsArray makes can be checked.
const char *fullStation = R"({
    "Id_BS": 3, "car": {"id": 12, "number": "1234 AB-7"}, "BS_MAC": "B1", "BS_type": 2, "BS_name": "Van",
    "BS_gms_hw": 513, "BS_gsm_opname": "MTS", "BS_gsm_num": "+375", "BS_gsm_status": 5, "BS_gsm_signal": 300,
    "batlevel": 99.6, "BS_bat_chrg": "true", "BS_pwr_type": 1, "BS_rf_qty": 4, "BS_rf_status": -1,
    "BS_rf_SSID": "net", "BS_rf_chan": 5, "BS_lat": "53.9", "BS_long": 27.55, "BS_datetime": "2024-03-01 10:00:00",
    "BS_uptime": "12:00", "BS_trip_id": 77, "BS_New_Sett_Apply": 1
})";

// A station with values no reply below carries (MAC "old", car 9, one history entry), so a test
// can tell whether a parse replaced the record, kept it or cleared its history.
BsRecord filledStation()
{
    BsRecord r;
    r.Id_BS = 1;
    r.BS_MAC = QStringLiteral("old");
    r.car_id = 9;
    r.history.insert(1, BsHistoryEntry{QStringLiteral("SSID"), QStringLiteral("a"), QStringLiteral("b")});
    return r;
}

} // namespace

class TstBsReplies : public QObject
{
    Q_OBJECT

private slots:
    void stationFieldsAndConversions();
    void gsmStatusIsAnInteger_data();
    void gsmStatusIsAnInteger();
    void listIsReplacedOnlyByAList_data();
    void listIsReplacedOnlyByAList();
    void oneStationWithSensorsAndHistory();
    void oneStationWithoutSensorsOrHistory();
    void emptyStationReplyChangesNothing_data();
    void emptyStationReplyChangesNothing();
    void cars();
    void membersASaveSendsBack_data();
    void membersASaveSendsBack();
};

void TstBsReplies::stationFieldsAndConversions()
{
    // The list starts with two default records and is replaced by what the reply holds, as
    // listIsReplacedOnlyByAList shows when an empty array shrinks three entries to none.
    QVector<BsRecord> list(2);
    // The second element has only a MAC, to show which members fall back to defaults when absent.
    parseBsArray(QJsonDocument::fromJson("[" + QByteArray(fullStation) + R"(, {"BS_MAC": "B2"}])"), list);
    QCOMPARE(list.size(), 2);
    const BsRecord &b = list.first();
    QCOMPARE(b.Id_BS, 3);
    // The car id and number come from the nested car object, not from top-level members.
    QCOMPARE(b.car_id, 12u);
    QCOMPARE(b.car_number, QStringLiteral("1234 AB-7"));
    QCOMPARE(b.BS_MAC, QStringLiteral("B1"));
    QCOMPARE(b.BS_type, 2);
    QCOMPARE(b.BS_name, QStringLiteral("Van"));
    QCOMPARE(b.BS_gms_hw, quint8(1));       // low 8 bits of 513
    QCOMPARE(b.BS_gsm_opname, QStringLiteral("MTS"));
    QCOMPARE(b.BS_gsm_num, QStringLiteral("+375"));
    QCOMPARE(b.BS_gsm_status, true);
    QCOMPARE(b.BS_gsm_signal, quint8(44));  // low 8 bits of 300
    // 99.6 rounds up to 100 instead of being cut to 99.
    QCOMPARE(b.batlevel, quint8(100));      // rounded
    QCOMPARE(b.BS_bat_chrg, true);          // a flag: the text "true" counts
    QCOMPARE(b.BS_pwr_type, quint8(1));
    QCOMPARE(b.BS_rf_qty, quint8(4));
    // -1 kept in eight unsigned bits wraps to 255.
    QCOMPARE(b.BS_rf_status, quint8(255));
    QCOMPARE(b.BS_rf_SSID, QStringLiteral("net"));
    // The channel is kept as text, so the number 5 becomes "5"; the numeric longitude 27.55
    // likewise becomes "27.55".
    QCOMPARE(b.BS_rf_chan, QStringLiteral("5"));
    QCOMPARE(b.BS_lat, QStringLiteral("53.9"));
    QCOMPARE(b.BS_long, QStringLiteral("27.55"));
    QCOMPARE(b.BS_datetime, QStringLiteral("2024-03-01 10:00:00")); // as sent
    QCOMPARE(b.BS_uptime, QStringLiteral("12:00"));
    QCOMPARE(b.BS_trip_id, 77);
    QCOMPARE(b.BS_New_Sett_Apply, true);
    QVERIFY(b.history.isEmpty());

    const BsRecord &bare = list.at(1);
    QCOMPARE(bare.BS_MAC, QStringLiteral("B2"));
    // Without a car object the id is zero and the number empty.
    QCOMPARE(bare.car_id, 0u); // no car
    QVERIFY(bare.car_number.isEmpty());
}

void TstBsReplies::gsmStatusIsAnInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("status");
    // The status is read as a number: 5 and JSON true count, 0 and null do not, and text "1"
    // counts while text "true" gives false, unlike BS_bat_chrg, where the text "true" is accepted.
    QTest::newRow("5") << QByteArray("5") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("text true") << QByteArray("\"true\"") << false;
    QTest::newRow("text 1") << QByteArray("\"1\"") << true;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TstBsReplies::gsmStatusIsAnInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, status);
    QVector<BsRecord> list;
    // Each row builds a one-station array so only this member varies.
    parseBsArray(QJsonDocument::fromJson("[{\"BS_gsm_status\": " + value + "}]"), list);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().BS_gsm_status, status);
}

void TstBsReplies::listIsReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size"); // -1: not usable, the list is kept
    // An empty array is a valid answer and empties the list; the other two bodies return false and
    // leave all three prefilled records in place.
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    QTest::newRow("object") << QByteArray(R"({"BS_MAC": "B1"})") << -1;
}

void TstBsReplies::listIsReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QVector<BsRecord> list(3);
    QCOMPARE(parseBsArray(QJsonDocument::fromJson(body), list), size >= 0);
    QCOMPARE(list.size(), size >= 0 ? size : 3);
}

void TstBsReplies::oneStationWithSensorsAndHistory()
{
    BsRecord station = filledStation();
    QVector<SensorRecord> sensors(4);
    // parseBs reads only the first station of the array, so the second, with MAC "ignored", must
    // not reach the record; the last argument is an offset in seconds added to history times.
    parseBs(doc(R"([{"Id_BS": 3, "BS_MAC": "B1",
        "sensors": [
            {"Sens_MAC": "S1", "Sens_Pres_low": 101.6, "bs": {"BS_MAC": "B1", "BS_name": "Van"},
             "lastsensmeas": {"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4.5}},
            {"Sens_MAC": "S2"}
        ],
        "history": [
            {"date": "2024-03-01 10:00:00", "attr_name": "BS_name", "oldVal": "A", "newVal": "B"},
            {"date": "2024-03-01 11:00:00", "attr_name": "BS_rf_SSID", "oldVal": "n1", "newVal": "n2"},
            {"date": "2024-03-01 12:00:00", "attr_name": "bs_name", "oldVal": "x", "newVal": "y"},
            {"date": "2024-03-01 12:00:00", "attr_name": "BS_name", "oldVal": "later", "newVal": "wins"},
            {"date": "garbage", "attr_name": "BS_name", "oldVal": 5, "newVal": true}
        ]},
        {"BS_MAC": "ignored"}])"),
          station, sensors, 10800);

    QCOMPARE(station.Id_BS, 3);
    QCOMPARE(station.BS_MAC, QStringLiteral("B1"));
    QCOMPARE(station.car_id, 0u); // overwritten though absent

    // The four prefilled sensors are replaced by the two in the reply.
    QCOMPARE(sensors.size(), 2);
    QCOMPARE(sensors.at(0).Sens_MAC, QStringLiteral("S1"));
    // A sensor's station name comes from its nested bs object.
    QCOMPARE(sensors.at(0).BS_name, QStringLiteral("Van"));
    QCOMPARE(sensors.at(0).Sens_Pres_low, 101.6);
    QCOMPARE(sensors.at(0).Meas_temp, 4.5);
    QCOMPARE(sensors.at(0).Meas_time, QStringLiteral("2024-03-01 10:00:00")); // as sent, not shifted
    // S2 has no lastsensmeas, so its measurement members stay empty.
    QVERIFY(sensors.at(1).Meas_time.isEmpty());

    // History keys are server time plus the offset: 10:00:00 plus 10800 seconds is 13:00:00, so
    // the changes at 10, 11 and 12 o'clock land at t10, t10 + 3600 and t10 + 7200.
    const quint32 t10 = TimeUtil::toUnix(QStringLiteral("2024-03-01 13:00:00"), TimeUtil::serverFormat);
    // The change without a time is left out of the history.
    QCOMPARE(station.history.keys(), (QList<quint32>{t10, t10 + 3600, t10 + 7200}));
    // Attribute names are turned into display labels, as BS_rf_SSID becomes "SSID" below.
    QCOMPARE(station.history.value(t10).attr, QStringLiteral("Имя"));
    QCOMPARE(station.history.value(t10).oldVal, QStringLiteral("A"));
    QCOMPARE(station.history.value(t10).newVal, QStringLiteral("B"));
    QCOMPARE(station.history.value(t10 + 3600).attr, QStringLiteral("SSID"));
    // Two changes share 12:00:00; the later one in the list overwrites the earlier at the same
    // key, so its oldVal "later" is what remains.
    QCOMPARE(station.history.value(t10 + 7200).attr, QStringLiteral("Имя"));
    QCOMPARE(station.history.value(t10 + 7200).oldVal, QStringLiteral("later"));
}

void TstBsReplies::oneStationWithoutSensorsOrHistory()
{
    BsRecord station = filledStation();
    QVector<SensorRecord> sensors(4);
    // Members of the wrong type count as empty: sensors given as text and history given as an
    // object clear both, and the history from filledStation is dropped as well.
    parseBs(doc(R"([{"BS_MAC": "B9", "sensors": "none", "history": {}}])"), station, sensors, 0);
    QCOMPARE(station.BS_MAC, QStringLiteral("B9"));
    QVERIFY(station.history.isEmpty());
    QVERIFY(sensors.isEmpty());
}

void TstBsReplies::emptyStationReplyChangesNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("not JSON") << QByteArray("x");
    QTest::newRow("object") << QByteArray(R"({"BS_MAC": "B1", "sensors": []})");
}

void TstBsReplies::emptyStationReplyChangesNothing()
{
    QFETCH(QByteArray, body);
    // The prefilled record and four sensors must survive each of these bodies untouched.
    BsRecord station = filledStation();
    QVector<SensorRecord> sensors(4);
    // Only the empty list is an answer; the others are reported as failed.
    QCOMPARE(parseBs(QJsonDocument::fromJson(body), station, sensors, 0), body == "[]");
    QCOMPARE(station.BS_MAC, QStringLiteral("old"));
    QCOMPARE(station.car_id, 9u);
    QCOMPARE(station.history.size(), 1);
    QCOMPARE(sensors.size(), 4);
}

void TstBsReplies::cars()
{
    QMap<int, QString> cars{{1, QStringLiteral("old")}};
    // The reply replaces the whole directory: the old id 1 goes, the text id "4" and the numeric
    // number 77 are converted, the repeated id 3 keeps its last number "A2", and the empty object
    // adds id 0 with an empty number.
    parseAllCar(doc(R"([{"id": 3, "number": "A1"}, {"id": "4", "number": 77}, {"id": 3, "number": "A2"}, {}])"), cars);
    QCOMPARE(cars, (QMap<int, QString>{{0, ""}, {3, "A2"}, {4, "77"}}));

    // Replies that are no list leave the directory as it was.
    QVERIFY(!parseAllCar(QJsonDocument::fromJson("not JSON"), cars));
    QCOMPARE(cars.size(), 3);
    QVERIFY(!parseAllCar(doc(R"({"id": 3, "number": "A1"})"), cars));
    QCOMPARE(cars.size(), 3);
    // An empty list is a valid answer and empties the directory.
    QVERIFY(parseAllCar(doc("[]"), cars));
    QVERIFY(cars.isEmpty());
}

void TstBsReplies::membersASaveSendsBack_data()
{
    // Each row gives the station as read and what the record must keep in sent for a later save to
    // post back.
    QTest::addColumn<QByteArray>("station");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("radio text and car") << QByteArray(R"({"BS_rf_chan": "4A7", "car": {"id": 6, "number": "x"}})")
                                        << QByteArray(R"({"BS_rf_chan": "4A7", "car_id": 6})");
    // Null in the reply stays null in sent rather than being dropped or turned into an empty
    // value.
    QTest::newRow("both null") << QByteArray(R"({"BS_rf_chan": null, "car": null})")
                               << QByteArray(R"({"BS_rf_chan": null, "car_id": null})");
    // Members the reply leaves out are left out of sent as well.
    QTest::newRow("both absent") << QByteArray("{}") << QByteArray("{}");
}

void TstBsReplies::membersASaveSendsBack()
{
    QFETCH(QByteArray, station);
    QFETCH(QByteArray, sent);
    BsRecord current = filledStation();
    QVector<SensorRecord> sensors;
    // The station is the only element of the array, so parseBs takes it.
    QVERIFY(parseBs(QJsonDocument::fromJson("[" + station + "]"), current, sensors, 0));
    // sent holds the channel text "4A7" as given and the car reduced to its id under car_id.
    QCOMPARE(QJsonObject::fromVariantMap(current.sent), QJsonDocument::fromJson(sent).object());
}

QTEST_MAIN(TstBsReplies)
#include "tst_bsreplies.moc"
