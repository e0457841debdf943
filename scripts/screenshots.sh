#!/usr/bin/env bash
# Starts the real program under Xvfb with the simulated device preloaded and
# saves a screenshot of each screen into the folder given, with the window at
# 1200x800 and, in its subfolder 960x640, at the smallest size it allows, then
# a picture of the first page of each PDF report (pdftoppm):
#   scripts/screenshots.sh OUTPUT_FOLDER
# The USB edition's screens come first, then the full edition's, started by
# its launcher on sample store data, then its transport side, answered by the
# launcher's fake transport server; SCREENSHOTS_ONLY=lite, =full or
# =transport takes one; SCREENSHOTS_LANGUAGE=en shows the interface in English.
# The program is driven the way a person would: mouse clicks and typing
# (xdotool), pictures taken by ImageMagick's import. The build folder is
# $BUILD_DIR or build/; scripts/install-deps.sh installs the tools.
set -euo pipefail

out=${1:?usage: $0 OUTPUT_FOLDER}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
app=$build/corvane
full_app=$build/tests/support/corvane_full
preload=$build/tests/support/hidsim/libcorvane_hidsim_preload.so
only=${SCREENSHOTS_ONLY:-}
samples=$build/tests/support/corvane_reportsamples

for tool in Xvfb xdotool import pdftoppm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
for file in "$app" "$full_app" "$preload" "$samples"; do
  [ -e "$file" ] || { echo "$file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
ftp_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  if [ -n "$ftp_pid" ]; then kill "$ftp_pid" 2>/dev/null; wait "$ftp_pid" 2>/dev/null || true; fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, large enough for the program's window at either size.
display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1200x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# An update server with a newer program version and bridge firmware, so that
# the update page lists versions and the bridge offers its firmware.
www=$work/ftp/home/ftpUser/www
mkdir -p "$www/Bridge_Version" "$www/Corvane_Version"
printf '5.3\n' >"$www/version.txt"
printf '5.3\n' >"$www/Bridge_Version/version.txt"
head -c 1200 /dev/urandom >"$www/update.bin"
head -c 1200 /dev/urandom >"$www/Bridge_Version/update.bin"
printf 'Corvane_v1.1.1.11.exe\nCorvane_v1.1.1.12.exe\n' >"$www/Corvane_Version/version_viewer.txt"
printf 'Исправлен журнал событий.\nОтчёты открываются быстрее.\n' >"$www/Corvane_Version/Corvane_v1.1.1.11.txt"
printf 'Новые отчёты.\n' >"$www/Corvane_Version/Corvane_v1.1.1.12.txt"
# Installers of 3 MB from a server sending 200 kB/s: a download that takes a while.
head -c 3000000 /dev/urandom >"$www/Corvane_Version/Corvane_v1.1.1.11.exe"
head -c 3000000 /dev/urandom >"$www/Corvane_Version/Corvane_v1.1.1.12.exe"
mkfifo "$work/ftp.in"
# It runs while its standard input stays open.
/usr/bin/python3 "$root/tests/support/ftpserver.py" "$work/ftp" --user ftpUser --password '9Vb#kT4mQx2!' \
  --rate 200000 <"$work/ftp.in" >"$work/ftp.out" 2>"$work/ftp.log" &
ftp_pid=$!
exec 4>"$work/ftp.in"
for _ in $(seq 100); do grep -q '^PORT ' "$work/ftp.out" 2>/dev/null && break; sleep 0.1; done
update_server="127.0.0.1:$(sed -n 's/^PORT //p' "$work/ftp.out" | head -1)"
[ "$update_server" != "127.0.0.1:" ] || { echo "the update server did not start" >&2; cat "$work/ftp.log" >&2; exit 1; }

wid=""
# The theme of the next start ("dark"), empty for the default.
theme=""
width=1200
height=800
start_app() { # device type, or empty for none
  launch "Corvane Lite" "$1" "$app"
}

# The full edition with the sample store data (sensors, two days of series,
# the operator account), at its log-in page.
start_full() { # further arguments of the launcher
  launch "Corvane Viewer" "" "$full_app" --store-data "$@"
  click $((width / 2 + 74)) $((height / 2 + 53)) # the database check's message
  click $((width / 2)) $(((height + 48) / 2 - 29)) # the login field
}

launch() { # window name, device type, program and its arguments
  local name=$1 device=$2
  shift 2
  # Settings and database of a fresh user; the device log is in UTC.
  rm -rf "$work/home" "$work/public"
  mkdir -p "$work/home/Documents" "$work/public" "$work/runtime"
  chmod 700 "$work/runtime"
  if [ -n "${SCREENSHOTS_LANGUAGE:-}" ] || [ -n "$theme" ]; then
    mkdir -p "$work/home/Documents/Velmora"
    {
      printf '[Velmora%%20Corvane%%20Software]\n'
      if [ -n "${SCREENSHOTS_LANGUAGE:-}" ]; then printf 'Language=%s\n' "$SCREENSHOTS_LANGUAGE"; fi
      if [ -n "$theme" ]; then printf 'Theme=%s\n' "$theme"; fi
    } >"$work/home/Documents/Velmora/VelmoraCS.ini"
  fi
  mkdir -p "$work/public/Velmora"
  printf '[Local%%20network%%20group]\nURL_SRV=%s\n' "$update_server" >"$work/public/Velmora/VelmoraCS.ini"
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" CORVANE_PUBLIC_DOCUMENTS="$work/public" \
    TZ=UTC LANG=C.UTF-8 QT_QPA_PLATFORM=xcb LD_PRELOAD="$preload" CORVANE_HIDSIM_DEVICE="$device" \
    "$@" >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$name" | head -1)
  [ -n "$wid" ] || { echo "the program's window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
  xdotool windowsize "$wid" "$width" "$height"
  settle 2
}

stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

settle() { sleep "${1:-1}"; }

# The window size and the output folder of one walk.
use_size() { # width height folder
  width=$1
  height=$2
  dir=$3
  mkdir -p "$dir"
}

# Logs in on the full edition's log-in page (the login field has the focus);
# the built-in administrator unless a login and password are given. The main
# page then loads the sensors and their series.
log_in_full() { # [login password]
  xdotool type --window "$wid" --delay 30 "${1:-QARNEL}"
  xdotool key --window "$wid" Return
  xdotool type --window "$wid" --delay 30 "${2:-quillbert}"
  xdotool key --window "$wid" Return
  settle 3
}

# Opens the store side's menu entry INDEX (0 the main page, as main.qml lists them).
menu_entry() { # index
  click 24 24
  click 140 $((56 + 8 + 48 * $1 + 24))
  settle 1
}

click() { # x y, in window coordinates
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  settle 1
}

wheel() { # x y button (4 up, 5 down) count
  xdotool mousemove --window "$wid" "$1" "$2"
  for _ in $(seq "$4"); do xdotool click "$3"; done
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

# A picture with the pointer resting at x y (a hover effect shows).
shot_hover() { # x y name
  xdotool mousemove --window "$wid" "$1" "$2"
  settle 1
  import -window "$wid" "$dir/$3.png"
  echo "$dir/$3.png"
}

shot() {
  # The pointer rests on the header's title, off any control and scroll bar.
  xdotool mousemove --window "$wid" $((width / 2)) 8
  settle 0.5
  import -window "$wid" "$dir/$1.png"
  echo "$dir/$1.png"
}

# One walk through every screen at the window size given; positions are
# those of the controls at that size.
walk() { # width height folder
  use_size "$@"
  local W=$width H=$height
  if [ "$W" -ge 1200 ]; then
    local upper_limit="1105 192" peak="412 406" reset_fw="897 333" update_fw="912 277"
  else
    local upper_limit="395 246" peak="326 405" reset_fw="113 554" update_fw="128 499"
  fi

  # 1. Nothing plugged: the scan screen waits for a device.
  start_app ""
  shot 01-scan
  stop_app

  # 2. A sensor: its settings, then its whole log with a lowered upper
  #    temperature limit, so that the log has excursions to comment on.
  start_app ZRX2
  shot 02-sensor-settings
  [ "$H" -lt 800 ] && wheel 700 400 5 3 # the limits lie below the fold
  type_into $upper_limit "1"
  click $((W - 73)) $((H - 37)) # save: refused, the upper limit lies below the lower one
  shot 03-sensor-limit-refused
  type_into $upper_limit "6"
  shot 03-sensor-limit-mended # the refusal went as the field was typed right
  click $((W - 73)) $((H - 37)) # save
  shot 03-sensor-saved
  click 286 $((H - 37)) # measurement log
  click $((W - 115)) 212 # download the whole log
  settle 2
  click $peak # a peak of the temperature line: its read-out
  shot 04-log-charts
  type_into 268 212 "010120260100" # the period narrowed to the log's first hour
  xdotool key --window "$wid" Tab
  settle 2
  shot 04-log-period-shown # the line under the period counts what is shown of what was read
  click 416 212 # the whole log again
  settle 2
  if [ "$H" -lt 800 ]; then
    wheel $((W - 100)) 500 5 5 # the page scrolls to the lower charts
    shot 05-log-charts-scrolled
    wheel $((W - 100)) 500 4 5
    settle 2 # the scroll bar fades out
  fi
  click $((W / 2)) 316 # table
  shot 06-log-table
  click $((W * 5 / 6 - 13)) 316 # excursions
  click $((W - 118)) 416 # comment of the first excursion (the button stands at the right)
  xdotool type --window "$wid" --delay 120 "Дверь камеры открыта при загрузке товара"
  settle 0.5
  shot 07-log-comment
  click $((W / 2 + 116)) $((H / 2 + 141)) # the dialog's save button
  shot 08-log-excursions
  if [ "$W" -ge 1200 ]; then
    click 1100 257 # save PDF: the file dialog
    settle 2
    import -window root "$dir/08-log-file-dialog.png" # Qt's own texts in the interface's language
    echo "$dir/08-log-file-dialog.png"
    xdotool key ctrl+a # over the suggested name
    xdotool type --delay 30 "$work/log-report"
    xdotool key Return
    for _ in $(seq 100); do [ -s "$work/log-report.pdf" ] && break; sleep 0.2; done
    settle 1
    shot 08-log-report-saved
    [ -s "$work/log-report.pdf" ] && page_one "$work/log-report.pdf" report-1-log-screen
  fi
  click 30 24 # back to the settings
  click 30 24 # back to the scan
  settle 1
  shot 09-scan-found
  stop_app

  # 3. A bridge.
  start_app BRIDGE
  shot 10-bridge-settings
  settle 2 # the firmware buttons wait for the update server's answer
  click $reset_fw # firmware reset
  shot 11-bridge-reset-confirm
  xdotool key --window "$wid" Escape
  settle 1
  click $update_fw # firmware update: the question names the version
  shot 12-bridge-firmware-confirm
  xdotool key --window "$wid" Escape
  stop_app

  # The dark theme: the same question over its darkened page.
  theme=dark
  start_app BRIDGE
  theme=""
  shot 13-bridge-dark
  settle 2
  click $update_fw
  shot 13-bridge-dark-firmware-confirm
  xdotool key --window "$wid" Escape
  stop_app
}

# The rooms, one room's plan, the event log and the UDP messages, from the menu.
walk_rooms() {
  menu_entry 1
  shot 24-store-rooms
  click 600 205 # "Создать комнату": the name field has the focus
  xdotool type --window "$wid" --delay 30 "Морозильная камера"
  shot 24-store-room-new
  # A typed name keeps the dialog open: emptied, it closes.
  xdotool key --window "$wid" ctrl+a BackSpace Escape
  settle 1
  click 446 272 # the second room's menu
  click 478 328 # "Изменить": the name field has the focus
  xdotool key --window "$wid" End
  xdotool type --window "$wid" --delay 30 " 2"
  shot 24-store-room-edit
  xdotool key --window "$wid" BackSpace BackSpace Escape
  settle 1
  click 136 200 # the first room's picture
  shot 25-store-room
  click $((width - 100)) 144 # "Датчики комнаты…": Tab goes to its first row at once
  xdotool key --window "$wid" Tab
  shot 25-store-room-sensors
  xdotool key --window "$wid" Escape
  settle 1
  menu_entry 2
  shot 26-store-log
  click $((width - 53)) 392 # the third entry's comment
  shot 26-store-log-comment
  xdotool key --window "$wid" Escape
  settle 1
  menu_entry 3
  click $((width - 120)) 170 # "Подключить порт" on the settings' port 12345
  local i
  for i in 1 2 3; do
    printf '[%s]: ' "$(date '+%d.%m.%Y %H:%M:%S')" >"$work/udp"
    echo -n "Датчик $i: связь восстановлена" | iconv -f UTF-8 -t WINDOWS-1251 >>"$work/udp"
    cat "$work/udp" >/dev/udp/127.0.0.1/12345
  done
  settle 1
  shot 27-store-udp
}

# Opens entry INDEX of the settings menu (three buttons a row, as the administrator sees them).
settings_entry() { # index
  menu_entry 5
  local bw=$(((width - 40 - 32) / 3))
  click $((20 + ($1 % 3) * (bw + 16) + bw / 2)) $((56 + 20 + ($1 / 3) * 88 + 36))
  settle 1
}

# The settings pages, logged in as the built-in administrator.
walk_settings() {
  menu_entry 5
  shot 30-settings-menu
  settings_entry 0
  shot 31-settings-theme
  settings_entry 1
  shot 32-settings-system
  settings_entry 2
  shot 33-settings-organization
  settings_entry 3
  shot 34-settings-radio
  settings_entry 4
  shot 35-settings-gsm
  settings_entry 5
  shot 36-settings-users
  click 200 160 # the first account
  shot 37-settings-user
  settings_entry 5
  click $((width - 110)) $((height - 37)) # a new account
  click $((width - 53)) $((height - 37)) # saved empty: every failing field is marked
  shot 37-settings-user-new
  settings_entry 6
  click 180 200 # the first user's filter
  shot 38-settings-filter
  settings_entry 7
  settle 2 # the update server's answer
  click 200 215 # the first version: its release notes
  settle 2
  shot 39-settings-update
  click $((width - 63)) $((height - 37)) # download: its share, and a way to stop it
  settle 3
  shot 39-settings-update-download
  click $((width / 2 + 128)) $((height / 2 + 34)) # cancel
  settle 1
  shot 39-settings-update-cancelled
}

# An operator sees a sensor's settings as values.
walk_operator() {
  click $((width - 60)) 24 # log out
  settle 2
  click $((width / 2)) $(((height + 48) / 2 - 29)) # the login field
  log_in_full ivanov secret1
  click 200 270 # the first sensor card
  settle 1
  shot 22-store-sensor-settings-operator
}

# The update page when nothing answers at the update server's address.
walk_update_refused() { # width height folder
  use_size "$@"
  start_full
  log_in_full
  settings_entry 7
  settle 3
  shot 39-settings-update-refused
  stop_app
}

# The full edition's store side at the window size given.
walk_full() { # width height folder
  use_size "$@"
  local W=$width H=$height

  start_full
  shot 20-store-login
  log_in_full
  shot 21-store-charts
  click 38 359 # the second and third sensors unticked: "all" partly, their line's box off
  click 38 445
  settle 2
  shot 21-store-charts-ticks
  click 247 199 # their line's box ticks them again
  settle 2
  if [ "$H" -lt 800 ]; then
    wheel 700 450 5 5 # the wheel over the charts scrolls the page to the pressure chart
    shot 21-store-charts-wheel
    wheel 700 450 4 5
    settle 2
  fi
  click 200 270 # the first sensor card
  shot 22-store-sensor-settings
  menu_entry 0 # back to the main page
  click $((W - 60)) 140 # the report of what the charts show
  settle 1
  shot 23-store-report
  click $((W - 94)) 227 # the first excursion's comment (the button stands at the right)
  xdotool type --window "$wid" --delay 30 "Дверь камеры открыта"
  shot 23-store-report-comment
  # Escape and a click beside it keep the typed comment; emptied, Escape closes it.
  xdotool key --window "$wid" Escape
  click 100 600
  shot 23-store-report-comment-kept
  xdotool key --window "$wid" ctrl+a BackSpace Escape
  settle 1
  shot_hover $((W - 94)) 227 23-store-report-hover
  walk_rooms
  walk_settings
  walk_operator
  stop_app
}

# The transport menu's button INDEX (0 the map), three to a row as the menu
# lays them out at either size.
menu_button() { # index
  local w=$(((width - 32 - 32) / 3))
  click $((16 + (w + 16) * ($1 % 3) + w / 2)) $((165 + 112 * ($1 / 3)))
}

# The transport side at the window size given: its log-in, menu, map
# dashboard, stations, sensors, trips (one with its track line), clients and
# the settings pop-up's four pages, filled from the fake transport server.
walk_transport() { # width height folder
  use_size "$@"
  local back="80 28" first_card="240 164"

  start_full --transport-data
  log_in_full
  menu_entry 6 # the transport side
  settle 2 # the server's ping; the login field then has the focus
  shot 40-transport-login
  xdotool type --window "$wid" --delay 30 "ivan"
  xdotool key --window "$wid" Tab
  xdotool type --window "$wid" --delay 30 "secret"
  xdotool key --window "$wid" Return
  settle 2
  shot 41-transport-menu
  menu_button 0 # the map dashboard
  settle 3
  shot 42-transport-map
  click $back
  menu_button 1 # the stations
  settle 2
  shot 43-transport-stations
  click $first_card # the first station
  settle 3
  shot 44-transport-station
  click $back
  click $back
  menu_button 2 # the sensors
  settle 2
  shot 45-transport-sensors
  click $first_card # the first sensor
  settle 2
  shot 46-transport-sensor
  click $back
  click $back
  menu_button 3 # the trips: days, stations and trips of the navigation panel
  settle 3
  click 200 155 # the newest day: its stations
  settle 2
  click 200 317 # the first station: its trips
  settle 2
  click 200 379 # the first trip: its track, markers, charts and table
  settle 3
  shot 47-transport-trip
  wheel 150 500 5 20 # down the page beside the map: the charts and the measurement table
  shot 47-transport-trip-measurements
  wheel 150 300 4 20
  click $((width * 9 / 10)) 140 # the day's trip table
  settle 2
  shot 48-transport-trip-table
  click $back
  menu_button 4 # the clients
  settle 2
  shot 49-transport-clients
  click 240 230 # the first client with its stocks
  settle 2
  shot 50-transport-client
  click $back
  click $back
  menu_button 5 # the settings: the user's own profile first
  settle 2
  shot 51-transport-settings
  # The pop-up's entries, one under the other at its left, for its other pages.
  local pw=$((width - 40 < 900 ? width - 40 : 900)) ph=$((height - 40 < 640 ? height - 40 : 640))
  local entry_x=$(((width - pw) / 2 + 108)) entry_y=$(((height - ph) / 2 + 32))
  click $entry_x $((entry_y + 48)) # the server's users
  settle 2
  shot 52-transport-settings-users
  click $entry_x $((entry_y + 96)) # the organisation's card
  settle 2
  shot 53-transport-settings-organisation
  click $entry_x $((entry_y + 144)) # the cars
  settle 2
  shot 54-transport-settings-cars
  stop_app
}

if [ -z "$only" ] || [ "$only" = lite ]; then
  walk 1200 800 "$out"
  # The smallest window the program allows.
  walk 960 640 "$out/960x640"

  # The PDF reports of a sample store (the store side has no screens for them yet).
  mkdir -p "$work/samples/home/Documents" "$work/samples/out"
  env HOME="$work/samples/home" XDG_RUNTIME_DIR="$work/runtime" TZ=UTC LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$samples" "$work/samples/out" ${SCREENSHOTS_LANGUAGE:+"--$SCREENSHOTS_LANGUAGE"} >>"$work/samples.log" 2>&1 || { cat "$work/samples.log" >&2; exit 1; }
  page_one "$work/samples/out/storage-conditions.pdf" report-2-storage-conditions
  page_one "$work/samples/out/device-log.pdf" report-3-device-log-sample
  page_one "$work/samples/out/change-log.pdf" report-4-change-log
fi
if [ -z "$only" ] || [ "$only" = full ]; then
  walk_full 1200 800 "$out"
  walk_full 960 640 "$out/960x640"
  # The update server goes: its address now refuses the connection.
  exec 4>&-
  wait "$ftp_pid" 2>/dev/null || true
  ftp_pid=""
  walk_update_refused 1200 800 "$out"
  walk_update_refused 960 640 "$out/960x640"
fi
if [ -z "$only" ] || [ "$only" = transport ]; then
  walk_transport 1200 800 "$out"
  walk_transport 960 640 "$out/960x640"
fi
