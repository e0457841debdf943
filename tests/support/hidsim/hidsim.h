#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Control of the simulated USB device that stands behind hidapi's functions.
// One sensor or bridge can be attached; it answers the device protocol,
// keeps its state across opens, records every request and injects faults.
namespace HidSim {

// A value as the device keeps it: signed whole part and signed hundredths.
struct Centi {
    int8_t whole = 0;
    int8_t hundredths = 0;
};

// One slot of the measurement ring; time 0 is an empty slot.
struct LogSlot {
    uint32_t time = 0;
    Centi temp, hum, pres;
    uint8_t battery = 0;
};

struct Device {
    std::string type = "ZRX2";   // identification text
    std::string version = "1.0"; // firmware version text
    uint32_t uid = 0;
    uint32_t clock = 0;
    Centi temp, hum, pres;
    uint8_t battery = 0;
    std::array<uint8_t, 6> name{}; // Windows-1251 bytes
    Centi tempLow, tempHigh, humLow, humHigh, presLow, presHigh;
    uint8_t measInt = 0;
    uint8_t txMultiplier = 0;
    // radio
    uint32_t frequency = 0;
    uint8_t radioA = 0, radioB = 0;
    uint16_t radioC = 0;
    std::array<char, 2> radioCode{};
    char radioLetter = 0;
    uint32_t ssid = 0;
    // device configuration words
    uint32_t devUid = 0, devTime = 0, devConfig = 0;
    int flashSaves = 0;
    // bridge texts: raw bytes, put into their fields as they stand
    std::string apn, user, pwd, server, ussdBal, ussdNum;
    std::string companyName, companyPhone, companyUnp, companyAddr;
    uint8_t resetFwStatus = 0;
    int resetFwCount = 0;
    int resets = 0; // RESET_DEV
    // firmware upload
    uint8_t fwStartError = 0;        // FW_START reply byte 5
    std::vector<uint8_t> fwImage;    // chunks as received, 60 bytes each
    std::vector<uint8_t> fwFlags;    // chunk flag of each chunk
    int fwStarts = 0;
    // measurement ring: slots in physical order, writeAt is the oldest one
    // once the ring has wrapped
    std::vector<LogSlot> ring;
    uint32_t writeAt = 0;
    bool wrapped = false;
    int logMarkAtBlock = -1;   // >= 0: that block (from 0) carries the last-block mark early
    bool logNoMark = false;    // never send the last-block mark
    uint32_t logCursor = 0, logEnd = 0; // period being read, in slots from the oldest
    int logBlocksSent = 0;
    bool logPeriodOverride = false;    // answer LOG_PERIOD with the positions below
    uint32_t logStartPos = 0, logEndPos = 0;
    int logSizeOverride = -1;          // >= 0: LOG_SIZE reports this
};

inline constexpr uint32_t unitsPerSlot = 16; // ring positions per record

// A model of each line with plausible settings.
Device makeSensor(const std::string &type);
Device makeBridge();
// Appends records to the ring in write order, wrapping when it is full.
void writeRing(Device &d, const std::vector<LogSlot> &slots);
// The device's 63-byte answer to one request; a command it does not know
// gets 0xFF in byte 0.
std::vector<uint8_t> answer(Device &d, const uint8_t *request);

enum class Action {
    FailWrite,   // hid_write returns -1
    FailRead,    // the read returns -1
    EmptyReads,  // `count` reads return 0 bytes before the reply
    NoReply,     // the device takes the request and never answers
    Patch,       // reply bytes overwritten by `patch`
    Short,       // only the first `count` reply bytes arrive
    Unplug,      // the request goes out, then the device is gone
    Swap,        // the device answers, then `other` stands in its place
};

inline constexpr int anyRequest = -1;

// One injected fault. Built by name so that a test row reads as a sentence:
// Fault::readFailsFor(0x20).after(2) is "the third LOG_BLOCK read fails".
struct Fault {
    int code = -1;     // request byte 0, -1 any
    int sub = -1;      // request byte 1, -1 any
    int skip = 0;      // matching requests to let pass first
    int times = 1;     // how many matching requests it hits, -1 all
    Action action = Action::NoReply;
    int count = 0;
    std::vector<std::pair<int, uint8_t>> patch;
    std::vector<Device> other; // Swap: the device plugged in after the reply

    static Fault noReplyTo(int code) { return make(code, Action::NoReply); }
    static Fault writeFailsFor(int code) { return make(code, Action::FailWrite); }
    static Fault readFailsFor(int code) { return make(code, Action::FailRead); }
    static Fault emptyReadsBefore(int code, int reads) { return make(code, Action::EmptyReads, reads); }
    static Fault shortReplyTo(int code, int bytes) { return make(code, Action::Short, bytes); }
    static Fault unplugAt(int code) { return make(code, Action::Unplug); }
    // Another device is plugged in right after the reply to `code` is read.
    static Fault swapAfter(int code, const Device &next)
    {
        Fault f = make(code, Action::Swap);
        f.other.push_back(next);
        return f;
    }
    static Fault patchedReplyTo(int code, std::vector<std::pair<int, uint8_t>> bytes)
    {
        Fault f = make(code, Action::Patch);
        f.patch = std::move(bytes);
        return f;
    }
    // Reply byte 0 is 0xFF: the device refuses the command, with an error code
    // in byte 6 where one is given.
    static Fault refused(int code) { return patchedReplyTo(code, {{0, 0xFF}}); }
    static Fault refused(int code, uint8_t error) { return patchedReplyTo(code, {{0, 0xFF}, {6, error}}); }
    // Reply byte 0 is 0: the command is not answered.
    static Fault unanswered(int code) { return patchedReplyTo(code, {{0, 0}}); }
    // Reply byte 5, the status of a write, is not 0.
    static Fault writeStatus(int code, uint8_t status) { return patchedReplyTo(code, {{5, status}}); }
    // A fault that never hits.
    static Fault none() { return make(0x7F, Action::Patch).repeated(0); }

    Fault after(int passing) const { Fault f = *this; f.skip = passing; return f; }
    Fault always() const { return repeated(-1); }
    Fault repeated(int hits) const { Fault f = *this; f.times = hits; return f; }

private:
    static Fault make(int code, Action action, int count = 0)
    {
        Fault f;
        f.code = code;
        f.action = action;
        f.count = count;
        return f;
    }
};

// Removes the device, faults, records and timing; the next hid_open finds nothing.
void reset();
void setInitFails(bool fails);
void attach(const Device &device);
void detach();
bool attached();
Device device();
// The devices that swaps took out, oldest first, as they were then.
std::vector<Device> swappedOut();
void edit(const std::function<void(Device &)> &change);
void addFault(const Fault &fault);
void clearFaults();

// Every report written while a device was attached, report id included.
std::vector<std::vector<uint8_t>> requests();
void clearRequests();
int openCount();
int openHandles();
int maxOpenHandles();
int initCount();
int exitCount();
// More than one request in flight at a time: exchanges were not serialised.
bool overlapped();
// Reports (written and read) that carried data.
long long reportCount();

// Each report takes one frame of the bus, at most one report per frame.
void setFrame(std::chrono::microseconds frame);

} // namespace HidSim
