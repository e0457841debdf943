/*
 * Derives the dashboard figures from a station list in one pass: filter tests, the counts, the
 * markers of stations with a position, and map bounds padded around them.
 */
#include "models/bsstats.h"

#include <QLatin1String>

namespace BsStats {

QString coordinateText(const QString &text)
{
    // Drops the last character: a text of "53.9" plus one trailing character gives "53.9"; an
    // empty text stays empty.
    return text.left(text.size() - 1);
}

bool isLocated(const BsRecord &s)
{
    // Only empty texts and an exact "0" count as no position; "0.0" counts as located.
    const QLatin1String zero("0");
    return !s.BS_lat.isEmpty() && !s.BS_long.isEmpty() && s.BS_lat != zero && s.BS_long != zero;
}

bool passes(const BsRecord &s, int filter)
{
    switch (filter) {
    case All:
        return true;
    case InTrip:
        return s.BS_trip_id != 0;
    case SignalGood:
        // SignalGood and SignalNone split at 40 with no gap, and 40 itself counts as no signal.
        // Every station therefore falls in exactly one of them, which compute relies on.
        return s.BS_gsm_signal > goodSignal;
    case SignalNone:
        return s.BS_gsm_signal <= goodSignal;
    case BatteryLow:
        return s.batlevel <= lowBattery;
    default:
        return false;
    }
}

Statistics compute(const QVector<BsRecord> &stations)
{
    Statistics st;
    st.size = stations.size();
    // The upper bounds start at the lowest value so that stations south of the equator
    // or west of Greenwich still bound the view.
    double latMin = 90.0, latMax = -90.0, longMin = 180.0, longMax = -180.0;
    for (const BsRecord &s : stations) {
        if (s.BS_trip_id != 0)
            ++st.cntTrip;
        if (passes(s, SignalGood))
            ++st.cntSignalOk;
        else
            ++st.cntSignalNo;
        if (passes(s, BatteryLow))
            ++st.cntBatLow;
        if (!isLocated(s))
            continue;
        const QString latText = coordinateText(s.BS_lat);
        const QString longText = coordinateText(s.BS_long);
        const double lat = latText.toDouble();
        const double lon = longText.toDouble();
        latMin = qMin(latMin, lat);
        latMax = qMax(latMax, lat);
        longMin = qMin(longMin, lon);
        longMax = qMax(longMax, lon);
        st.vName.append(s.BS_name);
        st.vMac.append(s.BS_MAC);
        st.vLat.append(latText);
        st.vLong.append(longText);
        st.vTrip.append(s.BS_trip_id != 0);
    }
    // Without any located station the defaults stay. With latitudes 53.9 and 54.1 the bounds
    // become 53.8 and 54.6.
    if (!st.vName.isEmpty()) {
        // More room above the northernmost station, where its marker's pin stands.
        st.latMin = latMin - 0.1;
        st.latMax = latMax + 0.5;
        st.longMin = longMin - 0.1;
        st.longMax = longMax + 0.1;
    }
    return st;
}

} // namespace BsStats
