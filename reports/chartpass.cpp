#include "reports/chartpass.h"

#include "models/modelcodes.h"
#include "models/storedtime.h"
#include "reports/limittracker.h"
#include "reports/slicedrows.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Column numbers of the pass's rows.
enum Column { Time, Key, SensorId, Temp, Hum, Pres, TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh };

// A stored value as measured() gives it, asking its type only when it reads as 0 (as NULL does).
double measuredValue(const StoreStatement &q, int column)
{
    const double v = q.real(column);
    return v == 0 ? q.measured(column) : v;
}

// Copies the points of v that thinning keeps into a vector of just their size.
QVector<double> keptPoints(const QVector<double> &v, const QVector<int> &kept)
{
    QVector<double> out;
    out.reserve(kept.size());
    for (int i : kept)
        out.append(v.at(i));
    return out;
}

// Leaves out the points whose value is not finite; a series without such points is not touched.
void dropUnreadable(TestCondSeries &series)
{
    const QVector<double> &values = series.values;
    int out = 0;
    while (out < values.size() && std::isfinite(values.at(out)))
        ++out;
    if (out == values.size())
        return;
    for (int i = out; i < series.values.size(); ++i) {
        if (!std::isfinite(series.values.at(i)))
            continue;
        series.times[out] = series.times.at(i);
        series.values[out] = series.values.at(i);
        ++out;
    }
    series.times.resize(out);
    series.values.resize(out);
    series.times.squeeze();
    series.values.squeeze();
}

// The points of one sensor until its rows end. When the number of its rows is
// known beforehand, only the points that thinning keeps are held; otherwise
// all are, and thinned at the end.
struct PendingSensor {
    QVector<double> times, temp, hum, pres;
    // Rows expected of this sensor (-1: not known), rows seen, and the indices kept.
    int expected = -1;
    int seen = 0;
    QVector<int> kept;
    int nextKept = 0;

    void begin(int rowCount, int type)
    {
        expected = rowCount;
        kept = rowCount >= 0 && thinningStep(rowCount) > 1 ? thinnedIndices(rowCount) : QVector<int>();
        if (rowCount <= 0)
            return;
        // What is held is handed on as it stands: room for just the points kept.
        const int points = kept.isEmpty() ? rowCount : kept.size();
        times.reserve(points);
        temp.reserve(points);
        if (modelHasHumidity(type))
            hum.reserve(points);
        if (modelHasPressure(type))
            pres.reserve(points);
    }

    // Whether the next row's point is held.
    bool take()
    {
        const int index = seen++;
        if (expected < 0 || kept.isEmpty())
            return true;
        if (nextKept < kept.size() && kept.at(nextKept) == index) {
            ++nextKept;
            return true;
        }
        return false;
    }

    // The rows came as counted (always so when they were not counted).
    bool asCounted() const { return expected < 0 || seen == expected; }

    // Hands the points on as series and lets go of them.
    void flush(int id, const QString &name, QVector<TestCondSeries> &toT, QVector<TestCondSeries> &toH,
               QVector<TestCondSeries> &toP)
    {
        const QVector<int> thin = expected < 0 ? thinnedIndices(times.size()) : QVector<int>();
        const QVector<double> keptTimes = expected < 0 ? keptPoints(times, thin) : std::move(times);
        const auto add = [&](QVector<TestCondSeries> &to, QVector<double> &values) {
            if (values.isEmpty())
                return;
            TestCondSeries series;
            series.sensorId = id;
            series.sensorName = name;
            series.times = keptTimes;
            series.values = expected < 0 ? keptPoints(values, thin) : std::move(values);
            // Thinned by rows, so that the quantities of one row stay together; the
            // values that cannot be read (none stored, not finite) are left out after.
            dropUnreadable(series);
            if (!series.values.isEmpty())
                to.append(std::move(series));
        };
        if (!keptTimes.isEmpty()) {
            add(toT, temp);
            add(toH, hum);
            add(toP, pres);
        }
        times = temp = hum = pres = QVector<double>();
        kept = QVector<int>();
    }
};

// One quantity's range over one sensor's rows: as widenRange makes it from the
// preset, and the bounds of every readable value, so that the ranges of
// sensors join as if their rows had been read one sensor after another.
struct SensorRange {
    ValueRange fold{ChartData::rangeUnset, ChartData::rangeUnset};
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double v)
    {
        widenRange(fold, v);
        if (std::isfinite(v)) {
            low = qMin(low, v);
            high = qMax(high, v);
        }
    }

    void joinInto(ValueRange &range) const
    {
        if (low > high)
            return;
        if (range.first < -100.0 && range.second < -100.0) {
            range = fold;
            return;
        }
        range.first = qMin(range.first, low);
        range.second = qMax(range.second, high);
    }
};

} // namespace

