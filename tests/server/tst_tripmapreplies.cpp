// The trip reply (sensors, track, markers) and the shipment statistics; run in
// a zone with daylight saving, where pop-up times follow the clock changes.
#include "models/numbertext.h"
#include "models/timeutil.h"
#include "server/tripmapreplies.h"
#include "tests/support/cannedreplies.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <algorithm>

namespace {

// An empty or non-JSON text gives a null document, which is how the tests hand the parsers an
// unreadable reply.
QJsonDocument doc(const QByteArray &text)
{
    return QJsonDocument::fromJson(text);
}

quint32 local(const char *text)
{
    // Server-format text to Unix seconds with no offset added, so expected keys follow the test
    // zone's clock changes.
    return TimeUtil::toUnix(QLatin1String(text), TimeUtil::serverFormat);
}

// Holds the three outputs parseMeasFromTrip fills; parsing twice into the same instance shows
// whether a reply replaces them or leaves them alone.
struct TripData {
    QMap<quint32, TrackPoint> track;
    QVector<TripMarkerRecord> markers;
    QVector<SensorRecord> sensors;

    // The offset, in seconds, is added to every time the reply gives; wholeTrip passes 10800 for
    // three hours.
    bool parse(const QByteArray &body, int offset = 0)
    {
        return parseMeasFromTrip(doc(body), track, markers, sensors, offset);
    }
    QStringList kinds() const
    {
        QStringList out;
        for (const TripMarkerRecord &m : markers)
            out << QString::number(m.type) + QLatin1Char(':') + m.lat;
        return out;
    }
};

// One sensor of the given type with one point; fields is the rest of the point.
QByteArray onePoint(int type, const QByteArray &fields)
{
    // One sensor "1", named Box with mac S1, with one point "a" at 10:00; fields are spliced in
    // before the point's closing brace, so they must be JSON members with no trailing comma.
    return R"({"sensors": {"1": {"name": "Box", "mac": "S1", "type": )" + QByteArray::number(type)
           + R"(, "meas": {"a": {"date": "2024-03-01 10:00:00", )" + fields + "}}}}}";
}

} // namespace

class TstTripMapReplies : public QObject
{
    Q_OBJECT

private slots:
    void wholeTrip();
    void popUpLinesByType_data();
    void popUpLinesByType();
    void markerKindByLimits_data();
    void markerKindByLimits();
    void positionsOffTheMap_data();
    void positionsOffTheMap();
    void otherPositionsWithoutCoordinates_data();
    void otherPositionsWithoutCoordinates();
    void readingsMarkedNullKeepThePreviousValue();
    void samePointInTimeOfTwoSensors();
    void repeatedHourReadAlikeOnEveryThread_data();
    void repeatedHourReadAlikeOnEveryThread();
    void manySensorsKeepTheirOrder();
    void tripEnd_data();
    void tripEnd();
    void positionsWithoutATime_data();
    void positionsWithoutATime();
    void serverTextIsEscaped();
    void popUpTimesAcrossClockChanges();
    void tripReplyReplacedOnlyByAnObject_data();
    void tripReplyReplacedOnlyByAnObject();
    void dailyTrips();
    void lastCutOffs();
    void statisticsReplacedOnlyByAList_data();
    void statisticsReplacedOnlyByAList();
    void numberTextsMatchQt();
    void longNumberTexts_data();
    void longNumberTexts();
};

