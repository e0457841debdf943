/*
 * Tests the Bs singleton model. Each test fills its public stations, currentStation or cars
 * directly, calls one show or refresh method, and checks the single signal it emits through a
 * QSignalSpy. For statistics, the test also reads the counters and map bounds as properties.
 * Because every test shares the same instance, init clears that state before each test.
 * Data-driven rows cover coordinate parsing, map margins, signal and battery thresholds, filter
 * codes, and power and type texts.
 */
#include "models/bs.h"

#include <QSignalSpy>
#include <QtTest>

// Lets QVector<BsRecord> serve as a QTest data column.
Q_DECLARE_METATYPE(BsRecord)

namespace {

// The MAC "BS<id>" and name "Station <id>" are tied to the id so markers can detect misaligned
// columns. The defaults of trip 0, signal 50 and battery 50 count as not in a trip, good signal
// and battery not low.
BsRecord station(int id, const QString &lat, const QString &lon, int trip = 0, int signal = 50, int bat = 50)
{
    BsRecord s;
    s.Id_BS = id;
    s.BS_MAC = QStringLiteral("BS%1").arg(id);
    s.BS_name = QStringLiteral("Station %1").arg(id);
    s.BS_lat = lat;
    s.BS_long = lon;
    s.BS_trip_id = trip;
    s.BS_gsm_signal = quint8(signal);
    s.batlevel = quint8(bat);
    return s;
}

// Reads emission argument i as T. A mismatched type yields a default-constructed T, so the
// comparison fails instead of crashing.
template <typename T>
T arg(const QList<QVariant> &args, int i)
{
    return args.at(i).value<T>();
}

// One "MAC lat long trip" text per map marker.
QStringList markers(const QList<QVariant> &args)
{
    const auto macs = arg<QVector<QString>>(args, 1);
    const auto lats = arg<QVector<QString>>(args, 2);
    const auto longs = arg<QVector<QString>>(args, 3);
    const auto trips = arg<QVector<bool>>(args, 4);
    // Names are read last but still checked against column 0 for every marker.
    const auto names = arg<QVector<QString>>(args, 0);
    QStringList out;
    for (int i = 0; i < macs.size(); ++i) {
        // The name must equal "Station " plus the MAC without its "BS" prefix. If not, one
        // sentinel text replaces the whole list so the QCOMPARE fails visibly.
        if (names.value(i) != QStringLiteral("Station ") + macs.at(i).mid(2))
            return {QStringLiteral("columns out of step")};
        // value(i) yields an empty text or false when a column is shorter than the MAC column.
        out << QStringList{macs.at(i), lats.value(i), longs.value(i), trips.value(i) ? "trip" : "-"}.join(' ');
    }
    return out;
}

} // namespace

