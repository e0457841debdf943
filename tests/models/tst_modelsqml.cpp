/*
 * Drives the Bs, Sensor, Trip, Client and Users singletons from a QML component built from the
 * embedded source, the way screens do. QML functions call the models' invokables, the models'
 * completion signals fill QML properties through Connections, and each function returns those
 * values joined into one string. initTestCase fixes the clock, publishes the singletons as context
 * properties and creates the root item. Each test then fills a singleton's data members directly
 * and compares the string that one QML function returns. State set on the singletons in one test
 * is not reset by this file.
 */
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/timeutil.h"
#include "models/trip.h"
#include "models/users.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// What the screens do with "bs", "sensor", "trip", "client" and "user": pass
// JS arrays in, read vectors, lists and properties out.
static const char qml[] = R"(
import QtQuick 2.15
Item {
    property var times: []
    property var uids: []
    property var ids: []
    property var names: []
    Connections {
        target: sensor
        function onShowSensMeasComplete(vTime, vTemp, vHum, vPress, vType, vName, vUID) { times = vTime; uids = vUID }
        function onShowListComplete(vId) { ids = vId }
    }
    Connections {
        target: bs
        function onInfoForMapComplete(vName) { names = vName }
    }
    function series() {
        sensor.showSensMeas("10.01.2021 10:00", "10.01.2021 10:05", ["BB", "AA"])
        var a = uids.join(",") + "|" + times.join(",")
        sensor.showSensBsMeas(["AA"])
        return a + "|" + uids.join(",")
    }
    function list() {
        sensor.refrashStatistic()
        sensor.showList(1)
        sensor.mapCheckedChange("5", false)
        sensor.updateAllMac()
        return [ids.join(","), sensor.size, sensor.cntSignalNo, sensor.mapChecked["5"], sensor.mapChecked["6"],
                sensor.mapCheckedState(), sensor.getShowMac().join(","), sensor.vAllMac.join(",")].join("|")
    }
    function stations() {
        bs.refrashStatistic()
        return [names.join(","), bs.size, bs.latMin.toFixed(2), bs.latMax.toFixed(2)].join("|")
    }
    function clear() {
        sensor.clearVSensMeas()
    }
    property var marks: []
    property var bounds: []
    property var trips: []
    property var stocks: []
    property var sensorsSeen: []
    Connections {
        target: trip
        function onShowTripMarkerComplete(vDateTime, vData, vLat, vLong, vClr, vType) { marks = [vClr.join(","), vType.join(",")] }
        function onShowTripLineComplete(latMin, latMax, longMin, longMax, vLat) { bounds = [latMin, longMax, vLat.length] }
        function onShowTripFromBsComplete(vId, vDate) { trips = [vId.join(","), vDate.join(";")] }
    }
    Connections {
        target: client
        function onShowListComplete(vId, vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable, vStocId) { stocks = [vStocId.join(","), vFTable.join(","), vEmail.join(",")] }
    }
    Connections {
        target: user
        function onShowUserFromListComplete(login, eMail, firstName, lastName, fatherName, phone, role, linkIco, vId, vGroup, vSens) { sensorsSeen = [role, vId.join(","), vSens.join(",")] }
    }
    function transport() {
        trip.showTripMarker(["S1"], true, true, true, true)
        trip.showTripLine()
        trip.showTripFromBs("A1", "05.03.2024")
        client.showStockList(3)
        user.showUserIdentify()
        return [marks.join("|"), bounds.join("|"), trips.join("|"), stocks.join("|"), sensorsSeen.join("|"),
                user.getUserRole(), user.getUserId(), user.getUserFio()].join("#")
    }
}
)";

class TestModelsQml : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    // Declared after the engine so it is destroyed first, while the engine that created the root
    // object still exists.
    QScopedPointer<QObject> root;

    // Calls a function of the root item by name; QML functions hand back their JavaScript result
    // as a QVariant. A failed invocation yields a marker text that no expected string equals.
    QString call(const char *function)
    {
        QVariant result;
        if (!QMetaObject::invokeMethod(root.data(), function, Q_RETURN_ARG(QVariant, result)))
            return QStringLiteral("call failed");
        return result.toString();
    }

