// Sensor placement on room pictures: markers, their positions and the chooser.
#include "app/sqltransaction.h"
#include "app/storeerror.h"
#include "app/userdatabase.h"
#include "devices/roommarker.h"
#include "devices/deviceslog.h"
#include "devices/roompicture.h"
#include "devices/sensorlist.h"
#include "devices/sysmaps.h"
#include "models/timeutil.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Warnings from the room code go to this category; saveSensByMap's debug line uses lcDevices
// instead.
Q_LOGGING_CATEGORY(lcMaps, "corvane.rooms")

namespace {

// One chooser entry; placed is true when the sensor already lies on the room being edited.
struct Offer {
    QString name, uid;
    bool placed = false;
};

// The column indexes follow getSensPlace's marker query, 0 ID_SENS through 15 SENS_TX_INTERVAL,
// which differs in order from listColumns in sensorlist.cpp.
MarkerSensor markerSensor(const QSqlQuery &q)
{
    MarkerSensor s;
    s.id = q.value(0).toInt();
    s.lastTime = TimeUtil::storedToUnix(q.value(1));
    s.uid = q.value(2).toString();
    s.type = q.value(3).toInt();
    s.name = q.value(4).toString();
    s.temp = q.value(5).toDouble();
    s.hum = q.value(6).toDouble();
    s.pres = q.value(7).toDouble();
    s.tempHigh = q.value(8).toDouble();
    s.tempLow = q.value(9).toDouble();
    s.humHigh = q.value(10).toDouble();
    s.humLow = q.value(11).toDouble();
    s.presHigh = q.value(12).toDouble();
    s.presLow = q.value(13).toDouble();
    s.measInt = q.value(14).toInt();
    s.txInt = q.value(15).toInt();
    return s;
}

// sql, restricted to the user's sensors when the user has a filter: restriction
// holds %1 where the ids go. Empty when the filter cannot be read (error says why):
// without it the user would be shown every sensor.
QString forUser(QSqlDatabase db, int idUser, const QString &sql, const QString &restriction, QString *error)
{
    QVector<int> filter;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = :user"));
    q.bindValue(QStringLiteral(":user"), idUser);
    if (!q.exec()) {
        *error = StoreError::of(q);
        return QString();
    }
    while (q.next())
        filter.append(q.value(0).toInt());
    if (q.lastError().isValid()) {
        *error = StoreError::of(q);
        return QString();
    }
    // Example: sql "... where MAP_ID = :map" with restriction " and THB_ID in (%1)" and filter {3,
    // 7} gives "... where MAP_ID = :map and THB_ID in (3,7)"; with no filter rows sql is returned
    // unchanged.
    return filter.isEmpty() ? sql : sql + restriction.arg(sensorList_IdText(filter));
}

} // namespace

void SysMaps::readFailed(const QString &what, const QString &reason)
{
    // Only the latest reason is kept; each read clears readError when it starts, so a good read
    // leaves it empty.
    readError = reason;
    qCWarning(lcMaps).noquote() << what << "not read:" << reason;
}

