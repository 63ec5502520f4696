#!/usr/bin/env bash
# Installs everything Zentaro needs to build, run and test on Debian 12 (run as
# root). x11vnc, noVNC and websockify let run.sh show its virtual display in a
# browser (ss of iproute2 finds them free ports); Chromium loads that page in
# the test of it. dpkg-dev unpacks Debian's source of Google Benchmark (which
# apt-get fetches) for bench.sh's optimised build of it. mmdebstrap makes the
# Debian 13 root that runs the tests under Wine 10 (see wine10-root.sh).
# Idempotent: when every package is present it returns in well under a second.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libbenchmark-dev dpkg-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64
  libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcursor1:i386
  libxcomposite1:i386 libxrender1:i386 libxfixes3:i386
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils
  xdotool imagemagick python3 fonts-wine
  cups printer-driver-cups-pdf libcups2:i386 poppler-utils
  x11vnc novnc websockify iproute2 chromium
  mmdebstrap
)

missing() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

todo=$(missing)
if [ -n "$todo" ]; then
  echo "setup: installing $(echo $todo | wc -w) packages" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $todo >/dev/null
fi
