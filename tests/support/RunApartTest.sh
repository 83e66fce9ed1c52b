#!/usr/bin/env bash
# Checks tests/support/run-apart.sh: the program's exit status comes back
# whole (a failed test must not pass), a display of its own is a running X
# server that ends with the program, and a /dev/shm of its own is apart from
# the machine's both ways.
set -uo pipefail
apart="$(cd "$(dirname "$0")" && pwd)/run-apart.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

shm_options=("--shm" "--display --shm")
if ! "$apart" --can-shm; then
  echo "note: no mount namespace can be made here (it needs root); the --shm cases are left out"
  shm_options=()
fi

for options in "" "--display" "${shm_options[@]}"; do
  for status in 0 3; do
    # shellcheck disable=SC2086
    "$apart" $options sh -c "exit $status"
    got=$?
    [ "$got" -eq "$status" ] || fail "run-apart.sh $options: exit $status came back as $got"
  done
done

"$apart" >/dev/null 2>&1
[ $? -eq 2 ] || fail "run-apart.sh without a program did not refuse"

# The display: another one than the caller's, a server that answers, gone
# afterwards.
# shellcheck disable=SC2016
inside=$(DISPLAY=:invalid "$apart" --display sh -c 'echo "$DISPLAY"; xdotool getdisplaygeometry')
display=$(echo "$inside" | sed -n 1p)
[[ "$display" =~ ^:[0-9]+$ ]] || fail "--display gave DISPLAY '$display'"
[ "$(echo "$inside" | sed -n 2p)" = "1920 1080" ] || fail "--display: the server did not answer: $inside"
if [[ "$display" =~ ^:([0-9]+)$ ]]; then
  for _ in $(seq 50); do [ -e "/tmp/.X${BASH_REMATCH[1]}-lock" ] || break; sleep 0.1; done
  [ -e "/tmp/.X${BASH_REMATCH[1]}-lock" ] && fail "--display: the X server of $display outlived the program"
fi

# /dev/shm: what either side makes there, the other does not see.
if [ ${#shm_options[@]} -gt 0 ]; then
  outside=$(mktemp /dev/shm/run-apart-test.XXXXXX)
  name="run-apart-test-inside-$$"
  seen=$("$apart" --shm sh -c "ls /dev/shm; touch /dev/shm/$name")
  [[ "$seen" == *"$(basename "$outside")"* ]] && fail "--shm: the program saw the machine's /dev/shm"
  [ -e "/dev/shm/$name" ] && { fail "--shm: the program wrote into the machine's /dev/shm"; rm -f "/dev/shm/$name"; }
  rm -f "$outside"
fi

[ "$failures" -eq 0 ] && echo "run-apart.sh: all checks passed"
[ "$failures" -eq 0 ]