void TstTripMapReplies::wholeTrip()
{
    TripData t;
    // The sensor list starts with three entries; ending with one shows that the parse replaces it
    // rather than adding to it.
    t.sensors.resize(3);
    QVERIFY(t.parse(CannedReplies::tripPoints(), 10800));
    QCOMPARE(t.sensors.size(), 1);
    const SensorRecord &s = t.sensors.first();
    QCOMPARE(s.Sens_NAME, QStringLiteral("Box 1"));
    QCOMPARE(s.Sens_MAC, QStringLiteral("S1"));
    QCOMPARE(s.Sens_type, 2);
    const quint32 first = local("2024-03-01 13:00:00"); // 10:00 moved by three hours
    // History is keyed by Unix time; the canned reply's two points are 300 seconds apart.
    QCOMPARE(s.history.keys(), (QList<quint32>{first, first + 300}));
    const MeasRecord &m = s.history.value(first + 300);
    QCOMPARE(m.temp, 9.25);
    QCOMPARE(m.temp_low, 2.0);
    QCOMPARE(m.temp_high, 8.0);
    QCOMPARE(m.hum, 50.0);
    QCOMPARE(m.hum_low, 10.0);
    QCOMPARE(m.hum_high, 90.0);
    QCOMPARE(m.pres, 100.0);
    QCOMPARE(m.pres_low, 90.0);
    QCOMPARE(m.pres_high, 110.0);
    QCOMPARE(m.lat, QStringLiteral("53.91"));
    QCOMPARE(m.lon, QStringLiteral("27.51"));

    // Markers in reply order: measurements, station positions, cut-offs, start, stop.
    QCOMPARE(t.kinds(), (QStringList{"1:53.9", "2:53.91", "4:53.92", "3:53.93", "0:53.89", "0:53.94"}));
    const TripMarkerRecord &in = t.markers.at(0);
    QCOMPARE(in.mac, QStringLiteral("S1"));
    QCOMPARE(in.lon, QStringLiteral("27.5"));
    // Measurement markers keep no date text, while station markers keep the server's text without
    // the offset.
    QVERIFY(in.dateTime.isEmpty());
    // Pop-up layout: bold name and mac, the shifted time, one bold line per quantity with two
    // decimals and its limits in brackets, then the position.
    QCOMPARE(in.popup, QStringLiteral("<b>Box 1 (S1)</b><br>13:00<br><b>T=4.50 ºC</b> (2.00...8.00)<br>"
                                      "<b>H=50.00 %</b> (10.00...90.00)<br><b>p=100.00 kPa</b> (90.00...110.00)<br>"
                                      "53.9, 27.5"));
    const TripMarkerRecord &station = t.markers.at(2);
    QCOMPARE(station.dateTime, QStringLiteral("2024-03-01 10:10:00")); // as the server wrote it
    QVERIFY(station.mac.isEmpty());
    QCOMPARE(station.popup, QStringLiteral("Добавить разгрузку"));
    // A cut-off pop-up is the bold time followed by the client name with its angle brackets
    // escaped.
    QCOMPARE(t.markers.at(3).popup, QStringLiteral("<b>13:15</b> Shop &lt;1&gt;"));
    QVERIFY(t.markers.at(3).dateTime.isEmpty());
    QCOMPARE(t.markers.at(4).popup, QStringLiteral("<b>Start 12:55</b>"));
    QCOMPARE(t.markers.at(5).popup, QStringLiteral("<b>Stop 13:20</b>"));

    // The track in time order, every marker's position once.
    QCOMPARE(t.track.size(), 6);
    QStringList lats;
    for (const TrackPoint &p : qAsConst(t.track))
        lats << p.lat;
    // Sorted by time, the start (53.89) comes first and the stop (53.94) last, though the reply
    // lists them last.
    QCOMPARE(lats, (QStringList{"53.89", "53.9", "53.91", "53.92", "53.93", "53.94"}));
    QCOMPARE(t.track.firstKey(), local("2024-03-01 12:55:00"));
}

void TstTripMapReplies::popUpLinesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("lines");
    // Types 2 and 4 show all three lines, 6 and 8 temperature and humidity, and 12, as well as the
    // unlisted type 0, only temperature.
    QTest::newRow("2") << 2 << QStringList{"T=", "H=", "p="};
    QTest::newRow("4") << 4 << QStringList{"T=", "H=", "p="};
    QTest::newRow("6") << 6 << QStringList{"T=", "H="};
    QTest::newRow("8") << 8 << QStringList{"T=", "H="};
    QTest::newRow("12") << 12 << QStringList{"T="};
    QTest::newRow("0") << 0 << QStringList{"T="};
}

void TstTripMapReplies::popUpLinesByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, lines);
    TripData t;
    // Only the temperature is given, yet the listed lines appear; the others are absent by type,
    // not for lack of values.
    QVERIFY(t.parse(onePoint(type, R"("temp": 5, "lat": "53.9", "long": "27.5")")));
    QCOMPARE(t.markers.size(), 1);
    QStringList seen;
    // Each label is looked for right after "<b>", so a label appearing elsewhere in the text is
    // not counted.
    for (const char *label : {"T=", "H=", "p="}) {
        if (t.markers.first().popup.contains(QLatin1String("<b>") + QLatin1String(label)))
            seen << QLatin1String(label);
    }
    QCOMPARE(seen, lines);
    QVERIFY(t.markers.first().popup.endsWith(QLatin1String(")<br>53.9, 27.5")));
}

void TstTripMapReplies::markerKindByLimits_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<int>("type");
    const QByteArray limits = R"("temp_low": 2, "temp_high": 8, "hum": 50, "hum_low": 10, "hum_high": 90, )"
                              R"("pres": 100, "pres_low": 90, "pres_high": 110)";
    // The shared limits keep humidity (50 in 10..90) and pressure (100 in 90..110) inside, so only
    // the temperature decides each row.
    QTest::newRow("above") << R"("temp": 9.0, )" + limits << 2;
    // Limits are inclusive: 8.0 and 2.0 are inside (type 1), 1.99 is outside (type 2).
    QTest::newRow("at the upper limit") << R"("temp": 8.0, )" + limits << 1;
    QTest::newRow("at the lower limit") << R"("temp": 2.0, )" + limits << 1;
    QTest::newRow("below") << R"("temp": 1.99, )" + limits << 2;
    // Every quantity counts whatever the sensor measures.
    QTest::newRow("pressure out on a type 12") << QByteArray(R"("temp": 5, "temp_low": 2, "temp_high": 8, "pres": 1)")
                                               << 2;
    // All values and limits at 0 lie inside their 0..0 ranges, so the marker is type 1.
    QTest::newRow("all zero") << QByteArray(R"("temp": 0)") << 1;
}

