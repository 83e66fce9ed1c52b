#!/usr/bin/env bash
# Installs what is missing, builds the editor's Debian package and installs it
# on this machine (as root, or through sudo): the editor in the desktop's menu,
# its data files opening in it from the file manager.
# `apt-get remove telm-plavion-editor` takes it away again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" release plavion-editor plavion-desktop-files plavion-package-docs

rm -rf "$root/build/package"
cpack --config "$root/build/release/CPackConfig.cmake" -B "$root/build/package" >"$root/build/package.log" 2>&1 \
  || { cat "$root/build/package.log"; exit 1; }
deb=$(ls "$root"/build/package/*.deb)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
echo "Installed $(basename "$deb")"
