// The trip model: navigation by day, station and trip, the trip tables, the
// map outline and markers, and the shipment statistics.
#include "models/timeutil.h"
#include "models/trip.h"
#include "tests/support/spyargs.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// stDay is the first ten characters of stDate, the "dd.MM.yyyy" part that the day-based navigation
// methods below take as their key.
CarTripRecord carTrip(qint32 id, const char *mac, const char *name, const char *car, const char *start,
                      const char *end)
{
    CarTripRecord t;
    t.trip_id = id;
    t.mac = QLatin1String(mac);
    t.name = QLatin1String(name);
    t.car = QLatin1String(car);
    t.stDate = QLatin1String(start);
    t.stDay = t.stDate.left(10);
    t.endDate = QLatin1String(end);
    return t;
}

// Both lat and popup come from n, so a test can match each emitted popup to its latitude and tell
// which markers survived filtering or thinning.
TripMarkerRecord marker(int type, const QString &mac = QString(), int n = 0)
{
    TripMarkerRecord m;
    m.type = type;
    m.mac = mac;
    m.lat = QString::number(n);
    m.popup = QStringLiteral("p%1").arg(n);
    return m;
}

} // namespace

class TstTrip : public QObject
{
    Q_OBJECT

    Trip *trip = Trip::instance();

private slots:
    void initTestCase();
    void init();
    void daysNewestFirst();
    void stationsOfADay();
    void tripsOfAStation_data();
    void tripsOfAStation();
    void tripTable();
    void subTripTableAndCandidates();
    void trackOutline_data();
    void trackOutline();
    void trackThinning_data();
    void trackThinning();
    void markerColoursAndFilters_data();
    void markerColoursAndFilters();
    void markerThinning_data();
    void markerThinning();
    void removeTripData();
    void shipmentStatistic_data();
    void shipmentStatistic();
    void shipmentPlaces();
};

void TstTrip::initTestCase()
{
    qRegisterMetaType<QVector<double>>();
    qRegisterMetaType<QVector<QString>>();
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QList<QString>>();
    qRegisterMetaType<QList<int>>();
}

void TstTrip::init()
{
    trip->vCarTrip.clear();
    trip->mapTrack.clear();
    trip->vTripMarker.clear();
    trip->vTrip.clear();
    trip->vSupTrip.clear();
    trip->mapDailyTrips.clear();
    trip->mapLastCutOff.clear();
}

void TstTrip::daysNewestFirst()
{
    QSignalSpy days(trip, &Trip::showDateOfTripsComplete);
    // With no car trips the signal still fires once, with empty lists.
    trip->showDateOfTrips();
    QCOMPARE(days.count(), 1);
    QVERIFY(spyArg<QVector<double>>(days, 0).isEmpty());
    QVERIFY(spyArg<QVector<QString>>(days, 1).isEmpty());

    // Two trips fall on 04.03.2024 and must collapse into one day entry.
    trip->vCarTrip = {carTrip(1, "A", "a", "c", "04.03.2024 08:00:00", ""),
                      carTrip(2, "B", "b", "c", "05.03.2024 08:00:00", ""),
                      carTrip(3, "A", "a", "c", "04.03.2024 18:00:00", ""),
                      carTrip(4, "A", "a", "c", "28.02.2024 18:00:00", "")};
    days.clear();
    trip->showDateOfTrips();
    // Days come out distinct and newest first by date, not by text, so 28.02 follows 04.03. Column
    // 0 is all zeros, and column 2 repeats column 1.
    QCOMPARE(spyArg<QVector<double>>(days, 0), (QVector<double>{0.0, 0.0, 0.0}));
    QCOMPARE(spyArg<QVector<QString>>(days, 1), texts({"05.03.2024", "04.03.2024", "28.02.2024"}));
    QCOMPARE(spyArg<QVector<QString>>(days, 2), spyArg<QVector<QString>>(days, 1));
}

