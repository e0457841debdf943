#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its table, then its figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# run NAME COMMAND...: one benchmark under a heading.
run() {
    echo
    echo "== $1"
    shift
    "$@"
}
run startup "$build/bench/startup/bench_startup" "${STARTUP_RUNS:-61}"
run screens "$build/bench/startup/bench_screens"
run "server replies" "$build/bench/server/bench_serverreplies"
run "trip reply" "$build/bench/server/bench_tripreply"
run "log download" "$build/bench/usb/bench_usblog"
run "chart data" "$build/bench/reports/bench_reports"
run "report files" "$build/bench/reportfiles/bench_reportfiles" "${REPORT_RUNS:-5}"
run "sensor list and gauge" "$build/bench/store/bench_store"
run accounts "$build/bench/accounts/bench_accounts"
run "FTP download" "$root/tests/run-isolated.sh" "$build/bench/ftp/bench_ftpdownload"
# The generated stores take gigabytes: removed afterwards unless BENCH_SCALE_DIR names a folder to keep them in.
scale_dir=${BENCH_SCALE_DIR:-}
if [ -z "$scale_dir" ]; then
    scale_dir=$(mktemp -d "${TMPDIR:-/tmp}/corvane-storescale.XXXXXX")
    trap 'rm -rf "$scale_dir"' EXIT
fi
run "store at warehouse scale" env BENCH_SCALE_DIR="$scale_dir" \
    "$root/tests/run-isolated.sh" "$build/bench/storescale/bench_storescale"
