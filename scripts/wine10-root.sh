# shellcheck shell=bash source-path=SCRIPTDIR
# Sourced: Debian 13's Wine 10 in a root of its own, beside the machine's
# Wine 8 and without touching it. Wine 8 raises no window events for another
# process; Wine 10 does, so the paths of Zentaro that follow a window at its
# events can run under Wine 10 here, not only their timer fallback.
#
#   zentaro_wine10_make              makes the root once (a few minutes), then
#                                    returns at once while it is there
#   zentaro_wine10_run [--writable] DIR CMD...
#                                    runs CMD inside the root, in DIR (a build
#                                    folder, seen at its own path, read-only
#                                    unless --writable), on the caller's DISPLAY
#   zentaro_wine10_wine [--writable] DIR ARGS...
#                                    the same for Wine 10's 64-bit loader
#   zentaro_wine10_session_start DIR  keeps one run open (DIR writable) for
#                                    the commands below, until
#   zentaro_wine10_session_stop       ends it: its Wine server, its mounts
#   zentaro_wine10_enter CMD...       runs CMD inside the open run, in the
#                                    caller's folder (which lies in DIR); the
#                                    scripts/winebin wrappers do so for every
#                                    Wine command while ZENTARO_WINE10_SESSION
#                                    names the open run
#   zentaro_wine10_delete PATH       deletes the root (or a cut-short make),
#                                    refused while anything is mounted there
#                                    or runs inside
#
# The root lives outside the repository, in /var/cache/zentaro, so every
# worktree and every clean build reuses it. It is made from Debian's own
# packages with mmdebstrap, from the mirror this machine's apt uses (read at
# run time: no file of ours names one). Its Wine prefixes live inside it
# (ZENTARO_WINE10_PREFIX, a path inside the root), never shared with Wine 8's.

zentaro_wine10_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$zentaro_wine10_here/debian-sources.sh"

zentaro_wine10_cache=/var/cache/zentaro
zentaro_wine10_root=$zentaro_wine10_cache/trixie-wine
zentaro_wine10_suite=trixie
# Wine's X11 driver loads the X extensions' libraries only when they are
# there, and a root without them fails quietly: libXrandr and libXinerama
# give it the two monitors (else one 3200-wide screen), libXi lets ClipCursor
# hold the real pointer; the others are the cursor, composite, render and
# fixes extensions Wine 8 has here. fonts-wine and DejaVu are the fonts the
# machine's Wine 8 draws with. xrandr (in x11-xserver-utils) is for
# display.sh: a test rearranges the monitors as it runs by starting that
# script from Windows, and Wine starts a Unix program inside this root.
zentaro_wine10_packages=(
  wine wine64 fonts-wine fonts-dejavu-core
  libxrandr2 libxinerama1 libxi6 libxcursor1 libxcomposite1 libxrender1 libxfixes3 libxxf86vm1
  x11-xserver-utils
)
zentaro_wine10_loader=/usr/lib/wine/wine64
zentaro_wine10_default_prefix=/var/lib/zentaro/wineprefix64

# What a root is made from; a root made from anything else is made again.
zentaro_wine10_recipe() {
  echo "$zentaro_wine10_suite amd64 variant=essential ${zentaro_wine10_packages[*]}"
}

zentaro_wine10_ready() {
  [ "$(cat "$zentaro_wine10_root/etc/zentaro-root" 2>/dev/null)" = "$(zentaro_wine10_recipe)" ]
}

