#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# all tests of the optimised build (GUI tests on a virtual X server when there
# is no display), a bounded fuzzing run of the SysEx reply parsers, then the
# unit tests again under AddressSanitizer + UBSan.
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

echo "== Build (release)"
"$root/scripts/build.sh" release
echo "== Tests (release)"
ctest --test-dir "$root/build/release" --output-on-failure -j"$jobs"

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