void SysMaps::getSensPlace(double idMap, int idUser)
{
    QVector<int> vsId, vsType, vsFlagStat, vsX, vsY;
    QVector<QString> vsUid, vsTip;
    readError.clear();
    quint32 roomId = 0;
    // An id that cannot be a room gives an empty marker list with no error set.
    if (RoomPicture::roomId(idMap, &roomId)) {
        QSqlDatabase db = UserDataBase::instance()->database();
        QString error;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString sql = forUser(db, idUser,
                                    QStringLiteral("select THB_ID, COORD_X, COORD_Y from S_CORVANE_MAP_THB"
                                                   " where MAP_ID = :map"),
                                    QStringLiteral(" and THB_ID in (%1)"), &error);
        // Places are keyed by sensor id, so a sensor listed twice for the room keeps the position
        // of its last row.
        QMap<int, QPoint> places;
        if (error.isEmpty()) {
            q.prepare(sql);
            q.bindValue(QStringLiteral(":map"), roomId);
            if (q.exec())
                while (q.next())
                    places.insert(q.value(0).toInt(), QPoint(q.value(1).toInt(), q.value(2).toInt()));
            if (q.lastError().isValid())
                error = StoreError::of(q);
        }

        const qint64 now = TimeUtil::nowSecs();
        // With no placements the sensor table is not read at all, and an empty list goes out.
        if (error.isEmpty() && !places.isEmpty()) {
            // The whole sensor table is read and matched against places; places already holds only
            // the user's sensors, so the filter is applied just once.
            if (q.exec(QStringLiteral(
                    "SELECT ID_SENS, SENS_COND_TIME_LAST, SENS_UID, SENS_TYPE, SENS_NAME, SENS_TEMP_LAST,"
                    " SENS_HUM_LAST, SENS_PRESS_LAST, SENS_TEMP_HIGH, SENS_TEMP_LOW, SENS_HUM_HIGH, SENS_HUM_LOW,"
                    " SENS_PRES_HIGH, SENS_PRES_LOW, SENS_MEAS_INTERVAL, SENS_TX_INTERVAL"
                    " FROM S_CONDITIONAL_SENSORS"))) {
                while (q.next()) {
                    const auto place = places.constFind(q.value(0).toInt());
                    if (place == places.cend())
                        continue;
                    const MarkerSensor s = markerSensor(q);
                    vsId.append(s.id);
                    // The marker carries the model line (1 or 2) from RoomMarker::line, not the
                    // stored type code.
                    vsType.append(RoomMarker::line(s.type));
                    vsUid.append(s.uid);
                    vsTip.append(RoomMarker::tip(s));
                    // now is taken once before the loop, so every marker's state is judged against
                    // the same instant.
                    vsFlagStat.append(RoomMarker::state(s, now));
                    vsX.append(place->x());
                    vsY.append(place->y());
                }
            }
            if (q.lastError().isValid())
                error = StoreError::of(q);
        }
        // Markers of what could be read would pass for the whole room.
        if (!error.isEmpty()) {
            readFailed(QStringLiteral("markers"), error);
            vsId.clear();
            vsType.clear();
            vsUid.clear();
            vsTip.clear();
            vsFlagStat.clear();
            vsX.clear();
            vsY.clear();
        }
    }
    // size is always vsId.size(), so it is 0 after a failure.
    emit getSensPlaceComplete(vsId, vsType, vsUid, vsTip, vsFlagStat, vsX, vsY, vsId.size());
}

bool SysMaps::saveSensPlace(int idSens, int coordX, int coordY)
{
    QSqlQuery q(UserDataBase::instance()->database());
    // This overload matches on the sensor alone: every placement row of the sensor moves, and zero
    // matched rows still return true.
    q.prepare(QStringLiteral("update S_CORVANE_MAP_THB set COORD_X=:cx, COORD_Y=:cy where THB_ID=:idSens"));
    q.bindValue(QStringLiteral(":cx"), coordX);
    q.bindValue(QStringLiteral(":cy"), coordY);
    q.bindValue(QStringLiteral(":idSens"), idSens);
    if (!q.exec()) {
        qCWarning(lcMaps) << "place not saved:" << q.lastError().text();
        return false;
    }
    return true;
}

bool SysMaps::saveSensPlace(double idMap, int idSens, int coordX, int coordY)
{
    quint32 roomId = 0;
    if (!RoomPicture::roomId(idMap, &roomId))
        return false;
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral("update S_CORVANE_MAP_THB set COORD_X=:cx, COORD_Y=:cy"
                             " where THB_ID=:idSens and MAP_ID=:map"));
    q.bindValue(QStringLiteral(":cx"), coordX);
    q.bindValue(QStringLiteral(":cy"), coordY);
    q.bindValue(QStringLiteral(":idSens"), idSens);
    q.bindValue(QStringLiteral(":map"), roomId);
    if (!q.exec()) {
        qCWarning(lcMaps) << "place not saved:" << q.lastError().text();
        return false;
    }
    // Anything other than one matched row is reported as not saved.
    if (q.numRowsAffected() != 1) {
        qCWarning(lcMaps) << "place not saved: sensor" << idSens << "is not on room" << roomId;
        return false;
    }
    return true;
}

void SysMaps::sensByMap(double idMap, int idUser)
{
    // A QMap keyed by sensor id, so offers go out in id order, not in the name order the query
    // asks for.
    QMap<int, Offer> offers;
    readError.clear();
    quint32 roomId = 0;
    if (RoomPicture::roomId(idMap, &roomId)) {
        QSqlDatabase db = UserDataBase::instance()->database();
        QString error;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString sql = forUser(db, idUser, QStringLiteral("SELECT ID_SENS, SENS_NAME, SENS_UID FROM S_CONDITIONAL_SENSORS"),
                                    QStringLiteral(" WHERE ID_SENS in (%1)"), &error);
        if (error.isEmpty()) {
            if (q.exec(sql + QStringLiteral(" ORDER BY SENS_NAME ASC")))
                while (q.next())
                    offers.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), false});
            if (q.lastError().isValid())
                error = StoreError::of(q);
        }
        if (error.isEmpty()) {
            if (q.exec(QStringLiteral("select THB_ID, MAP_ID from S_CORVANE_MAP_THB"))) {
                while (q.next()) {
                    const int id = q.value(0).toInt();
                    // Compared as 64-bit values, so a MAP_ID above the int range still matches
                    // roomId.
                    if (q.value(1).toLongLong() == qint64(roomId))
                        offers[id].placed = true; // kept even outside the user's filter
                    else
                        offers.remove(id); // a sensor on another room is not offered
                }
            }
            if (q.lastError().isValid())
                error = StoreError::of(q);
        }
        // Without the placements the chooser would offer sensors of other rooms and
        // save this room's away.
        if (!error.isEmpty()) {
            readFailed(QStringLiteral("sensors to place"), error);
            offers.clear();
        }
    }
    QVector<int> vId;
    QVector<QString> vName, vUID;
    QVector<bool> vState;
    for (auto it = offers.cbegin(); it != offers.cend(); ++it) {
        vId.append(it.key());
        vName.append(it->name);
        vUID.append(it->uid);
        vState.append(it->placed);
    }
    emit sensByMapComplete(vId, vName, vUID, vState);
}

