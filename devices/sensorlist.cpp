/*
 * Reads one user's sensor list from the store into parallel columns and keeps the list's check
 * marks in step after a reload. sensorList_Read first reads the user's filter with
 * sensorList_UserFilter. It then builds the list query from listColumns, narrowed to the filtered
 * ids through sensorList_IdText, and hands each admitted row to appendRow. A failure at either
 * step yields empty rows and the store's reason. sensorList_MergeChecked works on its own, on the
 * ids of a list already read.
 */
#include "devices/sensorlist.h"
#include "devices/deviceslog.h"

#include "models/timeutil.h"
#include "app/storeerror.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// The column order fixes the indexes appendRow reads: 0 is ID_SENS, 6 is SENS_TYPE (read by the
// caller before filtering), and 18 is SENS_LEVEL, stored as snr.
const char *const listColumns =
    "SELECT ID_SENS, SENS_COND_TIME_LAST, SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST, SENS_UID, SENS_TYPE,"
    " SENS_NAME, SENS_BATT_LEVEL, SENS_TEMP_HIGH, SENS_TEMP_LOW, SENS_HUM_HIGH, SENS_HUM_LOW, SENS_PRES_HIGH,"
    " SENS_PRES_LOW, SENS_APPLAY_SETTINGS, SENS_MEAS_INTERVAL, SENS_TX_INTERVAL, SENS_LEVEL"
    " FROM S_CONDITIONAL_SENSORS";

// Appends exactly one value to every column, so all columns keep the same length and one index
// names one sensor throughout.
void appendRow(SensorListRows &r, const QSqlQuery &q, int type, StoredTimeReader &times)
{
    r.id.append(q.value(0).toInt());
    r.time.append(double(TimeUtil::storedToUnix(q.value(1), &times)));
    r.temp.append(q.value(2).toDouble());
    r.hum.append(q.value(3).toDouble());
    r.pres.append(q.value(4).toDouble());
    r.uid.append(q.value(5).toString());
    r.type.append(type);
    r.name.append(q.value(7).toString());
    r.bat.append(sensorList_BatteryPercent(q.value(8).toDouble()));
    r.tempHigh.append(q.value(9).toDouble());
    r.tempLow.append(q.value(10).toDouble());
    r.humHigh.append(q.value(11).toDouble());
    r.humLow.append(q.value(12).toDouble());
    r.presHigh.append(q.value(13).toDouble());
    r.presLow.append(q.value(14).toDouble());
    r.applySettings.append(q.value(15).toBool());
    r.measInt.append(q.value(16).toInt());
    r.txInt.append(q.value(17).toInt());
    r.snr.append(q.value(18).toInt());
}

} // namespace

void SensorListRows::reserve(int n)
{
    for (QVector<int> *v : {&id, &type, &measInt, &txInt, &snr})
        v->reserve(n);
    for (QVector<double> *v : {&time, &temp, &hum, &pres, &bat, &tempHigh, &tempLow, &humHigh, &humLow, &presHigh, &presLow})
        v->reserve(n);
    uid.reserve(n);
    name.reserve(n);
    applySettings.reserve(n);
}

QVector<int> sensorList_UserFilter(QSqlDatabase db, int idUser, bool *ok, QString *error)
{
    QVector<int> ids;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool read = q.prepare(QStringLiteral("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = :user"));
    if (read) {
        q.bindValue(QStringLiteral(":user"), idUser);
        if (q.exec())
            while (q.next())
                ids.append(q.value(0).toInt());
        // An exec failure or an error while stepping leaves read false; a query that ran and found
        // no rows gives an empty filter with read true, which means every sensor is shown.
        read = q.isActive() && !q.lastError().isValid();
    }
    if (ok)
        *ok = read;
    if (!read && error)
        *error = StoreError::of(q);
    // On failure the ids collected so far are dropped, so a partly read filter is never used to
    // narrow the list.
    return read ? ids : QVector<int>();
}