private slots:
    void initTestCase()
    {
        // Fixed before any model counts on-line sensors, so the status in the list test does not
        // depend on the real time.
        TimeUtil::setClock([] { return qint64(1610708400); }); // 15.01.2021 11:00:00 UTC
        // Context properties are set before the component is created, since its Connections bind
        // to these names when the item is built.
        engine.rootContext()->setContextProperty("bs", Bs::instance());
        engine.rootContext()->setContextProperty("sensor", Sensor::instance());
        engine.rootContext()->setContextProperty("trip", Trip::instance());
        engine.rootContext()->setContextProperty("client", Client::instance());
        engine.rootContext()->setContextProperty("user", Users::instance());
        QQmlComponent component(&engine);
        // The URL only names the source for error messages and relative imports; setData supplies
        // the text itself.
        component.setData(qml, QUrl("qrc:/tst_modelsqml.qml"));
        root.reset(component.create());
        // A null root means the QML failed to compile or bind; the error string then explains why.
        QVERIFY2(root, qPrintable(component.errorString()));
    }

    void seriesReachQml()
    {
        SensorRecord a, b;
        a.Sens_MAC = QStringLiteral("AA");
        b.Sens_MAC = QStringLiteral("BB");
        // History keys are the seconds of each measurement: AA holds 10:00:00 and BB one minute
        // later.
        a.history.insert(1610272800, MeasRecord()); // 10.01.2021 10:00:00
        b.history.insert(1610272860, MeasRecord());
        Sensor::instance()->vSensMeas = {a, b};
        Sensor::instance()->vSensBs = {a};
        // Series come back in the order of the MAC list passed in, BB before AA, each with its
        // history time. The station list holds only AA.
        QCOMPARE(call("series"), QStringLiteral("BB,AA|1610272860,1610272800|AA"));
        call("clear");
        // Clearing from QML empties the model's own vector, not just a copy seen by QML.
        QVERIFY(Sensor::instance()->vSensMeas.isEmpty());
    }

    void listReachesQml()
    {
        SensorRecord s5, s6;
        s5.Id_sens = 5;
        s5.Sens_MAC = QStringLiteral("M5");
        // One minute before the fixed clock, with a 10-minute interval and one send, so sensor 5
        // is on line. Sensor 6, with no time, is the one counted off line.
        s5.Meas_time = QStringLiteral("2021-01-15 10:59:00");
        s5.Sens_Meas_interval = 10;
        s5.Sens_TX_Interval = 1;
        s6.Id_sens = 6;
        s6.Sens_MAC = QStringLiteral("M6");
        Sensor::instance()->vSens = {s5, s6};
        // showList checks both new ids, then QML unchecks 5. The map shows 5 false and 6 true, the
        // state is still true and only M6 is shown, while vAllMac still names both.
        QCOMPARE(call("list"), QStringLiteral("5,6|2|1|false|true|true|M6|M5,M6"));
    }

    void stationsReachQml()
    {
        BsRecord s;
        s.BS_name = QStringLiteral("North");
        s.BS_lat = QStringLiteral("53.9N");
        s.BS_long = QStringLiteral("27.5E");
        Bs::instance()->stations = {s};
        // The single station's latitude 53.9 yields a minimum of 53.80 and a maximum of 54.40,
        // shown with two decimals.
        QCOMPARE(call("stations"), QStringLiteral("North|1|53.80|54.40"));
    }

    void transportModelsReachQml()
    {
        Trip *trip = Trip::instance();
        TripMarkerRecord in, start;
        in.type = 1;
        in.mac = QStringLiteral("S1");
        start.type = 0;
        // The start marker (type 0) and the sensor marker (type 1) come back with their colours in
        // list order.
        trip->vTripMarker = {start, in};
        // One track point at 53.9 and 27.56 is reported as a latitude minimum of 53.89 and a
        // longitude maximum of 27.57, with a track of one point.
        trip->mapTrack.insert(1, TrackPoint{QStringLiteral("53.9"), QStringLiteral("27.56")});
        CarTripRecord t;
        t.trip_id = -2; // 4294967294 as the server numbers it
        t.mac = QStringLiteral("A1");
        t.stDay = QStringLiteral("05.03.2024");
        // The trip label is built from a running number, here 1, and the start date's time of day.
        t.stDate = QStringLiteral("05.03.2024 08:00:00");
        trip->vCarTrip = {t};
        ClientRecord c;
        c.client_id = 3;
        StockRecord s;
        s.stock_id = 40;
        s.report_full = true;
        // Two addresses in one field appear in the list as the first one followed by an ellipsis.
        s.email = QStringLiteral("a@x.by;b@x.by");
        c.stocks = {s};
        Client::instance()->vClient = {c};
        UserEntry u;
        u.id = 12;
        u.role = 3;
        u.first_name = QStringLiteral("Ivan");
        u.last_name = QStringLiteral("Petrov");
        // The group entry is listed as its name followed by the sensor id in brackets.
        u.rsGroups = {UserGroupEntry{QStringLiteral("S1"), QStringLiteral("Box"), QStringLiteral("B1"), QStringLiteral("N")}};
        Users::instance()->currentUser = u;
        // Parts are joined with # in the order of the QML function. First come markers, line
        // bounds, trips, stocks and the user's role, ids and groups, then the role, id and full
        // name read back from the model.
        QCOMPARE(call("transport"), QStringLiteral("#009E77,#83C6F9|0,1#53.89000|27.57000|1#4294967294|1. 08:00:00 ... "
                                                   "#40|+|a@x.by ...#3|1|Box (S1)#3#12#Ivan Petrov"));
    }
};

QTEST_MAIN(TestModelsQml)
#include "tst_modelsqml.moc"
