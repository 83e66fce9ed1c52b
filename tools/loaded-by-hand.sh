#!/usr/bin/env bash
# loaded-by-hand.sh [--cores LIST] [--runs N] [--nice 0|19|both] [--build DIR]
# Runs the tests labelled by_hand as a busy two-core CI machine meets them:
# `ctest -L by_hand -j3 --schedule-random`, pinned to two cores with two busy
# loops pinned beside it, one at nice 0 and the other at --nice ("both":
# 19 and 0 by turns), N times over. Prints each run's time, result and failed
# tests; the whole output of a run, with the failed tests' own, stays in the
# log folder it names.
#   --cores LIST  the cores (taskset's list) for the tests and the loops (0,1)
#   --runs N      how many runs (10)
#   --build DIR   a built tree (build/asan)
# Exits 1 when any run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1
runs=10
nice_mode=both
build="$root/build/asan"
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --nice) nice_mode=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: loaded-by-hand.sh [--cores LIST] [--runs N] [--nice 0|19|both] [--build DIR]" >&2; exit 2 ;;
  esac
done
case "$nice_mode" in 0 | 19 | both) ;; *) echo "--nice takes 0, 19 or both" >&2; exit 2 ;; esac
[ -d "$build" ] || { echo "no built tree at $build (scripts/build.sh asan)" >&2; exit 2; }

logs=$(mktemp -d /tmp/loaded-by-hand.XXXXXX)
loops=()
stop_loops() {
  for pid in "${loops[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  loops=()
}
trap stop_loops EXIT

failed_runs=0
for run in $(seq "$runs"); do
  second=$nice_mode
  [ "$nice_mode" = both ] && second=$(( run % 2 == 1 ? 19 : 0 ))
  taskset -c "$cores" sh -c 'while :; do :; done' &
  loops+=($!)
  taskset -c "$cores" nice -n "$second" sh -c 'while :; do :; done' &
  loops+=($!)

  log="$logs/run-$run.log"
  start=$(date +%s)
  status=0
  taskset -c "$cores" ctest --test-dir "$build" -L by_hand -j3 --schedule-random --output-on-failure >"$log" 2>&1 || status=$?
  took=$(($(date +%s) - start))
  stop_loops

  if [ "$status" -eq 0 ]; then
    echo "run $run/$runs (loops at nice 0 and $second): passed in $took s"
  else
    failed_runs=$((failed_runs + 1))
    echo "run $run/$runs (loops at nice 0 and $second): FAILED in $took s, $log:"
    grep -E '\*\*\*(Failed|Timeout|Exception)|Not Run' "$log" | sed 's/^/  /' || true
  fi
done

echo "$((runs - failed_runs)) of $runs runs passed; logs in $logs"
[ "$failed_runs" -eq 0 ]
