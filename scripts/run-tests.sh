#!/usr/bin/env bash
# Installs what is missing, builds and runs every test once:
# the programs and the GUI and end-to-end tests in the optimised build (on a
# virtual X server when there is no display), a bounded fuzzing run of every
# reader of outside input, then the unit tests under AddressSanitizer + UBSan
# (optimised the same way, so running them in the plain build too would find
# nothing more for its cost).
#
# PLAVION_ALL_TESTS_IN_RELEASE=1 builds and runs the unit tests in the
# optimised build as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
jobs=$(nproc)

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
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

if [ "${PLAVION_ALL_TESTS_IN_RELEASE:-0}" = 1 ]; then
  release_targets=() release_tests=()
else
  release_targets=(plavion_programs plavion_gui_tests) release_tests=(-LE unit)
fi
echo "== Build (release)"
"$root/scripts/build.sh" release "${release_targets[@]}"
echo "== Tests (release)"
ctest --test-dir "$root/build/release" --output-on-failure -j"$jobs" "${release_tests[@]}"

echo "== Fuzzing every reader of outside input (30 s each)"
rm -rf "$root/build/fuzz"
"$root/tests/fuzz/run-fuzz.sh" 30 "$root/build/fuzz"
rm -rf "$root/build/fuzz"

echo "== Build (AddressSanitizer + UBSan)"
"$root/scripts/build.sh" asan plavion_unit_tests
echo "== Unit tests (AddressSanitizer + UBSan)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j"$jobs" -L unit

# ----------------------------------------------------------------------------
echo "== Desktop integration: install, MIME types, Debian package"
"$root/tests/packaging/check-desktop-integration.sh" "$root/build/release"
