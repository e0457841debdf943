/*
 * Flattens sensor records into parallel columns, one append per row, so that every column grows
 * together and stays the same length. packSeries picks sensors by MAC and walks each one's
 * time-keyed history within a closed time range, appending one measurement row per point.
 */
#include "models/sensorrows.h"

#include "models/sensorrules.h"

#include <algorithm>

void SensorRows::append(const SensorRecord &s, const QString &emptyBsName)
{
    vId.append(s.Id_sens);
    vTime.append(double(SensorRules::recordTime(s)));
    vTemp.append(s.Meas_temp);
    vHum.append(s.Meas_Hum);
    vPress.append(s.Meas_Pres);
    vUID.append(s.Sens_MAC);
    vType.append(s.Sens_type);
    vName.append(s.Sens_NAME);
    vBat.append(s.batlevel);
    vTempH.append(s.Sens_Temp_high);
    vTempL.append(s.Sens_Temp_low);
    vHumH.append(s.Sens_Hum_high);
    vHumL.append(s.Sens_Hum_low);
    vPressH.append(s.Sens_Pres_high);
    vPressL.append(s.Sens_Pres_low);
    vSettings.append(s.Sens_New_Sett_Apply);
    vMeasInt.append(s.Sens_Meas_interval);
    vTxInt.append(s.Sens_TX_Interval);
    // SNR is not taken from the record. The 0 keeps this column as long as the others.
    vTxSnr.append(0);
    // Only an empty station name is replaced. A list can then show a placeholder where the station
    // sensor list shows nothing.
    vBsName.append(s.BS_name.isEmpty() ? emptyBsName : s.BS_name);
    vBsMac.append(s.BS_MAC);
}

void MeasRows::append(const SensorRecord &s, quint32 time, const MeasRecord &p)
{
    vTime.append(double(time));
    vTemp.append(p.temp);
    vHum.append(p.hum);
    vPress.append(p.pres);
    vType.append(s.Sens_type);
    vName.append(s.Sens_NAME);
    vUID.append(s.Sens_MAC);
    vTempH.append(p.temp_high);
    vTempL.append(p.temp_low);
    vHumH.append(p.hum_high);
    vHumL.append(p.hum_low);
    vPressH.append(p.pres_high);
    vPressL.append(p.pres_low);
}

MeasRows packSeries(const QVector<SensorRecord> &sensors, const QVector<QString> &macs, quint32 min,
                    quint32 max)
{
    MeasRows rows;
    // An inverted range, such as an unreadable start that became invalidTime, yields an empty
    // table.
    if (min > max)
        return rows;
    for (const QString &mac : macs) {
        // Only the first sensor with the MAC is used, and unknown MACs add nothing. A MAC listed
        // twice adds its points twice.
        const auto sensor = std::find_if(sensors.cbegin(), sensors.cend(),
                                         [&mac](const SensorRecord &s) { return s.Sens_MAC == mac; });
        if (sensor == sensors.cend())
            continue;
        const auto &history = sensor->history;
        // lowerBound gives the first key not below min, and the loop stops at the first key above
        // max, so both ends are included. Keys are ascending, so with keys 100, 200 and 300 and a
        // range of 150 to 300, the points at 200 and 300 are appended in that order.
        for (auto it = history.lowerBound(min); it != history.cend() && it.key() <= max; ++it)
            rows.append(*sensor, it.key(), it.value());
    }
    return rows;
}
