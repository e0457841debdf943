// hidapi's C functions backed by the simulated device: handles, faults,
// the request record and the bus timing.
#include "tests/support/hidsim/hidsim.h"

#include <hidapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

// A handle records the plug generation it was opened under; every unplug, attach or reset raises
// the generation and so voids older handles.
struct hid_device_ {
    uint64_t generation;
};

namespace HidSim {

namespace {

using Clock = std::chrono::steady_clock;

// One reply queued by hid_write for hid_read_timeout to deliver, with the fault effects it
// carries.
struct Pending {
    std::vector<uint8_t> bytes;
    int emptyReads = 0;
    bool fail = false;
    std::vector<Device> swapTo; // plugged in once this reply is read
};

// matched counts every request whose code and sub fit, skipped ones included; hits counts those
// the fault acted on.
struct ActiveFault {
    Fault fault;
    int matched = 0;
    int hits = 0;
};

// All simulator state, guarded by mutex; each entry point below locks it before touching anything.
struct State {
    std::mutex mutex;
    bool initFails = false;
    bool present = false;
    bool envChecked = false;
    Device dev;
    std::vector<Device> swapped;
    uint64_t generation = 1;
    std::vector<ActiveFault> faults;
    std::vector<std::vector<uint8_t>> requests;
    // Handles from hid_open not yet closed; valid looks a pointer up here before reading through
    // it.
    std::set<hid_device *> live;
    int opens = 0;
    int maxHandles = 0;
    int inits = 0;
    int exits = 0;
    std::deque<Pending> pending;
    // Set by each write and cleared when its reply is read or lost; a write finding it set marks
    // overlapped.
    bool inFlight = false;
    bool overlapped = false;
    std::chrono::microseconds frame{0};
    Clock::time_point epoch = Clock::now();
    // Index of the last frame handed out; -1 means none since setFrame or reset.
    long long lastFrame = -1;
    long long reports = 0;
};

State &state()
{
    static State s;
    return s;
}

// A program run with the preloaded library gets a device from the environment.
void checkEnvironment(State &s)
{
    // The environment is read once only; reset and attach mark it read so that a test's own device
    // is not replaced.
    if (s.envChecked)
        return;
    s.envChecked = true;
    const char *type = std::getenv("CORVANE_HIDSIM_DEVICE");
    if (!type || !*type)
        return;
    s.dev = std::string(type) == "BRIDGE" ? makeBridge() : makeSensor(type);
    // Only a device with a ring gets 40 records, 300 seconds apart.
    if (!s.dev.ring.empty()) {
        std::vector<LogSlot> slots;
        for (uint32_t i = 0; i < 40; ++i)
            slots.push_back({1767225600 + i * 300, {int8_t(4 + i % 3), int8_t(i * 7 % 100)}, {50, 0}, {99, 0}, 150});
        writeRing(s.dev, slots);
    }
    s.present = true;
}

bool valid(const State &s, const hid_device *dev)
{
    // A handle is valid only while a device is present, the handle is still in live, and no unplug
    // or attach has happened since it was opened.
    return dev && s.present && s.live.count(const_cast<hid_device *>(dev)) && dev->generation == s.generation;
}

// The bus moves one report per frame; returns when this report's frame is due.
Clock::time_point reserveFrame(State &s)
{
    // A zero frame turns timing off; the default time point tells waitFrame not to sleep.
    if (s.frame.count() == 0)
        return Clock::time_point{};
    const auto sinceEpoch = Clock::now() - s.epoch;
    // Rounds up to the next frame boundary and never reuses a frame: with 1 ms frames a report at
    // 2.3 ms takes frame 3, and a second one still at 2.3 ms takes frame 4, due at 4 ms.
    long long next = (sinceEpoch + s.frame - std::chrono::nanoseconds(1)) / s.frame;
    next = std::max(next, s.lastFrame + 1);
    s.lastFrame = next;
    return s.epoch + next * s.frame;
}

void waitFrame(Clock::time_point due)
{
    if (due != Clock::time_point{})
        std::this_thread::sleep_until(due);
}

ActiveFault *matchFault(State &s, const uint8_t *req)
{
    for (ActiveFault &f : s.faults) {
        // A -1 code or sub matches any byte.
        if ((f.fault.code >= 0 && f.fault.code != req[0]) || (f.fault.sub >= 0 && f.fault.sub != req[1]))
            continue;
        // Skipped requests still count as matched, so after(2) lets two matches pass and hits the
        // third.
        if (f.matched++ < f.fault.skip)
            continue;
        // times -1 means no limit; a spent fault falls through so that a later fault in the list
        // can match.
        if (f.fault.times >= 0 && f.hits >= f.fault.times)
            continue;
        ++f.hits;
        // Only the first fault that applies, in insertion order, acts on a request.
        return &f;
    }
    return nullptr;
}

void unplug(State &s)
{
    // dev is left in place, so device() still shows its last state.
    s.present = false;
    ++s.generation;
    s.pending.clear();
    s.inFlight = false;
}

} // namespace

void reset()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initFails = false;
    s.present = false;
    s.envChecked = true;
    s.dev = Device();
    s.swapped.clear();
    // Raising the generation voids every handle opened before the reset.
    ++s.generation;
    s.faults.clear();
    s.requests.clear();
    s.opens = 0;
    // Handles still open stay in live, so the peak restarts from their count rather than from
    // zero.
    s.maxHandles = int(s.live.size());
    s.inits = s.exits = 0;
    s.pending.clear();
    s.inFlight = false;
    s.overlapped = false;
    s.frame = std::chrono::microseconds(0);
    s.lastFrame = -1;
    s.reports = 0;
}

