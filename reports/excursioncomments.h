#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The corrective-action comments of excursions (S_COMMENTS_SENS_OUT). A comment
// belongs to the excursion's first row (ID_SENS_OUT: ID_TCON, or the Unix time
// in a device log) and to its sensor (ID_SENS_IN: the store's ID_SENS, or a
// device's UID read as a hexadecimal number), since two sensors can leave their
// limits at the same time. Rows saved without a sensor are read by their key
// alone, for any sensor; a row of the sensor itself comes before them.
class ExcursionComments
{
public:
    // Every stored comment; empty when they could not be read.
    static ExcursionComments read(QSqlDatabase db);

    // A comment of one sensor's excursion, or one saved without a sensor.
    void add(int key, qint64 sensor, const QString &comment);
    void addForAnySensor(int key, const QString &comment);

    // The comment of one excursion; found is false when none is stored.
    QString find(int key, qint64 sensor, bool *found = nullptr) const;
    bool isEmpty() const { return byKey.isEmpty(); }

private:
    struct Stored {
        bool anySensor = false;
        QString forAnySensor;
        QHash<qint64, QString> bySensor;
    };
    QHash<int, Stored> byKey;
};

// The sensor of a device log's excursions: its UID read as a hexadecimal number.
inline qint64 deviceSensorId(const QString &uid) { return qint64(uid.toUInt(nullptr, 16)); }

// The comment of one excursion from the database, "" when there is none.
QString readExcursionComment(QSqlDatabase db, int key, qint64 sensor);
// Stores the comment of one excursion under its key and sensor, replacing the
// sensor's earlier comment; rows saved without a sensor are left as they are.
bool saveExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &comment);
