# Sourced by the scripts that wait for a server or a window to be ready.
wait_for() {  # wait_for SECONDS COMMAND... : bounded poll
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
