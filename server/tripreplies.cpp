/*
 * Turns the server's trip replies into trip records for the car-trip list and the two trip tables.
 * Each parser builds a ServerTime from the caller's offset and passes every server time string
 * through it. Rows share three helpers: readCommon fills the dates, trip id, MAC and name;
 * readCells builds the min/max/avg summary cells; readSubTripClient fills the delivery-point
 * choice. parseTripsBsArray walks cars, then stations, then trips by itself, while the two table
 * parsers hand each row to ReplyShape::readList. Trip ids go through tripIdRounded or
 * tripIdTruncated, which give 0 for anything outside the 32-bit unsigned range.
 */
#include "server/tripreplies.h"

#include "models/timeutil.h"
#include "server/replyshape.h"
#include "server/replyvalue.h"
#include "server/servertime.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

using namespace ReplyValue;

namespace {

// The largest quint32. Ids above it, or below zero, become 0 rather than wrapping.
constexpr double maxId = 4294967295.0;

// Rejects NaN, infinities and values out of range before the cast, because casting such a double
// to quint32 is undefined. For example, 12.0 gives 12 and 4294967296.0 gives 0.
quint32 idInRange(double d)
{
    if (!std::isfinite(d) || d < 0 || d > maxId)
        return 0;
    return quint32(d);
}

// The server's time moved by its offset, in a display format; empty when it does not parse.
QString shifted(ServerTime &time, const QJsonValue &v, const QString &format)
{
    // An unparsed string comes back as TimeUtil::invalidTime, which is turned into an empty
    // display string instead of a formatted time.
    const quint32 t = time.key(toText(v));
    return t == TimeUtil::invalidTime ? QString() : TimeUtil::fromUnix(t, format);
}

QString text(const QJsonObject &row, const char *name)
{
    return toText(row.value(key(name)));
}

// A summary cell: the values joined by "/". Both tables are shown as rich
// text, so the values are escaped; in the trip table the last one, the
// excursion figure, is marked in orange.
QString cell(const QJsonObject &row, std::initializer_list<const char *> names, bool marked)
{
    QString out;
    // Counts down so that a slash follows every value but the last. Five temperature names give
    // "a/b/c/d/e", and when marked is set only e is wrapped in the orange span.
    int left = int(names.size());
    for (const char *name : names) {
        // Escaping each value before joining keeps server text from being read as markup in the
        // rich-text cell.
        const QString value = text(row, name).toHtmlEscaped();
        if (--left > 0)
            out += value + QLatin1Char('/');
        else if (marked)
            out += QStringLiteral("<rp style='color: #FDA700;' >") + value + QStringLiteral("</rp>");
        else
            out += value;
    }
    return out;
}

void readCells(const QJsonObject &row, TripRecord &r, bool marked)
{
    // The last name of each list (t_out, h_out, p_out) is the one that gets marked.
    r.tempCell = cell(row, {"t_min", "t_max", "t_avg", "mkt", "t_out"}, marked);
    r.humCell = cell(row, {"h_min", "h_max", "h_avg", "h_out"}, marked);
    r.presCell = cell(row, {"p_min", "p_max", "p_avg", "p_out"}, marked);
}

void readCommon(const QJsonObject &row, TripRecord &r, ServerTime &time)
{
    r.stDate = shifted(time, row.value(key("stDate")), TimeUtil::screenFormat);
    const QJsonValue end = row.value(key("endDate"));
    // An end date that isNullText accepts gives an empty string without being parsed.
    r.endDate = isNullText(end) ? QString() : shifted(time, end, TimeUtil::screenFormat);
    r.trip_id = tripIdRounded(row.value(key("trip_id")));
    r.mac = text(row, "mac");
    r.name = text(row, "name");
}

// The candidate delivery points of a sub-trip and the one chosen.
void readSubTripClient(const QJsonObject &client, TripRecord &r)
{
    r.hash = toText(client.value(key("hash")));
    r.client_cid = toText(client.value(key("client_cid")));
    // An empty client_cid means nothing was chosen, so no candidate is matched against it.
    const bool hasChoice = !r.client_cid.isEmpty();
    const int chosen = r.client_cid.toInt();
    const QJsonArray candidates = client.value(key("data")).toArray();
    for (const QJsonValue &c : candidates) {
        const QJsonObject candidate = c.toObject();
        const qint32 cid = toInt(candidate.value(key("cid")));
        const QString name = toText(candidate.value(key("client")));
        const QString address = toText(candidate.value(key("address")));
        // The three lists grow in step, so index i in cid, client and address belongs to the same
        // candidate.
        r.choice.cid.append(cid);
        r.choice.client.append(name);
        r.choice.address.append(address);
        // If several candidates share the chosen cid, the last one sets chosenClient.
        if (hasChoice && cid == chosen)
            r.chosenClient = name + QLatin1Char('\n') + address;
    }
    // When nothing matched, a placeholder translated in the "QObject" context is shown instead.
    if (r.chosenClient.isEmpty())
        r.chosenClient = QCoreApplication::translate("QObject", "Не задана");
}

} // namespace

