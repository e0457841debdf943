/*
 * Reads and writes one sensor's configuration row in S_CONDITIONAL_SENSORS for a configuration
 * screen, and answers through signals rather than return values. thbConf_GetID runs one query and
 * turns the row into display values. It emits setInfo, setMeas and setRadio on every path, and
 * keeps any read failure in readError for getReadError. thbConf_WriteToDB checks the screen's
 * texts against the model's family and updates only the columns that model measures, while
 * thbSetAlert writes all six alert limits; each reports with an Ok or ERROR signal. The stored
 * transmit interval counts measurement intervals, so the write divides and the read multiplies.
 */
#include "devices/thbconfigact.h"
#include "devices/deviceslog.h"

#include "app/storeerror.h"
#include "app/userdatabase.h"
#include "models/modelcodes.h"
#include "models/timeutil.h"

#include <QDateTime>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcDevices, "corvane.devices")

namespace {

// Rounds through text: 23.456 with 2 decimals becomes "23.46" and then 23.46. A null value reads
// as 0.
double rounded(const QVariant &v, int decimals)
{
    return QString::number(v.toDouble(), 'f', decimals).toDouble();
}

// A null alert limit becomes an empty text, which parseAlert turns back into NULL, so an unset
// limit survives a read and a write. A value of 5 gives "5.0".
QString alertText(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 1);
}

// A limit typed on the screen: a finite number with a decimal point.
bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    // Trimming lets " 21.5 " pass. A text that parses to a non-finite value is still refused.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// An alert limit: empty means none (NULL), anything else must be a number.
bool parseAlert(const QString &text, QVariant *value)
{
    // Only a truly empty text means none. A single space is not empty here, trims to nothing in
    // parseNumber and is refused.
    if (text.isEmpty()) {
        *value = QVariant(QVariant::Double);
        return true;
    }
    double v = 0;
    if (!parseNumber(text, &v))
        return false;
    *value = v;
    return true;
}

// Which limit pairs a model has: temperature, humidity and pressure; temperature and humidity; or
// temperature only.
enum class Family { None, TempHumPres, TempHum, Temp };

// Any type text outside the six listed gives None, which thbConf_WriteToDB refuses.
Family familyOf(const QString &devType)
{
    if (devType == QLatin1String("ZRX1") || devType == QLatin1String("ZRX1B"))
        return Family::TempHumPres;
    if (devType == QLatin1String("ZRX1C") || devType == QLatin1String("ZRX2"))
        return Family::TempHum;
    if (devType == QLatin1String("ZRX2B") || devType == QLatin1String("ZRX2C"))
        return Family::Temp;
    return Family::None;
}

} // namespace

ThbConfigAct::ThbConfigAct(QObject *parent)
    : QObject(parent)
{
}