struct ChartPass::Sensor {
    int id = 0;
    SensorInfo info;
    PendingSensor pending;
    ExcursionTrackerState tracker;
    SensorRange t, h, p;
    qint64 lastTime = -1;
    std::string lastText;
    bool flushed = false;
    QVector<TestCondSeries> seriesT, seriesH, seriesP;

    void flush()
    {
        if (flushed)
            return;
        flushed = true;
        pending.flush(id, info.name, seriesT, seriesH, seriesP);
    }
};

QString chartPassColumns()
{
    return QStringLiteral("ID_SENS, TCON_TEMP, TCON_HUM, TCON_PRES, TCON_TEMP_LOW, TCON_TEMP_HIGH, TCON_HUM_LOW,"
                          " TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH");
}

LoadProgress::LoadProgress(const JobControl &control)
    : control(control)
{
    sinceReport.start();
}

void LoadProgress::phase(int fromPercent, int toPercent)
{
    from = fromPercent;
    to = toPercent;
}

bool LoadProgress::at(double share)
{
    const int percent = from + int((to - from) * qBound(0.0, share, 1.0));
    if (percent != last || sinceReport.elapsed() >= 1000) {
        last = percent;
        sinceReport.restart();
        control.report(percent);
    }
    return !control.stopped();
}

void appendDistinct(TestCondLimits &limits, double time, double low, double high)
{
    for (int i = limits.times.size() - 1; i >= 0 && limits.times.at(i) == time; --i) {
        if (limits.low.at(i) == low && limits.high.at(i) == high)
            return;
    }
    limits.times.append(time);
    limits.low.append(low);
    limits.high.append(high);
}

void LimitCollector::add(int sensorId, double time, double low, double high)
{
    if (shared)
        return;
    if (!started) {
        started = true;
        limits.sensorId = sensorId;
    } else if (sensorId != limits.sensorId) {
        shared = true;
        limits = TestCondLimits();
        return;
    }
    appendDistinct(limits, time, low, high);
}

ChartPass::ChartPass(const QVector<int> &sensorIds, const QHash<int, SensorInfo> &infos, const RowCounts *counts,
                     qint64 lower, qint64 upper)
    : sensors(size_t(sensorIds.size()))
    , lower(lower)
    , upper(upper)
{
    for (int i = 0; i < sensorIds.size(); ++i) {
        Sensor &s = sensors[size_t(i)];
        s.id = sensorIds.at(i);
        s.info = infos.value(s.id);
        testCond_Reset(s.tracker);
        s.pending.begin(counts ? counts->sensors.value(s.id) : -1, s.info.type);
        indexOf.insert(s.id, i);
    }
}

ChartPass::~ChartPass() = default;

PassEnd ChartPass::ended(bool failed, const LoadProgress &progress) const
{
    if (progress.stopped())
        return PassEnd::Stopped;
    if (failed)
        return PassEnd::Failed;
    for (const Sensor &s : sensors) {
        if (!s.pending.asCounted())
            return PassEnd::Miscounted;
    }
    return PassEnd::Done;
}

PassEnd ChartPass::readByIndex(SensorRowReader &r, LoadProgress &progress)
{
    StoredTimeReader timeReader;
    Sensor *current = nullptr;
    int currentIndex = -1;
    qint64 lastTime = lower;
    const auto share = [&] {
        const double within = double(lastTime - lower) / double(upper - lower + 1);
        return (qMax(0, r.sensorsBegun() - 1) + qBound(0.0, within, 1.0)) / qMax(1, r.sensorCount());
    };
    r.between = [&] { return progress.at(share()); };
    quint32 rows = 0;
    while (r.next()) {
        // Looked at every few thousand rows; progress is told only between read
        // transactions, so that whoever hears it never holds writers out.
        if ((++rows & 4095) == 0 && progress.stopped())
            return PassEnd::Stopped;
        const int index = r.sensorsBegun() - 1;
        if (index != currentIndex) {
            // The sensor before has all its rows: its room goes back at once.
            if (current)
                current->flush();
            currentIndex = index;
            current = &sensors[size_t(index)];
        }
        int size = 0;
        const char *text = r.row().text(Time, &size);
        const qint64 t = timeReader.toUnix(text, size);
        if (t < lower || t > upper)
            continue;
        if (t < current->lastTime)
            return PassEnd::OutOfOrder;
        current->lastTime = t;
        lastTime = t;
        feed(*current, r.row(), r.row().integer64(Key), t);
    }
    return ended(r.failed(), progress);
}

