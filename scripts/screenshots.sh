#!/usr/bin/env bash
# Starts the real program under Xvfb with the simulated device preloaded and
# saves a screenshot of each screen into the folder given, then a picture of
# the first page of each PDF report (pdftoppm):
#   scripts/screenshots.sh OUTPUT_FOLDER
# The program is driven the way a person would: mouse clicks and typing
# (xdotool), pictures taken by ImageMagick's import. The build folder is
# $BUILD_DIR or build/; scripts/install-deps.sh installs the tools.
set -euo pipefail

out=${1:?usage: $0 OUTPUT_FOLDER}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
app=$build/corvane
preload=$build/tests/support/hidsim/libcorvane_hidsim_preload.so
samples=$build/tests/support/corvane_reportsamples

for tool in Xvfb xdotool import pdftoppm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
for file in "$app" "$preload" "$samples"; do
  [ -e "$file" ] || { echo "$file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, the size of the program's window.
display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1200x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Settings and database of a fresh user; the device log is in UTC.
mkdir -p "$work/home/Documents" "$work/public" "$work/runtime"
chmod 700 "$work/runtime"

wid=""
start_app() { # device type, or empty for none
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" CORVANE_PUBLIC_DOCUMENTS="$work/public" \
    TZ=UTC LANG=C.UTF-8 QT_QPA_PLATFORM=xcb LD_PRELOAD="$preload" CORVANE_HIDSIM_DEVICE="$1" \
    "$app" >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Corvane Lite" | head -1)
  [ -n "$wid" ] || { echo "the program's window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
  settle 2
}

stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

settle() { sleep "${1:-1}"; }

click() { # x y, in window coordinates
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  settle 1
}

type_into() { # x y text: replaces the field's text
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  xdotool key --window "$wid" ctrl+a
  xdotool type --window "$wid" --delay 30 "$3"
  settle 0.5
}

page_one() { # pdf name: the first page as a picture
  pdftoppm -f 1 -l 1 -r 80 -png -singlefile "$1" "$out/$2"
  echo "$out/$2.png"
}

shot() {
  xdotool mousemove --window "$wid" 1190 790
  settle 0.5
  import -window "$wid" "$out/$1.png"
  echo "$out/$1.png"
}

# 1. Nothing plugged: the scan screen waits for a device.
start_app ""
shot 01-scan
stop_app

# 2. A sensor: its settings, then its log for a period with a lowered upper
#    temperature limit, so that the log has excursions to comment on.
start_app ZRX2
shot 02-sensor-settings
type_into 1105 196 "6" # upper temperature limit
click 1127 763 # save
shot 03-sensor-saved
click 286 763 # measurement log
type_into 105 160 "010120260000"
type_into 265 160 "010120260330"
click 1085 160 # download
settle 2
click 387 375 # a peak of the temperature line: its read-out
shot 04-log-charts
click 600 284 # table
shot 05-log-table
click 987 284 # excursions
click 860 383 # comment of the first excursion
xdotool type --window "$wid" --delay 120 "Дверь камеры открыта при загрузке товара"
settle 0.5
shot 06-log-comment
click 810 537 # the dialog's save button
shot 07-log-excursions
click 1100 148 # save PDF: the file dialog
settle 2
xdotool type --delay 30 "$work/log-report"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/log-report.pdf" ] && break; sleep 0.2; done
settle 1
shot 08-log-report-saved
[ -s "$work/log-report.pdf" ] && page_one "$work/log-report.pdf" 12-report-device-log
click 30 24 # back to the settings
click 30 24 # back to the scan
settle 1
shot 09-scan-found
stop_app

# 3. A bridge.
start_app BRIDGE
shot 10-bridge-settings
click 897 237 # firmware reset
shot 11-bridge-reset-confirm
stop_app

# 4. The PDF reports of a sample store (the store side has no screens yet).
mkdir -p "$work/samples/home/Documents" "$work/samples/out"
env HOME="$work/samples/home" XDG_RUNTIME_DIR="$work/runtime" TZ=UTC LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$samples" "$work/samples/out" >>"$work/samples.log" 2>&1 || { cat "$work/samples.log" >&2; exit 1; }
page_one "$work/samples/out/storage-conditions.pdf" 13-report-storage-conditions
page_one "$work/samples/out/device-log.pdf" 14-report-device-log-sample
page_one "$work/samples/out/change-log.pdf" 15-report-change-log