quint32 tripIdRounded(const QJsonValue &v)
{
    // Numbers are rounded to the nearest whole number, with halves away from zero (12.5 gives 13).
    // Strings must be whole decimal numbers, so "12.5" gives 0. Any other type goes to toUInt.
    switch (v.type()) {
    case QJsonValue::Double:
        return idInRange(std::round(v.toDouble()));
    case QJsonValue::String: {
        bool ok = false;
        const qulonglong n = v.toString().toULongLong(&ok, 10);
        // A string above the range, such as "4294967296", gives 0 just as a parse failure does.
        return ok && n <= qulonglong(maxId) ? quint32(n) : 0;
    }
    default:
        return toUInt(v);
    }
}

quint32 tripIdTruncated(const QJsonValue &v)
{
    // Truncates toward zero, so 12.9 gives 12 and -0.5 gives 0.
    return idInRange(std::trunc(toReal(v)));
}

bool parseTripsBsArray(const QJsonDocument &doc, QVector<CarTripRecord> &list, int offset)
{
    if (!doc.isObject())
        return false;
    // The list is cleared only after the shape check, so a reply of the wrong shape leaves it
    // untouched.
    list.clear();
    ServerTime time(offset);
    // now is read once, so every trip is compared with the same instant.
    const qint64 now = TimeUtil::nowSecs();
    const QJsonObject cars = doc.object();
    // Keys of cars and stations are ignored; only their values are read.
    for (const QJsonValue &c : cars) {
        const QJsonObject entry = c.toObject();
        const QJsonObject car = entry.value(key("car")).toObject();
        const QString carNumber = toText(car.value(key("car")));
        const qint32 carId = toInt(car.value(key("carId")));
        const QJsonObject stations = entry.value(key("bss")).toObject();
        for (const QJsonValue &s : stations) {
            const QJsonObject station = s.toObject();
            const QJsonObject bs = station.value(key("bs")).toObject();
            const QString mac = toText(bs.value(key("mac")));
            const QString name = toText(bs.value(key("name")));
            const QJsonArray trips = station.value(key("trips")).toArray();
            for (const QJsonValue &t : trips) {
                const QJsonObject trip = t.toObject();
                const quint32 start = time.key(toText(trip.value(key("stDate"))));
                // Trips whose start does not parse, or lies after now, are skipped.
                if (start == TimeUtil::invalidTime || qint64(start) > now)
                    continue;
                CarTripRecord r;
                r.trip_id = qint32(tripIdTruncated(trip.value(key("trip_id"))));
                r.carId = carId;
                r.car = carNumber;
                r.mac = mac;
                r.name = name;
                // stDay and stDate come from the same start value, so the day and the full time
                // always agree.
                r.stDay = TimeUtil::fromUnix(start, TimeUtil::dayFormat);
                r.stDate = TimeUtil::fromUnix(start, TimeUtil::screenFormat);
                r.endDate = shifted(time, trip.value(key("endDate")), TimeUtil::screenFormat);
                list.append(r);
            }
        }
    }
    return true;
}

bool parseTripBsTable(const QJsonDocument &doc, QVector<TripRecord> &list, int offset)
{
    // time is captured by reference, and it lives on the stack for the whole readList call.
    ServerTime time(offset);
    return ReplyShape::readList(doc, list, [&time](const QJsonObject &row, TripRecord &r) {
        readCommon(row, r, time);
        // carId is rounded with the same rules as a trip id.
        r.carId = tripIdRounded(row.value(key("carId")));
        r.car = text(row, "car");
        r.hash = text(row, "hash");
        // true marks the excursion figure in orange. The sub-trip table passes false and leaves
        // its cells plain.
        readCells(row, r, true);
    });
}

bool parseSupTripBsTable(const QJsonDocument &doc, QVector<TripRecord> &list, int offset)
{
    ServerTime time(offset);
    return ReplyShape::readList(doc, list, [&time](const QJsonObject &row, TripRecord &r) {
        readCommon(row, r, time);
        readSubTripClient(row.value(key("client")).toObject(), r);
        readCells(row, r, false);
    });
}