void ThbConfigAct::thbConf_GetID(int id)
{
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral(
        "SELECT SENS_TYPE, SENS_NAME, SENS_UID, SENS_BATT_LEVEL, SENS_TEMP_LOW, SENS_TEMP_HIGH, SENS_HUM_LOW,"
        " SENS_HUM_HIGH, SENS_PRES_LOW, SENS_PRES_HIGH, SENS_MEAS_INTERVAL, SENS_TX_INTERVAL, SENS_COND_TIME_LAST,"
        " SENS_TEMP_LAST, SENS_HUM_LAST, SENS_PRESS_LAST, SENS_APPLAY_SETTINGS, SENS_ALERT_TEMP_LOW,"
        " SENS_ALERT_TEMP_HIGH, SENS_ALERT_HUM_LOW, SENS_ALERT_HUM_HIGH, SENS_ALERT_PRES_LOW, SENS_ALERT_PRES_HIGH"
        " FROM S_CONDITIONAL_SENSORS WHERE ID_SENS = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    const bool ok = q.exec();
    qCDebug(lcDevices) << "THB CONFIG" << ok;
    // Reset on each call, so getReadError reports only the latest read.
    readError = ok ? QString() : StoreError::of(q);
    if (!ok)
        qCWarning(lcDevices).noquote() << "sensor" << id << "not read:" << readError;

    // These defaults are what every signal carries when the query fails or finds no row. A missing
    // row leaves readError empty.
    QString devType, uid, name, date;
    double bat = 0, time = 0;
    bool fSettings = false;
    double limits[6] = {0, 0, 0, 0, 0, 0};
    double last[3] = {0, 0, 0};
    QString alerts[6];
    int measInt = 0, periodSend = 0;

    // Only the first row for the id is used.
    if (ok && q.next()) {
        devType = modelText(q.value(0).toInt());
        name = q.value(1).toString().trimmed();
        uid = q.value(2).toString();
        bat = rounded(q.value(3), 2);
        for (int i = 0; i < 6; ++i)
            limits[i] = rounded(q.value(4 + i), 1);
        measInt = q.value(10).toInt();
        // A product beyond the int range is shown as the largest period rather than wrapping.
        const qint64 period = qint64(measInt) * q.value(11).toInt();
        periodSend = int(qBound<qint64>(std::numeric_limits<int>::min(), period, std::numeric_limits<int>::max()));
        // An invalid stored time leaves date empty, while the raw value still goes out as time.
        const quint32 secs = TimeUtil::storedToUnix(q.value(12));
        time = double(secs);
        if (secs != TimeUtil::invalidTime)
            date = TimeUtil::fromUnix(secs, QStringLiteral("hh:mm:ss dd.MM.yy"));
        for (int i = 0; i < 3; ++i)
            last[i] = rounded(q.value(13 + i), 2);
        fSettings = q.value(16).toInt() != 0;
        // Columns 17-22 hold the alert limits in the same low/high order as limits 4-9.
        for (int i = 0; i < 6; ++i)
            alerts[i] = alertText(q.value(17 + i));
    } else if (q.lastError().isValid()) {
        readError = StoreError::of(q);
    }

    // Emitted on every path, so the screen is always refreshed, with zeros and empty texts after a
    // failure.
    emit setInfo(devType, uid, name, date, bat, fSettings);
    emit setMeas(last[0], limits[0], limits[1], last[1], limits[2], limits[3], last[2], limits[4], limits[5],
                 alerts[0], alerts[1], alerts[2], alerts[3], alerts[4], alerts[5]);
    emit setRadio(time, measInt, periodSend);
}

QString ThbConfigAct::getReadError()
{
    return readError;
}

void ThbConfigAct::thbConf_WriteToDB(int id, QString devType, QString devName, QString TempLow, QString TempHigh,
                                     QString HumLow, QString HumHigh, QString PresLow, QString PresHigh,
                                     QString MeasInt, QString PeriodSend)
{
    const Family family = familyOf(devType);
    // Logs the reason and emits setParamERROR. Being void, it can end the slot through return
    // refuse(...).
    const auto refuse = [this](const QString &why) {
        qCDebug(lcDevices) << why;
        emit setParamERROR();
    };
    if (family == Family::None)
        return refuse(QStringLiteral("unknown sensor model %1").arg(devType));

    // Only the limits the model measures are written, so only those must be numbers.
    double tLow = 0, tHigh = 0, hLow = 0, hHigh = 0, pLow = 0, pHigh = 0;
    // The && chain stops at the first bad text. For a Temp model the humidity and pressure texts
    // are never read.
    bool numbers = parseNumber(TempLow, &tLow) && parseNumber(TempHigh, &tHigh);
    if (family != Family::Temp)
        numbers = numbers && parseNumber(HumLow, &hLow) && parseNumber(HumHigh, &hHigh);
    if (family == Family::TempHumPres)
        numbers = numbers && parseNumber(PresLow, &pLow) && parseNumber(PresHigh, &pHigh);
    if (!numbers)
        return refuse(QStringLiteral("a limit is not a number"));

    // The transmit interval counts measurement intervals; neither may be 0.
    bool okMeas = false, okPeriod = false;
    const int measInt = MeasInt.toInt(&okMeas, 10);
    const int period = PeriodSend.toInt(&okPeriod, 10);
    // period / measInt == 0 refuses a transmit period shorter than the measurement interval, e.g.
    // measInt 60 with PeriodSend 50.
    if (!okMeas || !okPeriod || measInt <= 0 || period <= 0 || period / measInt == 0)
        return refuse(QStringLiteral("intervals out of range: %1 %2").arg(MeasInt, PeriodSend));
    // Integer division: measInt 60 and PeriodSend 310 store 5, which thbConf_GetID reads back as
    // 60 * 5 = 300.
    const int txInt = period / measInt;

    // The SET list holds only the family's columns, so limits the model lacks keep their stored
    // values. The placeholders bound below must match this list.
    QString sql = QStringLiteral("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME=:devName, SENS_TEMP_LOW=:tempLow,"
                                 " SENS_TEMP_HIGH=:tempHigh,");
    if (family != Family::Temp)
        sql += QStringLiteral(" SENS_HUM_LOW=:humLow, SENS_HUM_HIGH=:humHigh,");
    if (family == Family::TempHumPres)
        sql += QStringLiteral(" SENS_PRES_LOW=:presLow, SENS_PRES_HIGH=:presHigh,");
    // Setting SENS_APPLAY_SETTINGS to 1 is what thbConf_GetID later reports as fSettings.
    sql += QStringLiteral(" SENS_MEAS_INTERVAL=:measInt, SENS_TX_INTERVAL=:periodSend, SENS_APPLAY_SETTINGS = 1"
                          " WHERE ID_SENS=:idSens");

    QSqlQuery q(UserDataBase::instance()->database());
    if (!q.prepare(sql))
        return refuse(q.lastError().text());
    // devName is bound as typed; thbConf_GetID trims it on the way back.
    q.bindValue(QStringLiteral(":devName"), devName);
    q.bindValue(QStringLiteral(":tempLow"), tLow);
    q.bindValue(QStringLiteral(":tempHigh"), tHigh);
    if (family != Family::Temp) {
        q.bindValue(QStringLiteral(":humLow"), hLow);
        q.bindValue(QStringLiteral(":humHigh"), hHigh);
    }
    if (family == Family::TempHumPres) {
        q.bindValue(QStringLiteral(":presLow"), pLow);
        q.bindValue(QStringLiteral(":presHigh"), pHigh);
    }
    q.bindValue(QStringLiteral(":measInt"), measInt);
    q.bindValue(QStringLiteral(":periodSend"), txInt);
    q.bindValue(QStringLiteral(":idSens"), id);
    if (!q.exec())
        return refuse(q.lastError().text());
    emit setParamOk();
}

void ThbConfigAct::thbSetAlert(int id, QString TempAlertMin, QString TempAlertMax, QString HumAlertMin,
                               QString HumAlertMax, QString PresAlertMin, QString PresAlertMax)
{
    // The order matches the positional placeholders of the UPDATE below.
    const QString texts[6] = {TempAlertMin, TempAlertMax, HumAlertMin, HumAlertMax, PresAlertMin, PresAlertMax};
    QVariant values[6];
    // All six texts are checked before the store is touched, so one bad text writes nothing.
    for (int i = 0; i < 6; ++i) {
        if (!parseAlert(texts[i], &values[i])) {
            emit setAlertERROR();
            return;
        }
    }
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral("UPDATE S_CONDITIONAL_SENSORS SET SENS_ALERT_TEMP_LOW=?, SENS_ALERT_TEMP_HIGH=?,"
                             " SENS_ALERT_HUM_LOW=?, SENS_ALERT_HUM_HIGH=?, SENS_ALERT_PRES_LOW=?,"
                             " SENS_ALERT_PRES_HIGH=? WHERE ID_SENS=?"));
    // Null variants write NULL and clear that limit. All six columns are written whatever the
    // model.
    for (const QVariant &v : values)
        q.addBindValue(v);
    // The id binds last, to the WHERE placeholder.
    q.addBindValue(id);
    if (q.exec())
        emit setAlertOk();
    else
        emit setAlertERROR();
}
