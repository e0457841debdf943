/*
 * Fills the room tables of a test database. It empties the room pictures, sensor placements and
 * event log, then adds two rooms with generated floor-plan PNGs. Sensors 3 and 5 are placed in the
 * first room and 9 in the second, and four log entries are written in the hours before now. fill
 * does all of this in one transaction, stops at the first failed statement and rolls back; exec
 * logs the SQL error text.
 */
#include "tests/support/roomscreendata.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace RoomScreenData {

namespace {

bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qWarning("RoomScreenData: %s", qPrintable(q.lastError().text()));
    return false;
}

// A floor plan: outer walls, inner walls with door gaps, shelves.
QByteArray plan(int width, int height, int rooms)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor("#FAFAF5"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#455A64"), 8));
    p.drawRect(20, 20, width - 40, height - 40);
    p.setPen(QPen(QColor("#455A64"), 5));
    const int step = (width - 40) / rooms;
    for (int i = 1; i < rooms; ++i) {
        const int x = 20 + i * step;
        p.drawLine(x, 20, x, height / 2 - 40);
        p.drawLine(x, height / 2 + 40, x, height - 20);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#CFD8DC"));
    for (int i = 0; i < rooms; ++i)
        for (int shelf = 0; shelf < 3; ++shelf)
            p.drawRect(40 + i * step, 60 + shelf * (height - 120) / 3, step / 4, (height - 160) / 3);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG bytes become the room picture blob.
    image.save(&buffer, "PNG");
    return bytes;
}

bool clearTables(QSqlDatabase db)
{
    // The log is emptied too, so a rerun replaces these rows rather than adding to them.
    for (const char *table : {"S_CORVANE_MAP_ICO", "S_CORVANE_MAP_THB", "S_CORVANE_LOG"}) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        if (!exec(q))
            return false;
    }
    return true;
}

bool addRoom(QSqlDatabase db, qint64 id, const QString &name, const QByteArray &picture)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_ICO (ROOM_ID, ROOM_NAME, ROOM_ICO) VALUES (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(name);
    q.addBindValue(picture);
    return exec(q);
}

bool place(QSqlDatabase db, int sensor, qint64 room, int x, int y)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_THB (THB_ID, MAP_ID, COORD_X, COORD_Y) VALUES (?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(sensor), QVariant(room), QVariant(x), QVariant(y)})
        q.addBindValue(v);
    return exec(q);
}

bool addLog(QSqlDatabase db, const QDateTime &time, const QString &text, const QString &comment)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO, LOG_COMMENT)"
                             " VALUES (?, ?, 'ivanov', 'Иванов Иван Иванович', ?)"));
    for (const QVariant &v : {QVariant(time), QVariant(text), QVariant(comment)})
        q.addBindValue(v);
    return exec(q);
}

} // namespace

bool fill(QSqlDatabase db, const QDateTime &now)
{
    if (!db.transaction())
        return false;
    // Room ids are derived from now minus a day; the second is one higher.
    const qint64 cold = now.toSecsSinceEpoch() - 86400, store = cold + 1;
    // The && chain stops at the first failed statement.
    const bool ok = clearTables(db)
        && addRoom(db, cold, QStringLiteral("Холодильные камеры"), plan(900, 500, 2))
        && addRoom(db, store, QStringLiteral("Склад"), plan(700, 500, 3))
        && place(db, 3, cold, 250, 250) && place(db, 5, cold, 650, 250) && place(db, 9, store, 350, 300)
        && addLog(db, now.addSecs(-6 * 3600), QStringLiteral("Выполнен вход в систему"), QString())
        && addLog(db, now.addSecs(-6 * 3600 + 120), QStringLiteral("Создана комната «Холодильные камеры»"), QString())
        && addLog(db, now.addSecs(-6 * 3600 + 300),
                  QStringLiteral("Комната «Холодильные камеры»: размещены датчики: Камера 1(0A1B2C3D),Камера 2(4E5F6A7B)"),
                  QStringLiteral("Датчики установлены у дверей камер"))
        && addLog(db, now.addSecs(-2 * 3600), QStringLiteral("Выполнен выход из системы"), QString());
    // Returns false after a rollback, otherwise whatever commit returns.
    return ok ? db.commit() : (db.rollback(), false);
}

} // namespace RoomScreenData