void TstTrip::stationsOfADay()
{
    // B2 has two trips on the requested day. Its row takes the name and car of its later trip, and
    // rows are sorted by MAC. C3's trip is on another day and is left out.
    trip->vCarTrip = {carTrip(1, "B2", "South", "car 1", "04.03.2024 08:00:00", ""),
                      carTrip(2, "A1", "North", "car 2", "04.03.2024 09:00:00", ""),
                      carTrip(3, "B2", "South renamed", "car 3", "04.03.2024 10:00:00", ""),
                      carTrip(4, "C3", "East", "car 4", "05.03.2024 10:00:00", "")};
    QSignalSpy stations(trip, &Trip::showBsByDateComplete);
    trip->showBsByDate(QStringLiteral("04.03.2024"));
    QCOMPARE(stations.count(), 1);
    QCOMPARE(spyArg<QVector<double>>(stations, 0), (QVector<double>{0.0, 0.0}));
    QCOMPARE(spyArg<QVector<QString>>(stations, 1), texts({"A1", "B2"}));
    QCOMPARE(spyArg<QVector<QString>>(stations, 2), texts({"North", "South renamed"}));
    QCOMPARE(spyArg<QVector<QString>>(stations, 3), texts({"car 2", "car 3"}));

    stations.clear();
    // A day with no trips still produces one emission, with empty lists.
    trip->showBsByDate(QStringLiteral("06.03.2024"));
    QCOMPARE(stations.count(), 1);
    QVERIFY(spyArg<QVector<QString>>(stations, 1).isEmpty());
}

void TstTrip::tripsOfAStation_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QVector<double>>("ids");
    QTest::addColumn<QVector<QString>>("rows");
    // Trips of A1 on 05.03 are numbered from 1 in start order, and trip 99 on 04.03 is excluded.
    // The end is shown as a bare time on the start day, with its date when the trip ends on a
    // later day, and is empty when the trip has no end. The id −1 comes out as 4294967295, its
    // unsigned 32-bit value.
    QTest::newRow("three trips") << "A1" << QVector<double>{10, 12, 4294967295.0}
                                 << texts({"1. 08:00:00 ... 17:30:00", "2. 22:00:00 ... 06.03.2024 02:00:00",
                                           "3. 23:00:00 ... "});
    QTest::newRow("numbered from 1 for each station") << "B2" << QVector<double>{11} << texts({"1. 09:00:00 ... 10:00:00"});
    QTest::newRow("none") << "Z9" << QVector<double>{} << QVector<QString>{};
}

void TstTrip::tripsOfAStation()
{
    QFETCH(QString, mac);
    QFETCH(QVector<double>, ids);
    QFETCH(QVector<QString>, rows);
    trip->vCarTrip = {carTrip(10, "A1", "a", "c", "05.03.2024 08:00:00", "05.03.2024 17:30:00"),
                      carTrip(11, "B2", "b", "c", "05.03.2024 09:00:00", "05.03.2024 10:00:00"),
                      carTrip(99, "A1", "a", "c", "04.03.2024 09:00:00", "04.03.2024 10:00:00"),
                      carTrip(12, "A1", "a", "c", "05.03.2024 22:00:00", "06.03.2024 02:00:00"),
                      carTrip(-1, "A1", "a", "c", "05.03.2024 23:00:00", "")};
    QSignalSpy trips(trip, &Trip::showTripFromBsComplete);
    trip->showTripFromBs(mac, QStringLiteral("05.03.2024"));
    QCOMPARE(trips.count(), 1);
    QCOMPARE(spyArg<QVector<double>>(trips, 0), ids);
    QCOMPARE(spyArg<QVector<QString>>(trips, 1), rows);
    // Column 2 carries the same row texts as column 1.
    QCOMPARE(spyArg<QVector<QString>>(trips, 2), rows);
}

