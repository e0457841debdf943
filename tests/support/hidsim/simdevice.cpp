// The simulated sensor or bridge: how it answers each command of the protocol.
#include "tests/support/hidsim/hidsim.h"

#include <algorithm>
#include <cstring>

namespace HidSim {

namespace {

// Every reply has this many bytes and starts zero-filled, so a field a command does not write
// reads back as zero, and text shorter than its field is followed by zeros.
constexpr size_t replySize = 63;

// Where the device keeps each field in its reports; written down here on their
// own, so that a wrong offset in the program's codec shows in the tests.
namespace Cfg { // GET_CFG reply
// Byte 0 of every message carries the command code, so fields start at 1. Each Centi takes two
// bytes (temp 9–10, hum 11–12, pres 13–14), battery takes one, and the name takes six (16–21). The
// six limits follow as two-byte pairs from 22.
constexpr int uid = 1, clock = 5, temp = 9, hum = 11, pres = 13, battery = 15, name = 16;
constexpr int tempLow = 22, tempHigh = 24, humLow = 26, humHigh = 28, presLow = 30, presHigh = 32;
constexpr int measInt = 34, txMultiplier = 35;
} // namespace Cfg
namespace SetCfg { // SET_CFG request
// The write request carries no readings or battery, so the name follows the clock directly at 9–14
// and the limits start at 15.
constexpr int uid = 1, clock = 5, name = 9;
constexpr int tempLow = 15, tempHigh = 17, humLow = 19, humHigh = 21, presLow = 23, presHigh = 25;
constexpr int measInt = 27, txMultiplier = 28;
} // namespace SetCfg
namespace Word { // device configuration words, network id, clock
// config and ssid share offset 9: 0x0B/0x0C use config and 0x0D/0x0E use ssid, so the two never
// meet in one message.
constexpr int uid = 1, time = 5, config = 9, ssid = 9;
} // namespace Word
namespace Radio { // GET_RADIO reply and SET_RADIO request
// One table serves both directions, so a value written with 0x06 comes back at the same offset
// with 0x05. c takes two bytes (15–16), code two (17–18) and letter one (19).
constexpr int frequency = 9, a = 13, b = 14, c = 15, code = 17, letter = 19;
} // namespace Radio
constexpr size_t nameLength = 6;

// Little-endian: bytes 01 02 03 04 give 0x04030201.
uint32_t u32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Inverse of u32, lowest byte first, so u32 reads back the value written here.
void putU32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Each byte is taken as signed, so 0xFE reads as -2.
Centi centi(const uint8_t *p)
{
    return Centi{int8_t(p[0]), int8_t(p[1])};
}

void putCenti(uint8_t *p, Centi c)
{
    p[0] = uint8_t(c.whole);
    p[1] = uint8_t(c.hundredths);
}

// Copies at most length bytes and adds no terminator. Longer text is cut; shorter text leaves the
// reply's zeros after it.
void putText(uint8_t *p, const std::string &text, size_t length)
{
    std::memcpy(p, text.data(), std::min(text.size(), length));
}

// Always returns length characters, zero bytes included, so "gprs" sent in a 10-byte field comes
// back as a 10-character string ending in six zero characters.
std::string takeText(const uint8_t *p, size_t length)
{
    return std::string(reinterpret_cast<const char *>(p), length);
}

bool isBridge(const Device &d)
{
    return d.type == "BRIDGE";
}

// Before the ring wraps, only slots below writeAt have been written; afterwards every slot holds a
// record.
size_t slotCount(const Device &d)
{
    return d.wrapped ? d.ring.size() : d.writeAt;
}

// Physical index of the k-th oldest slot.
size_t physical(const Device &d, size_t k)
{
    // After a wrap, writeAt points at the oldest slot: with 64 slots and writeAt 10, k 0 maps to
    // slot 10 and k 54 to slot 0.
    return d.wrapped ? (d.writeAt + k) % d.ring.size() : k;
}

// Request bytes 5 and 9 give the time range. The matching slots, in age order, become the cursor
// range that following 0x20 requests walk. The reply gives start and end as positions counted in
// unitsPerSlot.
void answerLogPeriod(Device &d, const uint8_t *req, uint8_t *r)
{
    const uint32_t from = u32(req + 5);
    const uint32_t to = u32(req + 9);
    const size_t n = slotCount(d);
    // n stands for "no match yet".
    size_t first = n, last = n;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t t = d.ring[physical(d, k)].time;
        // A zero time marks a slot never written, so it is skipped even when the range starts at
        // 0.
        if (t != 0 && t >= from && t <= to) {
            if (first == n)
                first = k;
            // Only the first and last match are kept, so non-matching slots between them still
            // fall inside the range that is sent.
            last = k;
        }
    }
    if (first == n) {
        // No match gives an empty cursor range, and both reply positions equal the current write
        // position.
        d.logCursor = d.logEnd = 0;
        putU32(r + 5, d.writeAt * unitsPerSlot);
        putU32(r + 9, d.writeAt * unitsPerSlot);
    } else {
        d.logCursor = uint32_t(first);
        d.logEnd = uint32_t(last + 1);
        // Positions are physical, so after a wrap the end can lie below the start: with 64 slots,
        // writeAt 10 and every slot matching, the start is slot 10 and the end is (9 + 1) ×
        // unitsPerSlot.
        putU32(r + 5, uint32_t(physical(d, first)) * unitsPerSlot);
        putU32(r + 9, uint32_t(physical(d, last) + 1) * unitsPerSlot);
    }
    // Positions set by a test replace the computed ones in the reply only; the cursor range stays
    // as found.
    if (d.logPeriodOverride) {
        putU32(r + 5, d.logStartPos);
        putU32(r + 9, d.logEndPos);
    }
    // Block numbering for the end mark restarts with each period request.
    d.logBlocksSent = 0;
}

// Fills up to five 11-byte records from byte 6 (time, temperature, humidity, pressure, battery)
// and advances logCursor past them. The fifth record ends at byte 60, inside the 63-byte reply.
void answerLogBlock(Device &d, uint8_t *r)
{
    putU32(r + 1, d.uid);
    for (int i = 0; i < 5 && d.logCursor < d.logEnd; ++i, ++d.logCursor) {
        const LogSlot &s = d.ring[physical(d, d.logCursor)];
        uint8_t *p = r + 6 + 11 * i;
        putU32(p, s.time);
        putCenti(p + 4, s.temp);
        putCenti(p + 6, s.hum);
        putCenti(p + 8, s.pres);
        p[10] = s.battery;
    }
    const bool last = d.logCursor >= d.logEnd;
    // Byte 5 gets 2 on the block whose zero-based number equals logMarkAtBlock. When that value is
    // negative, it gets 2 on every block sent once the cursor has reached the end; logNoMark
    // suppresses the mark. Example: 12 records with logMarkAtBlock -1 give blocks of 5, 5 and 2;
    // the third block carries the mark, as does any empty block after it.
    if (!d.logNoMark && (d.logBlocksSent == d.logMarkAtBlock || (d.logMarkAtBlock < 0 && last)))
        r[5] = 2;
    ++d.logBlocksSent;
}

} // namespace

