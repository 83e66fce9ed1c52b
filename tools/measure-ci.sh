#!/usr/bin/env bash
# Times the CI run as a new machine would see it: a fresh clone of a commit,
# pinned to a set of cores, with CI=true and no display.
#
#   tools/measure-ci.sh [--cores 0,1] [--cache DIR] [--keep] [COMMIT]
#
# --cache DIR   the compiler cache to use; by default a new empty one (a cold
#               run). Give the folder of an earlier run for a warm one.
# --keep        keep the clone (its build folders feed tools/build-cost.py).
# COMMIT        defaults to HEAD of this checkout.
#
# Prints every line of the run with the seconds since the start, then the
# wall time of each phase ("== ..." lines) with how busy the cores were in
# it, and of the whole run; the log is also left in the clone's parent
# folder as measure-ci.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1
cache=""
keep=0
commit=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) commit=$1; shift ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/plavion-ci-XXXXXX")
if [ -z "$cache" ]; then
  cache="$work/ccache"
  mkdir -p "$cache"
fi
git clone -q "$root" "$work/clone"
git -C "$work/clone" checkout -q "$(git -C "$root" rev-parse "$commit")"

log="$work/measure-ci.log"
ticks="$work/measure-ci.ticks"

# The chosen cores' idle and total clock ticks so far, from /proc/stat.
cpu_list=()
for part in ${cores//,/ }; do
  if [[ $part == *-* ]]; then cpu_list+=($(seq "${part%-*}" "${part#*-}")); else cpu_list+=("$part"); fi
done
core_ticks() {
  awk -v list=" ${cpu_list[*]} " '
    $1 ~ /^cpu[0-9]+$/ && index(list, " " substr($1, 4) " ") { idle += $5 + $6; for (i = 2; i <= 9; i++) total += $i }
    END { print idle, total }' /proc/stat
}

start=$(date +%s)
: > "$ticks"
set +e
(
  cd "$work/clone"
  unset DISPLAY
  CCACHE_DIR="$cache" CI=true taskset -c "$cores" ./.ci/run 2>&1
) | while IFS= read -r line; do
  printf '%5d %s\n' "$(($(date +%s) - start))" "$line"
  case "$line" in "== "*) echo "$(core_ticks)" >> "$ticks" ;; esac
done | tee "$log"
status=${PIPESTATUS[0]}
set -e
total=$(($(date +%s) - start))

echo "$(core_ticks)" >> "$ticks"

# Each phase's wall seconds and how busy the cores were in it (a phase
# whose cores were idle waited for something; one near 100 % would go
# faster only with less work).
echo
echo "Phases (wall seconds, busy share of the cores) on cores $cores, cache $cache:"
awk -v total="$total" '
  FNR == NR { idle[FNR] = $1; all[FNR] = $2; next }
  /^ *[0-9]+ == / { names[++n] = substr($0, index($0, "==") + 3); begins[n] = $1 }
  END {
    for (i = 1; i <= n; i++) {
      end = i < n ? begins[i + 1] : total
      busy = all[i + 1] > all[i] ? 100 * (1 - (idle[i + 1] - idle[i]) / (all[i + 1] - all[i])) : 0
      printf "%6d  %3d %%  %s\n", end - begins[i], busy, names[i]
    }
  }' "$ticks" "$log"
printf '%6d  the whole run (exit %d)\n' "$total" "$status"
echo "Log: $log"
if [ "$keep" = 1 ]; then
  echo "Clone: $work/clone"
else
  rm -rf "$work/clone"
fi
exit "$status"
