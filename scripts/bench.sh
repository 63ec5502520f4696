#!/usr/bin/env bash
# Builds and runs the benchmarks: the portable code natively, then Zentaro's
# start-up, memory, lock step and idle timers under Wine on the private
# two-monitor display. Every figure is printed beside its baseline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh

echo "== native benchmarks"
build/native/zentaro_bench

echo "== under Wine"
unset DISPLAY
source scripts/session.sh
trap zentaro_session_stop EXIT
zentaro_session_start "$root/build/win32"
wine build/win32/zentaro_wine_bench.exe
