#!/usr/bin/env bash
# Installs what is missing, builds and starts the program with a simulated
# sensor or bridge in front of hidapi (under Xvfb when there is no display):
#   scripts/simulate.sh [ZRX1|ZRX1B|ZRX1C|ZRX2|ZRX2B|ZRX2C|BRIDGE]   (default ZRX2)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
run=(env LD_PRELOAD="$build/tests/support/hidsim/libcorvane_hidsim_preload.so"
     CORVANE_HIDSIM_DEVICE="${1:-ZRX2}" "$build/corvane")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Only the program gets the simulated device, not the X server.
  exec xvfb-run -a -s "-screen 0 1280x800x24" "${run[@]}"
fi
exec "${run[@]}"
