#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its table, then its figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
run() {
    echo
    echo "== ${1#*/}"
    "$build/bench/$@"
}
run startup/bench_startup "${STARTUP_RUNS:-21}"
run startup/bench_screens
run server/bench_serverreplies
run usb/bench_usblog
run reports/bench_reports
run accounts/bench_accounts
