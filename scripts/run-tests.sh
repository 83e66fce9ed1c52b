#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' layout and the includes'
# layers, builds and runs every test, each build once:
#
#   1. AddressSanitizer + UBSan: everything, and every test (unit, GUI and
#      end-to-end; on a virtual X server when there is no display); then the
#      desktop-integration check installs and packages that build.
#   2. A bounded fuzzing run of every reader of outside input.
#   3. ThreadSanitizer: the tests that run threads against each other (label
#      "threads": port threads, command workers, the scan, the clipboard,
#      JACK, the editor's end-to-end test) and the programs they start.
#   4. The optimised build, as the README's lines build it (the editor alone,
#      then everything): GCC warns of some faults only at -O2, and users
#      build that. It must compile, with no warning; then the tests that
#      skip themselves under the sanitizers (label "without_sanitizers":
#      reads under a data limit, which the sanitizers' allocators do not run
#      under) run in it, so that no test goes unrun in every build.
#
# A build that prints a warning of any kind fails the run.
#
# The ThreadSanitizer and optimised builds run beside the tests in the
# scheduler's idle class, the fuzzing and the desktop-integration check at a
# low priority (above the idle class, for the fuzzing's time is bounded and
# the check is short): they take only the processor time the tests leave
# unused, and what is left of them once the tests are done runs at the
# normal priority (on a machine that other work keeps busy they would get
# nothing; the optimised build, which nothing waits for, comes last). The
# tests that work the display as a user does (label "by_hand", each on a
# display of its own) run after the others, beside the desktop-integration
# check.
#
# The optimised build compiles at -O2 only what the sanitizer build could
# not give it through the compiler cache: the framework, src/ and the tools
# (the tests' own code is compiled alike in both; see CMakeLists.txt).
#
# With CI=true a build folder is removed once its tests have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
jobs=$(nproc)

# Without a display the whole run gets a virtual one of its own (the
# dependencies are checked once more in it: two seconds).
if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/support/run-apart.sh" --display "$0" "$@"
fi
echo "Display $DISPLAY"

tsan_build=""
release_build=""
fuzzing=""
packaging=""
cleanup() {
  [ -n "$tsan_build" ] && kill -- "-$tsan_build" 2>/dev/null || true
  [ -n "$release_build" ] && kill -- "-$release_build" 2>/dev/null || true
  [ -n "$fuzzing" ] && kill -- "-$fuzzing" 2>/dev/null || true
  [ -n "$packaging" ] && kill -- "-$packaging" 2>/dev/null || true
}
trap cleanup EXIT

done_with() { if [ "${CI:-}" = true ]; then rm -rf "$root/build/$1"; fi; }

# run_beside low|idle LOG COMMAND...: runs a command in the background, its
# output in a log, at nice 19 in the idle disk class ("low"), or lower still
# in the scheduler's idle class where the kernel allows it ("idle"): then it
# runs only when nothing else wants a processor, "low" commands included.
# Its process (and group) id is left in $background.
run_beside() {
  local level=$1 log=$2 scheduling=()
  shift 2
  if [ "$level" = idle ] && chrt --idle 0 true 2>/dev/null; then scheduling=(chrt --idle 0); fi
  set -m
  "${scheduling[@]}" ionice -c 3 nice -n 19 "$@" > "$log" 2>&1 &
  background=$!
  set +m
}

# promote PID...: gives background steps (their whole process groups) the
# normal share of the processors once the tests they ran beside are done.
# In the idle class, or at nice 19, a step gets next to nothing of a machine
# that other work keeps busy, and the run would wait for it without end.
# Where lowering the nice value is not allowed a step keeps its level.
# Twice: a process started while the first pass ran is caught by the second;
# later ones inherit the promoted level.
promote() {
  local pass group pid
  for pass in 1 2; do
    for group in "$@"; do
      [ -n "$group" ] || continue
      for pid in $(pgrep -g "$group" 2>/dev/null || true); do
        chrt --other -p 0 "$pid" 2>/dev/null || true
        renice -n 0 -p "$pid" > /dev/null 2>&1 || true
        ionice -c 2 -n 4 -p "$pid" 2>/dev/null || true
      done
    done
  done
}

# finish PID LOG [FIRST-LINE]: waits for a background step and shows the end
# of its log (its last three lines, or everything from the line that
# matches FIRST-LINE on); on failure shows the whole log and stops.
finish() {
  local pid=$1 log=$2 first=${3:-} status=0
  wait "$pid" || status=$?
  if [ -n "$first" ]; then sed -n "/$first/,\$p" "$log"; else tail -n 3 "$log"; fi
  [ "$status" -eq 0 ] || { cat "$log"; exit "$status"; }
}

# no_warnings LOG...: fails the run when a build's log (or its configure
# log) holds a warning: the compiler's are errors already, but a linker's or
# CMake's would pass unseen.
no_warnings() {
  local found
  found=$(grep -iH 'warning' "$@" 2>/dev/null | head -n 20 || true)
  [ -z "$found" ] || { echo "Warnings in the build:"; echo "$found"; exit 1; }
  echo "No warning in $*"
}

