#!/usr/bin/env bash
# run.sh on a machine with no X display: it prints an address on localhost,
# a browser opening it shows the virtual display with Zentaro's tray icon in
# it, both servers listen on localhost only, and when run.sh is stopped
# nothing it started runs on (x11vnc, websockify, Xorg, Wine). Stopped twice:
# by SIGTERM to run.sh alone, as kill does, and by SIGINT to its whole
# process group, as Ctrl+C in a terminal does.
#
# The run uses display :76 (ZENTARO_RUN_TEST_DISPLAY_NUMBER), away from the
# test tiers' :77. ZENTARO_ARCH passes through as the caller has it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/wine-arch.sh

number=${ZENTARO_RUN_TEST_DISPLAY_NUMBER:-76}
prefix="$root/build/win$(zentaro_primary_arch)-run/wineprefix"
work="$root/build/run-in-browser"
rm -rf "$work"
mkdir -p "$work"
started=$SECONDS
run_pid=""
run_log=/dev/null

say() { echo "run_in_browser: $* ($((SECONDS - started)) s)"; }
fail() {
  echo "run_in_browser: FAIL: $*" >&2
  if [ -s "$run_log" ]; then
    echo "--- last lines of run.sh's output ($run_log):" >&2
    grep -v '^\[[0-9]*/[0-9]*\]' "$run_log" | tail -n 15 >&2
  fi
  exit 1
}

