#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
"$build/bench/startup/bench_startup" "${STARTUP_RUNS:-15}"
"$build/bench/server/bench_serverreplies"
"$build/bench/usb/bench_usblog"
"$build/bench/reports/bench_reports"
"$build/bench/reportfiles/bench_reportfiles" "${REPORT_RUNS:-5}"
"$build/bench/accounts/bench_accounts"
"$root/tests/run-isolated.sh" "$build/bench/ftp/bench_ftpdownload"
