#include "server/tripmapreplies.h"

#include "models/numbertext.h"
#include "models/sensorrules.h"
#include "models/localzone.h"
#include "models/timeutil.h"
#include "server/replymembers.h"
#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/servertime.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <system_error>
#include <vector>

using namespace ReplyValue;

namespace {

// The members of a track point, in the order objects keep them.
enum PointMember { Date, Hum, HumHigh, HumLow, Lat, Long, Pres, PresHigh, PresLow, Temp, TempHigh, TempLow };
const ReplyMembers pointMembers{"date", "hum", "hum_high", "hum_low", "lat", "long",
                                "pres", "pres_high", "pres_low", "temp", "temp_high", "temp_low"};

// Numbers, by far the most common, are read directly.
void readReading(const QCborValue &v, double &field)
{
    if (v.isDouble() || v.isInteger())
        field = v.toDouble();
    else
        ReplyValue::readReading(v.toJsonValue(), field);
}

void readPointReadings(const QVector<QCborValue> &v, MeasRecord &m)
{
    readReading(v.at(Temp), m.temp);
    readReading(v.at(TempLow), m.temp_low);
    readReading(v.at(TempHigh), m.temp_high);
    readReading(v.at(Hum), m.hum);
    readReading(v.at(HumLow), m.hum_low);
    readReading(v.at(HumHigh), m.hum_high);
    readReading(v.at(Pres), m.pres);
    readReading(v.at(PresLow), m.pres_low);
    readReading(v.at(PresHigh), m.pres_high);
}

// Local "hh:mm" of Unix times, with the offsets of the day it read last.
class ClockText
{
public:
    QString hhmm(quint32 t)
    {
        QString out;
        appendHhmm(out, t);
        return out;
    }

    void appendHhmm(QString &out, quint32 t)
    {
        const qint64 local = qint64(t) + offsets.at(qint64(t));
        const int minutes = int(((local % 86400) + 86400) % 86400 / 60);
        const int h = minutes / 60;
        const int m = minutes % 60;
        const QChar text[5] = {QLatin1Char(char('0' + h / 10)), QLatin1Char(char('0' + h % 10)), QLatin1Char(':'),
                               QLatin1Char(char('0' + m / 10)), QLatin1Char(char('0' + m % 10))};
        out.append(text, 5);
    }

private:
    LocalOffsets offsets;
};

// Server text in a pop-up, escaped; most texts (numbers) need nothing.
void appendEscaped(QString &out, const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '<' || u == '>' || u == '&' || u == '"') {
            out += text.toHtmlEscaped();
            return;
        }
    }
    out += text;
}

QString guardedText(const QJsonValue &v)
{
    if (!v.isString())
        return toText(v);
    const QString text = v.toString();
    return text == QLatin1String("null") ? QString() : text;
}

QString guardedText(const QCborValue &v)
{
    if (!v.isString())
        return toText(v.toJsonValue());
    const QString text = v.toString();
    return text == QLatin1String("null") ? QString() : text;
}

QString text(const QCborValue &v)
{
    return v.isString() ? v.toString() : toText(v.toJsonValue());
}

QString guardedText(const QJsonObject &object, const char *name)
{
    return guardedText(object.value(key(name)));
}

