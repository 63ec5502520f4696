#!/usr/bin/env bash
# A virtual X display of up to three monitors for running Zentaro and its tests.
#   display.sh start DISPLAY_NUMBER RUN_DIR   starts Xorg (dummy driver) if needed
#   display.sh arrange SHAPE                   one of the shapes below
#   display.sh stop RUN_DIR                    stops the server started by start
# Monitor 1 (output DUMMY0) is 1920x1080 and primary; monitor 2 (DUMMY1) is
# 1280x1024; monitor 3 (DUMMY2) is 1024x768. Wine numbers them by output,
# primary first, wherever they stand. The shapes:
#   right    monitor 2 right of monitor 1        left    monitor 2 left of it
#   single   monitor 1 alone
#   three    monitor 3 right of monitor 1, monitor 2 right of monitor 3
#   three-swapped           monitor 2 right of monitor 1, monitor 3 right of it
#   three-unplugged         monitor 3 off, monitor 2 right of monitor 1
#   three-second-unplugged  monitor 2 off, monitor 3 right of monitor 1
# The dummy driver keeps an output connected once it has shown a picture, and
# Wine lists a connected output that is off as a display device off the
# desktop. So after any three shape the server must start again before a
# two-monitor shape: those refuse while monitor 3's output is connected.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

source "$here/poll.sh"

start() {
  local number=$1 run_dir=$2
  mkdir -p "$run_dir"
  export DISPLAY=":$number"
  # A server of ours that an earlier run left after a three-monitor shape
  # starts afresh; one of someone else's is refused by arrange below.
  if xrandr -q >/dev/null 2>&1 && third_output_connected && [ -f "$run_dir/xorg.pid" ]; then
    stop "$run_dir"
  fi
  if ! xrandr -q >/dev/null 2>&1; then
    Xorg "$DISPLAY" -noreset -nolisten tcp -config "$here/xorg-dummy.conf" \
      -logfile "$run_dir/xorg.log" >/dev/null 2>&1 &
    echo $! >"$run_dir/xorg.pid"
    wait_for 20 xrandr -q || { echo "display: Xorg $DISPLAY did not start, see $run_dir/xorg.log" >&2; exit 1; }
  fi
  add_mode DUMMY0 1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120
  add_mode DUMMY1 1280x1024 109.00 1280 1368 1496 1712 1024 1027 1034 1063
  # A mode added to an output leaves it disconnected: only a mode set on it
  # connects it.
  add_mode DUMMY2 1024x768 63.50 1024 1072 1176 1328 768 771 775 798
  arrange right
}

add_mode() {  # add_mode OUTPUT NAME CLOCK TIMINGS...
  local output=$1 name=$2; shift 2
  xrandr -q | grep -q "^   $name " || xrandr --newmode "$name" "$@" -hsync +vsync 2>/dev/null || true
  xrandr --addmode "$output" "$name" 2>/dev/null || true
}

shapes="right|left|single|three|three-swapped|three-unplugged|three-second-unplugged"

arrange() {
  case $1 in
    right | left | single) two_monitor_shape_allowed ;;
  esac
  local one=(--output DUMMY0 --mode 1920x1080 --primary)
  case $1 in
    right) xrandr --fb 3200x1080 "${one[@]}" --pos 0x0 --output DUMMY1 --mode 1280x1024 --pos 1920x0 ;;
    left) xrandr --fb 3200x1080 "${one[@]}" --pos 1280x0 --output DUMMY1 --mode 1280x1024 --pos 0x0 ;;
    single) xrandr --output DUMMY1 --off "${one[@]}" --pos 0x0 --fb 1920x1080 ;;
    three) xrandr --fb 4224x1080 "${one[@]}" --pos 0x0 --output DUMMY2 --mode 1024x768 --pos 1920x0 \
             --output DUMMY1 --mode 1280x1024 --pos 2944x0 ;;
    three-swapped) xrandr --fb 4224x1080 "${one[@]}" --pos 0x0 --output DUMMY1 --mode 1280x1024 --pos 1920x0 \
                     --output DUMMY2 --mode 1024x768 --pos 3200x0 ;;
    three-unplugged) xrandr --output DUMMY2 --off --fb 3200x1080 "${one[@]}" --pos 0x0 \
                       --output DUMMY1 --mode 1280x1024 --pos 1920x0 ;;
    three-second-unplugged) xrandr --output DUMMY1 --off --fb 2944x1080 "${one[@]}" --pos 0x0 \
                              --output DUMMY2 --mode 1024x768 --pos 1920x0 ;;
    *) echo "display: arrange $shapes" >&2; exit 2 ;;
  esac
  # A plain query makes the server re-probe its outputs; without it Wine
  # sees only the first monitor on a fresh server.
  xrandr -q >/dev/null
}

third_output_connected() {
  xrandr -q | grep -q '^DUMMY2 connected'
}

two_monitor_shape_allowed() {
  if third_output_connected; then
    echo "display: monitor 3's output stays connected until the server starts again (stop, then start):" \
      "Wine would list it as a display device off the desktop" >&2
    exit 1
  fi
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
  *) echo "usage: display.sh start N RUN_DIR | arrange $shapes | stop RUN_DIR" >&2; exit 2 ;;
esac