void setInitFails(bool fails)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().initFails = fails;
}

void attach(const Device &device)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.envChecked = true;
    s.dev = device;
    s.present = true;
    ++s.generation;
    s.pending.clear();
    s.inFlight = false;
}

void detach()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    unplug(state());
}

bool attached()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().present;
}

Device device()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().dev;
}

std::vector<Device> swappedOut()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().swapped;
}

void edit(const std::function<void(Device &)> &change)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    change(state().dev);
}

void addFault(const Fault &fault)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().faults.push_back(ActiveFault{fault, 0, 0});
}

void clearFaults()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().faults.clear();
}

std::vector<std::vector<uint8_t>> requests()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().requests;
}

void clearRequests()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().requests.clear();
}

int openCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().opens;
}

int openHandles()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return int(state().live.size());
}

int maxOpenHandles()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().maxHandles;
}

int initCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().inits;
}

int exitCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().exits;
}

bool overlapped()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().overlapped;
}

long long reportCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().reports;
}

void setFrame(std::chrono::microseconds frame)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frame = frame;
    // The frame grid restarts at this moment.
    s.epoch = Clock::now();
    s.lastFrame = -1;
}

} // namespace HidSim

using namespace HidSim;

extern "C" {

int HID_API_EXPORT hid_init(void)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    checkEnvironment(s);
    ++s.inits;
    // The call is counted even when it is made to fail.
    return s.initFails ? -1 : 0;
}

int HID_API_EXPORT hid_exit(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().exits;
    return 0;
}

hid_device *HID_API_EXPORT hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t *)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    checkEnvironment(s);
    // Only this vendor and product id pair opens; the serial-number argument is ignored.
    if (!s.present || vendor_id != 0x0483 || product_id != 0x5750)
        return nullptr;
    hid_device *dev = new hid_device{s.generation};
    s.live.insert(dev);
    ++s.opens;
    s.maxHandles = std::max(s.maxHandles, int(s.live.size()));
    return dev;
}

void HID_API_EXPORT hid_close(hid_device *dev)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!dev || !s.live.erase(dev))
        return;
    // A handle from an earlier generation has nothing of its own queued; only a current one
    // discards the queue.
    if (dev->generation == s.generation) {
        // Whatever the device still had to say is lost with the handle.
        s.pending.clear();
        s.inFlight = false;
    }
    delete dev;
}

