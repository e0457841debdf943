/*
 * Reads the stored rows of a set of sensors between two instants and hands each one to a callback.
 * readStoreRows fixes the newest key once. It then runs a pass in the index's plain text order.
 * readPass converts each time, drops the end-day rows outside the instants, and stops the pass as
 * OutOfOrder as soon as a sensor's time goes back. In that case the caller's restart is called and
 * a second pass orders each sensor's texts as times. Both passes use the same newest key, so they
 * see the same rows.
 */
#include "reports/storerows.h"

#include "models/storedtime.h"
#include "reports/storedperiod.h"
#include "reports/slicedrows.h"
#include "reports/storestatement.h"

#include <QStringList>

#include <algorithm>

namespace {

enum class Pass { Done, Failed, OutOfOrder };

Pass readPass(QSqlDatabase db, const QVector<int> &ids, qint64 lower, qint64 upper, qint64 newestKey,
              SensorRowReader::Order order, const std::function<void(const StoreRow &)> &each, QString *error)
{
    // The upper instant is included, so the bound is taken one second later: with upper 1000,
    // every text below the one of 1001 passes, which keeps 1000.999.
    SensorRowReader q(db,
                      QStringLiteral("TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM, TCON_HUM_LOW, TCON_HUM_HIGH,"
                                     " TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH"),
                      ids, StoredPeriod::lowerBound(lower).toUtf8(), StoredPeriod::upperBound(upper + 1).toUtf8(),
                      newestKey, order);
    if (!q.prepared()) {
        *error = q.errorText();
        return Pass::Failed;
    }
    StoredTimeReader reader;
    StoredPeriod::TimeOrder timeOrder;
    StoreRow row;
    while (q.next()) {
        const StoreStatement &r = q.row();
        // row.time points into the statement's text and is only valid until the next step, so each
        // must copy whatever it keeps.
        row.time = r.text(0, &row.timeSize);
        row.secs = reader.toUnix(row.time, row.timeSize);
        // The bounds also let through rows of the end days in the other form.
        if (row.secs < lower || row.secs > upper)
            continue;
        row.sensorId = q.sensorId();
        // A pass stops at the first time that goes back; rows already handed to each are handed
        // again after restart.
        if (!timeOrder.follows(row.sensorId, row.secs))
            return Pass::OutOfOrder;
        // Column 1 is ID_TCON; the caller's columns start at 2.
        row.key = r.integer(1);
        row.temp = r.measured(2);
        row.tempLow = r.real(3);
        row.tempHigh = r.real(4);
        row.hum = r.measured(5);
        row.humLow = r.real(6);
        row.humHigh = r.real(7);
        row.pres = r.measured(8);
        row.presLow = r.real(9);
        row.presHigh = r.real(10);
        each(row);
    }
    if (!q.failed())
        return Pass::Done;
    *error = q.errorText();
    return Pass::Failed;
}

// The ids of a list the program formatted, ascending and each once.
QVector<int> idsOf(const QString &ids)
{
    QVector<int> out;
    // Empty pieces between commas are skipped; a piece that is not a number becomes 0 through
    // toInt.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(id.trimmed().toInt());
    // Sorted and made unique because SensorRowReader reads sensors in ascending id, one after
    // another.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each, const std::function<void()> &restart,
                   QString *error)
{
    QString why;
    const QVector<int> sensors = idsOf(ids);
    // Rows stored while the report reads are left to the next one.
    const qint64 newestKey = newestStoredKey(db, &why);
    // When the newest key cannot be read, no pass runs and the read fails with the store's reason.
    Pass pass = newestKey < 0 ? Pass::Failed
                              : readPass(db, sensors, lower, upper, newestKey, SensorRowReader::Order::Text, each, &why);
    if (pass == Pass::OutOfOrder) {
        restart();
        pass = readPass(db, sensors, lower, upper, newestKey, SensorRowReader::Order::MixedForms, each, &why);
    }
    // why is only copied out when the caller gave somewhere to put it.
    if (pass != Pass::Done && error)
        *error = why;
    return pass == Pass::Done;
}