namespace {

// a < b as SQLite compares texts (bytes, then length).
bool textBefore(const char *a, size_t an, const char *b, size_t bn)
{
    const int cmp = std::memcmp(a, b, qMin(an, bn));
    return cmp < 0 || (cmp == 0 && an < bn);
}

} // namespace

PassEnd ChartPass::readByKey(KeyRangeReader &r, qint64 firstKey, qint64 lastKey, const QByteArray &lowerText,
                             const QByteArray &upperText, LoadProgress &progress)
{
    StoredTimeReader timeReader;
    qint64 key = firstKey;
    const auto share = [&] { return double(key - firstKey) / double(qMax<qint64>(1, lastKey - firstKey)); };
    r.between = [&] { return progress.at(share()); };
    quint32 rows = 0;
    while (r.next()) {
        const StoreStatement &q = r.row();
        key = q.integer64(Key);
        if ((++rows & 4095) == 0 && progress.stopped())
            return PassEnd::Stopped;
        const auto found = indexOf.constFind(q.integer(SensorId));
        if (found == indexOf.constEnd())
            continue;
        Sensor &s = sensors[size_t(*found)];
        // The rows the index's reading takes: a text between the two bounds, then a time between them.
        if (!q.isText(Time))
            continue;
        int size = 0;
        const char *text = q.text(Time, &size);
        const size_t n = size_t(size);
        if (textBefore(text, n, lowerText.constData(), size_t(lowerText.size()))
            || !textBefore(text, n, upperText.constData(), size_t(upperText.size())))
            continue;
        const qint64 t = timeReader.toUnix(text, size);
        if (t < lower || t > upper)
            continue;
        // The index gives each sensor's rows by text, then key: keys rise here,
        // so the rows come in that order as long as the texts never fall.
        if (textBefore(text, n, s.lastText.data(), s.lastText.size()) || t < s.lastTime)
            return PassEnd::OutOfOrder;
        s.lastText.assign(text, size_t(size));
        s.lastTime = t;
        feed(s, q, key, t);
    }
    return ended(r.failed(), progress);
}

void ChartPass::feed(Sensor &s, const StoreStatement &q, qint64 key, qint64 t)
{
    // Only the columns of the quantities the model measures are read: each read is a call into SQLite.
    LimitRow row;
    row.key = int(key);
    row.sensorId = s.id;
    row.sensorType = s.info.type;
    row.time = t;
    row.t = measuredValue(q, Temp);
    row.tLow = q.real(TempLow);
    row.tHigh = q.real(TempHigh);
    if (modelHasHumidity(row.sensorType)) {
        row.h = measuredValue(q, Hum);
        row.hLow = q.real(HumLow);
        row.hHigh = q.real(HumHigh);
    }
    if (modelHasPressure(row.sensorType)) {
        row.p = measuredValue(q, Pres);
        row.pLow = q.real(PresLow);
        row.pHigh = q.real(PresHigh);
    }
    testCond_CheckLimits(s.tracker, row, s.info.name);

    const quint32 ut = quint32(t);
    if (!anyRow) {
        start = end = ut;
        anyRow = true;
    } else {
        start = qMin(start, ut);
        end = qMax(end, ut);
    }

    const double time = double(t);
    PendingSensor &pending = s.pending;
    const bool held = pending.take();
    if (held)
        pending.times.append(time);
    const auto quantity = [&](QVector<double> &points, SensorRange &range, LimitCollector &limits, double v,
                              double low, double high) {
        if (held)
            points.append(v);
        range.add(v);
        if (collectLimits)
            limits.add(s.id, time, low, high);
    };
    quantity(pending.temp, s.t, limitsT, row.t, row.tLow, row.tHigh);
    if (modelHasHumidity(row.sensorType))
        quantity(pending.hum, s.h, limitsH, row.h, row.hLow, row.hHigh);
    if (modelHasPressure(row.sensorType))
        quantity(pending.pres, s.p, limitsP, row.p, row.pLow, row.pHigh);
}

ChartData ChartPass::take(QVector<ThbNode> *nodes)
{
    ChartData data;
    data.rangeT = data.rangeH = data.rangeP = {ChartData::rangeUnset, ChartData::rangeUnset};
    if (nodes)
        nodes->clear();
    for (Sensor &s : sensors) {
        s.flush();
        data.seriesT += std::move(s.seriesT);
        data.seriesH += std::move(s.seriesH);
        data.seriesP += std::move(s.seriesP);
        s.t.joinInto(data.rangeT);
        s.h.joinInto(data.rangeH);
        s.p.joinInto(data.rangeP);
        if (nodes)
            *nodes += testCond_TakeNodes(s.tracker);
    }
    data.periodStart = start;
    data.periodEnd = end;
    return data;
}
