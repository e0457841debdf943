#pragma once

#include "devices/usbmanager.h"
#include "tests/support/hidsim/hidsim.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Every signal of a UsbManager, in the order emitted, from any thread.
class ManagerRecorder : public QObject
{
public:
    struct Emitted {
        QByteArray name;
        QVariantList args;
    };

    explicit ManagerRecorder(UsbManager &manager);

    QVector<Emitted> all() const;
    QByteArrayList names() const;
    // Names without the busy-flag changes and the confirmed write commands.
    QByteArrayList results() const;
    // The write commands confirmed, in order.
    QStringList confirmed() const;
    // Arguments of the first emission of `name`; empty when there was none.
    QVariantList args(const QByteArray &name) const;
    int count(const QByteArray &name) const;
    // The busy flag's changes, in order.
    QVector<bool> busyChanges() const;
    // The progress values reported, in order.
    QVector<int> progress() const;
    void clear();

private:
    template <typename... Args>
    void record(UsbManager &m, void (UsbManager::*signal)(Args...), const char *name)
    {
        connect(&m, signal, this, [this, name](Args... a) {
            QMutexLocker lock(&mutex);
            log.append({name, QVariantList{QVariant::fromValue(a)...}});
        }, Qt::DirectConnection);
    }

    mutable QMutex mutex;
    QVector<Emitted> log;
};

namespace SimRequests {
// Request bytes 0-61 of every report the device received (report id removed).
QVector<QByteArray> all();
// Command of each request: "04", or "01.02" for codes that carry a sub-code.
QStringList commands();
// The i-th request whose code is `code`; empty when there is none.
QByteArray find(quint8 code, int occurrence = 0);
} // namespace SimRequests

// Bytes from a list of values, for comparing request fields.
QByteArray bytes(std::initializer_list<int> values);
QByteArray le32(quint32 value);
