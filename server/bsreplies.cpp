/*
 * Turns JSON replies about base stations and cars into records. readStation fills one BsRecord
 * from a station object and serves both the station list and the single-station reply. parseBs
 * also reads that station's sensors and its settings history, keyed by server time shifted by
 * offset. parseAllCar builds the car id to number map.
 */
#include "server/bsreplies.h"

#include "models/timeutil.h"

#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/sensorreplies.h"
#include "server/servertime.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

using namespace ReplyValue;

namespace {

void readStation(const QJsonObject &station, BsRecord &record)
{
    // A missing car member gives an empty object, so the car fields are read from nothing.
    const QJsonObject car = station.value(key("car")).toObject();
    record.Id_BS = toInt(station.value(key("Id_BS")));
    record.car_id = toUInt(car.value(key("id")));
    record.car_number = toText(car.value(key("number")));
    record.BS_MAC = toText(station.value(key("BS_MAC")));
    record.BS_type = toInt(station.value(key("BS_type")));
    record.BS_name = toText(station.value(key("BS_name")));
    record.BS_gms_hw = toUInt8(station.value(key("BS_gms_hw")));
    record.BS_gsm_opname = toText(station.value(key("BS_gsm_opname")));
    record.BS_gsm_num = toText(station.value(key("BS_gsm_num")));
    record.BS_gsm_status = toInt(station.value(key("BS_gsm_status"))) != 0;
    record.BS_gsm_signal = toUInt8(station.value(key("BS_gsm_signal")));
    record.batlevel = toUInt8(station.value(key("batlevel")));
    record.BS_bat_chrg = toFlag(station.value(key("BS_bat_chrg")));
    record.BS_pwr_type = toUInt8(station.value(key("BS_pwr_type")));
    record.BS_rf_qty = toUInt8(station.value(key("BS_rf_qty")));
    record.BS_rf_status = toUInt8(station.value(key("BS_rf_status")));
    record.BS_rf_SSID = toText(station.value(key("BS_rf_SSID")));
    record.BS_rf_chan = toText(station.value(key("BS_rf_chan")));
    record.BS_lat = toText(station.value(key("BS_lat")));
    record.BS_long = toText(station.value(key("BS_long")));
    record.BS_datetime = toText(station.value(key("BS_datetime")));
    record.BS_uptime = toText(station.value(key("BS_uptime")));
    record.BS_trip_id = toInt(station.value(key("BS_trip_id")));
    record.BS_New_Sett_Apply = toFlag(station.value(key("BS_New_Sett_Apply")));
    // sent lists which members the reply carried; clearing it first stops a reused record keeping
    // entries from an earlier reply.
    record.sent.clear();
    if (station.contains(key("BS_rf_chan")))
        record.sent.insert(QStringLiteral("BS_rf_chan"), station.value(key("BS_rf_chan")).toVariant());
    const QJsonValue carValue = station.value(key("car"));
    // An explicit null car records a null car_id, unlike a car object without an id, which records
    // nothing.
    if (carValue.isNull())
        record.sent.insert(QStringLiteral("car_id"), QVariant::fromValue(nullptr));
    else if (car.contains(key("id")))
        record.sent.insert(QStringLiteral("car_id"), car.value(key("id")).toVariant());
}

} // namespace

bool parseBsArray(const QJsonDocument &doc, QVector<BsRecord> &list)
{
    return ReplyShape::readList(doc, list, readStation);
}

bool parseBs(const QJsonDocument &doc, BsRecord &station, QVector<SensorRecord> &stationSensors, int offset)
{
    if (!ReplyShape::isList(doc))
        return false;
    const QJsonArray array = doc.array();
    // An empty array is still a valid reply; station and sensors are left as they were.
    if (array.isEmpty())
        return true;
    const QJsonObject object = array.first().toObject();
    const QJsonArray sensors = object.value(key("sensors")).toArray();
    const QJsonArray history = object.value(key("history")).toArray();

    // Sensors are cleared only once a station is known to be present, so an empty reply keeps the
    // earlier list.
    stationSensors.clear();
    readStation(object, station);
    for (const QJsonValue &element : sensors) {
        const QJsonObject sensor = element.toObject();
        SensorRecord record;
        // The station page shows the last reading as the server wrote it.
        const QString measTime = toText(sensor.value(key("lastsensmeas")).toObject().value(key("Meas_time")));
        readSensorWithLast(sensor, record, measTime);
        stationSensors.append(record);
    }

    station.history.clear();
    ServerTime time(offset);
    for (const QJsonValue &element : history) {
        const QJsonObject entry = element.toObject();
        BsHistoryEntry h;
        // Any attribute other than BS_name is labelled SSID.
        h.attr = toText(entry.value(key("attr_name"))) == QLatin1String("BS_name") ? QObject::tr("Имя")
                                                                                   : QStringLiteral("SSID");
        h.oldVal = toText(entry.value(key("oldVal")));
        h.newVal = toText(entry.value(key("newVal")));
        // A change without its time has no place in the history ordered by time.
        const quint32 at = time.key(toText(entry.value(key("date"))));
        if (at != TimeUtil::invalidTime)
            station.history.insert(at, h);
    }
    return true;
}

bool parseAllCar(const QJsonDocument &doc, QMap<int, QString> &cars)
{
    if (!ReplyShape::isList(doc))
        return false;
    cars.clear();
    const QJsonArray array = doc.array();
    for (const QJsonValue &element : array) {
        const QJsonObject car = element.toObject();
        // A repeated id keeps the last number, since QMap insert replaces.
        cars.insert(toInt(car.value(key("id"))), toText(car.value(key("number"))));
    }
    return true;
}
