#!/usr/bin/env bash
# Pictures of four of Zentaro's windows, each cut to the window's own
# rectangle, at 100 % and 150 %: the settings window, the shortcuts dialog,
# the picker and the Programs window. Taken from two builds on the same fixed scene, they show whether
# a change of those windows' code changed anything a user sees.
#   window-pictures.sh take OUT_DIR [BUILD_DIR]
#       saves {settings,shortcuts,picker,programs}-{96,144}.png in OUT_DIR, from the
#       Zentaro.exe and SampleProgram.exe of BUILD_DIR (build/win64 unless
#       given; a 32-bit build runs where this machine runs 32-bit programs)
#   window-pictures.sh compare REF_DIR OUT_DIR
#       prints each pair's count of differing pixels and exits 1 if any pair
#       differs or is missing; a differing pair's differences are drawn in
#       OUT_DIR/NAME.diff.png
# ZENTARO_DISPLAY_NUMBER picks the display (84 unless set); everything the
# run makes besides the pictures lies in build/window-pictures/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

pictures=()
for window in settings shortcuts picker programs; do
  for dpi in 96 144; do pictures+=("$window-$dpi.png"); done
done

usage() {
  echo "usage: window-pictures.sh take OUT_DIR [BUILD_DIR] | compare REF_DIR OUT_DIR" >&2
  exit 2
}

# --- compare ---------------------------------------------------------------

compare_pictures() {
  local ref_dir=$1 out_dir=$2 name ref out diff count differing=0
  for name in "${pictures[@]}"; do
    ref="$ref_dir/$name" out="$out_dir/$name" diff="$out_dir/${name%.png}.diff.png"
    rm -f "$diff"
    if [ ! -f "$ref" ] || [ ! -f "$out" ]; then
      printf '%-16s missing: %s\n' "$name" "$( [ -f "$ref" ] && echo "$out" || echo "$ref")"
      differing=1
      continue
    fi
    if [ "$(identify -format %wx%h "$ref")" != "$(identify -format %wx%h "$out")" ]; then
      printf '%-16s sizes differ: %s, reference %s\n' "$name" \
        "$(identify -format %wx%h "$out")" "$(identify -format %wx%h "$ref")"
      differing=1
      continue
    fi
    count=$(compare -metric AE "$ref" "$out" "$diff" 2>&1 || true)
    printf '%-16s %s differing pixels\n' "$name" "$count"
    if [ "$count" = 0 ]; then rm -f "$diff"; else differing=1; fi
  done
  return $differing
}

# --- take ------------------------------------------------------------------

# 32 or 64, from the machine field of the program's PE header.
exe_arch() {
  local pe machine
  pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  machine=$(od -An -t x2 -j $((pe + 4)) -N 2 "$1" | tr -d ' ')
  case $machine in
    8664) echo 64 ;;
    014c) echo 32 ;;
    *) echo "window-pictures: $1 is no Windows program of ours (machine $machine)" >&2; return 1 ;;
  esac
}

take_pictures() {
  local out_dir=$1 build program
  build=$(cd "$2" && pwd)
  for program in Zentaro.exe SampleProgram.exe; do
    [ -f "$build/$program" ] || { echo "window-pictures: no $program in $build (bash scripts/build.sh win64)" >&2; exit 1; }
  done
  mkdir -p "$out_dir"
  out_dir=$(cd "$out_dir" && pwd)
  arch=$(exe_arch "$build/Zentaro.exe")
  cd "$root"
  source scripts/wine-arch.sh
  if [ "$arch" = 32 ] && ! zentaro_runs_32bit; then
    echo "window-pictures: $build is a 32-bit build, and this machine runs no 32-bit program" >&2
    exit 1
  fi

  work="$root/build/window-pictures"
  rm -rf "$work"
  mkdir -p "$work"

  # Always a display of our own, whatever DISPLAY says: the pictures must
  # not depend on the user's desktop.
  unset DISPLAY
  export ZENTARO_DISPLAY_NUMBER=${ZENTARO_DISPLAY_NUMBER:-84}
  source scripts/session.sh
  trap zentaro_session_stop EXIT
  zentaro_session_start "$work" "$arch"
  xsetroot -solid '#3a6ea5'
  drive_name="window-pictures"
  source scripts/drive.sh

  # The shortcuts dialog opens with a caret in its first field, blinking
  # every half second: a settled look (its looks come about half a second
  # apart) caught it on in one run and off in the next. This keeps it on, as
  # a user sees it half the time; Wine reads it when a program starts.
  wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f </dev/null >/dev/null 2>&1
  sample=$(install_sample "$build")

  for dpi in 96 144; do
    take_at "$dpi" "$build" "$out_dir"
  done
  echo "window-pictures: saved in $out_dir"
  printf '  %s\n' "${pictures[@]}"
}

