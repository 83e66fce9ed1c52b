#!/usr/bin/env bash
# NoBorrowedDisplayTest.sh LOG_LIBRARY UNIT_PROGRAM UNIT_SUITE GUI_PROGRAM GUI_SUITE BUILD_DIR
# Checks that no test opens an X display nobody named. With DISPLAY unset the
# framework opens ":0", whichever server holds it (someone's desktop, another
# test's private Xvfb that may end meanwhile). Every connection to an X
# server that a program, or anything it starts, makes is logged by a
# preloaded connect() (XConnectLog.cpp) with the DISPLAY it ran under:
# that logs an attempt even where no server listens.
set -uo pipefail
[ $# -eq 6 ] || { echo "usage: $0 LOG_LIBRARY UNIT_PROGRAM UNIT_SUITE GUI_PROGRAM GUI_SUITE BUILD_DIR" >&2; exit 2; }
log_library=$1 unit=$2 unit_filter="$3.*" gui=$4 gui_suite=$5 gui_filter="$5.*" build=$6
here=$(cd "$(dirname "$0")" && pwd)
apart="$here/run-apart.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
log=$(mktemp)
out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT
logged=(env "LD_PRELOAD=$log_library" "PLAVION_X_CONNECT_LOG=$log")

# check WHAT STATUS TEXT CONNECTS COMMAND...: runs COMMAND with DISPLAY unset;
# it must exit with STATUS, print TEXT (unless empty), and connect to no X
# server (CONNECTS "none") or only to the display DISPLAY names where it
# connects ("own", at least once).
check() {
  local what=$1 wanted=$2 text=$3 connects=$4 status=0 number display pid
  shift 4
  : >"$log"
  env -u DISPLAY "$@" >"$out" 2>&1 || status=$?
  [ "$status" -eq "$wanted" ] || { fail "$what: exit status $status, not $wanted:"; tail -n 20 "$out"; }
  [ -z "$text" ] || grep -qF -- "$text" "$out" || { fail "$what: printed no \"$text\":"; tail -n 20 "$out"; }
  case "$connects" in
    none) [ -s "$log" ] && fail "$what: connected to an X server: $(tr '\n' ';' <"$log")" ;;
    own)
      [ -s "$log" ] || fail "$what: no connection to its own display logged"
      while read -r number display pid; do
        [[ "$display" =~ ^:$number(\.[0-9]+)?$ ]] || fail "$what: process $pid opened :$number under DISPLAY=$display"
      done <"$log"
      ;;
  esac
}

# A unit test, its listing, and a GUI test's listing (which CTest asks for
# before it gives any entry a display): no display at all.
check "$(basename "$unit") --gtest_list_tests" 0 "" none "${logged[@]}" "$unit" --gtest_list_tests
check "$(basename "$unit") --gtest_filter=$unit_filter" 0 "[  PASSED  ]" none "${logged[@]}" "$unit" "--gtest_filter=$unit_filter"
check "$(basename "$gui") --gtest_list_tests" 0 "$gui_suite." none "${logged[@]}" "$gui" --gtest_list_tests
# A GUI test run by hand with no display named (unset, or empty): it says so
# and fails, no crash.
check "$(basename "$gui") without DISPLAY" 1 "need an X display" none "${logged[@]}" "$gui" "--gtest_filter=$gui_filter"
check "$(basename "$gui") with DISPLAY empty" 1 "need an X display" none "${logged[@]}" DISPLAY= "$gui" "--gtest_filter=$gui_filter"
# As CTest runs it: on a display of its own, and on no other.
check "run-apart.sh --display-if-none $(basename "$gui")" 0 "[  PASSED  ]" own \
  "$apart" --display-if-none "${logged[@]}" "$gui" "--gtest_filter=$gui_filter"

# Every CTest entry labelled "gui" runs through run-apart.sh with a display
# of its own, always or when none is named. This check itself names none:
# it runs its programs without one on purpose. It may run beside the others
# in the same build folder: the listing leaves that run's log alone.
unwrapped=$("$here/show-ctest-entries.sh" "$build" 2>"$out" | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    command = test.get("command", [])
    if not any("gui" in label.split("-") for label in labels) or command[0].endswith("/NoBorrowedDisplayTest.sh"):
        continue
    if len(command) < 2 or not command[0].endswith("/run-apart.sh") or command[1] not in ("--display", "--display-if-none"):
        print(test["name"])
') || fail "listing the CTest entries failed: $(cat "$out")"
[ -z "$unwrapped" ] || fail "CTest entries labelled gui without a display of their own when none is named: $(echo "$unwrapped" | tr '\n' ' ')"

[ "$failures" -eq 0 ] && echo "no borrowed display: all checks passed"
[ "$failures" -eq 0 ]