void TstTripMapReplies::markerKindByLimits()
{
    QFETCH(QByteArray, values);
    QFETCH(int, type);
    TripData t;
    // Always type 12, so the pop-up has one line while all three quantities still choose the kind.
    QVERIFY(t.parse(onePoint(12, values + R"(, "lat": "53.9", "long": "27.5")")));
    QCOMPARE(t.markers.size(), 1);
    QCOMPARE(t.markers.first().type, type);
}

void TstTripMapReplies::positionsOffTheMap_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("onMap");
    QTest::newRow("plain") << QByteArray(R"("lat": "53.9", "long": "27.5")") << true;
    // The text "0" in either coordinate means no position, while "0.0" and "0.000" are read as
    // numbers.
    QTest::newRow("latitude 0") << QByteArray(R"("lat": "0", "long": "27.5")") << false;
    QTest::newRow("longitude 0") << QByteArray(R"("lat": "53.9", "long": "0")") << false;
    QTest::newRow("0.0 is not the text 0") << QByteArray(R"("lat": "0.0", "long": "27.5")") << true;
    // Longitude 180 and latitude 90 are already off the map, as is anything beyond them.
    QTest::newRow("longitude 181.5") << QByteArray(R"("lat": "53.9", "long": "181.5")") << false;
    QTest::newRow("longitude 180") << QByteArray(R"("lat": "53.9", "long": "180")") << false;
    QTest::newRow("latitude 90") << QByteArray(R"("lat": "90", "long": "27.5")") << false;
    QTest::newRow("numbers") << QByteArray(R"("lat": 53.9, "long": 27.5)") << true;
    // No position is no place: read as 0,0 it would stretch the track across the globe.
    QTest::newRow("null texts") << QByteArray(R"("lat": "null", "long": "null")") << false;
    QTest::newRow("null values") << QByteArray(R"("lat": null, "long": null)") << false;
    QTest::newRow("latitude null") << QByteArray(R"("lat": null, "long": "27.5")") << false;
    QTest::newRow("empty texts") << QByteArray(R"("lat": "", "long": "")") << false;
    QTest::newRow("absent") << QByteArray(R"("x": 1)") << false;
    QTest::newRow("not a number") << QByteArray(R"("lat": "north", "long": "27.5")") << false;
    QTest::newRow("0.000 is a number") << QByteArray(R"("lat": "0.000", "long": "27.5")") << true;
    // -1e400 overflows to minus infinity, which, like the texts "-inf" and "nan", is off the map.
    QTest::newRow("latitude -1e400") << QByteArray(R"("lat": "-1e400", "long": "27.5")") << false;
    QTest::newRow("longitude -1e400") << QByteArray(R"("lat": "53.9", "long": "-1e400")") << false;
    QTest::newRow("latitude -inf") << QByteArray(R"("lat": "-inf", "long": "27.5")") << false;
    QTest::newRow("longitude nan") << QByteArray(R"("lat": "53.9", "long": "nan")") << false;
    // Exponent forms are read as numbers: -10 and -100 are on the map.
    QTest::newRow("-1e2 is a number") << QByteArray(R"("lat": "-1e1", "long": "-1e2")") << true;
}

void TstTripMapReplies::positionsOffTheMap()
{
    QFETCH(QByteArray, position);
    QFETCH(bool, onMap);
    TripData t;
    QVERIFY(t.parse(onePoint(2, R"("temp": 5, )" + position)));
    QCOMPARE(t.sensors.first().history.size(), 1); // the history keeps every point
    // Marker and track point come or go together.
    QCOMPARE(t.markers.size(), onMap ? 1 : 0);
    QCOMPARE(t.track.size(), onMap ? 1 : 0);
}

void TstTripMapReplies::otherPositionsWithoutCoordinates_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::newRow("station position, null") << QByteArray(
        R"("bsCoords": [{"date": "2024-03-01 10:05:00", "lat": null, "long": null}])");
    QTest::newRow("station position, absent") << QByteArray(R"("bsCoords": [{"date": "2024-03-01 10:05:00"}])");
    QTest::newRow("cut-off") << QByteArray(
        R"("otsechki": [{"date": "2024-03-01 10:05:00", "lat": "null", "long": "null", "client": "Shop"}])");
    QTest::newRow("start") << QByteArray(R"("tripStart": {"date": "2024-03-01 09:55:00", "lat": null, "long": null})");
}

