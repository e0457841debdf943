/*
 * Counts each sensor's rows between two Unix-second bounds without holding one long read.
 * countStoredRows splits the period into the partial first day, the whole days in between, and the
 * partial last day. The two end days are read row by row with SensorRowReader, and each stored
 * time is converted to Unix seconds and tested against the exact bounds. The whole days are
 * counted by count(*) in windows of windowDays per sensor. findKeyRange then asks, for each sensor
 * that got rows, for the keys of its earliest and latest row, and `between` hears the share done
 * after every step.
 */
#include "reports/rowcounts.h"

#include "models/storedtime.h"
#include "reports/slicedrows.h"
#include "reports/storedperiod.h"

#include <QDate>
#include <QDateTime>

namespace {

// Days counted by one statement: a short read even with a cold cache.
constexpr int windowDays = 14;

// As a bound on the TCON_TIME text, a bare date sorts before every time of that day, so ">=" takes
// the whole day and "<" stops just before it.
QByteArray dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
}

void add(RowCounts *counts, int sensor, int rows)
{
    // Zero or negative counts leave the hash untouched, so only sensors that have rows get an
    // entry, and findKeyRange asks only about those.
    if (rows <= 0)
        return;
    counts->sensors[sensor] += rows;
    counts->rows += rows;
}

// The keys of each counted sensor's first and last row between the two texts, in time.
bool findKeyRange(QSqlDatabase db, const QByteArray &from, const QByteArray &to, qint64 newestKey,
                  RowCounts *counts)
{
    // %1 becomes ASC for the sensor's earliest row or DESC for its latest; the key breaks ties
    // between rows with the same time text.
    const QByteArray sql = "SELECT ID_TCON FROM I_TEST_CONDITIONS WHERE ID_SENS = ?1 AND TCON_TIME >= ?2"
                           " AND TCON_TIME < ?3 AND ID_TCON <= ?4 ORDER BY TCON_TIME %1, ID_TCON %1 LIMIT 1";
    StoreStatement first(db, QByteArray(sql).replace("%1", "ASC"));
    StoreStatement last(db, QByteArray(sql).replace("%1", "DESC"));
    if (!first.prepared() || !last.prepared())
        return false;
    for (auto it = counts->sensors.constBegin(); it != counts->sensors.constEnd(); ++it) {
        for (StoreStatement *q : {&first, &last}) {
            q->reset();
            q->bind(1, it.key());
            q->bind(2, from);
            q->bind(3, to);
            q->bind(4, newestKey);
            // A sensor that was counted must have a row in the range, so no row here is treated as
            // a failure.
            if (!q->next())
                return false;
            const qint64 key = q->integer64(0);
            // Resetting after the single row ends this read before the next sensor's.
            q->reset();
            // firstKey's -1 means none yet, so the first key found replaces it instead of entering
            // qMin.
            if (q == &first)
                counts->firstKey = counts->firstKey < 0 ? key : qMin(counts->firstKey, key);
            else
                counts->lastKey = qMax(counts->lastKey, key);
        }
    }
    return true;
}

// The rows between two texts read one by one, those whose time lies between the bounds counted.
bool countByRow(QSqlDatabase db, const QVector<int> &ids, const QByteArray &from, const QByteArray &to,
                qint64 lower, qint64 upper, qint64 newestKey, const std::function<bool()> &between,
                RowCounts *counts)
{
    // With no extra columns, the reader yields only TCON_TIME and ID_TCON.
    SensorRowReader r(db, QString(), ids, from, to, newestKey);
    r.between = between;
    StoredTimeReader timeReader;
    while (r.next()) {
        int size = 0;
        const char *text = r.row().text(0, &size);
        const qint64 t = timeReader.toUnix(text, size);
        // The text bounds only narrow the read; whether a row counts is decided on its Unix time,
        // with both bounds included.
        if (t >= lower && t <= upper)
            add(counts, r.sensorId(), 1);
    }
    return r.prepared() && !r.failed();
}

} // namespace

bool countStoredRows(QSqlDatabase db, const QVector<int> &sensorIds, qint64 lower, qint64 upper, qint64 newestKey,
                     const std::function<bool(double share)> &between, RowCounts *counts)
{
    *counts = RowCounts();
    const QByteArray lowerText = StoredPeriod::lowerBound(lower).toUtf8();
    // The upper text bound is exclusive, so it is taken one second past upper.
    const QByteArray upperText = StoredPeriod::upperBound(upper + 1).toUtf8();
    // Whole days start the day after lower's day and run up to the day holding upper+1. For
    // example, lower on 10 May 08:00 and upper on 20 May 17:59:59 give 11 May to 20 May: 9 whole
    // days, which make 1 window.
    const QDate firstWhole = QDateTime::fromSecsSinceEpoch(lower).date().addDays(1);
    const QDate lastDay = QDateTime::fromSecsSinceEpoch(upper + 1).date();
    const qint64 wholeDays = qMax<qint64>(0, firstWhole.daysTo(lastDay));
    // Rounds up, so 15 whole days make 2 windows, the second holding 1 day.
    const qint64 windows = (wholeDays + windowDays - 1) / windowDays;
    // Each end day weighs as one window of every sensor.
    const double steps = double(qMax(1, sensorIds.size())) * double(windows + 2);
    double done = 0;
    // During the end-day reads, `between` keeps hearing the share reached so far.
    const auto endDay = [&] { return between(done / steps); };

    // When both bounds fall on the same or adjacent days, there is no whole day, and the whole
    // period is read row by row.
    if (wholeDays == 0)
        return countByRow(db, sensorIds, lowerText, upperText, lower, upper, newestKey, endDay, counts)
               && findKeyRange(db, lowerText, upperText, newestKey, counts);
    // The first end day runs from the lower text up to the start of the first whole day.
    if (!countByRow(db, sensorIds, lowerText, dayText(firstWhole), lower, upper, newestKey, endDay, counts))
        return false;
    // The first end day counts as one step for every sensor.
    done += sensorIds.size();

    StoreStatement q(db, QByteArrayLiteral("SELECT count(*) FROM I_TEST_CONDITIONS"
                                           " WHERE ID_SENS = ?1 AND TCON_TIME >= ?2 AND TCON_TIME < ?3"
                                           " AND ID_TCON <= ?4"));
    if (!q.prepared())
        return false;
    // The newest key is bound once; the loops bind only ?1 to ?3 again.
    q.bind(4, newestKey);
    for (int id : sensorIds) {
        for (qint64 w = 0; w < windows; ++w) {
            const QDate from = firstWhole.addDays(w * windowDays);
            // The last window is clipped at lastDay, which the row-by-row read covers afterwards.
            const QDate to = qMin(lastDay, from.addDays(windowDays));
            q.reset();
            q.bind(1, id);
            q.bind(2, dayText(from));
            q.bind(3, dayText(to));
            if (!q.next())
                return false;
            add(counts, id, q.integer(0));
            q.reset(); // each window is a read of its own
            done += 1;
            if (!between(done / steps))
                return false;
        }
    }
    // The last end day runs from the start of lastDay up to the upper text; the key range is then
    // sought over the whole period.
    return countByRow(db, sensorIds, dayText(lastDay), upperText, lower, upper, newestKey, endDay, counts)
           && findKeyRange(db, lowerText, upperText, newestKey, counts);
}