# Prints whatever holds PATH: a mount at or below it, in this mount namespace
# or in any process's, or a process whose root is in it. A recursive delete
# must find none: through a bound /dev it would delete the machine's devices,
# through a bound build folder the build.
zentaro_wine10_holders() {
  local path=$1 dir root
  {
    awk -v p="$path" '$2 == p || index($2, p "/") == 1 { print "mounted here: " $2 }' /proc/mounts
    for dir in /proc/[0-9]*; do
      root=$(readlink "$dir/root" 2>/dev/null) || continue
      case $root in
        "$path" | "$path"/*) echo "process ${dir#/proc/} runs inside ($(cat "$dir/comm" 2>/dev/null))"; continue ;;
        /) ;;
        *) continue ;;  # its mount points are relative to another root
      esac
      awk -v p="$path" '$5 == p || index($5, p "/") == 1 { print "mounted here: " $5 }' "$dir/mountinfo" 2>/dev/null
    done
  } | sort -u
}

# Only under our cache folder, and never while anything holds it. rm does not
# leave the file system it starts on either, as a second guard.
zentaro_wine10_delete() {
  local path holders
  path=$(realpath -m "$1")
  case $path in
    "$zentaro_wine10_cache"/?*) ;;
    *) echo "wine10-root: refusing to delete $path: only what lies inside $zentaro_wine10_cache" >&2; return 1 ;;
  esac
  [ -e "$path" ] || return 0
  holders=$(zentaro_wine10_holders "$path")
  if [ -n "$holders" ]; then
    echo "wine10-root: refusing to delete $path while it is in use:" >&2
    echo "$holders" >&2
    return 1
  fi
  rm -rf --one-file-system "$path"
}

# Built into a folder of its own and renamed into place only once complete,
# so a make cut short is never taken for a finished root; its leftovers are
# deleted by the next make. A lock keeps two makes from racing.
zentaro_wine10_make() (
  set -euo pipefail
  zentaro_wine10_ready && exit 0
  mkdir -p "$zentaro_wine10_cache"
  exec {lock}>"$zentaro_wine10_root.lock"
  flock "$lock"
  zentaro_wine10_ready && exit 0
  local leftover new=$zentaro_wine10_root.new-$$ old=$zentaro_wine10_root.old-$$ mirror started=$SECONDS
  for leftover in "$zentaro_wine10_root".new-* "$zentaro_wine10_root".old-*; do
    [ ! -e "$leftover" ] || zentaro_wine10_delete "$leftover"
  done
  mirror=$(zentaro_debian_mirror)
  echo "wine10-root: making $zentaro_wine10_root (Debian $zentaro_wine10_suite, Wine 10; a few minutes)" >&2
  # In mount and process namespaces of its own: whatever mmdebstrap mounts
  # in the new root, and any process a package starts there, ends with it,
  # however it ends. Documentation and translations are left out: nobody
  # reads them in a test root.
  unshare --mount --pid --fork --kill-child --propagation private \
    mmdebstrap --quiet --mode=root --variant=essential --architectures=amd64 \
      --include="$(IFS=,; echo "${zentaro_wine10_packages[*]}")" \
      --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
      --dpkgopt='path-exclude=/usr/share/locale/*' \
      "$zentaro_wine10_suite" "$new" "deb $mirror $zentaro_wine10_suite main"
  zentaro_wine10_recipe >"$new/etc/zentaro-root"
  # A root of an older recipe is moved aside first: rename is atomic, and the
  # root's path never names a half-made one.
  [ ! -e "$zentaro_wine10_root" ] || mv -T "$zentaro_wine10_root" "$old"
  mv -T "$new" "$zentaro_wine10_root"
  [ ! -e "$old" ] || zentaro_wine10_delete "$old" || echo "wine10-root: the old root stays in $old until it is free" >&2
  echo "wine10-root: made in $((SECONDS - started)) s, $(du -sxh "$zentaro_wine10_root" | cut -f1) on disk" >&2
)

# Mounts /proc, a /dev of the root's own, the display's socket and DIR, runs
# CMD in DIR, and undoes it all. The mounts live in a mount namespace of the
# command's own, so they exist only while it runs and vanish however it ends
# (Ctrl+C, a failure, even SIGKILL); the steps also unmount them in turn.
zentaro_wine10_run() {
  local dir socket="" managed="" access=ro
  if [ "${1:-}" = --writable ]; then access=rw; shift; fi
  [ $# -ge 2 ] || { echo "usage: zentaro_wine10_run [--writable] DIR COMMAND..." >&2; return 2; }
  zentaro_wine10_ready || { echo "wine10-root: no root yet; run zentaro_wine10_make" >&2; return 1; }
  dir=$(realpath -e "$1") || return; shift
  if [ -n "${DISPLAY:-}" ]; then
    [[ $DISPLAY =~ ^:([0-9]+)(\.[0-9]+)?$ ]] || { echo "wine10-root: DISPLAY must be a local one, :N, not $DISPLAY" >&2; return 1; }
    socket=/tmp/.X11-unix/X${BASH_REMATCH[1]}
  fi
  # As scripts/session.sh does: on a display it started there is no window manager.
  [ -z "${zentaro_display_started:-}" ] || managed=N
  # As scripts/session.sh does: the Western code page unless a locale is set,
  # no download prompts for Mono or Gecko, and Wine's debug output off.
  local locale=()
  [ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || locale=(LC_ALL=C.UTF-8)
  env "${locale[@]}" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}" \
    unshare --mount --pid --fork --kill-child --propagation private \
    bash "$zentaro_wine10_here/wine10-inside.sh" "$zentaro_wine10_root" "$dir" "$access" "$socket" \
    "${ZENTARO_WINE10_PREFIX:-$zentaro_wine10_default_prefix}" "$zentaro_wine10_loader" "$managed" "$@"
}

# What reaches a command inside: the display, the locale, Wine's debug and
# DLL choices and our own ZENTARO_ variables; nothing of the machine's Wine 8
# (its WINEPREFIX, WINELOADER or PATH). The 64-bit loader must find itself
# again for the processes it starts.
#   zentaro_wine10_environment PREFIX LOADER   fills zentaro_wine10_env
zentaro_wine10_environment() {
  local name
  zentaro_wine10_env=(PATH=/usr/local/bin:/usr/bin:/bin HOME=/root WINEPREFIX="$1" WINELOADER="$2")
  for name in DISPLAY LC_ALL LC_CTYPE LANG WINEDEBUG WINEDLLOVERRIDES $(compgen -e | grep '^ZENTARO_' || true); do
    [ -z "${!name:-}" ] || zentaro_wine10_env+=("$name=${!name}")
  done
}

# One run held open, so that a test runner outside the root (CTest) can start
# each test inside it, on one warm Wine server, as the Wine 8 tiers do. The
# run ends at zentaro_wine10_session_stop, and by itself once the shell that
# opened it is gone, even if that was killed: its mounts never outlive the
# tier.
zentaro_wine10_session_start() {
  local dir=$1 log line waited
  zentaro_wine10_session_stop
  log=$(mktemp)
  zentaro_wine10_run --writable "$dir" --serve "$$" >"$log" 2>&1 &
  zentaro_wine10_session_job=$!
  for ((waited = 0; waited < 1200; waited++)); do
    line=$(grep -m1 '^ready ' "$log" || true)
    [ -z "$line" ] || break
    kill -0 "$zentaro_wine10_session_job" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$line" ]; then
    echo "wine10-root: the run did not open:" >&2
    cat "$log" >&2
    rm -f "$log"
    zentaro_wine10_session_stop
    return 1
  fi
  rm -f "$log"
  export ZENTARO_WINE10_SESSION=${line#ready }
}

zentaro_wine10_session_stop() {
  if [ -n "${ZENTARO_WINE10_SESSION:-}" ]; then
    kill -TERM "$ZENTARO_WINE10_SESSION" 2>/dev/null || true
  fi
  if [ -n "${zentaro_wine10_session_job:-}" ]; then
    wait "$zentaro_wine10_session_job" 2>/dev/null || true
  fi
  unset ZENTARO_WINE10_SESSION zentaro_wine10_session_job
}

zentaro_wine10_enter() {
  [ -n "${ZENTARO_WINE10_SESSION:-}" ] || { echo "wine10-root: no open run" >&2; return 1; }
  zentaro_wine10_environment "${ZENTARO_WINE10_PREFIX:-$zentaro_wine10_default_prefix}" "$zentaro_wine10_loader"
  nsenter --target "$ZENTARO_WINE10_SESSION" --mount --pid -- \
    chroot "$zentaro_wine10_root" /usr/bin/env -i -C "$PWD" "${zentaro_wine10_env[@]}" "$@"
}

zentaro_wine10_wine() {
  local options=()
  if [ "${1:-}" = --writable ]; then options=(--writable); shift; fi
  local dir=$1; shift
  zentaro_wine10_run "${options[@]}" "$dir" "$zentaro_wine10_loader" "$@"
}