// A station position, cut-off or start without coordinates gets no marker and
// no track point, so the track keeps to the places it passed.
void TstTripMapReplies::otherPositionsWithoutCoordinates()
{
    QFETCH(QByteArray, member);
    TripData t;
    // Two points inside their limits (4 in 2..8), so the only markers are these two type 1 ones.
    QVERIFY(t.parse(R"({"sensors": {"1": {"mac": "S1", "type": 12, "meas": {
        "a": {"date": "2024-03-01 10:00:00", "temp": 4, "temp_low": 2, "temp_high": 8, "lat": "53.9", "long": "27.5"},
        "b": {"date": "2024-03-01 10:10:00", "temp": 4, "temp_low": 2, "temp_high": 8, "lat": "53.95", "long": "27.55"}}}}, )"
                    + member + "}"));
    QCOMPARE(t.kinds(), (QStringList{"1:53.9", "1:53.95"}));
    QCOMPARE(t.track.size(), 2);
    for (const TrackPoint &p : qAsConst(t.track))
        QVERIFY(!p.lat.isEmpty() && !p.lon.isEmpty());
}

void TstTripMapReplies::readingsMarkedNullKeepThePreviousValue()
{
    TripData t;
    QVERIFY(t.parse(R"({"sensors": {"1": {"mac": "S1", "type": 2, "meas": {
        "a": {"date": "2024-03-01 10:00:00", "temp": "null", "hum": 40, "lat": "53.9", "long": "27.5"},
        "b": {"date": "2024-03-01 10:01:00", "temp": 5.5, "hum": "null", "lat": "null", "long": "27.6"},
        "c": {"date": "2024-03-01 10:02:00", "temp": "null", "hum": "45", "pres": null}}}}})"));
    // History values come in key order, which is time order here: a, b, c.
    const QList<MeasRecord> points = t.sensors.first().history.values();
    QCOMPARE(points.size(), 3);
    // Point a's "null" temperature has nothing to carry over, so it reads 0; its humidity 40 then
    // carries into b.
    QCOMPARE(points.at(0).temp, 0.0); // nothing before the first point
    QCOMPARE(points.at(1).temp, 5.5);
    QCOMPARE(points.at(1).hum, 40.0);
    // Latitude "null" leaves b's text empty, since positions are not carried over from a.
    QVERIFY(points.at(1).lat.isEmpty()); // texts start empty at every point
    QCOMPARE(points.at(2).temp, 5.5);
    // In c the temperature carries 5.5 from b, and the humidity text "45" is read as a number.
    QCOMPARE(points.at(2).hum, 45.0);
    QVERIFY(points.at(2).lon.isEmpty());
}

// More sensors than cores: each is read apart, and the trip comes out as if read one after another.
void TstTripMapReplies::manySensorsKeepTheirOrder()
{
    // At least three sensors, and more than twice the ideal thread count, so the sensors outnumber
    // any pool of workers.
    const int count = std::max(3, QThread::idealThreadCount() * 2 + 1);
    QByteArray body = R"({"sensors": {)";
    for (int i = 0; i < count; ++i) {
        // Zero-padded names keep key order equal to i, because QJsonObject iterates its keys
        // sorted and "10" would sort before "2".
        const QByteArray n = QByteArray::number(i).rightJustified(3, '0');
        const QByteArray lat = "53." + n;
        // Point a, at minute i mod 60 past nine, is inside its limits (type 1); point b, shared by
        // all at 11:00, is above them (type 2).
        body += (i ? "," : "") + ("\"" + n + "\": {\"name\": \"Box " + n + "\", \"mac\": \"S" + n + "\", \"meas\": {")
                + R"("a": {"date": "2024-03-01 09:)" + QByteArray::number(i % 60).rightJustified(2, '0')
                + R"(:00", "lat": ")" + lat + R"(", "long": "27.1", "temp": 5, "temp_low": 2, "temp_high": 8},)"
                + R"("b": {"date": "2024-03-01 11:00:00", "lat": ")" + lat + R"(", "long": "27.2", "temp": 9, "temp_low": 2, "temp_high": 8}}})";
    }
    body += "}}";
    TripData t;
    QVERIFY(t.parse(body));
    QCOMPARE(t.sensors.size(), count);
    // Two markers per sensor, in sensor order and then point order, checked by the indices 2*i and
    // 2*i+1.
    QCOMPARE(t.markers.size(), 2 * count);
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i).rightJustified(3, QLatin1Char('0'));
        QCOMPARE(t.sensors.at(i).Sens_MAC, QStringLiteral("S") + n);
        QCOMPARE(t.sensors.at(i).history.size(), 2);
        for (int j = 0; j < 2; ++j) {
            const TripMarkerRecord &m = t.markers.at(2 * i + j);
            QCOMPARE(m.mac, QStringLiteral("S") + n);
            QCOMPARE(m.type, j == 0 ? 1 : 2);
            QVERIFY2(m.popup.startsWith(QStringLiteral("<b>Box ") + n), qPrintable(m.popup));
        }
    }
    // At the time all sensors share, the last sensor of the reply holds the track.
    QCOMPARE(t.track.last().lat, QStringLiteral("53.") + QString::number(count - 1).rightJustified(3, QLatin1Char('0')));
    // Minutes repeat after sixty sensors, so there are min(count, 60) distinct early times plus
    // the shared 11:00; 17 sensors give 18 points.
    QCOMPARE(t.track.size(), std::min(count, 60) + 1);
}

