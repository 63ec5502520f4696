#!/usr/bin/env bash
# Sets up the machine, builds Zentaro.exe and starts it under Wine: on your X
# display when DISPLAY reaches one, otherwise on a virtual two-monitor display
# of its own (a screenshot of it is saved once the tray icon is up).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh win32

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: starting Zentaro on your display $DISPLAY"
  virtual=""
else
  unset DISPLAY
  export ZENTARO_DISPLAY_NUMBER=${ZENTARO_DISPLAY_NUMBER:-78}
  virtual=yes
fi

source scripts/session.sh
trap zentaro_session_stop EXIT
zentaro_session_start "$root/build/win32-run"

wine build/win32/Zentaro.exe </dev/null >/dev/null 2>&1 &
zentaro=$!

if [ -n "$virtual" ]; then
  echo "run: no X display here, so Zentaro runs on a virtual display $DISPLAY (two monitors, 3200x1080)"
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "Wine System Tray" && break
    sleep 0.1
  done
  shot="$root/build/zentaro-screen.png"
  import -window root "$shot"
  echo "run: screenshot of the virtual display saved to $shot"
  echo "run: Zentaro keeps running there until you stop this command (Ctrl+C)"
fi
wait "$zentaro"
