/*
 * Sets up and reads back the program's database for the room and log pages' QML tests, and adds
 * UDP, temporary picture and PDF text helpers. Every query runs on the UserDataBase singleton's
 * connection through run, which logs the driver's error and returns false, so callers chain steps
 * with && and stop at the first failure. reset empties five tables, restore adds the store
 * screen's data on top of that, and fillSample adds the room screen's data on top of restore. Room
 * ids are 64-bit integers handed to QML as doubles, which hold such integers exactly, and turned
 * back into qint64 for queries.
 */
#include "tests/qml/roomsfixture.h"

#include "app/dbupdater.h"
#include "app/userdatabase.h"
#include "tests/support/roomscreendata.h"
#include "tests/support/storescreendata.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUdpSocket>
#include <QUrl>
#include <QVariant>

namespace {

// The connection of the program's own UserDataBase singleton, shared by every helper here.
QSqlDatabase db()
{
    return UserDataBase::instance()->database();
}

bool run(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qWarning("fixture: %s", qPrintable(q.lastError().text()));
    return false;
}

QImage picture(int width, int height, const QString &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour));
    return image;
}

} // namespace

RoomsFixture::RoomsFixture(QObject *parent)
    : QObject(parent)
{
}

RoomsFixture::~RoomsFixture() = default;

bool RoomsFixture::reset()
{
    // Connects only when needed, so reset works whether or not the database was already opened.
    if (!UserDataBase::instance()->getConnectFlag())
        UserDataBase::instance()->connectToDB();
    DbUpdater updater;
    updater.check();
    // Drops any lock trigger left by an earlier test, so each test starts with a log that can be
    // updated.
    lockLog(false);
    for (const char *table :
         {"S_CONDITIONAL_SENSORS", "S_CORVANE_THB_FILTER", "S_CORVANE_MAP_ICO", "S_CORVANE_MAP_THB", "S_CORVANE_LOG"}) {
        QSqlQuery q(db());
        // A table name cannot be a bound parameter, so it is formatted into the text; names come
        // only from the fixed list above.
        q.prepare(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        if (!run(q))
            return false;
    }
    return true;
}

bool RoomsFixture::restore()
{
    return reset() && StoreScreenData::fill(db());
}

bool RoomsFixture::fillSample()
{
    return restore() && RoomScreenData::fill(db());
}

bool RoomsFixture::addSensor(int id, int type, const QString &name, const QString &uid, int secondsAgo, double temp,
                             double hum, double pres)
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "INSERT INTO S_CONDITIONAL_SENSORS (ID_SENS, SENS_TYPE, SENS_NAME, SENS_UID, SENS_MEAS_INTERVAL,"
        " SENS_TX_INTERVAL, SENS_TEMP_LOW, SENS_TEMP_HIGH, SENS_HUM_LOW, SENS_HUM_HIGH, SENS_PRES_LOW,"
        " SENS_PRES_HIGH, SENS_COND_TIME_LAST, SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST)"
        " VALUES (?, ?, ?, ?, 1, 5, 2, 8, 30, 60, 90, 110, ?, ?, ?, ?)"));
    // Values bind in column order after the fixed interval and limit literals; a negative
    // secondsAgo stores a NULL time, otherwise a time that many seconds before now.
    for (const QVariant &v : {QVariant(id), QVariant(type), QVariant(name), QVariant(uid),
                              secondsAgo < 0 ? QVariant() : QVariant(QDateTime::currentDateTime().addSecs(-secondsAgo)),
                              QVariant(temp), QVariant(hum), QVariant(pres)})
        q.addBindValue(v);
    return run(q);
}

double RoomsFixture::addRoom(const QString &name, int width, int height, const QString &colour)
{
    QSqlQuery max(db());
    max.prepare(QStringLiteral("select max(ROOM_ID) from S_CORVANE_MAP_ICO"));
    // With no rooms the first id is this value; otherwise each new room takes the largest id plus
    // one, e.g. 1700000000 and then 1700000001.
    qint64 id = 1700000000;
    if (run(max) && max.next() && !max.value(0).isNull())
        id = max.value(0).toLongLong() + 1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is stored as PNG bytes of one colour at the given size.
    picture(width, height, colour).save(&buffer, "PNG");
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_ICO (ROOM_ID, ROOM_NAME, ROOM_ICO) VALUES (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(name);
    q.addBindValue(bytes);
    // 0 signals failure; no id handed out here is 0.
    return run(q) ? double(id) : 0;
}

bool RoomsFixture::place(int sensorId, double roomId, int x, int y)
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_MAP_THB (THB_ID, MAP_ID, COORD_X, COORD_Y) VALUES (?, ?, ?, ?)"));
    q.addBindValue(sensorId);
    // Converts the id QML passed as a double back to an integer.
    q.addBindValue(qint64(roomId));
    q.addBindValue(x);
    q.addBindValue(y);
    return run(q);
}

