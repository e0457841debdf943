#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class QTemporaryDir;

// Fills the store's database for the room, event-log and UDP pages: sensors,
// rooms with pictures, placements and log entries; reads back what the pages
// stored; sends UDP datagrams.
class RoomsFixture : public QObject
{
    Q_OBJECT

public:
    explicit RoomsFixture(QObject *parent = nullptr);
    ~RoomsFixture() override;

    // Creates the store tables and empties those of sensors, rooms, placements and the log.
    Q_INVOKABLE bool reset();
    // Empties them again and puts back the sample store data the other suites expect.
    Q_INVOKABLE bool restore();
    // The whole sample store the full edition's launcher writes: sensors, series, rooms and log.
    Q_INVOKABLE bool fillSample();
    // A sensor that last reported `secondsAgo` ago (negative: never) with the given
    // values; limits 2..8 °C, 30..60 %, 90..110 kPa; reports every 5 minutes.
    Q_INVOKABLE bool addSensor(int id, int type, const QString &name, const QString &uid, int secondsAgo,
                               double temp, double hum = 45, double pres = 100);
    // A room with a plain picture of the given size; returns its id.
    Q_INVOKABLE double addRoom(const QString &name, int width, int height, const QString &colour = "steelblue");
    Q_INVOKABLE bool place(int sensorId, double roomId, int x, int y);
    // [{id, x, y}] of a room, by sensor id.
    Q_INVOKABLE QVariantList placements(double roomId) const;
    // [{id, name, width, height}] of the stored rooms, by id.
    Q_INVOKABLE QVariantList rooms() const;
    // A picture file written for the page to read; its file URL.
    Q_INVOKABLE QString pictureFile(const QString &fileName, int width, int height);
    // A log entry at a "yyyy-MM-dd hh:mm" local time.
    Q_INVOKABLE bool addLog(const QString &time, const QString &text, const QString &login, const QString &fio);
    // count log entries a minute apart from a "yyyy-MM-dd hh:mm" local time on, in one transaction.
    Q_INVOKABLE bool addLogs(int count, const QString &from, const QString &text, const QString &login,
                             const QString &fio);
    // [{id, text, login, comment}] of the log, in order of writing.
    Q_INVOKABLE QVariantList logRows() const;
    // Makes the log table refuse changes (a read-only trigger), or accept them again.
    Q_INVOKABLE bool lockLog(bool locked);
    // One datagram to 127.0.0.1: the stamp as Latin-1, the text in Windows-1251.
    Q_INVOKABLE bool sendUdp(int port, const QString &stamp, const QString &text);
    // The text of a PDF file (by URL or path), "" when unreadable.
    Q_INVOKABLE QString pdfText(const QString &file) const;
    // A port that is free now.
    Q_INVOKABLE int freePort() const;
    // Whether another program could take the UDP port for itself now.
    Q_INVOKABLE bool portFree(int port) const;

private:
    std::unique_ptr<QTemporaryDir> files;
};