// A coordinate text that is a number; an absent or null one (empty here) is no place.
bool isNumber(const QString &text, double &value)
{
    if (text.isEmpty())
        return false;
    value = NumberText::toDouble(text);
    if (value != 0)
        return true;
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// Positions that the map cannot place (missing, exactly "0", beyond the
// ranges, or not finite, such as "-1e400") stay off it: read as 0,0 they
// would pull the track and its bounds across the globe.
bool placeable(const QString &lat, const QString &lon)
{
    if (lat == QLatin1String("0") || lon == QLatin1String("0"))
        return false;
    double la = 0, lo = 0;
    if (!isNumber(lat, la) || !isNumber(lon, lo))
        return false;
    return std::isfinite(la) && std::isfinite(lo) && lo < 180.0 && la < 90.0;
}

// One line of a measurement pop-up: value and limits. The limits seldom
// change along a trip, so their text is written again only when they do.
class RangeLine
{
public:
    RangeLine(const char *label, const QString &unit)
        : label(QLatin1String(label))
        , unit(unit)
    {
    }

    void append(QString &out, double value, double low, double high)
    {
        if (!written || low != lastLow || high != lastHigh) {
            limits = QStringLiteral("(");
            NumberText::appendTwoDecimals(limits, low);
            limits += QLatin1String("...");
            NumberText::appendTwoDecimals(limits, high);
            limits += QLatin1String(")<br>");
            lastLow = low;
            lastHigh = high;
            written = true;
        }
        out += label;
        NumberText::appendTwoDecimals(out, value);
        out += unit;
        out += limits;
    }

private:
    QLatin1String label;
    QString unit;
    QString limits;
    double lastLow = 0;
    double lastHigh = 0;
    bool written = false;
};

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

// The track's points as they come: each is a marker's position, taken
// while its texts are fresh in the cache. The map is built once at the end,
// in time order, which is far cheaper than inserting 100,000 points one by
// one; its nodes take the texts over without touching them again.
class TrackBuilder
{
public:
    void reserve(int size) { points.reserve(size); }
    void add(quint32 key, const QString &lat, const QString &lon) { points.append(Point{key, TrackPoint{lat, lon}}); }
    bool isEmpty() const { return points.isEmpty(); }
    // The point with the greatest time; of several at that time, the last added.
    TrackPoint last() const
    {
        int best = 0;
        for (int i = 1; i < points.size(); ++i) {
            if (points.at(i).key >= points.at(best).key)
                best = i;
        }
        return points.at(best).at;
    }
    // Of points with the same time the last added stays, as repeated inserts would leave it.
    QMap<quint32, TrackPoint> build()
    {
        // Each sensor's points usually come in time order: merging those runs
        // is cheaper than sorting. Both keep points of the same time in order.
        const auto earlier = [](const Point &a, const Point &b) { return a.key < b.key; };
        QVector<int> runs{0};
        for (int i = 1; i < points.size(); ++i) {
            if (points.at(i).key < points.at(i - 1).key)
                runs.append(i);
        }
        runs.append(points.size());
        if (runs.size() > 64) {
            std::stable_sort(points.begin(), points.end(), earlier);
        } else {
            while (runs.size() > 2) {
                QVector<int> merged{0};
                for (int r = 0; r + 2 < runs.size(); r += 2) {
                    std::inplace_merge(points.begin() + runs.at(r), points.begin() + runs.at(r + 1),
                                       points.begin() + runs.at(r + 2), earlier);
                    merged.append(runs.at(r + 2));
                }
                if (runs.size() % 2 == 0)
                    merged.append(runs.last());
                runs = merged;
            }
        }
        QMap<quint32, TrackPoint> track;
        const TrackPoint none;
        for (int i = 0; i < points.size(); ++i) {
            if (i + 1 < points.size() && points.at(i + 1).key == points.at(i).key)
                continue;
            auto node = track.insert(track.cend(), points.at(i).key, none);
            node->lat.swap(points[i].at.lat);
            node->lon.swap(points[i].at.lon);
        }
        points.clear();
        return track;
    }

private:
    struct Point {
        quint32 key = 0;
        TrackPoint at;
    };

    QVector<Point> points;
};

void addMarker(TrackBuilder &track, QVector<TripMarkerRecord> &markers, quint32 key, TripMarkerRecord &&marker)
{
    track.add(key, marker.lat, marker.lon);
    markers.append(std::move(marker));
}

// Points of a series usually come in time order; they are then appended at the end.
void insertPoint(QMap<quint32, MeasRecord> &history, quint32 key, const MeasRecord &m)
{
    if (history.isEmpty() || (history.cend() - 1).key() < key)
        history.insert(history.cend(), key, m);
    else
        history.insert(key, m);
}

bool hasDate(const QJsonObject &object)
{
    const QJsonValue date = object.value(key("date"));
    return !(date.isUndefined() || date.isNull() || isNullText(date));
}

// A position or reading without a time has no place in the time-ordered track
// and series: it would be drawn at their end, as if it were the last. It is
// left off, as a point without a place is.
bool timed(quint32 key)
{
    return key != TimeUtil::invalidTime;
}

// One sensor of the reply: its record, and its markers with their times in reply order.
struct SensorPart {
    SensorRecord record;
    QVector<TripMarkerRecord> markers;
    QVector<quint32> keys;
};

SensorPart readSensor(const QJsonObject &sensor, int offset)
{
    ServerTime time(offset);
    ClockText clock;
    SensorPart part;
    SensorRecord &record = part.record;
    record.Sens_NAME = toText(sensor.value(key("name")));
    record.Sens_MAC = toText(sensor.value(key("mac")));
    record.Sens_type = toInt(sensor.value(key("type")));
    // The pop-up is rich text: what the server names is escaped.
    const QString head = QStringLiteral("<b>") + record.Sens_NAME.toHtmlEscaped() + QStringLiteral(" (")
                         + record.Sens_MAC.toHtmlEscaped() + QStringLiteral(")</b><br>");
    const bool hum = SensorRules::hasHumidity(record.Sens_type);
    const bool pres = SensorRules::hasPressure(record.Sens_type);
    RangeLine temperature("<b>T=", QStringLiteral(" ºC</b> "));
    RangeLine humidity("<b>H=", QStringLiteral(" %</b> "));
    RangeLine pressure("<b>p=", QStringLiteral(" kPa</b> "));
    // Each pop-up is written here first and then copied at its own size.
    QString popup;
    popup.reserve(head.size() + 256);
    MeasRecord m;
    QVector<QCborValue> values;
    const QJsonObject points = sensor.value(key("meas")).toObject();
    part.markers.reserve(points.size());
    part.keys.reserve(points.size());
    for (const QJsonValue &p : points) {
        pointMembers.read(p.toObject(), values);
        const quint32 k = time.key(text(values.at(Date)));
        readPointReadings(values, m);
        m.lat = guardedText(values.at(Lat));
        m.lon = guardedText(values.at(Long));
        if (!timed(k))
            continue;
        insertPoint(record.history, k, m);
        if (!placeable(m.lat, m.lon))
            continue;

        TripMarkerRecord marker;
        marker.mac = record.Sens_MAC;
        marker.lat = m.lat;
        marker.lon = m.lon;
        const bool out = m.temp > m.temp_high || m.temp < m.temp_low || m.hum > m.hum_high || m.hum < m.hum_low
                         || m.pres > m.pres_high || m.pres < m.pres_low;
        marker.type = out ? 2 : 1;
        popup.resize(0);
        popup += head;
        clock.appendHhmm(popup, k);
        popup += QLatin1String("<br>");
        temperature.append(popup, m.temp, m.temp_low, m.temp_high);
        if (hum)
            humidity.append(popup, m.hum, m.hum_low, m.hum_high);
        if (pres)
            pressure.append(popup, m.pres, m.pres_low, m.pres_high);
        appendEscaped(popup, m.lat);
        popup += QLatin1String(", ");
        appendEscaped(popup, m.lon);
        marker.popup = QString(popup.constData(), popup.size());
        part.markers.append(std::move(marker));
        part.keys.append(k);
    }
    return part;
}

// The sensors share nothing until their markers join the track, so a trip of
// several sensors is read on as many cores: the window waits for the slowest
// sensor instead of all of them. The result is the same as one after another.
void readSensors(const QJsonObject &sensorsObject, int offset, TrackBuilder &track,
                 QVector<TripMarkerRecord> &markers, QVector<SensorRecord> &sensors)
{
    std::vector<QJsonObject> objects;
    for (const QJsonValue &s : sensorsObject)
        objects.push_back(s.toObject());
    std::vector<SensorPart> parts(objects.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < objects.size(); i = next++)
            parts[i] = readSensor(objects[i], offset);
    };
    const size_t cores = size_t(std::max(1, QThread::idealThreadCount()));
    const size_t helpers = objects.size() > 1 ? std::min(objects.size(), cores) - 1 : 0;
    std::vector<std::future<void>> others;
    for (size_t i = 0; i < helpers; ++i) {
        try {
            others.push_back(std::async(std::launch::async, work));
        } catch (const std::system_error &) {
            break; // no thread to be had: this one reads the rest
        }
    }
    work();
    for (std::future<void> &other : others)
        other.get();

    for (SensorPart &part : parts) {
        for (int i = 0; i < part.markers.size(); ++i)
            addMarker(track, markers, part.keys.at(i), std::move(part.markers[i]));
        sensors.append(std::move(part.record));
    }
}

} // namespace

