/*
 * Computes the figures of storage reports. MeanKineticSum adds exp(-10000/T) for each finite
 * temperature in kelvin and turns the mean back into a temperature. ExcursionWalk opens a line at
 * an exit (leave) and closes it at the re-entry (enter); finish stamps a statistic onto the lines
 * added since the previous finish, so one walk can serve several sensors in turn. addToSummary
 * keeps each sensor's minimum, maximum, sum and count, and relies on a sensor's rows arriving
 * together. makeExcursionRows and addReportMeasRow serve callers that first group whole rows by
 * sensor.
 */
#include "reports/reportstats.h"

#include <cmath>
#include <limits>

namespace {
constexpr double activationOverGas = 83144.0 / 8.3144; // 10 000 K
constexpr double kelvin = 273.15;
const QString rowTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
} // namespace

void MeanKineticSum::add(double celsius)
{
    // Non-finite readings are skipped and not counted.
    if (!std::isfinite(celsius))
        return;
    sum += std::exp(-activationOverGas / (celsius + kelvin));
    ++count;
}

double MeanKineticSum::value() const
{
    if (count == 0)
        return std::numeric_limits<double>::quiet_NaN();
    // This inverts the sum. If every reading is t, the mean is exp(-10000/(t+273.15)), and this
    // gives back t exactly.
    return activationOverGas / -std::log(sum / count) - kelvin;
}

double meanKineticTemperature(const QVector<double> &temperatures)
{
    MeanKineticSum sum;
    for (double t : temperatures)
        sum.add(t);
    return sum.value();
}