void TstTrip::tripTable()
{
    QSignalSpy table(trip, &Trip::showTripTableComplete);
    // An empty vTrip still emits once, with empty id and text columns 1 to 7.
    trip->showTripTable();
    QCOMPARE(table.count(), 1);
    QVERIFY(spyArg<QVector<double>>(table, 0).isEmpty());
    for (int i = 1; i < 8; ++i)
        QVERIFY(spyArg<QVector<QString>>(table, i).isEmpty());

    TripRecord r;
    // An id above the signed 32-bit range must survive the conversion to double unchanged.
    r.trip_id = 4000000000u;
    r.hash = QStringLiteral("h1");
    r.stDate = QStringLiteral("05.03.2024 08:00:00");
    r.car = QStringLiteral("1234 AB-7");
    r.name = QStringLiteral("Bridge 7");
    r.mac = QStringLiteral("00:11:22:33:44:55");
    r.tempCell = QStringLiteral("t");
    r.humCell = QStringLiteral("h");
    r.presCell = QStringLiteral("p");
    trip->vTrip = {r};
    table.clear();
    trip->showTripTable();
    QCOMPARE(spyArg<QVector<double>>(table, 0), (QVector<double>{4000000000.0}));
    QCOMPARE(spyArg<QVector<QString>>(table, 1), texts({"h1"}));
    // With endDate unset, the period text is the start followed by " ... " and nothing after it.
    // Column 4 joins name and MAC with the MAC in parentheses and no space.
    QCOMPARE(spyArg<QVector<QString>>(table, 2), texts({"05.03.2024 08:00:00 ... "}));
    QCOMPARE(spyArg<QVector<QString>>(table, 3), texts({"1234 AB-7"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 4), texts({"Bridge 7(00:11:22:33:44:55)"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 5), texts({"t"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 6), texts({"h"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 7), texts({"p"}));
}

void TstTrip::subTripTableAndCandidates()
{
    TripRecord a;
    a.trip_id = 7;
    a.hash = QStringLiteral("shared");
    a.chosenClient = QStringLiteral("Depot\nRoad 7");
    a.endDate = QStringLiteral("05.03.2024 10:00:00");
    a.tempCell = QStringLiteral("t");
    a.humCell = QStringLiteral("h");
    a.presCell = QStringLiteral("p");
    a.choice.cid = {3, 7};
    a.choice.client = {QStringLiteral("Shop"), QStringLiteral("Depot")};
    a.choice.address = {QStringLiteral("Street 40"), QStringLiteral("Road 7")};
    TripRecord b = a;
    b.trip_id = 8;
    b.chosenClient = QStringLiteral("Не задана");
    b.choice.cid = {9};
    b.choice.client = {QStringLiteral("Other")};
    b.choice.address = {QStringLiteral("Lane 9")};
    // Both rows share one hash but carry different candidate lists.
    trip->vSupTrip = {a, b};

    QSignalSpy table(trip, &Trip::showSupTripTableComplete);
    trip->showSupTripTable();
    QCOMPARE(spyArg<QVector<double>>(table, 0), (QVector<double>{7, 8}));
    // Column 1 passes chosenClient through unchanged, including its embedded newline.
    QCOMPARE(spyArg<QVector<QString>>(table, 1), texts({"Depot\nRoad 7", "Не задана"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 2), texts({"shared", "shared"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 3), texts({"05.03.2024 10:00:00", "05.03.2024 10:00:00"}));
    QCOMPARE(spyArg<QVector<QString>>(table, 4), texts({"t", "t"}));

    QSignalSpy candidates(trip, &Trip::showClientSupTripTableComplete);
    trip->showClientSupTripTable(QStringLiteral("shared")); // the first row with that hash only
    QCOMPARE(candidates.count(), 1);
    // The candidate lists come from row a's choice, not row b's.
    QCOMPARE(spyArg<QString>(candidates, 0), QStringLiteral("shared"));
    QCOMPARE(spyArg<QVector<int>>(candidates, 1), (QVector<int>{3, 7}));
    QCOMPARE(spyArg<QVector<QString>>(candidates, 2), texts({"Shop", "Depot"}));
    QCOMPARE(spyArg<QVector<QString>>(candidates, 3), texts({"Street 40", "Road 7"}));
    candidates.clear();
    // An unknown hash still emits once, echoing the hash with empty candidate lists.
    trip->showClientSupTripTable(QStringLiteral("unknown"));
    QCOMPARE(candidates.count(), 1);
    QCOMPARE(spyArg<QString>(candidates, 0), QStringLiteral("unknown"));
    QVERIFY(spyArg<QVector<int>>(candidates, 1).isEmpty());
}

void TstTrip::trackOutline_data()
{
    QTest::addColumn<QStringList>("points"); // "lat,long" in time order
    QTest::addColumn<QStringList>("bounds"); // latMin, latMax, longMin, longMax
    // Each bound is the extreme coordinate pushed 0.01 outward and printed with five decimals. An
    // empty track yields exactly these four strings.
    QTest::newRow("empty") << QStringList{} << QStringList{"89.99000", "0.01000", "179.99000", "0.01000"};
    QTest::newRow("one point") << QStringList{"53.9,27.56"} << QStringList{"53.89000", "53.91000", "27.55000", "27.57000"};
    QTest::newRow("several") << QStringList{"53.9,27.5", "52.1,30.25", "54,23.7"}
                             << QStringList{"52.09000", "54.01000", "23.69000", "30.26000"};
    // Tracks south of the equator and west of Greenwich keep their own bounds.
    QTest::newRow("south and west") << QStringList{"-33.9,-70.6", "-34.5,-71"}
                                    << QStringList{"-34.51000", "-33.89000", "-71.01000", "-70.59000"};
    // The latitude "x" is taken as 0, which pulls latMin down to −0.01.
    QTest::newRow("not a number counts as 0") << QStringList{"x,27.5", "53.9,27.6"}
                                              << QStringList{"-0.01000", "53.91000", "27.49000", "27.61000"};
}

void TstTrip::trackOutline()
{
    QFETCH(QStringList, points);
    QFETCH(QStringList, bounds);
    quint32 t = 1000;
    QVector<QString> lats, longs;
    for (const QString &p : points) {
        const QStringList ll = p.split(QLatin1Char(','));
        // Keys 1000, 1001, … keep the map's iteration order equal to the order of the points list.
        trip->mapTrack.insert(t++, TrackPoint{ll.at(0), ll.at(1)});
        lats << ll.at(0);
        longs << ll.at(1);
    }
    QSignalSpy line(trip, &Trip::showTripLineComplete);
    trip->showTripLine();
    QCOMPARE(line.count(), 1);
    // Arguments 0 to 3 are the four bounds, and 4 and 5 are the drawn latitudes and longitudes.
    QCOMPARE((QStringList{spyArg<QString>(line, 0), spyArg<QString>(line, 1), spyArg<QString>(line, 2), spyArg<QString>(line, 3)}),
             bounds);
    QCOMPARE(spyArg<QVector<QString>>(line, 4), lats);
    QCOMPARE(spyArg<QVector<QString>>(line, 5), longs);
}

void TstTrip::trackThinning_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("drawn");
    // Up to 500 points are all drawn. Beyond that every third position from 0 is drawn, so 501
    // gives 167 points, 503 gives 168 and 3000 gives 1000.
    QTest::newRow("500") << 500 << 500;
    QTest::newRow("501") << 501 << 167;
    QTest::newRow("503") << 503 << 168;
    QTest::newRow("3000") << 3000 << 1000;
}

void TstTrip::trackThinning()
{
    QFETCH(int, size);
    QFETCH(int, drawn);
    for (int i = 0; i < size; ++i)
        trip->mapTrack.insert(quint32(1000 + i), TrackPoint{QString::number(50 + i * 0.001), QString::number(i)});
    QSignalSpy line(trip, &Trip::showTripLineComplete);
    trip->showTripLine();
    const QVector<QString> longs = spyArg<QVector<QString>>(line, 5);
    QCOMPARE(longs.size(), drawn);
    // Positions 0, 3, 6, ... beyond 500 points; the bounds still take in every point.
    const int step = size > 500 ? 3 : 1;
    for (int i = 0; i < longs.size(); ++i)
        QCOMPARE(longs.at(i), QString::number(i * step));
    // longMax still comes from the last point even when thinning drops it, for example size 501
    // gives "500.01000".
    QCOMPARE(spyArg<QString>(line, 3), QString::number(size - 1 + 0.01, 'f', 5));
}

void TstTrip::markerColoursAndFilters_data()
{
    QTest::addColumn<QList<QString>>("macs");
    QTest::addColumn<QList<bool>>("flags"); // measurements, excursions, cut-offs, cut-off points
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<QString>>("colours");
    const QList<QString> both{"S1", "S2"};
    // The type-7 marker never appears. Types 0 to 4 each get their own colour, and both type-0
    // markers stay whatever the flags and MACs are.
    QTest::newRow("everything") << both << QList<bool>{true, true, true, true} << QList<int>{0, 1, 2, 3, 4, 0}
                                << QList<QString>{"#009E77", "#83C6F9", "#FF0000", "#FFE700", "#818694", "#009E77"};
    QTest::newRow("nothing ticked") << both << QList<bool>{false, false, false, false} << QList<int>{0, 0}
                                    << QList<QString>{"#009E77", "#009E77"};
    // With no MAC chosen, the MAC-bound markers of types 1 and 2 disappear while types 3 and 4
    // remain.
    QTest::newRow("no sensor chosen") << QList<QString>{} << QList<bool>{true, true, true, true}
                                      << QList<int>{0, 3, 4, 0}
                                      << QList<QString>{"#009E77", "#FFE700", "#818694", "#009E77"};
    // Type 1 belongs to S1, so choosing only S2 drops it even with its flag set. Types 3 and 4
    // drop because their flags are false.
    QTest::newRow("other sensor") << QList<QString>{"S2"} << QList<bool>{true, true, false, false}
                                  << QList<int>{0, 2, 0} << QList<QString>{"#009E77", "#FF0000", "#009E77"};
    QTest::newRow("excursions only") << both << QList<bool>{false, true, false, false} << QList<int>{0, 2, 0}
                                     << QList<QString>{"#009E77", "#FF0000", "#009E77"};
}

void TstTrip::markerColoursAndFilters()
{
    QFETCH(QList<QString>, macs);
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, types);
    QFETCH(QList<QString>, colours);
    TripMarkerRecord station = marker(4, QString(), 5);
    station.dateTime = QStringLiteral("2024-03-01 10:00:00");
    trip->vTripMarker = {marker(0, QString(), 1), marker(1, QStringLiteral("S1"), 2), marker(2, QStringLiteral("S2"), 3),
                         marker(3, QString(), 4), station, marker(7, QStringLiteral("S1"), 6), marker(0, QString(), 7)};
    QSignalSpy shown(trip, &Trip::showTripMarkerComplete);
    // Output arguments: 0 is the time, 1 the popup, 2 the latitude, 4 the colour and 5 the type.
    trip->showTripMarker(macs, flags.at(0), flags.at(1), flags.at(2), flags.at(3));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(spyArg<QList<int>>(shown, 5), types);
    QCOMPARE(spyArg<QList<QString>>(shown, 4), colours);
    // The six lists run in parallel.
    const QList<QString> popups = spyArg<QList<QString>>(shown, 1);
    const QList<QString> lats = spyArg<QList<QString>>(shown, 2);
    QCOMPARE(popups.size(), types.size());
    for (int i = 0; i < popups.size(); ++i)
        QCOMPARE(popups.at(i), QStringLiteral("p") + lats.at(i));
    const QList<QString> times = spyArg<QList<QString>>(shown, 0);
    // The station marker's dateTime appears in the time list exactly when a type-4 marker is
    // shown.
    QCOMPARE(times.contains(QStringLiteral("2024-03-01 10:00:00")), types.contains(4));
}

void TstTrip::markerThinning_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    // Types 1 and 4 are thinned, each by its own count. The rows fit a step of count divided by
    // 200, rounded down, with a minimum of 1.
    QTest::newRow("200") << 200 << 1;
    QTest::newRow("250") << 250 << 1;
    QTest::newRow("399") << 399 << 1;
    QTest::newRow("400") << 400 << 2;
    QTest::newRow("1000") << 1000 << 5;
}

void TstTrip::markerThinning()
{
    QFETCH(int, count);
    QFETCH(int, step);
    // Each thinned kind counts on its own; starts, stops and cut-offs are never thinned.
    for (int i = 1; i <= count; ++i) {
        // Marker numbers start at 1 and types 1 and 4 are interleaved, so each kind's kept
        // latitudes show its own thinning.
        trip->vTripMarker << marker(1, QStringLiteral("S1"), i) << marker(4, QString(), i);
        if (i <= 300)
            trip->vTripMarker << marker(3, QString(), i);
    }
    // The single type-0 marker must survive thinning.
    trip->vTripMarker << marker(0, QString(), 0);
    QSignalSpy shown(trip, &Trip::showTripMarkerComplete);
    trip->showTripMarker({QStringLiteral("S1")}, true, true, true, true);
    const QList<int> types = spyArg<QList<int>>(shown, 5);
    const QList<QString> lats = spyArg<QList<QString>>(shown, 2);
    QList<int> measured, stations;
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i) == 1)
            measured << lats.at(i).toInt();
        else if (types.at(i) == 4)
            stations << lats.at(i).toInt();
    }
    QList<int> expected;
    // The first kept marker is the step-th one, for example count 400 keeps 2, 4, …, 400.
    for (int i = step; i <= count; i += step)
        expected << i;
    QCOMPARE(measured, expected);
    QCOMPARE(stations, expected);
    // All of up to 300 type-3 markers are kept.
    QCOMPARE(types.count(3), std::min(count, 300));
    QCOMPARE(types.count(0), 1);
}