# The three pictures at one scale, each from a fresh start of Zentaro: Wine
# starts again at that scale (which ends every program of the round before,
# and brings its tray, started before the session wrote any scale, to it),
# and the program lies alone in the same folder of the C: drive, so the
# settings folder is empty and its path reads the same for every build.
take_at() {  # take_at DPI BUILD_DIR OUT_DIR
  local dpi=$1 build=$2 out=$3 notice shortcuts settings picker programs
  zentaro_session_dpi "$dpi"
  rm -rf "$WINEPREFIX/drive_c/Zentaro"
  mkdir -p "$WINEPREFIX/drive_c/Zentaro"
  cp "$build/Zentaro.exe" "$WINEPREFIX/drive_c/Zentaro/"
  # Two listed programs for the Programs window, one in a folder outside
  # the ANSI code page and switched off. UTF-8 behind its mark.
  { printf '\xef\xbb\xbf'; printf '%s\r\n' '[Program1]' "path=$sample" 'lock=window' '' '[Program2]' \
    'path=C:\Spiele\Überflug Полёт\Überflug.exe' 'lock=monitor2' 'on=0'; } >"$WINEPREFIX/drive_c/Zentaro/Zentaro.cfg"
  (cd "$WINEPREFIX/drive_c/Zentaro" && exec setsid wine 'C:\Zentaro\Zentaro.exe' </dev/null >/dev/null 2>&1) &
  wait_for 30 shown "Wine System Tray" || fail "no tray icon within 30 s"
  notice=$(wait_shown Zentaro)  # the first-run notice

  # Windows for the picker to list, clear of the tray, its menu and the
  # middle of monitor 1, where Zentaro's windows open at either scale.
  start_sample "$sample" "Sample player" 2620 540 3120 900
  start_sample "$sample" "Sample editor" 2000 90 2560 470
  start_sample "$sample" "Sample game" 60 340 460 600
  click_in "$notice" 386 343  # OK
  wait_hidden Zentaro

  # The shortcuts dialog: its caption is a backslash (the frame draws the
  # title), here as a pattern.
  choose_from_tray Shortcuts
  local caption="\\\\"
  shortcuts=$(wait_shown "$caption")
  park_pointer
  keep_window "$out/shortcuts-$dpi.png" "$shortcuts"
  click_in "$shortcuts" 318 430  # Cancel
  wait_hidden "$caption"

  # The Programs window, its first row selected.
  choose_from_tray "Programs..."
  programs=$(wait_shown Programs)
  park_pointer
  keep_window "$out/programs-$dpi.png" "$programs"
  click_in "$programs" 745 346  # Cancel
  wait_hidden Programs

  # The settings window: a left click on the tray icon.
  park_pointer
  click_tray_icon 1
  settings=$(wait_shown "   Zentaro")
  park_pointer
  keep_window "$out/settings-$dpi.png" "$settings"

  # The picker, through "Windows application" and "Select application".
  click_in "$settings" 67 286
  click_in "$settings" 117 330
  picker=$(wait_shown Zentaro)
  park_pointer
  keep_window "$out/picker-$dpi.png" "$picker"
}

case ${1:-} in
  take)
    if [ $# -lt 2 ] || [ $# -gt 3 ]; then usage; fi
    take_pictures "$2" "${3:-$root/build/win64}"
    ;;
  compare)
    [ $# -eq 3 ] || usage
    compare_pictures "$2" "$3"
    ;;
  *) usage ;;
esac
