#!/usr/bin/env bash
# Builds and runs the benchmarks: the portable code natively (against an
# optimised Google Benchmark, see google-benchmark.sh), then Zentaro's
# start-up, memory, lock step, idle timers and window picker under Wine on
# the private two-monitor display, with the 32-bit build where this kernel runs it, else
# the 64-bit one (ZENTARO_ARCH=64 forces it). Last, the lock's reactions to
# the system's window events again under Debian 13's Wine 10 (64-bit build,
# in a root of its own: wine10-root.sh), which raises the events Wine 8 does
# not. Every figure is printed beside its baseline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/google-benchmark.sh
source scripts/wine-arch.sh
arch=$(zentaro_primary_arch)
bash scripts/build.sh native "win$arch"
[ "$arch" = 64 ] || bash scripts/build.sh win64
source scripts/wine10-root.sh
zentaro_wine10_make

echo "== native benchmarks"
build/native/zentaro_bench

echo "== under Wine, $arch-bit build (build/win$arch)"
unset DISPLAY
source scripts/session.sh
trap zentaro_session_stop EXIT
zentaro_session_start "$root/build/win$arch" "$arch"
wine "build/win$arch/zentaro_wine_bench.exe"
wine "build/win$arch/zentaro_picker_bench.exe"

echo "== the reactions to window events under Wine 10, 64-bit build (build/win64)"
zentaro_stop_wine
ZENTARO_BENCH=events zentaro_wine10_wine --writable "$root" build/win64/zentaro_wine_bench.exe
