#!/usr/bin/env bash
# run-apart.sh [--display|--display-if-none] [--shm] PROGRAM [ARGUMENT...]
# Runs a test program apart from the tests that run meanwhile:
#   --display  on an X display of its own (a private Xvfb, ended with it):
#              no other test's windows, pointer or keyboard focus come
#              between it and the windows it works.
#   --display-if-none
#              on the caller's display when DISPLAY names one, else on one
#              of its own as with --display: the framework falls back to
#              ":0" then, whichever server holds it (someone's desktop,
#              another test's private one, which may go away meanwhile).
#   --shm      with a /dev/shm and System V IPC of their own, for it and
#              every program it starts (mount and IPC namespaces, which need
#              root or CAP_SYS_ADMIN). JACK keeps its servers' shared memory
#              and its metadata store there, one store per user, which a
#              server removes as it ends, under any other. The registry of
#              that memory is guarded by a System V semaphore of a fixed key,
#              one for the whole machine outside an IPC namespace: a JACK
#              process of another test holding it (preempted on a busy
#              machine, or stopped by a debugger taking its stacks) held up
#              every server start and client open here for as long. (With
#              --display the X server stays outside: it cannot attach a
#              program's System V shared memory, and the framework, finding
#              MIT-SHM unusable, draws without it.) Not a
#              user namespace, which any user may make: in one JACK gets no
#              real-time scheduling, and without it JACK servers side by side
#              on a loaded machine stalled for seconds (clients not accepted
#              in 10 s, SIGTERM not handled).
# `run-apart.sh --can-shm` exits 0 where --shm is possible on this machine.
set -euo pipefail

display=0
shm=0
while :; do
  case "${1:-}" in
    --display) display=1; shift ;;
    --display-if-none) [ -n "${DISPLAY:-}" ] || display=1; shift ;;
    --shm) shm=1; shift ;;
    --can-shm) exec unshare --mount --ipc sh -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm' 2>/dev/null ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: run-apart.sh [--display|--display-if-none] [--shm] PROGRAM [ARGUMENT...]" >&2; exit 2; }

# The display first, outside the namespace.
if [ "$display" = 1 ]; then
  command -v Xvfb >/dev/null || { echo "run-apart.sh: Xvfb is not installed" >&2; exit 1; }
  fifo=$(mktemp -u)
  xvfb_log=$(mktemp)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >"$xvfb_log" 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -f "$xvfb_log"' EXIT
  # Until Xvfb names its display or ends (which closes the pipe): on a busy
  # machine it took more than 30 s to start, and no clock knows how long.
  number=""
  read -r number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "run-apart.sh: Xvfb did not start:" >&2; cat "$xvfb_log" >&2; exit 1; }
  export DISPLAY=":$number"
  status=0
  if [ "$shm" = 1 ]; then
    "$0" --shm "$@" || status=$?
  else
    "$@" || status=$?
  fi
  exit "$status"
fi

if [ "$shm" = 1 ]; then
  # shellcheck disable=SC2016
  exec unshare --mount --ipc sh -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$@"' run-apart "$@"
fi
exec "$@"
