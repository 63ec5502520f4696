#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: native unit
# tests, then the Windows tests and end-to-end tests under Wine on a private
# two-monitor display (monitor 2 right of monitor 1; then left of it for the
# tests whose names say LeftArrangement; then monitor 1 alone for those that
# say SingleMonitor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh

echo "== native tests"
ctest --test-dir build/native --output-on-failure -j2

echo "== Windows tests under Wine"
unset DISPLAY
source scripts/session.sh
trap zentaro_session_stop EXIT
zentaro_session_start "$root/build/win32"
ctest --test-dir build/win32 --output-on-failure -E "LeftArrangement|SingleMonitor"

echo "== Windows tests with monitor 2 left of monitor 1"
bash scripts/display.sh arrange left
zentaro_session_restart_wine
ctest --test-dir build/win32 --output-on-failure -R LeftArrangement --no-tests=ignore

echo "== Windows tests with monitor 1 alone"
bash scripts/display.sh arrange single
zentaro_session_restart_wine
ctest --test-dir build/win32 --output-on-failure -R SingleMonitor --no-tests=ignore
bash scripts/display.sh arrange right
