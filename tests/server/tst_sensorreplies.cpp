// Sensor list, one sensor, the updated sensor and measurement series.
#include "models/timeutil.h"
#include "server/sensorreplies.h"

#include <QtTest>

namespace {

QJsonDocument doc(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text));
}

// The values are picked to exercise each conversion: 300, 257 and 70000 overflow their fields,
// "90" is a number written as text, and "bs" carries its own Id_BS of 99.
const char *fullSensor = R"([{
    "Id_sens": 17, "Sens_MAC": "S1", "Sens_NAME": "Box", "Id_BS": 3, "Sens_type": 4,
    "Sens_calibr_interval": 300, "Sens_Temp_low": -20.5, "Sens_Temp_high": 8, "Sens_Temp_step": 0.5,
    "Sens_Hum_low": 10.5, "Sens_Hum_high": "90", "Sens_Hum_step": 1, "Sens_Pres_low": 101.6,
    "Sens_Pres_high": 1050.4, "Sens_Pres_step": 2.5, "batlevel": 257, "Sens_Meas_interval": 5,
    "Sens_TX_Interval": 3, "Sens_New_Sett_Apply": true, "Sens_x": 70000, "Sens_y": -3,
    "bs": {"BS_MAC": "B1", "BS_name": "Van", "Id_BS": 99},
    "lastsensmeas": {"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4.5, "Meas_Hum": 55, "Meas_Pres": 1001.5}
}])";

// A record whose every field differs from a fresh one.
SensorRecord filled()
{
    // Setting fields away from their defaults, and giving history one entry at key 5, lets a test
    // tell a field the parse wrote from one it left alone.
    SensorRecord r;
    r.Id_sens = 1;
    r.Sens_MAC = QStringLiteral("old");
    r.Sens_NAME = QStringLiteral("old");
    r.Id_BS = 1;
    r.BS_MAC = QStringLiteral("oldBs");
    r.BS_name = QStringLiteral("oldBsName");
    r.Sens_type = 2;
    r.Sens_calibr_interval = 1;
    r.Meas_temp = 1;
    r.Sens_Temp_low = 1;
    r.Sens_Temp_high = 1;
    r.Meas_Hum = 1;
    r.Meas_Pres = 1;
    r.Sens_Pres_low = 1;
    r.batlevel = 1;
    r.Meas_time = QStringLiteral("2000-01-01 00:00:00");
    r.Sens_Meas_interval = 1;
    r.Sens_New_Sett_Apply = true;
    r.Sens_x = 1;
    r.history.insert(5, MeasRecord());
    return r;
}

} // namespace

class TstSensorReplies : public QObject
{
    Q_OBJECT

private slots:
    void sensorFieldsAndConversions();
    void sensorWithoutLastReading();
    void listIsReplacedOnlyByAList_data();
    void listIsReplacedOnlyByAList();
    void oneSensorTakesTheFirstElement();
    void oneSensorKeepsItsValuesOnAnEmptyReply_data();
    void oneSensorKeepsItsValuesOnAnEmptyReply();
    void updatedSensorWritesItsOwnFields();
    void updatedSensorFromAnArrayOrAnErrorChangesNothing();
    void seriesPoints();
    void seriesNullTexts();
    void seriesAppendsAndToleratesOddShapes();
};

