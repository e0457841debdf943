// Every timed member of every reply, given without its time: the value is left
// out of what the screens show in time order (series, track, history, lists by
// day), and never stands at a made-up time such as 07.02.2106 06:28:15.
#include "models/sensorrules.h"
#include "models/timeutil.h"
#include "server/bsreplies.h"
#include "server/sensorreplies.h"
#include "server/tripmapreplies.h"
#include "server/tripreplies.h"

#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

using Times = QList<quint32>;
// The times a reply puts where the screens show them in time order.
using Extract = std::function<Times(const QJsonDocument &)>;

// fromJson gives a null document for text that is not JSON. The "not JSON" rows feed such a
// document to the parsers to test that case.
QJsonDocument doc(const QByteArray &text)
{
    return QJsonDocument::fromJson(text);
}

// Converts a date text to Unix time through TimeUtil::toUnix, in the server layout unless told
// otherwise. Every expected time in this file is built through it, so both sides use one
// conversion.
quint32 at(const QString &text, const QString &format = TimeUtil::serverFormat)
{
    return TimeUtil::toUnix(text, format);
}

// Shown date texts back as times; an empty one shows no time.
void addShown(Times &out, const QString &text, const QString &format)
{
    if (!text.isEmpty())
        out << at(text, format);
}

// Sorts a copy, taken by value. Extractors return times in map-key or parse order, so both sides
// are sorted and only which times appear, and how often, is compared.
Times sorted(Times t)
{
    std::sort(t.begin(), t.end());
    return t;
}

// One key per timed reading in each sensor's history. A reading left out of a history leaves no
// key, so it drops out of the result.
Times sensorHistories(const QVector<SensorRecord> &sensors)
{
    Times out;
    for (const SensorRecord &s : sensors)
        out << s.history.keys();
    return out;
}

// Counts what a trip shows in time order: each sensor's series plus the track keys. Markers are
// parsed, but their times are not gathered. With tripWith's one reading at t0, this gives {t0,
// t0}.
Times trip(const QJsonDocument &d)
{
    QMap<quint32, TrackPoint> track;
    QVector<TripMarkerRecord> markers;
    QVector<SensorRecord> sensors;
    parseMeasFromTrip(d, track, markers, sensors, 0);
    return sensorHistories(sensors) + track.keys();
}

// Reads each row's shown start or end text back in the screen layout. A row whose chosen date text
// is empty adds nothing.
Times tripRows(const QVector<TripRecord> &rows, bool end)
{
    Times out;
    for (const TripRecord &r : rows)
        addShown(out, end ? r.endDate : r.stDate, TimeUtil::screenFormat);
    return out;
}

// One timed member under test. The row data fills the element's date member, puts the element into
// the reply, parses the reply, then compares the extracted times with timedOnly, plus the good
// time when the date is good.
struct Member {
    const char *name;
    QByteArray reply;  // %E% stands for the element under test
    QByteArray element; // %D% stands for its date member
    // The JSON key the generated date text is written under.
    const char *dateKey;
    QString good;      // a time the member takes
    // The layout of good: yyyy-MM-dd for the day list, the server layout for every other member.
    QString goodFormat;
    Times timedOnly;   // what the reply shows without the element's time
    Extract extract;
    int shownTimed = 1; // how often the element's time shows when it has one
};

// The time of the fixed timed element that most replies carry beside the one under test. It shows
// the rest of a reply is still read when the element is left out.
const QString s0 = QStringLiteral("2024-03-01 10:00:00");
// One hour after s0, so the element's time never coincides with the fixed one.
const QString goodTime = QStringLiteral("2024-03-01 11:00:00");

// A trip with one timed reading placed on the map, and `rest` as further members.
QByteArray tripWith(const QByteArray &rest)
{
    // The top-level object is left open after "sensors", so rest, which starts with a comma, adds
    // a member before the closing brace.
    return R"({"sensors": {"1": {"mac": "S0", "type": 8, "meas": {"a": {"date": "2024-03-01 10:00:00", "temp": 4,
        "lat": "53.1", "long": "27.1"}}}})" + rest + "}";
}

