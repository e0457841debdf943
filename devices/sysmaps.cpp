/*
 * Keeps a cache of rooms read from the store, keyed by id, and creates, renames and deletes room
 * rows. update reads every room into mapRooms, adds entry 0 for the create-a-room item, and then
 * publishes the list through getMapList. getImage answers from the cache alone, so a stored change
 * shows only after the next update. The write methods go straight to the store and report a room
 * deleted elsewhere through roomGone.
 */
#include "devices/sysmaps.h"

#include "app/sqltransaction.h"
#include "app/storeerror.h"
#include "app/userdatabase.h"
#include "devices/roompicture.h"
#include "models/timeutil.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

SysMaps *SysMaps::instance()
{
    // A function-local static: one object, built on the first call, with no parent.
    static SysMaps object;
    return &object;
}

SysMaps::SysMaps(QObject *parent)
    : QObject(parent)
{
}

void SysMaps::update()
{
    mapRooms.clear();
    readError.clear();
    QSqlQuery q(UserDataBase::instance()->database());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select ROOM_ID, ROOM_NAME, ROOM_ICO from S_CORVANE_MAP_ICO"))) {
        while (q.next()) {
            RoomRecord room;
            room.name = q.value(1).toString();
            // Bytes that do not decode give a null image; the room is still listed.
            room.picture = QImage::fromData(q.value(2).toByteArray());
            mapRooms.insert(q.value(0).toDouble(), room);
        }
    }
    // Part of the rooms would pass for all of them.
    if (q.lastError().isValid()) {
        readFailed(QStringLiteral("rooms"), StoreError::of(q));
        mapRooms.clear();
    }
    // Id 0 is inserted even after a failed read, so the create item is always listed; a stored
    // room with id 0 would be replaced by it.
    mapRooms.insert(0, {tr("Создать комнату"), QImage(QStringLiteral(":/icon/addMaps.png"))});
    getMapList();
}

void SysMaps::getMapList()
{
    QVector<double> vId;
    QVector<QString> vName;
    // Real rooms come out in ascending id order, and the create item is then moved to the end.
    for (auto it = mapRooms.cbegin(); it != mapRooms.cend(); ++it) {
        if (it.key() != 0) {
            vId.append(it.key());
            vName.append(it.value().name);
        }
    }
    if (mapRooms.contains(0)) {
        vId.append(0);
        vName.append(mapRooms.value(0).name);
    }
    emit getMapListComplete(vId, vName);
}

QImage SysMaps::getImage(double id)
{
    // An id not in the cache gives a default RoomRecord, hence a null image.
    return mapRooms.value(id).picture;
}

QString SysMaps::getReadError()
{
    return readError;
}

bool SysMaps::createMap(QString name, QString path)
{
    // A file that is not a readable picture stores nothing.
    const QByteArray picture = RoomPicture::encode(path);
    if (picture.isEmpty())
        return false;
    QSqlDatabase db = UserDataBase::instance()->database();
    return Sql::inTransaction(db, [&] {
        // The id is the creation time; a room made in the same second takes the next free one.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select max(ROOM_ID) from S_CORVANE_MAP_ICO")) || !q.next())
            return false;
        // Example: now 1000 with max 1000 gives 1001, with max 500 gives 1000, and an empty table
        // (NULL max) gives now.
        qint64 id = TimeUtil::nowSecs();
        if (!q.value(0).isNull())
            id = qMax(id, q.value(0).toLongLong() + 1);
        // Ids outside 1..TimeUtil::invalidTime are refused, so the quint32 bind below never wraps.
        if (id < 1 || id > qint64(TimeUtil::invalidTime))
            return false;
        q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_ICO (ROOM_ID, ROOM_NAME, ROOM_ICO) VALUES (:id, :name, :ba)"));
        q.bindValue(QStringLiteral(":id"), quint32(id));
        q.bindValue(QStringLiteral(":name"), name);
        q.bindValue(QStringLiteral(":ba"), picture);
        return q.exec();
    });
}

bool SysMaps::editMap(double id, QString name, QString path)
{
    quint32 roomId = 0;
    if (!RoomPicture::roomId(id, &roomId))
        return false;
    QSqlQuery q(UserDataBase::instance()->database());
    // The path "database" keeps the stored picture and changes only the name.
    if (path == QLatin1String("database")) {
        q.prepare(QStringLiteral("update S_CORVANE_MAP_ICO set ROOM_NAME=:name where ROOM_ID=:id"));
    } else {
        const QByteArray picture = RoomPicture::encode(path);
        if (picture.isEmpty())
            return false;
        q.prepare(QStringLiteral("update S_CORVANE_MAP_ICO set ROOM_NAME=:name, ROOM_ICO=:ba where ROOM_ID=:id"));
        q.bindValue(QStringLiteral(":ba"), picture);
    }
    q.bindValue(QStringLiteral(":id"), roomId);
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec())
        return false;
    // A room deleted since the page was filled is not renamed: nothing was saved.
    if (q.numRowsAffected() == 0) {
        emit roomGone(id);
        return false;
    }
    // Success means exactly one matched row.
    return q.numRowsAffected() == 1;
}

bool SysMaps::removeMap(double id)
{
    quint32 roomId = 0;
    if (!RoomPicture::roomId(id, &roomId))
        return false;
    QSqlDatabase db = UserDataBase::instance()->database();
    bool gone = false;
    // The placements go with their room or not at all.
    const bool removed = Sql::inTransaction(db, [&] {
        QSqlQuery q(db);
        // Placements are deleted first, inside the same transaction as the room row.
        q.prepare(QStringLiteral("delete from S_CORVANE_MAP_THB where MAP_ID = :id"));
        q.bindValue(QStringLiteral(":id"), roomId);
        if (!q.exec())
            return false;
        q.prepare(QStringLiteral("delete from S_CORVANE_MAP_ICO where ROOM_ID = :id"));
        q.bindValue(QStringLiteral(":id"), roomId);
        if (!q.exec())
            return false;
        // Removed elsewhere before: this user removed nothing.
        gone = q.numRowsAffected() == 0;
        return !gone;
    });
    if (gone)
        emit roomGone(id);
    // False covers both a store failure and a room that was already gone.
    return removed;
}
