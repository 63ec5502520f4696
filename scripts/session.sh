# Sourced by run.sh, test.sh and bench.sh: a Wine prefix of the build folder,
# kept warm by a persistent wineserver, on a display of our own.
#   zentaro_session_start BUILD_DIR ARCH   (DISPLAY may be set by the caller)
#   zentaro_session_display BUILD_DIR      the display alone, no Wine
#   zentaro_session_switch BUILD_DIR ARCH  another build's Wine, same display
#   zentaro_session_restart_wine           after the display changed
#   zentaro_session_restart_display        a fresh display server (Wine stopped)
#   zentaro_session_dpi DPI                the display scale (96 is 100 %)
#   zentaro_session_windows_awareness on|off  awareness as Windows treats it
#   zentaro_session_stop
# ARCH is 32 or 64; each has a prefix of its own under its BUILD_DIR.

zentaro_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$zentaro_here/wine-arch.sh"
zentaro_display_started=""

zentaro_session_start() {
  local build_dir=$1 arch=$2
  export WINEDEBUG=-all
  # Wine takes its ANSI code page from the locale. With none set, C.UTF-8
  # gives the Western one (1252), never UTF-8, so text outside it reaches
  # the ANSI functions as "?" and the Unicode tests can see the difference.
  if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then
    export LC_ALL=C.UTF-8
  fi
  # No Mono or Gecko download prompts in a fresh prefix: there is no network.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  zentaro_session_display "$build_dir"
  zentaro_start_wine "$build_dir" "$arch"
}

# The private two-monitor display, unless the caller gave one in DISPLAY;
# also for Wine 10's root (wine10-root.sh), which runs on it.
zentaro_session_display() {
  local build_dir=$1
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=":${ZENTARO_DISPLAY_NUMBER:-77}"
    bash "$zentaro_here/display.sh" start "${DISPLAY#:}" "$build_dir/display"
    zentaro_display_started="$build_dir/display"
  fi
}

zentaro_start_wine() {
  local build_dir=$1 arch=$2
  zentaro_use_arch "$arch"
  export WINEPREFIX="$build_dir/wineprefix"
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
  zentaro_write_dpi "${ZENTARO_DPI:-96}"
  wine reg delete 'HKCU\Control Panel\Desktop' /v DpiScalingVer /f </dev/null >/dev/null 2>&1 || true
}

# Wine reads the scale once per process from LogPixels.
zentaro_write_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 || true
}

# DpiScalingVer makes Wine treat awareness as Windows does: without it Wine
# makes every process per-monitor aware and refuses any other awareness, so
# a program that declares none would still look right here; with it (the
# value Windows 10 writes) a program is unaware unless its manifest or its
# own call says otherwise. Wine 8 then delivers no hot key pressed from
# another process, so only the awareness test runs with it.
zentaro_session_windows_awareness() {
  local key='HKCU\Control Panel\Desktop'
  if [ "$1" = on ]; then
    wine reg add "$key" /v DpiScalingVer /t REG_DWORD /d 0x1018 /f </dev/null >/dev/null 2>&1 || true
  else
    wine reg delete "$key" /v DpiScalingVer /f </dev/null >/dev/null 2>&1 || true
  fi
  zentaro_session_restart_wine
}

# Every Wine process started afterwards sees the new scale.
zentaro_session_dpi() {
  export ZENTARO_DPI=$1
  zentaro_write_dpi "$1"
  zentaro_session_restart_wine
}

zentaro_stop_wine() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

zentaro_session_switch() {
  zentaro_stop_wine
  zentaro_start_wine "$1" "$2"
}

# After the display changes, Wine must start again to see the new layout.
zentaro_session_restart_wine() {
  zentaro_stop_wine
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The dummy driver keeps an output connected once it has shown a picture,
# and Wine lists a connected output that is off as a display device off the
# desktop: after the three-monitor shapes only a fresh server gives the
# two-monitor shapes as before. Wine's processes are its clients and end
# first; the caller starts the Wine it needs again.
zentaro_session_restart_display() {
  if [ -z "$zentaro_display_started" ]; then
    echo "session: the display is the caller's own; it is not restarted" >&2
    return 1
  fi
  zentaro_stop_wine
  bash "$zentaro_here/display.sh" stop "$zentaro_display_started"
  bash "$zentaro_here/display.sh" start "${DISPLAY#:}" "$zentaro_display_started"
}

zentaro_session_stop() {
  zentaro_stop_wine
  if [ -n "$zentaro_display_started" ]; then
    bash "$zentaro_here/display.sh" stop "$zentaro_display_started"
  fi
}
