#pragma once

// Control of the simulated USB device that stands behind hidapi's functions.
namespace HidSim {

// Removes every device and fault; the next hid_open finds nothing.
void reset();
// Whether hid_init reports a failure.
void setInitFails(bool fails);

} // namespace HidSim
