#pragma once

#include "devices/usbprotocol.h"

#include <QVector>

#include <functional>

class UsbHidPort;

// Downloads the records of a sensor's log for a period, block by block.
// Runs on the manager's thread; what it reads is handed back in the result.
class LogDownload
{
public:
    enum Outcome {
        Done,        // the last block arrived
        Refused,     // the device refused the size or the period; error is its code
        Failed,      // an exchange failed, or the device's answers make no sense
        Interrupted,
        // The records read so far are kept for these two:
        NoReply,     // the device, still plugged in, stopped answering
        Unfinished,  // the period's count ran out without the last-block mark
        OtherDevice, // a block came from another device; nothing is kept
    };
    struct Result {
        Outcome outcome = Failed;
        int error = 0;
        QVector<UsbLogRecord> records;
    };

    LogDownload(UsbHidPort &port, quint32 uid, quint32 from, quint32 to);

    // progress gets the share of the period read, 1 to 100, each value once;
    // stop is asked between exchanges.
    Result run(const std::function<void(int)> &progress, const std::function<bool()> &stop);

private:
    // One exchange of the size or period request; false with the outcome set when it fails.
    bool ask(const quint8 *request, quint8 *reply, Result &result);

    UsbHidPort &port;
    quint32 uid;
    quint32 from;
    quint32 to;
};