bool SysMaps::saveSensByMap(double idMap, QVector<int> vIdSens)
{
    quint32 roomId = 0;
    if (!RoomPicture::roomId(idMap, &roomId))
        return false;
    QSqlDatabase db = UserDataBase::instance()->database();
    QVector<int> elsewhere;
    // Removals and additions are one change: on any failure the room keeps its sensors.
    const bool saved = Sql::inTransaction(db, [&] {
        QSqlQuery q(db);
        // A room deleted since the page opened takes no sensors: they would lie on no room and
        // be offered for none.
        q.prepare(QStringLiteral("select 1 from S_CORVANE_MAP_ICO where ROOM_ID = :map"));
        q.bindValue(QStringLiteral(":map"), roomId);
        // A failed exec and an empty result both end the transaction with false.
        if (!q.exec() || !q.next()) {
            qCWarning(lcMaps) << "sensors not placed: no room" << roomId;
            return false;
        }
        q.prepare(QStringLiteral("select THB_ID from S_CORVANE_MAP_THB where MAP_ID = :map"));
        q.bindValue(QStringLiteral(":map"), roomId);
        if (!q.exec())
            return false;
        QVector<int> current;
        while (q.next())
            current.append(q.value(0).toInt());

        // The sets make the membership tests below quick; repeated ids in vIdSens collapse here.
        const QSet<int> wanted(vIdSens.cbegin(), vIdSens.cend());
        const QSet<int> currentSet(current.cbegin(), current.cend());
        QVector<int> removals;
        for (int id : qAsConst(current))
            if (!wanted.contains(id))
                removals.append(id);
        qCDebug(lcDevices) << "delete" << sensorList_IdText(removals);

        if (!removals.isEmpty()) {
            // The ids in the IN list were read from the store just above, not taken from QML text.
            q.prepare(QStringLiteral("delete from S_CORVANE_MAP_THB where MAP_ID = :map and THB_ID in (%1)")
                          .arg(sensorList_IdText(removals)));
            q.bindValue(QStringLiteral(":map"), roomId);
            if (!q.exec())
                return false;
        }
        // A repeated id is placed once; new markers start at (100, 100).
        QSet<int> added;
        for (int id : qAsConst(vIdSens)) {
            if (currentSet.contains(id) || added.contains(id))
                continue;
            added.insert(id);
            // Placed on another room since the chooser was read: one sensor lies on one room.
            q.prepare(QStringLiteral("select 1 from S_CORVANE_MAP_THB where THB_ID = :id"));
            q.bindValue(QStringLiteral(":id"), id);
            if (!q.exec())
                return false;
            // Ids already on this room were skipped above, so a row found here is a placement made
            // elsewhere.
            if (q.next()) {
                elsewhere.append(id);
                continue;
            }
            if (q.lastError().isValid())
                return false;
            // After the first conflict nothing more is inserted, but the loop keeps checking so
            // that every conflicting id reaches placedElsewhere.
            if (!elsewhere.isEmpty())
                continue;
            q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_THB (THB_ID, MAP_ID, COORD_X, COORD_Y)"
                                     " VALUES (:id, :map, 100, 100)"));
            q.bindValue(QStringLiteral(":id"), id);
            q.bindValue(QStringLiteral(":map"), roomId);
            if (!q.exec())
                return false;
        }
        // Any conflict ends the transaction with false, so the removals above are not kept either.
        return elsewhere.isEmpty();
    });
    // The signal is sent after the transaction has ended and lists every conflicting id; false is
    // then returned.
    if (!elsewhere.isEmpty()) {
        qCWarning(lcMaps) << "sensors not placed: already on another room" << sensorList_IdText(elsewhere);
        emit placedElsewhere(idMap, elsewhere);
    }
    return saved;
}
