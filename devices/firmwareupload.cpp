/*
 * Uploads a firmware image: one start request, then the image in chunks, with progress in percent.
 * The start may go through a DeviceGuard. Its forwarded() count tells a start that never left the
 * host from one that was sent but went unanswered. The chunks go straight over the port.
 */
#include "devices/firmwareupload.h"

#include "devices/deviceguard.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"
#include "devices/usbprotocol.h"

#include <algorithm>
#include <cstring>

using namespace UsbProtocol;

FirmwareUpload::FirmwareUpload(UsbHidPort &port, const QByteArray &image, DeviceGuard *guard)
    : port(port)
    , image(image)
    , guard(guard)
{
}

UsbHidPort::Failure FirmwareUpload::start(const quint8 *request, quint8 *reply)
{
    if (!guard)
        return port.exchange(request, reply);
    const int before = guard->forwarded();
    if (guard->transfer(request, reply))
        return UsbHidPort::NoFailure;
    // If forwarded() grew, the start was sent but failed, which is reported as NoReply. If it did
    // not grow, the guard refused to send, which is reported as NotSent.
    return guard->forwarded() > before ? UsbHidPort::NoReply : UsbHidPort::NotSent;
}

FirmwareUpload::Result FirmwareUpload::run(const std::function<void(int)> &progress,
                                           const std::function<bool()> &stop)
{
    // Starting an upload readies the device for a new image; without one
    // there is nothing to start.
    if (image.isEmpty()) {
        qCWarning(lcUsb) << "firmware upload refused: empty image";
        return {Failed, 1};
    }

    quint8 request[bufferSize] = {FW, fwStart};
    quint8 reply[bufferSize];
    const UsbHidPort::Failure startFailure = start(request, reply);
    if (startFailure == UsbHidPort::NotSent)
        return {NotStarted, 1};
    if (startFailure != UsbHidPort::NoFailure) {
        Result r{Failed, 1};
        r.startUnanswered = true;
        return r;
    }
    // A non-zero byte 5 is the device's refusal code, returned as error.
    if (reply[5] != 0)
        return {Refused, reply[5]};
    progress(0);

    const qint64 size = image.size();
    int lastProgress = 0;
    for (qint64 offset = 0; offset < size; offset += fwChunkSize) {
        if (stop())
            return {Interrupted, 0};
        const qint64 length = std::min<qint64>(fwChunkSize, size - offset);
        // Clearing the buffer leaves the tail of a short last chunk as zeros.
        std::memset(request, 0, sizeof request);
        request[0] = FW;
        // With 60-byte chunks, a 130-byte image goes out as first (bytes 0-59), full (60-119) and
        // short (120-129). A first chunk keeps its tag even when it is also short.
        request[1] = offset == 0 ? fwFirstChunk : length == fwChunkSize ? fwFullChunk : fwShortChunk;
        std::memcpy(request + 2, image.constData() + offset, size_t(length));
        if (!port.transfer(request, reply))
            return {Failed, 1};

        // For 130 bytes in 60-byte chunks this gives 46, 92 and 100. lastProgress starts at 0,
        // matching the progress(0) already sent.
        const int percent = int((offset + length) * 100 / size);
        if (percent != lastProgress) {
            lastProgress = percent;
            progress(percent);
        }
    }
    return {Done, 0};
}
