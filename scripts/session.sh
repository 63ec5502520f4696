# Sourced by run.sh and test.sh: a Wine prefix of the build folder, kept warm
# by a persistent wineserver, on a display of our own.
#   zentaro_session_start BUILD_DIR   (DISPLAY may be set by the caller)
#   zentaro_session_stop

zentaro_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zentaro_display_started=""

zentaro_session_start() {
  local build_dir=$1
  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  # No Mono or Gecko download prompts in a fresh prefix: there is no network.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=":${ZENTARO_DISPLAY_NUMBER:-77}"
    bash "$zentaro_here/display.sh" start "${DISPLAY#:}" "$build_dir/display"
    zentaro_display_started="$build_dir/display"
  fi
  mkdir -p "$WINEPREFIX"
  # The server and Wine's helper processes start outside any test runner's
  # pipes, or the first test would inherit them and keep CTest waiting.
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Our own display has no window manager: if Wine left its windows to one,
  # hiding a window would wait two seconds for a manager that never answers.
  # On the user's display their window manager does the job.
  if [ -n "$zentaro_display_started" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
  else
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f </dev/null >/dev/null 2>&1 || true
  fi
}

# After the display changes, Wine must start again to see the new layout.
zentaro_session_restart_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

zentaro_session_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$zentaro_display_started" ]; then
    bash "$zentaro_here/display.sh" stop "$zentaro_display_started"
  fi
}
