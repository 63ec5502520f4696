#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: native unit
# tests, the release packages, run.sh on no display as a browser sees it,
# then the Windows tests and end-to-end tests under Wine on a private
# two-monitor display (monitor 2 right of monitor 1; then left of it for the
# tests whose names say LeftArrangement; then monitor 1 alone for those that
# say SingleMonitor; then three monitors for those that say ThreeMonitors;
# then the window and end-to-end tiers again with the display at 150 %).
#
# Where this kernel runs 32-bit programs, every tier runs against the 32-bit
# build and the end-to-end tier against the 64-bit build too. Where it does
# not, or with ZENTARO_ARCH=64, every tier runs against the 64-bit build.
#
# Last, the end-to-end tests and the tests named WhereTheSystemReportsIt run
# again under Debian 13's Wine 10, in a root of its own (wine10-root.sh, made
# here the first time): Wine 8 raises no window events for another process,
# Wine 10 does, so the paths that run at those events are tested there. The
# end-to-end tests named ThreeMonitors run there on three monitors too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Each tier's time, printed at the end of the run, however it ends.
tier_names=()
tier_starts=()
tier() {
  echo "== $1"
  tier_names+=("$1")
  tier_starts+=("$SECONDS")
}
report_times() {
  local i end
  echo "== time of each tier:"
  for i in "${!tier_names[@]}"; do
    end=${tier_starts[$((i + 1))]:-$SECONDS}
    printf '   %5d s  %s\n' $((end - tier_starts[i])) "${tier_names[i]}"
  done
  printf '   %5d s  in all\n' "$SECONDS"
}
trap report_times EXIT

tier "set-up and builds"
bash scripts/setup.sh
bash scripts/build.sh all
source scripts/wine-arch.sh
primary=$(zentaro_primary_arch)

tier "Debian 13 root with Wine 10 (made once, then reused)"
source scripts/wine10-root.sh
zentaro_wine10_make

tier "native tests"
ctest --test-dir build/native --output-on-failure -j2

tier "release packages"
bash tests/package/check_packages.sh

# Before the tiers' display :77 starts: run.sh takes :76 of its own.
tier "run.sh without a display, seen in a browser"
bash tests/run/run_in_browser.sh

unset DISPLAY
source scripts/session.sh

