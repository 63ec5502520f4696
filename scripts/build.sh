#!/usr/bin/env bash
# Configures and builds the trees: build/native (portable library, its tests
# and benchmarks), build/win32 and build/win64 (Zentaro.exe and the Windows
# tests for 32-bit and 64-bit Windows, from the same sources).
#   build.sh [all|native|win32|win64]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ $# -gt 0 ] || set -- all

# The optimised Google Benchmark that google-benchmark.sh builds, when it is
# there; else the system's. Named outright, since find_package keeps the one it
# found first.
build_native() {
  local gbench=build/third-party/benchmark/lib/cmake/benchmark benchmark=()
  [ -f "$gbench/benchmarkConfig.cmake" ] && benchmark=(-Dbenchmark_DIR="$root/$gbench")
  cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug "${benchmark[@]}" >/dev/null
  cmake --build build/native
}

build_windows() {  # build_windows 32|64
  cmake -S . -B "build/win$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-mingw$1.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "build/win$1"
}

for what in "$@"; do
  case $what in
    all) build_native; build_windows 32; build_windows 64 ;;
    native) build_native ;;
    win32) build_windows 32 ;;
    win64) build_windows 64 ;;
    *) echo "build: all, native, win32 or win64, not '$what'" >&2; exit 2 ;;
  esac
done
