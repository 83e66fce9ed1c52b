#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, each build once:
#
#   1. AddressSanitizer + UBSan: everything, and every test (unit, GUI and
#      end-to-end; on a virtual X server when there is no display); then the
#      desktop-integration check installs and packages that build.
#   2. A bounded fuzzing run of every reader of outside input.
#   3. ThreadSanitizer: the tests that run threads against each other (label
#      "threads": port threads, command workers, the scan, the clipboard,
#      JACK, the editor's end-to-end test) and the programs they start.
#
# The ThreadSanitizer build, the desktop-integration check and the fuzzing
# run beside the tests in the scheduler's idle class: they take only the
# processor time the tests leave unused. The end-to-end tests that must have
# the display to themselves (label "serial") mostly wait for the editor's
# windows, so the last two run beside them rather than after them.
#
# The optimised build is not part of it: it compiles the same code once more
# only to run it faster (scripts/run-editor.sh and scripts/install-editor.sh
# make it).
#
# With CI=true a build folder is removed once its tests have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
jobs=$(nproc)

xvfb_pid=""
tsan_build=""
fuzzing=""
packaging=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$tsan_build" ] && kill -- "-$tsan_build" 2>/dev/null || true
  [ -n "$fuzzing" ] && kill -- "-$fuzzing" 2>/dev/null || true
  [ -n "$packaging" ] && kill -- "-$packaging" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r display_number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display_number"
  echo "Started Xvfb on $DISPLAY"
fi

done_with() { if [ "${CI:-}" = true ]; then rm -rf "$root/build/$1"; fi; }

# Runs a command in the background at the lowest priority there is (the
# idle scheduling class where the kernel allows it, else nice 19), disk
# included, with its output in a log; its process (and group) id is left in
# $background.
idle_background() {
  local log=$1 idle=()
  shift
  if chrt --idle 0 true 2>/dev/null; then idle=(chrt --idle 0); fi
  set -m
  "${idle[@]}" ionice -c 3 nice -n 19 "$@" > "$log" 2>&1 &
  background=$!
  set +m
}

# Waits for a background step; on failure shows its log and stops.
finish() {
  local pid=$1 log=$2 status=0
  wait "$pid" || status=$?
  tail -n 3 "$log"
  [ "$status" -eq 0 ] || { cat "$log"; exit "$status"; }
}

echo "== Build (AddressSanitizer + UBSan)"
"$root/scripts/build.sh" asan

echo "== Build (ThreadSanitizer) started beside the next steps, in the idle class"
tsan_log="$root/build/tsan-build.log"
idle_background "$tsan_log" "$root/scripts/build.sh" tsan plavion_thread_tests -j"$jobs"
tsan_build=$background
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j"$jobs" "$@"
}
echo "== Every test but those that must run alone (AddressSanitizer + UBSan)"
asan_tests -LE serial
# The by-hand end-to-end tests mostly wait for the editor's windows: the
# packaging check and the fuzzing run beside them, in the idle class.
echo "== Desktop integration (install, MIME types, Debian package) started beside the next step, in the idle class"
packaging_log="$root/build/packaging.log"
idle_background "$packaging_log" "$root/tests/packaging/check-desktop-integration.sh" "$root/build/asan"
packaging=$background

echo "== Fuzzing every reader of outside input (30 s each) started beside the next step, in the idle class"
fuzz_log="$root/build/fuzz.log"
rm -rf "$root/build/fuzz"
idle_background "$fuzz_log" "$root/tests/fuzz/run-fuzz.sh" 30 "$root/build/fuzz"
fuzzing=$background

echo "== The tests that must run alone (AddressSanitizer + UBSan)"
asan_tests -L serial

echo "== Desktop integration"
finish "$packaging" "$packaging_log"
packaging=""
done_with asan

echo "== Fuzzing"
finish "$fuzzing" "$fuzz_log"
fuzzing=""
rm -rf "$root/build/fuzz"

echo "== Build (ThreadSanitizer): the threaded tests and the programs they start"
finish "$tsan_build" "$tsan_log"
tsan_build=""

echo "== Threaded tests (ThreadSanitizer)"
# Without address-space randomisation: ThreadSanitizer's fixed memory layout
# does not fit beside the randomised mappings of newer kernels.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp" \
  setarch "$(uname -m)" -R ctest --test-dir "$root/build/tsan" --output-on-failure -j"$jobs" -L threads
done_with tsan