# Seconds, before anything is built: a file laid out otherwise than
# .clang-format says, or an include pointing up a layer (or from one model
# into another), fails the run at once.
echo "== Checks (the C++ files' layout, the includes' layers)"
"$root/scripts/check-format.sh"
"$root/scripts/check-layers.py"

echo "== Build (AddressSanitizer + UBSan)"
asan_log="$root/build/asan-build.log"
"$root/scripts/build.sh" asan 2>&1 | tee "$asan_log"
no_warnings "$asan_log" "$root/build/asan.configure.log"

echo "== Build (ThreadSanitizer) started beside the next steps, in the idle class"
tsan_log="$root/build/tsan-build.log"
run_beside idle "$tsan_log" "$root/scripts/build.sh" tsan plavion_thread_tests -j"$jobs"
tsan_build=$background

# After the sanitizer build, whose test objects the compiler cache hands on.
echo "== Build (optimised: the editor, then everything) started beside the next steps, in the idle class"
release_log="$root/build/release-build.log"
run_beside idle "$release_log" sh -c '
  for targets in plavion-editor ""; do
    "$1" release $targets -j"$2" || exit
    echo "-- built: scripts/build.sh release${targets:+ $targets}"
  done' release-build "$root/scripts/build.sh" "$jobs"
release_build=$background

asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure "$@"
}

echo "== Fuzzing every reader of outside input (30 s each) started beside the next steps, at a low priority"
fuzz_log="$root/build/fuzz.log"
rm -rf "$root/build/fuzz"
run_beside low "$fuzz_log" env PLAVION_JUCE_COPIES="$root/build/asan/juce-modules" "$root/tests/fuzz/run-fuzz.sh" 30 "$root/build/fuzz"
fuzzing=$background

# Half as many again as there are processors: most of them mostly wait (two
# at a time kept two processors half busy). Twice as many stretched the
# editor's receive over JACK, which has a limit of its own, to 40 s (sixteen
# at a time on eight processors).
echo "== Every test but the by-hand ones (AddressSanitizer + UBSan)"
asan_tests -LE by_hand -j"$((jobs + (jobs + 1) / 2))"

# Beside the by-hand tests, which leave half the processors idle while they
# wait for the editor (started beside the threaded tests instead, it ended
# 15 s after them on two processors).
echo "== Desktop integration (install, MIME types, Debian package) started beside the by-hand tests, at a low priority"
packaging_log="$root/build/packaging.log"
run_beside low "$packaging_log" "$root/tests/packaging/check-desktop-integration.sh" "$root/build/asan"
packaging=$background

# As many at a time as the other tests, each on a display of its own: they
# wait on what the editor's test hook says, never on the clock. On two
# processors, 2, 3, 4 and 6 at a time took 107, 68, 86 and 85 s, and with
# four busy loops on the same two processors 209, 169, 140 and 158 s, every
# run passing.
echo "== The by-hand tests (AddressSanitizer + UBSan)"
asan_tests -L by_hand -j"$((jobs + (jobs + 1) / 2))"

echo "== Build (ThreadSanitizer): the threaded tests and the programs they start"
promote "$tsan_build" "$fuzzing" "$packaging"
finish "$tsan_build" "$tsan_log"
no_warnings "$tsan_log" "$root/build/tsan.configure.log"
tsan_build=""

# Twice as many as there are processors: most of them wait for replies,
# time-outs and JACK's cycles (one per processor left two processors half
# idle; three per processor gained little more).
echo "== Threaded tests (ThreadSanitizer)"
# Without address-space randomisation: ThreadSanitizer's fixed memory layout
# does not fit beside the randomised mappings of newer kernels.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp" \
  setarch "$(uname -m)" -R ctest --test-dir "$root/build/tsan" --output-on-failure -j"$((2 * jobs))" -L threads
done_with tsan

# Each target's fuzzing time is wall time: what is left of it runs out
# beside the threaded tests.
echo "== Fuzzing"
finish "$fuzzing" "$fuzz_log" "^== fuzzing summary"
fuzzing=""
rm -rf "$root/build/fuzz"

echo "== Desktop integration"
finish "$packaging" "$packaging_log"
packaging=""
done_with asan

echo "== Build (optimised)"
promote "$release_build"
finish "$release_build" "$release_log"
grep '^-- built: ' "$release_log"
no_warnings "$release_log" "$root/build/release.configure.log"
release_build=""

# Their suites' names end in "WithoutSanitizers" (tests/CMakeLists.txt);
# their cases are shown as they run. None found, or a case that skips here
# too, fails the run: then some test would run in no build.
echo "== The tests that skip themselves under the sanitizers (optimised build)"
release_tests_log="$root/build/release-tests.log"
ctest --test-dir "$root/build/release" -V --no-tests=error -L without_sanitizers -j"$jobs" 2>&1 | tee "$release_tests_log"
if grep -q '\[  SKIPPED \]' "$release_tests_log"; then
  echo "A test skipped itself in the optimised build too"
  exit 1
fi
done_with release
