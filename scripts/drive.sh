# shellcheck shell=bash
# Sourced by screenshots.sh and window-pictures.sh, inside a session of
# session.sh on a display of our own: finds and waits for Zentaro's windows,
# clicks the tray icon, its menu and the windows' buttons, and takes pictures
# of the screen once they have finished drawing.
# The sourcing script sets `work` (a folder for what the run makes besides
# its pictures) and `drive_name` (how its messages begin).

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/poll.sh"

# shellcheck disable=SC2154  # work and drive_name come from the sourcing script
fail() {
  echo "$drive_name: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null && echo "$drive_name: the screen is in $work/failure.png" >&2
  exit 1
}

# --- Waiting and finding windows -------------------------------------------

# The shown top-level window whose title is exactly TITLE.
shown() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

hidden() { ! shown "$1" >/dev/null; }

# A window of the program with no title: its open popup menu.
shown_menu() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^zentaro\.exe$' 2>/dev/null); do
    if [ -z "$(xdotool getwindowname "$id")" ]; then echo "$id"; return 0; fi
  done
  return 1
}

no_menu() { ! shown_menu >/dev/null; }

wait_shown() {  # wait_shown TITLE: the window's id, once shown
  wait_for 20 shown "$1" || fail "the window \"$1\" did not show"
  shown "$1"
}

wait_hidden() {
  wait_for 20 hidden "$1" || fail "the window \"$1\" did not close"
}

# X Y WIDTH HEIGHT of a window, in screen pixels. With no window manager a
# window's X rectangle is its Windows rectangle.
place() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "$X $Y $WIDTH $HEIGHT"
}

# --- Input -----------------------------------------------------------------

# A length at 100 % as the session's scale makes it (ZENTARO_DPI, 96 unless
# set): the windows, their buttons and Wine's tray grow with the scale.
at_scale() { echo $(($1 * ${ZENTARO_DPI:-96} / 96)); }

# A click at a point of a window (its top-left corner is 0,0), given at
# 100 %.
click_in() { click_at "$1" "$(at_scale "$2")" "$(at_scale "$3")"; }

# The same with the point in the window's own pixels, for points measured on
# the window as it is shown.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The pointer out of the way, so nothing shows its hover look or a tooltip.
park_pointer() { xdotool mousemove 1900 1070; }

# Zentaro's icon, the first in the tray, at 100 %.
tray_icon=(13 31)

click_tray_icon() {  # click_tray_icon BUTTON
  xdotool mousemove "$(at_scale "${tray_icon[0]}")" "$(at_scale "${tray_icon[1]}")" click "$1"
}

open_tray_menu() {
  park_pointer
  click_tray_icon 3
  wait_for 10 shown_menu || fail "the tray menu did not open"
  park_pointer
  shown_menu
}

# The tray menu's items, as distances from its top edge, measured at each
# scale: the items grow with the font's height, not in step with the scale.
# shellcheck disable=SC2034  # read by name in click_menu_item
declare -A menu_item_96=([Lock cursor]=11 [Shortcuts]=28 [Programs...]=96 [Monitor details]=130 [About]=173) \
  menu_item_144=([Lock cursor]=15 [Shortcuts]=39 [Programs...]=135 [Monitor details]=183 [About]=244)

click_menu_item() {  # click_menu_item MENU_ID ITEM
  local table="menu_item_${ZENTARO_DPI:-96}"
  declare -p "$table" >/dev/null 2>&1 || fail "no places of the tray menu's items at ${ZENTARO_DPI:-96} DPI"
  local -n items=$table
  click_at "$1" 40 "${items[$2]}"
}

choose_from_tray() {
  click_menu_item "$(open_tray_menu)" "$1"
  wait_for 10 no_menu || fail "the tray menu did not close after \"$1\""
}

# --- Pictures --------------------------------------------------------------

look() {  # look X Y W H OUT: that part of the screen
  import -window root -crop "${3}x${4}+${1}+${2}" +repage "$5"
}

same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# The part of the screen, once four looks over a second agree (the window has
# finished drawing).
settled_region() {  # settled_region X Y W H OUT
  local out=$5 previous="$work/previous.png" alike=0
  look "$@"
  for _ in $(seq 60); do
    mv "$out" "$previous"
    sleep 0.33
    look "$@"
    if same_picture "$previous" "$out"; then alike=$((alike + 1)); else alike=0; fi
    if [ $alike -ge 3 ]; then
      rm -f "$previous"
      return 0
    fi
  done
  fail "the screen at ${3}x${4}+${1}+${2} kept changing"
}

# A settled look kept as OUT without metadata, and with a palette where it
# has no more than 256 colours (so no pixel changes): the same pixels make
# the same file.
keep_region() {  # keep_region OUT X Y W H
  local out=$1 raw="$work/raw.png" format=PNG24
  shift
  settled_region "$@" "$raw"
  [ "$(identify -format %k "$raw")" -le 256 ] && format=PNG8
  convert "$raw" -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$format:$out"
  rm -f "$raw"
}

keep_window() {  # keep_window OUT WINDOW_ID
  local x y w h
  read -r x y w h < <(place "$2")
  keep_region "$1" "$x" "$y" "$w" "$h"
}

# --- Other programs --------------------------------------------------------

start_program() {  # start_program PROGRAM ARGUMENTS...
  (cd "$work" && exec setsid wine "$@" </dev/null >/dev/null 2>&1) &
}

# SampleProgram.exe of BUILD_DIR in the prefix's C: drive, where its path
# reads the same wherever the build lies; echoes that path.
install_sample() {  # install_sample BUILD_DIR
  mkdir -p "$WINEPREFIX/drive_c/Samples"
  cp "$1/SampleProgram.exe" "$WINEPREFIX/drive_c/Samples/"
  echo 'C:\Samples\SampleProgram.exe'
}

# A sample window, started after the ones before it, so they always lie in
# the same order (the last on top, first in the picker).
start_sample() {  # start_sample PATH TITLE LEFT TOP RIGHT BOTTOM
  start_program "$@"
  wait_shown "$2" >/dev/null
}
