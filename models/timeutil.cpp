#include "models/timeutil.h"

namespace {
std::function<qint64()> &testClock()
{
    static std::function<qint64()> c;
    return c;
}
} // namespace

namespace TimeUtil {

quint32 toUnix(const QString &text, const QString &format)
{
    const QDateTime dt = QDateTime::fromString(text, format);
    if (!dt.isValid())
        return invalidTime;
    const qint64 secs = dt.toSecsSinceEpoch();
    if (secs < 0 || secs >= qint64(invalidTime))
        return invalidTime;
    return quint32(secs);
}

QString fromUnix(quint32 seconds, const QString &format)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(format);
}

qint64 nowSecs()
{
    if (testClock())
        return testClock()();
    return QDateTime::currentSecsSinceEpoch();
}

void setClock(std::function<qint64()> c)
{
    testClock() = std::move(c);
}

} // namespace TimeUtil
