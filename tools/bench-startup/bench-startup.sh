#!/usr/bin/env bash
# Start-up benchmark: time from process start until the main window is mapped,
# and resident memory once it is shown, for the editor and for a bare JUCE
# window built from the same JUCE library. Runs each several times on its own
# Xvfb and prints the medians and their ratio.
#
#   tools/bench-startup/bench-startup.sh <build-dir> [runs]
#
# Needs Xvfb, xdotool and xprop. The editor must be built
# (<build-dir>/src/app/telm-plavion-editor) and so must
# <build-dir>/tools/bench-startup/plavion-bare-window.
set -euo pipefail

build=${1:?usage: bench-startup.sh <build-dir> [runs]}
runs=${2:-7}
editor="$build/src/app/telm-plavion-editor"
bare="$build/tools/bench-startup/plavion-bare-window"
settle_ms=1000      # memory is read this long after the window appeared
timeout_ms=20000

for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
for exe in "$editor" "$bare"; do
  [ -x "$exe" ] || { echo "not built: $exe" >&2; exit 2; }
done

scratch=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A server of our own. -noreset keeps atoms between clients: without a window
# manager nobody creates WM_STATE and its companions, and JUCE 7.0.5 then asks
# the server for a property named by atom 0 and dies with BadAtom; we create
# them once below (xprop interns a property's name).
fifo="$scratch/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r display_number <"$fifo"
export DISPLAY=":$display_number"
for atom in WM_STATE WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE _NET_WM_PING \
            _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
  xprop -root -f "$atom" 32c -set "$atom" 0
  xprop -root -remove "$atom"
done

# Each run gets a fresh settings folder, so no run sees another's preferences.
export XDG_CONFIG_HOME="$scratch/config"

now_ns() { date +%s%N; }

# Prints "<milliseconds to the window> <resident KiB after settling>".
measure() {
  local exe=$1
  rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$XDG_CONFIG_HOME"
  local start; start=$(now_ns)
  "$exe" >/dev/null 2>&1 &
  app_pid=$!
  local shown=""
  while :; do
    if xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1; then
      shown=$(now_ns); break
    fi
    if ! kill -0 "$app_pid" 2>/dev/null; then echo "exited before showing a window: $exe" >&2; return 1; fi
    if (( ($(now_ns) - start) / 1000000 > timeout_ms )); then echo "no window after ${timeout_ms} ms: $exe" >&2; return 1; fi
    sleep 0.005
  done
  sleep "$(awk "BEGIN { print $settle_ms / 1000 }")"
  local rss; rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "$(( (shown - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times rss
for name in bare editor; do
  exe=$bare; [ "$name" = editor ] && exe=$editor
  measure "$exe" >/dev/null   # warm the file cache once
  t=""; m=""
  for ((i = 1; i <= runs; i++)); do
    read -r ms kib < <(measure "$exe")
    echo "$name run $i: ${ms} ms, ${kib} KiB"
    t+="$ms"$'\n'; m+="$kib"$'\n'
  done
  times[$name]=$(printf '%s' "$t" | median)
  rss[$name]=$(printf '%s' "$m" | median)
done

echo
printf '%-8s %12s %14s\n' "" "start (ms)" "resident (KiB)"
printf '%-8s %12s %14s\n' bare "${times[bare]}" "${rss[bare]}"
printf '%-8s %12s %14s\n' editor "${times[editor]}" "${rss[editor]}"
awk -v te="${times[editor]}" -v tb="${times[bare]}" -v me="${rss[editor]}" -v mb="${rss[bare]}" \
  'BEGIN { printf "%-8s %12.2f %14.2f\n", "ratio", te / tb, me / mb }'
