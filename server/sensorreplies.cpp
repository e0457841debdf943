/*
 * Turns the server's sensor replies into SensorRecord values. List and single-sensor replies give
 * each sensor its own fields plus the station from "bs" and the last reading from "lastsensmeas".
 * Update replies merge the reply over the posted body and overwrite only the fields carried.
 * Series replies give one record per sensor, with a history keyed by time. A ServerTime built from
 * the caller's offset converts each reply time.
 */
#include "server/sensorreplies.h"

#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/servertime.h"

#include "models/timeutil.h"

#include <QJsonArray>

using namespace ReplyValue;

namespace {

// Member names of a point in the series reply, in the field order of ReadingNames.
const ReadingNames seriesNames{"Meas_temp", "Meas_temp_low", "Meas_temp_high", "Meas_Hum", "Meas_Hum_low",
                               "Meas_Hum_high", "Meas_Pres", "Meas_Pres_low", "Meas_Pres_high"};

// The last reading's time goes through time.display before it becomes Meas_time;
// readSensorWithLast reads "lastsensmeas" again for the values.
void readSensorObject(const QJsonObject &sensor, SensorRecord &record, ServerTime &time)
{
    const QJsonObject last = sensor.value(key("lastsensmeas")).toObject();
    readSensorWithLast(sensor, record, time.display(toText(last.value(key("Meas_time")))));
}

} // namespace

void readReadings(const QJsonObject &point, const ReadingNames &names, MeasRecord &m)
{
    readReading(point, names.temp, m.temp);
    readReading(point, names.tempLow, m.temp_low);
    readReading(point, names.tempHigh, m.temp_high);
    readReading(point, names.hum, m.hum);
    readReading(point, names.humLow, m.hum_low);
    readReading(point, names.humHigh, m.hum_high);
    readReading(point, names.pres, m.pres);
    readReading(point, names.presLow, m.pres_low);
    readReading(point, names.presHigh, m.pres_high);
}

void readSensorFields(const QJsonObject &sensor, SensorRecord &record, bool onlyCarried)
{
    // Each field with its member, unless the member is left out and only carried ones count.
    const auto read = [&](const char *name, auto &field, auto convert) {
        const QJsonValue v = sensor.value(key(name));
        // With onlyCarried false every member is read, so an absent one resets its field to 0 or
        // the empty text; with it true, absent and null members leave the field alone.
        if (!onlyCarried || !(v.isUndefined() || v.isNull()))
            field = convert(v);
    };
    read("Id_sens", record.Id_sens, toInt);
    read("Sens_MAC", record.Sens_MAC, toText);
    read("Sens_NAME", record.Sens_NAME, toText);
    read("Id_BS", record.Id_BS, toInt);
    read("Sens_type", record.Sens_type, toInt);
    // The interval is cut to 8 bits, so 300 becomes 44; the member's uncut value is kept in
    // record.sent below.
    read("Sens_calibr_interval", record.Sens_calibr_interval, toInt8);
    read("Sens_Temp_low", record.Sens_Temp_low, toReal);
    read("Sens_Temp_high", record.Sens_Temp_high, toReal);
    read("Sens_Temp_step", record.Sens_Temp_step, toReal);
    read("Sens_Hum_low", record.Sens_Hum_low, toReal);
    read("Sens_Hum_high", record.Sens_Hum_high, toReal);
    read("Sens_Hum_step", record.Sens_Hum_step, toReal);
    // Read whole: a rounded limit would be posted back by a save that changed nothing.
    read("Sens_Pres_low", record.Sens_Pres_low, toReal);
    read("Sens_Pres_high", record.Sens_Pres_high, toReal);
    read("Sens_Pres_step", record.Sens_Pres_step, toReal);
    read("batlevel", record.batlevel, toUInt8);
    read("Sens_Meas_interval", record.Sens_Meas_interval, toInt);
    read("Sens_TX_Interval", record.Sens_TX_Interval, toInt);
    read("Sens_New_Sett_Apply", record.Sens_New_Sett_Apply, toFlag);
    read("Sens_x", record.Sens_x, toInt16);
    read("Sens_y", record.Sens_y, toInt16);
    // The calibration interval's reply value is also stored in record.sent as a QVariant; a full
    // read drops it when the member is absent, while an update read leaves it.
    const QString calibration = QStringLiteral("Sens_calibr_interval");
    if (sensor.contains(calibration))
        record.sent.insert(calibration, sensor.value(calibration).toVariant());
    else if (!onlyCarried)
        record.sent.remove(calibration);
}

