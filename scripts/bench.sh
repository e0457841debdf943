#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its table, then its figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for bench in startup/bench_startup startup/bench_screens server/bench_serverreplies usb/bench_usblog reports/bench_reports; do
    echo
    echo "== ${bench#*/}"
    "$build/bench/$bench"
done
