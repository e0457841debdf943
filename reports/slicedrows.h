#pragma once

#include "reports/storestatement.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QVector>

#include <functional>
#include <string>

// A long read of the store is cut into short read transactions: the store
// keeps a rollback journal, so while one statement is under way every writer
// on another connection (the event log, a collector) is refused.
class SliceClock
{
public:
    // How long one read transaction may last, and how many rows it may read.
    static constexpr qint64 sliceMs = 100;
    static constexpr int sliceRows = 1 << 14;

    void start()
    {
        clock.start();
        rows = 0;
    }
    // Looked at every row: whether the slice has had its time or its rows.
    bool due() { return ++rows >= sliceRows || ((rows & 31) == 0 && clock.elapsed() >= sliceMs); }

private:
    QElapsedTimer clock;
    int rows = 0;
};

// The newest measurement key when a load begins; rows written later are left
// to the next load, so a collector filling the store never changes a load's counts.
// -1, with the store's reason in error, when it could not be read.
qint64 newestStoredKey(QSqlDatabase db, QString *error = nullptr);

// The stored measurement rows of the given sensors between two stored time
// texts (lower included, upper not), one sensor after another in ascending id
// and each in the order of its time texts, then its key: the order of the
// (ID_SENS, TCON_TIME) index. Column 0 is TCON_TIME, column 1 ID_TCON, the
// caller's columns follow. Whenever a slice has had its time the read ends its
// transaction, runs `between` and takes up again after the last row handed out.
class SensorRowReader
{
public:
    // MixedForms orders each sensor's texts as times where a day mixes both
    // stored forms, at the cost of a sort per read.
    enum class Order { Text, MixedForms };

    SensorRowReader(QSqlDatabase db, const QString &columns, const QVector<int> &sensorIds, const QByteArray &lower,
                    const QByteArray &upper, qint64 newestKey, Order order = Order::Text);

    // Between two read transactions; returns false to end the read.
    std::function<bool()> between;

    // Steps to the next row; false at the end, on a failure or when `between` ended the read.
    bool next();
    const StoreStatement &row() const { return q; }
    int sensorId() const { return ids.value(index); }
    // Sensors begun so far (the current one included).
    int sensorsBegun() const { return index + 1; }
    int sensorCount() const { return ids.size(); }
    bool prepared() const { return q.prepared(); }
    bool failed() const { return q.failed() || ended; }
    QString errorText() const { return q.errorText(); }

private:
    bool pause();
    void bindSensor();
    bool sameOrderText(const char *text, int size) const;

    StoreStatement q;
    QVector<int> ids;
    QByteArray lower, upper;
    Order order;
    int index = -1;
    bool active = false;
    bool pauseDue = false;
    bool skipping = false;
    bool ended = false; // by `between`
    std::string resumeText;
    qint64 resumeKey = 0;
    SliceClock slice;
};

// Every stored row within a key range in storage order (ascending key), in
// short read transactions like SensorRowReader, with the same columns. One
// sequential pass over the table: on a store written in time order, much
// faster than the index's order. The reader picks its sensors and times
// itself: asked of the store, that choice cost more than the pass.
class KeyRangeReader
{
public:
    KeyRangeReader(QSqlDatabase db, const QString &columns, qint64 firstKey, qint64 lastKey);

    std::function<bool()> between;

    bool next();
    const StoreStatement &row() const { return q; }
    bool prepared() const { return q.prepared(); }
    bool failed() const { return q.failed() || ended; }
    QString errorText() const { return q.errorText(); }

private:
    StoreStatement q;
    bool pauseDue = false;
    bool ended = false;
    SliceClock slice;
};
