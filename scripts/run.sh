#!/usr/bin/env bash
# Sets up the machine, builds Zentaro.exe and starts it under Wine: the 32-bit
# program where this kernel runs 32-bit programs, else the 64-bit one
# (ZENTARO_ARCH=64 forces it). It runs on your X display when DISPLAY reaches
# one, otherwise on a virtual two-monitor display of its own, of which a
# screenshot is saved once the tray icon is up, and which is served to a web
# browser on this machine at the address it prints (scripts/vnc.sh). When it
# ends, by Zentaro's Exit, Ctrl+C or SIGTERM, it stops all it started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
source scripts/wine-arch.sh
arch=$(zentaro_primary_arch)
bash scripts/build.sh "win$arch"
if [ "$arch" = 64 ] && [ -z "${ZENTARO_ARCH:-}" ]; then
  echo "run: this kernel runs no 32-bit programs, so this is the 64-bit Zentaro.exe"
else
  echo "run: starting the $arch-bit Zentaro.exe"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  virtual=""
else
  unset DISPLAY
  export ZENTARO_DISPLAY_NUMBER=${ZENTARO_DISPLAY_NUMBER:-78}
  virtual=yes
fi

source scripts/session.sh
vnc_dir=""
stop_everything() {
  trap '' INT TERM HUP
  if [ -n "$vnc_dir" ]; then
    bash scripts/vnc.sh stop "$vnc_dir"
  fi
  zentaro_session_stop
}
trap stop_everything EXIT
# A signal ends the command through its EXIT trap, whatever it was waiting for.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
zentaro_session_start "$root/build/win$arch-run" "$arch"

wine "build/win$arch/Zentaro.exe" </dev/null >/dev/null 2>&1 &
zentaro=$!

# Nothing is said about the program until it shows its tray icon or ends.
tray_icon_shown() {
  xwininfo -root -tree 2>/dev/null | grep -q "Wine System Tray"
}
for _ in $(seq 300); do
  tray_icon_shown && break
  kill -0 "$zentaro" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$zentaro" 2>/dev/null; then
  status=0
  wait "$zentaro" || status=$?
  echo "run: Zentaro.exe ended at start-up with status $status; it is not running" >&2
  exit 1
fi
if ! tray_icon_shown; then
  echo "run: Zentaro.exe is running but no tray icon appeared within 30 s" >&2
fi

if [ -n "$virtual" ]; then
  echo "run: no X display here, so Zentaro runs on a virtual display $DISPLAY (two monitors, 3200x1080)"
  shot="$root/build/zentaro-screen.png"
  import -window root "$shot"
  echo "run: screenshot of the virtual display saved to $shot"
  vnc_dir="$root/build/win$arch-run/vnc"
  address=$(bash scripts/vnc.sh start "${DISPLAY#:}" "$vnc_dir")
  echo "run: to see and use it, open $address in a browser on this machine"
else
  echo "run: Zentaro is in the notification area of your display $DISPLAY"
fi
echo "run: Zentaro keeps running until you choose Exit in its tray menu or stop this command (Ctrl+C)"
status=0
wait "$zentaro" || status=$?
echo "run: Zentaro.exe ended with status $status"
