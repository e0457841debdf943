#include "server/tripmapreplies.h"

#include "models/timeutil.h"
#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/servertime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

using namespace ReplyValue;

namespace {

QLatin1String key(const char *name) { return QLatin1String(name); }

// Local "hh:mm" of Unix times; remembers the hour it wrote last, since a
// trip's points keep to a few hours.
class ClockText
{
public:
    QString hhmm(quint32 t)
    {
        if (!cached || t < start || t - start >= 3600) {
            const QDateTime dt = QDateTime::fromSecsSinceEpoch(qint64(t));
            const QTime local = dt.time();
            const qint64 hourStart = qint64(t) - local.minute() * 60 - local.second();
            // An hour is cached only when no clock change falls inside it.
            if (QDateTime::fromSecsSinceEpoch(hourStart).offsetFromUtc()
                != QDateTime::fromSecsSinceEpoch(hourStart + 3599).offsetFromUtc())
                return dt.toString(QStringLiteral("hh:mm"));
            cached = true;
            start = quint32(hourStart);
            hour = local.hour();
        }
        const int minute = int(t - start) / 60;
        const QChar out[5] = {QLatin1Char(char('0' + hour / 10)), QLatin1Char(char('0' + hour % 10)),
                              QLatin1Char(':'), QLatin1Char(char('0' + minute / 10)),
                              QLatin1Char(char('0' + minute % 10))};
        return QString(out, 5);
    }

private:
    bool cached = false;
    quint32 start = 0;
    int hour = 0;
};

// A reading that the server marks "null" keeps the previous point's value.
void readGuarded(const QJsonObject &point, const char *name, double &field)
{
    const QJsonValue v = point.value(key(name));
    if (v.isDouble())
        field = v.toDouble();
    else if (!isNullText(v))
        field = toReal(v);
}

QString guardedText(const QJsonObject &object, const char *name)
{
    const QJsonValue v = object.value(key(name));
    return isNullText(v) ? QString() : toText(v);
}

// Positions that the map cannot place (exactly "0", or beyond the ranges) stay off it.
bool placeable(const QString &lat, const QString &lon)
{
    if (lat == QLatin1String("0") || lon == QLatin1String("0"))
        return false;
    return lon.toDouble() < 180.0 && lat.toDouble() < 90.0;
}

bool hasHumidity(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
bool hasPressure(int type) { return type == 2 || type == 4; }

void appendRange(QString &out, const char *label, double value, const char *unit, double low, double high)
{
    out += QLatin1String(label);
    out += twoDecimals(value);
    out += QLatin1String(unit);
    out += QLatin1Char('(');
    out += twoDecimals(low);
    out += QLatin1String("...");
    out += twoDecimals(high);
    out += QLatin1String(")<br>");
}

struct Position {
    quint32 key = 0;
    QString lat;
    QString lon;
};

Position readPosition(const QJsonObject &object, ServerTime &time)
{
    return Position{time.key(toText(object.value(key("date")))), guardedText(object, "lat"),
                    guardedText(object, "long")};
}

void addMarker(QMap<quint32, TrackPoint> &track, QVector<TripMarkerRecord> &markers, quint32 key,
               TripMarkerRecord &&marker)
{
    track.insert(key, TrackPoint{marker.lat, marker.lon});
    markers.append(std::move(marker));
}

bool hasDate(const QJsonObject &object)
{
    const QJsonValue date = object.value(key("date"));
    return !(date.isUndefined() || date.isNull() || isNullText(date));
}

void readSensors(const QJsonObject &sensorsObject, QMap<quint32, TrackPoint> &track,
                 QVector<TripMarkerRecord> &markers, QVector<SensorRecord> &sensors, ServerTime &time,
                 ClockText &clock)
{
    for (const QJsonValue &s : sensorsObject) {
        const QJsonObject sensor = s.toObject();
        SensorRecord record;
        record.Sens_NAME = toText(sensor.value(key("name")));
        record.Sens_MAC = toText(sensor.value(key("mac")));
        record.Sens_type = toInt(sensor.value(key("type")));
        // The pop-up is rich text: what the server names is escaped.
        const QString head = QStringLiteral("<b>") + record.Sens_NAME.toHtmlEscaped() + QStringLiteral(" (")
                             + record.Sens_MAC.toHtmlEscaped() + QStringLiteral(")</b><br>");
        const bool hum = hasHumidity(record.Sens_type);
        const bool pres = hasPressure(record.Sens_type);
        MeasRecord m;
        const QJsonObject points = sensor.value(key("meas")).toObject();
        for (const QJsonValue &p : points) {
            const QJsonObject point = p.toObject();
            const quint32 k = time.key(toText(point.value(key("date"))));
            readGuarded(point, "temp", m.temp);
            readGuarded(point, "temp_low", m.temp_low);
            readGuarded(point, "temp_high", m.temp_high);
            readGuarded(point, "hum", m.hum);
            readGuarded(point, "hum_low", m.hum_low);
            readGuarded(point, "hum_high", m.hum_high);
            readGuarded(point, "pres", m.pres);
            readGuarded(point, "pres_low", m.pres_low);
            readGuarded(point, "pres_high", m.pres_high);
            m.lat = guardedText(point, "lat");
            m.lon = guardedText(point, "long");
            record.history.insert(k, m);
            if (!placeable(m.lat, m.lon))
                continue;

            TripMarkerRecord marker;
            marker.mac = record.Sens_MAC;
            marker.lat = m.lat;
            marker.lon = m.lon;
            const bool out = m.temp > m.temp_high || m.temp < m.temp_low || m.hum > m.hum_high || m.hum < m.hum_low
                             || m.pres > m.pres_high || m.pres < m.pres_low;
            marker.type = out ? 2 : 1;
            QString &popup = marker.popup;
            popup.reserve(head.size() + 160);
            popup += head;
            popup += clock.hhmm(k);
            popup += QLatin1String("<br>");
            appendRange(popup, "<b>T=", m.temp, " ºC</b> ", m.temp_low, m.temp_high);
            if (hum)
                appendRange(popup, "<b>H=", m.hum, " %</b> ", m.hum_low, m.hum_high);
            if (pres)
                appendRange(popup, "<b>p=", m.pres, " kPa</b> ", m.pres_low, m.pres_high);
            popup += m.lat.toHtmlEscaped();
            popup += QLatin1String(", ");
            popup += m.lon.toHtmlEscaped();
            addMarker(track, markers, k, std::move(marker));
        }
        sensors.append(record);
    }
}

} // namespace

QString twoDecimals(double v)
{
    // Whole hundredths are written directly; values near a rounding tie, very
    // large ones and negative values that round to zero are left to Qt.
    const double scaled = v * 100.0;
    if (!(std::fabs(scaled) < 1e15))
        return QString::number(v, 'f', 2);
    const double floorValue = std::floor(scaled);
    const double fraction = scaled - floorValue;
    if (std::fabs(fraction - 0.5) < 1e-6)
        return QString::number(v, 'f', 2);
    qint64 n = qint64(fraction > 0.5 ? floorValue + 1 : floorValue);
    if (v < 0 && n == 0)
        return QString::number(v, 'f', 2);
    const bool negative = n < 0;
    if (negative)
        n = -n;
    QChar buffer[24];
    int pos = 24;
    for (int i = 0; i < 2; ++i) {
        buffer[--pos] = QLatin1Char(char('0' + n % 10));
        n /= 10;
    }
    buffer[--pos] = QLatin1Char('.');
    do {
        buffer[--pos] = QLatin1Char(char('0' + n % 10));
        n /= 10;
    } while (n > 0);
    if (negative)
        buffer[--pos] = QLatin1Char('-');
    return QString(buffer + pos, 24 - pos);
}

bool parseMeasFromTrip(const QJsonDocument &doc, QMap<quint32, TrackPoint> &track,
                       QVector<TripMarkerRecord> &markers, QVector<SensorRecord> &sensors, int offset)
{
    if (!doc.isObject())
        return false;
    track.clear();
    markers.clear();
    sensors.clear();
    const QJsonObject object = doc.object();
    ServerTime time(offset);
    ClockText clock;
    readSensors(object.value(key("sensors")).toObject(), track, markers, sensors, time, clock);

    const QJsonArray stations = object.value(key("bsCoords")).toArray();
    for (const QJsonValue &s : stations) {
        const QJsonObject element = s.toObject();
        Position at = readPosition(element, time);
        if (!placeable(at.lat, at.lon))
            continue;
        TripMarkerRecord marker;
        marker.dateTime = toText(element.value(key("date")));
        marker.lat = at.lat;
        marker.lon = at.lon;
        marker.popup = QCoreApplication::translate("QObject", "Добавить разгрузку");
        marker.type = 4;
        addMarker(track, markers, at.key, std::move(marker));
    }

    const QJsonArray cutOffs = object.value(key("otsechki")).toArray();
    for (const QJsonValue &c : cutOffs) {
        const QJsonObject element = c.toObject();
        Position at = readPosition(element, time);
        if (!placeable(at.lat, at.lon))
            continue;
        TripMarkerRecord marker;
        marker.lat = at.lat;
        marker.lon = at.lon;
        marker.popup = QStringLiteral("<b>") + clock.hhmm(at.key) + QStringLiteral("</b> ")
                       + guardedText(element, "client").toHtmlEscaped();
        marker.type = 3;
        addMarker(track, markers, at.key, std::move(marker));
    }

    // A trip without a start or end time has no marker for it.
    const QJsonObject start = object.value(key("tripStart")).toObject();
    if (hasDate(start)) {
        Position at = readPosition(start, time);
        if (placeable(at.lat, at.lon)) {
            TripMarkerRecord marker;
            marker.lat = at.lat;
            marker.lon = at.lon;
            marker.popup = QStringLiteral("<b>Start ") + clock.hhmm(at.key) + QStringLiteral("</b>");
            addMarker(track, markers, at.key, std::move(marker));
        }
    }

    const QJsonObject end = object.value(key("tripEnd")).toObject();
    if (hasDate(end)) {
        Position at = readPosition(end, time);
        if (!placeable(at.lat, at.lon) || at.lat.isEmpty()) {
            // The end is drawn at the last known position, when there is one.
            if (track.isEmpty())
                return true;
            const TrackPoint &last = track.last();
            at.lat = last.lat;
            at.lon = last.lon;
        }
        TripMarkerRecord marker;
        marker.lat = at.lat;
        marker.lon = at.lon;
        marker.popup = QStringLiteral("<b>Stop ") + clock.hhmm(at.key) + QStringLiteral("</b>");
        addMarker(track, markers, at.key, std::move(marker));
    }
    return true;
}

bool parseDailyTrips(const QJsonDocument &doc, QMap<quint32, int> &days)
{
    if (!ReplyShape::isList(doc))
        return false;
    days.clear();
    const QJsonArray array = doc.array();
    for (const QJsonValue &element : array) {
        const QJsonObject day = element.toObject();
        const quint32 k = TimeUtil::toUnix(toText(day.value(key("day"))), QStringLiteral("yyyy-MM-dd"));
        days.insert(k, toText(day.value(key("shipments"))).toInt());
    }
    return true;
}

bool parseLastCutOff(const QJsonDocument &doc, QMap<quint32, CutOffRecord> &cutOffs)
{
    if (!ReplyShape::isList(doc))
        return false;
    cutOffs.clear();
    const QJsonArray array = doc.array();
    for (const QJsonValue &element : array) {
        const QJsonObject cutOff = element.toObject();
        const QJsonObject bs = cutOff.value(key("bs")).toObject();
        const quint32 k = TimeUtil::toUnix(toText(cutOff.value(key("date"))), TimeUtil::serverFormat);
        cutOffs.insert(k, CutOffRecord{toText(bs.value(key("mac"))), toText(bs.value(key("name"))),
                                       toText(cutOff.value(key("stock"))), toText(cutOff.value(key("address")))});
    }
    return true;
}
