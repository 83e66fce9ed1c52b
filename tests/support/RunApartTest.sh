#!/usr/bin/env bash
# Checks tests/support/run-apart.sh: the program's exit status comes back
# whole (a failed test must not pass), a display of its own is a running X
# server that ends with the program (and is made where the caller names
# none, with --display-if-none), and a /dev/shm of its own is apart from
# the machine's both ways.
set -uo pipefail
apart="$(cd "$(dirname "$0")" && pwd)/run-apart.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

shm_options=("--shm" "--display --shm" "--display-if-none --shm")
if ! "$apart" --can-shm; then
  echo "note: no mount namespace can be made here (it needs root); the --shm cases are left out"
  shm_options=()
fi

for options in "" "--display" "--display-if-none" "${shm_options[@]}"; do
  for status in 0 3; do
    # shellcheck disable=SC2086
    "$apart" $options sh -c "exit $status"
    got=$?
    [ "$got" -eq "$status" ] || fail "run-apart.sh $options: exit $status came back as $got"
  done
done

"$apart" >/dev/null 2>&1
[ $? -eq 2 ] || fail "run-apart.sh without a program did not refuse"

# own_display WHAT COMMAND...: COMMAND runs run-apart.sh with a program that
# prints its DISPLAY and the display's size: another display than the
# caller's, a server that answers, gone afterwards.
own_display() {
  local what=$1 inside display
  shift
  # shellcheck disable=SC2016
  inside=$("$@" sh -c 'echo "$DISPLAY"; xdotool getdisplaygeometry')
  display=$(echo "$inside" | sed -n 1p)
  [[ "$display" =~ ^:[0-9]+$ ]] || fail "$what gave DISPLAY '$display'"
  [ "$(echo "$inside" | sed -n 2p)" = "1920 1080" ] || fail "$what: the server did not answer: $inside"
  if [[ "$display" =~ ^:([0-9]+)$ ]]; then
    for _ in $(seq 50); do [ -e "/tmp/.X${BASH_REMATCH[1]}-lock" ] || break; sleep 0.1; done
    [ -e "/tmp/.X${BASH_REMATCH[1]}-lock" ] && fail "$what: the X server of $display outlived the program"
  fi
}
own_display "--display" env DISPLAY=:invalid "$apart" --display
# --display-if-none: the same where the caller names no display (the
# framework would open ":0" then), the caller's display where it names one.
own_display "--display-if-none, DISPLAY unset" env -u DISPLAY "$apart" --display-if-none
own_display "--display-if-none, DISPLAY empty" env DISPLAY= "$apart" --display-if-none
# shellcheck disable=SC2016
kept=$(DISPLAY=:invalid "$apart" --display-if-none sh -c 'echo "$DISPLAY"')
[ "$kept" = ":invalid" ] || fail "--display-if-none: the caller's DISPLAY=:invalid became '$kept'"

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