QString sensorList_IdText(const QVector<int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

SensorListRows sensorList_Read(QSqlDatabase db, int idUser, bool firstLine, bool secondLine, int expectedRows,
                               QString *error)
{
    SensorListRows rows;
    bool filterRead = false;
    QString why;
    const QVector<int> filter = sensorList_UserFilter(db, idUser, &filterRead, &why);
    if (!filterRead) {
        if (error)
            *error = why;
        return rows;
    }
    rows.reserve(expectedRows);
    QSqlQuery q(db);
    q.setForwardOnly(true);

    // The id list holds integers read above, never text from a user.
    QString sql = QString::fromLatin1(listColumns);
    // Example: filter {3, 7, 12} appends " WHERE ID_SENS in (3,7,12)"; an empty filter adds no
    // clause and lists every sensor.
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ID_SENS in (%1)").arg(sensorList_IdText(filter));
    sql += QStringLiteral(" ORDER BY SENS_NAME ASC");
    if (q.exec(sql)) {
        StoredTimeReader times;
        while (q.next()) {
            const int type = q.value(6).toInt();
            // Model lines are chosen here, row by row, rather than in SQL, using the type already
            // read from column 6.
            if (sensorList_Admits(type, firstLine, secondLine))
                appendRow(rows, q, type, times);
        }
        // An error met while stepping discards the rows read so far and falls through to the
        // failure path below.
        if (!q.lastError().isValid())
            return rows;
    }
    if (error)
        *error = StoreError::of(q);
    return SensorListRows();
}

bool sensorList_Admits(int type, bool firstLine, bool secondLine)
{
    // Code 7 belongs to neither line: with both lines enabled, codes up to 6 (negatives too) and
    // codes from 8 up pass, and 7 never does.
    return (firstLine && type <= 6) || (secondLine && type > 7);
}

double sensorList_BatteryPercent(double volts)
{
    if (volts > 4.5)
        return 100;
    // Example: 4.2 V gives (4.2 - 3.0) / 0.015 = 80, and exactly 4.5 V gives 100; below 3.0 V the
    // result is negative, so 2.9 V gives about -6.7.
    return (volts - 3.0) / 0.015;
}

void sensorList_MergeChecked(QVariantMap &checked, const QVector<int> &listed)
{
    // Usually the list holds the same sensors as before: then every mark stays as it is.
    QVector<int> ids = listed;
    std::sort(ids.begin(), ids.end());
    // Duplicates are removed so that the size comparison below counts each sensor only once.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (checked.size() == ids.size()) {
        bool same = true;
        for (auto it = checked.cbegin(); same && it != checked.cend(); ++it) {
            bool ok = false;
            const int id = it.key().toInt(&ok, 10);
            same = ok && std::binary_search(ids.cbegin(), ids.cend(), id);
        }
        if (same)
            return;
    }

    QStringList keys;
    keys.reserve(ids.size());
    for (int id : qAsConst(ids))
        keys << QString::number(id);
    // The keys are sorted as strings, the order QMap keeps, so "12" comes before "3"; this lets a
    // single iterator walk the old map forward alongside them.
    std::sort(keys.begin(), keys.end());
    // One walk over both sorted key lists; the new map is built in key order.
    QVariantMap next;
    auto old = checked.constBegin();
    const QVariant checkedMark(true);
    for (const QString &key : qAsConst(keys)) {
        // Old keys below the current one belong to sensors no longer listed; skipping them drops
        // their marks.
        while (old != checked.constEnd() && old.key() < key)
            ++old;
        const bool known = old != checked.constEnd() && old.key() == key;
        // Inserting at the end hint appends in order. Example: old {"3": false, "5": true} and
        // listed {3, 8} give {"3": false, "8": true}.
        next.insert(next.constEnd(), key, known ? old.value() : checkedMark);
    }
    checked = next;
}