class TestBs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can store only registered argument types, and these vectors travel in the
        // model's signals.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<QVector<bool>>();
        qRegisterMetaType<QVector<QString>>();
    }

    void init()
    {
        // The singleton outlives each test, so stations, the current station and cars are reset
        // here.
        Bs::instance()->stations.clear();
        Bs::instance()->currentStation = BsRecord();
        Bs::instance()->cars.clear();
    }

    void statistics_data()
    {
        QTest::addColumn<QVector<BsRecord>>("stations");
        QTest::addColumn<QVector<int>>("counts"); // size, trip, signal good, no signal, battery low
        QTest::addColumn<QVector<double>>("bounds"); // latMin, latMax, longMin, longMax
        QTest::addColumn<QStringList>("marks");
        // Expected bounds when no station has usable coordinates: minimum and maximum both
        // collapse to this single point.
        const QVector<double> fallback{53.91764, 53.91764, 27.47149, 27.47149};

        QTest::newRow("no stations") << QVector<BsRecord>{} << QVector<int>{0, 0, 0, 0, 0} << fallback
                                     << QStringList{};
        // Latitude bounds get 0.1 below and 0.5 above, longitude 0.1 on each side: 53.9 gives 53.8
        // to 54.4, 27.5 gives 27.4 to 27.6. The hemisphere letter is dropped in the marker text.
        QTest::newRow("one located") << QVector<BsRecord>{station(1, "53.9N", "27.5E", 4)}
                                     << QVector<int>{1, 1, 1, 0, 0} << QVector<double>{53.8, 54.4, 27.4, 27.6}
                                     << QStringList{"BS1 53.9 27.5 trip"};
        // A station with "0" or an empty value in either coordinate gets no marker and does not
        // affect the bounds. All four stations still count in size and good signal.
        QTest::newRow("zero and empty coordinates")
            << QVector<BsRecord>{station(1, "0", "27.5E"), station(2, "53.9N", "0"), station(3, "", "27.5E"),
                                 station(4, "53.9N", "")}
            << QVector<int>{4, 0, 4, 0, 0} << fallback << QStringList{};
        // Station 2 is left off the map yet still counted as in a trip. The bounds span 52.1 to
        // 53.9 and 23.7 to 27.6 with the same margins.
        QTest::newRow("located and unlocated")
            << QVector<BsRecord>{station(1, "53.9N", "27.5E"), station(2, "0", "0", 1),
                                 station(3, "52.1N", "23.7E")}
            << QVector<int>{3, 1, 3, 0, 0} << QVector<double>{52.0, 54.4, 23.6, 27.6}
            << QStringList{"BS1 53.9 27.5 -", "BS3 52.1 23.7 -"};
        // Negative coordinates keep their sign and the margins keep their direction: -33.9 gives
        // -34.0 and -33.4.
        QTest::newRow("south and west") << QVector<BsRecord>{station(1, "-33.9S", "-70.6W")}
                                        << QVector<int>{1, 0, 1, 0, 0}
                                        << QVector<double>{-34.0, -33.4, -70.7, -70.5}
                                        << QStringList{"BS1 -33.9 -70.6 -"};
        // Signal 40 counts as no signal and 41 as good. Battery 19 counts low and 20 does not. Any
        // non-zero trip counts, including -1. 255 counts as good signal and battery not low.
        QTest::newRow("signal and battery thresholds")
            << QVector<BsRecord>{station(1, "", "", 0, 40, 19), station(2, "", "", 7, 41, 20),
                                 station(3, "", "", -1, 0, 0), station(4, "", "", 0, 255, 255)}
            << QVector<int>{4, 2, 2, 2, 2} << fallback << QStringList{};
    }

    void statistics()
    {
        QFETCH(QVector<BsRecord>, stations);
        QFETCH(QVector<int>, counts);
        QFETCH(QVector<double>, bounds);
        QFETCH(QStringList, marks);
        Bs *m = Bs::instance();
        m->stations = stations;
        QSignalSpy spy(m, &Bs::infoForMapComplete);
        // Must emit infoForMapComplete exactly once and update the counters and bounds read below.
        m->refrashStatistic();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(markers(spy.first()), marks);
        // Read by name through the meta-object, so a renamed property reads as 0 here.
        const QVector<int> gotCounts{m->property("size").toInt(), m->property("cntTrip").toInt(),
                                     m->property("cntSignalOk").toInt(), m->property("cntSignalNo").toInt(),
                                     m->property("cntBatLow").toInt()};
        QCOMPARE(gotCounts, counts);
        QCOMPARE(m->property("latMin").toDouble(), bounds.at(0));
        QCOMPARE(m->property("latMax").toDouble(), bounds.at(1));
        QCOMPARE(m->property("longMin").toDouble(), bounds.at(2));
        QCOMPARE(m->property("longMax").toDouble(), bounds.at(3));
    }

    void filterCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<int>>("ids");
        // Code 0 and codes outside 1 to 5 select nothing. Code 1 selects every station. Codes 2 to
        // 5 use the same tests as the statistics counters.
        QTest::newRow("0 none") << 0 << QVector<int>{};
        QTest::newRow("1 all") << 1 << QVector<int>{1, 2, 3, 4};
        QTest::newRow("2 in a trip") << 2 << QVector<int>{1, 4};
        QTest::newRow("3 signal good") << 3 << QVector<int>{1, 3};
        QTest::newRow("4 no signal") << 4 << QVector<int>{2, 4};
        QTest::newRow("5 battery low") << 5 << QVector<int>{2, 3};
        QTest::newRow("6 unknown") << 6 << QVector<int>{};
        QTest::newRow("-1 unknown") << -1 << QVector<int>{};
    }

    void filterCodes()
    {
        QFETCH(int, code);
        QFETCH(QVector<int>, ids);
        Bs *m = Bs::instance();
        // Chosen so each of codes 2 to 5 picks a different pair of stations, with values right at
        // the signal and battery thresholds.
        m->stations = {station(1, "", "", 7, 41, 20), station(2, "", "", 0, 40, 19), station(3, "", "", 0, 90, 5),
                       station(4, "", "", 3, 0, 100)};
        QSignalSpy spy(m, &Bs::showListComplete);
        m->showList(code);
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.first();
        // showListComplete always carries 15 columns, and column 5 holds the station ids.
        QCOMPARE(args.size(), 15);
        QCOMPARE(arg<QVector<int>>(args, 5), ids);
        // Every column must have exactly one entry per selected station. QSequentialIterable reads
        // the length of any registered container type.
        for (const QVariant &column : args)
            QCOMPARE(column.value<QSequentialIterable>().size(), ids.size());
    }

    void listColumns()
    {
        BsRecord s = station(21, "53.9N", "27.5E", 9, 33, 44);
        s.BS_New_Sett_Apply = true;
        s.BS_bat_chrg = false;
        s.BS_gsm_opname = QStringLiteral("Operator");
        s.BS_gsm_num = QStringLiteral("+375");
        s.BS_rf_SSID = QStringLiteral("Net");
        s.BS_pwr_type = 1;
        s.BS_datetime = QStringLiteral("2021-01-15 10:00:00");
        s.car_number = QStringLiteral("1234 AB-7");
        BsRecord other = station(22, "", "", 0, 50, 60);
        other.BS_bat_chrg = true;
        Bs *m = Bs::instance();
        m->stations = {s, other};
        QSignalSpy spy(m, &Bs::showListComplete);
        m->showList(1);
        const QList<QVariant> args = spy.first();
        QCOMPARE(arg<QVector<bool>>(args, 0), (QVector<bool>{true, false}));
        QCOMPARE(arg<QVector<int>>(args, 1), (QVector<int>{44, 60}));
        QCOMPARE(arg<QVector<bool>>(args, 2), (QVector<bool>{true, false}));
        QCOMPARE(arg<QVector<int>>(args, 3), (QVector<int>{33, 50}));
        QCOMPARE(arg<QVector<bool>>(args, 4), (QVector<bool>{false, true}));
        QCOMPARE(arg<QVector<int>>(args, 5), (QVector<int>{21, 22}));
        QCOMPARE(arg<QVector<QString>>(args, 6), (QVector<QString>{"Station 21", "Station 22"}));
        QCOMPARE(arg<QVector<QString>>(args, 7), (QVector<QString>{"BS21", "BS22"}));
        // Operator name and number are joined by a space, so a station with neither gives a single
        // space.
        QCOMPARE(arg<QVector<QString>>(args, 8), (QVector<QString>{"Operator +375", " "}));
        QCOMPARE(arg<QVector<QString>>(args, 9), (QVector<QString>{"Net", ""}));
        // Power type 1 maps to the external-power text, and the default type to the internal-power
        // text.
        QCOMPARE(arg<QVector<QString>>(args, 10), (QVector<QString>{"Внешнее питание", "Внутреннее питание"}));
        // The list keeps the whole coordinate texts.
        QCOMPARE(arg<QVector<QString>>(args, 11), (QVector<QString>{"53.9N", ""}));
        QCOMPARE(arg<QVector<QString>>(args, 12), (QVector<QString>{"27.5E", ""}));
        QCOMPARE(arg<QVector<QString>>(args, 13), (QVector<QString>{"2021-01-15 10:00:00", ""}));
        QCOMPARE(arg<QVector<QString>>(args, 14), (QVector<QString>{"1234 AB-7", ""}));
    }

    void texts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("kind");
        // Codes 0 to 2 have power and type texts. Code 3, and any higher code tried here, gives
        // empty strings.
        QTest::newRow("0") << 0 << "Внутреннее питание" << "BS";
        QTest::newRow("1") << 1 << "Внешнее питание" << "Receiver";
        QTest::newRow("2") << 2 << "PoE" << "Bridge";
        QTest::newRow("3") << 3 << "" << "";
        QTest::newRow("5") << 5 << "" << "";
    }

    void texts()
    {
        QFETCH(int, code);
        QFETCH(QString, power);
        QFETCH(QString, kind);
        Bs *m = Bs::instance();
        // The same code drives both the power type and the station type.
        m->currentStation.BS_pwr_type = quint8(code);
        m->currentStation.BS_type = code;
        m->stations = {m->currentStation};
        QSignalSpy listSpy(m, &Bs::showListComplete);
        QSignalSpy cardSpy(m, &Bs::showBsComplete);
        m->showList(1);
        m->showBs();
        // The list column 10 and card argument 4 must show the same power text. Card argument 3 is
        // the type text.
        QCOMPARE(arg<QVector<QString>>(listSpy.first(), 10), QVector<QString>{power});
        QCOMPARE(cardSpy.first().at(4).toString(), power);
        QCOMPARE(cardSpy.first().at(3).toString(), kind);
    }

    void stationCard()
    {
        BsRecord &s = Bs::instance()->currentStation;
        s = station(31, "53.9N", "27.5E", 2, 45, 88);
        s.BS_type = 2;
        s.BS_pwr_type = 2;
        s.BS_datetime = QStringLiteral("2021-01-15 10:00:00");
        s.BS_uptime = QStringLiteral("5d");
        s.BS_rf_chan = QStringLiteral("123");
        s.BS_gsm_num = QStringLiteral("+375");
        s.BS_rf_SSID = QStringLiteral("Net");
        s.BS_New_Sett_Apply = true;
        s.BS_bat_chrg = false;
        s.car_id = 12;
        s.car_number = QStringLiteral("1234 AB-7");
        // sent stands for the fields as a reply gave them, including a null value, and must reach
        // the card unchanged.
        s.sent = {{QStringLiteral("BS_rf_chan"), QVariant::fromValue(nullptr)}, {QStringLiteral("car_id"), 12}};
        // Inserted out of order: the card lists them by time.
        s.history.insert(1610704800, {QStringLiteral("SSID"), QStringLiteral("b"), QStringLiteral("c")});
        s.history.insert(1610701200, {QStringLiteral("Имя"), QStringLiteral("old"), QStringLiteral("new")});
        QSignalSpy spy(Bs::instance(), &Bs::showBsComplete);
        Bs::instance()->showBs();
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.first();
        // The card carries 24 arguments: 19 plain fields, then four history columns, then the sent
        // map.
        QCOMPARE(args.size(), 24);
        // What a save sends back unedited, as the reply gave it.
        QCOMPARE(args.at(23).toMap(), s.sent);
        // Coordinates lose their hemisphere letter on the card, while the list keeps the whole
        // text.
        const QVariantList plain{31, "Station 31", "BS31", "Bridge", "PoE", "2021-01-15 10:00:00", "5d", "123",
                                 "+375", "Net", "53.9", "27.5", true, 88, true, 45, false, 12, "1234 AB-7"};
        QCOMPARE(args.mid(0, 19), plain);
        // History comes out ordered by its timestamp key: 1610701200 precedes 1610704800, so "Имя"
        // comes first even though it was inserted second.
        QCOMPARE(arg<QVector<QString>>(args, 19), (QVector<QString>{"Имя", "SSID"}));
        QCOMPARE(arg<QVector<QString>>(args, 20), (QVector<QString>{"old", "b"}));
        QCOMPARE(arg<QVector<QString>>(args, 21), (QVector<QString>{"new", "c"}));
        // Each timestamp is shown as time then day.month.year. The two keys are 3600 apart, so the
        // texts differ by one hour.
        QCOMPARE(arg<QVector<QString>>(args, 22), (QVector<QString>{"09:00:00 15.01.2021", "10:00:00 15.01.2021"}));
    }

    void stationCardBeforeAnyReply()
    {
        QSignalSpy spy(Bs::instance(), &Bs::showBsComplete);
        Bs::instance()->showBs();
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.first();
        // Fields that hold text must be empty for a default record. The failing index is printed
        // with the failure.
        for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 18})
            QVERIFY2(args.at(i).toString().isEmpty(), qPrintable(QString::number(i)));
        for (int i : {19, 20, 21, 22})
            QVERIFY(arg<QVector<QString>>(args, i).isEmpty());
    }

    void nameList()
    {
        Bs *m = Bs::instance();
        m->stations = {station(5, "", ""), station(3, "", "")};
        QSignalSpy spy(m, &Bs::showBsNameListComplete);
        m->showBsNameList();
        QCOMPARE(spy.count(), 1);
        // The stations keep their stored order, not sorted by id.
        QCOMPARE(arg<QVector<int>>(spy.first(), 0), (QVector<int>{5, 3}));
        QCOMPARE(arg<QVector<QString>>(spy.first(), 1), (QVector<QString>{"BS5", "BS3"}));
        // The display text is the name followed by the MAC in brackets.
        QCOMPARE(arg<QVector<QString>>(spy.first(), 2), (QVector<QString>{"Station 5 (BS5)", "Station 3 (BS3)"}));
    }

    void carList()
    {
        Bs *m = Bs::instance();
        QSignalSpy spy(m, &Bs::showCarListComplete);
        // With no cars the signal is still emitted, with empty vectors.
        m->showCarList();
        m->cars = {{12, "B-12"}, {3, "A-3"}, {40, "C-40"}};
        m->showCarList();
        QCOMPARE(spy.count(), 2);
        QVERIFY(arg<QVector<int>>(spy.at(0), 0).isEmpty());
        // Cars come out in ascending id order even though they were listed as 12, 3, 40.
        QCOMPARE(arg<QVector<int>>(spy.at(1), 0), (QVector<int>{3, 12, 40}));
        QCOMPARE(arg<QVector<QString>>(spy.at(1), 1), (QVector<QString>{"A-3", "B-12", "C-40"}));
    }
};

// Runs with a QCoreApplication only, which is enough for these signal checks.
QTEST_GUILESS_MAIN(TestBs)
#include "tst_bs.moc"
