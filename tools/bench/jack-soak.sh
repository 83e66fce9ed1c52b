#!/usr/bin/env bash
# Runs the JACK tests over and over while every core of a CPU set spins, the
# tests confined to the same set (2 cores by default, as on a small CI machine).
#   tools/bench/jack-soak.sh BUILD_FOLDER [RUNS] [CPUS]
#   DISPLAY=:99 tools/bench/jack-soak.sh build/tsan 50 0,1
# The end-to-end test runs too when DISPLAY is set. Logs of failed runs are
# kept in BUILD_FOLDER/jack-soak/. Ends with "N passed, N failed".
set -u
build=${1:?usage: jack-soak.sh BUILD_FOLDER [RUNS] [CPUS]}
runs=${2:-50}
cpus=${3:-0,1}

tests=("$build/tests/tools/emulator/tools_emulator_jack_tests")
if [ -n "${DISPLAY:-}" ]; then
  tests+=("$build/tests/e2e/e2e_editor_tests")
fi
for test in "${tests[@]}"; do
  [ -x "$test" ] || { echo "not built: $test" >&2; exit 2; }
done

logs="$build/jack-soak"
mkdir -p "$logs"

# One spinning shell per core of the set, ended by its process id.
count=$(taskset -c "$cpus" nproc)
busy=()
for ((i = 0; i < count; ++i)); do
  taskset -c "$cpus" bash -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT

passed=0
failed=0
started=$SECONDS
for ((run = 1; run <= runs; ++run)); do
  for test in "${tests[@]}"; do
    log="$logs/run-$run-$(basename "$test").log"
    if taskset -c "$cpus" "$test" > "$log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$log"
    else
      failed=$((failed + 1))
      echo "run $run: $(basename "$test") failed, see $log"
    fi
  done
done

echo "$runs runs on CPUs $cpus with $count busy loops in $((SECONDS - started)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