void TstTrip::removeTripData()
{
    trip->mapTrack.insert(1, TrackPoint{QStringLiteral("53.9"), QStringLiteral("27.5")});
    trip->vTripMarker = {marker(0)};
    trip->vCarTrip = {CarTripRecord()};
    trip->vTrip = {TripRecord()};
    trip->mapDailyTrips.insert(1, 2);
    trip->mapLastCutOff.insert(1, CutOffRecord());
    // Only the track and the markers are cleared. The trip lists, daily counts and cut-offs stay.
    trip->removeTripData();
    QVERIFY(trip->mapTrack.isEmpty());
    QVERIFY(trip->vTripMarker.isEmpty());
    QCOMPARE(trip->vCarTrip.size(), 1);
    QCOMPARE(trip->vTrip.size(), 1);
    QCOMPARE(trip->mapDailyTrips.size(), 1);
    QCOMPARE(trip->mapLastCutOff.size(), 1);
    QSignalSpy shown(trip, &Trip::showTripMarkerComplete);
    trip->showTripMarker({QStringLiteral("S1")}, true, true, true, true);
    // After clearing, showTripMarker emits empty lists even with every flag set.
    QVERIFY(spyArg<QList<int>>(shown, 5).isEmpty());
}

void TstTrip::shipmentStatistic_data()
{
    QTest::addColumn<QList<int>>("counts"); // oldest day first
    QTest::addColumn<QVector<int>>("data");
    QTest::addColumn<QVector<double>>("ratios");
    // Each ratio is the day's count divided by the largest count, for example 4 / 10 = 0.4. Output
    // runs newest day first, so the data column reads 0, 10, 4.
    QTest::newRow("three days") << QList<int>{4, 10, 0} << QVector<int>{0, 10, 4} << QVector<double>{0.0, 1.0, 0.4};
    QTest::newRow("single day") << QList<int>{3} << QVector<int>{3} << QVector<double>{1.0};
    // When every count is zero, the ratios must be 0 rather than NaN from a division by zero.
    QTest::newRow("all zero") << QList<int>{0, 0} << QVector<int>{0, 0} << QVector<double>{0.0, 0.0};
    QTest::newRow("no days") << QList<int>{} << QVector<int>{} << QVector<double>{};
}