QList<Member> members()
{
    const quint32 t0 = at(s0);
    const Times oneReading{t0, t0}; // the timed reading in its sensor's series and on the track
    QList<Member> all;
    // The first sensor holds the timed last reading; the element is a second sensor. Sensors with
    // an empty Meas_time are skipped, and the rest give the time SensorRules::recordTime computes
    // for them.
    all << Member{"sensor list, last reading",
                  R"([{"Sens_MAC": "S0", "lastsensmeas": {"Meas_time": "2024-03-01 10:00:00"}}, %E%])",
                  R"({"Sens_MAC": "S1", "lastsensmeas": {%D% "Meas_temp": 32}})", "Meas_time", goodTime,
                  TimeUtil::serverFormat, Times{t0}, [](const QJsonDocument &d) {
                      QVector<SensorRecord> list;
                      parseSensArray(d, list, 0);
                      Times out;
                      for (const SensorRecord &s : list) {
                          if (!s.Meas_time.isEmpty())
                              out << SensorRules::recordTime(s);
                      }
                      return out;
                  }};
    // The reply holds only the element, so with a bad date nothing at all is expected.
    all << Member{"one sensor, last reading", "[%E%]", R"({"Sens_MAC": "S1", "lastsensmeas": {%D% "Meas_temp": 32}})",
                  "Meas_time", goodTime, TimeUtil::serverFormat, Times{}, [](const QJsonDocument &d) {
                      SensorRecord s;
                      parseSens(d, s, 0);
                      return s.Meas_time.isEmpty() ? Times{} : Times{SensorRules::recordTime(s)};
                  }};
    // The element is a second reading in S1's series, beside the timed one at t0.
    all << Member{"measurements", R"([{"mac": "S1", "meas": [{"Meas_time": "2024-03-01 10:00:00", "Meas_temp": 4}, %E%]}])",
                  R"({%D% "Meas_temp": 32})", "Meas_time", goodTime, TimeUtil::serverFormat, Times{t0},
                  [](const QJsonDocument &d) {
                      QVector<SensorRecord> series;
                      parseSensMeas(d, series, 0);
                      return sensorHistories(series);
                  }};
    // The element is a second history entry of station B1, and the station's history keys are what
    // is compared.
    all << Member{"station history",
                  R"([{"BS_MAC": "B1", "history": [{"date": "2024-03-01 10:00:00", "attr_name": "BS_name"}, %E%]}])",
                  R"({%D% "attr_name": "BS_name", "oldVal": "a", "newVal": "b"})", "date", goodTime,
                  TimeUtil::serverFormat, Times{t0}, [](const QJsonDocument &d) {
                      BsRecord station;
                      QVector<SensorRecord> sensors;
                      parseBs(d, station, sensors, 0);
                      return station.history.keys();
                  }};
    // Each of start and end gives the car-trip list plus the trip and sub-trip tables: six members
    // in all.
    for (const bool end : {false, true}) {
        // For the end member, the element keeps a start at 09:00. So the expected list is t0 twice
        // (the first trip's start and end) and t0 - 3600 (the element's start), with no end time
        // unless the date is good.
        all << Member{end ? "car trips, end" : "car trips, start",
                      R"({"c": {"car": {"car": "AB 1"}, "bss": {"b": {"bs": {"mac": "B1"}, "trips": [
                          {"trip_id": 1, "stDate": "2024-03-01 10:00:00", "endDate": "2024-03-01 10:00:00"}, %E%]}}}})",
                      end ? R"({"trip_id": 2, "stDate": "2024-03-01 09:00:00", %D% "x": 0})" : R"({"trip_id": 2, %D% "x": 0})",
                      end ? "endDate" : "stDate", goodTime, TimeUtil::serverFormat,
                      // A trip without a start is not listed; one without an end is open.
                      end ? Times{t0, t0, t0 - 3600} : Times{t0}, [end](const QJsonDocument &d) {
                          QVector<CarTripRecord> list;
                          parseTripsBsArray(d, list, 0);
                          Times out;
                          for (const CarTripRecord &t : list) {
                              addShown(out, t.stDate, TimeUtil::screenFormat);
                              // Ends are added only for the end member, so the start member's
                              // expected list holds starts alone.
                              if (end)
                                  addShown(out, t.endDate, TimeUtil::screenFormat);
                          }
                          return out;
                      }};
        for (const bool sub : {false, true}) {
            // The trip table and sub-trip table share one reply and one element; sub only chooses
            // the parser. The name is set after construction because it depends on both flags.
            Member m{nullptr,
                     R"([{"trip_id": 1, "stDate": "2024-03-01 10:00:00", "endDate": "2024-03-01 10:00:00"}, %E%])",
                     R"({"trip_id": 2, %D% "x": 0})", end ? "endDate" : "stDate", goodTime, TimeUtil::serverFormat,
                     Times{t0}, [end, sub](const QJsonDocument &d) {
                         QVector<TripRecord> rows;
                         if (sub)
                             parseSupTripBsTable(d, rows, 0);
                         else
                             parseTripBsTable(d, rows, 0);
                         return tripRows(rows, end);
                     }};
            m.name = sub ? (end ? "sub-trip table, end" : "sub-trip table, start")
                         : (end ? "trip table, end" : "trip table, start");
            all << m;
        }
    }
    // Another sensor of the trip holds the reading under test: in its series and on the track.
    all << Member{"trip, reading",
                  R"({"sensors": {"1": {"mac": "S0", "type": 8, "meas": {"a": {"date": "2024-03-01 10:00:00",
                      "temp": 4, "lat": "53.1", "long": "27.1"}}}, "2": {"mac": "S1", "type": 8, "meas": {%E%}}}})",
                  R"("b": {%D% "temp": 32, "lat": "53.2", "long": "27.2"})", "date", goodTime, TimeUtil::serverFormat,
                  oneReading, trip, 2};
    // Station positions, cut-offs, start and end each sit beside tripWith's reading. Without a
    // date they leave oneReading as it is; with one they add their time once to what trip returns.
    all << Member{"trip, station position", tripWith(R"(, "bsCoords": [%E%])"), R"({%D% "lat": "53.2", "long": "27.2"})",
                  "date", goodTime, TimeUtil::serverFormat, oneReading, trip};
    all << Member{"trip, cut-off", tripWith(R"(, "otsechki": [%E%])"),
                  R"({%D% "lat": "53.2", "long": "27.2", "client": "Shop"})", "date", goodTime, TimeUtil::serverFormat,
                  oneReading, trip};
    // Unlike the others, the start member's good time is 09:00, before the fixed reading.
    all << Member{"trip, start", tripWith(R"(, "tripStart": %E%)"), R"({%D% "lat": "53.2", "long": "27.2"})", "date",
                  QStringLiteral("2024-03-01 09:00:00"), TimeUtil::serverFormat, oneReading, trip};
    all << Member{"trip, end", tripWith(R"(, "tripEnd": %E%)"), R"({%D% "lat": "53.2", "long": "27.2"})", "date",
                  goodTime, TimeUtil::serverFormat, oneReading, trip};
    // Days are read in yyyy-MM-dd layout. The element's good day is the day after the fixed one,
    // and the keys of the day map are compared.
    all << Member{"daily shipments", R"([{"day": "2024-03-01", "shipments": 4}, %E%])", R"({%D% "shipments": 2})", "day",
                  QStringLiteral("2024-03-02"), QStringLiteral("yyyy-MM-dd"),
                  Times{at(QStringLiteral("2024-03-01"), QStringLiteral("yyyy-MM-dd"))}, [](const QJsonDocument &d) {
                      QMap<quint32, int> days;
                      parseDailyTrips(d, days);
                      return days.keys();
                  }};
    // Cut-offs are keyed by their time, so an undated element must not add a key.
    all << Member{"last cut-offs",
                  R"([{"date": "2024-03-01 10:00:00", "bs": {"mac": "B1"}, "stock": "Shop", "address": "a"}, %E%])",
                  R"({%D% "bs": {"mac": "B2"}, "stock": "Depot", "address": "b"})", "date", goodTime,
                  TimeUtil::serverFormat, Times{t0}, [](const QJsonDocument &d) {
                      QMap<quint32, CutOffRecord> cutOffs;
                      parseLastCutOff(d, cutOffs);
                      return cutOffs.keys();
                  }};
    return all;
}

} // namespace

