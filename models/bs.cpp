/*
 * Turns the stations, chosen station and cars that the Bs singleton holds into the parallel
 * vectors and texts its signals carry to the views. refrashStatistic stores counts and map bounds
 * for the properties and emits the map markers. The show slots read the stored data and answer
 * with one signal each, changing nothing.
 */
#include "models/bs.h"

#include "models/bsstats.h"
#include "models/sensor.h"
#include "models/timeutil.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBs, "corvane.models.bs")

Bs *Bs::instance()
{
    // Built on the first call and shared by every later one; the private constructor makes this
    // the way to get a Bs.
    static Bs object;
    return &object;
}

// Bounds start at the default point, so a map that reads them before refrashStatistic looks there
// rather than at zero.
Bs::Bs(QObject *parent)
    : QObject(parent)
    , latMin(BsStats::defaultLat)
    , latMax(BsStats::defaultLat)
    , longMin(BsStats::defaultLong)
    , longMax(BsStats::defaultLong)
{
}

QString Bs::powerText(int pwrType)
{
    // Unknown codes give an empty text; only the first two go through tr, so PoE reads the same in
    // every language.
    switch (pwrType) {
    case 0:
        return tr("Внутреннее питание");
    case 1:
        return tr("Внешнее питание");
    case 2:
        return QStringLiteral("PoE");
    default:
        return QString();
    }
}

QString Bs::kindText(int bsType)
{
    switch (bsType) {
    case 0:
        return tr("BS");
    case 1:
        return tr("Receiver");
    case 2:
        return QStringLiteral("Bridge");
    default:
        return QString();
    }
}

void Bs::refrashStatistic()
{
    // Members are set before the signal, so a handler that reads the properties on
    // infoForMapComplete sees the new values.
    const BsStats::Statistics st = BsStats::compute(stations);
    size = st.size;
    cntTrip = st.cntTrip;
    cntSignalOk = st.cntSignalOk;
    cntSignalNo = st.cntSignalNo;
    cntBatLow = st.cntBatLow;
    latMin = st.latMin;
    latMax = st.latMax;
    longMin = st.longMin;
    longMax = st.longMax;
    emit infoForMapComplete(st.vName, st.vMac, st.vLat, st.vLong, st.vTrip);
}

void Bs::showList(int type)
{
    QVector<bool> vTrip, vConfig, vChrg;
    QVector<int> vBat, vGsmSignal, vIdBs;
    QVector<QString> vName, vMac, vOperator, vSSID, vPwrType, vLatitude, vLongitude, vDateTime, vCarName;
    for (const BsRecord &s : qAsConst(stations)) {
        // Filter None or an unknown code lets no station through, so empty vectors go out;
        // otherwise index i of each vector is one station.
        if (!BsStats::passes(s, type))
            continue;
        vTrip.append(s.BS_trip_id != 0);
        vBat.append(s.batlevel);
        vConfig.append(s.BS_New_Sett_Apply);
        vGsmSignal.append(s.BS_gsm_signal);
        vChrg.append(s.BS_bat_chrg);
        vIdBs.append(s.Id_BS);
        vName.append(s.BS_name);
        vMac.append(s.BS_MAC);
        vOperator.append(s.BS_gsm_opname + QLatin1Char(' ') + s.BS_gsm_num);
        vSSID.append(s.BS_rf_SSID);
        vPwrType.append(powerText(s.BS_pwr_type));
        vLatitude.append(s.BS_lat);
        vLongitude.append(s.BS_long);
        vDateTime.append(s.BS_datetime);
        vCarName.append(s.car_number);
    }
    emit showListComplete(vTrip, vBat, vConfig, vGsmSignal, vChrg, vIdBs, vName, vMac, vOperator, vSSID, vPwrType,
                          vLatitude, vLongitude, vDateTime, vCarName);
}

void Bs::showBs()
{
    const BsRecord &s = currentStation;
    QVector<QString> vAttr, vOldVal, vNewVal, vDateTime;
    // The history map orders by key, the Unix second of each change, so rows run oldest first.
    for (auto it = s.history.cbegin(); it != s.history.cend(); ++it) {
        vAttr.append(it->attr);
        vOldVal.append(it->oldVal);
        vNewVal.append(it->newVal);
        vDateTime.append(TimeUtil::fromUnix(it.key(), QStringLiteral("hh:mm:ss dd.MM.yyyy")));
    }
    // sent goes out as kept so a save can return those members untouched; coordinates lose their
    // trailing character here.
    emit showBsComplete(s.Id_BS, s.BS_name, s.BS_MAC, kindText(s.BS_type), powerText(s.BS_pwr_type), s.BS_datetime,
                        s.BS_uptime, s.BS_rf_chan, s.BS_gsm_num, s.BS_rf_SSID, BsStats::coordinateText(s.BS_lat),
                        BsStats::coordinateText(s.BS_long), s.BS_trip_id != 0, s.batlevel, s.BS_New_Sett_Apply,
                        s.BS_gsm_signal, s.BS_bat_chrg, int(s.car_id), s.car_number, vAttr, vOldVal, vNewVal,
                        vDateTime, s.sent);
}

void Bs::showBsNameList()
{
    QVector<int> vId;
    QVector<QString> vMac, vName;
    for (const BsRecord &s : qAsConst(stations)) {
        vId.append(s.Id_BS);
        vMac.append(s.BS_MAC);
        vName.append(s.BS_name + QStringLiteral(" (") + s.BS_MAC + QLatin1Char(')'));
    }
    emit showBsNameListComplete(vId, vMac, vName);
}

void Bs::showCarList()
{
    QVector<int> vCarId;
    QVector<QString> vCarName;
    // cars is ordered by id, so ids arrive ascending.
    for (auto it = cars.cbegin(); it != cars.cend(); ++it) {
        vCarId.append(it.key());
        vCarName.append(it.value());
    }
    qCDebug(lcBs) << "vCarId" << vCarId.size();
    emit showCarListComplete(vCarId, vCarName);
}

void Bs::clearStation()
{
    currentStation = BsRecord();
    Sensor::instance()->vSensBs.clear();
}