QVariantList RoomsFixture::placements(double roomId) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT THB_ID, COORD_X, COORD_Y FROM S_CORVANE_MAP_THB WHERE MAP_ID = ? ORDER BY THB_ID"));
    q.addBindValue(qint64(roomId));
    QVariantList rows;
    if (run(q))
        while (q.next())
            rows << QVariantMap{{"id", q.value(0).toInt()}, {"x", q.value(1).toInt()}, {"y", q.value(2).toInt()}};
    return rows;
}

QVariantList RoomsFixture::rooms() const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ROOM_ID, ROOM_NAME, ROOM_ICO FROM S_CORVANE_MAP_ICO ORDER BY ROOM_ID"));
    QVariantList rows;
    if (run(q))
        while (q.next()) {
            // Width and height come from decoding the stored bytes, so tests check what was really
            // saved; an unreadable blob gives 0 by 0.
            const QImage image = QImage::fromData(q.value(2).toByteArray());
            rows << QVariantMap{{"id", q.value(0).toDouble()}, {"name", q.value(1).toString()},
                                {"width", image.width()}, {"height", image.height()}};
        }
    return rows;
}

QString RoomsFixture::pictureFile(const QString &fileName, int width, int height)
{
    // The directory is made on first use and lives as long as the fixture, which removes it with
    // its files.
    if (!files)
        files = std::make_unique<QTemporaryDir>();
    const QString path = files->filePath(fileName);
    if (!picture(width, height, QStringLiteral("darkorange")).save(path))
        return QString();
    return QUrl::fromLocalFile(path).toString();
}

bool RoomsFixture::addLog(const QString &time, const QString &text, const QString &login, const QString &fio)
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO)"
                             " VALUES (?, ?, ?, ?)"));
    // A time not in "yyyy-MM-dd hh:mm" binds an invalid date and time.
    q.addBindValue(QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm")));
    q.addBindValue(text);
    q.addBindValue(login);
    q.addBindValue(fio);
    return run(q);
}

bool RoomsFixture::addLogs(int count, const QString &from, const QString &text, const QString &login,
                           const QString &fio)
{
    const QDateTime first = QDateTime::fromString(from, QStringLiteral("yyyy-MM-dd hh:mm"));
    // All rows share one transaction, so a failed insert leaves none; rows are a minute apart and
    // their texts end with their index, e.g. "text 0", "text 1".
    if (!db().transaction())
        return false;
    for (int i = 0; i < count; ++i) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO)"
                                 " VALUES (?, ?, ?, ?)"));
        q.addBindValue(first.addSecs(i * 60));
        q.addBindValue(QStringLiteral("%1 %2").arg(text).arg(i));
        q.addBindValue(login);
        q.addBindValue(fio);
        if (!run(q)) {
            db().rollback();
            return false;
        }
    }
    return db().commit();
}

QVariantList RoomsFixture::logRows() const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ID_LOG, LOG_TEXT, LOG_USER_LOGIN, LOG_COMMENT FROM S_CORVANE_LOG ORDER BY ID_LOG"));
    QVariantList rows;
    if (run(q))
        while (q.next())
            rows << QVariantMap{{"id", q.value(0).toDouble()}, {"text", q.value(1).toString()},
                                {"login", q.value(2).toString()}, {"comment", q.value(3).toString()}};
    return rows;
}

bool RoomsFixture::lockLog(bool locked)
{
    QSqlQuery q(db());
    // While the trigger exists every UPDATE on the log aborts with 'locked', letting tests see a
    // failed write; IF NOT EXISTS and IF EXISTS let either call repeat without an error.
    q.prepare(locked ? QStringLiteral("CREATE TRIGGER IF NOT EXISTS rooms_fixture_lock BEFORE UPDATE ON S_CORVANE_LOG"
                                      " BEGIN SELECT RAISE(ABORT, 'locked'); END")
                     : QStringLiteral("DROP TRIGGER IF EXISTS rooms_fixture_lock"));
    return run(q);
}

bool RoomsFixture::sendUdp(int port, const QString &stamp, const QString &text)
{
    // The stamp goes as Latin-1 and the text follows as Windows-1251 bytes, with no separator
    // between them.
    QByteArray datagram = stamp.toLatin1() + QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
    QUdpSocket socket;
    return socket.writeDatagram(datagram, QHostAddress::LocalHost, quint16(port)) == datagram.size();
}

int RoomsFixture::freePort() const
{
    QUdpSocket socket;
    // Port 0 lets the system pick a free port; the socket closes on return, so the port is free
    // again, though another process may take it first.
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return socket.localPort();
}

bool RoomsFixture::portFree(int port) const
{
    QUdpSocket socket;
    // Binding without sharing fails while anything holds the port on any IPv4 address.
    return socket.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(port), QUdpSocket::DontShareAddress);
}

QString RoomsFixture::pdfText(const QString &file) const
{
    // Accepts a file: URL as QML gives it, or a plain path.
    const QString path = file.startsWith(QLatin1String("file:")) ? QUrl(file).toLocalFile() : file;
    QProcess pdftotext;
    // The "-" makes pdftotext write to standard output; a missing tool, more than 30 s or a
    // non-zero exit give an empty string.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                  QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
