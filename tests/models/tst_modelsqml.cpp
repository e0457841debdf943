#include "models/bs.h"
#include "models/sensor.h"
#include "models/timeutil.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// What the screens do with "bs" and "sensor": pass JS arrays in, read vectors and properties out.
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
}
)";

class TestModelsQml : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    QScopedPointer<QObject> root;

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
        TimeUtil::setClock([] { return qint64(1610708400); }); // 15.01.2021 11:00:00 UTC
        engine.rootContext()->setContextProperty("bs", Bs::instance());
        engine.rootContext()->setContextProperty("sensor", Sensor::instance());
        QQmlComponent component(&engine);
        component.setData(qml, QUrl("qrc:/tst_modelsqml.qml"));
        root.reset(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
    }

    void seriesReachQml()
    {
        SensorRecord a, b;
        a.Sens_MAC = QStringLiteral("AA");
        b.Sens_MAC = QStringLiteral("BB");
        a.history.insert(1610272800, MeasRecord()); // 10.01.2021 10:00:00
        b.history.insert(1610272860, MeasRecord());
        Sensor::instance()->vSensMeas = {a, b};
        Sensor::instance()->vSensBs = {a};
        QCOMPARE(call("series"), QStringLiteral("BB,AA|1610272860,1610272800|AA"));
        call("clear");
        QVERIFY(Sensor::instance()->vSensMeas.isEmpty());
    }

    void listReachesQml()
    {
        SensorRecord s5, s6;
        s5.Id_sens = 5;
        s5.Sens_MAC = QStringLiteral("M5");
        s5.Meas_time = QStringLiteral("2021-01-15 10:59:00");
        s5.Sens_Meas_interval = 10;
        s5.Sens_TX_Interval = 1;
        s6.Id_sens = 6;
        s6.Sens_MAC = QStringLiteral("M6");
        Sensor::instance()->vSens = {s5, s6};
        QCOMPARE(call("list"), QStringLiteral("5,6|2|1|false|true|true|M6|M5,M6"));
    }

    void stationsReachQml()
    {
        BsRecord s;
        s.BS_name = QStringLiteral("North");
        s.BS_lat = QStringLiteral("53.9N");
        s.BS_long = QStringLiteral("27.5E");
        Bs::instance()->stations = {s};
        QCOMPARE(call("stations"), QStringLiteral("North|1|53.80|54.40"));
    }
};

QTEST_MAIN(TestModelsQml)
#include "tst_modelsqml.moc"