void readSensorWithLast(const QJsonObject &sensor, SensorRecord &record, const QString &measTime)
{
    const QJsonObject bs = sensor.value(key("bs")).toObject();
    const QJsonObject last = sensor.value(key("lastsensmeas")).toObject();
    // A full read, so members the sensor lacks are reset; an absent "bs" or "lastsensmeas" reads
    // as an empty object, leaving BS_MAC and BS_name empty and the three readings 0.
    readSensorFields(sensor, record);
    record.BS_MAC = toText(bs.value(key("BS_MAC")));
    record.BS_name = toText(bs.value(key("BS_name")));
    record.Meas_time = measTime;
    record.Meas_temp = toReal(last.value(key("Meas_temp")));
    record.Meas_Hum = toReal(last.value(key("Meas_Hum")));
    record.Meas_Pres = toReal(last.value(key("Meas_Pres")));
}

bool parseSensArray(const QJsonDocument &doc, QVector<SensorRecord> &list, int offset)
{
    ServerTime time(offset);
    // One ServerTime serves every element of the list.
    return ReplyShape::readList(doc, list, [&time](const QJsonObject &sensor, SensorRecord &record) {
        readSensorObject(sensor, record, time);
    });
}

bool parseSens(const QJsonDocument &doc, SensorRecord &record, int offset)
{
    if (!ReplyShape::isList(doc))
        return false;
    const QJsonArray array = doc.array();
    if (array.isEmpty())
        return true;
    ServerTime time(offset);
    // Only the first element counts; any further elements are ignored.
    readSensorObject(array.first().toObject(), record, time);
    return true;
}

bool parseUpdateSensor(const QJsonDocument &doc, SensorRecord &record, const QJsonObject &posted)
{
    if (!doc.isObject() || ReplyShape::isErrorObject(doc))
        return false;
    // Merged first, so a member left out of the reply or given as null takes its posted value;
    // onlyCarried then keeps the fields that neither names.
    readSensorFields(ReplyShape::withPosted(posted, doc.object()), record, true);
    return true;
}

bool parseSensMeas(const QJsonDocument &doc, QVector<SensorRecord> &series, int offset)
{
    if (!ReplyShape::isList(doc))
        return false;
    ServerTime time(offset);
    const QJsonArray sensors = doc.array();
    for (const QJsonValue &element : sensors) {
        const QJsonObject sensor = element.toObject();
        SensorRecord record;
        // Series sensors use the short names "mac", "name" and "type", not the Sens_ names of the
        // sensor list.
        record.Sens_MAC = toText(sensor.value(key("mac")));
        record.Sens_NAME = toText(sensor.value(key("name")));
        record.Sens_type = toInt(sensor.value(key("type")));
        const QJsonArray points = sensor.value(key("meas")).toArray();
        for (const QJsonValue &p : points) {
            const QJsonObject point = p.toObject();
            MeasRecord m;
            readReadings(point, seriesNames, m);
            // A reading without a time has no place in a series ordered by time.
            const quint32 at = time.key(toText(point.value(key("Meas_time"))));
            if (at != TimeUtil::invalidTime)
                record.history.insert(at, m);
        }
        // Records are appended: series keeps whatever it held before the call.
        series.append(record);
    }
    return true;
}