# Running, and not merely waiting to be reaped.
alive() {
  ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'
}
alive_of() {  # alive_of PID...: those still running
  local pid
  for pid in "$@"; do
    if alive "$pid"; then echo "$pid"; fi
  done
}
describe() {  # describe PID...: one line each
  [ $# -gt 0 ] && ps -o pid=,args= -p "$(IFS=,; echo "$*")" | cut -c1-120
}
# Every process of run.sh's Wine prefix, which Wine's processes inherit.
prefix_processes() {
  local p
  for p in /proc/[0-9]*; do
    if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      echo "${p#/proc/}"
    fi
  done
}
server_pids() {  # the Xorg, x11vnc and websockify serving display :$number
  pgrep -f "^(/usr/lib/xorg/)?Xorg :$number( |\$)" || true
  pgrep -f "^x11vnc -display :$number( |\$)" || true
  pgrep -f "websockify .* localhost:$vnc_port\$" || true
}

# Job control: run.sh gets a process group of its own, as in a terminal,
# and keeps SIGINT, which a script's background jobs would otherwise ignore.
set -m
stop_run() {
  [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null || return 0
  kill -TERM "$run_pid"
  local deadline=$((SECONDS + 30))
  while kill -0 "$run_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
}
trap stop_run EXIT

# start_run LOG: run.sh in the background until it prints its address.
start_run() {
  local log=$1 deadline=$((SECONDS + 150))
  : >"$log"
  env -u DISPLAY ZENTARO_DISPLAY_NUMBER="$number" bash scripts/run.sh >"$log" 2>&1 &
  run_pid=$!
  run_log=$log
  address=""
  until address=$(grep -o 'http://localhost:[0-9]*/vnc\.html[^ ]*' "$log" | head -n 1) && [ -n "$address" ]; do
    kill -0 "$run_pid" 2>/dev/null || fail "run.sh ended without printing an address of the form http://localhost:PORT/vnc.html"
    [ $SECONDS -lt $deadline ] || fail "run.sh printed no address of the form http://localhost:PORT/vnc.html within 150 s"
    sleep 0.5
  done
  web_port=$(echo "$address" | sed -E 's|http://localhost:([0-9]+)/.*|\1|')
  x11vnc_pid=$(pgrep -f "^x11vnc -display :$number( |\$)" || true)
  [ -n "$x11vnc_pid" ] || fail "no x11vnc runs for display :$number"
  vnc_port=$(ps -o args= -p "$x11vnc_pid" | sed -nE 's/.* -rfbport ([0-9]+).*/\1/p')
  [ -n "$vnc_port" ] || fail "x11vnc runs without -rfbport: $(describe "$x11vnc_pid")"
  say "run.sh serves $address"
}

# stop_run_by SIGNAL TARGET WHAT: sends it, then nothing run.sh started may
# run on. TARGET is run.sh's pid, or minus it for its process group.
stop_run_by() {
  local signal=$1 target=$2 what=$3 servers wine_pids now left deadline
  mapfile -t servers < <(server_pids)
  mapfile -t wine_pids < <(prefix_processes)
  [ ${#servers[@]} -ge 3 ] ||
    fail "expected Xorg, x11vnc and websockify for display :$number, found: $(describe "${servers[@]}")"
  [ ${#wine_pids[@]} -gt 0 ] || fail "no process of run.sh's Wine prefix $prefix"

  kill "-$signal" -- "$target"
  deadline=$((SECONDS + 30))
  while kill -0 "$run_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "run.sh did not end within 30 s of $what"
    sleep 0.1
  done
  wait "$run_pid" || true

  # Everything it had running, and anything of the same kind found afresh.
  mapfile -t now < <(server_pids; prefix_processes)
  mapfile -t left < <(alive_of "${servers[@]}" "${wine_pids[@]}" "${now[@]}" | sort -u)
  [ ${#left[@]} -eq 0 ] || fail "still running after run.sh ended on $what: $(describe "${left[@]}")"
  if ss -Hltn "( sport = :$web_port or sport = :$vnc_port )" | grep -q .; then
    fail "ports $web_port or $vnc_port still listen after run.sh ended on $what"
  fi
  say "run.sh ended on $what; x11vnc, websockify, Xorg :$number and Wine are gone"
}

if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
  fail "display :$number is already in use; set ZENTARO_RUN_TEST_DISPLAY_NUMBER to a free one"
fi
mapfile -t early < <(prefix_processes)
if [ ${#early[@]} -gt 0 ]; then
  fail "Wine processes of $prefix are running already (another run.sh?): $(describe "${early[@]}")"
fi

start_run "$work/run.log"
# Without a password, the servers are safe only where no other machine
# reaches them.
listeners=$(ss -Hltn "( sport = :$web_port or sport = :$vnc_port )" | awk '{ print $4 }')
[ -n "$listeners" ] || fail "nothing listens on port $web_port or $vnc_port"
if echo "$listeners" | grep -vE '^(127\.0\.0\.1|\[::1\]):' >/dev/null; then
  fail "a server listens beyond localhost: ${listeners//$'\n'/ }"
fi
say "web port $web_port and VNC port $vnc_port listen on localhost only"

tray=$(xwininfo -display ":$number" -name "Wine System Tray" 2>/dev/null) ||
  fail "display :$number has no Wine System Tray window: Zentaro's tray icon is not up"
tray_x=$(echo "$tray" | awk '/Absolute upper-left X:/ { print $NF }')
tray_y=$(echo "$tray" | awk '/Absolute upper-left Y:/ { print $NF }')
tray_w=$(echo "$tray" | awk '/Width:/ { print $NF }')
tray_h=$(echo "$tray" | awk '/Height:/ { print $NF }')

# search IN PICTURE: prints "RMSE X Y" of the best place, RMSE from 0 (same)
# to 1; nothing when the picture is smaller than what is sought.
search() {
  local out
  out=$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$1" "$2" null: 2>&1 || true)
  [[ $out =~ \(([0-9.e+-]+)\)\ @\ ([0-9]+),([0-9]+) ]] || return 0
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

# Zentaro's own 16x16 icon (96 DPI), unlocked or locked, on the tray's white,
# found in the tray window as the display shows it; its pixels there are what
# the browser must show.
import -display ":$number" -window root "$work/display.png"
convert "$work/display.png" -crop "${tray_w}x${tray_h}+${tray_x}+${tray_y}" +repage "$work/tray.png"
icon_at=""
for ico in zentaro zentaro_locked; do
  frame=$(identify -format '%p %w\n' "assets/$ico.ico" | awk '$2 == 16 { print $1; exit }')
  convert "assets/$ico.ico[$frame]" -background white -flatten "$work/$ico-16.png"
  read -r rmse x y <<<"$(search "$work/tray.png" "$work/$ico-16.png")" || true
  if [ -n "${rmse:-}" ] && below "$rmse" 0.02; then
    icon_at="$((tray_x + x)) $((tray_y + y))"
    break
  fi
done
[ -n "$icon_at" ] || fail "Zentaro's icon is not in the Wine System Tray window; see $work/tray.png"
read -r icon_x icon_y <<<"$icon_at"
convert "$work/display.png" -crop "16x16+${icon_x}+${icon_y}" +repage "$work/icon.png"

python3 tests/run/browser_screenshot.py "$address" "$work/browser.png" 3200 1080 45 ||
  fail "Chromium did not show the remote display; its screenshot is $work/browser.png"
say "Chromium's screenshot of the page: $work/browser.png"

# The printed address shows the display 1:1 from the page's corner, so the
# icon must be exactly where the display has it. noVNC's pictures are JPEG:
# at its default quality the icon differs from the display by an RMSE near
# 0.05, at the best quality near 0.003; another picture is above 0.2.
convert "$work/browser.png" -crop "$((icon_x + 56))x$((icon_y + 56))+0+0" +repage "$work/browser-corner.png"
read -r rmse x y <<<"$(search "$work/browser-corner.png" "$work/icon.png")" || true
if [ -z "${rmse:-}" ] || ! below "$rmse" 0.1 || [ "$x,$y" != "$icon_x,$icon_y" ]; then
  fail "Zentaro's tray icon (at $icon_x,$icon_y on the display, $work/icon.png) is not in the browser's screenshot $work/browser.png: best match ${rmse:-none} at ${x:-?},${y:-?}"
fi
say "Zentaro's tray icon is in the browser's screenshot at $icon_x,$icon_y (RMSE $rmse)"

stop_run_by TERM "$run_pid" SIGTERM

start_run "$work/run-ctrl-c.log"
stop_run_by INT "-$run_pid" "Ctrl+C (SIGINT to its process group)"
say "passed"
