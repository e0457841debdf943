#pragma once

#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// One room of the cache.
struct RoomRecord {
    QString name;
    QImage picture; // null when the stored bytes do not decode
};

// Rooms (QML "sysMaps"): named pictures kept in the database, with the
// sensors placed on them and the state of each sensor's marker.
class SysMaps : public QObject
{
    Q_OBJECT

public:
    static SysMaps *instance();

signals:
    void getMapListComplete(QVector<double> vId, QVector<QString> vName);
    void sensByMapComplete(QVector<int> vId, QVector<QString> vName, QVector<QString> vUID, QVector<bool> vState);
    void getSensPlaceComplete(QVector<int> vsId, QVector<int> vsType, QVector<QString> vsUid, QVector<QString> vsTip,
                              QVector<int> vsFlagStat, QVector<int> vsX, QVector<int> vsY, int size);
    // editMap or removeMap found no room of that id (deleted elsewhere since
    // the list was read): nothing was changed.
    void roomGone(double id);
    // saveSensByMap found sensors it was to add already on another room (placed
    // elsewhere since the chooser was read): nothing was changed.
    void placedElsewhere(double idMap, QVector<int> ids);

public slots:
    void update();
    void getMapList();
    bool createMap(QString name, QString path);
    bool removeMap(double id);
    bool editMap(double id, QString name, QString path);
    void sensByMap(double idMap, int idUser);
    bool saveSensByMap(double idMap, QVector<int> vIdSens);
    void getSensPlace(double idMap, int idUser);
    // False when the place was not stored (the marker is then shown where it was).
    bool saveSensPlace(int idSens, int coordX, int coordY);
    // The same for a marker of room idMap: false, with nothing stored, when
    // the sensor no longer lies on that room (a page opened before a change).
    bool saveSensPlace(double idMap, int idSens, int coordX, int coordY);
    QImage getImage(double id);
    // Why the last read (update, sensByMap, getSensPlace) could not be made, in
    // words for the user; empty after a good read. What it could not read is
    // answered empty all the same.
    QString getReadError();

private:
    explicit SysMaps(QObject *parent = nullptr);
    void readFailed(const QString &what, const QString &reason);

    QString readError;

    QMap<double, RoomRecord> mapRooms;
};
