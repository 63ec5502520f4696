#!/usr/bin/env bash
# Remakes the pictures in docs/: the real Zentaro.exe, started afresh (new
# Wine prefix, empty settings folder) on a virtual two-monitor display of its
# own, with each of its windows opened in turn by clicks on the tray icon,
# the tray menu and the windows' buttons.
#   bash scripts/screenshots.sh
# ZENTARO_DISPLAY_NUMBER picks the display (75 unless set); everything the
# run makes besides the pictures lies in build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
source scripts/wine-arch.sh
arch=$(zentaro_primary_arch)
bash scripts/build.sh "win$arch"

work="$root/build/screenshots"
docs="$root/docs"
rm -rf "$work"
mkdir -p "$work/app" "$docs"
cp "build/win$arch/Zentaro.exe" "$work/app/"

# Always a display of our own, whatever DISPLAY says: the pictures must not
# depend on the user's desktop.
# The clicks below are at the windows' places at 100 %.
unset DISPLAY
export ZENTARO_DISPLAY_NUMBER=${ZENTARO_DISPLAY_NUMBER:-75} ZENTARO_DPI=96
source scripts/session.sh
trap zentaro_session_stop EXIT
zentaro_session_start "$work" "$arch"
# A desktop colour rather than black, for the grab overlay's copy of it.
xsetroot -solid '#3a6ea5'

drive_name=screenshots
source "$root/scripts/drive.sh"

# The row of icons in Wine's tray window: the lowest of the windows that
# carry its name (the tray's frame, which nobody paints here, is the other).
tray_row() {
  local id x y w h
  for id in $(xdotool search --onlyvisible --name '^Wine System Tray$'); do
    read -r x y w h < <(place "$id")
    echo "$h $x $y $w"
  done | sort -n | head -n 1 | { read -r h x y w; echo "$x $y $w $h"; }
}

saved=()

# Saves docs/NAME.png: that part of the screen once settled.
shoot_region() {  # shoot_region NAME X Y W H
  local out="$docs/$1.png"
  shift
  keep_region "$out" "$@"
  saved+=("$out")
}

shoot_window() {  # shoot_window NAME WINDOW_ID
  keep_window "$docs/$1.png" "$2"
  saved+=("$docs/$1.png")
}

# --- Something to pick -----------------------------------------------------

# Windows of other programs for the picker to list and the grab overlay to
# show, kept clear of the tray, its menu and the middle of monitor 1, where
# Zentaro's windows open. They start after the tray, so they lie above it and
# the picker lists them before it.
sample=$(install_sample "build/win$arch")
# Wine's Notepad opens where it last closed, as its registry values say.
for value in iWindowPosX=2000 iWindowPosY=90 iWindowPosDX=560 iWindowPosDY=380; do
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f \
    </dev/null >/dev/null 2>&1
done

# The shortcuts dialog opens with a caret in its first field, blinking
# every half second: a settled look never settles on it. This keeps it on,
# as a user sees it half the time; Wine reads it when a program starts.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f </dev/null >/dev/null 2>&1

# --- Zentaro ---------------------------------------------------------------

# Three listed programs for the Programs window: the sample game with an
# area of its own, Notepad held to its window, and a game in a folder
# outside the ANSI code page, switched off (its file is not there, so it
# shows the generic picture). UTF-8 behind its mark, as the file allows.
{ printf '\xef\xbb\xbf'; printf '%s\r\n' '[Program1]' 'path=C:\Samples\SampleProgram.exe' 'lock=area' 'x1=200' 'y1=230' \
  'x2=600' 'y2=490' '' '[Program2]' 'path=C:\windows\notepad.exe' 'lock=window' 'client=1' '' '[Program3]' \
  'path=C:\Spiele\Überflug Полёт\Überflug.exe' 'lock=monitor2' 'on=0'; } >"$work/app/Zentaro.cfg"

