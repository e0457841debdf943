/*
 * Downloads a sensor's log for a period in three steps. LOG_SIZE returns the ring size. LOG_PERIOD
 * returns the period's start and end positions in that ring. LOG_BLOCK is then repeated until a
 * block carries the last-block mark. ask() runs the first two steps, mapping port failures and
 * 0xFF replies to outcomes. Each block's records with a non-zero time are appended. Progress is
 * the units read against the period's length.
 */
#include "devices/logdownload.h"

#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"

#include <algorithm>
#include <cstring>

using namespace UsbProtocol;

LogDownload::LogDownload(UsbHidPort &port, quint32 uid, quint32 from, quint32 to)
    : port(port)
    , uid(uid)
    , from(from)
    , to(to)
{
}

namespace {

LogDownload::Outcome failureOutcome(UsbHidPort::Failure failure)
{
    // Only NoReply is kept distinct; every other port failure counts as Failed.
    return failure == UsbHidPort::NoReply ? LogDownload::NoReply : LogDownload::Failed;
}

} // namespace

bool LogDownload::ask(const quint8 *request, quint8 *reply, Result &result)
{
    const UsbHidPort::Failure failure = port.exchange(request, reply);
    if (failure != UsbHidPort::NoFailure) {
        result.outcome = failureOutcome(failure);
        return false;
    }
    if (reply[0] == 0xFF) {
        result.outcome = Refused;
        result.error = reply[6];
        return false;
    }
    return true;
}

LogDownload::Result LogDownload::run(const std::function<void(int)> &progress, const std::function<bool()> &stop)
{
    Result result;
    quint8 request[bufferSize] = {LOG_SIZE};
    quint8 reply[bufferSize];
    writeU32(request + 1, uid);
    if (!ask(request, reply, result))
        return result;
    const quint32 ring = readU32(reply + 5);

    if (stop()) {
        result.outcome = Interrupted;
        return result;
    }
    std::memset(request, 0, sizeof request);
    request[0] = LOG_PERIOD;
    writeU32(request + 1, uid);
    writeU32(request + 5, from);
    writeU32(request + 9, to);
    if (!ask(request, reply, result))
        return result;
    const quint32 start = readU32(reply + 5);
    const quint32 end = readU32(reply + 9);
    // Positions past the ring would make the wrapped length below meaningless, so they are
    // rejected first.
    if (start > ring || end > ring) {
        qCWarning(lcUsb) << "log positions outside the ring:" << start << end << "of" << ring;
        result.outcome = Failed;
        return result;
    }
    // The period's part of the ring, which wraps. Equal positions are a full
    // ring, or an empty period whose first block carries the last-block mark.
    const quint64 total = start < end ? end - start : quint64(ring) + end - start;

    quint64 done = 0;
    int lastProgress = 0;
    request[0] = LOG_BLOCK; // bytes 1-12 stay those of the period
    do {
        if (stop()) {
            result.outcome = Interrupted;
            return result;
        }
        const UsbHidPort::Failure failure = port.exchange(request, reply);
        // A 0xFF block reply is Failed, not Refused, and carries no error code.
        if (failure != UsbHidPort::NoFailure || reply[0] == 0xFF) {
            result.outcome = failure == UsbHidPort::NoFailure ? Failed : failureOutcome(failure);
            return result;
        }
        // A block that names a device must name the one asked.
        const quint32 blockUid = readU32(reply + 1);
        // A block with UID 0 names no device and is accepted.
        if (blockUid != 0 && blockUid != uid) {
            qCWarning(lcUsb) << "log block of another device:" << uidText(blockUid);
            result.records.clear();
            result.outcome = OtherDevice;
            return result;
        }
        for (int i = 0; i < logRecordsPerBlock; ++i) {
            const UsbLogRecord record = readLogRecord(reply + logFirstRecord + i * logRecordSize);
            if (record.time != 0)
                result.records.append(record);
        }
        if (reply[5] == logLastBlock) {
            result.outcome = Done;
            return result;
        }
        done += logUnitsPerBlock;
        // total is zero only when the ring is 0. Skipping progress then avoids dividing by zero.
        if (total > 0) {
            // Capped at 100, since done can pass total on the last block.
            const int percent = int(std::min<quint64>(100, done * 100 / total));
            if (percent != lastProgress) {
                lastProgress = percent;
                progress(percent);
            }
        }
    } while (done <= total);

    qCWarning(lcUsb) << "log ended without its last block";
    result.outcome = Unfinished;
    return result;
}