// Builds a sensor with fixed defaults under the given type name; only "BRIDGE" changes how answer
// behaves.
Device makeSensor(const std::string &type)
{
    Device d;
    d.type = type;
    d.version = "ZRX fw 2.4.1";
    d.uid = 0x00A1B2C3;
    d.clock = 1767225600; // 2026-01-01 00:00 UTC
    d.temp = {21, 50};
    d.hum = {45, 25};
    d.pres = {99, 10};
    d.battery = 150; // 3.00 V
    std::memcpy(d.name.data(), "Sens01", 6);
    d.tempLow = {2, 0};
    d.tempHigh = {8, 0};
    d.humLow = {30, 0};
    d.humHigh = {70, 0};
    d.presLow = {86, 0};
    d.presHigh = {106, 0};
    d.measInt = 5;
    d.txMultiplier = 3;
    d.frequency = 868250000;
    d.radioA = 3;
    d.radioB = 10;
    d.radioC = 500;
    d.radioCode = {'B', '1'};
    d.radioLetter = 'M';
    d.ssid = 0x0000BEEF;
    // The configuration words start equal to uid and clock but are separate fields: 0x0C changes
    // only them, while 0x04 and 0x22 change only uid and clock.
    d.devUid = d.uid;
    d.devTime = d.clock;
    d.devConfig = 0x01030201;
    // 64 slots, all with time zero, so the log search finds nothing until writeRing fills them.
    d.ring.resize(64);
    return d;
}

