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
#      That build runs beside the first two steps at the lowest processor and
#      disk priority, so that it takes only what they leave idle; the
#      end-to-end tests that must run alone (label "serial") wait until it
#      is done.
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
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$tsan_build" ] && kill -- "-$tsan_build" 2>/dev/null || true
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

echo "== Build (AddressSanitizer + UBSan)"
"$root/scripts/build.sh" asan

echo "== Build (ThreadSanitizer) started beside the next steps, at the lowest priority"
tsan_log="$root/build/tsan-build.log"
set -m
ionice -c 3 nice -n 19 "$root/scripts/build.sh" tsan plavion_thread_tests -j"$jobs" > "$tsan_log" 2>&1 &
tsan_build=$!
set +m
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j"$jobs" "$@"
}
echo "== Every test but those that must run alone (AddressSanitizer + UBSan)"
asan_tests -LE serial
echo "== Desktop integration: install, MIME types, Debian package"
"$root/tests/packaging/check-desktop-integration.sh" "$root/build/asan"

echo "== Fuzzing every reader of outside input (30 s each)"
rm -rf "$root/build/fuzz"
"$root/tests/fuzz/run-fuzz.sh" 30 "$root/build/fuzz"
rm -rf "$root/build/fuzz"

echo "== Build (ThreadSanitizer): the threaded tests and the programs they start"
tsan_status=0
wait "$tsan_build" || tsan_status=$?
tsan_build=""
tail -n 3 "$tsan_log"
[ "$tsan_status" -eq 0 ] || { cat "$tsan_log"; exit "$tsan_status"; }

# They drive the editor by hand with waits of their own, so on a machine that
# nothing else keeps busy.
echo "== The tests that must run alone (AddressSanitizer + UBSan)"
asan_tests -L serial
done_with asan

echo "== Threaded tests (ThreadSanitizer)"
# Without address-space randomisation: ThreadSanitizer's fixed memory layout
# does not fit beside the randomised mappings of newer kernels.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp" \
  setarch "$(uname -m)" -R ctest --test-dir "$root/build/tsan" --output-on-failure -j"$jobs" -L threads
done_with tsan
