#pragma once

#include "devices/usbhidport.h"

#include <QByteArray>

#include <functional>

class DeviceGuard;

// Uploads a firmware image to a bridge in 60-byte chunks. Runs on the
// manager's thread; the caller restarts the device and reports the end.
class FirmwareUpload
{
public:
    // NotStarted: the start reached no device.
    enum Outcome { Done, Refused, Failed, Interrupted, NotStarted };
    struct Result {
        Outcome outcome = Failed;
        int error = 0; // the device's refusal code, or 1
        // The start reached the device but its answer did not come back: the
        // device may have taken it and no longer hold its old image whole.
        bool startUnanswered = false;
    };

    // The start goes through the guard when there is one, so that it reaches
    // only the bridge the image is meant for.
    FirmwareUpload(UsbHidPort &port, const QByteArray &image, DeviceGuard *guard = nullptr);

    // progress gets 0 once the device has accepted the start (from then on it
    // no longer holds its old image whole), then the share of the image sent,
    // 1 to 100, each value once; stop is asked between exchanges.
    Result run(const std::function<void(int)> &progress, const std::function<bool()> &stop);

private:
    UsbHidPort::Failure start(const quint8 *request, quint8 *reply);

    UsbHidPort &port;
    QByteArray image;
    DeviceGuard *guard;
};