Device makeBridge()
{
    // A bridge starts from the sensor defaults, then overrides its identity and adds the network
    // and company texts.
    Device d = makeSensor("BRIDGE");
    d.version = "BR fw 1.7";
    d.uid = d.devUid = 0x0BD20001;
    std::memcpy(d.name.data(), "Bridge", 6);
    d.apn = "internet.example";
    d.user = "gprs";
    d.pwd = "secret";
    d.server = "collector.example:5050";
    d.ussdBal = "*100#";
    d.ussdNum = "*111#";
    d.companyName = "Velmora";
    d.companyPhone = "+375170000000";
    d.companyUnp = "190000001";
    d.companyAddr = "Minsk, Main st. 1";
    // With no slots, writeRing stores nothing; log commands are refused for a bridge anyway.
    d.ring.clear();
    return d;
}

// Appends slots in order at writeAt, wrapping to slot 0 and overwriting the oldest. With 64 slots,
// writeAt 62 and three new slots, they land in 62, 63 and 0, leaving writeAt at 1 and wrapped set.
void writeRing(Device &d, const std::vector<LogSlot> &slots)
{
    for (const LogSlot &s : slots) {
        if (d.ring.empty())
            return;
        d.ring[d.writeAt] = s;
        if (++d.writeAt == d.ring.size()) {
            d.writeAt = 0;
            d.wrapped = true;
        }
    }
}