bool parseMeasFromTrip(const QJsonDocument &doc, QMap<quint32, TrackPoint> &track,
                       QVector<TripMarkerRecord> &markers, QVector<SensorRecord> &sensors, int offset)
{
    if (!doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    const QJsonObject sensorsObject = object.value(key("sensors")).toObject();
    const QJsonArray stations = object.value(key("bsCoords")).toArray();
    const QJsonArray cutOffs = object.value(key("otsechki")).toArray();
    int expected = stations.size() + cutOffs.size() + 2;
    for (const QJsonValue &s : sensorsObject)
        expected += s.toObject().value(key("meas")).toObject().size();
    // The large blocks are taken before the old trip is freed: the new trip's
    // many small blocks then reuse the old one's, and the allocator is not
    // made to merge all of them first.
    TrackBuilder points;
    points.reserve(expected);
    track.clear();
    markers.clear();
    sensors.clear();
    markers.reserve(expected);
    sensors.reserve(sensorsObject.size());
    readSensors(sensorsObject, offset, points, markers, sensors);
    ServerTime time(offset);
    ClockText clock;

    for (const QJsonValue &s : stations) {
        const QJsonObject element = s.toObject();
        Position at = readPosition(element, time);
        if (!placeable(at.lat, at.lon) || !timed(at.key))
            continue;
        TripMarkerRecord marker;
        marker.dateTime = toText(element.value(key("date")));
        marker.lat = at.lat;
        marker.lon = at.lon;
        marker.popup = QCoreApplication::translate("QObject", "Добавить разгрузку");
        marker.type = 4;
        addMarker(points, markers, at.key, std::move(marker));
    }

    for (const QJsonValue &c : cutOffs) {
        const QJsonObject element = c.toObject();
        Position at = readPosition(element, time);
        if (!placeable(at.lat, at.lon) || !timed(at.key))
            continue;
        TripMarkerRecord marker;
        marker.lat = at.lat;
        marker.lon = at.lon;
        marker.popup = QStringLiteral("<b>") + clock.hhmm(at.key) + QStringLiteral("</b> ")
                       + guardedText(element, "client").toHtmlEscaped();
        marker.type = 3;
        addMarker(points, markers, at.key, std::move(marker));
    }

    // A trip without a start or end time has no marker for it.
    const QJsonObject start = object.value(key("tripStart")).toObject();
    if (hasDate(start)) {
        Position at = readPosition(start, time);
        if (placeable(at.lat, at.lon) && timed(at.key)) {
            TripMarkerRecord marker;
            marker.lat = at.lat;
            marker.lon = at.lon;
            marker.popup = QStringLiteral("<b>Start ") + clock.hhmm(at.key) + QStringLiteral("</b>");
            addMarker(points, markers, at.key, std::move(marker));
        }
    }

    const QJsonObject end = object.value(key("tripEnd")).toObject();
    Position at = hasDate(end) ? readPosition(end, time) : Position{TimeUtil::invalidTime, QString(), QString()};
    if (timed(at.key)) {
        bool known = placeable(at.lat, at.lon);
        // Without a usable end position the end is drawn at the last known one, when there is one.
        if (!known && !points.isEmpty()) {
            const TrackPoint last = points.last();
            at.lat = last.lat;
            at.lon = last.lon;
            known = true;
        }
        if (known) {
            TripMarkerRecord marker;
            marker.lat = at.lat;
            marker.lon = at.lon;
            marker.popup = QStringLiteral("<b>Stop ") + clock.hhmm(at.key) + QStringLiteral("</b>");
            addMarker(points, markers, at.key, std::move(marker));
        }
    }
    track = points.build();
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
        // A count without its day cannot stand in the row of days.
        if (timed(k))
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
        if (!timed(k))
            continue;
        cutOffs.insert(k, CutOffRecord{toText(bs.value(key("mac"))), toText(bs.value(key("name"))),
                                       toText(cutOff.value(key("stock"))), toText(cutOff.value(key("address")))});
    }
    return true;
}