class TstUntimedMembers : public QObject
{
    Q_OBJECT

private slots:
    void valueWithoutItsTimeIsLeftOut_data();
    void valueWithoutItsTimeIsLeftOut();
};

// Five rows per member. The empty, null, missing and other-layout dates each expect only
// timedOnly.
void TstUntimedMembers::valueWithoutItsTimeIsLeftOut_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("timed");
    const QList<Member> all = members();
    for (int i = 0; i < all.size(); ++i) {
        const Member &m = all.at(i);
        // k is the quoted key with its colon. Every date text ends with a comma and a space, so it
        // can stand before the element's next member.
        const QByteArray k = QByteArray("\"") + m.dateKey + "\": ";
        QTest::addRow("%s, date empty", m.name) << i << k + "\"\", " << false;
        QTest::addRow("%s, date null", m.name) << i << k + "null, " << false;
        // An empty text removes %D% entirely, so the element has no date key at all.
        QTest::addRow("%s, date missing", m.name) << i << QByteArray() << false;
        QTest::addRow("%s, date in another layout", m.name) << i << k + "\"05.03.2024\", " << false;
        // The element is read at all when it has its time.
        QTest::addRow("%s, timed", m.name) << i << k + "\"" + m.good.toUtf8() + "\", " << true;
    }
}

// Example: "trip, reading, timed" expects t0, t0 from the fixed reading and the 11:00 time twice
// from shownTimed 2.
void TstUntimedMembers::valueWithoutItsTimeIsLeftOut()
{
    QFETCH(int, member);
    QFETCH(QByteArray, date);
    QFETCH(bool, timed);
    const Member m = members().at(member);
    QByteArray element = m.element;
    // The date goes into the element before the element goes into the reply, since %D% appears
    // only in the element template.
    element.replace("%D%", date);
    QByteArray body = m.reply;
    body.replace("%E%", element);
    const QJsonDocument d = doc(body);
    // A template that fails to parse fails here, with the body as the message, rather than reading
    // as an empty reply.
    QVERIFY2(!d.isNull(), body.constData());
    Times expected = m.timedOnly;
    for (int i = 0; timed && i < m.shownTimed; ++i)
        expected << at(m.good, m.goodFormat);
    QCOMPARE(sorted(m.extract(d)), sorted(expected));
}

QTEST_GUILESS_MAIN(TstUntimedMembers)
#include "tst_untimedmembers.moc"