void TstTripMapReplies::samePointInTimeOfTwoSensors()
{
    TripData t;
    // Both sensors have a point at 10:00; one time can hold only one track point.
    QVERIFY(t.parse(R"({"sensors": {
        "1": {"mac": "S1", "meas": {"a": {"date": "2024-03-01 10:00:00", "lat": "53.1", "long": "27.1"},
                                    "b": {"date": "2024-03-01 10:05:00", "lat": "53.3", "long": "27.3"}}},
        "2": {"mac": "S2", "meas": {"a": {"date": "2024-03-01 10:00:00", "lat": "53.2", "long": "27.2"}}}}})"));
    // Markers keep all three points, while the track holds two times.
    QCOMPARE(t.markers.size(), 3);
    QCOMPARE(t.track.size(), 2);
    QCOMPARE(t.track.first().lat, QStringLiteral("53.2")); // the one read last
    QCOMPARE(t.track.last().lat, QStringLiteral("53.3"));
    QCOMPARE(t.sensors.at(0).history.size(), 2);
    QCOMPARE(t.sensors.at(1).history.size(), 1);
}

void TstTripMapReplies::repeatedHourReadAlikeOnEveryThread_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("key");
    // The first pass of the hour the autumn change repeats, in summer time.
    QTest::newRow("start of the repeated hour") << QByteArray("2024-10-27 02:00:00") << 0 << 1729987200u;
    QTest::newRow("inside it") << QByteArray("2024-10-27 02:30:00") << 0 << 1729989000u;
    QTest::newRow("its last second") << QByteArray("2024-10-27 02:59:59") << 0 << 1729990799u;
    // With an hour of server offset the key is the plain 02:30 key plus 3600 (1729989000 + 3600).
    QTest::newRow("inside it, server an hour ahead") << QByteArray("2024-10-27 02:30:00") << 3600 << 1729992600u;
    // 03:30 lies 7200 seconds after the first 02:30, since the repeated hour comes between them.
    QTest::newRow("the hour after it") << QByteArray("2024-10-27 03:30:00") << 0 << 1729996200u;
}

void TstTripMapReplies::repeatedHourReadAlikeOnEveryThread()
{
    QFETCH(QByteArray, date);
    QFETCH(int, offset);
    QFETCH(quint32, key);
    // Several sensors, read on as many threads, each converting hours of summer
    // and winter around the one point in question.
    const int count = std::max(4, QThread::idealThreadCount());
    QByteArray body = R"({"sensors": {)";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        body += (i ? "," : "") + ("\"" + n + "\": {\"mac\": \"S" + n + "\", \"meas\": {");
        // 120 filler points alternate between January and July days, so every sensor converts both
        // winter and summer times around its point in question.
        for (int h = 0; h < 120; ++h) {
            const QByteArray day = h % 2 ? "2024-07-" : "2024-01-";
            body += "\"p" + QByteArray::number(h) + "\": {\"date\": \"" + day
                    + QByteArray::number(1 + h / 24 + i).rightJustified(2, '0') + " "
                    + QByteArray::number(h % 24).rightJustified(2, '0')
                    + R"(:10:00", "lat": "53.1", "long": "27.1"},)";
        }
        // The point in question is the one at latitude 53.9, so it can be found apart from the
        // 53.1 fillers.
        body += R"("q": {"date": ")" + date + R"(", "lat": "53.9", "long": "27.9"}}})";
    }
    body += "}}";
    // Forty reads give thread interleavings the chance to differ; every read must give the same
    // key.
    for (int read = 0; read < 40; ++read) {
        TripData t;
        QVERIFY(t.parse(body, offset));
        for (const SensorRecord &s : qAsConst(t.sensors)) {
            const auto found = std::find_if(s.history.cbegin(), s.history.cend(),
                                            [](const MeasRecord &m) { return m.lat == QLatin1String("53.9"); });
            QVERIFY(found != s.history.cend());
            QCOMPARE(found.key(), key);
        }
        // One point in the track, whichever sensor gave it.
        int inTrack = 0;
        for (const TrackPoint &p : qAsConst(t.track))
            inTrack += p.lat == QLatin1String("53.9") ? 1 : 0;
        QCOMPARE(inTrack, 1);
        QVERIFY(t.track.contains(key));
    }
}

