// The trip map (track outline, markers) and the shipment statistics.
#include "models/numbertext.h"
#include "models/timeutil.h"
#include "models/trip.h"

#include <QSet>
#include <algorithm>

namespace {

// The text form of a map bound, for example 55.123456 gives "55.12346".
QString bound(double v)
{
    return QString::number(v, 'f', 5);
}

// Every step-th marker of a kind is shown; step 1 below the limit.
int markerStep(int count)
{
    // Integer division, so 650 markers give step 3 and about 216 are shown; 399 markers give step
    // 1 and all of them are shown.
    return count > Trip::markersShownAll ? count / Trip::markersShownAll : 1;
}

} // namespace

void Trip::showTripLine()
{
    // An empty track keeps the fixed start bounds; otherwise the bounds are the
    // track's own, so tracks south of the equator or west of Greenwich fit too.
    double latMin = 90, latMax = 0, longMin = 180, longMax = 0;
    // A track with points starts from inverted extremes, so its first point sets every bound.
    if (!mapTrack.isEmpty()) {
        latMin = 90;
        latMax = -90;
        longMin = 180;
        longMax = -180;
    }
    QVector<QString> vLat, vLong;
    const bool thin = mapTrack.size() > trackPointsDrawnAll;
    // Starting c at 3 makes the first point drawn; after it c counts 1 and 2 (skipped) and then 3
    // (drawn), so points 0, 3, 6 and so on are kept.
    int c = 3;
    for (const TrackPoint &p : qAsConst(mapTrack)) {
        const double lat = NumberText::toDouble(p.lat);
        const double lon = NumberText::toDouble(p.lon);
        // The bounds take every point, thinned or not, so the view covers the whole track.
        latMin = std::min(latMin, lat);
        latMax = std::max(latMax, lat);
        longMin = std::min(longMin, lon);
        longMax = std::max(longMax, lon);
        if (thin) {
            if (++c <= 2)
                continue;
            c = 0;
        }
        vLat.append(p.lat);
        vLong.append(p.lon);
    }
    // The 0.01 degree margin keeps points at the edge inside the view.
    emit showTripLineComplete(bound(latMin - 0.01), bound(latMax + 0.01), bound(longMin - 0.01),
                              bound(longMax + 0.01), vLat, vLong);
}

void Trip::showTripMarker(QList<QString> listMac, bool fMeas, bool fMeasLim, bool fCutOff, bool fAddCutOff)
{
    // The first pass counts each kind so that the steps are known before any marker is chosen;
    // kinds outside 0 to 4 are not counted.
    int count[5] = {0, 0, 0, 0, 0};
    for (const TripMarkerRecord &m : qAsConst(vTripMarker)) {
        if (m.type >= 0 && m.type < 5)
            ++count[m.type];
    }
    // Kinds 0 and 3 are never thinned.
    const int step[5] = {1, markerStep(count[1]), markerStep(count[2]), 1, markerStep(count[4])};
    // The counters start at 1, so with step 3 the 3rd, 6th and later markers of a kind are shown;
    // with step 1 every marker is shown.
    int counter[5] = {1, 1, 1, 1, 1};
    // A set gives each mac lookup in the loop constant time on average.
    const QSet<QString> macs(listMac.cbegin(), listMac.cend());

    QList<QString> vDateTime, vData, vLat, vLong, vClr;
    QList<int> vType;
    for (const TripMarkerRecord &m : qAsConst(vTripMarker)) {
        const bool thinned = m.type == 1 || m.type == 2 || m.type == 4;
        if (thinned) {
            if (counter[m.type] < step[m.type]) {
                ++counter[m.type];
                continue;
            }
            counter[m.type] = 1;
        }
        QString colour;
        switch (m.type) {
        case 0:
            colour = QStringLiteral("#009E77");
            break;
        case 1:
            if (fMeas && macs.contains(m.mac))
                colour = QStringLiteral("#83C6F9");
            break;
        case 2:
            if (fMeasLim && macs.contains(m.mac))
                colour = QStringLiteral("#FF0000");
            break;
        case 3:
            if (fCutOff)
                colour = QStringLiteral("#FFE700");
            break;
        case 4:
            if (fAddCutOff)
                colour = QStringLiteral("#818694");
            break;
        default:
            break;
        }
        // A marker with no colour is dropped: its kind is switched off, its mac is not listed, or
        // its kind is unknown. It has still advanced its kind's counter.
        if (colour.isEmpty())
            continue;
        vDateTime.append(m.dateTime);
        vData.append(m.popup);
        vLat.append(m.lat);
        vLong.append(m.lon);
        vClr.append(colour);
        vType.append(m.type);
    }
    emit showTripMarkerComplete(vDateTime, vData, vLat, vLong, vClr, vType);
}

void Trip::removeTripData()
{
    // Only the map data is cleared; trips, tables and statistics stay.
    mapTrack.clear();
    vTripMarker.clear();
}

void Trip::showShipmentStatistic()
{
    QVector<QString> vDate;
    QVector<int> vData;
    int largest = 0;
    // Ascending keys with prepend put the newest day first in all three vectors.
    for (auto it = mapDailyTrips.cbegin(); it != mapDailyTrips.cend(); ++it) {
        vDate.prepend(TimeUtil::fromUnix(it.key(), TimeUtil::dayFormat));
        vData.prepend(it.value());
        largest = std::max(largest, it.value());
    }
    // Days without any shipment give 0, not a division by zero.
    QVector<double> vVal;
    vVal.reserve(vData.size());
    for (int count : qAsConst(vData))
        vVal.append(largest > 0 ? double(count) / largest : 0.0);
    emit showShipmentStatisticComplete(vDate, vVal, vData);
}

void Trip::showShipmentPlaceStatistic()
{
    QVector<QString> vDate, vBs, vStock, vAddress;
    const QString dots = QStringLiteral("...");
    for (auto it = mapLastCutOff.cbegin(); it != mapLastCutOff.cend(); ++it) {
        const CutOffRecord &c = it.value();
        // Prepending puts the latest cut-off first.
        vDate.prepend(TimeUtil::fromUnix(it.key(), QStringLiteral("hh:mm dd.MM.yyyy")));
        vBs.prepend(c.name + QStringLiteral(" (") + c.mac + QLatin1Char(')'));
        // An empty stock or address is shown as three dots.
        vStock.prepend(c.stock.isEmpty() ? dots : c.stock);
        vAddress.prepend(c.address.isEmpty() ? dots : c.address);
    }
    emit showShipmentPlaceStatisticComplete(vDate, vBs, vStock, vAddress);
}