# Every Windows test run's output is kept, so the end of the run can name
# the tests that passed only on their rerun: each is a fault to find, in the
# product or in the test, not luck.
ctest_logs="$root/build/ctest-logs"
rm -rf "$ctest_logs"
mkdir -p "$ctest_logs"
windows_ctest() {
  local log
  log="$ctest_logs/$(printf '%02d' "$(ls "$ctest_logs" | wc -l)").log"
  ctest "$@" 2>&1 | tee "$log"
}
# Each log is one ctest run: a test failed there and passed later in the same
# run needed its rerun; one whose last try there failed failed every try.
report_reruns() {
  local verdicts rerun failed
  verdicts=$(awk '
    function settle() { for (name in failed) print "failed", name; delete failed }
    FNR == 1 { settle() }
    match($0, /Test +#[0-9]+: [^ ]+/) {
      name = substr($0, RSTART, RLENGTH); sub(/.*: /, "", name)
      if ($0 ~ /\*\*\*(Failed|Exception|Timeout)/) failed[name] = 1
      else if ($0 ~ / Passed / && (name in failed)) { print "rerun", name; delete failed[name] }
    }
    END { settle() }' "$ctest_logs"/*.log 2>/dev/null)
  rerun=$(awk '$1 == "rerun" { print $2 }' <<<"$verdicts" | sort -u | paste -sd ' ')
  failed=$(awk '$1 == "failed" { print $2 }' <<<"$verdicts" | sort -u | paste -sd ' ')
  [ -z "$failed" ] || echo "== failed twice: $failed"
  if [ -n "$rerun" ]; then
    echo "== passed only on their rerun, each a fault to find: $rerun"
  elif [ -z "$failed" ]; then
    echo "== no test needed its rerun"
  fi
}
trap 'zentaro_wine10_session_stop; report_times; report_reruns; zentaro_session_stop' EXIT

# The tests that need an arrangement of their own, left out of every other
# tier; each arrangement's tier runs those its name picks.
own_arrangement="LeftArrangement|SingleMonitor|ThreeMonitors"

# Whether TREE has tests that match CTEST_ARGS: a tier with none skips its
# set-up, which costs a restart of the display server. CTest lists the tests
# by running the test programs when they are newer than its list, so Wine
# must be up, as for a test run.
has_tests() {  # has_tests TREE CTEST_ARGS...
  local tree=$1 listing; shift
  listing=$(ctest --test-dir "$tree" -N "$@") || return 1
  grep -q '^ *Test *#' <<<"$listing"
}

# run_windows_tests ARCH [CTEST_ARGS...]: every arrangement, on one build.
# A Windows test that fails runs once more before it counts: a Wine process
# now and then dies at its start, before any test code runs. A real fault
# fails both times; every rerun is named at the end of the run.
run_windows_tests() {
  local arch=$1; shift
  set -- --repeat until-pass:2 "$@"
  local tree=build/win$arch
  tier "Windows tests under Wine, $arch-bit build"
  windows_ctest --test-dir "$tree" --output-on-failure -E "$own_arrangement|NoPrinter" "$@"

  tier "Windows tests with no printer, $arch-bit build"
  bash scripts/printing.sh remove
  windows_ctest --test-dir "$tree" --output-on-failure -R NoPrinter --no-tests=ignore "$@"
  bash scripts/printing.sh start "$ZENTARO_PRINT_OUT"

  tier "Windows tests with monitor 2 left of monitor 1, $arch-bit build"
  bash scripts/display.sh arrange left
  zentaro_session_restart_wine
  windows_ctest --test-dir "$tree" --output-on-failure -R LeftArrangement --no-tests=ignore "$@"

  tier "Windows tests with monitor 1 alone, $arch-bit build"
  bash scripts/display.sh arrange single
  zentaro_session_restart_wine
  windows_ctest --test-dir "$tree" --output-on-failure -R SingleMonitor --no-tests=ignore "$@"
  bash scripts/display.sh arrange right

  tier "Windows tests with three monitors, $arch-bit build"
  if has_tests "$tree" -R ThreeMonitors "$@"; then
    bash scripts/display.sh arrange three
    zentaro_session_restart_wine
    windows_ctest --test-dir "$tree" --output-on-failure -R ThreeMonitors --no-tests=ignore "$@"
    # Back to monitor 2 right of monitor 1, as a fresh server gives it.
    zentaro_session_restart_display
    zentaro_session_restart_wine
  else
    echo "== no tests named ThreeMonitors"
  fi
}

# run_scaled_tests ARCH DPI [CTEST_ARGS...]: the window and end-to-end tiers
# again with the display at another scale (144 DPI is 150 %), monitor 2 to
# the right; then back to 96 DPI.
run_scaled_tests() {
  local arch=$1 dpi=$2; shift 2
  tier "Windows tests at $dpi DPI, $arch-bit build"
  zentaro_session_dpi "$dpi"
  windows_ctest --test-dir "build/win$arch" --output-on-failure --repeat until-pass:2 \
    -E "$own_arrangement|NoPrinter" "$@"
  tier "the program's own awareness at $dpi DPI, Wine treating awareness as Windows does"
  zentaro_session_windows_awareness on
  windows_ctest --test-dir "build/win$arch" --output-on-failure --repeat until-pass:2 -R DisplayScale "$@"
  zentaro_session_windows_awareness off
  zentaro_session_dpi 96
}

# run_wine10_tests: the end-to-end tests and the tests of window events on
# the 64-bit build under Wine 10, monitor 2 to the right, at 96 DPI, in a
# fresh prefix of the root's own; then the end-to-end tests named
# ThreeMonitors on three monitors, which a test may rearrange as it runs.
# Wine 8's server rests meanwhile.
run_wine10_tests() {
  tier "end-to-end tests and window-event tests under Wine 10, 64-bit build"
  zentaro_stop_wine
  zentaro_wine10_delete "$zentaro_wine10_root$zentaro_wine10_default_prefix"
  zentaro_wine10_session_start "$root"
  windows_ctest --test-dir build/win64 --output-on-failure --repeat until-pass:2 \
    -L e2e -E "$own_arrangement|NoPrinter"
  windows_ctest --test-dir build/win64 --output-on-failure --repeat until-pass:2 \
    -L window -R WhereTheSystemReportsIt
  local three_monitor_tests=""
  if has_tests build/win64 -L e2e -R ThreeMonitors; then three_monitor_tests=yes; fi
  zentaro_wine10_session_stop

  tier "end-to-end tests with three monitors under Wine 10, 64-bit build"
  if [ -n "$three_monitor_tests" ]; then
    # Arranged before Wine 10 starts: a change made while no Wine program
    # runs reaches Wine only when its server starts.
    bash scripts/display.sh arrange three
    zentaro_wine10_session_start "$root"
    windows_ctest --test-dir build/win64 --output-on-failure --repeat until-pass:2 \
      -L e2e -R ThreeMonitors --no-tests=ignore
    zentaro_wine10_session_stop
    zentaro_session_restart_display
  else
    echo "== no end-to-end tests named ThreeMonitors"
  fi
}

# A PDF printer for the printing tests, ready before Wine looks for printers.
export ZENTARO_PRINT_OUT="$root/build/print-out"
bash scripts/printing.sh start "$ZENTARO_PRINT_OUT"
zentaro_session_start "$root/build/win$primary" "$primary"
if [ "$primary" = 64 ] && [ -z "${ZENTARO_ARCH:-}" ]; then
  echo "== the 32-bit build was built but cannot run on this kernel; testing the 64-bit build"
fi
run_windows_tests "$primary"
run_scaled_tests "$primary" 144

if [ "$primary" = 32 ]; then
  zentaro_session_switch "$root/build/win64" 64
  run_windows_tests 64 -L e2e
fi

run_wine10_tests
