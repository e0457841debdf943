/*
 * Holds one process-wide sensor store and turns its record vectors into the parallel column
 * vectors that the signals hand to QML. The slots read vSens, vSensMeas, vSensBs or curSens, pack
 * rows through SensorRows or MeasRows, and emit one completion signal each. Statistics and list
 * filters rely on SensorRules, and the current time comes from TimeUtil::nowSecs. mapChecked,
 * keyed by Id_sens as text, holds the checked state. Only showList with the All filter adds
 * entries to it, so the toggles, getShowMac and updateAllMac act only on sensors that have been
 * listed that way.
 */
#include "models/sensor.h"

#include "models/sensorrows.h"
#include "models/sensorrules.h"
#include "models/timeutil.h"

#include <algorithm>

Sensor *Sensor::instance()
{
    // The function-local static is built on the first call, with thread-safe initialisation, and
    // lives until program exit. Every caller shares this one object, which has no parent.
    static Sensor object;
    return &object;
}

Sensor::Sensor(QObject *parent)
    : QObject(parent)
{
}

void Sensor::clearVSensMeas()
{
    vSensMeas.clear();
}

void Sensor::refrashStatistic()
{
    // The counters are reset on each call so that repeated refreshes do not add up. Each sensor
    // lands in exactly one of cntSignalOk and cntSignalNo, so those two always sum to size.
    // cntConfig and cntBatLow are counted independently.
    cntConfig = cntSignalOk = cntSignalNo = cntBatLow = 0;
    size = vSens.size();
    for (const SensorRecord &s : qAsConst(vSens)) {
        if (s.Sens_New_Sett_Apply)
            ++cntConfig;
        if (SensorRules::isBatteryLow(s))
            ++cntBatLow;
        // The clock is read once per sensor. A test clock set through TimeUtil::setClock makes the
        // online split repeatable.
        if (SensorRules::isOnline(s, TimeUtil::nowSecs()))
            ++cntSignalOk;
        else
            ++cntSignalNo;
    }
}

void Sensor::showList(int type)
{
    // Only the All filter seeds mapChecked, so a sensor first shown under another filter has no
    // check entry yet.
    if (type == SensorRules::All) {
        // Every listed sensor starts checked; states already chosen are kept.
        for (const SensorRecord &s : qAsConst(vSens)) {
            const QString key = QString::number(s.Id_sens);
            // Existing keys are left alone, so a sensor the user unchecked stays unchecked when
            // the list is shown again.
            if (!mapChecked.contains(key))
                mapChecked.insert(key, true);
        }
    }
    // In this list, "..." stands in for an empty station name. showSensBs passes no placeholder
    // and leaves the name empty.
    SensorRows rows;
    for (const SensorRecord &s : qAsConst(vSens)) {
        // An unknown filter code passes nothing. The signal below is still emitted with empty
        // columns.
        if (SensorRules::passes(s, type, TimeUtil::nowSecs()))
            rows.append(s, QStringLiteral("..."));
    }
    // The signal is emitted even with zero rows, so the QML side receives an empty list rather
    // than keeping the previous one.
    emit showListComplete(rows.vId, rows.vTime, rows.vTemp, rows.vHum, rows.vPress, rows.vUID, rows.vType,
                          rows.vName, rows.vBat, rows.vTempH, rows.vTempL, rows.vHumH, rows.vHumL,
                          rows.vPressH, rows.vPressL, rows.vSettings, rows.vMeasInt, rows.vTxInt, rows.vTxSnr,
                          rows.vBsName, rows.vBsMac);
}

void Sensor::showSensBs()
{
    SensorRows rows;
    // Every station sensor is listed, unfiltered, in the vector's order.
    for (const SensorRecord &s : qAsConst(vSensBs))
        rows.append(s);
    emit showSensBsComplete(rows.vId, rows.vTime, rows.vTemp, rows.vHum, rows.vPress, rows.vUID, rows.vType,
                            rows.vName, rows.vBat, rows.vTempH, rows.vTempL, rows.vHumH, rows.vHumL,
                            rows.vPressH, rows.vPressL, rows.vSettings, rows.vMeasInt, rows.vTxInt,
                            rows.vTxSnr, rows.vBsName, rows.vBsMac);
}

