#include "tests/support/hidsim/hidsim.h"

#include <hidapi.h>

#include <atomic>

namespace {
std::atomic<bool> initFails{false};
}

namespace HidSim {
void reset() { initFails = false; }
void setInitFails(bool fails) { initFails = fails; }
} // namespace HidSim

extern "C" {

int HID_API_EXPORT hid_init(void) { return initFails ? -1 : 0; }
int HID_API_EXPORT hid_exit(void) { return 0; }

hid_device *HID_API_EXPORT hid_open(unsigned short, unsigned short, const wchar_t *) { return nullptr; }
void HID_API_EXPORT hid_close(hid_device *) {}
int HID_API_EXPORT hid_write(hid_device *, const unsigned char *, size_t) { return -1; }
int HID_API_EXPORT hid_read(hid_device *, unsigned char *, size_t) { return -1; }
int HID_API_EXPORT hid_read_timeout(hid_device *, unsigned char *, size_t, int) { return -1; }

} // extern "C"
