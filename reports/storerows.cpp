#include "reports/storerows.h"

#include "models/storedtime.h"
#include "reports/storedperiod.h"
#include "reports/storestatement.h"

namespace {

QByteArray statement(const QString &ids, const QString &timeOrder)
{
    return QStringLiteral("SELECT TCON_TIME, ID_SENS, TCON_TEMP, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM,"
                          " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON"
                          " FROM I_TEST_CONDITIONS WHERE ID_SENS in (%1) AND TCON_TIME >= ? AND TCON_TIME < ?"
                          " ORDER BY ID_SENS, %2, ID_TCON")
        .arg(ids, timeOrder)
        .toUtf8();
}

enum class Pass { Done, Failed, OutOfOrder };

Pass readPass(QSqlDatabase db, const QByteArray &sql, qint64 lower, qint64 upper,
              const std::function<void(const StoreRow &)> &each)
{
    StoreStatement q(db, sql);
    if (!q.prepared())
        return Pass::Failed;
    q.bind(1, StoredPeriod::lowerBound(lower).toUtf8());
    q.bind(2, StoredPeriod::upperBound(upper + 1).toUtf8());
    StoredTimeReader reader;
    StoredPeriod::TimeOrder order;
    StoreRow row;
    while (q.next()) {
        row.time = q.text(0, &row.timeSize);
        row.secs = reader.toUnix(row.time, row.timeSize);
        // The bounds also let through rows of the end days in the other form.
        if (row.secs < lower || row.secs > upper)
            continue;
        row.sensorId = q.integer(1);
        if (!order.follows(row.sensorId, row.secs))
            return Pass::OutOfOrder;
        row.temp = q.measured(2);
        row.tempLow = q.real(3);
        row.tempHigh = q.real(4);
        row.hum = q.measured(5);
        row.humLow = q.real(6);
        row.humHigh = q.real(7);
        row.pres = q.measured(8);
        row.presLow = q.real(9);
        row.presHigh = q.real(10);
        row.key = q.integer(11);
        each(row);
    }
    return q.failed() ? Pass::Failed : Pass::Done;
}

} // namespace

bool readStoreRows(QSqlDatabase db, const QString &ids, qint64 lower, qint64 upper,
                   const std::function<void(const StoreRow &)> &each, const std::function<void()> &restart)
{
    const Pass pass = readPass(db, statement(ids, QStringLiteral("TCON_TIME")), lower, upper, each);
    if (pass != Pass::OutOfOrder)
        return pass == Pass::Done;
    restart();
    return readPass(db, statement(ids, StoredPeriod::mixedFormsOrder()), lower, upper, each) == Pass::Done;
}