void TstSensorReplies::sensorFieldsAndConversions()
{
    // The list starts with two records and ends with one, so parseSensArray replaces the list
    // rather than adding to it.
    QVector<SensorRecord> list(2);
    // The offset 10800 shifts Meas_time by three hours, from 10:00 to 13:00.
    parseSensArray(doc(fullSensor), list, 10800);
    QCOMPARE(list.size(), 1);
    const SensorRecord &s = list.first();
    QCOMPARE(s.Id_sens, 17);
    QCOMPARE(s.Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(s.Sens_NAME, QStringLiteral("Box"));
    QCOMPARE(s.Id_BS, 3); // the sensor's own, not the one of "bs"
    QCOMPARE(s.BS_MAC, QStringLiteral("B1"));
    QCOMPARE(s.BS_name, QStringLiteral("Van"));
    QCOMPARE(s.Sens_type, 4);
    QCOMPARE(s.Sens_calibr_interval, qint8(44)); // low 8 bits of 300
    QCOMPARE(s.Sens_Temp_low, -20.5);
    QCOMPARE(s.Sens_Temp_high, 8.0);
    QCOMPARE(s.Sens_Temp_step, 0.5);
    QCOMPARE(s.Sens_Hum_low, 10.5);
    // The text "90" is read as the number 90.
    QCOMPARE(s.Sens_Hum_high, 90.0);
    QCOMPARE(s.Sens_Pres_low, 101.6); // kept whole: a save posts back what was read
    QCOMPARE(s.Sens_Pres_high, 1050.4);
    QCOMPARE(s.Sens_Pres_step, 2.5);
    // 257 keeps its low 8 bits: 257 - 256 = 1.
    QCOMPARE(s.batlevel, quint8(1));
    QCOMPARE(s.Sens_Meas_interval, 5);
    QCOMPARE(s.Sens_TX_Interval, 3);
    QCOMPARE(s.Sens_New_Sett_Apply, true);
    QCOMPARE(s.Sens_x, qint16(4464)); // low 16 bits of 70000
    QCOMPARE(s.Sens_y, qint16(-3));
    QCOMPARE(s.Meas_time, QStringLiteral("2024-03-01 13:00:00")); // shifted by three hours
    QCOMPARE(s.Meas_temp, 4.5);
    QCOMPARE(s.Meas_Hum, 55.0);
    QCOMPARE(s.Meas_Pres, 1001.5);
    QVERIFY(s.history.isEmpty());
}

void TstSensorReplies::sensorWithoutLastReading()
{
    QVector<SensorRecord> list;
    // When "bs" is not an object, the station fields stay empty. Without "lastsensmeas" the
    // readings stay 0 and the time stays empty. The element 5 still adds a record.
    parseSensArray(doc(R"([{"Sens_MAC": "S2", "bs": "not an object"}, 5])"), list, 0);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).Sens_MAC, QStringLiteral("S2"));
    QVERIFY(list.at(0).BS_MAC.isEmpty());
    QCOMPARE(list.at(0).Meas_temp, 0.0);
    QVERIFY(list.at(0).Meas_time.isEmpty()); // no time, not a made-up one
    QVERIFY(list.at(1).Sens_MAC.isEmpty()); // an element that is no object gives a fresh record
}

void TstSensorReplies::listIsReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size"); // -1: not usable, the list is kept
    // An empty array is still a list, so it replaces the three records with none.
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    QTest::newRow("empty body") << QByteArray() << -1;
    QTest::newRow("object") << QByteArray(R"({"Sens_MAC": "S1"})") << -1;
}

void TstSensorReplies::listIsReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QVector<SensorRecord> list(3);
    // The return value is true only for an array; on false the three records stay as they were.
    QCOMPARE(parseSensArray(QJsonDocument::fromJson(body), list, 0), size >= 0);
    QCOMPARE(list.size(), size >= 0 ? size : 3);
}

void TstSensorReplies::oneSensorTakesTheFirstElement()
{
    SensorRecord current = filled();
    // Only the first element is read; the offset -3600 moves 10:00 back to 09:00.
    parseSens(doc(R"([{"Sens_MAC": "first", "lastsensmeas": {"Meas_time": "2024-03-01 10:00:00"}},
                      {"Sens_MAC": "second"}])"),
              current, -3600);
    QCOMPARE(current.Sens_MAC, QStringLiteral("first"));
    QCOMPARE(current.Meas_time, QStringLiteral("2024-03-01 09:00:00"));
    QCOMPARE(current.Id_sens, 0); // written although absent
    QVERIFY(current.BS_MAC.isEmpty());
    QCOMPARE(current.history.size(), 1); // the history is not the reply's
}

void TstSensorReplies::oneSensorKeepsItsValuesOnAnEmptyReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("not JSON") << QByteArray("x");
    QTest::newRow("object") << QByteArray(R"({"Sens_MAC": "S1"})");
}

// Unlike parseSensArray, an empty array here leaves the record untouched, as do text that is not
// JSON and an object.
void TstSensorReplies::oneSensorKeepsItsValuesOnAnEmptyReply()
{
    QFETCH(QByteArray, body);
    SensorRecord current = filled();
    parseSens(QJsonDocument::fromJson(body), current, 0);
    QCOMPARE(current.Sens_MAC, QStringLiteral("old"));
    QCOMPARE(current.Meas_time, QStringLiteral("2000-01-01 00:00:00"));
    QCOMPARE(current.Sens_x, qint16(1));
}

