#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The simulated USB device as the QML tests see it: plug, unplug, read back
// what the screens wrote, fill the log and inject faults.
class SimControl : public QObject
{
    Q_OBJECT

public:
    explicit SimControl(QObject *parent = nullptr);

    Q_INVOKABLE void reset();
    Q_INVOKABLE void plugSensor(const QString &type);
    Q_INVOKABLE void plugBridge();
    Q_INVOKABLE void unplug();
    // An identification text of a device that is neither sensor nor bridge.
    Q_INVOKABLE void plugOther(const QString &idn);

    // The device's state: texts as written, limits and values as numbers.
    Q_INVOKABLE QVariantMap state() const;
    Q_INVOKABLE void setResetFwStatus(int status);
    // Records {time, temp, hum, pres, battery} appended to the ring.
    Q_INVOKABLE void writeLog(const QVariantList &records);

    // Faults on requests whose byte 0 is `code`.
    Q_INVOKABLE void noReply(int code);
    // Every reply to `code` carries the given bytes: {"index": value, ...}.
    Q_INVOKABLE void patchReply(int code, const QVariantMap &bytes);
    Q_INVOKABLE void unplugAt(int code, int skip);
    Q_INVOKABLE int requestCount(int code) const;

    // QML warnings seen since the last clear: a screen must not produce any.
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE void clearWarnings();

    static void recordWarning(const QString &message);
};