void TstTrip::shipmentStatistic()
{
    QFETCH(QList<int>, counts);
    QFETCH(QVector<int>, data);
    QFETCH(QVector<double>, ratios);
    const quint32 first = TimeUtil::toUnix(QStringLiteral("01.03.2024"), TimeUtil::dayFormat);
    QVector<QString> days;
    for (int i = 0; i < counts.size(); ++i) {
        // Day keys are 86400 seconds apart, starting from local midnight on 01.03.2024.
        trip->mapDailyTrips.insert(first + quint32(i) * 86400, counts.at(i));
        // Days are prepended to match the newest-first output. The "0%1" pattern holds only for
        // the nine days 1 to 9.
        days.prepend(QStringLiteral("0%1.03.2024").arg(i + 1));
    }
    QSignalSpy statistic(trip, &Trip::showShipmentStatisticComplete);
    trip->showShipmentStatistic();
    QCOMPARE(statistic.count(), 1);
    QCOMPARE(spyArg<QVector<QString>>(statistic, 0), days);
    QCOMPARE(spyArg<QVector<int>>(statistic, 2), data);
    const QVector<double> got = spyArg<QVector<double>>(statistic, 1);
    QCOMPARE(got, ratios);
    for (double r : got)
        QVERIFY(!qIsNaN(r));
}