void TstSensorReplies::updatedSensorWritesItsOwnFields()
{
    SensorRecord current = filled();
    // The body also carries BS_MAC and Meas_temp, which are not fields of this reply and must be
    // ignored.
    parseUpdateSensor(doc(R"({"Id_sens": 17, "Sens_MAC": "S1", "Sens_Pres_low": 949.5, "Sens_x": 65535,
                              "BS_MAC": "ignored", "Meas_temp": 99})"),
                      current);
    QCOMPARE(current.Id_sens, 17);
    QCOMPARE(current.Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(current.Sens_Pres_low, 949.5);
    // 65535 keeps its low 16 bits as a signed value: 65535 - 65536 = -1.
    QCOMPARE(current.Sens_x, qint16(-1));
    // What the reply leaves out keeps what was read: a save of the page must not post it as 0.
    QCOMPARE(current.Sens_NAME, filled().Sens_NAME);
    QCOMPARE(current.Sens_Temp_low, filled().Sens_Temp_low);
    QCOMPARE(current.Sens_New_Sett_Apply, filled().Sens_New_Sett_Apply);
    // The station, the last reading and the history are not part of this reply.
    QCOMPARE(current.BS_MAC, QStringLiteral("oldBs"));
    QCOMPARE(current.BS_name, QStringLiteral("oldBsName"));
    QCOMPARE(current.Meas_temp, 1.0);
    QCOMPARE(current.Meas_Hum, 1.0);
    QCOMPARE(current.Meas_Pres, 1.0);
    QCOMPARE(current.Meas_time, QStringLiteral("2000-01-01 00:00:00"));
    QCOMPARE(current.history.size(), 1);

    SensorRecord untouched = filled();
    // Text that is not JSON leaves every field as it was.
    parseUpdateSensor(QJsonDocument::fromJson("not JSON"), untouched);
    QCOMPARE(untouched.Sens_MAC, QStringLiteral("old"));
    QCOMPARE(untouched.Id_sens, 1);
}

void TstSensorReplies::updatedSensorFromAnArrayOrAnErrorChangesNothing()
{
    // Both bodies hold "S1", so an unchanged Sens_MAC shows that neither an array nor an object
    // with an "error" member writes anything, and each returns false.
    for (const char *body : {R"([{"Sens_MAC": "S1"}])", R"({"Sens_MAC": "S1", "error": "limits refused"})"}) {
        SensorRecord current = filled();
        QVERIFY2(!parseUpdateSensor(doc(body), current), body);
        QCOMPARE(current.Id_sens, 1);
        QCOMPARE(current.Sens_MAC, QStringLiteral("old"));
        QCOMPARE(current.BS_MAC, QStringLiteral("oldBs"));
        QCOMPARE(current.Meas_temp, 1.0);
    }
}