double meanValue(const QVector<double> &values)
{
    double sum = 0;
    int count = 0;
    for (double v : values) {
        if (std::isfinite(v)) {
            sum += v;
            ++count;
        }
    }
    // No finite value gives NaN rather than a division by zero.
    return count ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

QString excursionDuration(qint64 seconds)
{
    // Negative spans are clamped to zero. For example, 90061 s leaves 3661 s after one whole day
    // and gives "01 01:01:01"; under a day only the clock part is shown.
    const qint64 d = qMax<qint64>(0, seconds);
    const qint64 rest = d % 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                              .arg(rest % 3600 / 60, 2, 10, QLatin1Char('0'))
                              .arg(rest % 60, 2, 10, QLatin1Char('0'));
    if (d < 86400)
        return clock;
    return QStringLiteral("%1 %2").arg(d / 86400, 2, 10, QLatin1Char('0')).arg(clock);
}

void ExcursionWalk::leave(int sensorId, const QString &sensorName, int rowKey, const QDateTime &time)
{
    // Each exit starts a fresh line. exitSecs is also kept outside the line, for the duration at
    // re-entry.
    open = true;
    line = ReportLineRecord();
    line.sensorId = sensorId;
    line.sensorName = sensorName;
    line.rowKey = rowKey;
    line.exit = time.toString(rowTimeFormat);
    exitSecs = time.toSecsSinceEpoch();
    line.exitSecs = exitSecs;
}

void ExcursionWalk::enter(const QDateTime &time)
{
    line.entry = time.toString(rowTimeFormat);
    line.entrySecs = time.toSecsSinceEpoch();
    line.duration = excursionDuration(line.entrySecs - exitSecs);
    lines.append(line);
    open = false;
}

void ExcursionWalk::finish(double statistic)
{
    // A line still open at finish gets "-" for its entry and duration; its entrySecs stays as
    // reset in leave.
    if (open) {
        line.entry = QStringLiteral("-");
        line.duration = QStringLiteral("-");
        lines.append(line);
        open = false;
    }
    // first marks where the current sensor's lines begin, so earlier sensors' statistics are not
    // overwritten.
    for (int i = first; i < lines.size(); ++i)
        lines[i].statistic = statistic;
    first = lines.size();
}

void makeExcursionRows(const QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportLineRecord> &lines,
                       bool temperature)
{
    for (auto it = rowsBySensor.cbegin(); it != rowsBySensor.cend(); ++it) {
        const QVector<ReportMeasRecord> &rows = it.value();
        QVector<double> values;
        values.reserve(rows.size());
        for (const ReportMeasRecord &r : rows)
            values.append(temperature ? r.temperature : r.humidity);
        // The statistic covers every row of the sensor and is computed before the walk.
        const double statistic = temperature ? meanKineticTemperature(values) : meanValue(values);

        // A new walk for each sensor appends to the shared lines.
        ExcursionWalk walk(lines);
        for (const ReportMeasRecord &r : rows) {
            // The first row of a type without humidity ends this sensor's humidity walk; finish
            // still runs.
            if (!temperature && !humidityModel(r.sensorType))
                break;
            walk.add(temperature ? r.temperature : r.humidity, temperature ? r.tempLow : r.humLow,
                     temperature ? r.tempHigh : r.humHigh, r.sensorId, r.sensorName, r.rowKey,
                     [&r] { return r.time; });
        }
        walk.finish(statistic);
    }
}

QString commentLabelText(const QString &sensorName, const QDateTime &time)
{
    // For example, a name followed by " (hh:mm:ss dd.MM.yyyy)" filled in with the time.
    return sensorName + time.toString(QStringLiteral(" (hh:mm:ss dd.MM.yyyy)"));
}

namespace {
// Widens a quantity's figures by a value that can be read.
void takeValue(double v, double &min, double &max, double &sum, int &count)
{
    if (!std::isfinite(v))
        return;
    if (count == 0) {
        // The first readable value replaces the NaN placeholders set by addToSummary.
        min = max = sum = v;
    } else {
        min = qMin(min, v);
        max = qMax(max, v);
        sum += v;
    }
    ++count;
}
} // namespace

void addToSummary(QVector<ReportSensorSummary> &summaries, const QMap<int, ReportSensorInfo> &sensorInfo,
                  int sensorId, double temperature, double humidity)
{
    // A new summary starts only when the sensor differs from the last one, so a sensor whose rows
    // are split gets two summaries.
    if (summaries.isEmpty() || summaries.last().sensorId != sensorId) {
        const ReportSensorInfo info = sensorInfo.value(sensorId);
        ReportSensorSummary s;
        s.sensorName = info.sensorName;
        s.sensorType = info.sensorType;
        s.sensorId = sensorId;
        // NaN placeholders keep a sensor with no readable value empty; its later division stays
        // NaN.
        const double none = std::numeric_limits<double>::quiet_NaN();
        s.tempMin = s.tempMax = s.tempSum = none;
        s.humMin = s.humMax = s.humSum = none;
        summaries.append(s);
    }
    ReportSensorSummary &s = summaries.last();
    takeValue(temperature, s.tempMin, s.tempMax, s.tempSum, s.tempCount);
    takeValue(humidity, s.humMin, s.humMax, s.humSum, s.humCount);
    // count includes rows whose values could not be read.
    ++s.count;
}

void addReportMeasRow(const ReportMeasRecord &row, int sensorId, int rowKey, const QString &sensorName,
                      double temperature, double humidity, const QDateTime &time,
                      const QMap<int, ReportSensorInfo> &sensorInfo,
                      QMap<int, QVector<ReportMeasRecord>> &rowsBySensor, QVector<ReportSensorSummary> &summaries,
                      QMap<int, ReportCommentLabel> &commentLabels)
{
    ReportMeasRecord filed = row;
    filed.rowKey = rowKey;
    rowsBySensor[sensorId].append(filed);

    // Only a label already present is given its text; labels are created elsewhere.
    auto label = commentLabels.find(rowKey);
    if (label != commentLabels.end())
        label->label = commentLabelText(sensorName, time);

    addToSummary(summaries, sensorInfo, sensorId, temperature, humidity);
}
