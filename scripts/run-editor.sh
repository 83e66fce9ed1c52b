#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
# Without a display it runs under a virtual X server (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" release plavion-editor
editor="$root/build/release/src/app/telm-plavion-editor"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting the editor on a virtual X server." >&2
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$editor" "$@"
fi
exec "$editor" "$@"
