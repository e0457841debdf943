// The trip navigation (day, station, trip) and the trip tables.
#include "models/trip.h"

#include "models/timeutil.h"

#include <QSet>
#include <algorithm>

Trip *Trip::instance()
{
    static Trip object;
    return &object;
}

Trip::Trip(QObject *parent)
    : QObject(parent)
{
}

void Trip::showDateOfTrips()
{
    // The set keeps each day once. A stDay that does not parse becomes invalidTime, which sorts
    // last.
    QSet<quint32> days;
    for (const CarTripRecord &t : qAsConst(vCarTrip))
        days.insert(TimeUtil::toUnix(t.stDay, TimeUtil::dayFormat));
    QList<quint32> sorted = days.values();
    std::sort(sorted.begin(), sorted.end());

    QVector<double> vId;
    QVector<QString> vDate;
    // Walking the sorted list backwards emits the newest day first.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        vId.append(0.0);
        vDate.append(TimeUtil::fromUnix(*it, TimeUtil::dayFormat));
    }
    // The same date texts fill both text columns.
    emit showDateOfTripsComplete(vId, vDate, vDate);
}

void Trip::showBsByDate(QString date)
{
    struct Station {
        QString name;
        QString car;
    };
    // The map is keyed by MAC, so each station appears once, in MAC text order. insert replaces
    // the value, so the last trip of the day sets the name and car shown.
    QMap<QString, Station> stations;
    for (const CarTripRecord &t : qAsConst(vCarTrip)) {
        if (t.stDay == date)
            stations.insert(t.mac, Station{t.name, t.car});
    }
    QVector<double> vId;
    QVector<QString> vMac, vData, vGroup;
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        vId.append(0.0);
        vMac.append(it.key());
        vData.append(it.value().name);
        vGroup.append(it.value().car);
    }
    emit showBsByDateComplete(vId, vMac, vData, vGroup);
}

void Trip::showTripFromBs(QString mac, QString date)
{
    QVector<double> vId;
    QVector<QString> vDate;
    // Trips are numbered from 1, in vCarTrip order, counting only those that match both the MAC
    // and the day.
    int n = 1;
    for (const CarTripRecord &t : qAsConst(vCarTrip)) {
        if (t.mac != mac || t.stDay != date)
            continue;
        // Times on the trip's own day are shown without the date.
        const QString sameDay = t.stDay + QLatin1Char(' ');
        QString start = t.stDate;
        if (start.contains(t.stDay))
            start.remove(sameDay);
        QString end = t.endDate;
        if (end.contains(t.stDay))
            end.remove(sameDay);
        vDate.append(QString::number(n++) + QStringLiteral(". ") + start + QStringLiteral(" ... ") + end);
        vId.append(double(quint32(t.trip_id)));
    }
    emit showTripFromBsComplete(vId, vDate, vDate);
}

void Trip::showTripTable()
{
    QVector<double> vIdTrip;
    QVector<QString> vHash, vTrip, vCarName, vBsName, vTemp, vHum, vPress;
    // The local vTrip shadows the member, so the member is named through this.
    for (const TripRecord &r : qAsConst(this->vTrip)) {
        vIdTrip.append(double(r.trip_id));
        vHash.append(r.hash);
        vTrip.append(r.stDate + QStringLiteral(" ... ") + r.endDate);
        vCarName.append(r.car);
        // Shown as name(mac).
        vBsName.append(r.name + QLatin1Char('(') + r.mac + QLatin1Char(')'));
        vTemp.append(r.tempCell);
        vHum.append(r.humCell);
        vPress.append(r.presCell);
    }
    emit showTripTableComplete(vIdTrip, vHash, vTrip, vCarName, vBsName, vTemp, vHum, vPress);
}

void Trip::showSupTripTable()
{
    QVector<double> vIdTrip;
    QVector<QString> vPoint, vHash, vEndTrip, vTemp, vHum, vPress;
    for (const TripRecord &r : qAsConst(vSupTrip)) {
        vIdTrip.append(double(r.trip_id));
        vPoint.append(r.chosenClient);
        vHash.append(r.hash);
        vEndTrip.append(r.endDate);
        vTemp.append(r.tempCell);
        vHum.append(r.humCell);
        vPress.append(r.presCell);
    }
    emit showSupTripTableComplete(vIdTrip, vPoint, vHash, vEndTrip, vTemp, vHum, vPress);
}

void Trip::showClientSupTripTable(QString hash)
{
    QVector<int> vCid;
    QVector<QString> vClient, vAdr;
    // Only the first record with the hash is read. The break stops the scan there.
    for (const TripRecord &r : qAsConst(vSupTrip)) {
        if (r.hash != hash)
            continue;
        // The parser fills the three together; a shorter one bounds the rows all the same.
        const int n = std::min({r.choice.cid.size(), r.choice.client.size(), r.choice.address.size()});
        for (int i = 0; i < n; ++i) {
            vCid.append(r.choice.cid.at(i));
            vClient.append(r.choice.client.at(i));
            vAdr.append(r.choice.address.at(i));
        }
        break;
    }
    // Emitted with empty vectors when no record has the hash.
    emit showClientSupTripTableComplete(hash, vCid, vClient, vAdr);
}
