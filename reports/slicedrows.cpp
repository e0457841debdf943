/*
 * Reads rows of I_TEST_CONDITIONS in slices: each reader keeps its statement's read open only
 * until its SliceClock says a slice is due, then resets the statement, runs `between`, and goes on
 * from where it stopped. SensorRowReader takes the sensors one at a time in time-text order; it
 * resumes by binding the last time text read as the new lower bound and passing over the rows up
 * to the last key. KeyRangeReader walks a key range and resumes after the last key. In
 * Order::MixedForms, times are compared with ' ' read as 'T', so the two stored forms sort
 * together.
 */
#include "reports/slicedrows.h"

#include <algorithm>
#include <cstring>

namespace {

QString extraColumns(const QString &columns)
{
    return columns.isEmpty() ? QString() : QStringLiteral(", ") + columns;
}

// Placeholders: ?1 sensor, ?2 lower text, ?3 upper text, ?4 newest key; MixedForms adds ?5, a
// lower bound on the text with ' ' read as 'T'.
QByteArray sensorStatement(const QString &columns, SensorRowReader::Order order)
{
    const QString base = QStringLiteral("SELECT TCON_TIME, ID_TCON%1 FROM I_TEST_CONDITIONS WHERE ID_SENS = ?1"
                                        " AND TCON_TIME >= ?2 AND TCON_TIME < ?3 AND ID_TCON <= ?4")
                             .arg(extraColumns(columns));
    if (order == SensorRowReader::Order::Text)
        return (base + QStringLiteral(" ORDER BY TCON_TIME, ID_TCON")).toUtf8();
    return (base + QStringLiteral(" AND replace(TCON_TIME, ' ', 'T') >= ?5"
                                  " ORDER BY replace(TCON_TIME, ' ', 'T'), ID_TCON"))
        .toUtf8();
}

// Ends the statement's read transaction and lets `between` run; false when it ends the read.
bool endTransaction(StoreStatement &q, const std::function<bool()> &between, SliceClock &slice)
{
    // Resetting the statement ends its read transaction before `between` runs.
    q.reset();
    if (between && !between())
        return false;
    // The slice clock starts again only after `between`, so time spent there is not counted in the
    // next slice.
    slice.start();
    return true;
}

} // namespace

qint64 newestStoredKey(QSqlDatabase db, QString *error)
{
    StoreStatement q(db, QByteArrayLiteral("SELECT max(ID_TCON) FROM I_TEST_CONDITIONS"));
    if (q.next())
        return q.integer64(0); // 0 for an empty table
    if (error)
        *error = q.errorText();
    return -1;
}

SensorRowReader::SensorRowReader(QSqlDatabase db, const QString &columns, const QVector<int> &sensorIds,
                                 const QByteArray &lower, const QByteArray &upper, qint64 newestKey, Order order)
    : q(db, sensorStatement(columns, order))
    , ids(sensorIds)
    , lower(lower)
    , upper(upper)
    , order(order)
{
    // The upper bound and the newest key stay the same for every sensor; bindSensor binds the
    // rest.
    q.bind(3, upper);
    q.bind(4, newestKey);
    slice.start();
}

void SensorRowReader::bindSensor()
{
    q.reset();
    q.bind(1, ids.at(index));
    q.bind(2, lower);
    // An empty ?5 lets every row through, clearing the resume text left by the previous sensor.
    if (order == Order::MixedForms)
        q.bind(5, QByteArray(""));
}

bool SensorRowReader::sameOrderText(const char *text, int size) const
{
    // resumeText is kept with 'T' in MixedForms, so a blank in the row text counts as 'T' here.
    if (size_t(size) != resumeText.size())
        return false;
    if (order == Order::Text)
        return std::memcmp(text, resumeText.data(), resumeText.size()) == 0;
    for (int i = 0; i < size; ++i) {
        if ((text[i] == ' ' ? 'T' : text[i]) != resumeText[size_t(i)])
            return false;
    }
    return true;
}

bool SensorRowReader::pause()
{
    int size = 0;
    // Runs before the next step, so the statement still holds the last row returned.
    const char *text = q.text(0, &size);
    resumeText.assign(text, size_t(size));
    if (order == Order::MixedForms)
        std::replace(resumeText.begin(), resumeText.end(), ' ', 'T');
    resumeKey = q.integer64(1);
    if (!endTransaction(q, between, slice)) {
        ended = true;
        return false;
    }
    pauseDue = false;
    // The rows of the last text read come again first: those up to the last key are passed over.
    q.bind(order == Order::Text ? 2 : 5, QByteArray::fromRawData(resumeText.data(), int(resumeText.size())));
    skipping = true;
    return true;
}

bool SensorRowReader::next()
{
    if (!q.prepared() || ended)
        return false;
    for (;;) {
        if (!active) {
            if (index + 1 >= ids.size())
                return false;
            ++index;
            bindSensor();
            active = true;
            skipping = false;
        } else if (pauseDue && !pause()) {
            return false;
        }
        // The sensor's rows are done: reset and go on to the next sensor; a failed step stops the
        // read.
        if (!q.next()) {
            if (q.failed())
                return false;
            q.reset();
            active = false;
            continue;
        }
        if (skipping) {
            int size = 0;
            const char *text = q.text(0, &size);
            // Passes over rows already returned. Paused at time text "…10:00:00" with key 500, the
            // resumed read brings keys 498 and 500 of that text again, which are skipped, and
            // returns 501.
            if (sameOrderText(text, size) && q.integer64(1) <= resumeKey)
                continue;
            skipping = false;
        }
        // The pause is only marked here; the row just read is still returned.
        if (slice.due())
            pauseDue = true;
        return true;
    }
}

KeyRangeReader::KeyRangeReader(QSqlDatabase db, const QString &columns, qint64 firstKey, qint64 lastKey)
    : q(db, QStringLiteral("SELECT TCON_TIME, ID_TCON%1 FROM I_TEST_CONDITIONS NOT INDEXED"
                           " WHERE ID_TCON >= ?1 AND ID_TCON <= ?2 ORDER BY ID_TCON")
                .arg(extraColumns(columns))
                .toUtf8())
{
    q.bind(1, firstKey);
    q.bind(2, lastKey);
    slice.start();
}

bool KeyRangeReader::next()
{
    if (!q.prepared() || ended)
        return false;
    if (pauseDue) {
        // The key of the last row returned is read before the reset drops the row; the read
        // resumes one key after it.
        const qint64 lastKey = q.integer64(1);
        if (!endTransaction(q, between, slice)) {
            ended = true;
            return false;
        }
        pauseDue = false;
        q.bind(1, lastKey + 1);
    }
    if (!q.next())
        return false;
    if (slice.due())
        pauseDue = true;
    return true;
}
