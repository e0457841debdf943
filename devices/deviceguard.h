#pragma once

#include <QString>

class UsbHidPort;

// What a device says it is: its identification text and its UID.
struct DeviceIdentity {
    QString idn;
    quint32 uid = 0;
    bool uidKnown = false;

    bool present() const { return !idn.isEmpty(); }
    QString uidText() const;
};

// Keeps writes on the device a page shows. check() reads the plugged
// device's identity; transfer() sends a request only while the link still
// leads to that device: once the handle was lost (replug, failed exchange)
// the identity is read again before anything else is sent. The caller holds
// the port for the whole sequence, so a replug invalidates the handle.
class DeviceGuard
{
public:
    // Unconfirmed: a device that does not tell its UID; nothing is written to it either.
    enum Verdict { Same, Other, Absent, Unconfirmed };

    // An empty idn accepts any identification text; the UID must match.
    DeviceGuard(UsbHidPort &port, const QString &idn, quint32 uid);

    static DeviceIdentity read(UsbHidPort &port);

    Verdict check();
    // The caller has just read this identity itself on the held port: it
    // counts as checked until the handle is lost.
    void assume(const DeviceIdentity &identity);
    // False without sending when another device (or none) is plugged.
    bool transfer(const quint8 *request, quint8 *reply);

    // After the last exchange of a sequence: when the handle was lost on the
    // way, who is plugged now is read, so that otherSeen() tells whether the
    // device was swapped rather than silent.
    void settle();

    bool otherSeen() const { return sawOther; }
    // Requests that reached the device (identity reads not counted): once
    // one did, the device may hold part of what the caller sends.
    int forwarded() const { return sent; }
    // The identity read last.
    const DeviceIdentity &found() const { return last; }

private:
    UsbHidPort &port;
    QString idn;
    quint32 uid;
    DeviceIdentity last;
    bool sawOther = false;
    bool confirmed = false;
    int sent = 0;
};
