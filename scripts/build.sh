#!/usr/bin/env bash
# Configures and builds both trees: build/native (portable library, its tests
# and benchmarks) and build/win32 (Zentaro.exe and the Windows tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
what=${1:-all}

if [ "$what" = all ] || [ "$what" = native ]; then
  cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/native
fi
if [ "$what" = all ] || [ "$what" = win32 ]; then
  cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/win32
fi