void TstTripMapReplies::tripEnd_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("stopLat"); // empty: no stop marker
    const QByteArray point = R"("sensors": {"1": {"mac": "S1", "meas": {
        "a": {"date": "2024-03-01 10:00:00", "lat": "53.1", "long": "27.1"},
        "b": {"date": "2024-03-01 09:00:00", "lat": "53.0", "long": "27.0"}}}})";
    // The stop takes the end's own position when it has one.
    QTest::newRow("own position") << "{" + point + R"(, "tripEnd": {"date": "2024-03-01 11:00:00", "lat": "53.5", "long": "27.5"}})"
                                  << "53.5";
    // The last point in time, not the last read.
    QTest::newRow("no position") << "{" + point + R"(, "tripEnd": {"date": "2024-03-01 11:00:00", "lat": "0", "long": "0"}})"
                                 << "53.1";
    QTest::newRow("empty latitude") << "{" + point + R"(, "tripEnd": {"date": "2024-03-01 11:00:00", "long": "27.5"}})"
                                    << "53.1";
    // A null or "null" date gives no stop marker, whatever the position.
    QTest::newRow("date null") << "{" + point + R"(, "tripEnd": {"date": null, "lat": "53.5", "long": "27.5"}})" << "";
    QTest::newRow("date text null") << "{" + point + R"(, "tripEnd": {"date": "null", "lat": "53.5", "long": "27.5"}})"
                                    << "";
    QTest::newRow("no end") << "{" + point + "}" << "";
    // With no track to fall back on, an end without a position gives no stop.
    QTest::newRow("empty track, no position")
        << QByteArray(R"({"tripEnd": {"date": "2024-03-01 11:00:00", "lat": "0", "long": "0"}})") << "";
    QTest::newRow("empty track, own position")
        << QByteArray(R"({"tripEnd": {"date": "2024-03-01 11:00:00", "lat": "53.5", "long": "27.5"}})") << "53.5";
}

void TstTripMapReplies::tripEnd()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, stopLat);
    TripData t;
    QVERIFY(t.parse(body));
    QStringList stops;
    for (const TripMarkerRecord &m : qAsConst(t.markers)) {
        if (m.type == 0)
            stops << m.lat;
    }
    QCOMPARE(stops, stopLat.isEmpty() ? QStringList() : QStringList{stopLat});
    if (!stopLat.isEmpty()) {
        // The stop's pop-up and track point use the end's 11:00, even when its position comes from
        // an earlier point.
        QCOMPARE(t.markers.last().popup, QStringLiteral("<b>Stop 11:00</b>"));
        QCOMPARE(t.track.value(local("2024-03-01 11:00:00")).lat, stopLat);
    }
}

void TstTripMapReplies::positionsWithoutATime_data()
{
    QTest::addColumn<QByteArray>("member");
    // Four date forms: empty, null, missing, and a date with no time.
    for (const char *date : {R"("date": "", )", R"("date": null, )", "", R"("date": "05.03.2024", )"}) {
        const QByteArray d(date);
        // mid(8, size-10) cuts out the value between "date": and the trailing comma and space,
        // e.g. null from "date": null, ; a missing date is named "missing".
        const QByteArray how = d.isEmpty() ? "missing" : d.mid(8, d.size() - 10);
        QTest::addRow("station position, date %s", how.constData())
            << QByteArray(R"("bsCoords": [{)" + d + R"("lat": "54.5", "long": "28.5"}])");
        QTest::addRow("cut-off, date %s", how.constData())
            << QByteArray(R"("otsechki": [{)" + d + R"("lat": "54.5", "long": "28.5", "client": "Shop"}])");
        // Read as a second sensor of the one "sensors" member.
        QTest::addRow("measurement, date %s", how.constData())
            << QByteArray(R"(, "2": {"mac": "S2", "meas": {"z": {)" + d + R"("lat": "54.5", "long": "28.5"}}})");
    }
    // A start with an empty date is the single start case.
    QTest::newRow("start, date empty") << QByteArray(R"("tripStart": {"date": "", "lat": "54.5", "long": "28.5"})");
}

// A position without a time is not the track's last point: it stays off the
// track and its markers, and the stop marker falls back to the last timed point.
void TstTripMapReplies::positionsWithoutATime()
{
    QFETCH(QByteArray, member);
    // Measurement rows begin with a comma and go inside the sensors object; all others follow it
    // as members of their own.
    const bool sensor = member.startsWith(',');
    const QByteArray body = R"({"sensors": {"1": {"mac": "S1", "meas": {
        "a": {"date": "2024-03-01 10:00:00", "lat": "53.1", "long": "27.1"},
        "b": {"date": "2024-03-01 10:30:00", "lat": "53.3", "long": "27.3"}}})"
                            + (sensor ? member + "}" : "}, " + member)
                            + R"(, "tripEnd": {"date": "2024-03-01 11:00:00", "lat": "0", "long": "0"}})";
    TripData t;
    QVERIFY(t.parse(body));
    // Only the two timed points and the end's 11:00 are keys; the untimed 54.5 adds none.
    QCOMPARE(t.track.keys(), (QList<quint32>{local("2024-03-01 10:00:00"), local("2024-03-01 10:30:00"),
                                             local("2024-03-01 11:00:00")}));
    for (const TrackPoint &p : qAsConst(t.track))
        QVERIFY2(p.lat != QLatin1String("54.5"), "a position without a time is in the track");
    // The end's "0" position falls back to b at 10:30, giving the 0:53.3 stop.
    QCOMPARE(t.kinds(), (QStringList{"1:53.1", "1:53.3", "0:53.3"}));
    QCOMPARE(t.markers.last().popup, QStringLiteral("<b>Stop 11:00</b>"));
}