int HID_API_EXPORT hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    State &s = state();
    Clock::time_point due;
    int result = int(length);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // A report needs its report-id byte and at least a command byte.
        if (!valid(s, dev) || length < 2)
            return -1;
        // The report-id byte data[0] is skipped, and the rest is copied into 62 zeroed bytes, so a
        // short report reads as zero-padded.
        uint8_t req[62] = {};
        std::memcpy(req, data + 1, std::min<size_t>(length - 1, sizeof req));
        // Matching comes before recording, so a FailWrite request never appears in requests() and
        // is not counted as a report.
        ActiveFault *f = matchFault(s, req);
        const Action action = f ? f->fault.action : Action::Patch;
        if (f && action == Action::FailWrite)
            return -1;
        // Another request already in flight, or an unread reply, means exchanges overlapped.
        if (s.inFlight || !s.pending.empty())
            s.overlapped = true;
        s.requests.emplace_back(data, data + length);
        ++s.reports;
        Pending p;
        // A device that refuses a command (0xFF in reply byte 0) keeps its state.
        bool refusal = false;
        // refused(code) patches byte 0 to 0xFF, so the answer is computed on a copy and the real
        // device is left unchanged.
        if (f && action == Action::Patch)
            for (const auto &[at, value] : f->fault.patch)
                refusal = refusal || (at == 0 && value == 0xFF);
        Device scratch = s.dev;
        p.bytes = answer(refusal ? scratch : s.dev, req);
        if (f) {
            switch (action) {
            case Action::FailRead:
                p.fail = true;
                break;
            case Action::EmptyReads:
                p.emptyReads = f->fault.count;
                break;
            case Action::Patch:
                for (const auto &[at, value] : f->fault.patch)
                    if (at >= 0 && size_t(at) < p.bytes.size())
                        p.bytes[size_t(at)] = value;
                break;
            case Action::Short:
                // A negative count leaves an empty reply.
                p.bytes.resize(size_t(std::max(0, f->fault.count)));
                break;
            case Action::Swap:
                p.swapTo = f->fault.other;
                break;
            default:
                break;
            }
        }
        // Set even when no reply is queued, so after a NoReply request every later write counts as
        // overlapping.
        s.inFlight = true;
        // An unplug drops this reply along with the queue, yet the write itself still reports
        // success.
        if (f && action == Action::Unplug)
            unplug(s);
        else if (!f || action != Action::NoReply)
            s.pending.push_back(std::move(p));
        // The frame is reserved under the lock but waited for after it is released, so the sleep
        // does not hold up other threads.
        due = reserveFrame(s);
    }
    waitFrame(due);
    return result;
}

int HID_API_EXPORT hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    State &s = state();
    Clock::time_point due;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!valid(s, dev))
            return -1;
        // An empty queue means a silent device; its wait happens outside the lock.
        if (s.pending.empty()) {
            result = -2;
        } else {
            Pending &p = s.pending.front();
            if (p.fail) {
                s.pending.pop_front();
                s.inFlight = false;
                // A failed read consumes the reply; the next read finds nothing queued.
                return -1;
            }
            if (p.emptyReads > 0) {
                --p.emptyReads;
                // An empty read leaves the reply queued and the request in flight, and is not
                // counted as a report.
                return 0;
            }
            // A reply longer than the caller's buffer is cut to fit; the rest is lost with the
            // popped entry.
            result = int(std::min(length, p.bytes.size()));
            std::memcpy(data, p.bytes.data(), size_t(result));
            // Copied out because pop_front destroys the entry.
            const std::vector<Device> next = p.swapTo;
            s.pending.pop_front();
            s.inFlight = false;
            if (!next.empty()) {
                // Unplugged and another device plugged in: old handles are dead.
                unplug(s);
                // The outgoing device is kept as it was for swappedOut; only the first listed
                // replacement is plugged in.
                s.swapped.push_back(s.dev);
                s.dev = next.front();
                s.present = true;
            }
            ++s.reports;
            due = reserveFrame(s);
        }
    }
    if (result == -2) {
        // A silent device: the read waits out its time-out.
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        // A timed-out read returns 0 bytes, as if nothing had arrived.
        return 0;
    }
    waitFrame(due);
    return result;
}

int HID_API_EXPORT hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    // With a zero time-out a read on an empty queue returns 0 at once instead of blocking.
    return hid_read_timeout(dev, data, length, 0);
}

} // extern "C"