void TstSensorReplies::seriesPoints()
{
    QVector<SensorRecord> series;
    // Each sensor has its readings under "meas", and the offset 10800 moves every reading time by
    // three hours.
    parseSensMeas(doc(R"([
        {"mac": "S1", "name": "Box", "type": 8, "meas": [
            {"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4.5, "Meas_temp_low": 2, "Meas_temp_high": 8,
             "Meas_Hum": 50, "Meas_Hum_low": 10, "Meas_Hum_high": 90,
             "Meas_Pres": 1000.5, "Meas_Pres_low": 950, "Meas_Pres_high": 1050},
            {"Meas_time": "2024-03-01 10:05:00", "Meas_temp": 5},
            {"Meas_time": "2024-03-01 10:05:00", "Meas_temp": 6},
            {"Meas_time": "bad", "Meas_temp": 7},
            {"Meas_time": "", "Meas_temp": 8}
        ]},
        {"mac": "S2", "meas": []}
    ])"),
                  series, 10800);
    QCOMPARE(series.size(), 2);
    const SensorRecord &s = series.first();
    QCOMPARE(s.Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(s.Sens_NAME, QStringLiteral("Box"));
    QCOMPARE(s.Sens_type, 8);
    // A series element carries mac, name and type but no Id_sens, so it stays 0.
    QCOMPARE(s.Id_sens, 0);
    const quint32 t0 = TimeUtil::toUnix(QStringLiteral("2024-03-01 13:00:00"), TimeUtil::serverFormat);
    // 10:05 is 300 seconds after 10:00. The two readings at 10:05 share one key, and "bad" and ""
    // give no key at all.
    QCOMPARE(s.history.keys(), (QList<quint32>{t0, t0 + 300})); // readings without a time are left out
    const MeasRecord &p = s.history.value(t0);
    QCOMPARE(p.temp, 4.5);
    QCOMPARE(p.temp_low, 2.0);
    QCOMPARE(p.temp_high, 8.0);
    QCOMPARE(p.hum, 50.0);
    QCOMPARE(p.hum_low, 10.0);
    QCOMPARE(p.hum_high, 90.0);
    QCOMPARE(p.pres, 1000.5);
    QCOMPARE(p.pres_low, 950.0);
    QCOMPARE(p.pres_high, 1050.0);
    // A series reading has no position, so lat and lon stay empty.
    QVERIFY(p.lat.isEmpty() && p.lon.isEmpty());
    QCOMPARE(s.history.value(t0 + 300).temp, 6.0);                 // the later of two equal times
    QCOMPARE(series.at(1).Sens_MAC, QStringLiteral("S2"));
    QVERIFY(series.at(1).history.isEmpty());
}

void TstSensorReplies::seriesNullTexts()
{
    QVector<SensorRecord> series;
    parseSensMeas(doc(R"([{"mac": "S1", "meas": [
        {"Meas_time": "2024-03-01 10:00:00", "Meas_temp": "null", "Meas_Hum": "", "Meas_Pres": null,
         "Meas_temp_low": "NULL", "Meas_temp_high": "7.5"}
    ]}])"),
                  series, 0);
    QCOMPARE(series.size(), 1);
    QCOMPARE(series.first().history.size(), 1);
    // Each kind of value that is no number leaves its field at 0; only a number, or a number
    // written as text, is taken.
    const MeasRecord p = series.first().history.first();
    QCOMPARE(p.temp, 0.0);      // "null": not assigned
    QCOMPARE(p.hum, 0.0);       // empty text
    QCOMPARE(p.pres, 0.0);      // JSON null
    QCOMPARE(p.temp_low, 0.0);  // another text that is no number
    QCOMPARE(p.temp_high, 7.5); // a number written as text
    QCOMPARE(p.hum_high, 0.0);  // absent
}

void TstSensorReplies::seriesAppendsAndToleratesOddShapes()
{
    // Parsing the same reply twice into a list of one gives 1 + 1 + 1 = 3, so parseSensMeas
    // appends rather than replaces.
    const QJsonDocument reply = doc(R"([{"mac": "S1", "meas": [{"Meas_time": "2024-03-01 10:00:00"}]}])");
    QVector<SensorRecord> series(1);
    parseSensMeas(reply, series, 0);
    parseSensMeas(reply, series, 0);
    QCOMPARE(series.size(), 3);
    QCOMPARE(series.at(1).Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(series.at(2).Sens_MAC, QStringLiteral("S1"));

    // A reply that is not an array returns false and adds nothing.
    QVERIFY(!parseSensMeas(QJsonDocument::fromJson("not JSON"), series, 0));
    QCOMPARE(series.size(), 3);
    QVERIFY(!parseSensMeas(doc(R"({"mac": "S1"})"), series, 0)); // an object holds no sensors
    QCOMPARE(series.size(), 3);
    // A "meas" that is an object gives no readings, and the elements [1] and "x" still add an
    // empty record each: 3 + 3 = 6.
    parseSensMeas(doc(R"([{"mac": "S3", "meas": {"Meas_time": "2024-03-01 10:00:00"}}, [1], "x"])"), series, 0);
    QCOMPARE(series.size(), 6);
    QCOMPARE(series.at(3).Sens_MAC, QStringLiteral("S3"));
    QVERIFY(series.at(3).history.isEmpty());
    // The record made from [1] has an empty Sens_MAC.
    QVERIFY(series.at(4).Sens_MAC.isEmpty());
}

QTEST_MAIN(TstSensorReplies)
#include "tst_sensorreplies.moc"
