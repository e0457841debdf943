#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QVector>

#include <functional>

// The rows of each sensor that a load takes (those whose time reads between
// its bounds), and the keys of the first and last of them in time (-1 when
// none): on a store written in time order, the key range that holds them all.
struct RowCounts {
    QHash<int, int> sensors;
    qint64 rows = 0;
    qint64 firstKey = -1, lastKey = -1;
};

// Counts the rows of each sensor between the bounds (Unix seconds, both
// included) up to newestKey, and finds their key range, in short read transactions. The days wholly
// inside the period are counted by the store itself from the index; the rows
// of the two end days, where both stored forms meet, are read one by one.
// `between` hears the share done (0..1) and returns false to stop. False when
// stopped or when a statement failed.
bool countStoredRows(QSqlDatabase db, const QVector<int> &sensorIds, qint64 lower, qint64 upper, qint64 newestKey,
                     const std::function<bool(double share)> &between, RowCounts *counts);
