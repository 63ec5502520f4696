#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The steps of one zentaro_wine10_run (see wine10-root.sh), run by it as
# process 1 of mount and process namespaces of their own: every process left
# inside ends when these steps do, and every mount they make vanishes with
# the namespace however they end. They also unmount in turn on every exit.
#   wine10-inside.sh ROOT DIR ro|rw SOCKET PREFIX LOADER MANAGED COMMAND...
# SOCKET is the display's socket ("" for none); PREFIX is a path inside ROOT;
# MANAGED is N on a display without a window manager. COMMAND "--serve OWNER"
# holds the run open for zentaro_wine10_enter until SIGTERM, or until the
# process OWNER (outside) is gone.
set -euo pipefail
source "$(dirname "$0")/wine10-root.sh"
root=$1 dir=$2 access=$3 socket=$4 prefix=$5 loader=$6 managed=$7
shift 7

mounted=()
# shellcheck disable=SC2317  # run by the trap
undo() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  mounted=()
}
# Process 1 of a namespace ignores the signals it has no handler for; on
# Ctrl+C or SIGTERM Wine's server still ends first, as below.
# shellcheck disable=SC2317  # run by the traps
interrupted() {
  [ -z "${environment+set}" ] || stop_wine
  exit "$1"
}
trap undo EXIT
trap 'interrupted 130' INT
trap 'interrupted 143' TERM

mount_here() {  # mount_here TARGET MOUNT_ARGS...
  local target=$1; shift
  mount "$@" "$target"
  mounted+=("$target")
}
bind() {  # bind SOURCE TARGET [ro]
  mount_here "$2" --bind "$1"
  [ "${3:-}" != ro ] || mount -o remount,bind,ro "$2"
}

mount_here "$root/proc" -t proc -o nosuid,nodev,noexec proc
# A /dev of its own, holding only the devices Wine uses: nothing in the root
# reaches the machine's disks, and nothing written there outlives the run.
mount_here "$root/dev" -t tmpfs -o mode=755,nosuid dev
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  bind "/dev/$node" "$root/dev/$node"
done
mkdir "$root/dev/shm"
mount_here "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev shm
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
# A /tmp of its own: Wine's server keeps its socket there, so a run never
# reaches the server of another run in another process namespace.
mount_here "$root/tmp" -t tmpfs -o mode=1777,nosuid,nodev tmp
# Only the one display's socket: the root sees no other server's.
if [ -n "$socket" ]; then
  mkdir -m 1777 "$root/tmp/.X11-unix"
  touch "$root$socket"
  bind "$socket" "$root$socket" ro
fi
mkdir -p "$root$dir"
bind "$dir" "$root$dir" "$access"

# Wine makes a missing prefix, but not the folders above it. Two runs on one
# prefix at once would each start a server for it and overwrite each other's
# registry: the second waits for the first.
mkdir -p "$root$prefix"
exec {prefix_lock}>"$root$prefix.lock"
if ! flock -n "$prefix_lock"; then
  echo "wine10-root: waiting for another run on the prefix $prefix" >&2
  flock "$prefix_lock"
fi

zentaro_wine10_environment "$prefix" "$loader"
environment=("${zentaro_wine10_env[@]}")
inside() {
  chroot "$root" /usr/bin/env -i -C "$dir" "${environment[@]}" "$@"
}
quietly() {
  "$@" </dev/null >/dev/null 2>&1 || true
}
# The server writes the prefix's registry as it ends: end it, and whatever of
# the prefix still runs, before the mounts go.
stop_wine() {
  quietly inside wineserver -k
  quietly inside wineserver -w
}

# As scripts/session.sh does: the server and Wine's helpers start outside the
# command's pipes, so a runner reading those is not kept waiting; on a
# display without a window manager Wine must not leave its windows to one.
quietly inside setsid wineserver -p
quietly inside "$loader" cmd /c exit
if [ "$managed" = N ]; then
  quietly inside "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
else
  quietly inside "$loader" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f
fi

# Held open: this process's number as the machine sees it (/proc here is
# still the machine's) is where zentaro_wine10_enter joins the run. Each
# second it looks whether its owner is still there; SIGTERM ends it at once.
serve() {
  local owner=$1 stat
  read -r -a stat </proc/self/stat
  echo "ready ${stat[0]}"
  while [ -d "/proc/$owner" ]; do
    sleep 1 &
    wait $! || true
  done
}

status=0
if [ "${1:-}" = --serve ]; then
  serve "$2"
else
  inside "$@" || status=$?
fi
stop_wine
exit "$status"