void TstTripMapReplies::serverTextIsEscaped()
{
    TripData t;
    QVERIFY(t.parse(R"({"sensors": {"1": {"name": "<img src=x>", "mac": "S&1", "type": 12,
        "meas": {"a": {"date": "2024-03-01 10:00:00", "temp": 1, "lat": "53.9", "long": "27.5"}}}},
        "otsechki": [{"date": "2024-03-01 10:15:00", "lat": "53.9", "long": "27.5", "client": "<script>x</script>"},
                     {"date": "2024-03-01 10:16:00", "lat": "53.9", "long": "27.5", "client": "null"}]})"));
    QCOMPARE(t.markers.size(), 3);
    // The name and mac are escaped in the pop-up's bold title.
    QVERIFY(t.markers.at(0).popup.startsWith(QLatin1String("<b>&lt;img src=x&gt; (S&amp;1)</b><br>")));
    QVERIFY(t.markers.at(0).popup.endsWith(QLatin1String("<br>53.9, 27.5")));
    QCOMPARE(t.markers.at(1).popup, QStringLiteral("<b>10:15</b> &lt;script&gt;x&lt;/script&gt;"));
    // The client text "null" shows as nothing after the time.
    QCOMPARE(t.markers.at(2).popup, QStringLiteral("<b>10:16</b> "));
}

void TstTripMapReplies::popUpTimesAcrossClockChanges()
{
    // A point every 20 minutes over both changes of 2024, an hour of offset added.
    QByteArray points;
    QStringList expected;
    for (const char *day : {"2024-03-31", "2024-10-27"}) {
        // Twelve points per day, 00:00 to 03:40 every 20 minutes, on the spring and autumn change
        // days.
        for (int i = 0; i < 12; ++i) {
            const QString time = QStringLiteral("%1 %2:%3:00")
                                     .arg(QLatin1String(day))
                                     .arg(i / 3, 2, 10, QLatin1Char('0'))
                                     .arg(i % 3 * 20, 2, 10, QLatin1Char('0'));
            // Keys are the day followed by a two-digit index, so sorted key order is also time
            // order.
            points += (points.isEmpty() ? "" : ",") + QByteArray("\"") + day
                      + QByteArray::number(i).rightJustified(2, '0') + "\": {\"date\": \"" + time.toLatin1()
                      + "\", \"lat\": \"53.9\", \"long\": \"27.5\"}";
            // Expected times come from the zone's own conversion of key plus 3600, formatted as
            // hh:mm.
            const qint64 key = qint64(TimeUtil::toUnix(time, TimeUtil::serverFormat)) + 3600;
            expected << QDateTime::fromSecsSinceEpoch(key).toString(QStringLiteral("hh:mm"));
        }
    }
    TripData t;
    QVERIFY(t.parse(R"({"sensors": {"1": {"mac": "S1", "meas": {)" + points + "}}}}", 3600));
    QStringList shown;
    for (const TripMarkerRecord &m : qAsConst(t.markers))
        shown << m.popup.mid(m.popup.indexOf(QLatin1String("</b><br>")) + 8, 5);
    QCOMPARE(shown, expected);
    // 01:40 in winter time plus an hour is 03:40 in summer time.
    QCOMPARE(shown.at(5), QStringLiteral("03:40"));
}

void TstTripMapReplies::tripReplyReplacedOnlyByAnObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    // An empty object is a usable trip and clears all three outputs.
    QTest::newRow("empty object") << QByteArray("{}") << true;
    // An array, non-JSON text or an empty body returns false and keeps the earlier six markers,
    // six track points and one sensor.
    QTest::newRow("array") << QByteArray("[]") << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << false;
    QTest::newRow("empty body") << QByteArray() << false;
}

void TstTripMapReplies::tripReplyReplacedOnlyByAnObject()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    TripData t;
    QVERIFY(t.parse(CannedReplies::tripPoints()));
    QCOMPARE(t.parse(body), usable);
    QCOMPARE(t.markers.size(), usable ? 0 : 6);
    QCOMPARE(t.track.size(), usable ? 0 : 6);
    QCOMPARE(t.sensors.size(), usable ? 0 : 1);
}

void TstTripMapReplies::dailyTrips()
{
    // The prior {1, 1} entry must vanish, so the parse replaces the map.
    QMap<quint32, int> days{{1, 1}};
    QVERIFY(parseDailyTrips(doc(R"([{"day": "2024-03-01", "shipments": 4}, {"day": "2024-03-02", "shipments": "10"},
        {"day": "2024-03-03", "shipments": 4.5}, {"day": "2024-03-01 10:00", "shipments": 1},
        {"day": "bad", "shipments": 2}, {"day": "2024-03-02", "shipments": 7}])"),
                            days));
    // Day keys are local midnights from yyyy-MM-dd; 86400 apart is exact for these early-March
    // days.
    const quint32 day1 = TimeUtil::toUnix(QStringLiteral("2024-03-01"), QStringLiteral("yyyy-MM-dd"));
    // Counts without their day are left out.
    QCOMPARE(days, (QMap<quint32, int>{{day1, 4}, {day1 + 86400, 7}, {day1 + 2 * 86400, 0}}));
}