// Answers one request; req needs at least 62 readable bytes, since 0x1D copies bytes 2 to 61.
// Reply byte 0 echoes the code, or is 0xFF when the command is refused.
std::vector<uint8_t> answer(Device &d, const uint8_t *req)
{
    std::vector<uint8_t> reply(replySize, 0);
    uint8_t *r = reply.data();
    const uint8_t code = req[0];
    r[0] = code;
    const bool bridge = isBridge(d);

    switch (code) {
    // req[1] selects the text: 0 gives the type, 2 the version, and any other value is refused.
    case 0x01: // identification or version text
        if (req[1] == 0x00)
            putText(r + 6, d.type, 56);
        else if (req[1] == 0x02)
            putText(r + 6, d.version, 56);
        else
            r[0] = 0xFF;
        break;
    case 0x02: // configuration block
        putU32(r + Cfg::uid, d.uid);
        putU32(r + Cfg::clock, d.clock);
        putCenti(r + Cfg::temp, d.temp);
        putCenti(r + Cfg::hum, d.hum);
        putCenti(r + Cfg::pres, d.pres);
        r[Cfg::battery] = d.battery;
        std::memcpy(r + Cfg::name, d.name.data(), nameLength);
        putCenti(r + Cfg::tempLow, d.tempLow);
        putCenti(r + Cfg::tempHigh, d.tempHigh);
        putCenti(r + Cfg::humLow, d.humLow);
        putCenti(r + Cfg::humHigh, d.humHigh);
        putCenti(r + Cfg::presLow, d.presLow);
        putCenti(r + Cfg::presHigh, d.presHigh);
        r[Cfg::measInt] = d.measInt;
        r[Cfg::txMultiplier] = d.txMultiplier;
        break;
    case 0x04: // write configuration; a bridge takes UID and name only
        d.uid = u32(req + SetCfg::uid);
        std::memcpy(d.name.data(), req + SetCfg::name, nameLength);
        if (!bridge) {
            d.clock = u32(req + SetCfg::clock);
            d.tempLow = centi(req + SetCfg::tempLow);
            d.tempHigh = centi(req + SetCfg::tempHigh);
            d.humLow = centi(req + SetCfg::humLow);
            d.humHigh = centi(req + SetCfg::humHigh);
            d.presLow = centi(req + SetCfg::presLow);
            d.presHigh = centi(req + SetCfg::presHigh);
            d.measInt = req[SetCfg::measInt];
            d.txMultiplier = req[SetCfg::txMultiplier];
        }
        break;
    case 0x05: // radio
        putU32(r + Radio::frequency, d.frequency);
        r[Radio::a] = d.radioA;
        r[Radio::b] = d.radioB;
        r[Radio::c] = uint8_t(d.radioC);
        r[Radio::c + 1] = uint8_t(d.radioC >> 8);
        r[Radio::code] = uint8_t(d.radioCode[0]);
        r[Radio::code + 1] = uint8_t(d.radioCode[1]);
        r[Radio::letter] = uint8_t(d.radioLetter);
        break;
    case 0x06:
        d.frequency = u32(req + Radio::frequency);
        d.radioA = req[Radio::a];
        d.radioB = req[Radio::b];
        d.radioC = uint16_t(req[Radio::c] | req[Radio::c + 1] << 8);
        d.radioCode = {char(req[Radio::code]), char(req[Radio::code + 1])};
        d.radioLetter = char(req[Radio::letter]);
        break;
    case 0x0B:
        putU32(r + Word::uid, d.devUid);
        putU32(r + Word::time, d.devTime);
        putU32(r + Word::config, d.devConfig);
        break;
    case 0x0C:
        d.devUid = u32(req + Word::uid);
        d.devTime = u32(req + Word::time);
        d.devConfig = u32(req + Word::config);
        break;
    case 0x0D:
        putU32(r + Word::uid, d.uid);
        putU32(r + Word::ssid, d.ssid);
        break;
    case 0x0E:
        d.ssid = u32(req + Word::ssid);
        break;
    // Only counts the save; tests read flashSaves.
    case 0x10:
        ++d.flashSaves;
        break;
    case 0x1C:
        ++d.resetFwCount;
        // The reply status comes from resetFwStatus, which the test sets.
        r[5] = d.resetFwStatus;
        break;
    // req[1] 0 to 2 appends 60 bytes (2–61) and records the flag, so three chunks give a 180-byte
    // image and three flags. 3 answers fwStartError in byte 5, and only a zero error counts the
    // start and empties both buffers. Higher values are refused.
    case 0x1D:
        if (req[1] == 0x03) {
            r[5] = d.fwStartError;
            if (d.fwStartError == 0) {
                ++d.fwStarts;
                d.fwImage.clear();
                d.fwFlags.clear();
            }
        } else if (req[1] <= 2) {
            d.fwImage.insert(d.fwImage.end(), req + 2, req + 62);
            d.fwFlags.push_back(req[1]);
        } else {
            r[0] = 0xFF;
        }
        break;
    case 0x1E:
        ++d.resets;
        break;
    case 0x1F:
        // A bridge refuses with 1 in byte 6.
        if (bridge) {
            r[0] = 0xFF;
            r[6] = 1;
        } else {
            answerLogPeriod(d, req, r);
        }
        break;
    case 0x20:
        if (bridge)
            r[0] = 0xFF;
        else
            answerLogBlock(d, r);
        break;
    case 0x21:
        if (bridge) {
            r[0] = 0xFF;
            r[6] = 1;
        } else {
            // A non-negative logSizeOverride replaces the real size, which is ring slots ×
            // unitsPerSlot.
            putU32(r + 5, d.logSizeOverride >= 0 ? uint32_t(d.logSizeOverride)
                                                 : uint32_t(d.ring.size()) * unitsPerSlot);
        }
        break;
    case 0x22:
        // Sets the main clock, not devTime, from offset 5.
        d.clock = u32(req + Word::time);
        break;
    default:
        // Codes not handled above are refused for a sensor; a bridge also answers the text
        // commands below.
        if (!bridge) {
            r[0] = 0xFF;
            break;
        }
        switch (code) {
        case 0x11:
            // APN at 5–34, user at 36–45, password at 48–57; 0x12 reads them from the same
            // offsets.
            putText(r + 5, d.apn, 30);
            putText(r + 36, d.user, 10);
            putText(r + 48, d.pwd, 10);
            break;
        case 0x12:
            d.apn = takeText(req + 5, 30);
            d.user = takeText(req + 36, 10);
            d.pwd = takeText(req + 48, 10);
            break;
        case 0x13:
            putText(r + 5, d.ussdBal, 15);
            putText(r + 21, d.ussdNum, 15);
            break;
        case 0x14:
            d.ussdBal = takeText(req + 5, 15);
            d.ussdNum = takeText(req + 21, 15);
            break;
        // The company texts and the address have read codes only; every other code falls through
        // to the refusal.
        case 0x15:
            putText(r + 5, d.companyName, 15);
            putText(r + 21, d.companyPhone, 15);
            putText(r + 37, d.companyUnp, 10);
            break;
        case 0x17:
            putText(r + 5, d.companyAddr, 30);
            break;
        case 0x19:
            putText(r + 5, d.server, 55);
            break;
        case 0x1A:
            d.server = takeText(req + 5, 55);
            break;
        default:
            r[0] = 0xFF;
        }
    }
    return reply;
}

} // namespace HidSim
