#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// The corrective-action comments of excursions (S_COMMENTS_SENS_OUT). A comment
// belongs to the excursion's first row (ID_SENS_OUT: ID_TCON, or the Unix time
// in a device log), to its sensor (ID_SENS_IN: the store's ID_SENS, or a
// device's UID read as a hexadecimal number), since two sensors can leave their
// limits at the same time, and to its quantity (COMMENT_PARAM: "T", "H" or
// "P"), since one sensor's temperature and humidity can leave theirs at the
// same row. Rows saved without a quantity serve every quantity of their
// sensor, rows saved without a sensor every sensor; a more exact row comes first.
class ExcursionComments
{
public:
    // Every stored comment; empty, with the store's reason in error, when they could not be read.
    static ExcursionComments read(QSqlDatabase db, QString *error = nullptr);

    // A comment of one sensor's excursion (param empty: saved without a quantity),
    // or one saved without a sensor.
    void add(int key, qint64 sensor, const QString &comment, const QString &param = QString());
    void addForAnySensor(int key, const QString &comment);

    // The comment of one excursion; found is false when none is stored. With
    // param empty, the comments of every quantity of the row, one a line.
    QString find(int key, qint64 sensor, const QString &param = QString(), bool *found = nullptr) const;
    // Every comment of one excursion row as a printed report gives it, one a
    // line: each with the name of its quantity in front, where it has one, since
    // a row's temperature and humidity comments are printed together.
    QString printed(int key, qint64 sensor, bool *found = nullptr) const;
    bool isEmpty() const { return byKey.isEmpty(); }

private:
    struct Entry {
        QString param; // empty: every quantity
        QString comment;
    };
    struct Stored {
        bool anySensor = false;
        QString forAnySensor;
        QHash<qint64, QVector<Entry>> bySensor;
    };
    QVector<Entry> entriesOf(int key, qint64 sensor) const;

    QHash<int, Stored> byKey;
};

// The sensor of a device log's excursions: its UID read as a hexadecimal number.
inline qint64 deviceSensorId(const QString &uid) { return qint64(uid.toUInt(nullptr, 16)); }

// The comment of one excursion from the database, "" when there is none; with
// param empty, any comment of the row's sensor. A read that fails gives "" and, in error, why.
QString readExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &param = QString(),
                             QString *error = nullptr);
// Stores the comment of one excursion under its key, sensor and quantity,
// replacing the earlier one of the same three; other rows are left as they are.
bool saveExcursionComment(QSqlDatabase db, int key, qint64 sensor, const QString &comment,
                          const QString &param = QString());
