#!/usr/bin/env bash
# Checks tests/support/show-ctest-entries.sh against a run in the folder it
# lists: a CTest run whose entries include that listing keeps, in the log
# CTest names for a failure's output (Testing/Temporary/LastTest.log), the
# output of an entry that failed before the listing and of one that ran
# after it; and the listing names every entry, those of a subfolder and of
# an included file too. The build folder's path has a space in it.
set -uo pipefail
lister="$(cd "$(dirname "$0")" && pwd)/show-ctest-entries.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/plavion-run-log.XXXXXX")
trap 'rm -rf "$work"' EXIT
build="$work/a build"
mkdir -p "$build/sub"

# The entries run one after another (DEPENDS orders them even at -j3): the
# failure, the listing of this very folder, one more.
cat >"$build/CTestTestfile.cmake" <<EOF
add_test(fails sh -c "echo what the failed entry said; exit 1")
add_test(lists "$lister" "$build")
set_tests_properties(lists PROPERTIES DEPENDS fails)
add_test(after sh -c "echo what the entry after the listing said")
set_tests_properties(after PROPERTIES DEPENDS lists)
subdirs("sub")
EOF
cat >"$build/sub/CTestTestfile.cmake" <<EOF
include("$build/sub/included.cmake")
EOF
cat >"$build/sub/included.cmake" <<EOF
add_test(included sh -c "exit 0")
set_tests_properties(included PROPERTIES DEPENDS after)
EOF

ctest --test-dir "$build" -j3 >"$work/run.out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the run with a failed entry succeeded"
log="$build/Testing/Temporary/LastTest.log"
for text in "what the failed entry said" '"tests"' "what the entry after the listing said" "End testing"; do
  grep -qF -- "$text" "$log" 2>/dev/null || fail "LastTest.log lacks \"$text\""
done
grep -qx "[0-9]*:fails" "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || fail "LastTestsFailed.log does not name the failed entry"
[ "$failures" -eq 0 ] || { echo "the run said:"; cat "$work/run.out"; echo "its log:"; cat "$log" 2>/dev/null; }

names=$("$lister" "$build" | python3 -c 'import json, sys; print(" ".join(sorted(t["name"] for t in json.load(sys.stdin)["tests"])))')
[ "$names" = "after fails included lists" ] || fail "the listing named \"$names\""

"$lister" "$work" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a folder without CTest entries was not refused"

[ "$failures" -eq 0 ] && echo "a listing beside a run keeps the run's log: all checks passed"
[ "$failures" -eq 0 ]
