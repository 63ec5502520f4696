# Sourced by every script that runs Windows code: the one place that decides
# which Wine loader runs which build.
#
# Some kernels run no 32-bit program at all, and Debian's wine, winepath and
# wineboot wrappers pick the 32-bit loader whenever it is installed, even
# there. So nothing calls those wrappers: scripts/winebin holds our own, which
# run the loader of ZENTARO_WINE_ARCH (32 or 64).
#
#   zentaro_runs_32bit         true where this kernel runs 32-bit programs
#   zentaro_primary_arch       32 where it does, else 64; ZENTARO_ARCH=64 forces 64
#   zentaro_loader ARCH        the Wine loader of that build
#   zentaro_use_arch ARCH      makes wine, winepath and wineboot run that loader

zentaro_winebin=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")" && pwd)/winebin

zentaro_runs_32bit() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

zentaro_primary_arch() {
  case ${ZENTARO_ARCH:-} in
    64) echo 64; return ;;
    32) echo 32; return ;;
    "") ;;
    *) echo "ZENTARO_ARCH must be 32 or 64, not '$ZENTARO_ARCH'" >&2; return 2 ;;
  esac
  if zentaro_runs_32bit; then echo 32; else echo 64; fi
}

zentaro_loader() {
  case $1 in
    32) echo /usr/lib/wine/wine ;;
    64) echo /usr/lib/wine/wine64 ;;
    *) echo "zentaro_loader: architecture 32 or 64, not '$1'" >&2; return 2 ;;
  esac
}

zentaro_use_arch() {
  zentaro_loader "$1" >/dev/null || return
  export ZENTARO_WINE_ARCH=$1
  if [ "$1" = 64 ]; then
    export WINELOADER=/usr/lib/wine/wine64
  else
    unset WINELOADER
  fi
  case ":$PATH:" in
    *":$zentaro_winebin:"*) ;;
    *) export PATH="$zentaro_winebin:$PATH" ;;
  esac
}
