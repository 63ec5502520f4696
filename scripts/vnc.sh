#!/usr/bin/env bash
# Serves an X display to a web browser on this machine: x11vnc shares the
# display over VNC, and websockify serves noVNC's page and carries its
# WebSocket to that VNC server.
#   vnc.sh start DISPLAY_NUMBER RUN_DIR   prints the address to open
#   vnc.sh stop RUN_DIR                    stops what start started
# Both listen on localhost only, which is the only reason the VNC server may
# go without a password. Ports: VNC 5900 + display number and web 6080, each
# moved up to the next free port when taken; ZENTARO_VNC_PORT and
# ZENTARO_WEB_PORT choose them instead, and then must be free.
set -euo pipefail
novnc_dir=/usr/share/novnc

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/poll.sh"

# Any listener counts, on any address: x11vnc told to take a port that is
# taken on 127.0.0.1 still starts, on ::1 alone, and says nothing.
port_taken() {
  ss -Hltn "sport = :$1" | grep -q .
}

# free_port NAME FIRST OVERRIDE: OVERRIDE when set (and free), else the first
# free port from FIRST on.
free_port() {
  local name=$1 port=$2 override=$3
  if [ -n "$override" ]; then
    if port_taken "$override"; then
      echo "vnc: $name port $override is taken" >&2
      return 1
    fi
    echo "$override"
    return
  fi
  for _ in $(seq 50); do
    port_taken "$port" || { echo "$port"; return; }
    port=$((port + 1))
  done
  echo "vnc: no free $name port from $2 to $port" >&2
  return 1
}

listening() {  # listening PID PORT: that process is alive and the port answers
  kill -0 "$1" && port_taken "$2"
}

# Each server leads a process group of its own, so that stop reaches the
# helpers it forks (websockify forks one per connection) and a Ctrl+C meant
# for the caller does not take the servers down before the caller stops them.
start() {
  local number=$1 run_dir=$2 vnc_port web_port
  for tool in x11vnc websockify; do
    command -v "$tool" >/dev/null || { echo "vnc: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
  done
  [ -f "$novnc_dir/vnc.html" ] || { echo "vnc: noVNC is not installed in $novnc_dir (scripts/setup.sh installs it)" >&2; exit 1; }
  mkdir -p "$run_dir"
  vnc_port=$(free_port VNC $((5900 + number)) "${ZENTARO_VNC_PORT:-}")
  web_port=$(free_port web 6080 "${ZENTARO_WEB_PORT:-}")

  setsid x11vnc -display ":$number" -localhost -rfbport "$vnc_port" -forever -shared \
    -nopw -quiet -o "$run_dir/x11vnc.log" </dev/null >/dev/null 2>&1 &
  echo $! >"$run_dir/x11vnc.pid"
  wait_for 20 listening "$!" "$vnc_port" ||
    { echo "vnc: x11vnc did not start on port $vnc_port, see $run_dir/x11vnc.log" >&2; exit 1; }

  setsid websockify --web "$novnc_dir" "127.0.0.1:$web_port" "localhost:$vnc_port" \
    </dev/null >"$run_dir/websockify.log" 2>&1 &
  echo $! >"$run_dir/websockify.pid"
  wait_for 20 listening "$!" "$web_port" ||
    { echo "vnc: websockify did not start on port $web_port, see $run_dir/websockify.log" >&2; exit 1; }

  # 1:1 pixels: the desktop is wider than most screens, and a scaled copy
  # would blur the tray icon; the browser scrolls instead. The best JPEG
  # quality noVNC asks for, since bandwidth costs nothing on localhost.
  echo "http://localhost:$web_port/vnc.html?autoconnect=1&resize=off&quality=9"
}

# Stops a server's whole process group and waits for it to be gone.
stop_group() {
  local pid_file=$1 pid
  [ -f "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait_for 5 group_gone "$pid" || kill -KILL -- "-$pid" 2>/dev/null || true
  wait_for 5 group_gone "$pid" || echo "vnc: process group $pid did not end" >&2
  rm -f "$pid_file"
}

# A process that ended but is not yet reaped by whoever adopted it counts as gone.
group_gone() {
  ! ps -eo pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

stop() {
  stop_group "$1/websockify.pid"
  stop_group "$1/x11vnc.pid"
}

command=${1:-}; shift || true
case $command in
  start) start "$@" ;;
  stop) stop "$@" ;;
  *) echo "usage: vnc.sh start DISPLAY_NUMBER RUN_DIR | stop RUN_DIR" >&2; exit 2 ;;
esac
