#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh release [targets...]   optimised with debug info (build/release)
#   scripts/build.sh asan [targets...]      AddressSanitizer + UBSan (build/asan)
#   scripts/build.sh tsan [targets...]      ThreadSanitizer (build/tsan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true

# Share the compiler cache between checkouts in other folders (CI clones anew).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

case "$flavour" in
  release) extra=() ;;
  asan)    extra=(-DPLAVION_SANITIZE=ON) ;;
  tsan)    extra=(-DPLAVION_TSAN=ON) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

dir="$root/build/$flavour"
# A fresh clone has no build folder yet, and the configure log goes beside
# the flavour's folder.
mkdir -p "$root/build"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" > "$dir.configure.log" 2>&1 \
  || { cat "$dir.configure.log"; exit 1; }
if [ $# -gt 0 ]; then
  cmake --build "$dir" -- "$@"
else
  cmake --build "$dir"
fi
