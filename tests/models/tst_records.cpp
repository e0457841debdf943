/*
 * Pins the exact field types of the record structs at compile time and checks at run time that
 * numbers and flags start at zero, even when the memory under a record held other bytes. The
 * static_asserts fail the build when a type changes. overGarbage builds each record in a reused
 * static buffer filled with a pattern, so a member left without a default keeps pattern bytes and
 * the comparisons fail.
 */
#include "models/bsrecord.h"
#include "models/clientrecord.h"
#include "models/sensorrecord.h"
#include "models/triprecord.h"
#include "models/userentry.h"

#include <QtTest>
#include <cstring>
#include <new>
#include <type_traits>

// The widths are part of the data: a server number too wide for a field keeps its low bits,
// and history keys are unsigned seconds.
using BsHistory = QMap<quint32, BsHistoryEntry>;
using MeasHistory = QMap<quint32, MeasRecord>;
// Requires the exact declared type, not just a convertible one, so widening a quint8 to int also
// breaks the build. The message names the record and the field.
#define FIELD(record, field, type) static_assert(std::is_same_v<decltype(record::field), type>, #record "::" #field)
FIELD(BsRecord, car_id, quint32);
FIELD(BsRecord, BS_gms_hw, quint8);
FIELD(BsRecord, BS_gsm_signal, quint8);
FIELD(BsRecord, batlevel, quint8);
FIELD(BsRecord, BS_pwr_type, quint8);
FIELD(BsRecord, BS_rf_qty, quint8);
FIELD(BsRecord, BS_rf_status, quint8);
FIELD(BsRecord, history, BsHistory);
FIELD(SensorRecord, Sens_calibr_interval, qint8);
FIELD(SensorRecord, batlevel, quint8);
FIELD(SensorRecord, Sens_Pres_low, double);
FIELD(SensorRecord, Sens_x, qint16);
FIELD(SensorRecord, Sens_y, qint16);
FIELD(SensorRecord, history, MeasHistory);
FIELD(MeasRecord, lon, QString);
FIELD(TripRecord, trip_id, quint32);
FIELD(TripRecord, carId, quint32);
FIELD(CarTripRecord, trip_id, qint32);
FIELD(TripMarkerRecord, lon, QString);
FIELD(TrackPoint, lon, QString);
FIELD(ClientChoiceRecord, cid, QVector<qint32>);
FIELD(StockRecord, report_full, bool);
FIELD(UserEntry, blocked_at, bool);
FIELD(UserEntry, rsGroups, QVector<UserGroupEntry>);
#undef FIELD

namespace {

// Builds a record over memory full of garbage, so a field without a default shows
// (built with -fno-lifetime-dse, so the garbage is really written first).
template <typename T>
const T &overGarbage()
{
    // One buffer per record type, reused on each call; alignas lets any T live in it.
    alignas(T) static unsigned char buffer[sizeof(T)];
    // Every byte gets the same nonzero pattern, so an uninitialised number or flag shows up as
    // nonzero.
    std::memset(buffer, 0xA5, sizeof buffer);
    // There are no parentheses after T. Default-initialisation leaves members without initialisers
    // as they were, while T() could zero them and hide the gap.
    return *new (buffer) T;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each record is built over the pattern bytes, so any nonzero number or true flag means a
    // member lacks a default.
    void numbersAndFlagsStartAtZero()
    {
        const BsRecord &bs = overGarbage<BsRecord>();
        QCOMPARE(bs.Id_BS, 0);
        QCOMPARE(bs.car_id, 0u);
        QCOMPARE(bs.BS_type, 0);
        // Every one of these fields is unsigned, so a zero sum means each one is zero.
        QCOMPARE(int(bs.BS_gms_hw) + int(bs.BS_gsm_signal) + int(bs.batlevel) + int(bs.BS_pwr_type)
                     + int(bs.BS_rf_qty) + int(bs.BS_rf_status),
                 0);
        QVERIFY(!bs.BS_gsm_status && !bs.BS_bat_chrg && !bs.BS_New_Sett_Apply);
        QCOMPARE(bs.BS_trip_id, 0);
        QVERIFY(bs.history.isEmpty() && bs.BS_MAC.isEmpty());

        const SensorRecord &s = overGarbage<SensorRecord>();
        QCOMPARE(s.Id_sens + s.Id_BS + s.Sens_type + s.Sens_calibr_interval + s.batlevel + s.Sens_Meas_interval
                     + s.Sens_TX_Interval + s.Sens_x + s.Sens_y,
                 0);
        for (double v : {s.Meas_temp, s.Sens_Temp_low, s.Sens_Temp_high, s.Sens_Temp_step, s.Meas_Hum,
                         s.Sens_Hum_low, s.Sens_Hum_high, s.Sens_Hum_step, s.Meas_Pres, s.Sens_Pres_low,
                         s.Sens_Pres_high, s.Sens_Pres_step})
            QCOMPARE(v, 0.0);
        QVERIFY(!s.Sens_New_Sett_Apply);

        const MeasRecord &m = overGarbage<MeasRecord>();
        for (double v : {m.temp, m.temp_low, m.temp_high, m.hum, m.hum_low, m.hum_high, m.pres, m.pres_low,
                         m.pres_high})
            QCOMPARE(v, 0.0);

        const TripRecord &t = overGarbage<TripRecord>();
        // Both ids are unsigned, so the zero sum needs both to be zero.
        QCOMPARE(t.trip_id + t.carId, 0u);
        QVERIFY(t.choice.cid.isEmpty());
        const CarTripRecord &c = overGarbage<CarTripRecord>();
        QCOMPARE(c.trip_id + c.carId, 0);
        QCOMPARE(overGarbage<TripMarkerRecord>().type, 0);
        QCOMPARE(overGarbage<ClientRecord>().client_id, 0);
        const StockRecord &st = overGarbage<StockRecord>();
        QCOMPARE(st.stock_id, 0);
        QVERIFY(!st.report_full);
        const UserEntry &u = overGarbage<UserEntry>();
        QCOMPARE(u.id + u.role, 0);
        QVERIFY(!u.blocked_at);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