(cd "$work/app" && exec setsid wine Zentaro.exe </dev/null >/dev/null 2>&1) &
wait_for 30 shown "Wine System Tray" || fail "no tray icon within 30 s"
# The first-run notice, shown while the settings folder is empty.
notice=$(wait_shown Zentaro)
read -r row_x row_y row_w row_h < <(tray_row)
park_pointer
shoot_window first-run "$notice"

# One at a time, so they always lie in the same order (the last on top,
# first in the picker).
start_sample "$sample" "Sample player" 2620 540 3120 900
start_program notepad
wait_shown "Untitled - Notepad" >/dev/null
start_sample "$sample" "Sample game" 200 230 600 490
click_in "$notice" 386 343  # OK
wait_hidden Zentaro

# The tray menu, with the row of tray icons it opens from.
menu=$(open_tray_menu)
read -r x y w h < <(place "$menu")
shoot_region tray-menu 0 $((row_y - 2)) $((x + w + 2)) $((y + h + 4 - row_y))
click_menu_item "$menu" "Programs..."
wait_for 10 no_menu || fail "the tray menu did not close"

# The Programs window with the rows written above.
programs=$(wait_shown Programs)
park_pointer
shoot_window programs "$programs"
click_in "$programs" 745 346  # Cancel
wait_hidden Programs
choose_from_tray Shortcuts

# The shortcuts dialog: its caption is a backslash (the frame draws the
# title), here as a pattern.
shortcuts_caption="\\\\"
shortcuts=$(wait_shown "$shortcuts_caption")
park_pointer
shoot_window shortcuts "$shortcuts"
click_in "$shortcuts" 318 430  # Cancel
wait_hidden "$shortcuts_caption"

choose_from_tray "Monitor details"
details=$(wait_shown "Zentaro - Monitor Details")
park_pointer
shoot_window monitor-details "$details"
click_in "$details" 543 431  # Close
wait_hidden "Zentaro - Monitor Details"

choose_from_tray About
about=$(wait_shown About)
park_pointer
shoot_window about "$about"
click_in "$about" 344 338  # Close
wait_hidden About

# The settings window: a left click on the tray icon.
click_tray_icon 1
settings=$(wait_shown "   Zentaro")
park_pointer
shoot_window settings "$settings"

# The grab overlay while an area is drawn around the sample game's window:
# its top-left part, where the instruction and the read-out are.
click_in "$settings" 94 133  # Set area
wait_shown "Grab area" >/dev/null
sleep 1
xdotool mousemove 150 190 mousedown 1
for at in "300 300" "500 420" "650 530"; do
  # shellcheck disable=SC2086
  xdotool mousemove $at
  sleep 0.2
done
shoot_region grab-area 0 0 960 600
xdotool mouseup 1
wait_hidden "Grab area"
settings=$(wait_shown "   Zentaro")

# The picker, through "Windows application" and "Select application".
click_in "$settings" 67 286   # Windows application
click_in "$settings" 117 330  # Select application
picker=$(wait_shown Zentaro)
park_pointer
shoot_window picker "$picker"
read -r x y w h < <(place "$picker")
click_in "$picker" 330 $((h - 21))  # Close
wait_hidden Zentaro

# Back to monitor 1, confirmed, and locked from the tray menu: the icon
# shows the lock.
click_in "$settings" 67 210  # Monitor 1
click_in "$settings" 505 369  # OK
wait_hidden "   Zentaro"
look "$row_x" "$row_y" "$row_w" "$row_h" "$work/unlocked.png"
choose_from_tray "Lock cursor"
park_pointer
icon_changed() {
  look "$row_x" "$row_y" "$row_w" "$row_h" "$work/now.png"
  ! same_picture "$work/unlocked.png" "$work/now.png"
}
wait_for 10 icon_changed || fail "the tray icon did not change on locking"
shoot_region tray-locked "$row_x" "$row_y" "$row_w" "$row_h"

echo "screenshots: saved"
printf '  %s\n' "${saved[@]#"$root/"}"
