#!/usr/bin/env bash
# show-ctest-entries.sh BUILD_DIR
# Prints `ctest --show-only=json-v1` for the CTest entries of BUILD_DIR, for
# a test that looks at the other entries while a run of them may be going on
# in that very folder. CTest writes Testing/Temporary/LastTest.log even when
# it only lists, through LastTest.log.tmp renamed over it when it ends: a
# listing there while a run goes on takes the run's half-written log and
# puts its own in its place, and the output of every entry that failed so
# far, which CTest names that log for, is lost. So the listing reads a copy
# of the folder's test list (its CTestTestfile.cmake files; what they
# include they name by absolute paths, which still lead into BUILD_DIR) and
# keeps its Testing/ in the copy.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$1
[ -f "$build/CTestTestfile.cmake" ] || { echo "$0: no CTest entries in $build" >&2; exit 2; }

copy=$(mktemp -d "${TMPDIR:-/tmp}/plavion-test-list.XXXXXX")
trap 'rm -rf "$copy"' EXIT
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents -t "$copy" {} +)
ctest --test-dir "$copy" --show-only=json-v1
