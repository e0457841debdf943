#include "tests/support/transportscreendata.h"

#include "tests/support/cannedreplies.h"
#include "tests/support/fakeserver.h"

#include "app/inisettings.h"
#include "platform/platform.h"
#include "server/serverapi.h"

#include <QDateTime>
#include <QQmlApplicationEngine>
#include <QQmlContext>

namespace {

// Last readings a few minutes old, so that the sensors count as on line.
QByteArray recent(int minutesAgo)
{
    return QDateTime::currentDateTime().addSecs(-60 * minutesAgo).toString("yyyy-MM-dd hh:mm:ss").toUtf8();
}

QByteArray sensor(int id, const char *mac, const char *name, const char *bsMac, const char *bsName, double temp,
                  int battery, int minutesAgo)
{
    return "{\"Id_sens\": " + QByteArray::number(id) + ", \"Sens_MAC\": \"" + mac + "\", \"Sens_NAME\": \"" + name
        + "\", \"Sens_type\": 8, \"batlevel\": " + QByteArray::number(battery)
        + ", \"Sens_Temp_low\": 2, \"Sens_Temp_high\": 8, \"Sens_Temp_step\": 0.5, \"Sens_Hum_low\": 30,"
          " \"Sens_Hum_high\": 80, \"Sens_Hum_step\": 1, \"Sens_Meas_interval\": 5, \"Sens_TX_Interval\": 2,"
          " \"bs\": {\"BS_MAC\": \"" + bsMac + "\", \"BS_name\": \"" + bsName
        + "\"}, \"lastsensmeas\": {\"Meas_time\": \"" + recent(minutesAgo) + "\", \"Meas_temp\": "
        + QByteArray::number(temp) + ", \"Meas_Hum\": 54}}";
}

QByteArray sensors()
{
    return "[" + sensor(5, "A4C1380001", "Камера 1", "B1", "Фургон 1", 4.5, 90, 3) + ", "
        + sensor(6, "A4C1380002", "Камера 2", "B1", "Фургон 1", 6.1, 15, 4) + ", "
        + sensor(7, "A4C1380003", "Склад", "B2", "Фургон 2", 3.2, 70, 200) + "]";
}

const QByteArray stations = R"([
    {"Id_BS": 3, "BS_MAC": "B1", "BS_name": "Фургон 1", "BS_type": 0, "BS_pwr_type": 1, "BS_lat": "53.9045N",
     "BS_long": "27.5615E", "BS_trip_id": 12, "BS_gsm_signal": 70, "BS_gsm_opname": "MTS", "BS_gsm_num": "+375291111111",
     "batlevel": 88, "BS_rf_SSID": "van1", "BS_rf_chan": "125", "BS_datetime": "2026-12-12 10:00:00",
     "car": {"id": 4, "number": "1234 AB-7"}},
    {"Id_BS": 4, "BS_MAC": "B2", "BS_name": "Фургон 2", "BS_type": 0, "BS_pwr_type": 0, "BS_lat": "53.8512N",
     "BS_long": "27.6823E", "BS_trip_id": 0, "BS_gsm_signal": 35, "BS_gsm_opname": "A1", "BS_gsm_num": "+375292222222",
     "batlevel": 17, "BS_rf_SSID": "van2", "BS_rf_chan": "134", "BS_datetime": "2026-12-12 09:40:00",
     "car": {"id": 6, "number": "5678 CE-1"}},
    {"Id_BS": 5, "BS_MAC": "B3", "BS_name": "Склад", "BS_type": 1, "BS_pwr_type": 2, "BS_lat": "53.9381N",
     "BS_long": "27.4702E", "BS_trip_id": 0, "BS_gsm_signal": 90, "BS_gsm_opname": "MTS", "BS_gsm_num": "+375293333333",
     "batlevel": 100, "BS_rf_SSID": "store", "BS_rf_chan": "101", "BS_datetime": "2026-12-12 10:02:00"}
])";

} // namespace

namespace TransportScreenData {

void install(FakeServer &server)
{
    CannedReplies::install(server);
    server.setReply("/web/bs", FakeReply::json(stations));
    server.setReply("/web/sensors", FakeReply::json(sensors()));
    server.setReply("/web/cars", FakeReply::json(R"([{"id": 4, "number": "1234 AB-7"}, {"id": 6, "number": "5678 CE-1"}])"));
    const QByteArray one = R"([{"Id_BS": 3, "BS_MAC": "B1", "BS_name": "Фургон 1", "BS_type": 0, "BS_pwr_type": 1,
        "BS_lat": "53.9045N", "BS_long": "27.5615E", "BS_trip_id": 12, "BS_gsm_signal": 70, "BS_gsm_num": "+375291111111",
        "batlevel": 88, "BS_rf_SSID": "van1", "BS_rf_chan": "125", "BS_datetime": "2026-12-12 10:00:00",
        "BS_uptime": "3 d 4 h", "car": {"id": 4, "number": "1234 AB-7"},
        "sensors": [)" + sensor(5, "A4C1380001", "Камера 1", "B1", "Фургон 1", 4.5, 90, 3) + ", "
        + sensor(6, "A4C1380002", "Камера 2", "B1", "Фургон 1", 6.1, 15, 4) + R"(],
        "history": [{"date": "2026-12-01 09:00:00", "attr_name": "BS_name", "oldVal": "Фургон", "newVal": "Фургон 1"},
                    {"date": "2026-12-02 11:30:00", "attr_name": "BS_rf_SSID", "oldVal": "van", "newVal": "van1"}]}])";
    server.setReply("/web/bs?expand=sensors,sensors.lastsensmeas,history&mac=B1", FakeReply::json(one));
    server.setReply("/web/sensors?expand=bs,lastsensmeas&mac=A4C1380001",
                    FakeReply::json("[" + sensor(5, "A4C1380001", "Камера 1", "B1", "Фургон 1", 4.5, 90, 3) + "]"));
}

FakeServer *serve(QQmlApplicationEngine &engine)
{
    // Owned by the engine: they go while the application still exists.
    auto *server = new FakeServer(&engine);
    auto *tiles = new FakeServer(&engine);
    if (!server->listen() || !tiles->listen())
        return nullptr;
    install(*server);
    // The server is on this machine: it answers without a network.
    Platform::setOnlineCheck([] { return true; });
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("mapTileHost"), QStringLiteral("http://%1/tiles/").arg(tiles->host()));
    if (auto *settings = qobject_cast<IniSettings *>(context->contextProperty("iniASettings").value<QObject *>()))
        settings->setTransportUrl(server->host());
    if (auto *api = qobject_cast<ServerApi *>(context->contextProperty("serverApi").value<QObject *>()))
        api->updateRequestUrl(server->host());
    return server;
}

} // namespace TransportScreenData
