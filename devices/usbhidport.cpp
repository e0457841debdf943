/*
 * Runs one request/reply exchange at a time with the HID device that has this class's fixed vendor
 * and product ids. A single process-wide mutex guards every exchange and every reader or writer of
 * the port's state, so openDevice and closeDevice expect the caller to hold it already. exchange
 * opens the device on demand, writes the request as one report, then reads in slices until a reply
 * comes or the deadline passes. A failed write, a failed read or a timeout closes the handle, so
 * the next exchange reopens it. hold and release keep a count; while it is above zero the handle
 * stays open between exchanges.
 */
#include "devices/usbhidport.h"

#include "devices/usbcodec.h"

#include "devices/usblog.h"
#include "devices/usbprotocol.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>

#include <hidapi.h>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcUsb, "corvane.usb")

namespace {
// One device, one conversation at a time, whichever thread asks.
QMutex &linkMutex()
{
    // A function-local static, so every UsbHidPort shares this one lock, created on first use.
    static QMutex mutex;
    return mutex;
}
} // namespace

UsbHidPort::UsbHidPort(QObject *parent)
    : QObject(parent)
{
}

UsbHidPort::~UsbHidPort()
{
    // Taking the lock first means the handle is never closed under an exchange running on another
    // thread.
    QMutexLocker lock(&linkMutex());
    closeDevice();
}

bool UsbHidPort::init()
{
    return hid_init() == 0;
}

void UsbHidPort::usbExit()
{
    hid_exit();
}

void UsbHidPort::setTimeouts(int readSliceMs, int deadlineMs)
{
    QMutexLocker lock(&linkMutex());
    // Both values are clamped to at least 1 ms: setTimeouts(0, -5) gives a 1 ms slice and a 1 ms
    // deadline.
    readSlice = std::max(1, readSliceMs);
    deadline = std::max(1, deadlineMs);
}

void UsbHidPort::hold()
{
    QMutexLocker lock(&linkMutex());
    ++holds;
}

void UsbHidPort::release()
{
    QMutexLocker lock(&linkMutex());
    // A release with no matching hold leaves the count at zero. Only the release that brings it to
    // zero closes the device.
    if (holds > 0 && --holds == 0)
        closeDevice();
}

int UsbHidPort::openCount() const
{
    QMutexLocker lock(&linkMutex());
    return opens;
}

bool UsbHidPort::isOpen() const
{
    QMutexLocker lock(&linkMutex());
    return handle != nullptr;
}

bool UsbHidPort::openDevice()
{
    // An open handle is reused, so opens counts only real opens.
    if (handle)
        return true;
    // A null serial number opens the first device with these ids.
    handle = hid_open(vendorId, productId, nullptr);
    if (!handle)
        return false;
    ++opens;
    return true;
}

void UsbHidPort::closeDevice()
{
    if (handle) {
        hid_close(handle);
        handle = nullptr;
    }
}

bool UsbHidPort::usbTransfer(unsigned short vid, unsigned short pid, const quint8 *request, quint8 *reply)
{
    if (vid != vendorId || pid != productId) {
        // Zeroed, so a refused call leaves no stale bytes for the caller.
        std::memset(reply, 0, UsbProtocol::bufferSize);
        qCWarning(lcUsb) << "unknown device ids" << vid << pid;
        return false;
    }
    return exchange(request, reply) == NoFailure;
}

UsbHidPort::Failure UsbHidPort::exchange(const quint8 *request, quint8 *reply)
{
    QMutexLocker lock(&linkMutex());
    // Zeroed before any way out, so every failure returns an all-zero reply.
    std::memset(reply, 0, UsbProtocol::bufferSize);

    if (!openDevice()) {
        qCDebug(lcUsb).noquote() << "open Device ERROR";
        return NotSent;
    }

    unsigned char report[UsbProtocol::reportSize];
    // hidapi takes the first byte as the report ID; the request bytes follow it.
    report[0] = 0;
    std::memcpy(report + 1, request, UsbProtocol::requestSize);
    if (hid_write(handle, report, sizeof report) < 0) {
        qCDebug(lcUsb).noquote() << "write() ERROR";
        closeDevice();
        return NotSent;
    }

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Each read waits min(slice, left). With a 1500 ms deadline and a 50 ms slice there are up
        // to 30 reads, and with 20 ms left the last read waits 20 ms.
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0) {
            qCWarning(lcUsb) << "no reply within" << deadline << "ms";
            closeDevice();
            return NoReply;
        }
        const int got = hid_read_timeout(handle, reply, UsbProtocol::reportSize, int(std::min<qint64>(readSlice, left)));
        if (got < 0) {
            qCDebug(lcUsb).noquote() << "read() ERROR";
            closeDevice();
            return LinkFailed;
        }
        // A return of 0 means this slice timed out, so the loop goes on.
        if (got > 0)
            break;
    }
    // An unheld exchange closes the device at once; a held one stays open for the next exchange.
    if (holds == 0)
        closeDevice();
    return NoFailure;
}

QString UsbHidPort::identify()
{
    const quint8 request[UsbProtocol::bufferSize] = {UsbProtocol::GET_IDN, UsbProtocol::subIdn};
    quint8 reply[UsbProtocol::bufferSize];
    transfer(request, reply);
    return readDeviceText(reply);
}