void TstTripMapReplies::lastCutOffs()
{
    QMap<quint32, CutOffRecord> cutOffs;
    QVERIFY(parseLastCutOff(doc(R"([{"date": "2024-03-01 14:05:00", "bs": {"mac": "B1", "name": "North"},
        "stock": "Shop", "address": "Street 40"},
        {"date": "2024-03-01 15:00:00", "bs": {"mac": "B2", "name": "South"}, "stock": "first", "address": "a"},
        {"date": "2024-03-01 15:00:00", "bs": {"mac": "B3", "name": "East"}, "stock": "later", "address": "b"}])"),
                            cutOffs));
    // Two entries share 15:00, so three cut-offs give two keys, and the later one in the list
    // ("later") wins.
    QCOMPARE(cutOffs.size(), 2);
    // Keyed by local time with no offset added.
    const CutOffRecord c = cutOffs.value(local("2024-03-01 14:05:00")); // not shifted
    QCOMPARE(c.mac, QStringLiteral("B1"));
    QCOMPARE(c.name, QStringLiteral("North"));
    QCOMPARE(c.stock, QStringLiteral("Shop"));
    QCOMPARE(c.address, QStringLiteral("Street 40"));
    QCOMPARE(cutOffs.value(local("2024-03-01 15:00:00")).stock, QStringLiteral("later"));
}

void TstTripMapReplies::statisticsReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    // -1 marks an unusable body: both parsers return false and keep their single prior entry.
    QTest::newRow("object") << QByteArray(R"({"day": "2024-03-01"})") << -1;
    QTest::newRow("not JSON") << QByteArray("x") << -1;
}

void TstTripMapReplies::statisticsReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QMap<quint32, int> days{{1, 1}};
    QMap<quint32, CutOffRecord> cutOffs{{1, CutOffRecord()}};
    QCOMPARE(parseDailyTrips(doc(body), days), size >= 0);
    QCOMPARE(parseLastCutOff(doc(body), cutOffs), size >= 0);
    QCOMPARE(days.size(), size >= 0 ? size : 1);
    QCOMPARE(cutOffs.size(), size >= 0 ? size : 1);
}

void TstTripMapReplies::numberTextsMatchQt()
{
    // The fast readers and writers must give what Qt's own conversions give.
    const QStringList texts{"53.9", "27.561234", "-0.5", "0", "-0", "007.10", "1.", ".5", "1e3", " 5", "+5", "",
                            "abc", "123456789012345678", "0.000000000000000000000001", "4.35", "2.675"};
    for (const QString &t : texts)
        QCOMPARE(NumberText::toDouble(t), t.toDouble());
    // Values include halves that sit on a rounding edge in binary, such as 2.675 and -0.005, as
    // well as infinities and NaN.
    const double values[] = {0.0, -0.0, 0.125, 0.375, 2.675, 1.005, -0.004, -0.005, -1.235, 1e14, 1e16, 99.995,
                             -273.15, 4.5, 1e-9, qInf(), -qInf(), qQNaN()};
    for (double v : values)
        QCOMPARE(NumberText::twoDecimals(v), QString::number(v, 'f', 2));
    // Fixed seed 15, so every run checks the same 200000 values.
    QRandomGenerator random(15);
    for (int i = 0; i < 200000; ++i) {
        // A value in -0.5..0.5 times 10 to a power from -3 to 8, since the upper bound of bounded
        // is exclusive.
        const double v = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-3, 9));
        const QString written = QString::number(v, 'f', 2);
        QCOMPARE(NumberText::twoDecimals(v), written);
        // The same value is written with 0 to 8 decimals and read back, checking the reader on
        // texts of many lengths.
        const QString text = QString::number(v, 'f', random.bounded(0, 9));
        QCOMPARE(NumberText::toDouble(text), text.toDouble());
    }
}

void TstTripMapReplies::longNumberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("15 digits") << QStringLiteral("123456789012345");
    QTest::newRow("16 digits") << QStringLiteral("53.12345678901234");
    QTest::newRow("19 digits") << QStringLiteral("9999999999999999999");
    QTest::newRow("19 digits negative") << QStringLiteral("-9223372036854775808");
    QTest::newRow("20 digits with a point") << QStringLiteral("27.123456789012345678");
    QTest::newRow("40 digits") << QStringLiteral("1234567890123456789012345678901234567890");
}

void TstTripMapReplies::longNumberTexts()
{
    // A long coordinate must not overflow the digit sum; Qt reads it instead.
    QFETCH(QString, text);
    QCOMPARE(NumberText::toDouble(text), text.toDouble());
}

QTEST_MAIN(TstTripMapReplies)
#include "tst_tripmapreplies.moc"
