#!/usr/bin/env bash
# Checks tests/support/run-apart.sh: the program's exit status comes back
# whole (a failed test must not pass), a display of its own is a running X
# server that ends with the program (and is made where the caller names
# none, with --display-if-none), and a /dev/shm of its own is apart from
# the machine's both ways, with a JACK registry lock of its own.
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

# JACK's registry lock: a JACK server inside starts and takes a client
# while a process outside holds the lock, as a JACK process of a test beside
# may for long on a busy machine.
if [ ${#shm_options[@]} -gt 0 ] && ! command -v jackd >/dev/null; then
  fail "jackd is not installed (Debian package jackd2): the JACK case cannot run"
elif [ ${#shm_options[@]} -gt 0 ]; then
  # Takes the semaphore (made as JACK makes it where no JACK process ran
  # yet), says so, and keeps it until it ends.
  coproc holder { exec python3 -c '
import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
class Op(ctypes.Structure):
    _fields_ = [("number", ctypes.c_ushort), ("change", ctypes.c_short), ("flags", ctypes.c_short)]
key, IPC_CREAT, IPC_EXCL, SETVAL, SEM_UNDO = 0x282929, 0o1000, 0o2000, 16, 0x1000
made = libc.semget(key, 1, 0o666 | IPC_CREAT | IPC_EXCL)
if made >= 0:
    libc.semctl(made, 0, SETVAL, 1)
semaphore = libc.semget(key, 1, 0)
take = Op(0, -1, SEM_UNDO)
if semaphore < 0 or libc.semop(semaphore, ctypes.byref(take), 1) != 0:
    sys.exit("cannot take JACK'"'"'s registry semaphore")
print("held", flush=True)
while True:
    libc.pause()
'; }
  read -r held <&"${holder[0]}"
  if [ "$held" = held ]; then
    limit=60
    # shellcheck disable=SC2016
    # Until a client lists the server's ports, or the limit has passed (a
    # client waiting for the lock waits without end; so may the server,
    # deaf to SIGTERM until it has started).
    if ! "$apart" --shm sh -c '
      export JACK_NO_START_SERVER=1
      jackd -n run-apart-test -d dummy -r 48000 -p 256 >/dev/null 2>&1 &
      server=$!
      end=$(($(date +%s) + $1))
      until timeout $((end - $(date +%s))) jack_lsp -s run-apart-test >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$end" ] || { kill -KILL "$server"; exit 1; }
        sleep 0.1
      done
      kill "$server"; wait "$server"
      exit 0' run-apart-test "$limit"; then
      fail "--shm: a JACK server inside did not take a client within $limit s while a process outside held JACK's registry lock"
    fi
  else
    fail "the registry lock could not be taken outside"
  fi
  # Its end lets the semaphore go (SEM_UNDO).
  # shellcheck disable=SC2154
  kill "$holder_PID"
  wait "$holder_PID" 2>/dev/null
fi

[ "$failures" -eq 0 ] && echo "run-apart.sh: all checks passed"
[ "$failures" -eq 0 ]
