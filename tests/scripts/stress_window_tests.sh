#!/usr/bin/env bash
# Runs the window tests (ctest label "window") round after round under load:
# twice as many tests at once as the machine has cores, while one busy loop
# per core keeps every core busy. A window test that fails in any round is a
# fault to find, not a flake to retry.
#
# Usage: tests/scripts/stress_window_tests.sh <build dir> [rounds]   (default 5 rounds)
# Environment: STRESS_JOBS (tests at once, default 2 x cores), BUSY_NICE (the
# busy loops' nice value, default 19: they take what the tests leave, so the
# tests never wait for a free core but always share them).
# Prints each round's result with the tests that failed, then a summary; the
# output of every round is kept in <build dir>/stress-window-logs. Exits 1
# when any round failed.
set -uo pipefail

if (($# < 1 || $# > 2)); then
  echo "usage: ${0##*/} <build dir> [rounds]" >&2
  exit 2
fi
build=$1
rounds=${2:-5}
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "${0##*/}: $build is not a configured build folder" >&2
  exit 2
fi
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "${0##*/}: rounds must be a positive number" >&2; exit 2; }
cores=$(nproc)
jobs=${STRESS_JOBS:-$((2 * cores))}
busy_nice=${BUSY_NICE:-19}
logs=$build/stress-window-logs
mkdir -p "$logs"

busy=()
stop_busy() {
  ((${#busy[@]})) && kill "${busy[@]}" 2>/dev/null
  wait "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < cores; i++)); do
  nice -n "$busy_nice" bash -c 'while :; do :; done' &
  busy+=($!)
done

count=$(ctest --test-dir "$build" -N -L '^window$' | sed -n 's/^Total Tests: //p')
echo "== $count window tests, $jobs at once, $cores busy loops (nice $busy_nice), $rounds rounds"
declare -A failures
failed_rounds=0
total_start=$SECONDS
for ((round = 1; round <= rounds; round++)); do
  log=$logs/round-$round.log
  start=$SECONDS
  ctest --test-dir "$build" -L '^window$' -j "$jobs" --timeout 600 --no-tests=error --output-on-failure >"$log" 2>&1
  status=$?
  took=$((SECONDS - start))
  # ctest lists the failed tests as "  <n> - <name> (<reason>)".
  mapfile -t failed < <(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]\+ - \(.*\)$/\1/p' "$log")
  if ((status == 0)); then
    echo "round $round: pass ($took s, load $(cut -d' ' -f1 /proc/loadavg))"
  else
    ((failed_rounds++))
    echo "round $round: FAIL ($took s, load $(cut -d' ' -f1 /proc/loadavg)), ${#failed[@]} failed (log: $log)"
    for name in "${failed[@]}"; do
      echo "    $name"
      failures[$name]=$((${failures[$name]:-0} + 1))
    done
    ((${#failed[@]})) || echo "    (ctest failed without naming a test; see the log)"
  fi
done
echo "== summary: $((rounds - failed_rounds)) of $rounds rounds passed in $((SECONDS - total_start)) s"
for name in "${!failures[@]}"; do
  echo "    failed ${failures[$name]} of $rounds: $name"
done
((failed_rounds == 0))