void Sensor::showSensBsMeas(QList<QString> macList)
{
    // No period is given, so packSeries uses its full range of 0 to 4294967295 and keeps every
    // history point.
    const MeasRows rows = packSeries(vSensBs, macList.toVector());
    emit showSensMeasComplete(rows.vTime, rows.vTemp, rows.vHum, rows.vPress, rows.vType, rows.vName, rows.vUID,
                              rows.vTempH, rows.vTempL, rows.vHumH, rows.vHumL, rows.vPressH, rows.vPressL);
}

void Sensor::showSensMeas(QString dateTimeMin, QString dateTimeMax, QVector<QString> vShowMac)
{
    // A period text that does not parse becomes invalidTime, which is 4294967295. An unreadable
    // start therefore exceeds any valid end, and packSeries returns nothing. An unreadable end
    // leaves the upper bound at the top of the range.
    const quint32 min = TimeUtil::toUnix(dateTimeMin, TimeUtil::periodFormat);
    const quint32 max = TimeUtil::toUnix(dateTimeMax, TimeUtil::periodFormat);
    const MeasRows rows = packSeries(vSensMeas, vShowMac, min, max);
    emit showSensMeasComplete(rows.vTime, rows.vTemp, rows.vHum, rows.vPress, rows.vType, rows.vName, rows.vUID,
                              rows.vTempH, rows.vTempL, rows.vHumH, rows.vHumL, rows.vPressH, rows.vPressL);
}

void Sensor::showSensor()
{
    const SensorRecord &s = curSens;
    // The time is sent as a double. A Meas_time that does not parse arrives as 4294967295.
    emit showSensorComplete(s.Id_sens, double(SensorRules::recordTime(s)), s.Meas_temp, s.Meas_Hum, s.Meas_Pres,
                            s.Sens_MAC, s.Sens_type, s.Sens_NAME, s.batlevel, s.Sens_Temp_high, s.Sens_Temp_low,
                            s.Sens_Temp_step, s.Sens_Hum_high, s.Sens_Hum_low, s.Sens_Hum_step, s.Sens_Pres_high,
                            s.Sens_Pres_low, s.Sens_Pres_step, s.Sens_New_Sett_Apply, s.Sens_Meas_interval,
                            s.Sens_TX_Interval, s.BS_name, s.BS_MAC);
}

void Sensor::clearSensor()
{
    // A default record has Id_sens 0, empty texts and zero readings.
    curSens = SensorRecord();
}

void Sensor::mapCheckedChange(QString id, bool state)
{
    // Unknown ids are ignored rather than inserted, so the map keeps only the keys that showList
    // seeded.
    const auto it = mapChecked.find(id);
    if (it != mapChecked.end())
        *it = state;
}

void Sensor::mapCheckedChange(bool state)
{
    // Every seeded entry gets the same state, which is how select-all and deselect-all work.
    for (auto it = mapChecked.begin(); it != mapChecked.end(); ++it)
        *it = state;
}

bool Sensor::mapCheckedState()
{
    // Compares each value with QVariant(true). An empty map gives false.
    const QVariant checked(true);
    return std::any_of(mapChecked.cbegin(), mapChecked.cend(), [&](const QVariant &v) { return v == checked; });
}

const SensorRecord *Sensor::findById(int id) const
{
    // A linear search that returns the first match. The pointer points into vSens, so it must not
    // be kept past any change to vSens.
    const auto it = std::find_if(vSens.cbegin(), vSens.cend(), [id](const SensorRecord &s) { return s.Id_sens == id; });
    return it == vSens.cend() ? nullptr : &*it;
}

QVector<QString> Sensor::getShowMac()
{
    QVector<QString> macs;
    const QVariant checked(true);
    for (auto it = mapChecked.cbegin(); it != mapChecked.cend(); ++it) {
        // Only entries equal to QVariant(true) give a MAC.
        if (it.value() != checked)
            continue;
        bool ok = false;
        const int id = it.key().toInt(&ok);
        // Keys that are not integers and ids missing from vSens are skipped. The MACs follow QMap
        // key order, which is text order, so id "10" comes before id "9".
        if (const SensorRecord *s = ok ? findById(id) : nullptr)
            macs.append(s->Sens_MAC);
    }
    return macs;
}

void Sensor::updateAllMac()
{
    // The list is rebuilt from scratch and includes unchecked sensors. It skips the same keys that
    // getShowMac skips.
    vAllMac.clear();
    for (auto it = mapChecked.cbegin(); it != mapChecked.cend(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        if (const SensorRecord *s = ok ? findById(id) : nullptr)
            vAllMac.append(s->Sens_MAC);
    }
}
