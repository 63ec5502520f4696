#!/usr/bin/env bash
# A virtual two-monitor X display for running Zentaro and its tests.
#   display.sh start DISPLAY_NUMBER RUN_DIR   starts Xorg (dummy driver) if needed
#   display.sh arrange right|left|single      monitor 2 right or left of monitor 1, or none
#   display.sh stop RUN_DIR                    stops the server started by start
# Monitor 1 is 1920x1080 and primary; monitor 2 is 1280x1024.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

source "$here/poll.sh"

start() {
  local number=$1 run_dir=$2
  mkdir -p "$run_dir"
  export DISPLAY=":$number"
  if ! xrandr -q >/dev/null 2>&1; then
    Xorg "$DISPLAY" -noreset -nolisten tcp -config "$here/xorg-dummy.conf" \
      -logfile "$run_dir/xorg.log" >/dev/null 2>&1 &
    echo $! >"$run_dir/xorg.pid"
    wait_for 20 xrandr -q || { echo "display: Xorg $DISPLAY did not start, see $run_dir/xorg.log" >&2; exit 1; }
  fi
  add_mode DUMMY0 1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120
  add_mode DUMMY1 1280x1024 109.00 1280 1368 1496 1712 1024 1027 1034 1063
  arrange right
}

add_mode() {  # add_mode OUTPUT NAME CLOCK TIMINGS...
  local output=$1 name=$2; shift 2
  xrandr -q | grep -q "^   $name " || xrandr --newmode "$name" "$@" -hsync +vsync 2>/dev/null || true
  xrandr --addmode "$output" "$name" 2>/dev/null || true
}

arrange() {
  case $1 in
    right) xrandr --fb 3200x1080 --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
                  --output DUMMY1 --mode 1280x1024 --pos 1920x0 ;;
    left)  xrandr --fb 3200x1080 --output DUMMY0 --mode 1920x1080 --pos 1280x0 --primary \
                  --output DUMMY1 --mode 1280x1024 --pos 0x0 ;;
    single) xrandr --output DUMMY1 --off --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary --fb 1920x1080 ;;
    *) echo "display: arrange right|left|single" >&2; exit 2 ;;
  esac
  # A plain query makes the server re-probe its outputs; without it Wine
  # sees only the first monitor on a fresh server.
  xrandr -q >/dev/null
}

# A server that has ended is gone, whether or not it has been reaped yet.
ended() {
  ! ps -o stat= -p "$1" | grep -qv '^Z'
}

stop() {
  local pid_file=$1/xorg.pid pid
  [ -f "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  kill "$pid" 2>/dev/null || true
  wait_for 10 ended "$pid" || echo "display: Xorg ($pid) did not end" >&2
  rm -f "$pid_file"
}

command=${1:-}; shift || true
case $command in
  start) start "$@" ;;
  arrange) arrange "$@" ;;
  stop) stop "$@" ;;
  *) echo "usage: display.sh start N RUN_DIR | arrange right|left|single | stop RUN_DIR" >&2; exit 2 ;;
esac