void TstTrip::shipmentPlaces()
{
    // Cut-offs are keyed by Unix time and come out newest first. The time is shown as "hh:mm
    // dd.MM.yyyy" and the place as "name (mac)", and an empty client or address shows as "...".
    trip->mapLastCutOff.insert(TimeUtil::toUnix(QStringLiteral("2024-03-01 14:05:00"), TimeUtil::serverFormat),
                               CutOffRecord{QStringLiteral("B1"), QStringLiteral("North"), QStringLiteral("Shop"),
                                            QStringLiteral("Street 40")});
    trip->mapLastCutOff.insert(TimeUtil::toUnix(QStringLiteral("2024-03-02 09:30:00"), TimeUtil::serverFormat),
                               CutOffRecord{QStringLiteral("B2"), QStringLiteral("South"), QString(), QString()});
    QSignalSpy places(trip, &Trip::showShipmentPlaceStatisticComplete);
    trip->showShipmentPlaceStatistic();
    QCOMPARE(places.count(), 1);
    QCOMPARE(spyArg<QVector<QString>>(places, 0), texts({"09:30 02.03.2024", "14:05 01.03.2024"}));
    QCOMPARE(spyArg<QVector<QString>>(places, 1), texts({"South (B2)", "North (B1)"}));
    QCOMPARE(spyArg<QVector<QString>>(places, 2), texts({"...", "Shop"}));
    QCOMPARE(spyArg<QVector<QString>>(places, 3), texts({"...", "Street 40"}));
}

// QTEST_MAIN creates the application object that matches the Qt modules the test is built with.
QTEST_MAIN(TstTrip)
#include "tst_trip.moc"
